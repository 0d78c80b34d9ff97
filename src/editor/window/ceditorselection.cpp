// The editor's selection and current object, the content tree's selection kept in step, the delayed
// selection, the selection after each push, undo and redo, and the highlight and selection marks of the
// page items in the view.
#include "ceditorselection.h"

#include "arrangeedits.h"
#include "ccontentcontroller.h"
#include "ceditorcontentmodel.h"
#include "cselectionpaths.h"
#include "cundocommand.h"
#include "ieditor.h"
#include "pageedits.h"
#include "tree/cblock.h"
#include "tree/cblockgroup.h"
#include "adaptors/cmagazinescriptadaptor.h"
#include "adaptors/cpagescriptadaptor.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cproject.h"

#include <QItemSelectionModel>
#include <QLoggingCategory>
#include <QTimer>

// Keeps the selected paths, the current path with the objects it leads to, and the content tree's
// selection in step. Changes from the tree, the undo stack, the delayed timer and the page
// commands go through setPaths, which writes the tree, sorts the paths by kind and emits the
// signals. setPaths and setCurrentPath call each other when the current path is not among the
// selected ones, so that one always belongs to the other. Highlights and selection marks on the
// page items are set apart from this, by showHighlights and markSelectedItems.
Q_LOGGING_CATEGORY(lcSelection, "editor.window.selection")

namespace {
// The block or group's highlight: active when its path is among the paths, else inactive.
void setItemHighlight(CBase *base, const QSet<QString> &paths)
{
    // Null and objects that are no page items give a null cast and are skipped.
    auto *item = qobject_cast<CPageItem *>(base);
    if (!item)
        return;
    item->setHighlightState(paths.contains(item->path()) ? CPageItem::ActiveState : CPageItem::InactiveState);
}

void setItemsNormal(CBase *page)
{
    // Normal differs from inactive: it is the state of a page without any highlight, while
    // inactive marks the items beside a highlighted one.
    for (CBase *base : page->allItemsVar(CBase::WithoutPages)) {
        if (auto *item = qobject_cast<CPageItem *>(base))
            item->setHighlightState(CPageItem::NormalState);
    }
}

// The page items at the paths, each once and after the items it lies in (as in the tree's order).
QVector<QPointer<CPageItem>> pageItemsOutermostFirst(const CProject *project, const QStringList &paths)
{
    // Counts the ancestors, so a block in a group has a depth one greater than the group.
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
    // The stable sort keeps the selection's order among items of equal depth, and comparing only
    // the depth keeps pointer values out of the order.
    std::stable_sort(items.begin(), items.end(), outer);
    QVector<QPointer<CPageItem>> result;
    for (const auto &entry : qAsConst(items))
        result.append(entry.second);
    return result;
}

bool isTableBlock(const CBase *object)
{
    auto *block = qobject_cast<const CBlock *>(object);
    return block && block->delegateType() == CBlock::Table;
}
}

CEditorSelection::CEditorSelection(IEditor *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
    , m_laterTimer(new QTimer(this))
    , m_currentBase(host->magazine())
{
    // An interval of 0 fires when control is back in the event loop, after the code that asked for
    // the selection has finished.
    m_laterTimer->setInterval(0);
    m_laterTimer->setSingleShot(true);
    connect(m_laterTimer, &QTimer::timeout, this, &CEditorSelection::takeLaterPath);
}

void CEditorSelection::setTreeSelectionModel(QItemSelectionModel *model)
{
    // Otherwise the replaced model would go on changing the selection through takeTreeSelection.
    if (m_tree)
        disconnect(m_tree, nullptr, this, nullptr);
    m_tree = model;
    if (m_tree)
        connect(m_tree, &QItemSelectionModel::selectionChanged, this, &CEditorSelection::takeTreeSelection);
}

QString CEditorSelection::masterPagePath() const
{
    const CContentController *controller = CContentController::instance();
    return controller ? controller->masterPagePath() : QStringLiteral("0");
}

void CEditorSelection::setPaths(const QStringList &paths)
{
    // Stored first, because setCurrentPath below checks m_paths and would call back into this
    // method if the new current path were missing.
    m_paths = paths;
    CEditorContentModel *model = m_host->model();
    QItemSelection rows;
    CSelectionPaths::Kinds kinds;
    for (const QString &path : paths) {
        const QModelIndex index = model->indexByPath(path);
        // A path the model does not know stays in m_paths but gets no tree row and no place in the
        // lists by kind.
        if (!index.isValid())
            continue;
        rows.select(index, index);
        kinds.add(path, model->baseByIndex(index));
    }
    if (m_tree) {
        // The tree reports the change while select() is running; without the flag
        // takeTreeSelection would answer with a second setPaths, using the tree's order of rows.
        m_writingTree = true;
        m_tree->select(rows, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_writingTree = false;
    }

    // With B current, selecting A and B keeps B, while selecting C and D makes C current. A kept
    // path is still resolved again, since an edit may have put another object there.
    if (paths.contains(m_currentPath))
        updateCurrentObjects();
    else
        setCurrentPath(paths.value(0));

    const auto store = [this](QStringList &list, const QStringList &value,
                              void (CEditorSelection::*changed)(const QStringList &)) {
        // Each list is announced only when it differs, so moving from one block to another leaves
        // the listeners of the page and group lists undisturbed.
        if (list == value)
            return;
        list = value;
        emit(this->*changed)(list);
    };
    store(m_pagePaths, kinds.pages, &CEditorSelection::pagePathsChanged);
    store(m_pageItemPaths, kinds.pageItems, &CEditorSelection::pageItemPathsChanged);
    store(m_groupPaths, kinds.groups, &CEditorSelection::groupPathsChanged);
    store(m_blockPaths, kinds.blocks, &CEditorSelection::blockPathsChanged);

    updatePageSelectionFlags();
    updateHighlightedPaths();
    // Sent even when the paths are the same as before, and last, so listeners find the lists,
    // flags and highlights up to date.
    emit pathsChanged(m_paths);
}

void CEditorSelection::addPath(const QString &path)
{
    if (!m_paths.contains(path))
        setPaths(m_paths + QStringList{path});
}

void CEditorSelection::removePath(const QString &path)
{
    if (!m_paths.contains(path))
        return;
    QStringList paths = m_paths;
    paths.removeAll(path);
    setPaths(paths);
}

bool CEditorSelection::setCurrentPath(const QString &path)
{
    CBase *base = m_host->project()->baseByPath(path);
    const bool named = base;
    const QString current = named ? path : QString();
    // A path that leads nowhere makes the magazine current under an empty path, and the method
    // returns false.
    if (!named)
        base = m_host->magazine();
    // The object is compared too: after an insertion or removal the same path can lead to a
    // different object.
    if (current == m_currentPath && base == m_currentBase)
        return named;
    const bool changed = current != m_currentPath;
    m_currentPath = current;
    updateCurrentObjects();
    if (changed) {
        emit currentPathChanged(m_currentPath);
        // NoUpdate moves the tree's current row without touching its selection, so
        // takeTreeSelection is not triggered.
        if (m_tree)
            m_tree->setCurrentIndex(m_host->model()->indexByPath(m_currentPath), QItemSelectionModel::NoUpdate);
    }
    if (!m_paths.contains(m_currentPath))
        setPaths({m_currentPath});
    return named;
}

void CEditorSelection::updateCurrentObjects()
{
    // Sent on every call, also when the base proves unchanged; currentObjectsChanged follows only
    // after a real change.
    emit currentObjectsUpdating();
    CBase *base = m_host->model()->baseByPath(m_currentPath);
    if (base == m_currentBase)
        return;
    if (isTableBlock(m_currentBase) && isTableBlock(base)) {
        // The opened page is selected first, which makes it current for a moment.
        const QString path = m_currentPath;
        // Runs this method again with the page as the base, so listeners see a non-table object
        // between the two tables. That run also overwrites m_currentPath, hence the copy. The page
        // is no table block, so it does not come here a second time.
        selectCurrentPage();
        m_currentPath = path;
    }
    CPage *page = qobject_cast<CPage *>(base);
    if (auto *item = qobject_cast<CPageItem *>(base))
        page = item->page();
    // Without a page, as when the magazine itself is current, the magazine is the container.
    CPagesContainer *container = page ? static_cast<CPagesContainer *>(page) : m_host->magazine();
    const bool containerChanged = container != m_currentPagesContainer;
    const bool pageChanged = page != m_currentPage;
    // The members are all assigned before the first signal, so a listener that reads several of
    // them gets a matching set.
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
    emit currentObjectsChanged();
}

void CEditorSelection::updatePageSelectionFlags()
{
    const CProject *project = m_host->project();
    const bool onShownPage = CSelectionPaths::hasItemOnPage(project, m_paths, CContentController::currentPage());
    const bool onMasterPage =
        CSelectionPaths::hasItemOnPage(project, m_paths, project->pageByPath(masterPagePath()));
    if (onShownPage != m_currentPageHasSelectedItem) {
        m_currentPageHasSelectedItem = onShownPage;
        emit currentPageHasSelectedItemChanged(onShownPage);
    }
    if (onMasterPage != m_masterPageHasSelectedItem) {
        m_masterPageHasSelectedItem = onMasterPage;
        emit masterPageHasSelectedItemChanged(onMasterPage);
    }
}

void CEditorSelection::updateHighlightedPaths()
{
    const CProject *project = m_host->project();
    const QStringList paths = CSelectionPaths::highlighted(project, CContentController::currentPage(),
                                                           project->pageByPath(masterPagePath()), m_paths);
    if (paths == m_highlightedPaths)
        return;
    m_highlightedPaths = paths;
    emit highlightedPathsChanged(m_highlightedPaths);
}

void CEditorSelection::selectCurrentPage()
{
    if (m_currentPage)
        setPaths({m_currentPage->path()});
}

// Runs for the push itself as well as for undo and redo: the command still applied names what to select.
void CEditorSelection::selectCommandObjects(const QUndoCommand *command)
{
    // No command is left after the first one has been undone; the master page is selected then.
    if (!command) {
        setPaths({masterPagePath()});
        return;
    }
    QStringList paths;
    for (uint id : CUndoCommand::selectionIds(command)) {
        // Commands name ids because paths shift when items are added or removed. An id without an
        // object is skipped, and if none is left the selection stays as it was.
        if (CBase *base = m_host->project()->baseById(id))
            paths.append(base->path());
    }
    if (!paths.isEmpty())
        setPaths(paths);
}

void CEditorSelection::selectLater(const QString &path)
{
    // Several calls before the timer fires end in one selection, that of the last path.
    m_laterPath = path;
    m_laterTimer->start();
}

void CEditorSelection::takeLaterPath()
{
    // During a model reset the paths cannot be turned into rows, so the request is dropped and not
    // tried again.
    if (!m_host->model()->isResetInProgress())
        setPaths({m_laterPath});
}

void CEditorSelection::abortSelectLater()
{
    m_laterTimer->stop();
}

void CEditorSelection::forgetCurrentObjects()
{
    // The paths stay and no signal is sent. With m_currentBase cleared, setCurrentPath no longer
    // takes its early return, even for the same path, and resolves the objects anew.
    m_currentBase = nullptr;
    m_currentPagesContainer = nullptr;
    m_currentPage = nullptr;
    m_currentBlock = nullptr;
    m_currentBlockGroup = nullptr;
}

void CEditorSelection::takeTreeSelection()
{
    if (m_writingTree)
        return;
    QStringList paths;
    for (const QModelIndex &index : m_tree->selectedRows()) {
        const QString path = m_host->model()->baseByIndex(index)->path();
        if (!paths.contains(path))
            paths.append(path);
    }
    // An emptied tree does not clear the editor's selection.
    if (paths.isEmpty())
        return;
    setPaths(paths);
    // Sent only for changes that began in the tree, which lets listeners tell them from calls to
    // setPaths.
    emit treeSelectionTaken();
}

void CEditorSelection::markSelectedItems()
{
    // Only this selection marks page items, and new items start unmarked: the marks to take away are the
    // ones it set last time, so the rest of the project is left alone.
    const QVector<QPointer<CPageItem>> marked = pageItemsOutermostFirst(m_host->project(), m_paths);
    // Items selected before and now are left out of the unmarking, so they are not switched off
    // and on again.
    QSet<const CPageItem *> stay;
    for (const QPointer<CPageItem> &item : marked)
        stay.insert(item);
    for (const QPointer<CPageItem> &item : qAsConst(m_markedItems)) {
        // The QPointer is null for an item deleted since the last call.
        if (item && !stay.contains(item))
            item->setIsSelected(false);
    }
    m_markedItems = marked;
    // Relies on the outermost-first order: if a child came before its group, the group's reset
    // would drop the mark the child had just set.
    for (CPageItem *item : qAsConst(m_markedItems)) {
        item->setIsSelected(true);
        // A selected group drops the mark of a selected child; a child selected with it sets it again.
        auto *group = qobject_cast<CBlockGroup *>(item);
        if (group && group->isChildIsSelected())
            group->setChildIsSelected(false);
    }
}

void CEditorSelection::showHighlights(const QStringList &paths)
{
    CPage *shown = CContentController::currentPage();
    CPage *master = m_host->project()->pageByPath(masterPagePath());
    const QSet<QString> highlighted(paths.cbegin(), paths.cend());
    for (CPage *page : m_host->magazine()->allPages()) {
        // Only the shown page and the master page can carry highlights. Other pages return to
        // normal, and with no paths at all these two do as well.
        if (paths.isEmpty() || (page != shown && page != master)) {
            setItemsNormal(page);
            continue;
        }
        for (CBase *base : page->allItemsVar(CBase::WithoutPages))
            setItemHighlight(base, highlighted);
    }
}

void CEditorSelection::highlightItem(CBase *base, const QStringList &paths)
{
    setItemHighlight(base, QSet<QString>(paths.cbegin(), paths.cend()));
}

void CEditorSelection::showAllNormal()
{
    for (CPage *page : m_host->magazine()->allPages())
        setItemsNormal(page);
}

bool CEditorSelection::isDeletionProtected() const
{
    const CMagazine *magazine = m_host->magazine();
    CSelectionPaths::Protection state;
    state.masterPageSelected = isMasterPageSelected();
    state.magazineCurrent = m_currentBase == magazine;
    // The parent must be the magazine itself, so a page held by another container does not count
    // as top-level.
    state.topLevelPageCurrent = m_currentBase && m_currentBase->type() == CEnums::Page && m_currentPage
                                && m_currentPage->parentItem() == magazine;
    state.topLevelPages = magazine->pageCount();
    return CSelectionPaths::isProtected(state);
}

bool CEditorSelection::isOnOnePage() const
{
    return pageItemsOnOnePage(m_host->project(), m_paths);
}

bool CEditorSelection::pageItemsShareParent() const
{
    // The leading :: is needed: the method's own name hides the free function, and the call would
    // not compile without it.
    return ::pageItemsShareParent(m_host->project(), m_pageItemPaths);
}

QList<CPageItem *> CEditorSelection::itemsOnShownPage() const
{
    CPage *shown = CContentController::currentPage();
    // Items on the master page take precedence, even when the shown page has selected items too.
    return selectedItemsOnPage(m_masterPageHasSelectedItem ? m_host->magazine()->pageAt(0) : shown, m_paths);
}

QStringList CEditorSelection::blockPathsOfType(int kind) const
{
    QStringList paths;
    for (const QString &path : m_blockPaths) {
        const CBlock *block = m_host->project()->blockByPath(path);
        if (block && block->delegateType() == kind)
            paths.append(path);
    }
    return paths;
}

QString CEditorSelection::followShownPage()
{
    CPage *page = CContentController::currentPage();
    // Id 0 stands for no page. The bold row is updated only when the id changes, so calling this
    // repeatedly costs little.
    const uint id = page ? page->id() : 0;
    if (id == m_shownPageId)
        return QString();
    m_shownPageId = id;
    m_host->model()->setBoldBaseId(id);
    if (!page) {
        qCDebug(lcSelection) << Q_FUNC_INFO << "warning: no page";
        return QString();
    }
    return m_currentPath.startsWith(page->path()) ? QString() : page->path();
}

void CEditorSelection::selectSecondPage()
{
    CMagazine *magazine = m_host->magazine();
    if (magazine->pageCountAbs() < 2)
        return;
    // Page numbers count from 0, so 1 is the second page, the same one pageAt(1) returns.
    CContentController::instance()->setCurrentPageNumber(1, true);
    CPage *second = magazine->pageAt(1);
    if (!second)
        return;
    setCurrentPath(second->path());
    m_host->model()->setBoldBaseId(second->id());
}

void CEditorSelection::openCurrentPage()
{
    CContentController *controller = CContentController::instance();
    CPage *shown = CContentController::currentPage();
    if (!m_currentPage || m_currentPage->path() == controller->masterPagePath() || m_currentPage == shown)
        return;
    CMagazine *magazine = m_host->magazine();
    // These steps concern the page being left, so they come before setCurrentPageNumber; after it,
    // currentPageNumber() would give the new page's number. They are skipped while the master page
    // is selected.
    if (shown && !isMasterPageSelected()) {
        if (CPageScriptAdaptor *adaptor = shown->pageScriptAdaptor())
            adaptor->signalEnterPage(false);
        if (CMagazineScriptAdaptor *adaptor = magazine->magazineScriptAdaptor())
            emit adaptor->eventLeavedPage();
        magazine->setPrevPageNumber(CContentController::currentPageNumber());
        magazine->setPrevPageTitle(shown->title());
    }
    controller->setCurrentPageNumber(m_currentPage->indexAbs(), true);
}
