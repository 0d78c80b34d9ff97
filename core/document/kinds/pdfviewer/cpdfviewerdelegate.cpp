#include "kinds/pdfviewer/cpdfviewerdelegate.h"

#include "tree/cblock.h"

CPdfViewerDelegate::CPdfViewerDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::PdfViewer, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}
