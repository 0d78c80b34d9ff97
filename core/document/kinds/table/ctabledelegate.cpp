#include "kinds/table/ctabledelegate.h"

#include "tree/cblock.h"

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

void CTableDelegate::startRuntime(CBlock *)
{
    setCurrentRowId(QString());
    setCurrentFirebaseRowId(QString());
}
