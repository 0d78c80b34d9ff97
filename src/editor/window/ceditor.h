// The editor's main window: the form, the undo stack and the editor's long-lived tools, the editor host
// interface for modules and the window's face to QML ("editor"). Its source is split by area: ceditor.cpp
// (construction, destruction, QML interface), ceditor_interface.cpp (the host interface), ceditor_init.cpp
// (the wiring of actions and settings; CEditorMenuBuilder sets keys, tool tips and the run-time menus up),
// ceditor_view.cpp (the view, its event filter, the inspector and the bottom editors; CEditorViewController
// holds zoom, panes, help, window settings and the view's small states),
// ceditor_undo.cpp (the command sink, the Edit menu's undo and redo), ceditor_project.cpp (project commands,
// recent files, caption, export, update check; CEditorProjectFiles opens, saves and exports),
// ceditor_dialogs.cpp (the start and About dialogs, autosave and restore),
// ceditor_run.cpp (play mode, preview devices; CEditorRunControls works the window's controls for them,
// CEditorRun starts the player and holds the preview's size), ceditor_drops.cpp (dropped files, which
// CEditorDrops takes in, and widget buttons), ceditor_selection.cpp (the window's side of the
// selection, which CEditorSelection holds), ceditor_pages.cpp (adding and deleting pages, widgets and
// groups), ceditor_clipboard.cpp (copy, paste, duplicate), ceditor_arrange.cpp (align, arrange, move,
// convert), ceditor_styles.cpp (styles), ceditor_actionstate.cpp (the content tree's menu and the editing
// actions, enabled as CEditorActionState computes) and ceditor_usercode.cpp (user QML code, ready-made rules,
// view markers, custom components, which CEditorUserCode works).
#pragma once

#include "tree/cbase.h"
#include "calignrepeat.h"
#include "tree/cblock.h"
#include "ccachecontroller.h"
#include "ceditorclipboard.h"
#include "ceditordataprocessor.h"
#include "ceditorproperties.h"
#include "ceditorrun.h"
#include "ceditorselection.h"
#include "cpageitemeditor.h"
#include "ieditor.h"
#include "iinspector.h"

#include <QMainWindow>
#include <QModelIndex>
#include <QPointF>
#include <QPointer>
#include <QVector>

#include <array>
#include <optional>

class CBindingProcessor;
class CContentTreeMenu;
class CEditorContentModel;
class CEditorMenuBuilder;
class CEditorProjectFiles;
class CEditorEventsFilter;
class CEditorRunControls;
class CEditorUserCode;
class CEditorDrops;
class CEditorViewController;
class CFormTemplates;
class CMapModelEditor;
class CNetworkExporter;
class CObjectImporterModule;
class CPageItem;
class CQmlEditor;
class CRuleCounter;
class CSaveWorker;
class CScriptsEditor;
class CStyle;
class CUserStyleMenu;
class PendingOperation;
class QProgressDialog;
class QQuickView;
class QTimer;
class QUndoStack;
class QUndoView;
namespace Ui {
class CEditor;
}

class CEditor : public QMainWindow, public IEditor
{
    Q_OBJECT
    Q_INTERFACES(IEditor)
    Q_PROPERTY(QString currentPath READ currentPath NOTIFY currentPathChanged)
    Q_PROPERTY(QStringList selectedPaths READ selectedPaths NOTIFY selectedPathsChanged)
    Q_PROPERTY(QStringList highlightedPaths READ highlightedPaths NOTIFY highlightedPathsChanged)
    Q_PROPERTY(bool showBlocks READ showBlocks NOTIFY showBlocksChanged)
    Q_PROPERTY(QStringList selectedPageItemPaths READ selectedPageItemPaths NOTIFY selectedPageItemPathsChanged)
    Q_PROPERTY(QStringList selectedBlockPaths READ selectedBlockPaths NOTIFY selectedBlockPathsChanged)
    Q_PROPERTY(bool currentPageHaveSelectedItem READ currentPageHaveSelectedItem
                   NOTIFY currentPageHaveSelectedItemChanged)
    Q_PROPERTY(bool masterPageHaveSelectedItem READ masterPageHaveSelectedItem
                   NOTIFY masterPageHaveSelectedItemChanged)
    Q_PROPERTY(CBase *currentBase READ currentBase NOTIFY currentBaseChanged)
    Q_PROPERTY(CCacheController *cacheController READ cacheController CONSTANT)
    Q_PROPERTY(CPageItemEditor *pageItemEditor READ pageItemEditor CONSTANT)
    Q_PROPERTY(CEditorProperties *properties READ properties CONSTANT)
    Q_PROPERTY(QObject *mapModelEditor READ mapModelEditor CONSTANT)
    Q_PROPERTY(double scale READ scale WRITE setScale NOTIFY scaleChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool resetInProgress READ resetInProgress NOTIFY resetInProgressChanged)
    Q_PROPERTY(bool disableQmlContent READ disableQmlContent NOTIFY disableQmlContentChanged)
    Q_PROPERTY(bool playMode READ playMode NOTIFY playModeChanged)
    Q_PROPERTY(int previewWidth READ previewWidth NOTIFY previewWidthChanged)
    Q_PROPERTY(int previewHeight READ previewHeight NOTIFY previewHeightChanged)
    Q_PROPERTY(bool showBoundingBoxes READ showBoundingBoxes NOTIFY showBoundingBoxesChanged)
    Q_PROPERTY(bool enablePan READ enablePan NOTIFY enablePanChanged)
    Q_PROPERTY(bool hidePlaceHolder READ hidePlaceHolder NOTIFY hidePlaceHolderChanged)
    Q_PROPERTY(bool rotateMagazine READ rotateMagazine WRITE setRotateMagazine NOTIFY rotateMagazineChanged)
    Q_PROPERTY(QString videoRenderer READ videoRenderer NOTIFY videoRendererChanged)
    Q_PROPERTY(bool scriptingDisabled READ scriptingDisabled WRITE setScriptingDisabled
                   NOTIFY scriptingDisabledChanged)
    Q_PROPERTY(float groupX READ groupX WRITE setGroupX NOTIFY groupXChanged)
    Q_PROPERTY(float groupY READ groupY WRITE setGroupY NOTIFY groupYChanged)

public:
    explicit CEditor(QWidget *parent = nullptr);
    ~CEditor() override;

    // The main window, or null before one is constructed and once it is gone.
    static CEditor *instance();

    // --- IEditor (ceditor_interface.cpp) ---
    QString currentPath() const override { return m_selection->currentPath(); }
    QStringList selectedPaths() const override { return m_selection->paths(); }
    bool isPortrait() const override;
    QStringList selectedPagePaths() const override { return m_selection->pagePaths(); }
    QStringList selectedPageItemPaths() const override { return m_selection->pageItemPaths(); }
    QStringList selectedBlockGroupPaths() const override { return m_selection->groupPaths(); }
    QStringList selectedBlockPaths() const override { return m_selection->blockPaths(); }
    bool currentPageHaveSelectedItem() const override { return m_selection->currentPageHasSelectedItem(); }
    QStringList selectedBlockPathsOfType(int kind) const override;
    CProject *project() const override { return m_project; }
    CMagazine *magazine() const override { return m_magazine; }
    CBase *currentBase() const override { return m_selection->currentBase(); }
    CPagesContainer *currentPagesContainer() const override { return m_selection->currentPagesContainer(); }
    CPage *currentPage() const override { return m_selection->currentPage(); }
    CBlock *currentBlock() const override { return m_selection->currentBlock(); }
    CBlockGroup *currentBlockGroup() const override { return m_selection->currentBlockGroup(); }
    CEditorContentModel *model() const override { return m_contentModel; }
    double scale() const override { return m_scale; }
    QWidget *viewWidget() const override { return m_viewContainer; }
    QWidget *mainWindow() override { return this; }
    CBindingProcessor *bindingProcessor() const override { return m_bindingProcessor; }
    CCacheController *cacheController() const override { return m_cacheController; }
    CEditorDataProcessor *dataProcessor() const override { return m_dataProcessor; }
    CEditorProperties *properties() const override { return m_properties; }
    QList<CBlock *> *templateBlocks() const override { return m_templateBlocks; }
    void addMessage(const QString &text) override;
    void removeMessage() override;
    void setEditorDisabled(bool disabled) override;
    QStringList getSystemColors() const override;
    QStringList getSystemColorsNames() const override;

    // --- QML interface ---
    QStringList highlightedPaths() const { return m_selection->highlightedPaths(); }
    bool showBlocks() const { return m_showBlocks; }
    bool masterPageHaveSelectedItem() const { return m_selection->masterPageHasSelectedItem(); }
    CPageItemEditor *pageItemEditor() const { return m_pageItemEditor; }
    QObject *mapModelEditor() const;
    bool busy() const { return m_busy; }
    bool resetInProgress() const { return m_resetInProgress; }
    bool disableQmlContent() const { return m_disableQmlContent; }
    bool playMode() const;
    int previewWidth() const { return m_run->previewWidth(); }
    int previewHeight() const { return m_run->previewHeight(); }
    bool showBoundingBoxes() const;
    bool enablePan() const;
    bool hidePlaceHolder() const;
    bool rotateMagazine() const { return m_run->rotateMagazine(); }
    QString videoRenderer() const { return m_videoRenderer; }
    bool scriptingDisabled() const { return m_scriptingDisabled; }
    float groupX() const { return m_groupX; }
    float groupY() const { return m_groupY; }

    Q_INVOKABLE bool isPathSelected(const QString &path) const override;
    Q_INVOKABLE bool isPathHighlighted(const QString &path) const;

    // --- View, restore, project and run (ceditor_view.cpp, ceditor_dialogs.cpp, ceditor_project.cpp,
    // ceditor_run.cpp) ---
    // Embeds the presentation view and creates the editor's event filter.
    void setView(QQuickView *view);
    // Asks to restore an autosaved project, or shows the start dialog; true when a project was restored.
    bool tryRestore();
    // The autosave worker; null until the first autosave request.
    CSaveWorker *saveWorker() const { return m_saveWorker; }
    // Offers to save a changed project, then runs the command of the action that sent the signal.
    void saveQuestion();
    void runInPlayer();
    // The process id of the player the last run started; 0 when none runs.
    qint64 playerProcessId() const { return m_run->playerProcessId(); }
    // Stores the window's place and layout and the view toggles (called when the window closes).
    void saveWindowSettings();

    // The form, for the areas that reach its widgets, menus and actions by name.
    Ui::CEditor *ui() const { return m_ui; }
    // The list "recentFileList": most recent first, no repeats, at most 30; the File menu follows it.
    void addRecentFile(const QString &path);
    void removeRecentFile(const QString &path);
    QUndoStack *undoStack() const { return m_undoStack; }
    // The one "windows" style of the window's menus, made at first use; the menus do not own it.
    QStyle *menuStyle() override;
    // The content tree's context menu.
    CContentTreeMenu *contentTreeMenu() const { return m_contentTreeMenu; }

signals:
    // The user applied the path text of the table whose block has that id: the scenes build its path again.
    void applyTableDelegatePath(uint id);
    void addDragAndDropFiles(const QStringList &path);
    void addDragAndDropFilesBlock(CEditorDataProcessor::QueriedFileType type, const QStringList &path,
                                  const QStringList &items);
    void addedDeviceAction(QAction *action);
    void busyChanged(bool state);
    void resetInProgressChanged(bool inProgress);
    void disableQmlContentChanged(bool disable);
    void selectedPathsChanged(const QStringList &newPaths);
    void selectedPagePathsChanged(const QStringList &newPaths);
    void selectedPageItemPathsChanged(const QStringList &newPaths);
    void selectedBlockGroupPathsChanged(const QStringList &newPaths);
    void selectedBlockPathsChanged(const QStringList &newPaths);
    void currentPathChanged(const QString &newPath);
    void videoRendererChanged(const QString &newRenderer);
    void currentPageHaveSelectedItemChanged(bool have);
    void masterPageHaveSelectedItemChanged(bool have);
    void highlightedPathsChanged(const QStringList &newPath);
    void showBlocksChanged(bool showBlocks);
    void currentBaseChanged(CBase *newBase);
    void currentPagesContainerChanged(CPagesContainer *newPagesContainer);
    void currentPageChanged(CPage *newPage);
    void copiedStyleChanged();
    void scaleChanged(double newScale);
    void playModeChanged(bool newPlayMode);
    void previewWidthChanged(int newPreviewWidth);
    void previewHeightChanged(int newPreviewHeight);
    void showBoundingBoxesChanged(bool newShowBoundingBoxes);
    void enablePanChanged(bool newEnablePan);
    void rotateMagazineChanged(bool landscape);
    void hidePlaceHolderChanged(bool newHidePlaceHolder);
    void currentQmlElementChanged(IInspector::Type newTabIndex);
    void scriptingDisabledChanged(bool enabled);
    void groupXChanged(float x);
    void groupYChanged(float y);

public slots:
    // Host interface operations published as slots (ceditor_interface.cpp).
    void setScale(double newScale) override;
    void showHelpUrl(const QString &url) override;
    void expandCodeEditor(bool isExpand) override;
    void execCommand(CUndoCommand *command) override;
    void setBlocksVisibleOnColorDialog(bool pick) override;

    // Project commands, caption, recent files.
    void openMagazineDialog();
    void openMagazine(const QString &fileName);
    void newMagazine();
    void whenInitFinished();
    // Autosave.
    void doAutosave();
    // Start dialog.
    void showTemplatesWizard();
    // Run, play mode, preview devices, orientation.
    void addNewDeviceAction(const QString &device);
    void previewDevice();
    void leavePlayMode();
    void setPlayMode(bool newPlaymode);
    void setPreviewWidth(int newPreviewWidth);
    void setPreviewHeight(int newPreviewHeight);
    void setDarkMode(bool newDarkMode);
    void setRotateMagazine(bool landscape);
    void setScreenForMac(bool pick);
    // View scale, panels, window and view options.
    void setTotalCacheSize(int total);
    void setProgressDialogValue(int progress);
    void setShowBoundingBoxes(bool show);
    void setEnablePan(bool enable);
    void setHidePlaceHolder(bool hide);
    void setShowDevice(bool show);
    void increaseScale();
    void decreaseScale();
    void spacePressed();
    void spaceReleased();
    void showHelp();
    void serviceSupport();
    void showTutorials();
    void toggleInspector(IInspector::Type type);
    void showInspector(IInspector::Type type);
    void hideInspector(IInspector::Type type);
    void showScriptEditor();
    void hideScriptEditor();
    void showQmlEditor();
    void hideQmlEditor();
    void onClickedOutOfQuickView();
    void onEnterQuickView(bool enter);
    void splitterMoved(int pos, int index);
    void splitterActionsMoved(int pos, int index);
    void on_buttonShowHideTree_clicked();
    void on_buttonShowHideInspector_clicked();
    // Selection, current object, delayed selection.
    bool setCurrentPath(const QString &newCurrentPath);
    void setSelectedPaths(const QStringList &newPaths);
    void setSelectedPath(const QString &newPath);
    void addPathToSelection(const QString &path);
    void removePathFromSelection(const QString &path);
    void setHaveFocusedTextControls(bool focus);
    void abortDelayedSelection();
    void selectCurrentPage();
    void selectOpenedPage();
    void delayedSelectOpenedPage();
    void openPage();
    void selectQmlPageItemGeometry();
    void selectQmlBlockProperties();
    void selectQmlPage();
    void setScriptingDisabled(bool disabled);
    void setGroupX(float x);
    void setGroupY(float y);
    // Preview device menu.
    void deleteDeviceAction(QAction *action);
    // Pages, items, groups, styles, clipboard, layout.
    void transformDelegate();
    void deleteSelectedItems();
    void requestPathsToBeDeleted(const QStringList &paths);
    void applyCurrentBlockStyleToPage();
    void setCurrentStyleAsDefault();
    void addPage();
    void addDragFiles(const QString &path);
    void addDragFilesBlock(const QString &itemspaths, int type, const QStringList &blockPath);
    // A widget button of the top bar dropped on the page view: its action's widget is added first on the
    // shown page, centred on the point (page fractions). An action that is no widget action adds nothing.
    void dropWidget(const QString &actionName, double x, double y);
    void alignBlocks(Qt::Alignment alignment, bool forcePage = false);
    void distributeBlocks(Qt::Orientation orientation);
    void resizeBlocks(Qt::Orientation orientation, bool forcePage = false);
    void fitBlocks(Qt::Orientation orientation);
    void addBlock(CBlock::DelegateEnum type, const QString &subType = QString());
    void addBlockGroup();
    void createBlockGroupFromSelection();
    bool checkPageItemsParentAndLvl();
    void copyItem();
    bool pasteItemInto();
    bool pasteItemAfter();
    void pasteItemIntoOrAfter();
    void duplicateItem();
    void copyStyle();
    void pasteStyle();
    void whenQmlEditorSaved(const QString &fileName);
    void on_buttonQmlRun_clicked();
    void updateCustomMenu();
    void on_buttonQmlDelete_clicked();
    void on_buttonQmlNew_clicked();
    void setQmlFileName();

protected slots:
    void viewWarning(const QString &text, const QString &informativeText) override;
    bool moveItems(const QStringList &paths, const QString &newParent, int firstDestRow) override;

    // Project commands, caption, recent files.
    void newMagazinePart2();
    void openMagazinePart2();
    bool saveMagazine();
    bool saveAsMagazine();
    void resetMagazine();
    void whenCleanupFinished(PendingOperation *operation);
    // The opened package is in the cache and its reading errors were accepted: the window shows it.
    void onImportFinished(bool withErrors);
    void whenCacheControllerOperationChanged();
    void whenCustomCaptionRequired(const QString &newCaption);
    void updateCaption();
    void openRecentFile();
    // Autosave and restore.
    void askForRestore();
    // Start dialog.
    void whenTemplatesClosed();
    // About dialog.
    void aboutForm();
    // Run, play mode, preview devices, orientation, video back-end.
    void whenMagazineGeometryChanged();
    void whenOrientationChanged(int orientation);
    void setVideoCompatibility();
    void setWindowsVideoBackend();
    void whenPlayModeChanged(bool newPlayMode);
    void setDeviceProperties();
    // Export.
    void exportMagazineWindows();
    void exportMagazineMac();
    void exportMagazineToMobile();
    QStringList filesType(int blockType);
    // Update check.
    void enableCheckForUpdates(bool enable);
    // The setting "checkUpdate", true when absent.
    virtual bool checkForUpdatesEnabled();
    // View scale, panels, window and view options.
    void startInspector();
    void toggleActionsEditorVisible();
    void toggleQmlEditorVisible();
    void expandBottomPanel();
    void toggleBottomPanel();
    void whenAllowOrientationChanged(int allowOrientation);
    void setBasicRenderLoop();
    void onDataProcessorBusyChanged();
    void applyScale();
    void realSize();
    // Selection, current object, delayed selection.
    void selectLastItem();
    void doDelayedSelection(const QString &path);
    void whenDelayedSelectionTriggered();
    void onControllerCurrentPathChanged();
    void onPageChangingInProgressChanged(bool inProgress);
    void whenContentSelectionChanged();
    void whenSelectionChanged();
    void whenDoubleClickOnContentTree(const QModelIndex &index);
    void on_contentsTree_customContextMenuRequested(const QPoint &pos);
    void whenModelResetBegin();
    void whenModelResetEnd();
    void whenCurrentPageChanged(CPage *newPage);
    void on_pushButtonProject_clicked();
    void makeUndoSelection(int commandIdx);
    void selectSecongPage();
    void onHighlightedPathChanged(const QStringList &paths);
    void setHighlightedItem(CBase *base, const QStringList &paths);
    void onShowBlocksChanged(bool showBlocks);
    void adjustMaterPage();
    // Pages, items, groups, styles, clipboard, layout.
    void updateEasyBlocks();
    void whenDndVideoFinded();
    void groupDialogActive();
    void moveItem(const QString &obj, const QString &newParent, int destRow);
    void updateContentMenuActions();
    void reconnectAndUpdateActionsNumber();
    void updateActionsNumber();
    void updatePageLayout(bool resize = false);
    void transposePagesLayout();
    // Runs transposePagesLayout when the project's width or height turned it between portrait and
    // landscape (a project being read only sets the orientation it starts from).
    void whenMagazineOrientationMayChange();
    void on_pushButtonBlockText_clicked();
    void on_pushButtonBlockWeb_clicked();
    void on_pushButtonBlockYoutube_clicked();
    void on_pushButtonBlockCamera_clicked();
    void on_pushButtonBlockGallery_clicked();
    void on_pushButtonBlockPDF_clicked();
    void on_pushButtonBlockVideo_clicked();
    void on_pushButtonBlockDragVideo_clicked();
    void on_pushButtonBlockSound_clicked();
    void on_pushButtonBlockMap_clicked();
    void on_pushButtonBlockImgmap_clicked();
    void on_pushButtonBlock3dModel_clicked();
    void on_pushButtonBlockChart_clicked();
    void on_pushButtonBlockTable_clicked();
    void on_pushButtonBlockRecord_clicked();
    void on_pushButtonBlockCalendar_clicked();
    void addCustomDelegate();
    void on_pushButtonBlockHttpRequest_clicked();
    void on_pushButtonBlockPurchase_clicked();
    // Named apart from the form's automatic connections: the form has no button for it, only the action.
    void addPdfViewerBlock();
    void on_commandLinkButtonItemUp_clicked();
    void on_commandLinkButtonItemDown_clicked();
    void fitToPage();
    void align(int key = 0);
    void arrange();
    void arrangeToCount();
    void insertAction();
    void insertCustomAction();
    void whenCopiedItemAdded(CBase *base);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // The caption is written only while the window is visible, so it is brought up to date on showing.
    void showEvent(QShowEvent *event) override;

private:
    // Construction in the order of its steps (ceditor.cpp).
    void createTools();
    void startFontCache();
    void setUpForm();
    void connectEditing();
    void connectIntake();
    void createProgressDialogs();
    static void registerQmlTypesOnce();
    void connectSelectionAndModel();
    void connectSelection();
    void connectCacheAndMagazine();
    void scheduleStartTasks();
    void checkFirstRun();
    void connectPreview();
    void createTemplateBlocks();
    // Set-up routines of other areas that construction calls (ceditor_view.cpp, ceditor_run.cpp,
    // ceditor_usercode.cpp, ceditor_drops.cpp, init).
    void createUndoView();
    void createRunControls();
    void createUserCode();
    void createDrops();
    void loadWindowSettings();
    void init();
    // Init's steps (ceditor_init.cpp).
    void initRecentFiles();
    void connectActions();
    void initPreferences();
    void initUserStyles();
    void initPanels();
    void initDeviceMenu();
    // The view's helpers (ceditor_view.cpp).
    void connectView();
    void applyViewSettings();
    IInspector *dockedInspector();
    void createEventsFilter();
    // Pushes the command through execCommand; a refused edit (no command) is no error. True when pushed.
    bool pushIfAny(CUndoCommand *command);
    // The Edit menu's Undo and Redo become the undo stack's own actions.
    void createUndoRedoActions();
    QAction *replaceFormAction(QAction *formAction, QAction *stackAction, QKeySequence::StandardKey key);
    // The window's side of the project files (ceditor_project.cpp).
    void connectProjectFiles();
    void updateRecentFileActions();
    void removeUnchangedTemplateCopy(const QString &path);
    // The view's picture beside the recent list.
    void storePreviewImage();
    void saveGeneratedClassToSettings(CAbstractGeneratedClass *object, const QString &subgroup,
                                      const QString &group);
    void continueAfterSaveQuestion();
    // The reset flag with its notice (only on a change).
    void setResetInProgress(bool inProgress);
    // Pages and items (ceditor_pages.cpp): whether the selected paths name page items on one page.
    bool selectionOnOnePage() const;
    // Action state and the rule count (ceditor_actionstate.cpp).
    CRuleCounter *ruleCounter();
    void checkNestedPages();
    // Styles (ceditor_styles.cpp).
    void setStyleAsDefault();
    void clearDefaultStyle();
    void loadDefaultStyle();
    void newUserStyle();
    void showUserStyleDialog();
    void applyUserStyle(const QString &name);
    void saveUserStyle(const QString &name);
    void loadGeneratedClassFromSettings(CAbstractGeneratedClass *object, const QString &subgroup,
                                        const QString &group);
    // An entry of the user styles menu for the style; none when the menu lists it already.
    void addUserStyleEntry(const QString &name);
    CUserStyleMenu *userStyleMenu();
    // Arrangement (ceditor_arrange.cpp): the selected items on the master page or the page shown.
    QList<CPageItem *> selectedPageItemsOnShownPage() const;
    // Run (ceditor_run.cpp).
    void showConnectDeviceHelp();
    void updatePreviewOrientation();
    // The start dialog (ceditor_dialogs.cpp).
    void createTemplatesForm();
    // Selection and current object (ceditor_selection.cpp).
    void updateControllerCurrentPage();
    void updateSelectionControls();

    CEditorSelection *m_selection = nullptr;
    CEditorRun *m_run = nullptr;
    CEditorRunControls *m_runControls = nullptr;
    CEditorUserCode *m_userCode = nullptr;
    CEditorDrops *m_drops = nullptr;
    CEditorProjectFiles *m_files = nullptr;
    CEditorViewController *m_view = nullptr;
    CEditorMenuBuilder *m_menus = nullptr;
    CNetworkExporter *m_networkExporter = nullptr;
    Ui::CEditor *m_ui = nullptr;
    QUndoStack *m_undoStack = nullptr;
    QUndoView *m_undoView = nullptr;
    CFormTemplates *m_templatesForm = nullptr;
    CScriptsEditor *m_scriptsEditor = nullptr;
    CObjectImporterModule *m_importerModule = nullptr;
    CBindingProcessor *m_bindingProcessor = nullptr;
    CEditorDataProcessor *m_dataProcessor = nullptr;
    CEditorContentModel *m_contentModel = nullptr;
    CProject *m_project = nullptr;
    CMagazine *m_magazine = nullptr;
    CContentTreeMenu *m_contentTreeMenu = nullptr;
    QString m_componentsPath;
    std::array<IInspector *, 8> m_inspectors{};
    QQuickView *m_quickView = nullptr;
    QWidget *m_viewContainer = nullptr;
    CQmlEditor *m_qmlEditor = nullptr;
    CSaveWorker *m_saveWorker = nullptr;
    CCacheController *m_cacheController = nullptr;
    CEditorProperties *m_properties = nullptr;
    CPageItemEditor *m_pageItemEditor = nullptr;
    // While a dropped widget button's action runs: where the new block goes (page fractions).
    std::optional<QPointF> m_dropPoint;
    CMapModelEditor *m_mapModelEditor = nullptr;
    // The object the content model added last, for selectLastItem.
    QPointer<CBase> m_lastAddedItem;
    bool m_showBlocks = false;
    CEditorClipboard m_clipboard;
    double m_scale = 1.0;
    bool m_initFinished = false;
    bool m_scriptingDisabled = false;
    bool m_scriptingDisabledBeforeBusy = false;
    QString m_videoRenderer;
    bool m_busy = false;
    bool m_resetInProgress = false;
    bool m_disableQmlContent = false;
    std::array<QAction *, 5> m_recentFileActions{};
    QAction *m_recentFilesSeparator = nullptr;
    QProgressDialog *m_cacheProgressDialog = nullptr;
    float m_groupX = 0;
    float m_groupY = 0;
    QStyle *m_menuStyle = nullptr;
    CRuleCounter *m_ruleCounter = nullptr;
    CAlignRepeat m_alignRepeat;
    CUserStyleMenu *m_userStyleMenu = nullptr;
    int m_arrangeCount = 1;
    QList<CBlock *> *m_templateBlocks = nullptr;
    CEditorEventsFilter *m_eventsFilter = nullptr;
    // Set only while pasteItemIntoOrAfter or duplicateItem runs.
    bool m_pasteInProgress = false;
    // Whether the project's width is below its height, as last seen.
    bool m_magazinePortrait = false;
    QVector<QMenu *> m_deviceMenus;
};
