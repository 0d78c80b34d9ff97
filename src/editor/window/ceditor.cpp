// The main window's construction, destruction and QML interface. The other sources of CEditor, by area:
// _interface (the host interface), _init (actions and settings), _view (view, event filter, properties
// panel, bottom editors), _undo (the command sink, undo and redo), _project (project commands, recent files,
// caption, export, update check), _dialogs (start and About dialogs, autosave, restore), _run (play mode,
// preview devices), _drops, _selection, _pages, _clipboard, _arrange, _styles, _actionstate, _usercode.
#include "ceditor.h"
#include "ceditorprivate.h"

#include "utilities/cappaths.h"
#include "cbindingprocessor.h"
#include "utilities/ccachefonts.h"
#include "ccontentcontroller.h"
#include "ccontenttreemenu.h"
#include "ccontenttreeview.h"
#include "cdatacollection.h"
#include "cdndwidget.h"
#include "ceditorbinder.h"
#include "ceditorcontentmodel.h"
#include "ceditormenubuilder.h"
#include "ceditorprojectfiles.h"
#include "ceditorviewcontroller.h"
#include "ceditoreventsfilter.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "cmapmodeleditor.h"
#include "cnetworkexporter.h"
#include "cobjectimportermodule.h"
#include "tree/cproject.h"
#include "csaveworker.h"
#include "cscriptengine.h"
#include "utilities/cstartuptimer.h"
#include "cundocommand.h"
#include "ui_ceditor.h"

#include <QMimeData>
#include <QProgressDialog>
#include <QQmlEngine>
#include <QSettings>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTimer>
#include <QUndoStack>

// The process-wide font cache scans its folders on its own thread; it goes with the window.
static void startFontCache(QObject *owner)
{
    auto *fonts = new CCacheFonts(true);
    fonts->setParent(owner);
    fonts->setSystemFontPath(QStandardPaths::standardLocations(QStandardPaths::FontsLocation));
    fonts->setResourceFontPath(CAppPaths::resourcesPath() + QStringLiteral("fonts/"));
    fonts->setCacheFontPath(CAppPaths::fontsPath());
    fonts->start(QThread::InheritPriority);
}

static void registerEditorQmlTypesOnce()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    qmlRegisterType<CPageItemEditor>("BlockEditor", 1, 0, "BlockEditor");
    qmlRegisterType<CEditorProperties>("CEditorProperties", 1, 0, "CEditorProperties");
    qRegisterMetaType<CBase *>();
    qRegisterMetaType<CEditorProperties::ScaleMode>("CEditorProperties::ScaleMode");
}

// On the very first start the start dialog opens after half a second.
static void openStartDialogOnFirstRun(CEditor *editor)
{
    QSettings settings;
    if (settings.value(QStringLiteral("firstRun")).toBool())
        return;
    settings.setValue(QStringLiteral("firstRun"), true);
    QTimer::singleShot(500, editor, &CEditor::showTemplatesWizard);
}

// One block per widget kind, in no page, holding the kind's defaults (the source of new blocks).
static QList<CBlock *> *createTemplateBlocks()
{
    auto *blocks = new QList<CBlock *>;
    for (int kind = 0; kind < CBlock::DelegateTypeCount; ++kind)
        blocks->append(new CBlock(CBlock::DelegateEnum(kind), nullptr, nullptr));
    return blocks;
}

CEditor::CEditor(QWidget *parent)
    : QMainWindow(parent)
    , d(std::make_unique<CEditorPrivate>())
{
    createTools();
    IEditor::setInstance(this);
    d->m_importerModule = new CObjectImporterModule(this, this);
    d->m_mapModelEditor = new CMapModelEditor(this);
    connect(d->m_mapModelEditor, &CMapModelEditor::execCommand, this, &CEditor::execCommand);
    d->m_ui->setupUi(this);
    if (CStartupTimer *timer = CStartupTimer::instance())
        timer->checkpoint(QStringLiteral("Editor form constructed"));
    startFontCache(this);
    d->m_magazine->plugObject(d->m_properties, QStringLiteral("editorProperties"));
    setUpForm();
    createUndoView();
    d->m_undoStack->setUndoLimit(100);
    CEditorBinder::m_editor = this;
    createRunControls();
    createUserCode();
    createDrops();
    connectEditing();
    createProgressDialogs();
    connectIntake();
    registerEditorQmlTypesOnce();
    connectSelectionAndModel();
    connectCacheAndMagazine();
    d->m_ui->scrollAreaWidgetQuick->setMinimumSize(0, 0);
    d->m_menus->styleMenus(menuStyle());
    updateCaption();
    updateContentMenuActions();
    init();
    scheduleStartTasks();
    d->m_menus->bindEditorSettings(d->m_bindingProcessor, d->m_properties);
    QTimer::singleShot(0, this, &CEditor::startInspector);
    openStartDialogOnFirstRun(this);
    connect(d->m_properties, &CEditorProperties::scaleChanged, this, &CEditor::applyScale);
    d->m_menus->hidePanelsAtStart();
    connectPreview();
    d->m_magazine->setMagazineLoaded(true);
    d->m_templateBlocks = createTemplateBlocks();
}

CEditor::~CEditor()
{
    // The window's children go in ~QWidget, when this object is no editor any more: the events their
    // destruction sends (focus, hide) must not reach this editor's slots through the filter.
    delete d->m_eventsFilter;
    d->m_eventsFilter = nullptr;
    d->m_undoStack->disconnect();
    // The commands own the pages and widgets they removed; those tell the editor when they go, so they go
    // while this is still a whole editor.
    delete d->m_undoStack;
    d->m_undoStack = nullptr;
    qDeleteAll(d->m_inspectors);
    delete d->m_ui;
    if (d->m_magazine)
        d->m_magazine->unplugObject(d->m_properties);
    if (d->m_templateBlocks)
        qDeleteAll(*d->m_templateBlocks);
    delete d->m_templateBlocks;
    if (IEditor::instance() == this)
        IEditor::setInstance(nullptr);
    if (CEditorBinder::m_editor == this)
        CEditorBinder::m_editor = nullptr;
}

// The editor-wide host while it is this main window (tests register hosts of their own).
CEditor *CEditor::instance() { return dynamic_cast<CEditor *>(IEditor::instance()); }

// The helpers the form and the connections below need, and the engine's objects the window works on.
void CEditor::createTools()
{
    d->m_networkExporter = new CNetworkExporter(this);
    d->m_ui = new Ui::CEditor;
    d->m_undoStack = new QUndoStack(this);
    d->m_bindingProcessor = new CBindingProcessor(this);
    d->m_dataProcessor = new CEditorDataProcessor(this, this);
    d->m_contentModel = new CEditorContentModel(this, true);
    CContentController *controller = CContentController::instance();
    d->m_project = controller->project();
    d->m_magazine = d->m_project->magazine();
    d->m_contentTreeMenu = new CContentTreeMenu(this);
    d->m_componentsPath = CAppPaths::resourcesPath() + QStringLiteral("components/");
    d->m_selection = new CEditorSelection(this, this);
    connectSelection();
    d->m_run = new CEditorRun(this, this);
    d->m_files = new CEditorProjectFiles(this, d->m_undoStack, this);
    connectProjectFiles();
    connect(d->m_run, &CEditorRun::previewWidthChanged, this, &CEditor::previewWidthChanged);
    connect(d->m_run, &CEditorRun::previewHeightChanged, this, &CEditor::previewHeightChanged);
    connect(d->m_run, &CEditorRun::rotateMagazineChanged, this, &CEditor::rotateMagazineChanged);
    d->m_view = new CEditorViewController(d->m_ui, this, d->m_run, d->m_undoStack, this);
    connectView();
    d->m_menus = new CEditorMenuBuilder(d->m_ui, d->m_contentTreeMenu, this);
    d->m_cacheController = controller->cacheController();
    d->m_properties = new CEditorProperties(this);
    d->m_pageItemEditor = new CPageItemEditor(this);
}

// The form's titles and buttons, the content model on the project.
void CEditor::setUpForm()
{
    d->m_menus->setUpForm();
    d->m_contentModel->setProject(d->m_project);
    d->m_contentModel->updateCurrentIds();
    connect(d->m_ui->fixErrorButton, &QPushButton::clicked, d->m_contentModel, &CEditorContentModel::fixDuplicateIds);
}

// Editing: commands go through the undo stack, which drives the caption and the autosave; splitters,
// duplicate ids and script loops are reported.
void CEditor::connectEditing()
{
    connect(d->m_pageItemEditor, &CPageItemEditor::execCommand, this, &CEditor::execCommand);
    connect(d->m_contentModel, &CEditorContentModel::execCommand, this, &CEditor::execCommand);
    connect(d->m_contentModel, &CEditorContentModel::emitItemAdded, this, &CEditor::whenCopiedItemAdded);
    connect(d->m_undoStack, &QUndoStack::cleanChanged, this, &CEditor::updateCaption);
    connect(d->m_undoStack, &QUndoStack::indexChanged, this, &CEditor::doAutosave);
    connect(d->m_pageItemEditor, &CPageItemEditor::gestureOpenChanged, this, [this](bool open) {
        if (d->m_saveWorker)
            d->m_saveWorker->setHeld(open);
    });
    connect(d->m_undoStack, &QUndoStack::indexChanged, this, &CEditor::makeUndoSelection);
    connect(d->m_ui->splitter, SIGNAL(splitterMoved(int,int)), this, SLOT(splitterMoved(int,int)));
    connect(d->m_ui->splitterActions, SIGNAL(splitterMoved(int,int)), this, SLOT(splitterActionsMoved(int,int)));
    connect(d->m_undoStack, &QUndoStack::indexChanged, d->m_undoStack, [this]() {
        if (!d->m_contentModel->hasDuplicateIds())
            return;
        d->m_contentModel->fixDuplicateIds();
        removeMessage();
    });
    if (CScriptEngine *engine = d->m_project->scriptEngine()) {
        connect(engine, &CScriptEngine::loopDetected, engine, [](const QString &text) {
            if (CEditor *editor = CEditor::instance())
                editor->viewWarning(tr("Loop detected"), text);
        });
    }
}

// The media intake, the package progress and the drop button; then the tree gets its model.
void CEditor::connectIntake()
{
    connect(d->m_dataProcessor, &CEditorDataProcessor::execCommand, this, &CEditor::execCommand);
    connect(d->m_dataProcessor, &CEditorDataProcessor::projectFileFound, d->m_importerModule,
            &CObjectImporterModule::importFromFile);
    connect(d->m_dataProcessor, &CEditorDataProcessor::videoFound, this, &CEditor::whenDndVideoFinded);
    connect(d->m_dataProcessor, &CEditorDataProcessor::groupDialog, this, &CEditor::groupDialogActive);
    connect(d->m_dataProcessor, &CEditorDataProcessor::busyChanged, this, &CEditor::onDataProcessorBusyChanged);
    connect(d->m_cacheController, &CCacheController::totalPosChanged, this, &CEditor::setProgressDialogValue);
    connect(d->m_cacheController, &CCacheController::totalSizeChanged, this, &CEditor::setTotalCacheSize);
    connect(d->m_ui->dndWidget, &CDnDWidget::addFiles, d->m_dataProcessor, &CEditorDataProcessor::processAddFiles);
    connect(d->m_ui->dndWidget, &CDnDWidget::addDragNDropData, d->m_dataProcessor,
            &CEditorDataProcessor::processDragNDropData, Qt::DirectConnection);
    connect(this, &CEditor::addDragAndDropFiles, d->m_dataProcessor, &CEditorDataProcessor::processAddFiles);
    connect(this, &CEditor::addDragAndDropFilesBlock, d->m_dataProcessor, &CEditorDataProcessor::addFiles);
    d->m_contentModel->setFont(d->m_ui->contentsTree->font());
    d->m_ui->contentsTree->setModel(d->m_contentModel);
}

// The media intake's progress and the package's, which the project files and the view both show.
void CEditor::createProgressDialogs()
{
    const CEditorMenuBuilder::ProgressDialogs dialogs = d->m_menus->addProgressDialogs();
    connect(dialogs.media, &QProgressDialog::canceled, d->m_dataProcessor, &CEditorDataProcessor::stop);
    d->m_dataProcessor->setProgressDialog(dialogs.media);
    d->m_cacheProgressDialog = dialogs.package;
    d->m_files->setProgressDialog(d->m_cacheProgressDialog);
    d->m_view->setProgressDialog(d->m_cacheProgressDialog);
}

// Selection and the content model: tree clicks open pages, the menus follow the current item; then the
// inspector table, the window settings and the timer that selects once the model settles.
void CEditor::connectSelectionAndModel()
{
    CContentController *controller = CContentController::instance();
    connect(d->m_contentModel, &QAbstractItemModel::modelAboutToBeReset, this, &CEditor::whenModelResetBegin);
    connect(d->m_contentModel, &CEditorContentModel::wantMoveRows, this, &CEditor::moveItems);
    connect(d->m_ui->contentsTree, &CContentTreeView::unselect, this, &CEditor::selectOpenedPage);
    connect(d->m_ui->contentsTree, &CContentTreeView::openPage, this, &CEditor::openPage);
    connect(d->m_contentModel, &QAbstractItemModel::rowsAboutToBeRemoved, this, &CEditor::delayedSelectOpenedPage);
    connect(d->m_contentModel, &CEditorContentModel::emitItemAdded, this,
            [this](CBase *item) { d->m_lastAddedItem = item; });
    connect(controller, &CContentController::currentPathChanged, this,
            &CEditor::onControllerCurrentPathChanged);
    connect(controller, &CContentController::pageChangingInProgressChanged, this,
            &CEditor::onPageChangingInProgressChanged);
    connect(this, &CEditor::currentBaseChanged, this, &CEditor::updateContentMenuActions);
    connect(this, &CEditor::copiedStyleChanged, this, &CEditor::updateContentMenuActions);
    connect(this, &CEditor::selectedPathsChanged, this, &CEditor::updateContentMenuActions);
    connect(this, &CEditor::currentBaseChanged, this, &CEditor::reconnectAndUpdateActionsNumber);
    d->m_inspectors.fill(nullptr);
    loadWindowSettings();
}

void CEditor::connectCacheAndMagazine()
{
    connect(d->m_cacheController, &CCacheController::currentOperationChanged, this,
            &CEditor::whenCacheControllerOperationChanged);
    connect(d->m_magazine, &CMagazine::widthChanged, this, &CEditor::whenMagazineGeometryChanged);
    connect(d->m_magazine, &CMagazine::heightChanged, this, &CEditor::whenMagazineGeometryChanged);
    d->m_magazinePortrait = d->m_magazine->width() < d->m_magazine->height();
    // A turn between portrait and landscape transposes the page layouts (a project being read only sets the
    // orientation it starts from).
    const auto orientationMayChange = [this]() {
        const bool portrait = d->m_magazine->width() < d->m_magazine->height();
        if (portrait != std::exchange(d->m_magazinePortrait, portrait))
            transposePagesLayout();
    };
    connect(d->m_magazine, &CMagazine::widthChanged, this, orientationMayChange);
    connect(d->m_magazine, &CMagazine::heightChanged, this, orientationMayChange);
    connect(d->m_magazine, &CMagazine::allowOrientationChanged, this, &CEditor::whenAllowOrientationChanged);
    connect(this, &CEditor::scaleChanged, d->m_magazine, &CMagazine::setScale);
    connect(d->m_contentModel, &QAbstractItemModel::modelReset, this, &CEditor::whenModelResetEnd);
    d->m_selection->setTreeSelectionModel(d->m_ui->contentsTree->selectionModel());
    connect(this, &CEditor::selectedPathsChanged, this, &CEditor::whenSelectionChanged);
    connect(this, &CEditor::highlightedPathsChanged, this, &CEditor::onHighlightedPathChanged);
    connect(this, &CEditor::showBlocksChanged, this, &CEditor::onShowBlocksChanged);
}

// The media cache index loads and the page is fitted once the event loop runs; the binding processor and
// the item editor follow the current item and page.
void CEditor::scheduleStartTasks()
{
    QTimer::singleShot(10, CDataCollection::instance(), [] { CDataCollection::instance()->load(); });
    QTimer::singleShot(10, this, &CEditor::fitToPage);
    connect(this, &CEditor::currentBaseChanged, d->m_bindingProcessor, &CBindingProcessor::whenCurrentBaseChanged);
    connect(this, &CEditor::currentPagesContainerChanged, d->m_bindingProcessor,
            &CBindingProcessor::whenCurrentPagesContainerChanged);
    connect(this, &CEditor::currentPageChanged, d->m_bindingProcessor, &CBindingProcessor::whenCurrentPageChanged);
    connect(this, &CEditor::currentPageChanged, this, &CEditor::whenCurrentPageChanged);
    connect(this, &CEditor::selectedPageItemPathsChanged, d->m_pageItemEditor, &CPageItemEditor::setItemPaths);
    connect(d->m_project, &CProject::structureChanged, d->m_pageItemEditor, &CPageItemEditor::updateItems);
    connect(this, &CEditor::playModeChanged, this, &CEditor::whenPlayModeChanged);
}

// The live-preview sender: found devices become menu actions, its progress shows in the upload bar.
void CEditor::connectPreview()
{
    connect(d->m_networkExporter, &CNetworkExporter::foundNewDevice, this, &CEditor::addNewDeviceAction);
    connect(d->m_networkExporter, &CNetworkExporter::deviceDeleted, this, &CEditor::deleteDeviceAction);
    connect(d->m_networkExporter, &CNetworkExporter::progressUpdate, d->m_ui->progressBarPreview,
            &QProgressBar::setValue);
    connect(d->m_networkExporter, &CNetworkExporter::uploadStarted, d->m_ui->progressBarPreview, &QWidget::show);
    connect(d->m_networkExporter, &CNetworkExporter::uploadEnded, d->m_ui->progressBarPreview, &QWidget::hide);
    connect(this, &CEditor::addedDeviceAction, d->m_networkExporter, &CNetworkExporter::addDeviceAction);
    connect(d->m_magazine, &CMagazine::targetDeviceChanged, this, &CEditor::setDeviceProperties);
}

QStyle *CEditor::menuStyle()
{
    if (!d->m_menuStyle) {
        d->m_menuStyle = QStyleFactory::create(QStringLiteral("windows"));
        if (d->m_menuStyle)
            d->m_menuStyle->setParent(this);
    }
    return d->m_menuStyle;
}

QObject *CEditor::mapModelEditor() const { return d->m_mapModelEditor; }
QStringList CEditor::highlightedPaths() const { return d->m_selection->highlightedPaths(); }
bool CEditor::showBlocks() const { return d->m_showBlocks; }
bool CEditor::masterPageHaveSelectedItem() const { return d->m_selection->masterPageHasSelectedItem(); }
CPageItemEditor *CEditor::pageItemEditor() const { return d->m_pageItemEditor; }
bool CEditor::busy() const { return d->m_busy; }
bool CEditor::resetInProgress() const { return d->m_resetInProgress; }
bool CEditor::disableQmlContent() const { return d->m_disableQmlContent; }
int CEditor::previewWidth() const { return d->m_run->previewWidth(); }
int CEditor::previewHeight() const { return d->m_run->previewHeight(); }
bool CEditor::rotateMagazine() const { return d->m_run->rotateMagazine(); }
QString CEditor::videoRenderer() const { return d->m_videoRenderer; }
bool CEditor::scriptingDisabled() const { return d->m_scriptingDisabled; }
float CEditor::groupX() const { return d->m_groupX; }
float CEditor::groupY() const { return d->m_groupY; }
CSaveWorker *CEditor::saveWorker() const { return d->m_saveWorker; }
qint64 CEditor::playerProcessId() const { return d->m_run->playerProcessId(); }
Ui::CEditor *CEditor::ui() const { return d->m_ui; }
QUndoStack *CEditor::undoStack() const { return d->m_undoStack; }
CContentTreeMenu *CEditor::contentTreeMenu() const { return d->m_contentTreeMenu; }
bool CEditor::isPathSelected(const QString &path) const { return d->m_selection->contains(path); }
bool CEditor::isPathHighlighted(const QString &path) const
{
    return d->m_selection->highlightedPaths().contains(path);
}
