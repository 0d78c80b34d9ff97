// The decisions behind adding and deleting pages, widgets and groups, without a window: where a new block
// goes (also through the create command, past sub-pages), how a new control is shaped, the file a new block
// asks for, the container of a group of the selection, the selection checks, the deletion guard, the paths
// a deletion needs, the nested-page search and the command of an added (or dropped) block; and the
// arrangement's: the items an alignment or a layout works on, the rows of a step up or down, the move
// refusals, the step, move and conversion commands and the arrange actions' choices; and the paste and
// duplicate commands with their refusals. Run by tst_editing's main.
#include "tree/cblock.h"
#include "tree/cblockgroup.h"
#include "kinds/controls/ccontrolsdelegate.h"
#include "ccreateitemcommand.h"
#include "ceditorcontentmodel.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "pageedits.h"
#include "arrangeedits.h"
#include "ceditorclipboard.h"
#include "clipboardedits.h"
#include "cstylesetcommand.h"
#include "styleedits.h"
#include "styles/cstyle.h"
#include "cundocommand.h"

#include <QTest>

#include <memory>
#include <QUndoStack>

namespace {
// The master page "M", then "A" holding the sub-page "A/sub", the blocks "a0", "a1" and the group "g" with
// the blocks "g0", "g1"; then "B" with the block "b0". Objects are found by title.
struct Project
{
    // The order of creation fixes the paths that tests spell out as numbers: "M" is "0", "A" is
    // "1" and "B" is "2"; inside "A" the sub-page is "1 0" and the blocks are "1 1" and "1 2".
    // Adding an object in between shifts these rows and breaks the tables that use them.
    Project()
    {
        magazine = project.magazine();
        add(magazine->createPage(), QStringLiteral("M"));
        CPage *a = add(magazine->createPage(), QStringLiteral("A"));
        add(a->createPage(), QStringLiteral("A/sub"));
        block(a, QStringLiteral("a0"));
        block(a, QStringLiteral("a1"));
        CBase *group = add(a->createChild(CEnums::BlockGroup, QString()), QStringLiteral("g"));
        block(group, QStringLiteral("g0"));
        block(group, QStringLiteral("g1"));
        block(add(magazine->createPage(), QStringLiteral("B")), QStringLiteral("b0"));
        model.setProject(&project);
        model.reset();
    }
    // Returns the object with its own type, so that a page can be registered and then used at once
    // to create children. A title used twice would replace the earlier entry in the hash, so
    // titles must be unique.
    template<typename T>
    T *add(T *base, const QString &title)
    {
        base->setTitle(title);
        bases.insert(title, base);
        return base;
    }
    void block(CBase *parent, const QString &title)
    {
        add(parent->createChild(CEnums::Block, QStringLiteral("Article")), title);
    }
    // An empty or unknown title gives a null pointer. The data tables rely on this: an empty
    // column means "no such object".
    CBase *operator[](const QString &title) const { return bases.value(title); }
    QString path(const QString &title) const
    {
        // An empty title stands for the project root, whose path is empty. Any other title must be
        // in the tree, since the lookup result is dereferenced.
        return title.isEmpty() ? QString() : bases.value(title)->path();
    }
    QStringList paths(const QString &titles) const
    {
        QStringList result;
        // Empty parts are skipped so that an empty text gives an empty list; without this it would
        // give one empty path, which names the root.
        for (const QString &title : titles.split(QLatin1Char(','), Qt::SkipEmptyParts))
            result.append(path(title));
        return result;
    }
    QStringList itemTitles(const QString &container) const
    {
        // Lists the items of a page or group, which is not the same as its child rows: for "A" it
        // gives "a0", "a1" and "g", without the sub-page. The title must name an items container,
        // as the cast is not checked.
        auto *items = dynamic_cast<CItemsContainer *>(bases.value(container));
        QStringList titles;
        for (int index = 0; index < items->itemsCount(); ++index)
            titles.append(items->itemAt(index)->title());
        return titles;
    }

    // Declared before the model so that it is destroyed after it; the model holds a pointer to
    // this project.
    CProject project{nullptr, true};
    CMagazine *magazine = nullptr;
    CEditorContentModel model{nullptr, true};
    // Pointers for lookup, not ownership. The keys stay as registered, so an object is still found
    // under its first title after a test retitles it.
    QHash<QString, CBase *> bases;
};
}

// Most tests build a fresh Project, address its objects by title and call the free functions from
// the edit headers, so no tree is carried from one data row to the next. Commands are either just
// inspected, and then freed by a unique_ptr, or pushed on a local undo stack that runs and owns
// them. Several slots bear the name of the function they test, which is why those calls need the
// leading "::".
class TestEditingPages : public QObject
{
    Q_OBJECT

private slots:
    void newBlockPlace_data();
    void newBlockPlace();
    void newBlockOnTop();
    void shapeNewControl_data();
    void shapeNewControl();
    void fileQueryForNewBlock_data();
    void fileQueryForNewBlock();
    void groupTargetContainer();
    void pageItemChecks_data();
    void pageItemChecks();
    void deletionAllowed_data();
    void deletionAllowed();
    void pathsWithoutDescendants_data();
    void pathsWithoutDescendants();
    void firstNestedPage();
    void arrangedItems();
    void stepRows_data();
    void stepRows();
    void moveAndConvertCommands();
    void moveRefusal_data();
    void moveRefusal();
    void stepCommands();
    void arrangeChoices_data();
    void arrangeChoices();
    void addBlockCommand();
    void pasteCommands_data();
    void pasteCommands();
    void duplicateCommand();
    void groupAndDeleteCommands();
    void stylePaste_data();
    void stylePaste();
    void styleCommandTargets();
    void copiedStyleAndSelection();
    void settingsStyleCommand();
};

// The first four columns are titles, with an empty one passed as null. Together the rows give the
// precedence: a current group or page takes the block itself, a current block passes it to its
// parent, then comes the current page, and last the shown page. With nothing to go by the
// container is null and the index -1.
void TestEditingPages::newBlockPlace_data()
{
    QTest::addColumn<QString>("currentBase");
    QTest::addColumn<QString>("currentBlock");
    QTest::addColumn<QString>("currentPage");
    QTest::addColumn<QString>("shownPage");
    QTest::addColumn<QString>("container");
    QTest::addColumn<int>("index");
    QTest::newRow("current group: first in it") << "g" << "" << "A" << "B" << "g" << 0;
    QTest::newRow("current page: first on it") << "A" << "" << "A" << "B" << "A" << 0;
    QTest::newRow("current block: first in its page") << "a1" << "a1" << "A" << "B" << "A" << 0;
    QTest::newRow("block in a group: first in the group") << "g1" << "g1" << "A" << "" << "g" << 0;
    QTest::newRow("no base, current page") << "" << "" << "A" << "B" << "A" << 0;
    QTest::newRow("nothing current: the shown page") << "" << "" << "" << "B" << "B" << 0;
    QTest::newRow("nothing at all") << "" << "" << "" << "" << "" << -1;
}

void TestEditingPages::newBlockPlace()
{
    QFETCH(QString, currentBase);
    QFETCH(QString, currentBlock);
    QFETCH(QString, currentPage);
    QFETCH(QString, shownPage);
    QFETCH(QString, container);
    QFETCH(int, index);
    Project p;
    // qobject_cast turns null into null, so an empty title reaches the function as a missing
    // argument.
    const BlockPlace place = ::newBlockPlace(p[currentBase], qobject_cast<CBlock *>(p[currentBlock]),
                                             qobject_cast<CPage *>(p[currentPage]),
                                             qobject_cast<CPage *>(p[shownPage]));
    QCOMPARE(place.container, p[container]);
    QCOMPARE(place.index, index);
}

// The place is counted among items: the create command puts the block first among the page's items
// although the page's sub-page comes first among its child rows, so the block lies above the others.
void TestEditingPages::newBlockOnTop()
{
    Project p;
    auto *current = qobject_cast<CBlock *>(p["a1"]);
    const BlockPlace place = ::newBlockPlace(current, current, qobject_cast<CPage *>(p["A"]), nullptr);
    // Declared after the project, so the stack and its commands are destroyed while the tree still
    // exists.
    QUndoStack stack;
    // Pushing a command on a QUndoStack also runs it, so the new block is in the tree from the
    // next line on.
    stack.push(CCreateItemCommand::addBlock(place.container, place.index, CBlock::Article, nullptr));
    QStringList titles = p.itemTitles("A");
    // Three items were there before, "a0", "a1" and "g", and the new block makes four; the
    // sub-page is not counted.
    QCOMPARE(titles.size(), 4);
    QVERIFY(titles.at(0).startsWith(QLatin1String("Text ")));
    QCOMPARE(titles.mid(1), (QStringList{"a0", "a1", "g"}));
    auto *page = qobject_cast<CPage *>(p["A"]);
    // The first item has to have the highest z order, strictly above its siblings, as equal values
    // would not settle which one covers the other.
    const int top = page->itemAt(0)->zOrder();
    for (int index = 1; index < page->itemsCount(); ++index)
        QVERIFY2(page->itemAt(index)->zOrder() < top, qPrintable(page->itemAt(index)->title()));
}

// The expected rectangles are centred on the page, for instance 0.3 + 0.4 / 2 = 0.5 and 0.4875 +
// 0.025 / 2 = 0.5 for the slider. The plain size is 0.4 by 0.1 in portrait and 0.22 by 0.17 in
// landscape. Against it the slider has a quarter of the height, the dial in portrait three times
// the height, and the tumbler in landscape twice both sides.
void TestEditingPages::shapeNewControl_data()
{
    QTest::addColumn<QString>("subType");
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("controlType");
    QTest::addColumn<QRectF>("rect");
    QTest::newRow("slider, portrait") << "Slider" << true << "Slider 7" << int(CEnums::Slider)
                                      << QRectF(0.3, 0.4875, 0.4, 0.025);
    QTest::newRow("tumbler, landscape") << "Tumbler" << false << "Tumbler 7" << int(CEnums::Tumbler)
                                        << QRectF(0.28, 0.33, 0.44, 0.34);
    QTest::newRow("button keeps its type") << "Button" << false << "Button 7" << int(CEnums::Button)
                                           << QRectF(0.39, 0.415, 0.22, 0.17);
    QTest::newRow("dial, portrait") << "Dial" << true << "Dial 7" << int(CEnums::Dial)
                                    << QRectF(0.3, 0.35, 0.4, 0.3);
    QTest::newRow("message box") << "MessageBox" << false << "MessageBox 7" << int(CEnums::MsgBox)
                                 << QRectF(0.39, 0.415, 0.22, 0.17);
    // Without a known sub-type the title and the control type stay as they were, but the block
    // still gets the plain size for the orientation.
    QTest::newRow("no sub-type: size only") << "" << true << "Form 7" << int(CEnums::Button)
                                            << QRectF(0.3, 0.45, 0.4, 0.1);
    QTest::newRow("sub-types are case-sensitive") << "slider" << false << "Form 7" << int(CEnums::Button)
                                                  << QRectF(0.39, 0.415, 0.22, 0.17);
}

void TestEditingPages::shapeNewControl()
{
    QFETCH(QString, subType);
    QFETCH(bool, portrait);
    QFETCH(QString, title);
    QFETCH(int, controlType);
    QFETCH(QRectF, rect);
    CBlock block(CBlock::Controls, nullptr);
    // The number in this title has to survive: a slider made from "Form 7" becomes "Slider 7", so
    // just the word before it is replaced.
    block.setTitle(QStringLiteral("Form 7"));
    ::shapeNewControl(&block, subType, portrait);
    QCOMPARE(block.title(), title);
    QCOMPARE(int(qobject_cast<CControlsDelegate *>(block.delegate())->controlType()), controlType);
    const QRectF actual = block.geometry().rect();
    const QString text = QStringLiteral("%1 %2 %3 %4");
    // The numbers are compared as text with six significant digits, so rounding noise from the
    // centring, such as 0.48749999999 against 0.4875, does not fail the test.
    QCOMPARE(text.arg(actual.x()).arg(actual.y()).arg(actual.width()).arg(actual.height()),
             text.arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height()));
}

// Kinds and queries travel as int, which QFETCH can read without registering the enums as meta
// types. A kind that needs no file must give QueriedNone.
void TestEditingPages::fileQueryForNewBlock_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("query");
    QTest::newRow("gallery: images") << int(CBlock::Gallery)
                                     << int(CEditorDataProcessor::QueriedMapModelAddOrSetImage);
    QTest::newRow("PDF: a PDF file") << int(CBlock::Pdf) << int(CEditorDataProcessor::QueriedDelegatePdfFile);
    QTest::newRow("PDF viewer") << int(CBlock::PdfViewer)
                                << int(CEditorDataProcessor::QueriedDelegatePdfViewerFile);
    QTest::newRow("diorama: background") << int(CBlock::Diorama)
                                         << int(CEditorDataProcessor::QueriedDelegateDioramaBackground);
    QTest::newRow("audio") << int(CBlock::Audio) << int(CEditorDataProcessor::QueriedDelegateAudioFile);
    QTest::newRow("text: none") << int(CBlock::Article) << int(CEditorDataProcessor::QueriedNone);
    QTest::newRow("chart: none") << int(CBlock::Charts) << int(CEditorDataProcessor::QueriedNone);
}

void TestEditingPages::fileQueryForNewBlock()
{
    QFETCH(int, kind);
    QFETCH(int, query);
    QCOMPARE(int(::fileQueryForNewBlock(kind)), query);
}

// Items of one group stay in that group; when a block of the group is selected with one beside it,
// the new group goes to the page that holds both. The same pair is tried in both orders because
// the result must not depend on which item was selected first.
void TestEditingPages::groupTargetContainer()
{
    Project p;
    const auto items = [&p](const QString &titles) {
        QList<CPageItem *> result;
        for (const QString &title : titles.split(QLatin1Char(',')))
            result.append(qobject_cast<CPageItem *>(p[title]));
        return result;
    };
    QCOMPARE(::groupTargetContainer(items("g0,g1")), p["g"]);
    QCOMPARE(::groupTargetContainer(items("g0,a1")), p["A"]);
    QCOMPARE(::groupTargetContainer(items("a1,g0")), p["A"]);
    QCOMPARE(::groupTargetContainer({}), nullptr);
}

// Sharing a parent is the stricter check: "a0" and "g0" are on one page, but one has the page as
// parent and the other the group. A page in the selection, or an empty selection, fails both.
void TestEditingPages::pageItemChecks_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("shareParent");
    QTest::addColumn<bool>("onOnePage");
    QTest::newRow("two blocks of a page") << "a0,a1" << true << true;
    QTest::newRow("a group and a block beside it") << "g,a0" << true << true;
    QTest::newRow("a block and one in a group") << "a0,g0" << false << true;
    QTest::newRow("blocks of two pages") << "a0,b0" << false << false;
    QTest::newRow("a page among them") << "a0,A" << false << false;
    QTest::newRow("nothing") << "" << false << false;
}

void TestEditingPages::pageItemChecks()
{
    QFETCH(QString, selected);
    QFETCH(bool, shareParent);
    QFETCH(bool, onOnePage);
    Project p;
    QCOMPARE(pageItemsShareParent(&p.project, p.paths(selected)), shareParent);
    QCOMPARE(pageItemsOnOnePage(&p.project, p.paths(selected)), onOnePage);
    // "1 9" points past the children of "A". A path that names nothing is left out of the result.
    QVERIFY(pageItemsAt(&p.project, {QStringLiteral("1 9")}).isEmpty());
}

// At least one page has to remain beside the master page. With M, A and B, deleting "1" and "2"
// would leave the master alone and is refused; with one more page the same selection leaves "3"
// and is allowed. Sub-pages do not count towards this, and the root and the master page are
// refused in any case.
void TestEditingPages::deletionAllowed_data()
{
    QTest::addColumn<int>("extraPages");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("allowed");
    // [M, A, B] plus extra pages "2", "3", … at the end.
    QTest::newRow("blocks") << 0 << QStringList{"1 1", "1 2"} << "" << true;
    QTest::newRow("one of three pages") << 0 << QStringList{"2"} << "2" << true;
    QTest::newRow("the project root") << 0 << QStringList{""} << "" << false;
    QTest::newRow("the master page") << 0 << QStringList{"0"} << "0" << false;
    // A path may start with a blank, so the master page has to be recognised as " 0" as well as
    // "0".
    QTest::newRow("the master page with a leading blank") << 0 << QStringList{" 0"} << "" << false;
    QTest::newRow("both pages beside the master") << 0 << QStringList{"1", "2"} << "2" << false;
    QTest::newRow("both, the current one a block") << 0 << QStringList{"1", "2"} << "1 1" << false;
    QTest::newRow("two of four pages") << 1 << QStringList{"1", "2"} << "2" << true;
    QTest::newRow("three of four pages") << 1 << QStringList{"1", "2", "3"} << "2" << false;
    QTest::newRow("a path twice counts once") << 1 << QStringList{"2", "2"} << "2" << true;
    QTest::newRow("a sub-page") << 0 << QStringList{"1 0"} << "1 0" << true;
}

void TestEditingPages::deletionAllowed()
{
    QFETCH(int, extraPages);
    QFETCH(QStringList, selected);
    QFETCH(QString, current);
    QFETCH(bool, allowed);
    Project p;
    // Extra pages go to the end, which keeps the paths of A and B, and of what they hold,
    // unchanged.
    for (int i = 0; i < extraPages; ++i)
        p.magazine->createPage();
    // An empty path names the project root, so "no current object" has to be turned into a null
    // pointer here instead of being looked up.
    CBase *currentBase = current.isEmpty() ? nullptr : p.project.baseByPath(current);
    QCOMPARE(::deletionAllowed(p.magazine, selected, currentBase, QStringLiteral("0")), allowed);
}

// Paths are compared part by part, not as text: "1 10" starts with the characters of "1 1" but is
// its sibling and is kept. An ancestor removes its descendants wherever it stands in the list, and
// the paths left over keep their order and their leading blank.
void TestEditingPages::pathsWithoutDescendants_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("by whole parts") << QStringList{"1 1", "1 10"} << QStringList{"1 1", "1 10"};
    QTest::newRow("a child after its parent") << QStringList{"1 3", "1 3 0"} << QStringList{"1 3"};
    QTest::newRow("a grandchild before") << QStringList{"1 3 0 2", "2", "1 3"} << QStringList{"2", "1 3"};
    QTest::newRow("leading blank") << QStringList{" 1 3", "1 3 1"} << QStringList{" 1 3"};
    QTest::newRow("siblings") << QStringList{"1 2", "1 1"} << QStringList{"1 2", "1 1"};
}

void TestEditingPages::pathsWithoutDescendants()
{
    QFETCH(QStringList, paths);
    QFETCH(QStringList, kept);
    QCOMPARE(::pathsWithoutDescendants(paths), kept);
}

void TestEditingPages::firstNestedPage()
{
    // Built by hand because the shared Project already holds a sub-page, while the first check
    // needs a tree without one.
    CProject project(nullptr, true);
    CMagazine *magazine = project.magazine();
    magazine->createPage();
    CPage *outer = magazine->createPage();
    outer->createChild(CEnums::Block, QStringLiteral("Article"));
    // A block inside a page is not a nested page, so the search still finds nothing.
    QCOMPARE(::firstNestedPage(magazine), nullptr);
    CPage *later = magazine->createPage()->createPage();
    // Created after the other nested page but inside an earlier page. The search has to follow the
    // order of the tree, not the order of creation, and return this one.
    CPage *first = outer->createPage();
    QCOMPARE(::firstNestedPage(magazine), first);
    Q_UNUSED(later)
}

namespace {
// Joins the titles in list order, so a comparison with one text checks both which items are in the
// list and how they are ordered.
QString titles(const QList<CPageItem *> &items)
{
    QStringList names;
    for (const CPageItem *item : items)
        names.append(item->title());
    return names.join(QLatin1Char(','));
}
}

// Alignment takes the selected items of the page, nested pages left out; a layout a selected group
// whole, without its selected blocks.
void TestEditingPages::arrangedItems()
{
    Project p;
    auto *a = static_cast<CPage *>(p[QStringLiteral("A")]);
    // Deliberately out of tree order, with a nested page and a block of another page mixed in. The
    // results must follow the page's own order, a group before its blocks, and drop "A/sub" and
    // "b0".
    const QStringList selected = p.paths(QStringLiteral("g0,A/sub,g,b0,a1"));
    QCOMPARE(titles(selectedItemsOnPage(a, selected)), QStringLiteral("a1,g,g0"));
    QCOMPARE(titles(selectedItemsOnPage(nullptr, selected)), QString());
    // "g0" is left out because its group is selected too; laying out both would move the block
    // once by itself and once with the group.
    QCOMPARE(titles(layoutItems(a, selected)), QStringLiteral("a1,g"));
    // With its group not selected, a block inside that group is an item of the layout by itself.
    QCOMPARE(titles(layoutItems(a, p.paths(QStringLiteral("g1")))), QStringLiteral("g1"));
}

// The block column tells which static_cast the test applies to the object, so it must match the
// real type behind the title.
void TestEditingPages::stepRows_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("block");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("up");
    QTest::newRow("first block of a page") << "a0" << true << true << true;
    QTest::newRow("last block of its page") << "b0" << true << false << true;
    QTest::newRow("a page among pages") << "A" << false << true << true;
    QTest::newRow("the last page") << "B" << false << false << true;
    QTest::newRow("the only sub-page") << "A/sub" << false << false << false;
    QTest::newRow("the master page, first row") << "M" << false << true << false;
}

// A step down passes the object itself (two rows on), a step up is one row back; -1 when refused.
void TestEditingPages::stepRows()
{
    QFETCH(QString, current);
    QFETCH(bool, block);
    QFETCH(bool, down);
    QFETCH(bool, up);
    Project p;
    CBase *base = p[current];
    const int row = base->indexInParent();
    auto *asBlock = block ? static_cast<CBlock *>(base) : nullptr;
    auto *asPage = block ? nullptr : static_cast<CPage *>(base);
    // A target row is counted while the object is still in its old place. "A" stands in row 1, so
    // one step down is row 3, in front of what follows "B"; row 2 would be the place it already
    // has. One step up is simply row 0.
    QCOMPARE(rowOneDown(base, asBlock, asPage), down ? row + 2 : -1);
    QCOMPARE(rowOneUp(base), up ? row - 1 : -1);
    QCOMPARE(rowOneDown(nullptr, nullptr, nullptr), -1);
}

// These commands are created but not run: the test is about whether a command is made at all, and
// the unique_ptrs free them.
void TestEditingPages::moveAndConvertCommands()
{
    Project p;
    const QString master = p.path(QStringLiteral("M"));
    QCOMPARE(master, QStringLiteral("0"));
    QVERIFY(!moveItemCommand(&p.project, master, p.path(QStringLiteral("B")), 0));
    // The master page takes blocks but no pages, so moving "B" there is refused while moving "b0"
    // there, further down, is accepted.
    QVERIFY(!moveItemCommand(&p.project, p.path(QStringLiteral("B")), master, 0));
    QVERIFY(!moveItemCommand(&p.project, QStringLiteral("9 9"), master, 0));
    std::unique_ptr<CUndoCommand> toMaster(
        moveItemCommand(&p.project, p.path(QStringLiteral("b0")), master, 0));
    QVERIFY(toMaster);
    std::unique_ptr<CUndoCommand> between(
        moveItemCommand(&p.project, p.path(QStringLiteral("A")), QString(), 3));
    QVERIFY(between);

    // The empty list of paths is what refuses this command; the same target kind with two blocks
    // gives a command.
    QVERIFY(!convertBlocksCommand({}, CBlock::Invalid));
    std::unique_ptr<CUndoCommand> convert(
        convertBlocksCommand(p.paths(QStringLiteral("a0,a1")), CBlock::Invalid));
    QVERIFY(convert);
    QCOMPARE(convert->text(), QStringLiteral("Convert"));
}

// An empty parent is the project root and "?" a parent that does not exist. One refused object
// refuses the whole move, as with "a0,M". Row 0 of the root belongs to the master page, so no
// other page may go there.
void TestEditingPages::moveRefusal_data()
{
    QTest::addColumn<QString>("moved");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("refused");
    QTest::newRow("the master page") << "M" << "" << 2 << true;
    QTest::newRow("the master page among others") << "a0,M" << "B" << 0 << true;
    QTest::newRow("a page into a page") << "B" << "A" << 1 << true;
    QTest::newRow("a page into the master page") << "B" << "M" << 0 << true;
    QTest::newRow("to the first row of the root") << "B" << "" << 0 << true;
    QTest::newRow("under nothing") << "a0" << "?" << 0 << true;
    QTest::newRow("a page among the pages") << "A" << "" << 3 << false;
    QTest::newRow("blocks onto another page") << "a0,a1" << "B" << 0 << false;
    QTest::newRow("a block into a group") << "a0" << "g" << 1 << false;
    QTest::newRow("a block onto the master page") << "b0" << "M" << 0 << false;
}

// A refused move makes no command; any other makes one.
void TestEditingPages::moveRefusal()
{
    QFETCH(QString, moved);
    QFETCH(QString, parent);
    QFETCH(int, row);
    QFETCH(bool, refused);
    Project p;
    // "?" is not a title in the tree and could not be looked up, so it is replaced by a path that
    // names nothing.
    const QString parentPath = parent == QLatin1String("?") ? QStringLiteral("9 9") : p.path(parent);
    QCOMPARE(moveRefused(&p.project, p.paths(moved), parentPath, row), refused);
    // The check and the command maker get the same arguments and must agree, as the check alone
    // does not keep a caller from asking for the command.
    std::unique_ptr<CUndoCommand> command(moveItemsCommand(&p.project, p.paths(moved), parentPath, row));
    QCOMPARE(!command, refused);
}

// A step moves the selection one row under the current object's parent, unless there is no such row or
// the move is refused (the master page selected, the root's first row).
void TestEditingPages::stepCommands()
{
    Project p;
    auto *a0 = static_cast<CBlock *>(p["a0"]);
    auto *b0 = static_cast<CBlock *>(p["b0"]);
    std::unique_ptr<CUndoCommand> down(stepDownCommand(&p.project, p.paths("a0"), a0, a0, nullptr));
    QVERIFY(down);
    // "b0" is the last row of its page, so there is nothing below it to step past.
    QVERIFY(!stepDownCommand(&p.project, p.paths("b0"), b0, b0, nullptr));
    QVERIFY(!stepDownCommand(&p.project, p.paths("a0"), nullptr, nullptr, nullptr));
    // "B" goes from row 2 to row 1, between the master page and "A", which is allowed.
    std::unique_ptr<CUndoCommand> up(stepUpCommand(&p.project, p.paths("B"), p["B"]));
    QVERIFY(up);
    // The step would take "A" from row 1 to row 0. Such a row exists, so it is the move rule about
    // the root's first row that refuses it.
    QVERIFY(!stepUpCommand(&p.project, p.paths("A"), p["A"]));
    // The current object could move by itself, but the selection also holds the master page, and
    // that refuses the step.
    QVERIFY(!stepUpCommand(&p.project, p.paths("M,B"), p["B"]));
    QVERIFY(!stepUpCommand(&p.project, p.paths("M"), p["M"]));
}

// The toCount column selects which of the two functions reads the action name. A layout of -1
// keeps the current one, 1 is the count when the name gives none, and 0 means no distribution,
// which is free for that because Qt::Horizontal is 1 and Qt::Vertical is 2.
void TestEditingPages::arrangeChoices_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("toCount");
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("resize");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("distribute");
    QTest::newRow("random") << "actionPageLayoutRandom" << false << int(CEnums::LayoutRandom) << false << 1 << 0;
    QTest::newRow("symmetric, resized") << "actionSymmetric_resize" << false << int(CEnums::LayoutSymmetric)
                                        << true << 1 << 0;
    QTest::newRow("one to x") << "actionPageLayoutTable1ToX" << false << int(CEnums::LayoutTableCountToX)
                              << false << 1 << 0;
    QTest::newRow("x to one, resized") << "actionHorizontally_resize" << false
                                       << int(CEnums::LayoutTableXToCount) << true << 1 << 0;
    QTest::newRow("another action keeps the layout") << "actionFit_to_page_width" << false << -1 << false
                                                     << 1 << 0;
    QTest::newRow("distributed across") << "actionDistribute_horizontally" << false << -1 << false << 1
                                        << int(Qt::Horizontal);
    QTest::newRow("distributed down") << "actionDistribute_vertically" << false << -1 << false << 1
                                      << int(Qt::Vertical);
    // The number at the end of the name becomes the count, so "actionVBy3" gives 3, and V or H
    // chooses which side of the table is fixed. In both of these rows the items are resized as
    // well.
    QTest::newRow("three to x") << "actionVBy3" << true << int(CEnums::LayoutTableCountToX) << true << 3 << 0;
    QTest::newRow("x to nine") << "actionHBy9" << true << int(CEnums::LayoutTableXToCount) << true << 9 << 0;
}

void TestEditingPages::arrangeChoices()
{
    QFETCH(QString, name);
    QFETCH(bool, toCount);
    const ArrangeChoice choice = toCount ? arrangeToCountChoice(name) : arrangeChoice(name);
    // QTEST compares with the column of that name in the current data row, so the expected values
    // need no QFETCH.
    QTEST(choice.layout, "layout");
    QTEST(choice.resize, "resize");
    QTEST(choice.count, "count");
    QTEST(choice.distribute, "distribute");
}

// A dropped widget goes first on the shown page, centred on the drop, whatever is current; a PDF block is
// made as a gallery; no place, no command.
void TestEditingPages::addBlockCommand()
{
    Project p;
    auto *a = qobject_cast<CPage *>(p["A"]);
    auto *b = qobject_cast<CPage *>(p["B"]);
    auto *a1 = qobject_cast<CBlock *>(p["a1"]);
    std::unique_ptr<CCreateItemCommand> dropped(
        ::addBlockCommand(CBlock::Pdf, a1, a1, a, b, QPointF(0.25, 0.75)));
    QVERIFY(dropped);
    // The command's template is examined before the push, since release() then hands the command
    // to the stack.
    auto *made = qobject_cast<CBlock *>(dropped->itemTemplate());
    QVERIFY(made);
    QCOMPARE(int(made->delegateType()), int(CBlock::Gallery));
    QCOMPARE(made->geometry().rect().center(), QPointF(0.25, 0.75));
    QUndoStack stack;
    stack.push(dropped.release());
    QCOMPARE(p.itemTitles("B").size(), 2);
    // "b0" has moved to second place, so the dropped block was put in front of it.
    QCOMPARE(p.itemTitles("B").at(1), QStringLiteral("b0"));
    std::unique_ptr<CCreateItemCommand> placed(
        ::addBlockCommand(CBlock::Article, a1, a1, a, b, std::nullopt));
    QVERIFY(placed);
    QCOMPARE(int(qobject_cast<CBlock *>(placed->itemTemplate())->delegateType()), int(CBlock::Article));
    // A drop point alone is not enough: without a page or container there is nowhere to put the
    // block.
    QVERIFY(!::addBlockCommand(CBlock::Article, nullptr, nullptr, nullptr, nullptr, QPointF(0.5, 0.5)));
    p["M"]->setTitle(QStringLiteral("Menu"));
    // The title set just before is replaced whatever it was. The lookup by "M" still works since
    // the hash keeps the first title.
    titleMasterPage(p.magazine);
    QCOMPARE(p["M"]->title(), QStringLiteral("Navigation"));
}

// After puts the copy beside the current object, into puts it inside. A block can't stand among
// pages, so at a page just the second is possible; a page can go neither beside nor into a block.
// A group accepts a block in both ways.
void TestEditingPages::pasteCommands_data()
{
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("masterSelected");
    QTest::addColumn<bool>("after");
    QTest::addColumn<bool>("into");
    QTest::newRow("a block at a block") << "a0" << "a1" << false << true << false;
    QTest::newRow("a block at a group") << "a0" << "g" << false << true << true;
    QTest::newRow("a block at a page: only into") << "a0" << "A" << false << false << true;
    QTest::newRow("a page at a page") << "B" << "A" << false << true << false;
    QTest::newRow("a page with the master selected") << "B" << "A" << true << false << false;
    QTest::newRow("a page at a block") << "B" << "a0" << false << false << false;
    QTest::newRow("nothing copied") << "" << "a1" << false << false << false;
    QTest::newRow("no current object") << "a0" << "" << false << false << false;
}

// A paste after the current object goes into its parent one row on; one into it goes at its items.
void TestEditingPages::pasteCommands()
{
    QFETCH(QString, copied);
    QFETCH(QString, current);
    QFETCH(bool, masterSelected);
    Project p;
    CEditorClipboard clipboard;
    // With nothing copied the clipboard stays as constructed, which is the state the "nothing
    // copied" row tests.
    if (!copied.isEmpty())
        clipboard.setCopies(CEditorClipboard::copyBasesWithScriptMapping({p[copied]}));
    CBase *base = current.isEmpty() ? nullptr : p[current];
    std::unique_ptr<CUndoCommand> after(pasteAfterCommand(clipboard, base, masterSelected, false));
    QTEST(bool(after), "after");
    std::unique_ptr<CUndoCommand> into(pasteIntoCommand(clipboard, base));
    QTEST(bool(into), "into");
    // The rows where "a0" was copied and can be pasted after the current object go on to run the
    // command; for the others the two checks above are the whole test.
    if (!after || copied != QLatin1String("a0"))
        return;
    // Child rows are counted here, not items, because the row next to the current object is
    // counted the same way. For "a1" in row 2 the copy has to appear in row 3.
    const int rows = base->parentItem()->childCount();
    QUndoStack stack;
    stack.push(after.release());
    QCOMPARE(base->parentItem()->childCount(), rows + 1);
    QCOMPARE(base->parentItem()->childAt(base->indexInParent() + 1)->title(), QStringLiteral("a0"));
    stack.undo();
    QCOMPARE(base->parentItem()->childCount(), rows);
}

void TestEditingPages::duplicateCommand()
{
    Project p;
    QVERIFY(!::duplicateCommand({}, p[QStringLiteral("a0")]));
    // The magazine is the root of the tree and no place for a duplicate of a block, even though
    // there is something to copy.
    QVERIFY(!::duplicateCommand({p[QStringLiteral("a0")]}, p.magazine));
    QUndoStack stack;
    stack.push(::duplicateCommand({p[QStringLiteral("b0")]}, p[QStringLiteral("b0")]));
    // A duplicate keeps the title of its source, so the same title has to appear twice.
    QCOMPARE(p.itemTitles(QStringLiteral("B")), QStringList({QStringLiteral("b0"), QStringLiteral("b0")}));
}

// A group goes into the current page or group, or beside the current block; grouping the selection
// takes its items into one group; a deletion with a path that names nothing is refused whole.
void TestEditingPages::groupAndDeleteCommands()
{
    Project p;
    auto *a = static_cast<CBlock *>(p[QStringLiteral("a0")]);
    QVERIFY(!addGroupCommand(nullptr, a));
    // With the magazine current and no current block there is neither a page nor a group to take
    // the new one.
    QVERIFY(!addGroupCommand(p.magazine, nullptr));
    QUndoStack stack;
    const int itemsOfA = p.itemTitles(QStringLiteral("A")).size();
    stack.push(addGroupCommand(a, a));
    QCOMPARE(p.itemTitles(QStringLiteral("A")).size(), itemsOfA + 1);
    stack.undo();

    QVERIFY(!groupSelectionCommand(&p.project, p.paths(QStringLiteral("A"))));
    stack.push(groupSelectionCommand(&p.project, p.paths(QStringLiteral("a0,a1"))));
    // The page had three items; two of them go into one new group, which leaves 3 - 2 + 1 = 2.
    QCOMPARE(p.itemTitles(QStringLiteral("A")).size(), itemsOfA - 1);
    stack.undo();
    QCOMPARE(p.itemTitles(QStringLiteral("A")).size(), itemsOfA);

    QVERIFY(!deleteCommand(&p.project, {}));
    // The first path is valid, but the second names nothing. No command may be made, so that a
    // deletion is never carried out in part.
    QVERIFY(!deleteCommand(&p.project, {p.path(QStringLiteral("b0")), QStringLiteral("9 9")}));
    // "g0" lies inside "g" and goes with it, so the list names one object twice over. The single
    // undo below has to bring back what was deleted from both pages.
    stack.push(deleteCommand(&p.project, p.paths(QStringLiteral("g,g0,b0"))));
    QCOMPARE(p.itemTitles(QStringLiteral("B")), QStringList());
    QVERIFY(!p.itemTitles(QStringLiteral("A")).contains(QStringLiteral("g")));
    stack.undo();
    QCOMPARE(p.itemTitles(QStringLiteral("B")), QStringList{QStringLiteral("b0")});
}

// The one mismatch refused is a page's style at a block; a block's style may go to a page.
// InvalidObject stands for a buffer that no style was copied into.
void TestEditingPages::stylePaste_data()
{
    QTest::addColumn<int>("copiedType");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("blockSelected");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("a block's style at a block") << int(CEnums::Block) << "a0" << true << true;
    QTest::newRow("a page's style at a page") << int(CEnums::Page) << "A" << false << true;
    QTest::newRow("a block's style at a page") << int(CEnums::Block) << "A" << false << true;
    QTest::newRow("a page's style at a block") << int(CEnums::Page) << "a0" << true << false;
    QTest::newRow("nothing copied yet") << int(CEnums::InvalidObject) << "a0" << true << false;
    QTest::newRow("no current object") << int(CEnums::Block) << "" << false << false;
}

// A style paste goes to the current object alone, and never a page's style onto a block.
void TestEditingPages::stylePaste()
{
    QFETCH(int, copiedType);
    QFETCH(QString, current);
    QFETCH(bool, blockSelected);
    QFETCH(bool, allowed);
    Project p;
    // The base type is set by hand because the decision depends on where the style came from, not
    // on its property values.
    CStyle copied;
    copied.setBaseType(CEnums::ObjectType(copiedType));
    CBase *base = current.isEmpty() ? nullptr : p[current];
    QCOMPARE(stylePasteAllowed(&copied, base, blockSelected), allowed);
    std::unique_ptr<CUndoCommand> command(pasteStyleCommand(&copied, base, blockSelected));
    QCOMPARE(bool(command), allowed);
    if (!command)
        return;
    // The cast is unchecked: it relies on an allowed paste being a CStyleSetCommand.
    const auto *set = static_cast<const CStyleSetCommand *>(command.get());
    QCOMPARE(set->path(), base->path());
    QCOMPARE(set->scope(), int(CStyleSetCommand::ObjectOnly));
    QCOMPARE(command->text(), QStringLiteral("Paste style"));
    // Reached just for rows where the paste was allowed, so the missing style is the one reason
    // left for a refusal.
    QVERIFY(!stylePasteAllowed(nullptr, base, blockSelected));
}

// The buffer copies an object's style with its styled flag, which a paste gives the item it styles (not
// when refused); a copied selection leaves out what lies inside another copied object.
void TestEditingPages::copiedStyleAndSelection()
{
    Project p;
    auto *a0 = static_cast<CPageItem *>(p[QStringLiteral("a0")]);
    auto *a1 = static_cast<CPageItem *>(p[QStringLiteral("a1")]);
    a0->setIsStyled(true);
    CEditorClipboard clipboard;
    clipboard.copyStyleOf(a0);
    QVERIFY(clipboard.styled());
    // Cleared first, so that the flag found further down can't be there already and must come from
    // the paste.
    a1->setIsStyled(false);
    std::unique_ptr<CUndoCommand> pasted(pasteCopiedStyleCommand(clipboard, a1, true));
    QVERIFY(pasted);
    // The command has not been pushed or run at this point: the styled flag is given to the item
    // when the command is made, apart from the undo step.
    QVERIFY(a1->isStyled());
    CEditorClipboard pageStyle;
    pageStyle.copyStyleOf(p[QStringLiteral("A")]);
    QVERIFY(!pageStyle.styled());
    QVERIFY(!pasteCopiedStyleCommand(pageStyle, a1, true));
    // The page's buffer has its styled flag off. Had the refused paste still passed that on, "a1"
    // would have lost the flag it got above.
    QVERIFY(a1->isStyled());

    clipboard.copySelection(&p.project, p.paths(QStringLiteral("g0,a0,g")));
    // Copying a selection replaces the copied style's state, so the flag taken from "a0" must be
    // gone.
    QVERIFY(!clipboard.styled());
    // Three paths are given, but "g0" is inside "g", which leaves the copies of "a0" and "g". The
    // sources have to match the copies in number.
    QCOMPARE(clipboard.copies().size(), 2);
    QCOMPARE(clipboard.sources().size(), 2);
    QVERIFY(clipboard.hasPageItems());
    QVERIFY(!clipboard.hasPages());
}

// The page's blocks take the block's style at the page; the project's style is set at the project root
// and reaches below it; each is refused without the objects it needs.
void TestEditingPages::styleCommandTargets()
{
    Project p;
    auto *page = static_cast<CPage *>(p[QStringLiteral("A")]);
    auto *block = static_cast<CBlock *>(p[QStringLiteral("a0")]);
    QVERIFY(!pageBlocksStyleCommand(nullptr, block));
    QVERIFY(!pageBlocksStyleCommand(page, nullptr));
    QVERIFY(!magazineStyleCommand(p.magazine, nullptr));
    std::unique_ptr<CUndoCommand> blocks(pageBlocksStyleCommand(page, block));
    // One command addressed to the page stands for its blocks, with the scope saying how far it
    // reaches; it does not carry the path of the block that gave the style.
    QCOMPARE(static_cast<CStyleSetCommand *>(blocks.get())->path(), page->path());
    QCOMPARE(static_cast<CStyleSetCommand *>(blocks.get())->scope(), int(CStyleSetCommand::PageBlocks));
    QCOMPARE(blocks->text(), QStringLiteral("Set page blocks style"));
    std::unique_ptr<CUndoCommand> magazine(magazineStyleCommand(p.magazine, block));
    QCOMPARE(static_cast<CStyleSetCommand *>(magazine.get())->path(), p.magazine->path());
    QCOMPARE(static_cast<CStyleSetCommand *>(magazine.get())->scope(),
             int(CStyleSetCommand::ObjectAndBelow));
    QCOMPARE(magazine->text(), QStringLiteral("Set magazine style"));
}

// A style read from the settings changes only the properties whose texts differ, and undo gives the
// old texts back.
void TestEditingPages::settingsStyleCommand()
{
    Project p;
    CStyle *style = p.magazine->style();
    QStringList texts;
    for (int index = 0; index < style->propertiesCount(); ++index)
        texts.append(style->getProperty(index));
    // The test changes the property at index 1, so there have to be at least two.
    QVERIFY(texts.size() > 1);
    const QString old = texts.at(1);
    std::unique_ptr<CUndoCommand> unchanged(::settingsStyleCommand(p.magazine, style, texts));
    // Texts without a difference still give a command, but one with no child commands, and so
    // without any effect on the style.
    QCOMPARE(unchanged->childCount(), 0);
    // Picks a text sure to differ from the old one: "7", or "8" where the old text is already "7".
    texts[1] = old == QStringLiteral("7") ? QStringLiteral("8") : QStringLiteral("7");
    QUndoStack stack;
    stack.push(::settingsStyleCommand(p.magazine, style, texts));
    // A single changed text has to make a single child command, even though the texts of all
    // properties were handed over.
    QCOMPARE(stack.command(0)->childCount(), 1);
    QCOMPARE(stack.command(0)->text(), QStringLiteral("Set magazine style"));
    // Read through the pointer taken at the start: the command changes the magazine's style in
    // place, and the undo below works on the same object.
    QCOMPARE(style->getProperty(1), texts.at(1));
    stack.undo();
    QCOMPARE(style->getProperty(1), old);
}

// Hands back the result of qExec, which is 0 when no test failed, so the caller can add it to that
// of its other tests.
int runEditingPagesTests(int argc, char *argv[])
{
    TestEditingPages test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_editing_pages.moc"
