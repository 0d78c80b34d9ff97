// The content tree's context menu in the running editor with the sample (gui, under xvfb-run): the menu's
// entries in order, its pop-up at the pointer, each entry running its command once, the enabled states of
// the entries and the form actions for the current object and the selection, and the rule count on the
// actions button.
#include "tree/cblock.h"
#include "ccontenttreemenu.h"
#include "ccontenttreeview.h"
#include "ceditor.h"
#include "ceditorsamplefixture.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "adaptors/cscriptadaptor.h"
#include "cscriptundocommand.h"
#include "ctestrules.h"
#include "testmain.h"
#include "ui_ceditor.h"

#include <QContextMenuEvent>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QUndoStack>

#include <memory>
#include <vector>

namespace {
// The texts of a menu's actions, "-" for a separator.
QStringList menuTexts(const QMenu *menu)
{
    QStringList texts;
    // A submenu counts as one action here, so the main list ends in "On Press" and "Convert";
    // their own entries take a separate call with onPressMenu() or convertMenu().
    for (const QAction *action : menu->actions())
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}
}

// Drives one editor window with the sample project open and checks its tree menu, form actions and
// rule count as the selection changes. The fixture started in initTestCase() serves the tests in
// turn: select() puts the window into a state, isEnabled() reads a menu entry or action from it,
// and the slots compare the result with the expected value. State carries over between tests and
// data rows, so a test that edits the project undoes back to the stack index it began with, and
// rows that need an empty clipboard stand before those that copy.
class TestEditorContextMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void menuAlone();
    void states_data();
    void states();
    void popsUpAtThePointer();
    void entriesRunOnce();
    void ruleCount_data();
    void ruleCount();
    void ruleCountFollowsRules();

private:
    // Both accessors go through m_fixture on each call, so they may be used only after
    // initTestCase() has created it and before cleanupTestCase() resets it.
    CEditor *editor() const { return m_fixture->editor(); }
    CContentTreeMenu *menu() const { return editor()->contentTreeMenu(); }
    // Titles joined by "," (the first clicked, the others Ctrl+clicked); "#project" and "#master" for the
    // magazine and the master page.
    bool select(const QString &titles);
    // "entry:<Entry>", "action:<name>", "menu:<name>", "onPress", "convert", "convert:<text>".
    bool isEnabled(const QString &target) const;
    // Owns the running editor. It is built in initTestCase() rather than with the test object, so
    // a start that fails can skip or fail the run with a message.
    std::unique_ptr<CEditorSampleFixture> m_fixture;
};

void TestEditorContextMenu::initTestCase()
{
    m_fixture = std::make_unique<CEditorSampleFixture>();
    // A failed start skips the tests only on the offscreen platform. Elsewhere the run goes on to
    // the next check, which fails with the fixture's error if there is no editor.
    if (!m_fixture->start() && QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("needs a display (run under xvfb-run)");
    QVERIFY2(m_fixture->editor(), qPrintable(m_fixture->error()));
    QVERIFY2(m_fixture->openSample(), qPrintable(m_fixture->error()));
}

void TestEditorContextMenu::cleanupTestCase()
{
    // Ends the fixture inside the test run, while the QApplication made in main() still exists.
    m_fixture.reset();
}

// Makes the selection through the window's own controls and reports whether the editor took it
// over, so callers wrap it in QVERIFY. For "Details/Media,Clip" it clicks 'Media' within
// 'Details', then Ctrl+clicks 'Clip', and expects two selected paths.
bool TestEditorContextMenu::select(const QString &titles)
{
    if (titles == QLatin1String("#project")) {
        // The project is chosen by its button, not by a click on a row, and is checked through
        // currentBase() instead of the selected paths.
        editor()->ui()->pushButtonProject->click();
        return editor()->currentBase() == editor()->magazine();
    }
    if (titles == QLatin1String("#master")) {
        // Path "0" is the first page of the project, which is the master page.
        editor()->setSelectedPath(QStringLiteral("0"));
        return editor()->currentPath() == QLatin1String("0");
    }
    const QStringList list = titles.split(QLatin1Char(','));
    for (int i = 0; i < list.size(); ++i) {
        const QStringList parts = list.at(i).split(QLatin1Char('/'));
        // A title without "/" gives an empty container. "Details/Media" gives 'Details' as the
        // container and 'Media' as the title to click.
        const QString within = parts.size() > 1 ? parts.first() : QString();
        // The first click carries no modifier and so replaces the selection left by the previous
        // row; Ctrl on the later ones extends it.
        if (!m_fixture->click(parts.last(), i == 0 ? Qt::NoModifier : Qt::ControlModifier, within))
            return false;
    }
    // Comparing the sizes catches a click that was delivered but did not add its item to the
    // selection.
    return editor()->selectedPaths().size() == list.size();
}

bool TestEditorContextMenu::isEnabled(const QString &target) const
{
    // Everything after the first colon: "entry:PasteItem" gives "PasteItem", while "onPress" and
    // plain "convert" have no colon and give an empty name.
    const QString name = target.section(QLatin1Char(':'), 1);
    if (target.startsWith(QLatin1String("entry:"))) {
        const QMetaEnum entries = QMetaEnum::fromType<CContentTreeMenu::Entry>();
        // The name must be a key of the Entry enum exactly as spelled there, since keyToValue()
        // returns -1 for an unknown one.
        return menu()->entry(CContentTreeMenu::Entry(entries.keyToValue(qPrintable(name))))->isEnabled();
    }
    if (target.startsWith(QLatin1String("action:")))
        return editor()->findChild<QAction *>(name)->isEnabled();
    if (target.startsWith(QLatin1String("menu:")))
        return editor()->findChild<QMenu *>(name)->isEnabled();
    if (target == QLatin1String("onPress"))
        return menu()->onPressMenu()->isEnabled();
    if (target == QLatin1String("convert"))
        return menu()->convertMenu()->isEnabled();
    // Reached by "convert:<text>", which is matched against the visible text of the conversion
    // entries. A text that matches none also yields false, so a row expecting false depends on the
    // exact spelling.
    for (const QAction *entry : menu()->conversionEntries()) {
        if (entry->text() == name)
            return entry->isEnabled();
    }
    return false;
}

void TestEditorContextMenu::menuAlone()
{
    // A QPointer turns null when its object is destroyed, which lets the checks after the inner
    // block tell whether the style outlived the menu.
    QPointer<QStyle> style = editor()->menuStyle();
    {
        // A second menu beside the window's own, destroyed at the end of this block. Its entries
        // are checked without the changes the window makes to its menu.
        CContentTreeMenu alone(editor());
        const QStringList entries = {
            "Open page", "-", "Add page", "Add group", "Group blocks", "-", "Copy item",
            "Paste item into selected", "Delete item", "Duplicate item", "-", "Copy style", "Paste style",
            "-",
            "Insert action", "On Press", "Convert"};
        QCOMPARE(menuTexts(&alone), entries);
        QCOMPARE(menuTexts(alone.onPressMenu()),
                 QStringList({"Select action...", "Maximize", "Minimize", "Fade out"}));
        QStringList names;
        // The object names are checked apart from the texts: "Maximize" is named "expand" and
        // "Minimize" is named "shrink", in the same order as the visible entries.
        for (const QAction *entry : alone.scriptEntries())
            names.append(entry->objectName());
        QCOMPARE(names, QStringList({"more", "expand", "shrink", "fadeout"}));
        QCOMPARE(menuTexts(alone.convertMenu()),
                 QStringList({"Form", "Image", "Video", "Text", "Web", "Diorama", "Audio", "Animation",
                              "Camera", "YouTube", "GoogleMap", "3D"}));
        // Under the application's style sheet the menus show the window's style through a sheet style.
        for (const QMenu *each : {static_cast<QMenu *>(&alone), alone.onPressMenu(), alone.convertMenu()})
            QVERIFY(each->testAttribute(Qt::WA_SetStyle));
    }
    // One "windows" style, the window's: a menu going does not take it along.
    QVERIFY(style);
    QCOMPARE(style->objectName(), QStringLiteral("windows"));
    QCOMPARE(style->parent(), editor());
    QCOMPARE(editor()->menuStyle(), style.data());
}

// Each row selects something, optionally copies first, and names one target with its expected
// state. Qt Test runs rows in the order they are added, and a copy made by one row is still there
// for the next, so new rows that need nothing copied belong at the top.
void TestEditorContextMenu::states_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("enabled");

    // Nothing is copied before these first rows.
    QTest::newRow("nothing copied: paste entry") << "Heading" << "" << "entry:PasteItem" << false;
    QTest::newRow("nothing copied: paste action") << "Heading" << "" << "action:actionPaste_into" << false;
    QTest::newRow("nothing copied: Edit > Paste") << "Heading" << "" << "action:actionPaste" << false;
    QTest::newRow("magazine: Edit > Copy") << "#project" << "" << "action:actionCopy" << false;
    QTest::newRow("magazine: Edit > Duplicate") << "#project" << "" << "action:actionDuplicate" << false;
    QTest::newRow("heading: Edit > Copy") << "Heading" << "" << "action:actionCopy" << true;
    QTest::newRow("heading: Edit > Duplicate") << "Heading" << "" << "action:actionDuplicate" << true;
    QTest::newRow("heading: Edit > Delete") << "Heading" << "" << "action:actionDelete" << true;
    QTest::newRow("master page: delete entry") << "#master" << "" << "entry:DeleteItem" << false;
    QTest::newRow("master page: delete action") << "#master" << "" << "action:actionDelete" << false;
    QTest::newRow("master page: align") << "#master" << "" << "menu:menuAlign" << false;
    QTest::newRow("magazine: arrange") << "#project" << "" << "menu:menuArrange" << false;
    QTest::newRow("heading: arrange") << "Heading" << "" << "menu:menuArrange" << false;
    QTest::newRow("heading: on press") << "Heading" << "" << "onPress" << true;
    QTest::newRow("heading: convert") << "Heading" << "" << "convert" << true;
    // A block cannot be converted to the kind it already is: 'Heading' refuses Text but accepts
    // Image, and 'Next' refuses Form but accepts Text.
    QTest::newRow("heading: to text") << "Heading" << "" << "convert:Text" << false;
    QTest::newRow("heading: to image") << "Heading" << "" << "convert:Image" << true;
    QTest::newRow("heading: delete") << "Heading" << "" << "entry:DeleteItem" << true;
    QTest::newRow("next: to form") << "Next" << "" << "convert:Form" << false;
    QTest::newRow("next: to text") << "Next" << "" << "convert:Text" << true;
    QTest::newRow("group: align") << "Details/Media" << "" << "menu:menuAlign" << true;
    QTest::newRow("group: on press") << "Details/Media" << "" << "onPress" << false;
    QTest::newRow("group: convert") << "Details/Media" << "" << "convert" << false;
    QTest::newRow("page: align") << "Cover" << "" << "menu:menuAlign" << false;
    QTest::newRow("two blocks: arrange") << "Next,Name" << "" << "menu:menuArrange" << true;
    // 'Media' is a group and 'Clip' lies on another level of the tree, so two selected items are
    // not enough for arranging; the row above has two on the same level.
    QTest::newRow("other levels: arrange") << "Details/Media,Clip" << "" << "menu:menuArrange" << false;
    // Grouping takes page items of one page; the selection's own update leaves the action as the menu set it.
    const QString group = QStringLiteral("action:actionCreateGroupFromSelection");
    // 'Heading' is on 'Cover' and 'Next' is on 'Details', so this selection spans two pages.
    QTest::newRow("two pages: group action") << "Heading,Next" << "" << group << false;
    QTest::newRow("one page: group action") << "Next,Name" << "" << group << true;
    QTest::newRow("copied: paste entry") << "Heading" << "copy" << "entry:PasteItem" << true;
    QTest::newRow("copied: paste action") << "Heading" << "copy" << "action:actionPaste_into" << true;
    QTest::newRow("copied: Edit > Paste") << "Heading" << "copy" << "action:actionPaste" << true;
    // The copied style comes from the page 'Cover'. A block does not take it, while a group does,
    // and the menu entry and the form action have to agree in both cases.
    QTest::newRow("page style at a block: entry") << "Heading" << "copyStyle" << "entry:PasteStyle" << false;
    QTest::newRow("page style at a block: action") << "Heading" << "copyStyle" << "action:actionPaste_style"
                                                   << false;
    QTest::newRow("page style at a group") << "Details/Media" << "copyStyle" << "entry:PasteStyle" << true;
    QTest::newRow("page style at a group: action") << "Details/Media" << "copyStyle"
                                                   << "action:actionPaste_style" << true;
}

void TestEditorContextMenu::states()
{
    QFETCH(QString, selection);
    QFETCH(QString, before);
    QFETCH(QString, target);
    QFETCH(bool, enabled);
    // An empty value goes straight to the selection below. "copy" copies the row's own item by
    // keyboard, whereas "copyStyle" takes the style from 'Cover'.
    if (before == QLatin1String("copy")) {
        QVERIFY(select(selection));
        m_fixture->key(Qt::Key_C, Qt::ControlModifier);
    } else if (before == QLatin1String("copyStyle")) {
        QVERIFY(select(QStringLiteral("Cover")));
        editor()->ui()->actionCopy_style->trigger();
    }
    // Selects again after the copy. For "copyStyle" this is what moves from 'Cover' to the row's
    // item; for "copy" it repeats the selection with something now copied.
    QVERIFY(select(selection));
    QCOMPARE(isEnabled(target), enabled);
    // The project button has to follow the selection both ways: checked for the magazine, and
    // released once an item in the tree is selected.
    if (selection == QLatin1String("#project"))
        QVERIFY(editor()->ui()->pushButtonProject->isChecked());
    else
        QVERIFY(!editor()->ui()->pushButtonProject->isChecked());
}

void TestEditorContextMenu::popsUpAtThePointer()
{
    CContentTreeView *tree = m_fixture->tree();
    // The same point is used for both selections, so the difference in the menu comes from what is
    // selected. The project runs first, which also shows that the delete entry returns after being
    // hidden.
    for (const QString &selection : {QStringLiteral("#project"), QStringLiteral("Heading")}) {
        QVERIFY(select(selection));
        const QPoint pos(20, 10);
        // The event carries the position twice, in viewport and in screen coordinates; the menu is
        // expected at the screen position.
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, tree->viewport()->mapToGlobal(pos));
        QApplication::sendEvent(tree->viewport(), &event);
        QTRY_VERIFY(menu()->isVisible());
        QCOMPARE(menu()->pos(), tree->viewport()->mapToGlobal(pos));
        QCOMPARE(menu()->entry(CContentTreeMenu::DeleteItem)->isVisible(),
                 selection != QLatin1String("#project"));
        // Without this the second pass would find the menu still visible and its wait would prove
        // nothing.
        menu()->hide();
    }
}

// Each entry is connected once, though the window mirrors the form's actions into the menu.
void TestEditorContextMenu::entriesRunOnce()
{
    QUndoStack *stack = editor()->undoStack();
    QVERIFY(select(QStringLiteral("Cover")));
    const QByteArray start = m_fixture->document();
    // Commands are counted by stack index. From index n, adding a page must give n + 1 and
    // duplicating must give n + 2; an entry connected twice would push one command more.
    const int index = stack->index();
    const int pages = editor()->magazine()->pageCount();
    menu()->entry(CContentTreeMenu::AddPage)->trigger();
    QCOMPARE(stack->index(), index + 1);
    QCOMPARE(editor()->magazine()->pageCount(), pages + 1);

    QVERIFY(select(QStringLiteral("Heading")));
    // Looked up after the page was added, and used only until the undo below.
    auto *cover = qobject_cast<CPage *>(m_fixture->object(QStringLiteral("Cover")));
    const int items = cover->itemsCount();
    menu()->entry(CContentTreeMenu::DuplicateItem)->trigger();
    QCOMPARE(stack->index(), index + 2);
    QCOMPARE(cover->itemsCount(), items + 1);

    while (stack->index() > index)
        m_fixture->undo();
    // Adding a page names the master page "Navigation", outside the undo stack.
    QCOMPARE(CEditorSampleFixture::lineDiff(start, m_fixture->document()),
             QStringList({"-                <title>Master</title>",
                          "+                <title>Navigation</title>"}));
    // A fresh snapshot, because the renamed master page survives the undo and a comparison with
    // the first snapshot would always differ.
    const QByteArray beforeConversion = m_fixture->document();

    QVERIFY(select(QStringLiteral("Heading")));
    QAction *toImage = nullptr;
    for (QAction *entry : menu()->conversionEntries()) {
        if (entry->text() == QLatin1String("Image"))
            toImage = entry;
    }
    toImage->trigger();
    QCOMPARE(stack->index(), index + 1);
    // Undoing returned the stack to this index, so the conversion is the command stored at it.
    QCOMPARE(stack->text(index), QStringLiteral("Convert"));
    // The block is looked up by title again after the conversion instead of being held in a
    // pointer across it. An image block has the delegate type Gallery.
    QCOMPARE(qobject_cast<CBlock *>(m_fixture->object(QStringLiteral("Heading")))->delegateType(),
             CBlock::Gallery);
    m_fixture->undo();
    // Joined into one string, so that a failed comparison prints the lines that differ.
    QCOMPARE(CEditorSampleFixture::lineDiff(beforeConversion, m_fixture->document()).join(QLatin1Char('|')),
             QString());
}

// The count is text, and no rules means an empty text rather than "0". A page also counts the
// rules of the blocks on it, so 'Details' shows the one that belongs to 'Next'.
void TestEditorContextMenu::ruleCount_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("count");
    // The sample's 'Next' on 'Details' turns the project's page; the project's own four rules turn pages
    // by keys and swipes.
    QTest::newRow("source") << "Next" << "1";
    QTest::newRow("block without rules") << "Heading" << "";
    QTest::newRow("page without rules") << "Cover" << "";
    QTest::newRow("page of the source") << "Details" << "1";
    QTest::newRow("group without rules") << "Details/Media" << "";
    QTest::newRow("project, source of four and target of one") << "#project" << "5";
}

void TestEditorContextMenu::ruleCount()
{
    QFETCH(QString, selection);
    QFETCH(QString, count);
    QVERIFY(select(selection));
    QCOMPARE(editor()->ui()->buttonOpenActions->text(), count);
}

// Follows the button while rules are added, deleted with their object and restored. With a rule
// from 'Clip' to 'List' added, 'Clip', its group and 'List' show 1, and the page shows 2 together
// with the rule of 'Next'.
void TestEditorContextMenu::ruleCountFollowsRules()
{
    QUndoStack *stack = editor()->undoStack();
    const int index = stack->index();
    QToolButton *button = editor()->ui()->buttonOpenActions;
    QVERIFY(select(QStringLiteral("Clip")));
    QCOMPARE(button->text(), QString());
    CBase *clip = m_fixture->object(QStringLiteral("Clip"));
    const CScriptEntry rule = CTestRules::clickRule(clip, m_fixture->object(QStringLiteral("List")));
    // The button has to change without a new selection, as 'Clip' stays selected while the command
    // runs.
    editor()->execCommand(CScriptUndoCommand::addEntry(rule, clip->path(), nullptr));
    QCOMPARE(clip->scriptAdaptor()->entries().size(), 1);
    QCOMPARE(button->text(), QStringLiteral("1"));
    // Adds an equal rule again. The adaptor then holds two entries, but the button still shows 1,
    // so equal rules count once.
    editor()->execCommand(CScriptUndoCommand::addEntry(rule, clip->path(), nullptr));
    QCOMPARE(clip->scriptAdaptor()->entries().size(), 2);
    QCOMPARE(button->text(), QStringLiteral("1"));
    QVERIFY(select(QStringLiteral("Details/Media")));
    QCOMPARE(button->text(), QStringLiteral("1"));
    QVERIFY(select(QStringLiteral("Details")));
    // One for the rule of 'Next' and one for the two equal rules of 'Clip'.
    QCOMPARE(button->text(), QStringLiteral("2"));
    // The rule of a deleted object (kept by the undo stack) no longer counts for its target.
    QVERIFY(select(QStringLiteral("List")));
    QCOMPARE(button->text(), QStringLiteral("1"));
    QVERIFY(select(QStringLiteral("Clip")));
    // From here on the local clip pointer is not used again; the object is found by its title.
    editor()->deleteSelectedItems();
    QVERIFY(!m_fixture->object(QStringLiteral("Clip")));
    QVERIFY(select(QStringLiteral("List")));
    QCOMPARE(button->text(), QString());
    m_fixture->undo();
    QVERIFY(select(QStringLiteral("List")));
    QCOMPARE(button->text(), QStringLiteral("1"));
    // Thousands of rule holders outside the project (the count then walks the project) change nothing.
    {
        std::vector<std::unique_ptr<CBlock>> outside;
        for (int i = 0; i < 2500; ++i) {
            // These blocks have no parent and so belong to no project, though their rules do
            // target 'List'. They are destroyed at the end of this scope, before the undo loop.
            outside.push_back(std::make_unique<CBlock>(CBlock::Article, nullptr));
            outside.back()->scriptAdaptor()->setEntries(
                {CTestRules::clickRule(outside.back().get(), m_fixture->object(QStringLiteral("List")))});
        }
        // 'List' is already selected, so the selection moves away first and then returns to it as
        // a new one.
        QVERIFY(select(QStringLiteral("Clip")));
        QVERIFY(select(QStringLiteral("List")));
        QCOMPARE(button->text(), QStringLiteral("1"));
        QVERIFY(select(QStringLiteral("Details")));
        QCOMPARE(button->text(), QStringLiteral("2"));
    }
    // Takes back both added rules, leaving the sample as the test found it.
    while (stack->index() > index)
        m_fixture->undo();
}

int main(int argc, char *argv[])
{
    // Has to run before the QApplication is constructed, since Qt reads its platform and display
    // from the environment at that point.
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    QApplication app(argc, argv);
    // The QTEST_MAIN macro would do this; with a hand-written main() it is needed for Qt Test to
    // find data relative to the source.
    QTest::setMainSourcePath(__FILE__);
    TestEditorContextMenu test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_editor_context_menu.moc"
