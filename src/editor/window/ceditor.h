// The editor's main window: the form, the undo stack and the editor's long-lived tools, the editor host
// interface for modules and the window's face to QML ("editor"). Its state lives in CEditorPrivate; its
// sources are split by area (ceditor.cpp lists them).
#pragma once

#include "tree/cbase.h"
#include "tree/cblock.h"
#include "ccachecontroller.h"
#include "ceditordataprocessor.h"
#include "ceditorproperties.h"
#include "cpageitemeditor.h"
#include "ieditor.h"
#include "iinspector.h"

#include <QMainWindow>

#include <memory>

class CBindingProcessor;
class CContentTreeMenu;
class CEditorContentModel;
class CEditorPrivate;
class CSaveWorker;
class CUserStyleMenu;
class PendingOperation;
class QModelIndex;
class QQuickView;
class QUndoStack;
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
    QString currentPath() const override;
    QStringList selectedPaths() const override;
    bool isPortrait() const override;
    QStringList selectedPagePaths() const override;
    QStringList selectedPageItemPaths() const override;
    QStringList selectedBlockGroupPaths() const override;
    QStringList selectedBlockPaths() const override;
    bool currentPageHaveSelectedItem() const override;
    QStringList selectedBlockPathsOfType(int kind) const override;
    CProject *project() const override;
    CMagazine *magazine() const override;
    CBase *currentBase() const override;
    CPagesContainer *currentPagesContainer() const override;
    CPage *currentPage() const override;
    CBlock *currentBlock() const override;
    CBlockGroup *currentBlockGroup() const override;
    CEditorContentModel *model() const override;
    double scale() const override;
    QWidget *viewWidget() const override;
    QWidget *mainWindow() override { return this; }
    CBindingProcessor *bindingProcessor() const override;
    CCacheController *cacheController() const override;
    CEditorDataProcessor *dataProcessor() const override;
    CEditorProperties *properties() const override;
    QList<CBlock *> *templateBlocks() const override;
    void addMessage(const QString &text) override;
    void removeMessage() override;
    void setEditorDisabled(bool disabled) override;
    QStringList getSystemColors() const override;
    QStringList getSystemColorsNames() const override;

    // --- QML interface ---
    QStringList highlightedPaths() const;
    bool showBlocks() const;
    bool masterPageHaveSelectedItem() const;
    CPageItemEditor *pageItemEditor() const;
    QObject *mapModelEditor() const;
    bool busy() const;
    bool resetInProgress() const;
    bool disableQmlContent() const;
    bool playMode() const;
    int previewWidth() const;
    int previewHeight() const;
    bool showBoundingBoxes() const;
    bool enablePan() const;
    bool hidePlaceHolder() const;
    bool rotateMagazine() const;
    QString videoRenderer() const;
    bool scriptingDisabled() const;
    float groupX() const;
    float groupY() const;

    Q_INVOKABLE bool isPathSelected(const QString &path) const override;
    Q_INVOKABLE bool isPathHighlighted(const QString &path) const;

    // --- View, restore, project and run (ceditor_view.cpp, ceditor_dialogs.cpp, ceditor_project.cpp,
    // ceditor_run.cpp) ---
    // Embeds the presentation view and creates the editor's event filter.
    void setView(QQuickView *view);
    // Asks to restore an autosaved project, or shows the start dialog; true when a project was restored.
    bool tryRestore();
    // The autosave worker; null until the first autosave request.
    CSaveWorker *saveWorker() const;
    // Offers to save a changed project, then runs the command of the action that sent the signal.
    void saveQuestion();
    void runInPlayer();
    // The process id of the player the last run started; 0 when none runs.
    qint64 playerProcessId() const;
    // Stores the window's place and layout and the view toggles (called when the window closes).
    void saveWindowSettings();

    // The form, for the areas that reach its widgets, menus and actions by name.
    Ui::CEditor *ui() const;
    // The list "recentFileList": most recent first, no repeats, at most 30; the File menu follows it.
    void addRecentFile(const QString &path);
    void removeRecentFile(const QString &path);
    QUndoStack *undoStack() const;
    // The one "windows" style of the window's menus, made at first use; the menus do not own it.
    QStyle *menuStyle() override;
    // The content tree's context menu.
    CContentTreeMenu *contentTreeMenu() const;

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
    void setUpForm();
    void connectEditing();
    void connectIntake();
    void createProgressDialogs();
    void connectSelectionAndModel();
    void connectSelection();
    void connectCacheAndMagazine();
    void scheduleStartTasks();
    void connectPreview();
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
    void createEventsFilter();
    // Pushes the command through execCommand; a refused edit (no command) is no error. True when pushed.
    bool pushIfAny(CUndoCommand *command);
    // The window's side of the project files (ceditor_project.cpp).
    void connectProjectFiles();
    void updateRecentFileActions();
    void removeUnchangedTemplateCopy(const QString &path);
    void saveGeneratedClassToSettings(CAbstractGeneratedClass *object, const QString &subgroup,
                                      const QString &group);
    void continueAfterSaveQuestion();
    // Pages and items (ceditor_pages.cpp): whether the selected paths name page items on one page.
    bool selectionOnOnePage() const;
    // Nested pages are reported after a project is opened (ceditor_pages.cpp).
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

    std::unique_ptr<CEditorPrivate> d;
};
