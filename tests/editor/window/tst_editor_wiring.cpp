// The main window's wiring on a fresh profile: shortcuts and their contexts, the content tree menu's
// mirrored entries, tool tips taken from actions, the undo stack's actions and the recent-file entries,
// the settings read and written at start, the user styles menu, the device list and its menu, and the
// toggles tied to their actions.
#include "ccontentcontroller.h"
#include "ccontenttreemenu.h"
#include "cdevicelist.h"
#include "ceditor.h"
#include "tree/cmagazine.h"
#include "cmessagelog.h"
#include "tree/cproject.h"
#include "cundocommand.h"
#include "ui_ceditor.h"
#include "widgetstestmain.h"

#include <QSettings>
#include <QUndoStack>

namespace {
QImage iconImage(const QIcon &icon)
{
    // QIcon has no equality of its own, so icons are compared as rendered pixels: two icons that
    // draw the same picture at 24 by 24 give equal images, even when they are separate objects.
    return icon.pixmap(24, 24).toImage();
}
}

// Each test builds its own CEditor, so windows share no state; what does pass between tests is the
// QSettings store, which init() empties. A slot ending in _data supplies rows, and Qt Test runs
// its partner once per row, with init() before each run.
class TestEditorWiring : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void shortcuts_data();
    void shortcuts();
    void formSlotsMatched();
    void standardKeys();
    void contextMenuMirrors();
    void toolTips_data();
    void toolTips();
    void editAndFileMenus();
    void settingsOnFirstStart();
    void videoBackend_data();
    void videoBackend();
    void userStyles();
    void deviceList();
    void deviceMenu();
    void togglesFollowActions();
};

void TestEditorWiring::initTestCase()
{
    // A default-constructed QSettings picks its store from these two names, so they have to be set
    // before init() or any editor touches the settings.
    QCoreApplication::setOrganizationName(QStringLiteral("Kestrova"));
    QCoreApplication::setApplicationName(QStringLiteral("Kestrova"));
    // The controller is set up once, in its Editor mode, before the first window is built; if this
    // comparison fails, Qt Test skips the test functions.
    QCOMPARE(CContentController::initTest(CContentController::Editor), CContentController::InitOk);
}

void TestEditorWiring::init()
{
    // A test sees a fresh profile unless it writes settings itself before building its editor.
    // Without this, the values stored by videoBackend() would still be there for
    // settingsOnFirstStart(), and the groups from userStyles() would add menu entries.
    QSettings().clear();
}

void TestEditorWiring::shortcuts_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("keys");
    // True expects Qt::WidgetShortcut, false expects Qt::WindowShortcut.
    QTest::addColumn<bool>("widgetContext");
    QTest::newRow("save as") << "actionSaveAs" << "Ctrl+Shift+S" << false;
    QTest::newRow("import") << "actionImport" << "Ctrl+Shift+O" << false;
    QTest::newRow("duplicate") << "actionDuplicate" << "Ctrl+D" << true;
    QTest::newRow("deselect") << "actionDeselect" << "Esc" << true;
    QTest::newRow("open page") << "actionOpenPage" << "Ctrl+Return" << true;
    QTest::newRow("group") << "actionCreateGroupFromSelection" << "Ctrl+G" << true;
    QTest::newRow("action") << "actionAction" << "Alt+A" << true;
    QTest::newRow("copy style") << "actionCopy_style" << "Ctrl+Shift+C" << false;
    QTest::newRow("left") << "actionLeft" << "L" << true;
    QTest::newRow("fit height") << "actionFit_to_page_height" << "Shift+E" << true;
    QTest::newRow("random resize") << "actionRandom_resize" << "Alt+Shift+R" << false;
    // A key stands on one action only: "Alt+H" and "Alt+V" are the table layouts'.
    QTest::newRow("distribute horizontally") << "actionDistribute_horizontally" << "" << false;
    QTest::newRow("distribute vertically") << "actionDistribute_vertically" << "" << false;
    QTest::newRow("horizontally") << "actionPageLayoutTableXTo1" << "Alt+H" << false;
    QTest::newRow("vertically") << "actionPageLayoutTable1ToX" << "Alt+V" << false;
    // The last plus is the key itself: the text parses as Ctrl together with "+".
    QTest::newRow("zoom in") << "actionZoomIn" << "Ctrl++" << false;
    QTest::newRow("fit to page") << "actionFitToPage" << "Ctrl+0" << false;
    QTest::newRow("tree") << "actionProject_tree" << "Ctrl+T" << false;
    QTest::newRow("suspend") << "actionSuspendActions" << "Ctrl+Alt+E" << false;
    QTest::newRow("undo stack") << "actionShowUndoActions" << "Ctrl+U" << false;
    QTest::newRow("inspector") << "actionInspector" << "Ctrl+I" << false;
}

void TestEditorWiring::shortcuts()
{
    QFETCH(QString, action);
    QFETCH(QString, keys);
    QFETCH(bool, widgetContext);
    CEditor editor;
    // The lookup goes by object name through the whole window, so renaming an action in the form
    // fails its row at the next check instead of dereferencing null.
    const QAction *found = editor.findChild<QAction *>(action);
    QVERIFY(found);
    // An empty string makes an empty key sequence, so the two "distribute" rows pass only while
    // their actions have no shortcut at all.
    QCOMPARE(found->shortcut(), QKeySequence(keys));
    // A widget shortcut fires only while a widget holding the action has focus; a window shortcut
    // fires anywhere in the active window. That matters for bare keys such as "L" or "Esc", which
    // would otherwise be taken from whatever else has the focus.
    QCOMPARE(found->shortcutContext(), widgetContext ? Qt::WidgetShortcut : Qt::WindowShortcut);
}

// Every by-name slot of the window finds its form signal: building the window writes no complaint.
void TestEditorWiring::formSlotsMatched()
{
    // The log has to exist before the window, because Qt reports an unmatched on_object_signal
    // slot while the form is being set up. The inner block ends the editor's life before the lines
    // are read.
    CMessageLog log;
    {
        CEditor editor;
    }
    // Only this complaint counts; other messages logged while the window is built do not fail the
    // test.
    const QStringList unmatched = CMessageLog::lines().filter(QStringLiteral("No matching signal"));
    QVERIFY2(unmatched.isEmpty(), qPrintable(unmatched.join(QLatin1Char('\n'))));
}

// Standard keys carry every binding of the platform.
void TestEditorWiring::standardKeys()
{
    CEditor editor;
    Ui::CEditor *ui = editor.ui();
    // Whole lists are compared, not one literal key, so the test holds on each platform: a key
    // with several bindings must carry them all, and one without a binding gives an empty list on
    // both sides.
    QCOMPARE(ui->actionNew->shortcuts(), QKeySequence::keyBindings(QKeySequence::New));
    QCOMPARE(ui->actionQuit->shortcuts(), QKeySequence::keyBindings(QKeySequence::Quit));
    QCOMPARE(ui->actionDelete->shortcuts(), QKeySequence::keyBindings(QKeySequence::Delete));
    QCOMPARE(ui->actionDelete->shortcutContext(), Qt::WidgetShortcut);
    QCOMPARE(ui->actionUndo->shortcuts(), QKeySequence::keyBindings(QKeySequence::Undo));
}

void TestEditorWiring::contextMenuMirrors()
{
    CEditor editor;
    Ui::CEditor *ui = editor.ui();
    const auto *menu = editor.findChild<CContentTreeMenu *>();
    QVERIFY(menu);
    // Each pair ties a tree menu entry to the window action whose text and keys it must repeat. A
    // newly mirrored entry needs a row here to be covered.
    const std::pair<CContentTreeMenu::Entry, QAction *> mirrors[] = {
        {CContentTreeMenu::CopyItem, ui->actionCopy},
        {CContentTreeMenu::DuplicateItem, ui->actionDuplicate},
        {CContentTreeMenu::InsertAction, ui->actionAction},
        {CContentTreeMenu::PasteStyle, ui->actionPaste_style}};
    for (const auto &mirror : mirrors) {
        const QAction *entry = menu->entry(mirror.first);
        QCOMPARE(entry->text(), mirror.second->text());
        QCOMPARE(entry->shortcuts(), mirror.second->shortcuts());
        // The entries keep the widget context whatever the window's action uses, so equal keys on
        // both do not compete across the whole window.
        QCOMPARE(entry->shortcutContext(), Qt::WidgetShortcut);
    }
    // Two empty lists compare equal, so this makes sure the loop compared real keys for the copy
    // entry.
    QVERIFY(!ui->actionCopy->shortcuts().isEmpty());
}

void TestEditorWiring::toolTips_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("toolTip");
    // Rows with a trailing space are exact: the text is followed by a space and then the shortcut,
    // and without a shortcut the space stays. "Project tree Ctrl+T" shows the full form; the last
    // three rows have the text alone, with no space.
    QTest::newRow("widget button") << "pushButtonBlockGallery" << "Image ";
    QTest::newRow("http button") << "pushButtonBlockHttpRequest" << "Http ";
    QTest::newRow("tree") << "buttonShowHideTree" << "Project tree Ctrl+T";
    QTest::newRow("inspector") << "buttonShowHideInspector" << "Inspector Ctrl+I";
    QTest::newRow("fit") << "checkBoxFitScale" << "Fit to page Ctrl+0";
    QTest::newRow("bounding box") << "checkBoxShowBoundingBox" << "Show bounding box ";
    QTest::newRow("delete") << "commandLinkButtonDeleteItem" << "Delete";
    QTest::newRow("pdf") << "pushButtonBlockPDF" << "PDF";
    QTest::newRow("portrait") << "buttonDevicePortrait" << "Portrait mode";
}

void TestEditorWiring::toolTips()
{
    QFETCH(QString, button);
    QFETCH(QString, toolTip);
    CEditor editor;
    const QWidget *widget = editor.findChild<QWidget *>(button);
    QVERIFY(widget);
    QCOMPARE(widget->toolTip(), toolTip);
}

// The undo stack's actions stand where the form's did; the File menu has five hidden recent-file entries
// and a separator before "Print".
void TestEditorWiring::editAndFileMenus()
{
    CEditor editor;
    Ui::CEditor *ui = editor.ui();
    // The position is part of the check: the undo action has to be the first entry of the menu and
    // redo the second.
    QAction *undo = ui->menu_Edit->actions().at(0);
    QCOMPARE(undo, ui->actionUndo);
    QVERIFY(undo->text().startsWith(QStringLiteral("Undo")));
    QVERIFY(!undo->isEnabled());
    // A new stack has nothing to undo, so the action starts disabled. Pushing hands the command
    // over to the stack, and its text then appears after "Undo: ".
    editor.undoStack()->push(new CUndoCommand(QStringLiteral("Move")));
    QVERIFY(undo->isEnabled());
    QCOMPARE(undo->text(), QStringLiteral("Undo: Move"));
    QCOMPARE(ui->menu_Edit->actions().at(1), ui->actionRedo);

    const QList<QAction *> file = ui->menu_File->actions();
    const int print = file.indexOf(ui->actionPrint);
    // Five recent entries and one separator must fit before "Print", which also keeps the indexes
    // below in range. With "Print" at 10, the separator is at 9 and the loop covers 4 to 8.
    QVERIFY(print >= 6);
    QVERIFY(file.at(print - 1)->isSeparator());
    for (int i = print - 6; i < print - 1; ++i) {
        QVERIFY(!file.at(i)->isVisible());
        QVERIFY(!file.at(i)->isSeparator());
    }
}

void TestEditorWiring::settingsOnFirstStart()
{
    CEditor editor;
    // QSettings objects on the same store within one process see each other's changes at once, so
    // the values written by the editor's constructor can be read here without a sync.
    QSettings settings;
    QCOMPARE(settings.value(QStringLiteral("videoBackend")).toString(), QStringLiteral("Wmf"));
    for (const char *key : {"ShowBoundingBox", "HidePlaceHolder", "ShowDevice"})
        QCOMPARE(settings.value(QLatin1String(key)), QVariant(true));
    QCOMPARE(settings.value(QStringLiteral("DarkMode")), QVariant(false));
    // These two keys are not written at start; their absence goes with the unchecked convert and
    // fast render actions at the end of this test.
    QVERIFY(!settings.contains(QStringLiteral("basicRenderLoop")));
    QVERIFY(!settings.contains(QStringLiteral("mp4")));
    Ui::CEditor *ui = editor.ui();
    // The placeholder toggles run opposite to the setting: HidePlaceHolder is true, so the box and
    // its action are unchecked. A checked box means placeholders are shown.
    QVERIFY(!ui->checkBoxHidePlaceHolder->isChecked());
    QVERIFY(!ui->actionShowPlaceholder->isChecked());
    QVERIFY(editor.hidePlaceHolder());
    QVERIFY(ui->checkBoxShowBoundingBox->isChecked());
    QVERIFY(ui->actionShowBoundingBox->isChecked());
    QVERIFY(editor.showBoundingBoxes());
    QVERIFY(ui->checkBoxDeviceMokcup->isChecked());
    QVERIFY(!ui->checkBoxDarkmode->isChecked());
    QVERIFY(ui->actionVideoWmf->isChecked());
    QVERIFY(!ui->actionConvert->isChecked());
    QVERIFY(!ui->actionFix_fast_render->isChecked());
}

void TestEditorWiring::videoBackend_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("checked");
    QTest::newRow("D3D11") << "D3D11" << "actionVideoD3D11";
    QTest::newRow("DirectShow") << "DirectShow" << "actionVideoDirectshow";
    // An unknown name checks none of the four actions, yet the editor still reports the stored
    // text unchanged.
    QTest::newRow("other") << "Foo" << "";
    // Matching is case sensitive: "dxva" does not select the DXVA action.
    QTest::newRow("letter case") << "dxva" << "";
}

void TestEditorWiring::videoBackend()
{
    QFETCH(QString, stored);
    QFETCH(QString, checked);
    // The values must be stored before the editor is built, since the test expects the new window
    // to start with them.
    QSettings().setValue(QStringLiteral("videoBackend"), stored);
    QSettings().setValue(QStringLiteral("basicRenderLoop"), true);
    QSettings().setValue(QStringLiteral("mp4"), true);
    CEditor editor;
    Ui::CEditor *ui = editor.ui();
    // Each action is compared, so a row also proves that the other backends are unchecked. An
    // empty expected name equals no object name and therefore demands that none is checked.
    for (QAction *action : {ui->actionVideoD3D11, ui->actionVideoDXVA, ui->actionVideoDirectshow,
                            ui->actionVideoWmf})
        QCOMPARE(action->isChecked(), action->objectName() == checked);
    QCOMPARE(editor.videoRenderer(), stored);
    QCOMPARE(editor.property("videoRenderer").toString(), stored);
    QVERIFY(ui->actionFix_fast_render->isChecked());
    QVERIFY(ui->actionConvert->isChecked());
}

// Every top-level settings group is a user style, except the groups the editor keeps for itself.
void TestEditorWiring::userStyles()
{
    QSettings settings;
    // The part before the first slash is the top-level group, so this writes a, Window, b and
    // defaultStyle. Window and defaultStyle must not turn up in the menu.
    for (const char *group : {"a/style/color", "Window/Size", "b/style/color", "defaultStyle/style/x"})
        settings.setValue(QLatin1String(group), 1);
    settings.sync();
    CEditor editor;
    const QList<QAction *> entries = editor.ui()->menuUsers_style->actions();
    // New style, a separator, then a and b. Plain keys the editor stores, such as videoBackend,
    // belong to no group and so add no entry.
    QCOMPARE(entries.size(), 4);
    QCOMPARE(entries.at(0), editor.ui()->actionNew_style);
    QVERIFY(entries.at(1)->isSeparator());
    QCOMPARE(entries.at(2)->text(), QStringLiteral("a"));
    QCOMPARE(entries.at(2)->property("name").toString(), QStringLiteral("a"));
    QCOMPARE(entries.at(3)->text(), QStringLiteral("b"));
    QCOMPARE(entries.at(3)->property("name").toString(), QStringLiteral("b"));
}

// The shipped list as the parser reads it, oddities included; a missing file gives nothing.
void TestEditorWiring::deviceList()
{
    const QVector<QStringList> lines = CDeviceList::read();
    QCOMPARE(lines.size(), 47);
    // A group line has a name and six empty fields; device lines vary in length, from seven fields
    // for "8K" to ten for the Pixel.
    QCOMPARE(lines.first(), QStringList({"Android", "", "", "", "", "", ""}));
    QVERIFY(CDeviceList::isGroup(lines.first()));
    QStringList pixel;
    QStringList nexus;
    QStringList eightK;
    for (const QStringList &fields : lines) {
        if (fields.first() == QLatin1String("Google Pixel 3 XL <xxxhdpi>"))
            pixel = fields;
        // Found by prefix, then compared in full below, so a change in the rest of the name shows
        // up as a readable difference.
        if (fields.first().startsWith(QStringLiteral("Tablet Nexus 7`13")))
            nexus = fields;
        if (fields.first() == QLatin1String("8K"))
            eightK = fields;
    }
    // If no line matched, the list is still empty; checking the size first stops the test before
    // at() can go out of range.
    QCOMPARE(pixel.size(), 10);
    QCOMPARE(pixel.at(CDeviceList::Density), QStringLiteral("1"));
    QCOMPARE(pixel.at(CDeviceList::StatusBar), QStringLiteral("171"));
    QCOMPARE(pixel.at(CDeviceList::Mockup), QStringLiteral("x"));
    QCOMPARE(nexus.first(), QStringLiteral("Tablet Nexus 7`13 <xhdpi>"));
    QCOMPARE(eightK, QStringList({"8K", "7680", "4320", "7680", "4320", "1", "0"}));
    // The double prime in the name is not ASCII, so this row is found only if the file's text is
    // decoded correctly.
    const QStringList ipad = {"iPad Pro 10.5\u2033", "2224", "1668", "1112", "834", "2", "1", "t", "20"};
    QVERIFY(lines.contains(ipad));
    QVERIFY(CDeviceList::read(QStringLiteral("/nonexistent/device.txt")).isEmpty());

    QFile file(CDeviceList::resourcePath());
    // Opened without QIODevice::Text, which would turn "\r\n" into "\n" and hide the line ends
    // being counted.
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Equal counts mean that each line feed has a carriage return before it. Saving the file with
    // bare line feeds would drop the first count to 0 and leave the second at 47.
    QCOMPARE(bytes.count("\r\n"), 47);
    QCOMPARE(bytes.count('\n'), 47);
}

void TestEditorWiring::deviceMenu()
{
    CEditor editor;
    Ui::CEditor *ui = editor.ui();
    const QList<QAction *> top = ui->menuDevice->actions();
    QCOMPARE(top.at(0), ui->actionDefault_ratio);
    QVERIFY(ui->actionDefault_ratio->isCheckable());
    QVERIFY(top.at(1)->isSeparator());
    const QStringList groups = {"Android", "iOS", "Mac", "Windows"};
    const QStringList icons = {"device_android.svg", "device_ios.svg", "device_mac.svg", "device_win.svg"};
    // The counts add up to 43; with the four group lines that makes the 47 lines deviceList()
    // expects. Adding a device to the list means changing both tests.
    const QList<int> counts = {15, 12, 7, 9};
    // The ratio action and the separator come first, so group i stands at 2 + i and the menu has
    // six entries.
    QCOMPARE(top.size(), 2 + groups.size());
    QStringList texts;
    for (int i = 0; i < groups.size(); ++i) {
        const QMenu *submenu = top.at(2 + i)->menu();
        QVERIFY(submenu);
        QCOMPARE(submenu->title(), groups.at(i));
        QCOMPARE(iconImage(submenu->icon()),
                 iconImage(QIcon(QStringLiteral(":/resources/designer/") + icons.at(i))));
        QCOMPARE(submenu->actions().size(), counts.at(i));
        for (const QAction *entry : submenu->actions()) {
            QVERIFY(entry->isCheckable());
            texts.append(entry->text());
        }
    }
    // An entry's text is the device name followed by its size in dp; the texts of all four
    // submenus are searched together.
    QVERIFY(texts.contains(QStringLiteral("Nexus 4 <xhdpi> (640 x 384 dp)")));
    QVERIFY(texts.contains(QStringLiteral("MacBook Air 11 (1336 x 768 dp)")));
    // The button opens the very same menu object as the menu bar, so entries and check marks
    // cannot differ between the two.
    QCOMPARE(ui->buttonDevicePreview->menu(), ui->menuDevice);
    QCOMPARE(ui->buttonDevicePreview->toolTip(), ui->menuDevice->title());
    QCOMPARE(ui->buttonPreview->menu(), ui->menuPreview);
    QCOMPARE(ui->pushButtonBlockVar->menu(), ui->menuVariables);
}

// A toggle and its action always show the same state, both ways; suspending scripts is also the
// window's property.
void TestEditorWiring::togglesFollowActions()
{
    CEditor editor;
    Ui::CEditor *ui = editor.ui();
    // A click inverts the state, so this relies on the tree toggle being checked in a new window.
    ui->buttonShowHideTree->click();
    QVERIFY(!ui->actionProject_tree->isChecked());
    ui->actionProject_tree->setChecked(true);
    QVERIFY(ui->buttonShowHideTree->isChecked());

    // Setting the property must reach both the button and the action; unchecking the action must
    // then reach back to the property and the button.
    editor.setScriptingDisabled(true);
    QVERIFY(ui->buttonPauseActions->isChecked());
    QVERIFY(ui->actionSuspendActions->isChecked());
    ui->actionSuspendActions->setChecked(false);
    QVERIFY(!editor.scriptingDisabled());
    QVERIFY(!ui->buttonPauseActions->isChecked());

    // The box starts checked on an empty profile, so one click turns it off, along with its action
    // and the editor's own flag.
    ui->checkBoxShowBoundingBox->click();
    QVERIFY(!ui->actionShowBoundingBox->isChecked());
    QVERIFY(!editor.showBoundingBoxes());
    // Checking the action shows placeholders, so the box becomes checked while hidePlaceHolder()
    // turns false.
    ui->actionShowPlaceholder->setChecked(true);
    QVERIFY(ui->checkBoxHidePlaceHolder->isChecked());
    QVERIFY(!editor.hidePlaceHolder());
    ui->actionLandscapeOrientation->setChecked(true);
    QVERIFY(ui->buttonDeviceLandscape->isChecked());
}

// The class with Q_OBJECT is declared in this source file, so the moc output has to be included
// below it.
KESTROVA_WIDGETS_TEST_MAIN(TestEditorWiring)
#include "tst_editor_wiring.moc"
