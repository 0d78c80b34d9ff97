// The menu builder on the main window's form on a bare main window, without the editor: keys and their
// contexts, the content tree menu's mirrored entries, tool tips, the two-way toggles, the widget actions
// with their kinds, the recent-file entries, the device menus and the preferences read from the settings.
#include "ccontenttreemenu.h"
#include "ceditormenubuilder.h"
#include "cstylesettings.h"
#include "ui_ceditor.h"
#include "widgetstestmain.h"

#include <QProgressDialog>
#include <QSet>
#include <QSettings>

namespace {
// The window's property the pause button is tied to.
class Window : public QMainWindow
{
    Q_OBJECT
    Q_PROPERTY(bool scriptingDisabled MEMBER m_scriptingDisabled NOTIFY scriptingDisabledChanged)

public:
    // A direct write to this member emits nothing. A write through the property system, as with
    // setProperty, emits scriptingDisabledChanged when the value changes, and that signal is what
    // a tied button can follow.
    bool m_scriptingDisabled = false;

signals:
    void scriptingDisabledChanged(bool disabled);
};

// Each test builds its own fixture, so no checked state or added menu entry passes from one test
// to the next. The window is declared first and so destroyed last, after the tree menu and the
// form's struct of pointers into it.
struct Fixture
{
    Window window;
    Ui::CEditor ui;
    CContentTreeMenu treeMenu{nullptr};
    CEditorMenuBuilder *menus = nullptr;
    // With build false the form stays as setupUi left it, for a test that needs one part of the
    // builder without the keys, tool tips and ties.
    explicit Fixture(bool build = true)
    {
        // Must come before the builder is made: until setupUi has run, the pointers in ui are not
        // set.
        ui.setupUi(&window);
        menus = new CEditorMenuBuilder(&ui, &treeMenu, &window);
        if (build)
            menus->build();
    }
    // Searches all descendants of the window by object name and gives null for an unknown name,
    // which is why keys() checks the result before using it.
    QAction *action(const QString &name) const { return window.findChild<QAction *>(name); }
};

// Takes a key in portable form, such as "Ctrl+0", and gives the text the running platform shows
// for it, so the tool tip checks hold where modifiers are written differently.
QString native(const char *keys)
{
    return QKeySequence(QLatin1String(keys)).toString(QKeySequence::NativeText);
}
}

class TestEditorMenuBuilder : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and each data row. checkPreferences leaves a back-end in the
    // settings, so without this the "first start" case would depend on what ran earlier.
    void init() { QSettings().clear(); }

    void keys_data();
    void keys();
    void mirroredEntries();
    void toolTips();
    void toggles();
    void widgetActions();
    void recentFileEntries();
    void deviceMenus();
    void preferences_data();
    void preferences();
    void userStyleNames();
    void progressDialogs();
};

void TestEditorMenuBuilder::keys_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<bool>("widgetContext");
    QTest::newRow("text key") << "actionImport" << QKeySequence("Ctrl+Shift+O") << false;
    // A standard key stands for the platform's own binding. Both sides resolve it on the running
    // platform, so the row names no fixed keys.
    QTest::newRow("standard key") << "actionSave" << QKeySequence(QKeySequence::Save) << false;
    QTest::newRow("tree's key") << "actionOpenPage" << QKeySequence("Ctrl+Return") << true;
    QTest::newRow("standard key in the tree") << "actionCopy" << QKeySequence(QKeySequence::Copy) << true;
    // A bare letter with no modifier. The widget context keeps it to the focused widget that holds
    // the action, instead of the whole window.
    QTest::newRow("align key") << "actionLeft" << QKeySequence("L") << true;
    // "Alt+H" belongs to the table layout; the distribution of the Align menu has none.
    QTest::newRow("arrange key") << "actionPageLayoutTableXTo1" << QKeySequence("Alt+H") << false;
    QTest::newRow("panel key") << "actionSuspendActions" << QKeySequence("Ctrl+Alt+E") << false;
    QTest::newRow("zoom key") << "actionZoomIn" << QKeySequence("Ctrl++") << false;
}

void TestEditorMenuBuilder::keys()
{
    QFETCH(QString, action);
    QFETCH(QKeySequence, keys);
    QFETCH(bool, widgetContext);
    Fixture fixture;
    QAction *formAction = fixture.action(action);
    QVERIFY(formAction);
    // shortcut() is the first key of the action only; further bindings a standard key may bring
    // are not compared here.
    QCOMPARE(formAction->shortcut(), keys);
    // False means any context other than WidgetShortcut, so such a row does not tell window from
    // application context.
    QCOMPARE(formAction->shortcutContext() == Qt::WidgetShortcut, widgetContext);
}

void TestEditorMenuBuilder::mirroredEntries()
{
    Fixture fixture;
    const std::pair<const char *, CContentTreeMenu::Entry> mirrored[] = {
        {"actionDuplicate", CContentTreeMenu::DuplicateItem},
        {"actionCreateGroupFromSelection", CContentTreeMenu::GroupBlocks},
        {"actionPaste_style", CContentTreeMenu::PasteStyle}};
    for (const auto &pair : mirrored) {
        QAction *formAction = fixture.action(QLatin1String(pair.first));
        QAction *entry = fixture.treeMenu.entry(pair.second);
        QCOMPARE(fixture.menus->mirrorOf(formAction), entry);
        QCOMPARE(entry->text(), formAction->text());
        // Compares the whole list, so alternative bindings must be mirrored too. Since form action
        // and entry share their keys, the widget context checked next matters: two window-wide
        // actions with one key would be ambiguous and neither would trigger.
        QCOMPARE(entry->shortcuts(), formAction->shortcuts());
        QCOMPARE(entry->shortcutContext(), Qt::WidgetShortcut);
    }
    // An action with no counterpart in the tree menu gives null, so callers have to expect it.
    QCOMPARE(fixture.menus->mirrorOf(fixture.ui.actionSave), nullptr);
}

void TestEditorMenuBuilder::toolTips()
{
    Fixture fixture;
    Ui::CEditor &ui = fixture.ui;
    // Keys are set before the tool tips that show them.
    QCOMPARE(ui.checkBoxFitScale->toolTip(), ui.actionFitToPage->text() + QLatin1Char(' ') + native("Ctrl+0"));
    // For an action without a key the tool tip is the bare text, with no trailing space.
    QCOMPARE(ui.commandLinkAddPage->toolTip(), ui.actionAdd_page->text());
    QCOMPARE(ui.buttonDevicePortrait->toolTip(), ui.actionPortraitOrientation->text());
    QCOMPARE(ui.pushButtonBlockCustom->toolTip(), ui.menuCustom->title());
    QCOMPARE(ui.pushButtonBlockText->toolTip(),
             ui.actionArticle->text() + QLatin1Char(' ')
                 + ui.actionArticle->shortcut().toString(QKeySequence::NativeText));
    // The button opens the form's own menu object, not a copy, so a change to that menu shows in
    // both places.
    QCOMPARE(ui.pushButtonBlockPDF->menu(), ui.menuPDF);
    QCOMPARE(ui.buttonDevicePreview->menu(), ui.menuDevice);
}

void TestEditorMenuBuilder::toggles()
{
    Fixture fixture;
    Ui::CEditor &ui = fixture.ui;
    fixture.menus->tie(ui.actionProject_tree, ui.buttonShowHideTree);
    QCOMPARE(ui.buttonShowHideTree->toolTip(),
             ui.actionProject_tree->text() + QLatin1Char(' ') + native("Ctrl+T"));
    // The start state is read from the form, not assumed. If it is true, the action goes to false
    // and the button follows; then the button goes back to true and the action follows. Each step
    // is a real change, so each emits toggled.
    const bool start = ui.actionProject_tree->isChecked();
    ui.actionProject_tree->setChecked(!start);
    QCOMPARE(ui.buttonShowHideTree->isChecked(), !start);
    ui.buttonShowHideTree->setChecked(start);
    QCOMPARE(ui.actionProject_tree->isChecked(), start);
    // The orientation buttons are tied by build.
    ui.actionLandscapeOrientation->setChecked(!ui.actionLandscapeOrientation->isChecked());
    QCOMPARE(ui.buttonDeviceLandscape->isChecked(), ui.actionLandscapeOrientation->isChecked());
    // The pause button and the window's property.
    fixture.menus->tiePauseButton();
    ui.buttonPauseActions->setChecked(true);
    QVERIFY(fixture.window.m_scriptingDisabled);
    // Set through the property and not the member, because only this way is the change signalled
    // to the button.
    fixture.window.setProperty("scriptingDisabled", false);
    QVERIFY(!ui.buttonPauseActions->isChecked());
}

// Every top-bar widget button has its action, every action one kind; variables and controls have none.
void TestEditorMenuBuilder::widgetActions()
{
    Fixture fixture;
    QSet<QAction *> actions;
    QSet<QString> kinds;
    int buttons = 0;
    for (const CEditorMenuBuilder::BlockAction &block : fixture.menus->blockActions()) {
        QVERIFY(block.action);
        QVERIFY2(!actions.contains(block.action), qPrintable(block.action->objectName()));
        actions.insert(block.action);
        // Kind and subtype together identify a widget action. Several actions may share a kind if
        // their subtypes differ, as with "Slider".
        const QString kind = QString::number(block.kind) + QLatin1Char('/') + block.subType;
        QVERIFY2(!kinds.contains(kind), qPrintable(block.action->objectName()));
        kinds.insert(kind);
        // Null for an action that is reached without a top-bar button, such as actionSlider below.
        if (block.button) {
            ++buttons;
            // Only the start is compared, since a key may follow the text.
            QVERIFY2(block.button->toolTip().startsWith(block.action->text()),
                     qPrintable(block.button->objectName()));
        }
    }
    // Has to be changed along with the number of widget buttons in the top bar.
    QCOMPARE(buttons, 17);
    const auto find = [&fixture](QAction *action) {
        for (const CEditorMenuBuilder::BlockAction &block : fixture.menus->blockActions()) {
            if (block.action == action)
                return block;
        }
        // The result for an action not in the list has kind Article and an empty subtype, so the
        // checks below also compare buttons and a subtype.
        return CEditorMenuBuilder::BlockAction{nullptr, CBlock::Article, QString()};
    };
    QCOMPARE(find(fixture.ui.actionArticle).button, fixture.ui.pushButtonBlockText);
    QCOMPARE(find(fixture.ui.actionArticle).kind, CBlock::Article);
    QCOMPARE(find(fixture.ui.actionAnimation).kind, CBlock::Animation);
    QCOMPARE(find(fixture.ui.actionSlider).subType, QStringLiteral("Slider"));
    QCOMPARE(find(fixture.ui.actionSlider).button, nullptr);
}

void TestEditorMenuBuilder::recentFileEntries()
{
    Fixture fixture;
    QAction *separator = nullptr;
    const auto entries = fixture.menus->addRecentFileEntries(&separator);
    const QList<QAction *> file = fixture.ui.menu_File->actions();
    const int print = file.indexOf(fixture.ui.actionPrint);
    QVERIFY(separator && separator->isSeparator());
    // The order in the File menu is entries, separator, Print. With Print at 10 and five entries,
    // the separator is at 9 and the entries are at 4 to 8, the first from 10 - 1 - 5 + 0.
    QCOMPARE(file.indexOf(separator), print - 1);
    for (int i = 0; i < int(entries.size()); ++i) {
        // The entries exist from the start but stay hidden while they have no file to show.
        QVERIFY(!entries[size_t(i)]->isVisible());
        QCOMPARE(file.indexOf(entries[size_t(i)]), print - 1 - int(entries.size()) + i);
    }
}

void TestEditorMenuBuilder::deviceMenus()
{
    Fixture fixture;
    // A row with an empty second field opens a group; the rows after it are that group's devices,
    // each a name and two pairs of sizes.
    const QVector<QStringList> devices = {
        {QStringLiteral("Orphan"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
         QStringLiteral("4")},
        {QStringLiteral("Phones"), QString()},
        {QStringLiteral("Phone X"), QStringLiteral("390"), QStringLiteral("844"), QStringLiteral("390"),
         QStringLiteral("844")},
        {QStringLiteral("Tablets"), QString()},
        {QStringLiteral("Tab A"), QStringLiteral("800"), QStringLiteral("1280"), QStringLiteral("800"),
         QStringLiteral("1280")},
        {QStringLiteral("Tab B"), QStringLiteral("600"), QStringLiteral("960"), QStringLiteral("600"),
         QStringLiteral("960")},
    };
    const QVector<QMenu *> menus = fixture.menus->addDeviceMenus(devices);
    QCOMPARE(menus.size(), 2);
    QCOMPARE(menus.at(0)->title(), QStringLiteral("Phones"));
    QCOMPARE(menus.at(1)->actions().size(), 2);
    // Both size pairs of a row are equal here, so the expected text holds whichever pair the label
    // is made from.
    QCOMPARE(menus.at(1)->actions().at(1)->text(), QStringLiteral("Tab B (600 x 960 dp)"));
    // A device before the first group has no menu.
    const QList<QAction *> entries = fixture.menus->deviceEntries(menus);
    // The default ratio, Phone X, Tab A and Tab B; Orphan is not among them.
    QCOMPARE(entries.size(), 4);
    QCOMPARE(entries.constFirst(), fixture.ui.actionDefault_ratio);
    for (const QAction *entry : entries)
        QVERIFY2(entry->isCheckable(), qPrintable(entry->text()));
}

void TestEditorMenuBuilder::preferences_data()
{
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<bool>("conversion");
    QTest::addColumn<QString>("renderer");
    QTest::addColumn<QString>("checked");
    QTest::newRow("first start: Wmf stored") << QVariantMap() << false << "Wmf" << "actionVideoWmf";
    QTest::newRow("stored back-end and conversion")
        << QVariantMap{{"mp4", true}, {"videoBackend", "D3D11"}} << true << "D3D11" << "actionVideoD3D11";
    // A back-end of no action checks none.
    QTest::newRow("unknown back-end") << QVariantMap{{"videoBackend", "Other"}} << false << "Other" << "";
}

void TestEditorMenuBuilder::preferences()
{
    QFETCH(QVariantMap, stored);
    QFETCH(bool, conversion);
    QFETCH(QString, renderer);
    QFETCH(QString, checked);
    // Stored before checkPreferences reads the settings; a later write would not reach the result.
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        QSettings().setValue(it.key(), it.value());
    Fixture fixture;
    const CEditorMenuBuilder::Preferences preferences = fixture.menus->checkPreferences();
    QCOMPARE(preferences.videoConversion, conversion);
    QCOMPARE(preferences.videoRenderer, renderer);
    QCOMPARE(fixture.ui.actionConvert->isChecked(), conversion);
    // The back-end in use is in the settings afterwards, even when none was stored: the first row
    // starts empty and ends with "Wmf".
    QCOMPARE(QSettings().value(QStringLiteral("videoBackend")).toString(), renderer);
    QStringList checkedActions;
    for (QAction *action : fixture.menus->videoBackendActions()) {
        if (action->isChecked())
            checkedActions.append(action->objectName());
    }
    // Comparing the full list also fails when a second back-end is checked beside the expected
    // one.
    QCOMPARE(checkedActions, checked.isEmpty() ? QStringList() : QStringList{checked});
}

// Groups of the window, the default style and the network are not styles; top-level keys are no groups.
void TestEditorMenuBuilder::userStyleNames()
{
    QSettings settings;
    settings.setValue(QStringLiteral("Window/Size"), QSize(800, 600));
    settings.setValue(QStringLiteral("network/productSiteUrl"), QStringLiteral("https://example.org"));
    settings.setValue(QStringLiteral("Bold titles/fontSize"), 20);
    settings.setValue(QStringLiteral("Quiet/fontSize"), 10);
    settings.setValue(QStringLiteral("firstRun"), true);
    // A group exists in the settings only while it holds a key, so each reserved one gets a key to
    // make it a candidate that must be left out.
    for (const QString &reserved : CStyleSettings::reservedGroups())
        settings.setValue(reserved + QStringLiteral("/key"), 1);
    settings.sync();
    QStringList names = CEditorMenuBuilder::userStyleNames();
    // Sorted so that the check does not rest on the order in which the settings list their groups.
    // The name with a space must come back unchanged.
    names.sort();
    QCOMPARE(names, (QStringList{"Bold titles", "Quiet"}));
}

// The media intake's dialog resets at its end; the package's stays there until its operation ends.
void TestEditorMenuBuilder::progressDialogs()
{
    // The dialogs need only the window, so the menus are not built.
    Fixture fixture(false);
    const CEditorMenuBuilder::ProgressDialogs dialogs = fixture.menus->addProgressDialogs();
    QVERIFY(dialogs.media != dialogs.package);
    QVERIFY(dialogs.media->autoReset());
    // Reaching the maximum must neither reset nor hide this dialog; the code that runs the
    // operation has to end it.
    QVERIFY(!dialogs.package->autoReset());
    QVERIFY(!dialogs.package->autoClose());
    for (QProgressDialog *dialog : {dialogs.media, dialogs.package}) {
        // As a child of the window, each dialog is deleted with it.
        QCOMPARE(dialog->parent(), &fixture.window);
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
        QVERIFY(!dialog->isVisible());
    }
}

KESTROVA_WIDGETS_TEST_MAIN(TestEditorMenuBuilder)
#include "tst_editor_menu_builder.moc"
