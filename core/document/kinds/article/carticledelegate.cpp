#include "kinds/article/carticledelegate.h"

#include "tree/cblock.h"

CArticleDelegate::CArticleDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::Article, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}
