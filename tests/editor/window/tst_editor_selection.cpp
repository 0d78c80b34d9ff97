// Selection and the current object in the running editor (gui, under xvfb-run) with the sample opened
// through File > Open: clicks on the project tree, the derived lists, the current objects, highlights in
// the view and the controls that follow the selection.
#include "tree/cblock.h"
#include "tree/cblockgroup.h"
#include "ccontentcontroller.h"
#include "ceditor.h"
#include "ceditorsamplefixture.h"
#include "tree/cmagazine.h"
#include "adaptors/cmagazinescriptadaptor.h"
#include "tree/cpage.h"
#include "cundocommand.h"
#include "testmain.h"
#include "ui_ceditor.h"

#include <QApplication>
#include <QPushButton>
#include <QToolButton>
#include <QUndoStack>

namespace {
// An edit that changes nothing and names one object to select after it is pushed, undone or redone.
class NamingCommand : public CUndoCommand
{
public:
    // The id is resolved to an object when the selection is made, so the command still finds its
    // object if paths have shifted.
    explicit NamingCommand(uint id) : CUndoCommand(QStringLiteral("Name")), m_id(id) {}
    QList<uint> changedBaseIds() const override { return {m_id}; }

private:
    uint m_id;
};
}

// Qt Test runs the slots in the order declared, and they all share one fixture and one running
// editor. A test may therefore start with whatever selection, shown page or project the one before
// it left, which is why most of them begin with a plain click that replaces the selection.
class TestEditorSelection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void sampleOpened();
    void clicksSelect();
    void pathOfNothingMakesTheMagazineCurrent();
    void highlightsOnTheShownPage();
    void controlsFollowTheSelection_data();
    void controlsFollowTheSelection();
    void selectionAfterUndoAndRedo();
    // Replaces the sample with another project, so tests that look up titles of the sample have to
    // be declared above it.
    void blankProject();
    void groupSettersSignalEveryCall();

private:
    QString path(const char *title) const { return m_fixture->path(QLatin1String(title)); }
    QStringList paths(const QList<const char *> &titles) const;
    CPageItem::HighlightStateEnum highlight(const char *title) const;
    CEditor *editor() const { return m_fixture->editor(); }
    // Lives from initTestCase to cleanupTestCase, so it is gone while the QApplication in main
    // still exists.
    std::unique_ptr<CEditorSampleFixture> m_fixture;
};

void TestEditorSelection::initTestCase()
{
    m_fixture = std::make_unique<CEditorSampleFixture>();
    // A skip here in initTestCase skips every test of the class. It is taken just for the
    // offscreen platform; on another one a failed start goes on to the checks below, which print
    // the fixture's error text.
    if (!m_fixture->start() && QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("needs a display (run under xvfb-run)");
    QVERIFY2(m_fixture->editor(), qPrintable(m_fixture->error()));
    QVERIFY2(m_fixture->openSample(), qPrintable(m_fixture->error()));
}

void TestEditorSelection::cleanupTestCase()
{
    m_fixture.reset();
}

void TestEditorSelection::sampleOpened()
{
    CBase *clip = m_fixture->object(QStringLiteral("Clip"));
    QVERIFY(clip);
    CBase *group = m_fixture->object(QStringLiteral("Media"), QStringLiteral("Details"));
    QVERIFY(group);
    QCOMPARE(group->type(), CEnums::BlockGroup);
    QCOMPARE(m_fixture->path(QStringLiteral("Clip")), clip->path());
    QVERIFY(m_fixture->row(QStringLiteral("Clip")).isValid());
    QVERIFY(m_fixture->document().startsWith("<?xml"));
    QVERIFY(CEditorSampleFixture::lineDiff(m_fixture->document(), m_fixture->document()).isEmpty());
    // Worked example: "b" replaced by "x" gives "-b" and then "+x", the equal lines "c" and "d"
    // give nothing, and the "e" added at the end gives "+e".
    QCOMPARE(CEditorSampleFixture::lineDiff("a\nb\nc\nd", "a\nx\nc\nd\ne"),
             (QStringList{QStringLiteral("-b"), QStringLiteral("+x"), QStringLiteral("+e")}));
}

// Keeps the order of the titles. Comparing the result with a selection list therefore checks the
// order of selecting too, not just which objects are in it.
QStringList TestEditorSelection::paths(const QList<const char *> &titles) const
{
    QStringList result;
    for (const char *title : titles)
        result.append(path(title));
    return result;
}

// Gives -1, which equals none of the states compared here, when the title names no object or one
// that is not a page item. A wrong title thus fails the comparison instead of passing as a normal
// state.
CPageItem::HighlightStateEnum TestEditorSelection::highlight(const char *title) const
{
    auto *item = qobject_cast<CPageItem *>(m_fixture->object(QLatin1String(title)));
    return item ? item->highlightState() : CPageItem::HighlightStateEnum(-1);
}

void TestEditorSelection::clicksSelect()
{
    QVERIFY(m_fixture->click(QStringLiteral("Clip")));
    // One selected block appears in three lists: all paths, blocks and page items. The lists of
    // pages and groups stay empty.
    const QStringList clip = paths({"Clip"});
    QCOMPARE(editor()->selectedPaths(), clip);
    QCOMPARE(editor()->selectedBlockPaths(), clip);
    QCOMPARE(editor()->selectedPageItemPaths(), clip);
    QVERIFY(editor()->selectedPagePaths().isEmpty());
    QVERIFY(editor()->selectedBlockGroupPaths().isEmpty());
    QCOMPARE(editor()->currentPath(), path("Clip"));
    QVERIFY(editor()->currentBlock());
    QCOMPARE(editor()->currentBlock()->title(), QStringLiteral("Clip"));
    QCOMPARE(editor()->currentPage()->title(), QStringLiteral("Details"));
    QCOMPARE(editor()->currentPagesContainer(), editor()->currentPage());
    QVERIFY(!editor()->currentBlockGroup());

    // Ctrl+click adds to the selection and leaves the block clicked first as the current one. The
    // same Ctrl+click again takes the block out, which brings back the list of one path.
    QVERIFY(m_fixture->click(QStringLiteral("Name"), Qt::ControlModifier));
    QCOMPARE(editor()->selectedPaths(), paths({"Clip", "Name"}));
    QCOMPARE(editor()->selectedBlockPaths(), paths({"Clip", "Name"}));
    QCOMPARE(editor()->currentBlock()->title(), QStringLiteral("Clip"));
    QVERIFY(m_fixture->click(QStringLiteral("Name"), Qt::ControlModifier));
    QCOMPARE(editor()->selectedPaths(), clip);

    // A plain click replaces the selection. A group counts as a page item but not as a block, so
    // the current block becomes null while the current group is set.
    QVERIFY(m_fixture->click(QStringLiteral("Media"), Qt::NoModifier, QStringLiteral("Details")));
    QCOMPARE(editor()->selectedBlockGroupPaths(), paths({"Media"}));
    QCOMPARE(editor()->selectedPageItemPaths(), paths({"Media"}));
    QVERIFY(editor()->selectedBlockPaths().isEmpty());
    QCOMPARE(editor()->currentBlockGroup()->title(), QStringLiteral("Media"));
    QVERIFY(!editor()->currentBlock());

    // A page is no page item, so selecting it empties the list that held the group.
    QVERIFY(m_fixture->click(QStringLiteral("Details")));
    QCOMPARE(editor()->selectedPagePaths(), paths({"Details"}));
    QVERIFY(editor()->selectedPageItemPaths().isEmpty());
    QCOMPARE(editor()->currentBase(), m_fixture->object(QStringLiteral("Details")));
}

void TestEditorSelection::pathOfNothingMakesTheMagazineCurrent()
{
    QVERIFY(m_fixture->click(QStringLiteral("Clip")));
    // The call returns false, yet it does change something: the current object moves from 'Clip'
    // to the magazine, whose path is the empty string. With no current page, the magazine itself
    // is the container for pages.
    QVERIFY(!editor()->setCurrentPath(QStringLiteral("7 7 7")));
    QCOMPARE(editor()->currentBase(), editor()->magazine());
    QCOMPARE(editor()->currentPath(), QString());
    QVERIFY(!editor()->currentPage());
    QCOMPARE(editor()->currentPagesContainer(), editor()->magazine());
    QVERIFY(editor()->selectedBlockPaths().isEmpty());

    // Selects a block again, so that the button below has a current object to move away from.
    QVERIFY(m_fixture->click(QStringLiteral("Clip")));
    QCOMPARE(editor()->currentBlock()->title(), QStringLiteral("Clip"));
    QPushButton *project = editor()->ui()->pushButtonProject;
    // Set unchecked before the click, so that the check afterwards does not pass just because the
    // button was checked already.
    project->setChecked(false);
    QTest::mouseClick(project, Qt::LeftButton);
    QVERIFY(project->isChecked());
    QCOMPARE(editor()->currentBase(), editor()->magazine());
    QCOMPARE(editor()->currentPath(), QString());
}

// A click on the row of 'Details' has the engine show it, Ctrl+Return keeps it; the master page is the
// empty page "0", shown over every page, never on its own.
void TestEditorSelection::highlightsOnTheShownPage()
{
    CBase *details = m_fixture->object(QStringLiteral("Details"));
    CPage *shown = nullptr;
    // Starts at 1 to pass over the master page at index 0 and stops at the first page other than
    // 'Details'. The test needs two different pages to see one left for the other.
    for (int i = 1; i < editor()->magazine()->pageCount() && !shown; ++i) {
        if (editor()->magazine()->pageAt(i) != details)
            shown = editor()->magazine()->pageAt(i);
    }
    QVERIFY(shown);
    QVERIFY(m_fixture->click(shown->title()));
    // The engine may change its page after the click has returned, so the comparison is retried
    // until it holds or times out.
    QTRY_COMPARE(CContentController::currentPage(), shown);
    // The master page is never opened on its own.
    QVERIFY(m_fixture->click(QStringLiteral("Master")));
    m_fixture->key(Qt::Key_Return, Qt::ControlModifier);
    // That nothing changes cannot be polled for, because the value is right from the start. The
    // wait gives an unwanted page change time to happen before the comparison.
    QTest::qWait(50);
    QCOMPARE(CContentController::currentPage(), shown);

    // Created while the other page is still shown, so it counts that page being left for
    // 'Details'. Ctrl+Return on 'Details' afterwards must not raise the count to 2.
    QSignalSpy left(editor()->magazine()->magazineScriptAdaptor(), &CMagazineScriptAdaptor::eventLeavedPage);
    QVERIFY(m_fixture->click(QStringLiteral("Details")));
    QTRY_COMPARE(CContentController::currentPage(), details);
    m_fixture->key(Qt::Key_Return, Qt::ControlModifier);
    QTest::qWait(50);
    QCOMPARE(CContentController::currentPage(), details);
    QCOMPARE(left.count(), 1); // the page shown already is not left again
    QCOMPARE(editor()->magazine()->prevPageTitle(), shown->title());

    QVERIFY(m_fixture->click(QStringLiteral("Clip")));
    // A selected block inside a group brings its group into the highlighted paths.
    QCOMPARE(editor()->highlightedPaths(), paths({"Clip", "Media"}));
    QVERIFY(editor()->isPathHighlighted(path("Media")));
    QVERIFY(!editor()->isPathHighlighted(path("List")));
    QVERIFY(editor()->currentPageHaveSelectedItem());
    QVERIFY(!editor()->masterPageHaveSelectedItem());
    QCOMPARE(highlight("Clip"), CPageItem::ActiveState);
    QCOMPARE(highlight("Media"), CPageItem::ActiveState);
    QCOMPARE(highlight("List"), CPageItem::InactiveState);
    QCOMPARE(highlight("Next"), CPageItem::InactiveState);
    // 'Heading' is not on the shown page, so it stays normal instead of turning inactive like the
    // unselected items around 'Clip'.
    QCOMPARE(highlight("Heading"), CPageItem::NormalState);
    auto *clip = qobject_cast<CPageItem *>(m_fixture->object(QStringLiteral("Clip")));
    QVERIFY(clip->isSelected());

    QVERIFY(m_fixture->click(QStringLiteral("Media"), Qt::NoModifier, QStringLiteral("Details")));
    QStringList highlighted = editor()->highlightedPaths();
    // Both lists are sorted because the order of the highlighted paths is not what is tested here.
    highlighted.sort();
    QStringList expected = paths({"Media", "Clip", "List", "Details"});
    expected.sort();
    QCOMPARE(highlighted, expected);
    QVERIFY(!clip->isSelected());

    // While this flag is on, the items show the normal state whatever is selected. Turning it off
    // brings the states back from the selection, with no new click.
    editor()->setBlocksVisibleOnColorDialog(true);
    for (const char *title : {"Clip", "Media", "List", "Next", "Name"})
        QCOMPARE(highlight(title), CPageItem::NormalState);
    editor()->setBlocksVisibleOnColorDialog(false);
    QCOMPARE(highlight("Media"), CPageItem::ActiveState);
    // 'Clip' is among the highlighted paths at this point and still inactive: being listed there
    // does not by itself make an item active.
    QCOMPARE(highlight("Clip"), CPageItem::InactiveState);
    QCOMPARE(highlight("Next"), CPageItem::InactiveState);

    // The selected block lies outside the shown page, so nothing is highlighted and the items of
    // the shown page go back to normal instead of inactive.
    QVERIFY(m_fixture->click(QStringLiteral("Heading")));
    QVERIFY(editor()->highlightedPaths().isEmpty());
    QVERIFY(!editor()->currentPageHaveSelectedItem());
    QCOMPARE(highlight("Media"), CPageItem::NormalState);
}

void TestEditorSelection::controlsFollowTheSelection_data()
{
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<bool>("upDown");
    QTest::addColumn<bool>("deletes");
    QTest::addColumn<bool>("groups"); // grouping takes page items of one page, no pages
    QTest::newRow("the master page") << QStringList{"Master"} << false << false << false;
    QTest::newRow("a block") << QStringList{"Heading"} << true << true << true;
    // With two items selected, moving up and down is off, while deleting and grouping still work.
    QTest::newRow("two blocks") << QStringList{"Heading", "Pictures"} << false << true << true;
    QTest::newRow("a page of many") << QStringList{"Details"} << true << true << false;
}

void TestEditorSelection::controlsFollowTheSelection()
{
    QFETCH(QStringList, titles);
    QFETCH(bool, upDown);
    QFETCH(bool, deletes);
    QFETCH(bool, groups);
    // The first title is clicked without a modifier, which drops the selection of the previous
    // data row; the others are added with Ctrl. For "Heading" and "Pictures" this ends with two
    // paths, which is checked before the controls are read.
    for (int i = 0; i < titles.size(); ++i)
        QVERIFY(m_fixture->click(titles.at(i), i == 0 ? Qt::NoModifier : Qt::ControlModifier));
    QCOMPARE(editor()->selectedPaths().size(), titles.size());
    Ui::CEditor *ui = editor()->ui();
    QCOMPARE(ui->commandLinkButtonItemUp->isEnabled(), upDown);
    QCOMPARE(ui->commandLinkButtonItemDown->isEnabled(), upDown);
    QCOMPARE(ui->commandLinkButtonDeleteItem->isEnabled(), deletes);
    QCOMPARE(ui->actionCreateGroupFromSelection->isEnabled(), groups);
}

void TestEditorSelection::selectionAfterUndoAndRedo()
{
    // Opened anew, so that the test does not depend on the state the earlier ones left.
    QVERIFY(m_fixture->openSample());
    QVERIFY(m_fixture->click(QStringLiteral("Heading")));
    editor()->execCommand(new NamingCommand(m_fixture->object(QStringLiteral("Clip"))->id()));
    QCOMPARE(editor()->selectedPaths(), paths({"Clip"}));
    m_fixture->undo();
    // Undo does not return to 'Heading', which was selected before the command. With the command
    // undone the selection falls to path "0", the master page, and redo selects the named object
    // again.
    QCOMPARE(editor()->selectedPaths(), QStringList{QStringLiteral("0")});
    QCOMPARE(editor()->currentPage()->title(), QStringLiteral("Master"));
    m_fixture->redo();
    QCOMPARE(editor()->selectedPaths(), paths({"Clip"}));
}

// A new blank project selects its first page after the master page and asks nothing.
void TestEditorSelection::blankProject()
{
    // Unchanged, so no save question comes first.
    editor()->undoStack()->setClean();
    // Emptied first, so that the check of the box texts below sees just what the new project
    // brought up.
    m_fixture->clearBoxes();
    QVERIFY2(m_fixture->newBlankProject(), qPrintable(m_fixture->error()));
    QCOMPARE(editor()->magazine()->pageCount(), 2);
    // Retried, because the first page may be selected only after the new project has been set up.
    QTRY_COMPARE(editor()->selectedPaths(), QStringList{QStringLiteral("1")});
    QCOMPARE(editor()->currentPage()->title(), QStringLiteral("Page 1"));
    QVERIFY2(m_fixture->boxTexts().isEmpty(), qPrintable(m_fixture->boxTexts().join(QLatin1Char('|'))));
    // Two top-level pages: the only page besides the master page may not be moved or deleted.
    QVERIFY(!editor()->ui()->commandLinkButtonDeleteItem->isEnabled());
    QVERIFY(!editor()->ui()->commandLinkButtonItemUp->isEnabled());
}

// The view's QML hears of every call, also with the value it had.
void TestEditorSelection::groupSettersSignalEveryCall()
{
    // The second round of the loop sets the values the first one left. Counts of 2 thus show that
    // an equal value is announced as well; a setter returning early would give at most 1.
    QSignalSpy x(editor(), &CEditor::groupXChanged);
    QSignalSpy y(editor(), &CEditor::groupYChanged);
    for (int i = 0; i < 2; ++i) {
        editor()->setGroupX(0.25f);
        editor()->setGroupY(0.5f);
    }
    QCOMPARE(x.count(), 2);
    QCOMPARE(y.count(), 2);
    QCOMPARE(editor()->groupX(), 0.25f);
    QCOMPARE(editor()->groupY(), 0.5f);
}

int main(int argc, char *argv[])
{
    // Has to come before the QApplication, whose constructor reads the environment, for instance
    // to choose the platform plugin.
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    QApplication app(argc, argv);
    // QTEST_MAIN would do this; a main written by hand has to do it itself for Qt Test to find
    // test data relative to the source.
    QTest::setMainSourcePath(__FILE__);
    TestEditorSelection test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_editor_selection.moc"
