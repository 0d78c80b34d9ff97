// What the main window derives from its selection, without a window: paths by kind, the page flags, the
// highlighted paths and the protection of the master page. Runs inside tst_editing.
#include "tree/cblock.h"
#include "tree/cblockgroup.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "cselectionpaths.h"

#include <QTest>

namespace {
// Master "0" holds Logo; P "1" holds the sub-page S (with E), the group G (A, B and the group H with C) and
// D; Q "2" holds F.
struct Project
{
    // Creation order fixes the paths, since a path is the chain of rows from the magazine down. E,
    // the first child of S, which is the first child of P, is "1 0 0", and C is "1 1 2 0".
    Project()
    {
        CMagazine *magazine = project.magazine();
        CPage *master = page(magazine, QStringLiteral("Master"));
        block(master, QStringLiteral("Logo"));
        CPage *p = page(magazine, QStringLiteral("P"));
        block(page(p, QStringLiteral("S")), QStringLiteral("E"));
        CBase *g = group(p, QStringLiteral("G"));
        block(g, QStringLiteral("A"));
        block(g, QStringLiteral("B"));
        block(group(g, QStringLiteral("H")), QStringLiteral("C"));
        block(p, QStringLiteral("D"));
        block(page(magazine, QStringLiteral("Q")), QStringLiteral("F"));
    }
    // Taking the container base lets the same helper make top-level pages from the magazine and
    // sub-pages from a page.
    CPage *page(CPagesContainer *parent, const QString &title)
    {
        CPage *created = parent->createPage();
        return named(created, title);
    }
    CBase *group(CBase *parent, const QString &title)
    {
        return named(parent->createChild(CEnums::BlockGroup, QString()), title);
    }
    void block(CBase *parent, const QString &title)
    {
        named(parent->createChild(CEnums::Block, QStringLiteral("Article")), title);
    }
    // The template keeps the static type of its argument, so page() gets a CPage back without a
    // cast while objects stores plain CBase pointers.
    template<typename T>
    T *named(T *base, const QString &title)
    {
        base->setTitle(title);
        // Titles serve as keys and must stay unique in the tree: a second insert under the same
        // title would replace the first object.
        objects.insert(title, base);
        return base;
    }
    // The paths of the titled objects; a title of no object stands for itself (a path naming nothing).
    QStringList paths(const QString &titles) const
    {
        QStringList result;
        // Blanks around a title are trimmed after the split, so "D, G" gives D and G. Order and
        // repeats are kept, which lets the tests compare whole lists.
        for (const QString &title : titles.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString trimmed = title.trimmed();
            result.append(objects.contains(trimmed) ? objects.value(trimmed)->path() : trimmed);
        }
        return result;
    }
    // An unknown title gives a null page, which is how the rows without a page are expressed.
    CPage *pageTitled(const QString &title) const { return qobject_cast<CPage *>(objects.value(title)); }

    CProject project;
    // Borrowed pointers: the objects belong to the tree under project.
    QHash<QString, CBase *> objects;
};
}

class TestEditingSelection : public QObject
{
    Q_OBJECT

private slots:
    void pathsByKind_data();
    void pathsByKind();
    void itemOnPage_data();
    void itemOnPage();
    void highlighted_data();
    void highlighted();
    void protection_data();
    void protection();
};

// The expected columns hold titles too; the test turns them into paths through the same tree as
// the selection.
void TestEditingSelection::pathsByKind_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("pages");
    QTest::addColumn<QString>("items");
    QTest::addColumn<QString>("groups");
    QTest::addColumn<QString>("blocks");
    QTest::newRow("block in a group") << "A" << "" << "A" << "" << "A";
    // D stands before G here although G has the lower row in P, so sorting by tree position would
    // fail this row.
    QTest::newRow("order of the selection kept") << "D, G, P, S" << "P, S" << "D, G" << "G" << "D";
    // The enclosing group G is not reported: a selected object stands for itself and brings in no
    // ancestor.
    QTest::newRow("nested group") << "H, C" << "" << "H, C" << "H" << "C";
    // The leading comma is a marker that pathsByKind() reads to add the magazine's empty path.
    QTest::newRow("magazine and a path of nothing") << ", 7 7 7" << "" << "" << "" << "";
}

void TestEditingSelection::pathsByKind()
{
    QFETCH(QString, selected);
    QFETCH(QString, pages);
    QFETCH(QString, items);
    QFETCH(QString, groups);
    QFETCH(QString, blocks);
    Project tree;
    QStringList paths = tree.paths(selected);
    // paths() skips empty parts, so the empty path of the magazine has to be put in by hand.
    if (selected.startsWith(QLatin1Char(',')))
        paths.prepend(QString());
    const CSelectionPaths::Kinds kinds = CSelectionPaths::byKind(&tree.project, paths);
    QCOMPARE(kinds.pages, tree.paths(pages));
    QCOMPARE(kinds.pageItems, tree.paths(items));
    QCOMPARE(kinds.groups, tree.paths(groups));
    QCOMPARE(kinds.blocks, tree.paths(blocks));
}

void TestEditingSelection::itemOnPage_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("onPage");
    // C lies two groups deep, in H inside G, and still counts as an item on P.
    QTest::newRow("block inside groups") << "P, C" << "P" << true;
    QTest::newRow("group") << "G" << "P" << true;
    QTest::newRow("the page itself") << "P" << "P" << false;
    // The nearest page decides: E belongs to S, and S lying in P does not make E an item on P.
    QTest::newRow("block of a sub-page is not on the page") << "E" << "P" << false;
    QTest::newRow("block of the sub-page") << "E" << "S" << true;
    QTest::newRow("other page") << "A, D" << "Q" << false;
    QTest::newRow("no page") << "A" << "" << false;
}

void TestEditingSelection::itemOnPage()
{
    QFETCH(QString, selected);
    QFETCH(QString, page);
    QFETCH(bool, onPage);
    Project tree;
    const QStringList paths = tree.paths(selected);
    QCOMPARE(CSelectionPaths::hasItemOnPage(&tree.project, paths, tree.pageTitled(page)), onPage);
}

// The expected order matters, because the lists are compared element by element.
void TestEditingSelection::highlighted_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("highlighted");
    // After the group come its contents in depth-first order, then its ancestors up to and
    // including the page.
    QTest::newRow("group: itself, inside, ancestors") << "P" << "G" << "G, A, B, H, C, P";
    // For a block the walk upwards ends at the outermost group, so P is missing here, unlike in
    // the row above.
    QTest::newRow("block: itself and its groups") << "P" << "C" << "C, H, G";
    QTest::newRow("block on the page") << "P" << "D" << "D";
    // A brings in A and G; B then adds just itself, because G is already listed.
    QTest::newRow("two blocks of a group, each path once") << "P" << "A, B" << "A, G, B";
    QTest::newRow("block of a sub-page") << "P" << "E" << "E";
    QTest::newRow("master page's block under another page") << "Q" << "Logo" << "Logo";
    QTest::newRow("master page's block follows the shown page's") << "P" << "D, Logo" << "D, Logo";
    QTest::newRow("block of a page not shown") << "P" << "F" << "";
    QTest::newRow("a page selected") << "P" << "P" << "";
    // Without a shown page A drops out, while Logo stays because the master page is passed
    // separately.
    QTest::newRow("no page shown") << "" << "A, Logo" << "Logo";
}

void TestEditingSelection::highlighted()
{
    QFETCH(QString, shown);
    QFETCH(QString, selected);
    QFETCH(QString, highlighted);
    Project tree;
    const QStringList paths = CSelectionPaths::highlighted(&tree.project, tree.pageTitled(shown),
                                                           tree.pageTitled(QStringLiteral("Master")),
                                                           tree.paths(selected));
    QCOMPARE(paths, tree.paths(highlighted));
}

void TestEditingSelection::protection_data()
{
    QTest::addColumn<bool>("masterSelected");
    QTest::addColumn<bool>("magazineCurrent");
    QTest::addColumn<bool>("topLevelPageCurrent");
    QTest::addColumn<int>("topLevelPages");
    QTest::addColumn<bool>("isProtected");
    // Five pages in this row and the next rule out the page count as the reason for the
    // protection.
    QTest::newRow("master page selected") << true << false << false << 5 << true;
    QTest::newRow("magazine current") << false << true << false << 5 << true;
    // Two top-level pages are still protected and three are not, so these two rows pin the limit
    // from both sides.
    QTest::newRow("one of two top-level pages") << false << false << true << 2 << true;
    QTest::newRow("one of three top-level pages") << false << false << true << 3 << false;
    // The page count matters just when a top-level page is current; with a block current, two
    // pages protect nothing.
    QTest::newRow("a block with two pages") << false << false << false << 2 << false;
}

void TestEditingSelection::protection()
{
    QFETCH(bool, masterSelected);
    QFETCH(bool, magazineCurrent);
    QFETCH(bool, topLevelPageCurrent);
    QFETCH(int, topLevelPages);
    QFETCH(bool, isProtected);
    // The rule works on plain flags and a count, so no project is built here.
    CSelectionPaths::Protection state;
    state.masterPageSelected = masterSelected;
    state.magazineCurrent = magazineCurrent;
    state.topLevelPageCurrent = topLevelPageCurrent;
    state.topLevelPages = topLevelPages;
    QCOMPARE(CSelectionPaths::isProtected(state), isProtected);
}

// Lets a shared test program run this class beside others; the result is zero when all tests
// passed, otherwise the number of failures.
int runEditingSelectionTests(int argc, char *argv[])
{
    TestEditingSelection test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_editing_selection.moc"
