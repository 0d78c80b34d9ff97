/*
 * Keeps a text block's content: a data row value that equals the current text is dropped, a new
 * one also raises eventTextChanged, and a table value is stored without raising it here.
 */
#include "kinds/article/carticledelegate.h"

#include "tree/cblock.h"

CArticleDelegate::CArticleDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::Article, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}

void CArticleDelegate::writeDataValue(CBlockProcessor *, const QString &value)
{
    if (text() == value)
        return;
    setText(value);
    raiseAdaptorEvent("eventTextChanged");
}

void CArticleDelegate::writeTableValue(const QString &value)
{
    setText(value);
}

bool CArticleDelegate::sharedText(QString *shared) const
{
    *shared = text();
    return true;
}
