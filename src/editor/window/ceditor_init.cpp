// The main window's wiring, run once by the constructor: the actions' shortcuts, their connections to the
// window's slots, the entries mirrored into the content tree's menu, the menus known only at run time
// (recent files, preview devices, user styles), the two-way ties between toggles and their actions, and
// the settings the window reads at start.
#include "ceditor.h"

#include "cbinder.h"
#include "ccontenttreemenu.h"
#include "cdevicelist.h"
#include "cdndwidget.h"
#include "ceditorutils.h"
#include "tree/cmagazine.h"
#include "cobjectimportermodule.h"
#include "cstylesettings.h"
#include "cwidgetbuttondrag.h"
#include "ui_ceditor.h"

#include <QSettings>

namespace {
void setKeys(QAction *action, const char *keys, bool widgetContext = false)
{
    action->setShortcut(QKeySequence(QLatin1String(keys)));
    if (widgetContext)
        action->setShortcutContext(Qt::WidgetShortcut);
}

// The action's text, one space and its shortcut as the platform writes it.
QString toolTipOf(const QAction *action)
{
    return action->text() + QLatin1Char(' ') + action->shortcut().toString(QKeySequence::NativeText);
}

// Each copies the other's "checked" whenever it changes; the binders live as long as the window.
void bindCheckedBothWays(QObject *first, const char *firstProperty, QObject *second, QObject *owner)
{
    const QString checked = QStringLiteral("checked");
    CBinder::bindProperties(first, QLatin1String(firstProperty), second, checked, owner);
    CBinder::bindProperties(second, checked, first, QLatin1String(firstProperty), owner);
}

// The actions of a menu that stand for commands: no separators, no submenus.
QList<QAction *> commandActions(const QMenu *menu)
{
    QList<QAction *> actions;
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator() && !action->menu())
            actions.append(action);
    }
    return actions;
}

// A bool setting, stored with its default first when it is absent.
bool settingWithDefault(QSettings &settings, const QString &key, bool fallback)
{
    if (!settings.contains(key))
        settings.setValue(key, fallback);
    return settings.value(key).toBool();
}
}

void CEditor::init()
{
    initFileActions();
    initButtonMenus();
    initRecentFiles();
    createUndoRedoActions();
    initEditActions();
    for (QAction *entry : m_contentTreeMenu->conversionEntries())
        connect(entry, &QAction::triggered, this, &CEditor::transformDelegate);
    initPreferences();
    initInsertActions();
    initWidgetActions();
    initScriptAndStyleActions();
    initUserStyles();
    initLayoutActions();
    initPanels();
    initDeviceMenu();
    initZoomAndViewOptions();
    applyViewSettings();
    initOrientationAndHelp();
}

// The File menu: shortcuts and commands.
void CEditor::initFileActions()
{
    Ui::CEditor *ui = m_ui;
    ui->actionNew->setShortcuts(QKeySequence::New);
    connect(ui->actionNew, &QAction::triggered, this, &CEditor::saveQuestion);
    ui->actionOpen->setShortcuts(QKeySequence::Open);
    connect(ui->actionOpen, &QAction::triggered, this, &CEditor::saveQuestion);
    setKeys(ui->actionImport, "Ctrl+Shift+O");
    connect(ui->actionImport, &QAction::triggered, m_importerModule,
            &CObjectImporterModule::showImportDialog);
    ui->actionSave->setShortcuts(QKeySequence::Save);
    connect(ui->actionSave, &QAction::triggered, this, &CEditor::saveMagazine);
    setKeys(ui->actionSaveAs, "Ctrl+Shift+S");
    connect(ui->actionSaveAs, &QAction::triggered, this, &CEditor::saveAsMagazine);
    setKeys(ui->actionExport_to_mobile, "Ctrl+Shift+M");
    connect(ui->actionExport_to_mobile, &QAction::triggered, this, &CEditor::exportMagazineToMobile);
    setKeys(ui->actionExport_to_windows, "Ctrl+Shift+W");
    connect(ui->actionExport_to_windows, &QAction::triggered, this, &CEditor::exportMagazineWindows);
    setKeys(ui->actionExport_to_mac, "Ctrl+Shift+X");
    connect(ui->actionExport_to_mac, &QAction::triggered, this, &CEditor::exportMagazineMac);
    ui->actionPrint->setShortcuts(QKeySequence::Print);
    connect(ui->actionPrint, &QAction::triggered, this, &CEditorUtils::printQuickView);
    connect(ui->actionTemplates, &QAction::triggered, this, &CEditor::showTemplatesWizard);
    ui->actionQuit->setShortcuts(QKeySequence::Quit);
    connect(ui->actionQuit, &QAction::triggered, this, &QWidget::close);
    ui->actionRun->setShortcuts(QKeySequence::FullScreen);
    connect(ui->actionRun, &QAction::triggered, this, &CEditor::runInPlayer);
    connect(ui->actionAddDevice, &QAction::triggered, this, &CEditor::showConnectDeviceHelp);
}

// The buttons that pop up menus; the custom components menu is filled here.
void CEditor::initButtonMenus()
{
    m_ui->buttonPreview->setMenu(m_ui->menuPreview);
    m_ui->pushButtonBlockCustom->setMenu(m_ui->menuCustom);
    m_ui->pushButtonBlockVar->setMenu(m_ui->menuVariables);
    m_ui->pushButtonBlockForm->setMenu(m_ui->menuControls);
    m_ui->pushButtonBlockPDF->setMenu(m_ui->menuPDF);
    updateCustomMenu();
}

// Five hidden entries and a separator before "Print"; the recent-file list labels them.
void CEditor::initRecentFiles()
{
    for (QAction *&entry : m_recentFileActions) {
        entry = new QAction(this);
        entry->setVisible(false);
        connect(entry, &QAction::triggered, this, &CEditor::saveQuestion);
        m_ui->menu_File->insertAction(m_ui->actionPrint, entry);
    }
    m_recentFilesSeparator = m_ui->menu_File->insertSeparator(m_ui->actionPrint);
    updateRecentFileActions();
}

// The form action and the context menu's entry go to the same slot; the entry shows the action's text and
// keys.
void CEditor::connectMirrored(QAction *formAction, int entry, void (CEditor::*slot)())
{
    connect(formAction, &QAction::triggered, this, slot);
    QAction *mirrored = m_contentTreeMenu->entry(CContentTreeMenu::Entry(entry));
    mirrored->setText(formAction->text());
    mirrored->setShortcuts(formAction->shortcuts());
    mirrored->setShortcutContext(Qt::WidgetShortcut);
    connect(mirrored, &QAction::triggered, this, slot);
}

// The Edit menu's commands, in the tree's context: shortcuts, mirrored entries, the tree buttons.
void CEditor::initEditActions()
{
    Ui::CEditor *ui = m_ui;
    setKeys(ui->actionOpenPage, "Ctrl+Return", true);
    connectMirrored(ui->actionOpenPage, CContentTreeMenu::OpenPage, &CEditor::openPage);
    setKeys(ui->actionDeselect, "Esc", true);
    connect(ui->actionDeselect, &QAction::triggered, this, &CEditor::selectOpenedPage);
    setKeys(ui->actionForward, "Alt+.", true);
    connect(ui->actionForward, &QAction::triggered, this, &CEditor::on_commandLinkButtonItemDown_clicked);
    ui->commandLinkButtonItemDown->setToolTip(ui->actionForward->text());
    setKeys(ui->actionBack, "Alt+,", true);
    connect(ui->actionBack, &QAction::triggered, this, &CEditor::on_commandLinkButtonItemUp_clicked);
    ui->commandLinkButtonItemUp->setToolTip(ui->actionBack->text());
    for (QAction *action : {ui->actionCopy, ui->actionPaste, ui->actionDuplicate, ui->actionDelete})
        action->setShortcutContext(Qt::WidgetShortcut);
    ui->actionCopy->setShortcuts(QKeySequence::Copy);
    connectMirrored(ui->actionCopy, CContentTreeMenu::CopyItem, &CEditor::copyItem);
    ui->actionPaste->setShortcuts(QKeySequence::Paste);
    connectMirrored(ui->actionPaste, CContentTreeMenu::PasteItem, &CEditor::pasteItemIntoOrAfter);
    setKeys(ui->actionDuplicate, "Ctrl+D");
    connectMirrored(ui->actionDuplicate, CContentTreeMenu::DuplicateItem, &CEditor::duplicateItem);
    ui->actionDelete->setShortcuts(QKeySequence::Delete);
    connectMirrored(ui->actionDelete, CContentTreeMenu::DeleteItem, &CEditor::deleteSelectedItems);
    connect(ui->commandLinkButtonDeleteItem, &QToolButton::clicked, this, &CEditor::deleteSelectedItems);
    ui->commandLinkButtonDeleteItem->setToolTip(ui->actionDelete->text());
}

// Preferences: video, update check, settings reset and render loop.
void CEditor::initPreferences()
{
    Ui::CEditor *ui = m_ui;
    QSettings settings;
    connect(ui->actionConvert, &QAction::triggered, this, &CEditor::setVideoCompatibility);
    const bool convert = settings.value(QStringLiteral("mp4"), false).toBool();
    ui->actionConvert->setChecked(convert);
    m_dataProcessor->setVideoConversion(convert);

    const QList<std::pair<QAction *, QString>> backends = {
        {ui->actionVideoDirectshow, QStringLiteral("DirectShow")},
        {ui->actionVideoWmf, QStringLiteral("Wmf")},
        {ui->actionVideoDXVA, QStringLiteral("DXVA")},
        {ui->actionVideoD3D11, QStringLiteral("D3D11")}};
    const QString backendKey = QStringLiteral("videoBackend");
    if (!settings.contains(backendKey))
        settings.setValue(backendKey, QStringLiteral("Wmf"));
    m_videoRenderer = settings.value(backendKey).toString();
    for (const auto &backend : backends) {
        connect(backend.first, &QAction::triggered, this, &CEditor::setWindowsVideoBackend);
        backend.first->setChecked(m_videoRenderer == backend.second);
    }
    emit videoRendererChanged(m_videoRenderer);

    enableCheckForUpdates(checkForUpdatesEnabled());
    connect(ui->actionUpdates, &QAction::toggled, this, &CEditor::enableCheckForUpdates);
    connect(ui->actionReset_settings, &QAction::triggered, this, &CEditor::resetSettings);
    const QString renderLoopKey = QStringLiteral("basicRenderLoop");
    if (settings.contains(renderLoopKey))
        ui->actionFix_fast_render->setChecked(settings.value(renderLoopKey).toBool());
    connect(ui->actionFix_fast_render, &QAction::triggered, this, &CEditor::setBasicRenderLoop);
}

// The Insert menu's file, page and group commands.
void CEditor::initInsertActions()
{
    Ui::CEditor *ui = m_ui;
    connect(ui->actionSelect, &QAction::triggered, ui->dndWidget, &CDnDWidget::showOpenFilesDialog);
    connectMirrored(ui->actionAdd_page, CContentTreeMenu::AddPage, &CEditor::addPage);
    connect(ui->commandLinkAddPage, &QToolButton::clicked, this, &CEditor::addPage);
    ui->commandLinkAddPage->setToolTip(ui->actionAdd_page->text());
    connectMirrored(ui->actionAddGroup, CContentTreeMenu::AddGroup, &CEditor::addBlockGroup);
    connect(ui->commandLinkAddGroup, &QToolButton::clicked, this, &CEditor::addBlockGroup);
    ui->commandLinkAddGroup->setToolTip(ui->actionAddGroup->text());
    setKeys(ui->actionCreateGroupFromSelection, "Ctrl+G", true);
    connectMirrored(ui->actionCreateGroupFromSelection, CContentTreeMenu::GroupBlocks,
                    &CEditor::createBlockGroupFromSelection);
}

// The add-widget actions go where their buttons go; variables and controls add a block directly.
void CEditor::initWidgetActions()
{
    Ui::CEditor *ui = m_ui;
    struct WidgetAction
    {
        QAction *action;
        QToolButton *button;
        void (CEditor::*handler)();
    };
    const WidgetAction widgets[] = {
        {ui->actionGallery, ui->pushButtonBlockGallery, &CEditor::on_pushButtonBlockGallery_clicked},
        {ui->actionVideo, ui->pushButtonBlockVideo, &CEditor::on_pushButtonBlockVideo_clicked},
        {ui->actionArticle, ui->pushButtonBlockText, &CEditor::on_pushButtonBlockText_clicked},
        {ui->action3d_model, ui->pushButtonBlock3dModel, &CEditor::on_pushButtonBlock3dModel_clicked},
        {ui->actionAnimation, ui->pushButtonBlockDragVideo, &CEditor::on_pushButtonBlockDragVideo_clicked},
        {ui->actionAudio, ui->pushButtonBlockSound, &CEditor::on_pushButtonBlockSound_clicked},
        {ui->actionCamera, ui->pushButtonBlockCamera, &CEditor::on_pushButtonBlockCamera_clicked},
        {ui->actionChart, ui->pushButtonBlockChart, &CEditor::on_pushButtonBlockChart_clicked},
        {ui->actionMap, ui->pushButtonBlockMap, &CEditor::on_pushButtonBlockMap_clicked},
        {ui->actionInteractive_image, ui->pushButtonBlockImgmap, &CEditor::on_pushButtonBlockImgmap_clicked},
        {ui->actionWeb, ui->pushButtonBlockWeb, &CEditor::on_pushButtonBlockWeb_clicked},
        {ui->actionYouTube, ui->pushButtonBlockYoutube, &CEditor::on_pushButtonBlockYoutube_clicked},
        {ui->actionTable, ui->pushButtonBlockTable, &CEditor::on_pushButtonBlockTable_clicked},
        {ui->actionRecord, ui->pushButtonBlockRecord, &CEditor::on_pushButtonBlockRecord_clicked},
        {ui->actionCalendar, ui->pushButtonBlockCalendar, &CEditor::on_pushButtonBlockCalendar_clicked},
        {ui->actionHttp, ui->pushButtonBlockHttpRequest, &CEditor::on_pushButtonBlockHttpRequest_clicked},
        {ui->actionPurchase, ui->pushButtonBlockPurchase, &CEditor::on_pushButtonBlockPurchase_clicked},
    };
    // The buttons can be dragged onto the page too; a drop adds the action's widget there (dropWidget).
    m_widgetDrag = new CWidgetButtonDrag(this);
    for (const WidgetAction &widget : widgets) {
        connect(widget.action, &QAction::triggered, this, widget.handler);
        widget.button->setToolTip(toolTipOf(widget.action));
        m_widgetDrag->watch(widget.button, widget.action);
    }

    struct BlockAction
    {
        QAction *action;
        CBlock::DelegateEnum kind;
        const char *subType;
    };
    const BlockAction blocks[] = {
        {ui->actionString, CBlock::VarString, ""},
        {ui->actionNumber, CBlock::VarNumber, ""},
        {ui->actionBoolean, CBlock::VarBoolean, ""},
        {ui->actionDate, CBlock::VarDate, ""},
        {ui->actionArray, CBlock::VarArray, ""},
        {ui->actionTimer, CBlock::VarTimer, ""},
        {ui->actionButton, CBlock::Controls, "Button"},
        {ui->actionTextField, CBlock::Controls, "TextField"},
        {ui->actionSlider, CBlock::Controls, "Slider"},
        {ui->actionTextArea, CBlock::Controls, "TextArea"},
        {ui->actionTumbler, CBlock::Controls, "Tumbler"},
        {ui->actionImageButton, CBlock::Controls, "ImageButton"},
        {ui->actionSwitch, CBlock::Controls, "Switch"},
        {ui->actionDial, CBlock::Controls, "Dial"},
        {ui->actionListView, CBlock::Controls, "ListView"},
        {ui->actionMessageBox, CBlock::Controls, "MessageBox"},
    };
    for (const BlockAction &block : blocks) {
        const CBlock::DelegateEnum kind = block.kind;
        const QString subType = QLatin1String(block.subType);
        connect(block.action, &QAction::triggered, this, [this, kind, subType]() {
            addBlock(kind, subType);
        });
    }
    ui->pushButtonBlockPDF->setToolTip(QStringLiteral("PDF"));
    connect(ui->actionPdf_Viewer, &QAction::triggered, this, &CEditor::addPdfViewerBlock);
    connect(ui->actionConvert_to_images, &QAction::triggered, this, &CEditor::on_pushButtonBlockPDF_clicked);
    ui->pushButtonBlockCustom->setToolTip(ui->menuCustom->title());
}

// Script and style commands.
void CEditor::initScriptAndStyleActions()
{
    Ui::CEditor *ui = m_ui;
    setKeys(ui->actionAction, "Alt+A", true);
    connectMirrored(ui->actionAction, CContentTreeMenu::InsertAction, &CEditor::insertAction);
    for (QAction *entry : m_contentTreeMenu->scriptEntries())
        connect(entry, &QAction::triggered, this, &CEditor::insertCustomAction);

    setKeys(ui->actionCopy_style, "Ctrl+Shift+C");
    connectMirrored(ui->actionCopy_style, CContentTreeMenu::CopyStyle, &CEditor::copyStyle);
    setKeys(ui->actionPaste_style, "Ctrl+Shift+V");
    connectMirrored(ui->actionPaste_style, CContentTreeMenu::PasteStyle, &CEditor::pasteStyle);
    connect(ui->actionApply_current_style_to_page, &QAction::triggered, this,
            &CEditor::applyCurrentBlockStyleToPage);
    connect(ui->actionApply_current_style_to_presentation, &QAction::triggered, this,
            &CEditor::setCurrentStyleAsDefault);
    connect(ui->actionSet_style_as_default, &QAction::triggered, this, &CEditor::setStyleAsDefault);
    connect(ui->actionClear_default_style, &QAction::triggered, this, &CEditor::clearDefaultStyle);
    connect(ui->actionNew_style, &QAction::triggered, this, &CEditor::newUserStyle);
}

// The user styles menu: one entry per settings group that holds a style, after the separator.
void CEditor::initUserStyles()
{
    const QStringList groups = QSettings().childGroups();
    for (const QString &group : groups) {
        if (!CStyleSettings::reservedGroups().contains(group))
            addUserStyleEntry(group);
    }
}

// Align and Arrange. "Alt+H" and "Alt+V" belong to the table layouts the Arrange menu shows first;
// "Distribute horizontally" and "Distribute vertically" have no keys, since a key on two actions is
// ambiguous to Qt, which then fires neither.
void CEditor::initLayoutActions()
{
    Ui::CEditor *ui = m_ui;
    const std::pair<QAction *, const char *> alignKeys[] = {
        {ui->actionLeft, "L"},
        {ui->actionRight, "R"},
        {ui->actionTop, "T"},
        {ui->actionBottom, "B"},
        {ui->actionHCenter, "H"},
        {ui->actionVCenter, "V"},
        {ui->actionResize_to_height, "E"},
        {ui->actionResize_to_width, "W"},
        {ui->actionFit_to_page_width, "Shift+W"},
        {ui->actionFit_to_page_height, "Shift+E"}};
    for (const auto &key : alignKeys)
        setKeys(key.first, key.second);
    for (QAction *action : commandActions(ui->menuAlign)) {
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, &CEditor::align);
    }

    const std::pair<QAction *, const char *> arrangeKeys[] = {
        {ui->actionPageLayoutRandom, "Alt+R"},
        {ui->actionRandom_resize, "Alt+Shift+R"},
        {ui->actionPageLayoutSymmetric, "Alt+S"},
        {ui->actionSymmetric_resize, "Alt+Shift+S"},
        {ui->actionPageLayoutTable1ToX, "Alt+V"},
        {ui->actionVertically_resize, "Alt+Shift+V"},
        {ui->actionPageLayoutTableXTo1, "Alt+H"},
        {ui->actionHorizontally_resize, "Alt+Shift+H"}};
    for (const auto &key : arrangeKeys)
        setKeys(key.first, key.second);
    for (QAction *action : commandActions(ui->menuArrange))
        connect(action, &QAction::triggered, this, &CEditor::arrange);
    for (const QMenu *menu : {ui->menuVertically_by, ui->menuHorizontally_by}) {
        for (QAction *action : commandActions(menu))
            connect(action, &QAction::triggered, this, &CEditor::arrangeToCount);
    }
}

// The panels: each panel's action and button show one state; suspending scripts is the window's property too.
void CEditor::initPanels()
{
    Ui::CEditor *ui = m_ui;
    struct Panel
    {
        QAction *action;
        const char *keys;
        QToolButton *button;
        void (CEditor::*toggled)();
    };
    const Panel panels[] = {
        {ui->actionInspector, nullptr, ui->buttonShowHideInspector,
         &CEditor::on_buttonShowHideInspector_clicked},
        {ui->actionProject_tree, "Ctrl+T", ui->buttonShowHideTree, &CEditor::on_buttonShowHideTree_clicked},
        {ui->actionActions, "Ctrl+E", ui->buttonOpenActions, &CEditor::toggleActionsEditorVisible},
        {ui->actionCode, "Ctrl+J", ui->buttonOpenQml, &CEditor::toggleQmlEditorVisible},
        {ui->actionSuspendActions, "Ctrl+Alt+E", ui->buttonPauseActions, nullptr},
    };
    for (const Panel &panel : panels) {
        if (panel.keys)
            setKeys(panel.action, panel.keys);
        bindCheckedBothWays(panel.action, "checked", panel.button, this);
        if (panel.toggled)
            connect(panel.action, &QAction::toggled, this, panel.toggled);
        panel.button->setToolTip(toolTipOf(panel.action));
    }
    bindCheckedBothWays(this, "scriptingDisabled", ui->buttonPauseActions, this);
    connect(ui->buttonQmlExpand, &QToolButton::toggled, this, &CEditor::expandBottomPanel);
}

// The Device menu: one submenu per group of the device list, one checkable entry per device.
void CEditor::initDeviceMenu()
{
    Ui::CEditor *ui = m_ui;
    QMenu *group = nullptr;
    const QVector<QStringList> devices = CDeviceList::read();
    m_run->setDevices(devices);
    for (const QStringList &fields : devices) {
        const QString name = fields.value(CDeviceList::Name);
        if (CDeviceList::isGroup(fields)) {
            group = ui->menuDevice->addMenu(QIcon(CDeviceList::groupIcon(name)), name);
            m_deviceMenus.append(group);
        } else if (group) {
            group->addAction(CDeviceList::menuText(fields));
        }
    }
    QList<QAction *> entries = {ui->actionDefault_ratio};
    for (const QMenu *menu : qAsConst(m_deviceMenus))
        entries += menu->actions();
    for (QAction *entry : qAsConst(entries)) {
        entry->setCheckable(true);
        connect(entry, &QAction::triggered, this, &CEditor::setDeviceProperties);
    }
    connect(ui->buttonDeviceOs, &QToolButton::clicked, ui->buttonDevicePreview, &QToolButton::click);
    ui->buttonDevicePreview->setMenu(ui->menuDevice);
    ui->buttonDevicePreview->setToolTip(ui->menuDevice->title());
}

// Zoom and the view toggles (their settings are applied afterwards, by applyViewSettings).
void CEditor::initZoomAndViewOptions()
{
    Ui::CEditor *ui = m_ui;
    setKeys(ui->actionFitToPage, "Ctrl+0");
    connect(ui->actionFitToPage, &QAction::triggered, this, &CEditor::fitToPage);
    connect(ui->checkBoxFitScale, &QToolButton::clicked, this, &CEditor::fitToPage);
    ui->checkBoxFitScale->setToolTip(toolTipOf(ui->actionFitToPage));
    setKeys(ui->actionRealSize, "Ctrl+1");
    connect(ui->actionRealSize, &QAction::triggered, this, &CEditor::realSize);
    setKeys(ui->actionZoomIn, "Ctrl++");
    connect(ui->actionZoomIn, &QAction::triggered, this, &CEditor::increaseScale);
    setKeys(ui->actionZoomOut, "Ctrl+-");
    connect(ui->actionZoomOut, &QAction::triggered, this, &CEditor::decreaseScale);

    struct ViewOption
    {
        QAction *action;
        QToolButton *box;
        void (CEditor::*setter)(bool);
    };
    const ViewOption options[] = {
        {ui->actionShowBoundingBox, ui->checkBoxShowBoundingBox, &CEditor::setShowBoundingBoxes},
        {ui->actionShowPlaceholder, ui->checkBoxHidePlaceHolder, &CEditor::setHidePlaceHolder},
        {ui->actionShowDevice, ui->checkBoxDeviceMokcup, &CEditor::setShowDevice},
        {ui->actionDark_mode, ui->checkBoxDarkmode, &CEditor::setDarkMode},
    };
    for (const ViewOption &option : options) {
        bindCheckedBothWays(option.action, "checked", option.box, this);
        option.box->setToolTip(toolTipOf(option.action));
        if (option.box != ui->checkBoxDarkmode)
            connect(option.box, &QToolButton::clicked, this, option.setter);
        connect(option.action, &QAction::toggled, this, option.setter);
    }
}

// The view toggles' settings, in their order; the defaults are stored when absent.
void CEditor::applyViewSettings()
{
    Ui::CEditor *ui = m_ui;
    QSettings settings;
    const bool showBoxes = settingWithDefault(settings, QStringLiteral("ShowBoundingBox"), true);
    ui->checkBoxShowBoundingBox->setChecked(showBoxes);
    setShowBoundingBoxes(showBoxes);
    const bool hidePlaceHolders = settingWithDefault(settings, QStringLiteral("HidePlaceHolder"), true);
    ui->checkBoxHidePlaceHolder->setChecked(!hidePlaceHolders);
    setHidePlaceHolder(hidePlaceHolders);
    const bool showDevice = settingWithDefault(settings, QStringLiteral("ShowDevice"), true);
    ui->checkBoxDeviceMokcup->setChecked(showDevice);
    setShowDevice(showDevice);
    const bool dark = settingWithDefault(settings, QStringLiteral("DarkMode"), false);
    ui->checkBoxDarkmode->setChecked(dark);
    m_magazine->systemDarkMode(dark);
    m_magazine->darkModeActive(dark, true);
}

// Orientation buttons and the Help menu.
void CEditor::initOrientationAndHelp()
{
    Ui::CEditor *ui = m_ui;
    bindCheckedBothWays(ui->actionPortraitOrientation, "checked", ui->buttonDevicePortrait, this);
    ui->buttonDevicePortrait->setToolTip(ui->actionPortraitOrientation->text());
    bindCheckedBothWays(ui->actionLandscapeOrientation, "checked", ui->buttonDeviceLandscape, this);
    ui->buttonDeviceLandscape->setToolTip(ui->actionLandscapeOrientation->text());
    connect(ui->actionAbout, &QAction::triggered, this, &CEditor::aboutForm);
    connect(ui->actionTarnovelkin_Help, &QAction::triggered, this, &CEditor::showHelp);
    connect(ui->actionService_and_Support, &QAction::triggered, this, &CEditor::serviceSupport);
    connect(ui->actionTutorials, &QAction::triggered, this, &CEditor::showTutorials);
}
