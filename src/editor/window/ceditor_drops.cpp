// The main window's side of the media intake, as slots that hand the work to CEditorDrops, and the widget
// buttons of the top bar dropped on the view.
#include "ceditor.h"
#include "ceditorprivate.h"

#include "ccontentcontroller.h"
#include "ceditordrops.h"

void CEditor::createDrops()
{
    d->m_drops = new CEditorDrops(this, d->m_ui, this);
    connect(d->m_drops, &CEditorDrops::selectionWanted, this, &CEditor::setSelectedPaths);
    connect(d->m_drops, &CEditorDrops::filesDropped, this, &CEditor::addDragAndDropFiles);
    connect(d->m_drops, &CEditorDrops::filesDroppedOnBlock, this, &CEditor::addDragAndDropFilesBlock);
}

void CEditor::addDragFiles(const QString &path) { d->m_drops->dropFiles(path); }

// The action's own handler adds the widget; the drop point tells addBlock where.
void CEditor::dropWidget(const QString &actionName, double x, double y)
{
    auto *action = findChild<QAction *>(actionName);
    if (!action || !CContentController::currentPage())
        return;
    d->m_dropPoint = QPointF(x, y);
    action->trigger();
    d->m_dropPoint.reset();
}

void CEditor::addDragFilesBlock(const QString &itemspaths, int type, const QStringList &blockPath)
{
    d->m_drops->dropFilesOnBlock(itemspaths, type, blockPath);
}

void CEditor::groupDialogActive() { d->m_drops->askGrouping(); }
void CEditor::whenDndVideoFinded() { d->m_drops->askVideoConversion(); }
void CEditor::whenCurrentPageChanged(CPage *newPage) { d->m_drops->setCurrentPage(newPage, d->m_busy); }
QStringList CEditor::filesType(int blockType) { return CEditorDrops::filesType(blockType); }
