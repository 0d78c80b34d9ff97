#include "ctabledelegate.h"

#include "cblock.h"

CTableDelegate::CTableDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::Table, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}

QStringList CTableDelegate::files()
{
    const QString list = images();
    return list.isEmpty() ? QStringList() : list.split(QLatin1Char('\n'));
}
