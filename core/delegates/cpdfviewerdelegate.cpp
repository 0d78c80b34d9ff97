#include "cpdfviewerdelegate.h"

#include "cblock.h"

CPdfViewerDelegate::CPdfViewerDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::PdfViewer, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}
