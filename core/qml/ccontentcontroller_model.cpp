// The engine controller's answers about the open document.
#include "ccontentcontroller.h"

#include "tree/cblock.h"
#include "tree/cmagazine.h"

bool CContentController::blockVisibleByPath(const QString &path)
{
    CBase *object = m_magazine;
    const QStringList parts = path.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        bool ok = false;
        const int index = part.toInt(&ok);
        object = ok && object ? object->childAt(index) : nullptr;
    }
    auto *block = qobject_cast<CBlock *>(object);
    return !block || block->delegateType() <= CBlock::PdfViewer;
}
