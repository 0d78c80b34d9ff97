// The script face of a chart block: no actions and no events of its own; scripts read and set the
// chart's settings by name.
#pragma once

#include "kinds/cdelegatescriptadaptor.h"

class CChartsDelegate;

class CORE_EXPORT CChartsDelegateScriptAdaptor : public CDelegateScriptAdaptor
{
    Q_OBJECT

public:
    explicit CChartsDelegateScriptAdaptor(CChartsDelegate *delegate);
};
