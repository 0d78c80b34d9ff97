// What the main window's form gets at construction besides its connections.
#include "ceditormenubuilder.h"

#include "cbinder.h"
#include "cbindingprocessor.h"
#include "ccontenttreemenu.h"
#include "cdevicelist.h"
#include "cstylesettings.h"
#include "ceditorproperties.h"
#include "cvideobackend.h"
#include "cwidgetbuttondrag.h"
#include "ui_ceditor.h"

#include <QProgressDialog>
#include <QSettings>

namespace {
// Keys as text or as a platform's standard; a widget context limits them to the focused widget.
struct Keys
{
    // The text is kept as a pointer, not copied, so it must be a literal or outlive apply().
    Keys(QAction *action, const char *text, Qt::ShortcutContext context = Qt::WindowShortcut)
        : action(action), text(text), context(context)
    {
    }
    // Here text keeps its null default, and that is what tells apply() to use the standard key.
    Keys(QAction *action, QKeySequence::StandardKey standard, Qt::ShortcutContext context = Qt::WindowShortcut)
        : action(action), standard(standard), context(context)
    {
    }
    void apply() const
    {
        // A standard key can stand for several sequences on a platform, so setShortcuts() installs
        // them all, whereas a text gives exactly one.
        if (text)
            action->setShortcut(QKeySequence(QLatin1String(text)));
        else
            action->setShortcuts(standard);
        // Only a widget context is set: the form's own context stays on every other action.
        if (context == Qt::WidgetShortcut)
            action->setShortcutContext(context);
    }
    QAction *action;
    const char *text = nullptr;
    QKeySequence::StandardKey standard = QKeySequence::UnknownKey;
    Qt::ShortcutContext context;
};

// The action's text, one space and its shortcut as the platform writes it.
QString toolTipOf(const QAction *action)
{
    // Only the first shortcut is shown. An action "Fit" with Ctrl+0 gives "Fit Ctrl+0" where the
    // platform writes keys that way. The text is taken at the time of the call, so the keys must
    // be set before.
    return action->text() + QLatin1Char(' ') + action->shortcut().toString(QKeySequence::NativeText);
}

// Each copies the other's "checked" whenever it changes; the binders live as long as the owner.
void bindCheckedBothWays(QObject *first, const char *firstProperty, QObject *second, QObject *owner)
{
    // The second object's property is always "checked"; the first may use another name, as
    // tiePauseButton does with the window's "scriptingDisabled".
    const QString checked = QStringLiteral("checked");
    CBinder::bindProperties(first, QLatin1String(firstProperty), second, checked, owner);
    CBinder::bindProperties(second, checked, first, QLatin1String(firstProperty), owner);
}

// The actions of a menu that stand for commands: no separators, no submenus.
QList<QAction *> commandActions(const QMenu *menu)
{
    // Only the menu's direct level is read, in its shown order; commands inside a submenu have to
    // be collected from that submenu.
    QList<QAction *> actions;
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator() && !action->menu())
            actions.append(action);
    }
    return actions;
}
}

// The window becomes the parent and so deletes the builder. Nothing in the form changes until
// build() and the other methods are called.
CEditorMenuBuilder::CEditorMenuBuilder(Ui::CEditor *ui, CContentTreeMenu *treeMenu, QWidget *window)
    : QObject(window)
    , m_ui(ui)
    , m_treeMenu(treeMenu)
    , m_window(window)
{
}

void CEditorMenuBuilder::build()
{
    // The keys come first because the next two steps read them: mirrorEntries copies them to the
    // tree's menu and setToolTips writes them into a tip. Run build() once only, since a second
    // run would connect the device button again and forward each click twice.
    setKeys();
    mirrorEntries();
    setToolTips();
    for (const BlockAction &block : blockActions()) {
        if (block.button)
            addWidgetButton(block);
    }
    Ui::CEditor *ui = m_ui;
    const std::pair<QToolButton *, QMenu *> buttonMenus[] = {
        {ui->buttonPreview, ui->menuPreview},       {ui->pushButtonBlockCustom, ui->menuCustom},
        {ui->pushButtonBlockVar, ui->menuVariables}, {ui->pushButtonBlockForm, ui->menuControls},
        {ui->pushButtonBlockPDF, ui->menuPDF},       {ui->buttonDevicePreview, ui->menuDevice}};
    // A tool button does not take ownership of its menu, so the menus stay with the form and keep
    // their place in the menu bar.
    for (const auto &buttonMenu : buttonMenus)
        buttonMenu.first->setMenu(buttonMenu.second);
    connect(ui->buttonDeviceOs, &QToolButton::clicked, ui->buttonDevicePreview, &QToolButton::click);
    for (const auto &orientation : {std::pair(ui->actionPortraitOrientation, ui->buttonDevicePortrait),
                                    std::pair(ui->actionLandscapeOrientation, ui->buttonDeviceLandscape)}) {
        // The binders belong to the window rather than to the button or the action, so both
        // directions last as long as the window.
        bindCheckedBothWays(orientation.first, "checked", orientation.second, m_window);
        orientation.second->setToolTip(orientation.first->text());
    }
}

// "Alt+H" and "Alt+V" belong to the table layouts the Arrange menu shows first; "Distribute horizontally"
// and "Distribute vertically" have no keys, since a key on two actions is ambiguous to Qt, which then fires
// neither.
void CEditorMenuBuilder::setKeys()
{
    Ui::CEditor *ui = m_ui;
    // A widget context makes a key act only while a widget holding the action has the focus.
    // Ctrl+D or Delete pressed in some other panel therefore does not change the content tree's
    // items. The events filter reports most of these keys from the tree and the view by itself.
    const Qt::ShortcutContext widget = Qt::WidgetShortcut;
    // Each key may stand only once per context here. Before adding one, compare it with the whole
    // table, including the standard keys, which differ between platforms.
    const Keys keys[] = {
        // File
        {ui->actionNew, QKeySequence::New}, {ui->actionOpen, QKeySequence::Open},
        {ui->actionImport, "Ctrl+Shift+O"}, {ui->actionSave, QKeySequence::Save},
        {ui->actionSaveAs, "Ctrl+Shift+S"}, {ui->actionExport_to_mobile, "Ctrl+Shift+M"},
        {ui->actionExport_to_windows, "Ctrl+Shift+W"}, {ui->actionExport_to_mac, "Ctrl+Shift+X"},
        {ui->actionPrint, QKeySequence::Print}, {ui->actionQuit, QKeySequence::Quit},
        {ui->actionRun, QKeySequence::FullScreen},
        // Edit, in the content tree's context
        {ui->actionOpenPage, "Ctrl+Return", widget}, {ui->actionDeselect, "Esc", widget},
        {ui->actionForward, "Alt+.", widget}, {ui->actionBack, "Alt+,", widget},
        {ui->actionCopy, QKeySequence::Copy, widget}, {ui->actionPaste, QKeySequence::Paste, widget},
        {ui->actionDuplicate, "Ctrl+D", widget}, {ui->actionDelete, QKeySequence::Delete, widget},
        {ui->actionCreateGroupFromSelection, "Ctrl+G", widget}, {ui->actionAction, "Alt+A", widget},
        // Styles
        {ui->actionCopy_style, "Ctrl+Shift+C"}, {ui->actionPaste_style, "Ctrl+Shift+V"},
        // Align and resize
        {ui->actionLeft, "L"}, {ui->actionRight, "R"}, {ui->actionTop, "T"}, {ui->actionBottom, "B"},
        {ui->actionHCenter, "H"}, {ui->actionVCenter, "V"}, {ui->actionResize_to_height, "E"},
        {ui->actionResize_to_width, "W"}, {ui->actionFit_to_page_width, "Shift+W"},
        {ui->actionFit_to_page_height, "Shift+E"},
        // Arrange
        {ui->actionPageLayoutRandom, "Alt+R"}, {ui->actionRandom_resize, "Alt+Shift+R"},
        {ui->actionPageLayoutSymmetric, "Alt+S"}, {ui->actionSymmetric_resize, "Alt+Shift+S"},
        {ui->actionPageLayoutTable1ToX, "Alt+V"}, {ui->actionVertically_resize, "Alt+Shift+V"},
        {ui->actionPageLayoutTableXTo1, "Alt+H"}, {ui->actionHorizontally_resize, "Alt+Shift+H"},
        // Panels
        {ui->actionProject_tree, "Ctrl+T"}, {ui->actionActions, "Ctrl+E"}, {ui->actionCode, "Ctrl+J"},
        {ui->actionSuspendActions, "Ctrl+Alt+E"},
        // Zoom
        {ui->actionFitToPage, "Ctrl+0"}, {ui->actionRealSize, "Ctrl+1"}, {ui->actionZoomIn, "Ctrl++"},
        {ui->actionZoomOut, "Ctrl+-"}};
    for (const Keys &key : keys)
        key.apply();
    // The table gives single letters such as "L" the default window context, which apply() leaves
    // alone. Limiting the Align menu's commands to the focused widget keeps a letter typed into an
    // input field from moving the selection. The tree and the view get these letters through
    // CEditorEventsFilter instead.
    for (QAction *action : alignActions())
        action->setShortcutContext(Qt::WidgetShortcut);
}

// The mirrored entries show the form action's text and keys, in the tree's context.
void CEditorMenuBuilder::mirrorEntries()
{
    Ui::CEditor *ui = m_ui;
    const std::pair<QAction *, CContentTreeMenu::Entry> mirrors[] = {
        {ui->actionOpenPage, CContentTreeMenu::OpenPage},   {ui->actionCopy, CContentTreeMenu::CopyItem},
        {ui->actionPaste, CContentTreeMenu::PasteItem},     {ui->actionDelete, CContentTreeMenu::DeleteItem},
        {ui->actionDuplicate, CContentTreeMenu::DuplicateItem}, {ui->actionAdd_page, CContentTreeMenu::AddPage},
        {ui->actionAddGroup, CContentTreeMenu::AddGroup},
        {ui->actionCreateGroupFromSelection, CContentTreeMenu::GroupBlocks},
        {ui->actionAction, CContentTreeMenu::InsertAction}, {ui->actionCopy_style, CContentTreeMenu::CopyStyle},
        {ui->actionPaste_style, CContentTreeMenu::PasteStyle}};
    for (const auto &mirror : mirrors) {
        // The entry is used unchecked, so the tree's menu must already hold an action for each
        // entry listed above.
        QAction *entry = m_treeMenu->entry(mirror.second);
        entry->setText(mirror.first->text());
        // The whole list is copied, not just the first shortcut, so that alternative keys of a
        // standard key are shown and work in the tree too. It is a copy: changing the form
        // action's keys or text later does not reach the entry.
        entry->setShortcuts(mirror.first->shortcuts());
        entry->setShortcutContext(Qt::WidgetShortcut);
        m_mirrors.insert(mirror.first, entry);
    }
}

// The tree's buttons show their action's text; the menu buttons their menu's title.
void CEditorMenuBuilder::setToolTips()
{
    Ui::CEditor *ui = m_ui;
    // Forward belongs to the Down button and Back to the Up button. The keys agree with this:
    // Alt+. is Forward here and itemDown in the events filter, Alt+, is Back and itemUp.
    const std::pair<QWidget *, QString> tips[] = {
        {ui->commandLinkButtonItemDown, ui->actionForward->text()},
        {ui->commandLinkButtonItemUp, ui->actionBack->text()},
        {ui->commandLinkButtonDeleteItem, ui->actionDelete->text()},
        {ui->commandLinkAddPage, ui->actionAdd_page->text()},
        {ui->commandLinkAddGroup, ui->actionAddGroup->text()},
        {ui->pushButtonBlockPDF, QStringLiteral("PDF")},
        {ui->pushButtonBlockCustom, ui->menuCustom->title()},
        {ui->buttonDevicePreview, ui->menuDevice->title()},
        {ui->checkBoxFitScale, toolTipOf(ui->actionFitToPage)}};
    for (const auto &tip : tips)
        tip.first->setToolTip(tip.second);
}

void CEditorMenuBuilder::tie(QAction *action, QAbstractButton *button)
{
    // The tip is a snapshot of the action's text and key, so an action that gets its key in
    // setKeys must be tied after build().
    bindCheckedBothWays(action, "checked", button, m_window);
    button->setToolTip(toolTipOf(action));
}

void CEditorMenuBuilder::tiePauseButton()
{
    // The window must offer "scriptingDisabled" as a property. A checked button means that
    // scripting is off, not on.
    bindCheckedBothWays(m_window, "scriptingDisabled", m_ui->buttonPauseActions, m_window);
}

// A dragged button's drop adds its action's widget on the page (the window's dropWidget).
void CEditorMenuBuilder::addWidgetButton(const BlockAction &widget)
{
    // One drag helper serves all the buttons; it is made with the first of them and reused for
    // each later call.
    if (!m_widgetDrag)
        m_widgetDrag = new CWidgetButtonDrag(this);
    widget.button->setToolTip(toolTipOf(widget.action));
    m_widgetDrag->watch(widget.button, widget.action);
}

QVector<CEditorMenuBuilder::BlockAction> CEditorMenuBuilder::blockActions() const
{
    Ui::CEditor *ui = m_ui;
    const QString none;
    // Each row holds the action, the block kind, the control's name and the button. The rows of
    // CBlock::Controls share one kind and are told apart by the name alone, so that name must be
    // kept exactly. Rows that leave out the button are skipped by build(), which makes only the
    // others draggable.
    return {
        {ui->actionGallery, CBlock::Gallery, none, ui->pushButtonBlockGallery},
        {ui->actionVideo, CBlock::Video, none, ui->pushButtonBlockVideo},
        {ui->actionArticle, CBlock::Article, none, ui->pushButtonBlockText},
        {ui->action3d_model, CBlock::Model3D, none, ui->pushButtonBlock3dModel},
        {ui->actionAnimation, CBlock::Animation, none, ui->pushButtonBlockDragVideo},
        {ui->actionAudio, CBlock::Audio, none, ui->pushButtonBlockSound},
        {ui->actionCamera, CBlock::Camera, none, ui->pushButtonBlockCamera},
        {ui->actionChart, CBlock::Charts, none, ui->pushButtonBlockChart},
        {ui->actionMap, CBlock::GoogleMaps, none, ui->pushButtonBlockMap},
        {ui->actionInteractive_image, CBlock::Diorama, none, ui->pushButtonBlockImgmap},
        {ui->actionWeb, CBlock::Web, none, ui->pushButtonBlockWeb},
        {ui->actionYouTube, CBlock::YouTube, none, ui->pushButtonBlockYoutube},
        {ui->actionTable, CBlock::Table, none, ui->pushButtonBlockTable},
        {ui->actionRecord, CBlock::Record, none, ui->pushButtonBlockRecord},
        {ui->actionCalendar, CBlock::Calendar, none, ui->pushButtonBlockCalendar},
        {ui->actionHttp, CBlock::HttpRequest, none, ui->pushButtonBlockHttpRequest},
        {ui->actionPurchase, CBlock::Purchase, none, ui->pushButtonBlockPurchase},
        {ui->actionString, CBlock::VarString, none},
        {ui->actionNumber, CBlock::VarNumber, none},
        {ui->actionBoolean, CBlock::VarBoolean, none},
        {ui->actionDate, CBlock::VarDate, none},
        {ui->actionArray, CBlock::VarArray, none},
        {ui->actionTimer, CBlock::VarTimer, none},
        {ui->actionButton, CBlock::Controls, QStringLiteral("Button")},
        {ui->actionTextField, CBlock::Controls, QStringLiteral("TextField")},
        {ui->actionSlider, CBlock::Controls, QStringLiteral("Slider")},
        {ui->actionTextArea, CBlock::Controls, QStringLiteral("TextArea")},
        {ui->actionTumbler, CBlock::Controls, QStringLiteral("Tumbler")},
        {ui->actionImageButton, CBlock::Controls, QStringLiteral("ImageButton")},
        {ui->actionSwitch, CBlock::Controls, QStringLiteral("Switch")},
        {ui->actionDial, CBlock::Controls, QStringLiteral("Dial")},
        {ui->actionListView, CBlock::Controls, QStringLiteral("ListView")},
        {ui->actionMessageBox, CBlock::Controls, QStringLiteral("MessageBox")},
    };
}

QList<QAction *> CEditorMenuBuilder::alignActions() const
{
    // The list is read from the menu itself, so a command added to the Align menu in the form also
    // gets the widget context in setKeys without a change here.
    return commandActions(m_ui->menuAlign);
}

QList<QAction *> CEditorMenuBuilder::arrangeActions() const
{
    return commandActions(m_ui->menuArrange);
}

QList<QAction *> CEditorMenuBuilder::arrangeToCountActions() const
{
    // The vertical commands come before the horizontal ones, each group in its menu's order.
    return commandActions(m_ui->menuVertically_by) + commandActions(m_ui->menuHorizontally_by);
}

QList<QAction *> CEditorMenuBuilder::videoBackendActions() const
{
    QList<QAction *> actions;
    // Each entry points to a member of the form, so the backend table alone decides which actions
    // are listed and in what order. The checks in checkPreferences follow the same table.
    for (const CVideoBackend::Entry &backend : CVideoBackend::entries())
        actions.append(m_ui->*backend.action);
    return actions;
}

CEditorMenuBuilder::Preferences CEditorMenuBuilder::checkPreferences()
{
    QSettings settings;
    Preferences preferences;
    // This is the answer that CEditorDrops::askVideoConversion stores when it is to be remembered.
    // Without a stored answer, conversion is off.
    preferences.videoConversion = settings.value(QStringLiteral("mp4"), false).toBool();
    m_ui->actionConvert->setChecked(preferences.videoConversion);
    preferences.videoRenderer = CVideoBackend::stored(settings);
    // Every backend's action is set, not just the chosen one, so a check mark from the form cannot
    // remain beside it. A stored name that matches no entry checks none of them.
    for (const CVideoBackend::Entry &backend : CVideoBackend::entries())
        (m_ui->*backend.action)->setChecked(preferences.videoRenderer == QLatin1String(backend.name));
    const QString renderLoopKey = QStringLiteral("basicRenderLoop");
    // If the key was never stored, the action keeps the state the form gave it, instead of being
    // forced to false.
    if (settings.contains(renderLoopKey))
        m_ui->actionFix_fast_render->setChecked(settings.value(renderLoopKey).toBool());
    return preferences;
}

std::array<QAction *, CEditorMenuBuilder::recentFileCount> CEditorMenuBuilder::addRecentFileEntries(
    QAction **separator)
{
    std::array<QAction *, recentFileCount> entries{};
    // Each action is inserted directly before Print, so the first stays on top and the separator
    // added last ends up between the entries and Print. They are created hidden, leaving the menu
    // without blank lines until they are filled. The separator pointer is written unconditionally
    // and must not be null.
    for (QAction *&entry : entries) {
        entry = new QAction(m_window);
        entry->setVisible(false);
        m_ui->menu_File->insertAction(m_ui->actionPrint, entry);
    }
    *separator = m_ui->menu_File->insertSeparator(m_ui->actionPrint);
    return entries;
}

QVector<QMenu *> CEditorMenuBuilder::addDeviceMenus(const QVector<QStringList> &devices)
{
    QVector<QMenu *> menus;
    QMenu *group = nullptr;
    // The flat list is read in order: a group row opens a submenu and the device rows after it go
    // into that one. Rows A, x, y, B, z, with A and B as groups, give A with x and y, and B with
    // z. Devices before the first group have no menu to go into and are left out.
    for (const QStringList &fields : devices) {
        const QString name = fields.value(CDeviceList::Name);
        if (CDeviceList::isGroup(fields)) {
            group = m_ui->menuDevice->addMenu(QIcon(CDeviceList::groupIcon(name)), name);
            menus.append(group);
        } else if (group) {
            group->addAction(CDeviceList::menuText(fields));
        }
    }
    // Going through deviceEntries makes the default ratio checkable along with the devices, so the
    // current choice can be marked in either place.
    for (QAction *entry : deviceEntries(menus))
        entry->setCheckable(true);
    return menus;
}

QList<QAction *> CEditorMenuBuilder::deviceEntries(const QVector<QMenu *> &deviceMenus) const
{
    // The default ratio is always at index 0, and the devices follow group by group. For A with x
    // and y, and B with z, the list is default, x, y, z.
    QList<QAction *> entries = {m_ui->actionDefault_ratio};
    for (const QMenu *menu : deviceMenus)
        entries += menu->actions();
    return entries;
}

// The texts are the window's, in its translation context.
void CEditorMenuBuilder::setUpForm()
{
    Ui::CEditor *ui = m_ui;
    ui->frameNavigation->setWindowTitle(QCoreApplication::translate("CEditor", "Content tree"));
    ui->presentationFrame->setWindowTitle(QCoreApplication::translate("CEditor", "Presentation View"));
    // Both are hidden explicitly, so showing the window does not bring them up; they need their
    // own show().
    ui->errorStatus->hide();
    ui->fixErrorButton->hide();
    ui->buttonOpenWidgets->setMenu(ui->menuWidgets);
    // constFirst() requires the Widgets menu to have at least one action by now.
    ui->buttonOpenWidgets->setDefaultAction(ui->menuWidgets->actions().constFirst());
    // Has to come after setDefaultAction(), which replaces the button's text with that of the
    // action.
    ui->buttonOpenWidgets->setText(QCoreApplication::translate("CEditor", "Widgets"));
}

CEditorMenuBuilder::ProgressDialogs CEditorMenuBuilder::addProgressDialogs()
{
    // CustomizeWindowHint turns off the default window decorations, so only the title asked for
    // here remains and the dialog offers no close button.
    const Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
    ProgressDialogs dialogs{new QProgressDialog(m_window, flags), new QProgressDialog(m_window, flags)};
    // By default a progress dialog resets and hides itself on reaching its maximum. The package
    // dialog does neither and stays open until it is closed by code; the media dialog keeps the
    // default.
    dialogs.package->setAutoClose(false);
    dialogs.package->setAutoReset(false);
    for (QProgressDialog *dialog : {dialogs.media, dialogs.package}) {
        // A new QProgressDialog may show itself once its minimum duration has passed, even if no
        // work has begun. Cancelling resets and hides it. It then counts as cancelled until it is
        // reset, which code asking wasCanceled() must allow for.
        dialog->cancel();
        // A change of modality has no effect on a visible window, so it is set while the dialog is
        // hidden.
        dialog->setWindowModality(Qt::ApplicationModal);
    }
    return dialogs;
}

void CEditorMenuBuilder::bindEditorSettings(CBindingProcessor *processor, CEditorProperties *properties)
{
    const std::pair<int, QObject *> bound[] = {{CEditorProperties::RowScale, m_ui->spinBoxScale},
                                               {CEditorProperties::RowMobileOSCompatibilityMode,
                                                m_ui->actionMobile_compatible}};
    // Both calls take the row and the control from the same pair, so a further setting needs only
    // one more pair in the table.
    for (const auto &[row, control] : bound) {
        processor->bindUiValue(control, properties, row, -1);
        processor->bindProperty(properties, row, control, CBindingProcessor::PermanentBinding);
    }
}

QStringList CEditorMenuBuilder::userStyleNames()
{
    // childGroups() lists only the top-level groups, so plain keys such as "mp4" do not appear.
    // Every group that is not reserved counts as a user's style; a new settings group for another
    // purpose must therefore be added to CStyleSettings::reservedGroups(), or it would be listed
    // as a style.
    QStringList names = QSettings().childGroups();
    const QStringList reserved = CStyleSettings::reservedGroups();
    // remove_if only moves the names to keep to the front, in their order, and returns the new
    // end; erase then cuts off the rest.
    names.erase(std::remove_if(names.begin(), names.end(),
                               [&reserved](const QString &group) { return reserved.contains(group); }),
                names.end());
    return names;
}

void CEditorMenuBuilder::styleMenus(QStyle *style)
{
    Ui::CEditor *ui = m_ui;
    // QPalette derives its other colours from this single button colour.
    const QPalette palette(QColor(QStringLiteral("#444")));
    const QList<QMenu *> menus = {ui->menu_File,  ui->menuView,   ui->menuArrange,     ui->menu_Edit,
                                  ui->menuInsert, ui->menu_Help, ui->menuFormat,      ui->menuOrientation,
                                  ui->menuAlign};
    for (QMenu *menu : menus) {
        menu->setPalette(palette);
        // A widget does not take ownership of its style, so the style must outlive the menus. It
        // is not passed on to child widgets either, which is why each menu is set by itself. With
        // a null style only the palette changes.
        if (style)
            menu->setStyle(style);
    }
}

void CEditorMenuBuilder::hidePanelsAtStart()
{
    // An explicit hide() holds when the window is shown later, so calling this before the first
    // show keeps the panels from flashing up.
    m_ui->frameActionsTable->hide();
    m_ui->frameQmlEditor->hide();
    m_ui->buttonQmlExpand->hide();
    // The selector names the splitter by its object name, so renaming it in the form would lose
    // the handle's colour.
    m_ui->splitter->setStyleSheet(QStringLiteral("QSplitter#splitter::handle {background-color: #222;}"));
    m_ui->splitter->setHandleWidth(4);
    m_ui->progressBarPreview->hide();
}
