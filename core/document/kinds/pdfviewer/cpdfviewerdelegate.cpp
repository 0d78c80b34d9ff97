/*
 * Stores a PDF viewer block's incoming data value as its file and passes file changes on to the
 * block's processor as the content path.
 */
#include "kinds/pdfviewer/cpdfviewerdelegate.h"

#include "tree/cblock.h"
#include "blockdata/cblockprocessor.h"

CPdfViewerDelegate::CPdfViewerDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::PdfViewer, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}

void CPdfViewerDelegate::writeDataValue(CBlockProcessor *, const QString &value)
{
    setPdfFile(value);
}

void CPdfViewerDelegate::connectContentFile(CBlockProcessor *processor)
{
    // Forwards later changes; the current file is not sent here.
    connect(this, &CPdfViewerDelegate::pdfFileChanged, processor, &CBlockProcessor::setContentFullPath);
}
