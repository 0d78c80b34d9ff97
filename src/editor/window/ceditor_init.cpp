// The main window's wiring, run once by the constructor: the actions and buttons connected to the window's
// slots, the menus known only at run time (recent files, preview devices, user styles) and the settings
// the window reads at start. Keys, tool tips, mirrored entries and two-way toggles are CEditorMenuBuilder's.
#include "ceditor.h"
#include "ceditorprivate.h"

#include "ccontenttreemenu.h"
#include "cdevicelist.h"
#include "cdndwidget.h"
#include "ceditormenubuilder.h"
#include "ceditorutils.h"
#include "ceditorviewcontroller.h"
#include "cobjectimportermodule.h"
#include "ui_ceditor.h"

#include <QUndoStack>

// The stack's action takes the form action's place in the Edit menu; the form action is deleted.
static void replaceFormAction(QMenu *menu, QAction *&formAction, QAction *stackAction,
                              QKeySequence::StandardKey key)
{
    stackAction->setShortcuts(key);
    menu->insertAction(formAction, stackAction);
    delete formAction;
    stackAction->setShortcutContext(Qt::WidgetShortcut);
    formAction = stackAction;
}

// The Edit menu's Undo and Redo become the undo stack's own actions.
static void createUndoRedoActions(CEditor *editor, CEditorPrivate *d)
{
    // The stack puts a space between prefix and step text itself: the translated prefix loses its own
    // trailing one, so the menu reads "Undo: Step" rather than "Undo:  Step".
    QUndoStack *stack = d->m_undoStack;
    QMenu *menu = d->m_ui->menu_Edit;
    replaceFormAction(menu, d->m_ui->actionUndo, stack->createUndoAction(editor, CEditor::tr("Undo: ").trimmed()),
                      QKeySequence::Undo);
    replaceFormAction(menu, d->m_ui->actionRedo, stack->createRedoAction(editor, CEditor::tr("Redo: ").trimmed()),
                      QKeySequence::Redo);
}

// The boxes are checked by the view controller; the device and dark mode are the run side's.
static void applyViewSettings(CEditor *editor, CEditorPrivate *d)
{
    const CEditorViewController::ViewSettings settings = d->m_view->applyViewSettings();
    editor->setShowDevice(settings.showDevice);
    editor->setDarkMode(settings.darkMode);
}

void CEditor::init()
{
    d->m_menus->build();
    updateCustomMenu();
    initRecentFiles();
    createUndoRedoActions(this, d.get());
    connectActions();
    initPreferences();
    initUserStyles();
    initPanels();
    initDeviceMenu();
    applyViewSettings(this, d.get());
}

void CEditor::initRecentFiles()
{
    d->m_recentFileActions = d->m_menus->addRecentFileEntries(&d->m_recentFilesSeparator);
    for (QAction *entry : d->m_recentFileActions)
        connect(entry, &QAction::triggered, this, &CEditor::saveQuestion);
    updateRecentFileActions();
}

// The form's commands; an action that the content tree's menu mirrors sends its entry to the same slot.
void CEditor::connectActions()
{
    Ui::CEditor *ui = d->m_ui;
    using Slot = void (CEditor::*)();
    const std::pair<QAction *, Slot> commands[] = {
        {ui->actionNew, &CEditor::saveQuestion}, {ui->actionOpen, &CEditor::saveQuestion},
        {ui->actionExport_to_mobile, &CEditor::exportMagazineToMobile},
        {ui->actionExport_to_windows, &CEditor::exportMagazineWindows},
        {ui->actionExport_to_mac, &CEditor::exportMagazineMac},
        {ui->actionTemplates, &CEditor::showTemplatesWizard},
        {ui->actionRun, &CEditor::runInPlayer}, {ui->actionAddDevice, &CEditor::showConnectDeviceHelp},
        {ui->actionOpenPage, &CEditor::openPage}, {ui->actionDeselect, &CEditor::selectOpenedPage},
        {ui->actionForward, &CEditor::on_commandLinkButtonItemDown_clicked},
        {ui->actionBack, &CEditor::on_commandLinkButtonItemUp_clicked}, {ui->actionCopy, &CEditor::copyItem},
        {ui->actionPaste, &CEditor::pasteItemIntoOrAfter}, {ui->actionDuplicate, &CEditor::duplicateItem},
        {ui->actionDelete, &CEditor::deleteSelectedItems}, {ui->actionConvert, &CEditor::setVideoCompatibility},
        {ui->actionFix_fast_render, &CEditor::setBasicRenderLoop}, {ui->actionAdd_page, &CEditor::addPage},
        {ui->actionAddGroup, &CEditor::addBlockGroup}, {ui->actionPdf_Viewer, &CEditor::addPdfViewerBlock},
        {ui->actionCreateGroupFromSelection, &CEditor::createBlockGroupFromSelection},
        {ui->actionConvert_to_images, &CEditor::on_pushButtonBlockPDF_clicked},
        {ui->actionAction, &CEditor::insertAction}, {ui->actionCopy_style, &CEditor::copyStyle},
        {ui->actionPaste_style, &CEditor::pasteStyle}, {ui->actionNew_style, &CEditor::newUserStyle},
        {ui->actionSet_style_as_default, &CEditor::setStyleAsDefault},
        {ui->actionApply_current_style_to_page, &CEditor::applyCurrentBlockStyleToPage},
        {ui->actionApply_current_style_to_presentation, &CEditor::setCurrentStyleAsDefault},
        {ui->actionClear_default_style, &CEditor::clearDefaultStyle},
        {ui->actionFitToPage, &CEditor::fitToPage}, {ui->actionRealSize, &CEditor::realSize},
        {ui->actionZoomIn, &CEditor::increaseScale}, {ui->actionZoomOut, &CEditor::decreaseScale},
        {ui->actionAbout, &CEditor::aboutForm}, {ui->actionTarnovelkin_Help, &CEditor::showHelp},
        {ui->actionService_and_Support, &CEditor::serviceSupport},
        {ui->actionTutorials, &CEditor::showTutorials}};
    for (const auto &command : commands) {
        connect(command.first, &QAction::triggered, this, command.second);
        if (QAction *mirrored = d->m_menus->mirrorOf(command.first))
            connect(mirrored, &QAction::triggered, this, command.second);
    }
    connect(ui->actionImport, &QAction::triggered, d->m_importerModule, &CObjectImporterModule::showImportDialog);
    connect(ui->actionSave, &QAction::triggered, this, &CEditor::saveMagazine);
    connect(ui->actionSaveAs, &QAction::triggered, this, &CEditor::saveAsMagazine);
    connect(ui->actionPrint, &QAction::triggered, this, &CEditorUtils::printQuickView);
    connect(ui->actionQuit, &QAction::triggered, this, &QWidget::close);
    connect(ui->actionReset_settings, &QAction::triggered, this, &CEditorViewController::resetSettings);
    connect(ui->actionSelect, &QAction::triggered, ui->dndWidget, &CDnDWidget::showOpenFilesDialog);
    const std::pair<QToolButton *, Slot> buttons[] = {
        {ui->commandLinkButtonDeleteItem, &CEditor::deleteSelectedItems},
        {ui->commandLinkAddPage, &CEditor::addPage}, {ui->commandLinkAddGroup, &CEditor::addBlockGroup},
        {ui->checkBoxFitScale, &CEditor::fitToPage}};
    for (const auto &button : buttons)
        connect(button.first, &QToolButton::clicked, this, button.second);
    const auto connectAll = [this](const QList<QAction *> &actions, auto slot) {
        for (QAction *action : actions)
            connect(action, &QAction::triggered, this, slot);
    };
    connectAll(d->m_contentTreeMenu->conversionEntries(), &CEditor::transformDelegate);
    connectAll(d->m_contentTreeMenu->scriptEntries(), &CEditor::insertCustomAction);
    connectAll(d->m_menus->alignActions(), &CEditor::align);
    connectAll(d->m_menus->arrangeActions(), &CEditor::arrange);
    connectAll(d->m_menus->arrangeToCountActions(), &CEditor::arrangeToCount);
    connectAll(d->m_menus->videoBackendActions(), &CEditor::setWindowsVideoBackend);
    // The widget buttons' actions (a dropped button triggers its action too), variables and controls.
    for (const CEditorMenuBuilder::BlockAction &block : d->m_menus->blockActions()) {
        const CBlock::DelegateEnum kind = block.kind;
        const QString subType = block.subType;
        connect(block.action, &QAction::triggered, this, [this, kind, subType]() { addBlock(kind, subType); });
    }
}

// Preferences: video conversion and back-end as the settings have them, and the update check.
void CEditor::initPreferences()
{
    const CEditorMenuBuilder::Preferences preferences = d->m_menus->checkPreferences();
    d->m_dataProcessor->setVideoConversion(preferences.videoConversion);
    d->m_videoRenderer = preferences.videoRenderer;
    emit videoRendererChanged(d->m_videoRenderer);
    enableCheckForUpdates(checkForUpdatesEnabled());
    connect(d->m_ui->actionUpdates, &QAction::toggled, this, &CEditor::enableCheckForUpdates);
}

// The user styles menu: one entry per stored style, after the separator.
void CEditor::initUserStyles()
{
    for (const QString &name : CEditorMenuBuilder::userStyleNames())
        addUserStyleEntry(name);
}

// Each panel's action and button show one state, as do the view toggles' actions and boxes; suspending
// scripts is the window's property too.
void CEditor::initPanels()
{
    Ui::CEditor *ui = d->m_ui;
    const std::pair<QAction *, QToolButton *> panels[] = {
        {ui->actionInspector, ui->buttonShowHideInspector}, {ui->actionProject_tree, ui->buttonShowHideTree},
        {ui->actionActions, ui->buttonOpenActions}, {ui->actionCode, ui->buttonOpenQml},
        {ui->actionSuspendActions, ui->buttonPauseActions}};
    for (const auto &panel : panels)
        d->m_menus->tie(panel.first, panel.second);
    connect(ui->actionInspector, &QAction::toggled, this, &CEditor::on_buttonShowHideInspector_clicked);
    connect(ui->actionProject_tree, &QAction::toggled, this, &CEditor::on_buttonShowHideTree_clicked);
    connect(ui->actionActions, &QAction::toggled, this, &CEditor::toggleActionsEditorVisible);
    connect(ui->actionCode, &QAction::toggled, this, &CEditor::toggleQmlEditorVisible);
    d->m_menus->tiePauseButton();
    connect(ui->buttonQmlExpand, &QToolButton::toggled, this, &CEditor::expandBottomPanel);
    using Setter = void (CEditor::*)(bool);
    const std::tuple<QAction *, QToolButton *, Setter> options[] = {
        {ui->actionShowBoundingBox, ui->checkBoxShowBoundingBox, &CEditor::setShowBoundingBoxes},
        {ui->actionShowPlaceholder, ui->checkBoxHidePlaceHolder, &CEditor::setHidePlaceHolder},
        {ui->actionShowDevice, ui->checkBoxDeviceMokcup, &CEditor::setShowDevice},
        {ui->actionDark_mode, ui->checkBoxDarkmode, &CEditor::setDarkMode}};
    for (const auto &[action, box, setter] : options) {
        d->m_menus->tie(action, box);
        if (box != ui->checkBoxDarkmode)
            connect(box, &QToolButton::clicked, this, setter);
        connect(action, &QAction::toggled, this, setter);
    }
}

// The Device menu: one submenu per group of the device list, one checkable entry per device.
void CEditor::initDeviceMenu()
{
    const QVector<QStringList> devices = CDeviceList::read();
    d->m_run->setDevices(devices);
    d->m_deviceMenus = d->m_menus->addDeviceMenus(devices);
    for (QAction *entry : d->m_menus->deviceEntries(d->m_deviceMenus))
        connect(entry, &QAction::triggered, this, &CEditor::setDeviceProperties);
}
