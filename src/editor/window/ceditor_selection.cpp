// The main window's selection and current object: the selected paths and their lists by kind, the current
// object with its page and container, the content tree's selection, the delayed and named selections, the
// selection after each push, undo and redo, the highlight states of the view, the page the engine shows
// and the controls that follow the selection. The state is found again by path after every change.
#include "ceditor.h"

#include "tree/cblockgroup.h"
#include "ccontentcontroller.h"
#include "ccontenttreeview.h"
#include "ceditorcontentmodel.h"
#include "tree/cmagazine.h"
#include "adaptors/cmagazinescriptadaptor.h"
#include "tree/cpage.h"
#include "adaptors/cpagescriptadaptor.h"
#include "tree/cproject.h"
#include "cqmleditor.h"
#include "cselectionpaths.h"
#include "cundocommand.h"
#include "ui_ceditor.h"

#include <QItemSelectionModel>
#include <QLoggingCategory>
#include <QTimer>
#include <QUndoStack>

Q_LOGGING_CATEGORY(lcSelection, "editor.window.selection")

namespace {
// The block or group's highlight: active when its path is among the paths, else inactive.
void setItemHighlight(CBase *base, const QSet<QString> &paths)
{
    auto *item = qobject_cast<CPageItem *>(base);
    if (!item)
        return;
    item->setHighlightState(paths.contains(item->path()) ? CPageItem::ActiveState : CPageItem::InactiveState);
}

void setItemsNormal(CBase *page)
{
    for (CBase *base : page->allItemsVar(CBase::WithoutPages)) {
        if (auto *item = qobject_cast<CPageItem *>(base))
            item->setHighlightState(CPageItem::NormalState);
    }
}

// The page items at the paths, each once and after the items it lies in (as in the tree's order).
QVector<QPointer<CPageItem>> pageItemsOutermostFirst(const CProject *project, const QStringList &paths)
{
    const auto depth = [](const CBase *base) {
        int levels = 0;
        for (const CBase *above = base->parentItem(); above; above = above->parentItem())
            ++levels;
        return levels;
    };
    QSet<CPageItem *> seen;
    QVector<QPair<int, CPageItem *>> items;
    for (const QString &path : paths) {
        auto *item = qobject_cast<CPageItem *>(project->baseByPath(path));
        if (item && !seen.contains(item)) {
            seen.insert(item);
            items.append({depth(item), item});
        }
    }
    const auto outer = [](const auto &a, const auto &b) { return a.first < b.first; };
    std::stable_sort(items.begin(), items.end(), outer);
    QVector<QPointer<CPageItem>> result;
    for (const auto &entry : qAsConst(items))
        result.append(entry.second);
    return result;
}
}

void CEditor::setSelectedPaths(const QStringList &newPaths)
{
    m_selectedPaths = newPaths;
    QItemSelection rows;
    CSelectionPaths::Kinds kinds;
    for (const QString &path : newPaths) {
        const QModelIndex index = m_contentModel->indexByPath(path);
        if (!index.isValid())
            continue;
        rows.select(index, index);
        kinds.add(path, m_contentModel->baseByIndex(index));
    }
    m_selectingTree = true;
    m_ui->contentsTree->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect
                                                           | QItemSelectionModel::Rows);
    m_selectingTree = false;

    if (newPaths.contains(m_currentPath))
        updateCurrentObjects();
    else
        setCurrentPath(newPaths.value(0));

    const auto store = [this](QStringList &list, const QStringList &value,
                              void (CEditor::*changed)(const QStringList &)) {
        if (list == value)
            return;
        list = value;
        emit(this->*changed)(list);
    };
    store(m_selectedPagePaths, kinds.pages, &CEditor::selectedPagePathsChanged);
    store(m_selectedPageItemPaths, kinds.pageItems, &CEditor::selectedPageItemPathsChanged);
    store(m_selectedBlockGroupPaths, kinds.groups, &CEditor::selectedBlockGroupPathsChanged);
    store(m_selectedBlockPaths, kinds.blocks, &CEditor::selectedBlockPathsChanged);

    updatePageSelectionFlags();
    updateHighlightedPaths();
    emit selectedPathsChanged(m_selectedPaths);
}

void CEditor::setSelectedPath(const QString &newPath)
{
    setSelectedPaths({newPath});
}

void CEditor::addPathToSelection(const QString &path)
{
    if (!m_selectedPaths.contains(path))
        setSelectedPaths(m_selectedPaths + QStringList{path});
}

void CEditor::removePathFromSelection(const QString &path)
{
    if (!m_selectedPaths.contains(path))
        return;
    QStringList paths = m_selectedPaths;
    paths.removeAll(path);
    setSelectedPaths(paths);
}

// A path that names nothing makes the magazine current; the result is whether the path named an object.
bool CEditor::setCurrentPath(const QString &newCurrentPath)
{
    CBase *base = m_project->baseByPath(newCurrentPath);
    const bool named = base;
    const QString path = named ? newCurrentPath : QString();
    if (!named)
        base = m_magazine;
    if (path == m_currentPath && base == m_currentBase)
        return named;
    const bool changed = path != m_currentPath;
    m_currentPath = path;
    updateCurrentObjects();
    if (changed) {
        emit currentPathChanged(m_currentPath);
        m_ui->contentsTree->selectionModel()->setCurrentIndex(m_contentModel->indexByPath(m_currentPath),
                                                              QItemSelectionModel::NoUpdate);
    }
    if (!m_selectedPaths.contains(m_currentPath))
        setSelectedPaths({m_currentPath});
    return named;
}

void CEditor::updateCurrentObjects()
{
    if (m_qmlEditor)
        m_qmlEditor->checkUnsavedChanges();
    CBase *base = m_contentModel->baseByPath(m_currentPath);
    if (base == m_currentBase)
        return;
    const auto isTable = [](const CBase *object) {
        auto *block = qobject_cast<const CBlock *>(object);
        return block && block->delegateType() == CBlock::Table;
    };
    if (isTable(m_currentBase) && isTable(base)) {
        // The opened page is selected first, which makes it current for a moment.
        const QString path = m_currentPath;
        selectOpenedPage();
        m_currentPath = path;
    }
    CPage *page = qobject_cast<CPage *>(base);
    if (auto *item = qobject_cast<CPageItem *>(base))
        page = item->page();
    CPagesContainer *container = page ? static_cast<CPagesContainer *>(page) : m_magazine;
    const bool containerChanged = container != m_currentPagesContainer;
    const bool pageChanged = page != m_currentPage;
    m_currentBase = base;
    m_currentBlock = qobject_cast<CBlock *>(base);
    m_currentBlockGroup = qobject_cast<CBlockGroup *>(base);
    m_currentPage = page;
    m_currentPagesContainer = container;
    emit currentBaseChanged(m_currentBase);
    if (containerChanged)
        emit currentPagesContainerChanged(m_currentPagesContainer);
    if (pageChanged)
        emit currentPageChanged(m_currentPage);
    const bool hasUserQml = m_currentBase && !m_currentBase->userQml().isEmpty();
    m_ui->buttonOpenQml->setText(hasUserQml ? QStringLiteral("1") : QStringLiteral(" "));
    if (m_ui->buttonOpenQml->isVisible())
        setQmlFileName();
}

void CEditor::updatePageSelectionFlags()
{
    CContentController *controller = CContentController::instance();
    const bool onShownPage = CSelectionPaths::hasItemOnPage(m_project, m_selectedPaths,
                                                            CContentController::currentPage());
    CPage *master = m_project->pageByPath(controller->masterPagePath());
    const bool onMasterPage = CSelectionPaths::hasItemOnPage(m_project, m_selectedPaths, master);
    if (onShownPage != m_currentPageHaveSelectedItem) {
        m_currentPageHaveSelectedItem = onShownPage;
        emit currentPageHaveSelectedItemChanged(onShownPage);
    }
    if (onMasterPage != m_masterPageHaveSelectedItem) {
        m_masterPageHaveSelectedItem = onMasterPage;
        emit masterPageHaveSelectedItemChanged(onMasterPage);
    }
}

void CEditor::updateHighlightedPaths()
{
    CPage *master = m_project->pageByPath(CContentController::instance()->masterPagePath());
    const QStringList paths =
        CSelectionPaths::highlighted(m_project, CContentController::currentPage(), master, m_selectedPaths);
    if (paths == m_highlightedPaths)
        return;
    m_highlightedPaths = paths;
    emit highlightedPathsChanged(m_highlightedPaths);
}

void CEditor::whenSelectionChanged()
{
    updateSelectionControls();
    // Only this window marks page items, and new items start unmarked: the marks to take away are the
    // ones it set last time, so the rest of the project is left alone.
    const QVector<QPointer<CPageItem>> marked = pageItemsOutermostFirst(m_project, m_selectedPaths);
    QSet<const CPageItem *> stay;
    for (const QPointer<CPageItem> &item : marked)
        stay.insert(item);
    for (const QPointer<CPageItem> &item : qAsConst(m_markedItems)) {
        if (item && !stay.contains(item))
            item->setIsSelected(false);
    }
    m_markedItems = marked;
    for (CPageItem *item : qAsConst(m_markedItems)) {
        item->setIsSelected(true);
        // A selected group drops the mark of a selected child; a child selected with it sets it again.
        auto *group = qobject_cast<CBlockGroup *>(item);
        if (group && group->isChildIsSelected())
            group->setChildIsSelected(false);
    }
    CContentController::instance()->resetOverrideCursor();
}

// The item up, item down and delete buttons follow the selection (the grouping action is the content
// menu's: it is enabled only for page items of one page).
bool CEditor::isDeletionProtected() const
{
    CSelectionPaths::Protection state;
    state.masterPageSelected = m_selectedPaths.contains(CContentController::instance()->masterPagePath());
    state.magazineCurrent = m_currentBase == m_magazine;
    state.topLevelPageCurrent = m_currentBase && m_currentBase->type() == CEnums::Page && m_currentPage
                                && m_currentPage->parentItem() == m_magazine;
    state.topLevelPages = m_magazine->pageCount();
    return CSelectionPaths::isProtected(state);
}

void CEditor::updateSelectionControls()
{
    const bool isProtected = isDeletionProtected();
    const bool single = m_selectedPaths.size() == 1;
    m_ui->commandLinkButtonItemUp->setEnabled(single && !isProtected);
    m_ui->commandLinkButtonItemDown->setEnabled(single && !isProtected);
    m_ui->commandLinkButtonDeleteItem->setEnabled(!isProtected);
}

void CEditor::whenContentSelectionChanged()
{
    if (m_selectingTree)
        return;
    QStringList paths;
    for (const QModelIndex &index : m_ui->contentsTree->selectionModel()->selectedRows()) {
        const QString path = m_contentModel->baseByIndex(index)->path();
        if (!paths.contains(path))
            paths.append(path);
    }
    if (paths.isEmpty())
        return;
    setSelectedPaths(paths);
    // The view follows the tree: the page of what was chosen is shown (the master page, shown over every
    // page, leaves the shown page as it is).
    if (m_currentPage && m_currentPage != CContentController::currentPage())
        openPage();
}

void CEditor::doDelayedSelection(const QString &path)
{
    qCDebug(lcSelection) << Q_FUNC_INFO << path;
    m_delayedSelectionPath = path;
    m_delayedSelectionTimer->start();
    m_magazine->setEditorWidth(m_ui->scrollAreaQuick->width());
    m_magazine->setEditorHeight(m_ui->scrollAreaQuick->height());
    m_magazine->setScale(scale());
}

void CEditor::whenDelayedSelectionTriggered()
{
    if (!m_contentModel->isResetInProgress())
        setSelectedPath(m_delayedSelectionPath);
}

void CEditor::abortDelayedSelection()
{
    m_delayedSelectionTimer->stop();
}

void CEditor::selectLastItem()
{
    if (m_lastAddedItem)
        doDelayedSelection(m_lastAddedItem->path());
}

void CEditor::selectCurrentPage()
{
    if (m_currentPage)
        setSelectedPath(m_currentPage->path());
}

void CEditor::selectOpenedPage()
{
    selectCurrentPage();
}

void CEditor::delayedSelectOpenedPage()
{
    setSelectedPath(QStringLiteral("0"));
}

void CEditor::selectSecongPage()
{
    if (m_magazine->pageCountAbs() < 2)
        return;
    CContentController::instance()->setCurrentPageNumber(1, true);
    CPage *second = m_magazine->pageAt(1);
    if (!second)
        return;
    setCurrentPath(second->path());
    m_contentModel->setBoldBaseId(second->id());
}

void CEditor::on_pushButtonProject_clicked()
{
    m_ui->pushButtonProject->setChecked(true);
    setCurrentPath(QStringLiteral("-1"));
}

// Runs for the push itself as well as for undo and redo: the command still applied names what to select.
void CEditor::makeUndoSelection(int commandIdx)
{
    if (m_resetInProgress)
        return;
    const QUndoCommand *command = commandIdx > 0 ? m_undoStack->command(commandIdx - 1) : nullptr;
    if (!command) {
        setSelectedPath(CContentController::instance()->masterPagePath());
        return;
    }
    QStringList paths;
    for (uint id : CUndoCommand::selectionIds(command)) {
        if (CBase *base = m_project->baseById(id))
            paths.append(base->path());
    }
    if (!paths.isEmpty())
        setSelectedPaths(paths);
}

void CEditor::whenModelResetBegin()
{
    m_currentBase = nullptr;
    m_currentPagesContainer = nullptr;
    m_currentPage = nullptr;
    m_currentBlock = nullptr;
    m_currentBlockGroup = nullptr;
}

void CEditor::whenModelResetEnd()
{
    if (m_magazine->pageCount() > 0)
        doDelayedSelection(QStringLiteral("0"));
    m_undoStack->setClean();
    updateCaption();
    if (m_resetInProgress)
        return;
    setPreviewWidth(m_magazine->width());
    setPreviewHeight(m_magazine->height());
    QTimer::singleShot(10, this, &CEditor::fitToPage);
    setDeviceProperties();
}

void CEditor::onHighlightedPathChanged(const QStringList &paths)
{
    CPage *shown = CContentController::currentPage();
    CPage *master = m_project->pageByPath(CContentController::instance()->masterPagePath());
    const QSet<QString> highlighted(paths.cbegin(), paths.cend());
    for (CPage *page : m_magazine->allPages()) {
        if (paths.isEmpty() || (page != shown && page != master)) {
            setItemsNormal(page);
            continue;
        }
        for (CBase *base : page->allItemsVar(CBase::WithoutPages))
            setItemHighlight(base, highlighted);
    }
}

void CEditor::setHighlightedItem(CBase *base, const QStringList &paths)
{
    setItemHighlight(base, QSet<QString>(paths.cbegin(), paths.cend()));
}

void CEditor::onShowBlocksChanged(bool showBlocks)
{
    if (!showBlocks) {
        onHighlightedPathChanged(m_selectedPageItemPaths);
        return;
    }
    for (CPage *page : m_magazine->allPages())
        setItemsNormal(page);
}

void CEditor::onControllerCurrentPathChanged()
{
    updateControllerCurrentPage();
}

void CEditor::onPageChangingInProgressChanged(bool)
{
    updateControllerCurrentPage();
}

void CEditor::updateControllerCurrentPage()
{
    CPage *page = CContentController::currentPage();
    const uint id = page ? page->id() : 0;
    if (id == m_controllerPageId)
        return;
    m_controllerPageId = id;
    m_contentModel->setBoldBaseId(id);
    if (!page) {
        qCDebug(lcSelection) << Q_FUNC_INFO << "warning: no page";
        return;
    }
    if (!m_currentPath.startsWith(page->path())) {
        doDelayedSelection(page->path());
        updatePageSelectionFlags();
    }
}

// The page being left hears of it first, unless the master page is selected; then the engine shows the
// current page.
void CEditor::openPage()
{
    CContentController *controller = CContentController::instance();
    CPage *shown = CContentController::currentPage();
    // The page shown already is not left and entered again.
    if (!m_currentPage || m_currentPage->path() == controller->masterPagePath() || m_currentPage == shown)
        return;
    if (shown && !m_selectedPaths.contains(controller->masterPagePath())) {
        if (CPageScriptAdaptor *adaptor = shown->pageScriptAdaptor())
            adaptor->signalEnterPage(false);
        if (CMagazineScriptAdaptor *adaptor = m_magazine->magazineScriptAdaptor())
            emit adaptor->eventLeavedPage();
        m_magazine->setPrevPageNumber(CContentController::currentPageNumber());
        m_magazine->setPrevPageTitle(shown->title());
    }
    controller->setCurrentPageNumber(m_currentPage->indexAbs(), true);
}

void CEditor::selectQmlBlockProperties()
{
    emit currentQmlElementChanged(IInspector::Widget);
}

void CEditor::selectQmlPage()
{
    emit currentQmlElementChanged(IInspector::Page);
}

void CEditor::selectQmlPageItemGeometry()
{
    emit currentQmlElementChanged(IInspector::Geometry);
}

// The editor view's QML hears of every call, also when the value stays.
void CEditor::setGroupX(float x)
{
    m_groupX = x;
    emit groupXChanged(m_groupX);
}

void CEditor::setGroupY(float y)
{
    m_groupY = y;
    emit groupYChanged(m_groupY);
}
