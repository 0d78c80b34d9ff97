// The main window's side of the selection (CEditorSelection holds it): its slots, the window's controls
// that follow it, the delayed selection after structural changes, the selection after each push, undo
// and redo, the page the engine shows and the QML inspector tabs.
#include "ceditor.h"
#include "ceditorprivate.h"

#include "ccontentcontroller.h"
#include "ceditorcontentmodel.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "cqmleditor.h"
#include "ui_ceditor.h"

#include <QLoggingCategory>
#include <QTimer>
#include <QUndoStack>

Q_DECLARE_LOGGING_CATEGORY(lcSelection)

// The selection's signals are the window's own; the tree, the open-QML button and the page the view
// shows follow it.
void CEditor::connectSelection()
{
    CEditorSelection *selection = d->m_selection;
    connect(selection, &CEditorSelection::currentObjectsUpdating, this, [this] {
        if (d->m_qmlEditor)
            d->m_qmlEditor->checkUnsavedChanges();
    });
    connect(selection, &CEditorSelection::currentPathChanged, this, &CEditor::currentPathChanged);
    connect(selection, &CEditorSelection::currentBaseChanged, this, &CEditor::currentBaseChanged);
    connect(selection, &CEditorSelection::currentPagesContainerChanged, this,
            &CEditor::currentPagesContainerChanged);
    connect(selection, &CEditorSelection::currentPageChanged, this, &CEditor::currentPageChanged);
    connect(selection, &CEditorSelection::currentObjectsChanged, this, [this] {
        const CBase *base = d->m_selection->currentBase();
        const bool hasUserQml = base && !base->userQml().isEmpty();
        d->m_ui->buttonOpenQml->setText(hasUserQml ? QStringLiteral("1") : QStringLiteral(" "));
        if (d->m_ui->buttonOpenQml->isVisible())
            setQmlFileName();
    });
    connect(selection, &CEditorSelection::pathsChanged, this, &CEditor::selectedPathsChanged);
    connect(selection, &CEditorSelection::pagePathsChanged, this, &CEditor::selectedPagePathsChanged);
    connect(selection, &CEditorSelection::pageItemPathsChanged, this, &CEditor::selectedPageItemPathsChanged);
    connect(selection, &CEditorSelection::groupPathsChanged, this, &CEditor::selectedBlockGroupPathsChanged);
    connect(selection, &CEditorSelection::blockPathsChanged, this, &CEditor::selectedBlockPathsChanged);
    connect(selection, &CEditorSelection::highlightedPathsChanged, this, &CEditor::highlightedPathsChanged);
    connect(selection, &CEditorSelection::currentPageHasSelectedItemChanged, this,
            &CEditor::currentPageHaveSelectedItemChanged);
    connect(selection, &CEditorSelection::masterPageHasSelectedItemChanged, this,
            &CEditor::masterPageHaveSelectedItemChanged);
    connect(selection, &CEditorSelection::treeSelectionTaken, this, &CEditor::whenContentSelectionChanged);
}

void CEditor::setSelectedPaths(const QStringList &newPaths) { d->m_selection->setPaths(newPaths); }
void CEditor::setSelectedPath(const QString &newPath) { d->m_selection->setPaths({newPath}); }
void CEditor::addPathToSelection(const QString &path) { d->m_selection->addPath(path); }
void CEditor::removePathFromSelection(const QString &path) { d->m_selection->removePath(path); }

bool CEditor::setCurrentPath(const QString &newCurrentPath)
{
    return d->m_selection->setCurrentPath(newCurrentPath);
}

// The item up, item down and delete buttons follow the selection (the grouping action is the content
// menu's: it is enabled only for page items of one page).
static void updateSelectionControls(CEditorPrivate *d)
{
    const bool steps = d->m_selection->paths().size() == 1 && !d->m_selection->isDeletionProtected();
    d->m_ui->commandLinkButtonItemUp->setEnabled(steps);
    d->m_ui->commandLinkButtonItemDown->setEnabled(steps);
    d->m_ui->commandLinkButtonDeleteItem->setEnabled(!d->m_selection->isDeletionProtected());
}

void CEditor::whenSelectionChanged()
{
    updateSelectionControls(d.get());
    d->m_selection->markSelectedItems();
    CContentController::instance()->resetOverrideCursor();
}

// The selection took the rows the user chose in the tree: the view follows, the page of what was chosen is
// shown (the master page, shown over every page, leaves the shown page as it is).
void CEditor::whenContentSelectionChanged()
{
    if (currentPage() && currentPage() != CContentController::currentPage())
        openPage();
}

void CEditor::doDelayedSelection(const QString &path)
{
    qCDebug(lcSelection) << Q_FUNC_INFO << path;
    d->m_selection->selectLater(path);
    d->m_magazine->setEditorWidth(d->m_ui->scrollAreaQuick->width());
    d->m_magazine->setEditorHeight(d->m_ui->scrollAreaQuick->height());
    d->m_magazine->setScale(scale());
}

void CEditor::whenDelayedSelectionTriggered() { d->m_selection->takeLaterPath(); }
void CEditor::abortDelayedSelection() { d->m_selection->abortSelectLater(); }

void CEditor::selectLastItem()
{
    if (d->m_lastAddedItem)
        doDelayedSelection(d->m_lastAddedItem->path());
}

void CEditor::selectCurrentPage() { d->m_selection->selectCurrentPage(); }
void CEditor::selectOpenedPage() { selectCurrentPage(); }
void CEditor::delayedSelectOpenedPage() { setSelectedPath(QStringLiteral("0")); }
void CEditor::selectSecongPage() { d->m_selection->selectSecondPage(); }

void CEditor::on_pushButtonProject_clicked()
{
    d->m_ui->pushButtonProject->setChecked(true);
    setCurrentPath(QStringLiteral("-1"));
}

void CEditor::makeUndoSelection(int commandIdx)
{
    if (!d->m_resetInProgress)
        d->m_selection->selectCommandObjects(commandIdx > 0 ? d->m_undoStack->command(commandIdx - 1) : nullptr);
}

void CEditor::whenModelResetBegin() { d->m_selection->forgetCurrentObjects(); }

void CEditor::whenModelResetEnd()
{
    if (d->m_magazine->pageCount() > 0)
        doDelayedSelection(QStringLiteral("0"));
    d->m_undoStack->setClean();
    updateCaption();
    if (d->m_resetInProgress)
        return;
    setPreviewWidth(d->m_magazine->width());
    setPreviewHeight(d->m_magazine->height());
    QTimer::singleShot(10, this, &CEditor::fitToPage);
    setDeviceProperties();
}

void CEditor::onHighlightedPathChanged(const QStringList &paths) { d->m_selection->showHighlights(paths); }

void CEditor::setHighlightedItem(CBase *base, const QStringList &paths)
{
    CEditorSelection::highlightItem(base, paths);
}

void CEditor::onShowBlocksChanged(bool showBlocks)
{
    if (showBlocks)
        d->m_selection->showAllNormal();
    else
        d->m_selection->showHighlights(selectedPageItemPaths());
}

void CEditor::onControllerCurrentPathChanged() { updateControllerCurrentPage(); }
void CEditor::onPageChangingInProgressChanged(bool) { updateControllerCurrentPage(); }

void CEditor::updateControllerCurrentPage()
{
    const QString path = d->m_selection->followShownPage();
    if (path.isEmpty())
        return;
    doDelayedSelection(path);
    d->m_selection->updatePageSelectionFlags();
}

void CEditor::openPage() { d->m_selection->openCurrentPage(); }
void CEditor::selectQmlBlockProperties() { emit currentQmlElementChanged(IInspector::Widget); }
void CEditor::selectQmlPage() { emit currentQmlElementChanged(IInspector::Page); }
void CEditor::selectQmlPageItemGeometry() { emit currentQmlElementChanged(IInspector::Geometry); }

// The editor view's QML hears of every call, also when the value stays.
void CEditor::setGroupX(float x)
{
    d->m_groupX = x;
    emit groupXChanged(d->m_groupX);
}

void CEditor::setGroupY(float y)
{
    d->m_groupY = y;
    emit groupYChanged(d->m_groupY);
}
