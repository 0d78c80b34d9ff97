/*
 * Puts both data and table values of a web block straight into webUrl, without using the block's
 * processor.
 */
#include "kinds/web/cwebdelegate.h"

#include "tree/cblock.h"

CWebDelegate::CWebDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::Web, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}

void CWebDelegate::writeDataValue(CBlockProcessor *, const QString &value)
{
    setWebUrl(value);
}

void CWebDelegate::writeTableValue(const QString &value)
{
    setWebUrl(value);
}
