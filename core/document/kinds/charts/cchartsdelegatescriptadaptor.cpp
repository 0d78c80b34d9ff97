/*
 * Ties the script adaptor to its chart delegate and connects no actions.
 */
#include "kinds/charts/cchartsdelegatescriptadaptor.h"

#include "kinds/charts/cchartsdelegate.h"

CChartsDelegateScriptAdaptor::CChartsDelegateScriptAdaptor(CChartsDelegate *delegate)
    : CDelegateScriptAdaptor(delegate)
{
}
