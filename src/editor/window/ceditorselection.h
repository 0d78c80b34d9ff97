// The editor's selection: the selected object paths, their lists by kind, the current object with its page
// and container, the page flags and the paths drawn as active in the view. The panels, the QML view and the
// main window observe it through its signals; it keeps the content tree's selection model in step and finds
// its state again by path after every change. It reads the project and the content model from its host.
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVector>

class CBase;
class CBlock;
class CBlockGroup;
class CPage;
class CPageItem;
class CPagesContainer;
class IEditor;
class QItemSelectionModel;
class QTimer;
class QUndoCommand;

class CEditorSelection : public QObject
{
    Q_OBJECT

public:
    explicit CEditorSelection(IEditor *host, QObject *parent = nullptr);

    QString currentPath() const { return m_currentPath; }
    QStringList paths() const { return m_paths; }
    bool contains(const QString &path) const { return m_paths.contains(path); }
    QStringList pagePaths() const { return m_pagePaths; }
    QStringList pageItemPaths() const { return m_pageItemPaths; }
    QStringList groupPaths() const { return m_groupPaths; }
    QStringList blockPaths() const { return m_blockPaths; }
    QStringList highlightedPaths() const { return m_highlightedPaths; }
    bool currentPageHasSelectedItem() const { return m_currentPageHasSelectedItem; }
    bool masterPageHasSelectedItem() const { return m_masterPageHasSelectedItem; }
    CBase *currentBase() const { return m_currentBase; }
    CPagesContainer *currentPagesContainer() const { return m_currentPagesContainer; }
    CPage *currentPage() const { return m_currentPage; }
    CBlock *currentBlock() const { return m_currentBlock; }
    CBlockGroup *currentBlockGroup() const { return m_currentBlockGroup; }

    // The engine's master page ("0" without an engine).
    QString masterPagePath() const;

    // The content tree's selection model, kept in step with the selection both ways; none before the
    // window sets it.
    void setTreeSelectionModel(QItemSelectionModel *model);

    // Selects the paths (the first becomes current unless the current path is among them).
    void setPaths(const QStringList &paths);
    void addPath(const QString &path);
    void removePath(const QString &path);
    // A path that names nothing makes the magazine current; the result is whether the path named an object.
    bool setCurrentPath(const QString &path);
    // Selects the current page; nothing without one.
    void selectCurrentPage();
    // Selects the objects the command names for the selection (ids that no longer resolve are skipped);
    // with no command, the master page. A command that names nothing leaves the selection.
    void selectCommandObjects(const QUndoCommand *command);
    // Selects the path once the event loop runs, unless the content model is being reset by then.
    void selectLater(const QString &path);
    void abortSelectLater();
    // Selects the path given to selectLater now, unless the content model is being reset.
    void takeLaterPath();
    // The content model is being reset: the current objects are forgotten (the paths stay).
    void forgetCurrentObjects();
    // The page flags again, after the engine showed another page.
    void updatePageSelectionFlags();
    // The selected page items are marked as selected (and only those this selection marked before lose it).
    void markSelectedItems();
    // The highlight states of the items on the shown and master pages for the paths; all normal for none.
    void showHighlights(const QStringList &paths);
    // The block or group drawn active when its path is among the paths, else inactive.
    static void highlightItem(CBase *base, const QStringList &paths);
    // Every page item drawn in its normal state.
    void showAllNormal();

    // The selection may not be deleted or moved: the master page, the magazine or one of the last two
    // top-level pages.
    bool isDeletionProtected() const;
    bool isMasterPageSelected() const { return m_paths.contains(masterPagePath()); }
    // The selected paths name page items on one page.
    bool isOnOnePage() const;
    // The selected page items (at least one) have the same parent.
    bool pageItemsShareParent() const;
    // The selected page items of the master page when it has one, else of the page the engine shows.
    QList<CPageItem *> itemsOnShownPage() const;
    // The selected blocks of the widget kind.
    QStringList blockPathsOfType(int kind) const;

    // The engine shows another page: the content tree's bold row follows it. The result is the page's path
    // when the current path lies outside that page (to be selected later), else empty; empty also when
    // the shown page is the one seen last or there is none.
    QString followShownPage();
    // Shows the second top-level page and makes it current (nothing with fewer than two pages).
    void selectSecondPage();
    // The engine shows the current page: the page shown until now hears it is left (unless the master page
    // is selected). Nothing without a current page, for the master page or the page shown already.
    void openCurrentPage();

signals:
    // Before the current objects are looked up again (every selection change, also when they stay).
    void currentObjectsUpdating();
    void currentPathChanged(const QString &path);
    void currentBaseChanged(CBase *base);
    void currentPagesContainerChanged(CPagesContainer *container);
    void currentPageChanged(CPage *page);
    // After the current base changed and its page and container were announced.
    void currentObjectsChanged();
    void pathsChanged(const QStringList &paths);
    void pagePathsChanged(const QStringList &paths);
    void pageItemPathsChanged(const QStringList &paths);
    void groupPathsChanged(const QStringList &paths);
    void blockPathsChanged(const QStringList &paths);
    void highlightedPathsChanged(const QStringList &paths);
    void currentPageHasSelectedItemChanged(bool has);
    void masterPageHasSelectedItemChanged(bool has);
    // The user chose rows in the content tree and the selection took them.
    void treeSelectionTaken();

private:
    void updateCurrentObjects();
    void updateHighlightedPaths();
    void takeTreeSelection();

    IEditor *m_host;
    QPointer<QItemSelectionModel> m_tree;
    QTimer *m_laterTimer;
    QString m_laterPath;
    // Set while the selection is written into the tree, whose selection signal then changes nothing.
    bool m_writingTree = false;
    QString m_currentPath;
    QStringList m_paths;
    QStringList m_pagePaths;
    QStringList m_pageItemPaths;
    QStringList m_groupPaths;
    QStringList m_blockPaths;
    QStringList m_highlightedPaths;
    bool m_currentPageHasSelectedItem = false;
    bool m_masterPageHasSelectedItem = false;
    CBase *m_currentBase = nullptr;
    CPagesContainer *m_currentPagesContainer = nullptr;
    CPage *m_currentPage = nullptr;
    CBlock *m_currentBlock = nullptr;
    CBlockGroup *m_currentBlockGroup = nullptr;
    // The id of the page the engine showed when last seen (0: none).
    uint m_shownPageId = 0;
    // The page items this selection last marked as selected.
    QVector<QPointer<CPageItem>> m_markedItems;
};
