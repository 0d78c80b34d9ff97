#include "carticledelegate.h"

#include "cblock.h"

CArticleDelegate::CArticleDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::Article, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}
