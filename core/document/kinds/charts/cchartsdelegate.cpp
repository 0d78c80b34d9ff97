/*
 * Sets up the delegate of a chart block and names the chart series as its extra table.
 */
#include "kinds/charts/cchartsdelegate.h"

#include "tree/cblock.h"

CChartsDelegate::CChartsDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::Charts, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}

CAbstractDelegate::ExtraTable CChartsDelegate::extraTable() const
{
    return ExtraTable::ChartSeries;
}
