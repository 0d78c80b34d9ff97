// The main window's side of the media intake, as slots that hand the work to CEditorDrops, and the widget
// buttons of the top bar dropped on the view.
#include "ceditor.h"

#include "ccontentcontroller.h"
#include "ceditordrops.h"

void CEditor::createDrops()
{
    m_drops = new CEditorDrops(this, m_ui, this);
    connect(m_drops, &CEditorDrops::selectionWanted, this, &CEditor::setSelectedPaths);
    connect(m_drops, &CEditorDrops::filesDropped, this, &CEditor::addDragAndDropFiles);
    connect(m_drops, &CEditorDrops::filesDroppedOnBlock, this, &CEditor::addDragAndDropFilesBlock);
}

void CEditor::addDragFiles(const QString &path) { m_drops->dropFiles(path); }

// The action's own handler adds the widget; the drop point tells addBlock where.
void CEditor::dropWidget(const QString &actionName, double x, double y)
{
    auto *action = findChild<QAction *>(actionName);
    if (!action || !CContentController::currentPage())
        return;
    m_dropPoint = QPointF(x, y);
    action->trigger();
    m_dropPoint.reset();
}

void CEditor::addDragFilesBlock(const QString &itemspaths, int type, const QStringList &blockPath)
{
    m_drops->dropFilesOnBlock(itemspaths, type, blockPath);
}

void CEditor::groupDialogActive() { m_drops->askGrouping(); }
void CEditor::whenDndVideoFinded() { m_drops->askVideoConversion(); }
void CEditor::whenCurrentPageChanged(CPage *newPage) { m_drops->setCurrentPage(newPage, m_busy); }
QStringList CEditor::filesType(int blockType) { return CEditorDrops::filesType(blockType); }
