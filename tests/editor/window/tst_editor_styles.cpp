// The style operations in the running editor with the sample (gui, under xvfb-run), through the Format
// menu's actions: copying and pasting a style, the page's blocks style, named styles in the settings with
// their menu entries and box, and the default style of a new project. Undo gives back the document byte
// for byte (the styled marker aside where paste sets it directly).
#include "ceditor.h"
#include "ceditorhooks.h"
#include "ceditorsamplefixture.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cpageitem.h"
#include "styles/cstyle.h"
#include "styles/cstylefont.h"
#include "styles/cstylemagazine.h"
#include "testmain.h"
#include "ui_ceditor.h"

#include <QApplication>
#include <QMenu>
#include <QSettings>
#include <QUndoStack>

namespace {
// Names given to changesSince() as differences to leave out. The tests click blocks after taking
// their snapshot, and a click is no step on the undo stack, so Undo does not take the selection
// back.
const QStringList selectionMarkers = {QStringLiteral("childIsSelected"), QStringLiteral("childIndex")};

// The objects a style of the settings loads: the object and its plugged objects, all the way down.
int loadedObjects(CAbstractGeneratedClass *object)
{
    int count = 1;
    for (const QString &name : object->pluggedObjectNames())
        count += loadedObjects(object->getPluggedObject(name));
    return count;
}

// Finds the entry by its "name" property, not by its caption, and returns null if there is none.
// An action without the property reads as an empty string, so an empty name would match such an
// action.
QAction *styleEntry(const CEditor *editor, const QString &name)
{
    for (QAction *entry : editor->ui()->menuUsers_style->actions()) {
        if (entry->property("name").toString() == name)
            return entry;
    }
    return nullptr;
}
}

// The tests share one running editor, held by the fixture, and reopen the sample before each test.
// The exact undo counts rely on this: they start from an empty stack.
class TestEditorStyles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pasteStyle();
    void pastePageStyle();
    void pageBlocksStyle();
    void namedStyles_data();
    void namedStyles();
    void userStyleBox();
    void defaultStyle();

private:
    CEditor *editor() const { return m_fixture.editor(); }
    QUndoStack *stack() const { return editor()->undoStack(); }
    // The title must belong to an object of the open document, as the result of the lookup is
    // dereferenced directly.
    CStyle *styleOf(const QString &title) const { return m_fixture.object(title)->style(); }
    void newStyleNamed(const QString &name);

    CEditorSampleFixture m_fixture;
};

void TestEditorStyles::initTestCase()
{
    // If this fails, Qt Test runs none of the test functions, so they need not check that the
    // editor is there.
    QVERIFY2(m_fixture.start(), qPrintable(m_fixture.error()));
}

void TestEditorStyles::init()
{
    QVERIFY2(m_fixture.openSample(), qPrintable(m_fixture.error()));
}

// Runs after a failed test too. The text hook is not tied to a test object, so it would otherwise
// answer the next test's dialog.
void TestEditorStyles::cleanup()
{
    CEditorHooks::setTextInputHook({});
    m_fixture.setButtonToClick(QString());
}

// Triggers "New style" and answers its name dialog with the given name. A failed check in here
// returns only from this helper: the test is marked as failed, but the caller goes on.
void TestEditorStyles::newStyleNamed(const QString &name)
{
    // The name is captured by value because the hook stays set after this function returns. A
    // dialog with another title, label or preset text gets ok = false, which counts as cancelled,
    // so the style is not made and the caller's checks fail.
    CEditorHooks::setTextInputHook([name](const QString &title, const QString &label, const QString &text,
                                          bool *ok) {
        *ok = title == QLatin1String("Create new style") && label == QLatin1String("Style name")
              && text == QLatin1String("new");
        return name;
    });
    QVERIFY(m_fixture.trigger(QStringLiteral("actionNew_style")));
}

// A block's style with the page's background and its styled flag; Undo keeps the flag.
void TestEditorStyles::pasteStyle()
{
    const QByteArray before = m_fixture.document();
    QVERIFY(m_fixture.click(QStringLiteral("Heading")));
    // Set directly on the object and not through the undo stack, so the paste below is still the
    // first and only step.
    static_cast<CPageItem *>(m_fixture.object(QStringLiteral("Heading")))->setIsStyled(true);
    QVERIFY(m_fixture.trigger(QStringLiteral("actionCopy_style")));
    QVERIFY(m_fixture.click(QStringLiteral("Next")));
    QVERIFY(m_fixture.trigger(QStringLiteral("actionPaste_style")));
    QCOMPARE(stack()->count(), 1);
    QCOMPARE(stack()->text(0), QStringLiteral("Paste style"));
    CStyle *next = styleOf(QStringLiteral("Next"));
    QCOMPARE(next->font()->familyStr(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(next->font()->sizeStr(), QStringLiteral("48"));
    QCOMPARE(next->pageItemOpacityStr(), QStringLiteral("0.9"));
    QCOMPARE(next->pageBackgroundColorStr(), QStringLiteral("#20303a"));
    // The same object is asked before and after Undo, which shows that the flag outlives the step
    // that set it.
    auto *item = static_cast<CPageItem *>(m_fixture.object(QStringLiteral("Next")));
    QVERIFY(item->isStyled());
    m_fixture.undo();
    QVERIFY(item->isStyled());
    // isStyled is left out for two blocks: Heading, where the test set it by hand, and Next, where
    // the paste did.
    const QString changes = m_fixture.changesSince(before, selectionMarkers + QStringList{"isStyled"});
    QVERIFY2(changes.isEmpty(), qPrintable(changes));
}

// A page's style is not pasted on a block; on a group it is.
void TestEditorStyles::pastePageStyle()
{
    QVERIFY(m_fixture.click(QStringLiteral("Cover")));
    QVERIFY(m_fixture.trigger(QStringLiteral("actionCopy_style")));
    QVERIFY(m_fixture.click(QStringLiteral("Heading")));
    QVERIFY(m_fixture.trigger(QStringLiteral("actionPaste_style")));
    // The refused paste leaves no step behind. It does not drop the copied style either, as the
    // next paste uses it without a new copy.
    QCOMPARE(stack()->count(), 0);
    QVERIFY(m_fixture.click(QStringLiteral("Media")));
    QVERIFY(m_fixture.trigger(QStringLiteral("actionPaste_style")));
    QCOMPARE(stack()->count(), 1);
    QCOMPARE(stack()->text(0), QStringLiteral("Paste style"));
    QCOMPARE(styleOf(QStringLiteral("Media"))->pageBackgroundColorStr(), QStringLiteral("#20303a"));
}

void TestEditorStyles::pageBlocksStyle()
{
    const QByteArray before = m_fixture.document();
    QVERIFY(m_fixture.click(QStringLiteral("Heading")));
    QVERIFY(m_fixture.trigger(QStringLiteral("actionApply_current_style_to_page")));
    QCOMPARE(stack()->count(), 1);
    QCOMPARE(stack()->text(0), QStringLiteral("Set page blocks style"));
    QCOMPARE(styleOf(QStringLiteral("Cover"))->font()->familyStr(), QStringLiteral("DejaVu Sans"));
    // The font has moved up to the page: Cover now gives the family, while Heading's own value is
    // the inherited marker. Pictures, which was not selected, is marked as inheriting as well.
    QCOMPARE(styleOf(QStringLiteral("Heading"))->font()->familyValue(), QString(CStyle::inheritedValue));
    QCOMPARE(styleOf(QStringLiteral("Pictures"))->pageItemBackgroundColorValue(),
             QString(CStyle::inheritedValue));
    // One Undo must bring back the page and its blocks together, since the whole operation is a
    // single step.
    m_fixture.undo();
    const QString changes = m_fixture.changesSince(before, selectionMarkers);
    QVERIFY2(changes.isEmpty(), qPrintable(changes));
}

// The refused names would clash with a group already in use or cannot name a single group.
// QSettings takes a slash as a separator, so "a/b" would become group b inside group a.
void TestEditorStyles::namedStyles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("kept");
    QTest::newRow("mine") << "mine" << true;
    QTest::newRow("the window's group") << "Window" << false;
    QTest::newRow("the default style's group") << "defaultStyle" << false;
    QTest::newRow("a slash") << "a/b" << false;
    QTest::newRow("a backslash") << "a\\b" << false;
    QTest::newRow("empty") << "" << false;
}

// A usable name gets its two groups and one menu entry; any other name writes nothing.
void TestEditorStyles::namedStyles()
{
    QFETCH(QString, name);
    QFETCH(bool, kept);
    // Both are taken before the style is made, as a refused name must leave them exactly as they
    // were.
    const QStringList groups = QSettings().childGroups();
    const int entries = editor()->ui()->menuUsers_style->actions().size();
    QVERIFY(m_fixture.click(QStringLiteral("Heading")));
    newStyleNamed(name);
    QSettings settings;
    if (!kept) {
        QCOMPARE(settings.childGroups(), groups);
        QCOMPARE(editor()->ui()->menuUsers_style->actions().size(), entries);
        // The list of top groups cannot show a style written into "Window" when that group exists
        // already, so its subgroups are looked at too.
        settings.beginGroup(QStringLiteral("Window"));
        QVERIFY(!settings.childGroups().contains(QStringLiteral("style")));
        return;
    }
    settings.beginGroup(name);
    QCOMPARE(settings.childGroups(), (QStringList{"magazineStyle", "style"}));
    QVERIFY(styleEntry(editor(), name));
    QCOMPARE(styleEntry(editor(), name)->text(), name);
    // remove() works relative to the open group. Without endGroup() it would look for mine/mine
    // and leave the style in the settings.
    settings.endGroup();
    settings.remove(name);
}

// The entry's box; Apply loads the style as one step per object, all undone to the document of before;
// Delete removes the group and the entry.
void TestEditorStyles::userStyleBox()
{
    QVERIFY(m_fixture.click(QStringLiteral("Heading")));
    newStyleNamed(QStringLiteral("mine"));
    QAction *entry = styleEntry(editor(), QStringLiteral("mine"));
    QVERIFY(entry);
    // Taken after the style was made, so the comparison at the end covers just what Apply and its
    // undo do.
    const QByteArray before = m_fixture.document();
    m_fixture.clearBoxes();
    // Cancel comes first, to read the box while checking that opening it changes nothing in the
    // document.
    m_fixture.setButtonToClick(QStringLiteral("Cancel"));
    entry->trigger();
    QCOMPARE(m_fixture.boxes().size(), 1);
    const CEditorSampleFixture::Box box = m_fixture.boxes().first();
    QCOMPARE(box.title, QStringLiteral("User style"));
    QCOMPARE(box.text, QStringLiteral("Selected style: mine"));
    QCOMPARE(box.buttonTexts, (QStringList{"Apply", "Delete", "Save", "Cancel"}));
    QCOMPARE(stack()->count(), 0);

    m_fixture.setButtonToClick(QStringLiteral("Apply"));
    entry->trigger();
    CMagazine *magazine = editor()->magazine();
    // Apply loads two trees, the style and the magazine style, with one step per object. Trees of
    // 4 and 3 objects would make 7 steps.
    const int steps = loadedObjects(magazine->style()) + loadedObjects(magazine->magazineStyle());
    QCOMPARE(stack()->count(), steps);
    for (int i = 0; i < steps; ++i)
        QCOMPARE(stack()->text(i), QStringLiteral("Set magazine style"));
    QCOMPARE(magazine->style()->font()->familyStr(), QStringLiteral("DejaVu Sans"));
    // Taking back all the steps, however many there are, must end at the document from before
    // Apply.
    while (stack()->canUndo())
        m_fixture.undo();
    const QString changes = m_fixture.changesSince(before, selectionMarkers);
    QVERIFY2(changes.isEmpty(), qPrintable(changes));

    m_fixture.setButtonToClick(QStringLiteral("Delete"));
    entry->trigger();
    QVERIFY(!QSettings().childGroups().contains(QStringLiteral("mine")));
    // The settings group is gone when trigger() returns, but the menu entry may need the event
    // loop to go. It is looked up by name again, as the old pointer may no longer be valid.
    QTRY_VERIFY(!styleEntry(editor(), QStringLiteral("mine")));
}

// The default style goes to every new project until it is cleared.
void TestEditorStyles::defaultStyle()
{
    QVERIFY2(m_fixture.newBlankProject(), qPrintable(m_fixture.error()));
    const QByteArray blank = m_fixture.document();
    const QString builtInFamily = editor()->magazine()->style()->font()->familyStr();
    // If the built-in family were already DejaVu Sans, the check after setting the default would
    // pass without the default being applied.
    QVERIFY(builtInFamily != QLatin1String("DejaVu Sans"));

    QVERIFY2(m_fixture.openSample(), qPrintable(m_fixture.error()));
    QVERIFY(m_fixture.click(QStringLiteral("Heading")));
    QVERIFY(m_fixture.trigger(QStringLiteral("actionSet_style_as_default")));
    QVERIFY2(m_fixture.newBlankProject(), qPrintable(m_fixture.error()));
    QCOMPARE(editor()->magazine()->style()->font()->familyStr(), QStringLiteral("DejaVu Sans"));

    QVERIFY(m_fixture.trigger(QStringLiteral("actionClear_default_style")));
    QVERIFY(!QSettings().childGroups().contains(QStringLiteral("defaultStyle")));
    // With the default cleared, a new project must match the first blank one in full, not just in
    // its font.
    QVERIFY2(m_fixture.newBlankProject(), qPrintable(m_fixture.error()));
    // Each new project has its own save time.
    const QString changes = m_fixture.changesSince(blank, {QStringLiteral("savedTime")});
    QVERIFY2(changes.isEmpty(), qPrintable(changes));
}

int main(int argc, char *argv[])
{
    // Comes before the QApplication, which reads its platform and display settings from the
    // environment when constructed.
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    QApplication app(argc, argv);
    TestEditorStyles test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_editor_styles.moc"
