// The main window's construction, destruction and QML interface.
#include "ceditor.h"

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

CEditor::CEditor(QWidget *parent)
    : QMainWindow(parent)
{
    createTools();
    IEditor::setInstance(this);
    m_importerModule = new CObjectImporterModule(this, this);
    m_mapModelEditor = new CMapModelEditor(this);
    connect(m_mapModelEditor, &CMapModelEditor::execCommand, this, &CEditor::execCommand);
    m_ui->setupUi(this);
    if (CStartupTimer *timer = CStartupTimer::instance())
        timer->checkpoint(QStringLiteral("Editor form constructed"));
    startFontCache();
    m_magazine->plugObject(m_properties, QStringLiteral("editorProperties"));
    setUpForm();
    createUndoView();
    m_undoStack->setUndoLimit(100);
    CEditorBinder::m_editor = this;
    createRunControls();
    createUserCode();
    createDrops();
    connectEditing();
    createProgressDialogs();
    connectIntake();
    registerQmlTypesOnce();
    connectSelectionAndModel();
    connectCacheAndMagazine();
    m_ui->scrollAreaWidgetQuick->setMinimumSize(0, 0);
    m_menus->styleMenus(menuStyle());
    updateCaption();
    updateContentMenuActions();
    init();
    scheduleStartTasks();
    m_menus->bindEditorSettings(m_bindingProcessor, m_properties);
    QTimer::singleShot(0, this, &CEditor::startInspector);
    checkFirstRun();
    connect(m_properties, &CEditorProperties::scaleChanged, this, &CEditor::applyScale);
    m_menus->hidePanelsAtStart();
    connectPreview();
    m_magazine->setMagazineLoaded(true);
    createTemplateBlocks();
}

CEditor::~CEditor()
{
    // The window's children go in ~QWidget, when this object is no editor any more: the events their
    // destruction sends (focus, hide) must not reach this editor's slots through the filter.
    delete m_eventsFilter;
    m_eventsFilter = nullptr;
    m_undoStack->disconnect();
    // The commands own the pages and widgets they removed; those tell the editor when they go, so they go
    // while this is still a whole editor.
    delete m_undoStack;
    m_undoStack = nullptr;
    qDeleteAll(m_inspectors);
    delete m_ui;
    if (m_magazine)
        m_magazine->unplugObject(m_properties);
    if (m_templateBlocks)
        qDeleteAll(*m_templateBlocks);
    delete m_templateBlocks;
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
    m_networkExporter = new CNetworkExporter(this);
    m_ui = new Ui::CEditor;
    m_undoStack = new QUndoStack(this);
    m_bindingProcessor = new CBindingProcessor(this);
    m_dataProcessor = new CEditorDataProcessor(this, this);
    m_contentModel = new CEditorContentModel(this, true);
    CContentController *controller = CContentController::instance();
    m_project = controller->project();
    m_magazine = m_project->magazine();
    m_contentTreeMenu = new CContentTreeMenu(this);
    m_componentsPath = CAppPaths::resourcesPath() + QStringLiteral("components/");
    m_selection = new CEditorSelection(this, this);
    connectSelection();
    m_run = new CEditorRun(this, this);
    m_files = new CEditorProjectFiles(this, m_undoStack, this);
    connectProjectFiles();
    connect(m_run, &CEditorRun::previewWidthChanged, this, &CEditor::previewWidthChanged);
    connect(m_run, &CEditorRun::previewHeightChanged, this, &CEditor::previewHeightChanged);
    connect(m_run, &CEditorRun::rotateMagazineChanged, this, &CEditor::rotateMagazineChanged);
    m_view = new CEditorViewController(m_ui, this, m_run, m_undoStack, this);
    connectView();
    m_menus = new CEditorMenuBuilder(m_ui, m_contentTreeMenu, this);
    m_cacheController = controller->cacheController();
    m_properties = new CEditorProperties(this);
    m_pageItemEditor = new CPageItemEditor(this);
}

// The process-wide font cache scans its folders on its own thread; it goes with the window.
void CEditor::startFontCache()
{
    auto *fonts = new CCacheFonts(true);
    fonts->setParent(this);
    fonts->setSystemFontPath(QStandardPaths::standardLocations(QStandardPaths::FontsLocation));
    fonts->setResourceFontPath(CAppPaths::resourcesPath() + QStringLiteral("fonts/"));
    fonts->setCacheFontPath(CAppPaths::fontsPath());
    fonts->start(QThread::InheritPriority);
}

// The form's titles and buttons, the content model on the project.
void CEditor::setUpForm()
{
    m_menus->setUpForm();
    m_contentModel->setProject(m_project);
    m_contentModel->updateCurrentIds();
    connect(m_ui->fixErrorButton, &QPushButton::clicked, m_contentModel, &CEditorContentModel::fixDuplicateIds);
}

// Editing: commands go through the undo stack, which drives the caption and the autosave; splitters,
// duplicate ids and script loops are reported.
void CEditor::connectEditing()
{
    connect(m_pageItemEditor, &CPageItemEditor::execCommand, this, &CEditor::execCommand);
    connect(m_contentModel, &CEditorContentModel::execCommand, this, &CEditor::execCommand);
    connect(m_contentModel, &CEditorContentModel::emitItemAdded, this, &CEditor::whenCopiedItemAdded);
    connect(m_undoStack, &QUndoStack::cleanChanged, this, &CEditor::updateCaption);
    connect(m_undoStack, &QUndoStack::indexChanged, this, &CEditor::doAutosave);
    connect(m_pageItemEditor, &CPageItemEditor::gestureOpenChanged, this, [this](bool open) {
        if (m_saveWorker)
            m_saveWorker->setHeld(open);
    });
    connect(m_undoStack, &QUndoStack::indexChanged, this, &CEditor::makeUndoSelection);
    connect(m_ui->splitter, SIGNAL(splitterMoved(int,int)), this, SLOT(splitterMoved(int,int)));
    connect(m_ui->splitterActions, SIGNAL(splitterMoved(int,int)), this, SLOT(splitterActionsMoved(int,int)));
    connect(m_undoStack, &QUndoStack::indexChanged, m_undoStack, [this]() {
        if (!m_contentModel->hasDuplicateIds())
            return;
        m_contentModel->fixDuplicateIds();
        removeMessage();
    });
    if (CScriptEngine *engine = m_project->scriptEngine()) {
        connect(engine, &CScriptEngine::loopDetected, engine, [](const QString &text) {
            if (CEditor *editor = CEditor::instance())
                editor->viewWarning(tr("Loop detected"), text);
        });
    }
}

// The media intake, the package progress and the drop button; then the tree gets its model.
void CEditor::connectIntake()
{
    connect(m_dataProcessor, &CEditorDataProcessor::execCommand, this, &CEditor::execCommand);
    connect(m_dataProcessor, &CEditorDataProcessor::projectFileFound, m_importerModule,
            &CObjectImporterModule::importFromFile);
    connect(m_dataProcessor, &CEditorDataProcessor::videoFound, this, &CEditor::whenDndVideoFinded);
    connect(m_dataProcessor, &CEditorDataProcessor::groupDialog, this, &CEditor::groupDialogActive);
    connect(m_dataProcessor, &CEditorDataProcessor::busyChanged, this, &CEditor::onDataProcessorBusyChanged);
    connect(m_cacheController, &CCacheController::totalPosChanged, this, &CEditor::setProgressDialogValue);
    connect(m_cacheController, &CCacheController::totalSizeChanged, this, &CEditor::setTotalCacheSize);
    connect(m_ui->dndWidget, &CDnDWidget::addFiles, m_dataProcessor, &CEditorDataProcessor::processAddFiles);
    connect(m_ui->dndWidget, &CDnDWidget::addDragNDropData, m_dataProcessor,
            &CEditorDataProcessor::processDragNDropData, Qt::DirectConnection);
    connect(this, &CEditor::addDragAndDropFiles, m_dataProcessor, &CEditorDataProcessor::processAddFiles);
    connect(this, &CEditor::addDragAndDropFilesBlock, m_dataProcessor, &CEditorDataProcessor::addFiles);
    m_contentModel->setFont(m_ui->contentsTree->font());
    m_ui->contentsTree->setModel(m_contentModel);
}

// The media intake's progress and the package's, which the project files and the view both show.
void CEditor::createProgressDialogs()
{
    const CEditorMenuBuilder::ProgressDialogs dialogs = m_menus->addProgressDialogs();
    connect(dialogs.media, &QProgressDialog::canceled, m_dataProcessor, &CEditorDataProcessor::stop);
    m_dataProcessor->setProgressDialog(dialogs.media);
    m_cacheProgressDialog = dialogs.package;
    m_files->setProgressDialog(m_cacheProgressDialog);
    m_view->setProgressDialog(m_cacheProgressDialog);
}

void CEditor::registerQmlTypesOnce()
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

// Selection and the content model: tree clicks open pages, the menus follow the current item; then the
// inspector table, the window settings and the timer that selects once the model settles.
void CEditor::connectSelectionAndModel()
{
    CContentController *controller = CContentController::instance();
    connect(m_contentModel, &QAbstractItemModel::modelAboutToBeReset, this, &CEditor::whenModelResetBegin);
    connect(m_contentModel, &CEditorContentModel::wantMoveRows, this, &CEditor::moveItems);
    connect(m_ui->contentsTree, &CContentTreeView::unselect, this, &CEditor::selectOpenedPage);
    connect(m_ui->contentsTree, &CContentTreeView::openPage, this, &CEditor::openPage);
    connect(m_contentModel, &QAbstractItemModel::rowsAboutToBeRemoved, this, &CEditor::delayedSelectOpenedPage);
    connect(m_contentModel, &CEditorContentModel::emitItemAdded, this,
            [this](CBase *item) { m_lastAddedItem = item; });
    connect(controller, &CContentController::currentPathChanged, this,
            &CEditor::onControllerCurrentPathChanged);
    connect(controller, &CContentController::pageChangingInProgressChanged, this,
            &CEditor::onPageChangingInProgressChanged);
    connect(this, &CEditor::currentBaseChanged, this, &CEditor::updateContentMenuActions);
    connect(this, &CEditor::copiedStyleChanged, this, &CEditor::updateContentMenuActions);
    connect(this, &CEditor::selectedPathsChanged, this, &CEditor::updateContentMenuActions);
    connect(this, &CEditor::currentBaseChanged, this, &CEditor::reconnectAndUpdateActionsNumber);
    m_inspectors.fill(nullptr);
    loadWindowSettings();
}

void CEditor::connectCacheAndMagazine()
{
    connect(m_cacheController, &CCacheController::currentOperationChanged, this,
            &CEditor::whenCacheControllerOperationChanged);
    connect(m_magazine, &CMagazine::widthChanged, this, &CEditor::whenMagazineGeometryChanged);
    connect(m_magazine, &CMagazine::heightChanged, this, &CEditor::whenMagazineGeometryChanged);
    m_magazinePortrait = m_magazine->width() < m_magazine->height();
    connect(m_magazine, &CMagazine::widthChanged, this, &CEditor::whenMagazineOrientationMayChange);
    connect(m_magazine, &CMagazine::heightChanged, this, &CEditor::whenMagazineOrientationMayChange);
    connect(m_magazine, &CMagazine::allowOrientationChanged, this, &CEditor::whenAllowOrientationChanged);
    connect(this, &CEditor::scaleChanged, m_magazine, &CMagazine::setScale);
    connect(m_contentModel, &QAbstractItemModel::modelReset, this, &CEditor::whenModelResetEnd);
    m_selection->setTreeSelectionModel(m_ui->contentsTree->selectionModel());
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
    connect(this, &CEditor::currentBaseChanged, m_bindingProcessor, &CBindingProcessor::whenCurrentBaseChanged);
    connect(this, &CEditor::currentPagesContainerChanged, m_bindingProcessor,
            &CBindingProcessor::whenCurrentPagesContainerChanged);
    connect(this, &CEditor::currentPageChanged, m_bindingProcessor, &CBindingProcessor::whenCurrentPageChanged);
    connect(this, &CEditor::currentPageChanged, this, &CEditor::whenCurrentPageChanged);
    connect(this, &CEditor::selectedPageItemPathsChanged, m_pageItemEditor, &CPageItemEditor::setItemPaths);
    connect(m_project, &CProject::structureChanged, m_pageItemEditor, &CPageItemEditor::updateItems);
    connect(this, &CEditor::playModeChanged, this, &CEditor::whenPlayModeChanged);
}

// On the very first start the start dialog opens after half a second.
void CEditor::checkFirstRun()
{
    QSettings settings;
    if (settings.value(QStringLiteral("firstRun")).toBool())
        return;
    settings.setValue(QStringLiteral("firstRun"), true);
    QTimer::singleShot(500, this, &CEditor::showTemplatesWizard);
}

// The live-preview sender: found devices become menu actions, its progress shows in the upload bar.
void CEditor::connectPreview()
{
    connect(m_networkExporter, &CNetworkExporter::foundNewDevice, this, &CEditor::addNewDeviceAction);
    connect(m_networkExporter, &CNetworkExporter::deviceDeleted, this, &CEditor::deleteDeviceAction);
    connect(m_networkExporter, &CNetworkExporter::progressUpdate, m_ui->progressBarPreview,
            &QProgressBar::setValue);
    connect(m_networkExporter, &CNetworkExporter::uploadStarted, m_ui->progressBarPreview, &QWidget::show);
    connect(m_networkExporter, &CNetworkExporter::uploadEnded, m_ui->progressBarPreview, &QWidget::hide);
    connect(this, &CEditor::addedDeviceAction, m_networkExporter, &CNetworkExporter::addDeviceAction);
    connect(m_magazine, &CMagazine::targetDeviceChanged, this, &CEditor::setDeviceProperties);
}

// One block per widget kind, in no page, holding the kind's defaults (the source of new blocks).
void CEditor::createTemplateBlocks()
{
    m_templateBlocks = new QList<CBlock *>;
    for (int kind = 0; kind < CBlock::DelegateTypeCount; ++kind)
        m_templateBlocks->append(new CBlock(CBlock::DelegateEnum(kind), nullptr, nullptr));
}

QStyle *CEditor::menuStyle()
{
    if (!m_menuStyle) {
        m_menuStyle = QStyleFactory::create(QStringLiteral("windows"));
        if (m_menuStyle)
            m_menuStyle->setParent(this);
    }
    return m_menuStyle;
}

QObject *CEditor::mapModelEditor() const { return m_mapModelEditor; }
bool CEditor::isPathSelected(const QString &path) const { return m_selection->contains(path); }
bool CEditor::isPathHighlighted(const QString &path) const
{
    return m_selection->highlightedPaths().contains(path);
}
