#include "cchartsdelegatescriptadaptor.h"

#include "cchartsdelegate.h"

CChartsDelegateScriptAdaptor::CChartsDelegateScriptAdaptor(CChartsDelegate *delegate)
    : CDelegateScriptAdaptor(delegate)
{
}
