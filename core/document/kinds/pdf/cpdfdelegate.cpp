/*
 * Gives a PDF page block its defaults and its file list.
 */
#include "kinds/pdf/cpdfdelegate.h"

#include "tree/cblock.h"

CPdfDelegate::CPdfDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::Pdf, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}

QStringList CPdfDelegate::files()
{
    // Empty text yields one empty entry, not an empty list.
    return imagesList().split(QLatin1Char('\n'));
}
