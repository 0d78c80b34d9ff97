// The content tree models without a window: lookups and display, the structural edits with their row
// announcements and structure notices, tree edits as undo commands, title counters and id repair, the drag
// data and drops, the import tree, the path ordering and the tree icons.
#include "caddremoveitemcommand.h"
#include "cbasepropertycommand.h"
#include "tree/cblock.h"
#include "tree/cblockgroup.h"
#include "ccontentcontroller.h"
#include "ceditorcontentmodel.h"
#include "ceditorutils.h"
#include "cimportcontentmodel.h"
#include "cintrospection.h"
#include "tree/cmagazine.h"
#include "cmessagelog.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "crecordinghost.h"
#include "adaptors/cscriptadaptor.h"
#include "rules/cscriptentry.h"
#include "csignalrecorder.h"
#include "testmain.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QPixmapCache>
#include <QRegularExpression>
#include <QUndoStack>
#include <memory>

namespace {
// The master page, page A with two sub-pages, a text block, a gallery and a group of two text blocks.
struct Tree
{
    // Builds the fixed tree the tests address by path. The magazine holds the master page at 0 and
    // page A at 1; A holds its sub-pages at 1 0 and 1 1, the text block at 1 2, the gallery at 1 3
    // and the group at 1 4, whose two blocks are 1 4 0 and 1 4 1. Expected paths and rows in the
    // tests depend on this creation order, so a new child must go behind the existing ones or the
    // tables change.
    Tree()
    {
        magazine = project.magazine();
        master = magazine->createPage();
        master->setTitle(QStringLiteral("Master"));
        a = magazine->createPage();
        a->setTitle(QStringLiteral("A"));
        sub0 = a->createPage();
        sub1 = a->createPage();
        text = block(a, QStringLiteral("Article"));
        gallery = block(a, QStringLiteral("Gallery"));
        group = qobject_cast<CBlockGroup *>(a->createChild(CEnums::BlockGroup, QString()));
        inner0 = block(group, QStringLiteral("Article"));
        inner1 = block(group, QStringLiteral("Article"));
        // The objects were created without the model knowing of them, so the model is given the
        // project and reset before the tester first looks at its rows.
        model.setProject(&project);
        model.reset();
        // The tester checks the model's signals and indexes as they come and reports a broken one
        // as a failure of the running test. A test that merely edits the tree therefore also
        // checks that rows are announced correctly.
        tester = std::make_unique<QAbstractItemModelTester>(
            &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Edits through setData arrive here as commands. QUndoStack::push runs redo() at once and
        // takes ownership, so without this connection an accepted edit would not change the
        // object.
        QObject::connect(&model, &CEditorContentModel::execCommand, &stack, &QUndoStack::push);
    }
    // Static, so that a test can also add blocks to pages it created itself, as renameAfterDelete
    // does.
    static CBlock *block(CBase *parent, const QString &kind)
    {
        return qobject_cast<CBlock *>(parent->createChild(CEnums::Block, kind));
    }
    QString paths(const QList<CBase *> &bases) const
    {
        QStringList result;
        for (const CBase *base : bases)
            result.append(base->path());
        return result.join(QLatin1Char(','));
    }
    // The objects under the base in row order, by title or path.
    QStringList children(CBase *base) const
    {
        // An entry joins the path and the id, in the form "1 2#7", so comparing two lists reveals
        // a changed order as well as an object swapped for another in the same row.
        QStringList result;
        for (int row = 0; row < base->childCount(); ++row)
            result.append(
                QStringLiteral("%1#%2").arg(base->childAt(row)->path()).arg(base->childAt(row)->id()));
        return result;
    }
    // Turns the names in the data tables into objects of this one tree. Data functions run before
    // the test creates its Tree, so they cannot hold pointers. A name missing from the map gives
    // null.
    CBase *byName(const QString &name) const
    {
        const QMap<QString, CBase *> names{{QStringLiteral("magazine"), magazine},
                                           {QStringLiteral("master"), master},
                                           {QStringLiteral("a"), a},
                                           {QStringLiteral("sub0"), sub0},
                                           {QStringLiteral("sub1"), sub1},
                                           {QStringLiteral("text"), text},
                                           {QStringLiteral("gallery"), gallery},
                                           {QStringLiteral("group"), group},
                                           {QStringLiteral("inner0"), inner0},
                                           {QStringLiteral("inner1"), inner1}};
        return names.value(name);
    }

    // Members are destroyed in reverse order: first the undo stack with its commands, then the
    // tester, then the model, and the project last. Keep the project above the model and the model
    // above the tester and the stack, so that none of them outlives what it refers to.
    CProject project{nullptr, true};
    CMagazine *magazine = nullptr;
    CPage *master = nullptr;
    CPage *a = nullptr;
    CPage *sub0 = nullptr;
    CPage *sub1 = nullptr;
    CBlock *text = nullptr;
    CBlock *gallery = nullptr;
    CBlockGroup *group = nullptr;
    CBlock *inner0 = nullptr;
    CBlock *inner1 = nullptr;
    // The second argument makes this the main model, which is reachable through mainInstance()
    // while the tree exists; mainPointers checks both values of it.
    CEditorContentModel model{nullptr, true};
    std::unique_ptr<QAbstractItemModelTester> tester;
    QUndoStack stack;
};

// One entry with nothing but its type is enough for an object to count as having actions in the
// tool tip and icon tests.
CScriptEntry anyRule()
{
    return CScriptEntry(CScriptEntry::Connection);
}

// The texts of the command and its children, depth first.
QStringList commandTree(const QUndoCommand *command)
{
    // The list holds ids. A plain QUndoCommand has the id -1, so a grouping command with three
    // property edits below it reads "-1", "18", "18", "18".
    QStringList result{QString::number(command->id())};
    for (int i = 0; i < command->childCount(); ++i)
        result += commandTree(command->child(i));
    return result;
}

// Reads the binary JSON a drag carries under the given type. Validation turns damaged bytes into a
// null document, whose object is empty, so a caller then sees missing keys and not garbage.
QJsonObject binaryJson(const QMimeData *data, const QString &type)
{
    // Qt marks its binary JSON functions as deprecated, but the drag format is made of them. The
    // warning is silenced for this call alone.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return QJsonDocument::fromBinaryData(data->data(type), QJsonDocument::Validate).object();
    QT_WARNING_POP
}

// The inverse of binaryJson: it lets a test compare a drag byte for byte and build drags with
// wrong contents in the right encoding.
QByteArray binaryOf(const QJsonObject &object)
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return QJsonDocument(object).toBinaryData();
    QT_WARNING_POP
}
}

// Qt Test runs each private slot as a test, once per row where a slot of the same name with _data
// exists. The tests build their own Tree, so edits do not leak between rows. What does outlive a
// test is process-wide: the editor host, the controller's magazine and current page, and the
// pixmap cache. Tests that touch the host or the magazine put them back.
class TestContentModel : public QObject
{
    Q_OBJECT

private slots:
    void lookups_data();
    void lookups();
    void parents();
    void flags_data();
    void flags();
    void fontRole();
    void toolTips_data();
    void toolTips();
    void mainPointers();

    void moveBases_data();
    void moveBases();
    void moveNotices();
    void refusedChanges();
    void moveToPaths();
    void removeRows_data();
    void removeRows();
    void replacePage();

    void titleEdits();
    void visibilityEdits();
    void transactions();
    void currentIds();
    void duplicateIds();
    void insertedIds_data();
    void insertedIds();
    void renameAfterDelete();

    void dragData_data();
    void dragData();
    void dragForms();
    void malformedDragData_data();
    void malformedDragData();
    void canDrop_data();
    void canDrop();
    void drops();
    void importModel();

    void sortPaths_data();
    void sortPaths();
    void iconPaths_data();
    void iconPaths();
    void iconMarks();
    void currentPageOutlivesController();
};

void TestContentModel::lookups_data()
{
    // A path lists the rows from the magazine down, separated by blanks: "1 4 1" is row 1 of the
    // magazine (page A), its row 4 (the group) and that one's row 1 (inner1). An empty object
    // column means that the path must find nothing.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("object");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("blanks") << QStringLiteral("   ") << QString();
    QTest::newRow("master") << QStringLiteral("0") << QStringLiteral("master");
    QTest::newRow("page") << QStringLiteral("1") << QStringLiteral("a");
    QTest::newRow("sub-page") << QStringLiteral("1 1") << QStringLiteral("sub1");
    QTest::newRow("item after sub-pages") << QStringLiteral("1 2") << QStringLiteral("text");
    QTest::newRow("two blanks") << QStringLiteral("1  2") << QStringLiteral("text");
    QTest::newRow("leading blank") << QStringLiteral(" 1 2") << QStringLiteral("text");
    QTest::newRow("in group") << QStringLiteral("1 4 1") << QStringLiteral("inner1");
    // Page A has five children in rows 0 to 4, so 5 is the first row that does not exist.
    QTest::newRow("row past the children") << QStringLiteral("1 5") << QString();
    QTest::newRow("below a block") << QStringLiteral("1 2 0") << QString();
}

void TestContentModel::lookups()
{
    QFETCH(QString, path);
    QFETCH(QString, object);
    Tree tree;
    const QModelIndex index = tree.model.indexByPath(path);
    QCOMPARE(index.isValid(), !object.isEmpty());
    if (object.isEmpty())
        return;
    // The index found by path must lead to the object and the object back to the same index.
    // Otherwise views and edits, which start from different ends, would disagree about where an
    // object is.
    CBase *base = tree.byName(object);
    QCOMPARE(tree.model.baseByIndex(index), base);
    QCOMPARE(index, tree.model.indexOf(base, 0));
    QCOMPARE(index.data().toString(), base->title());
    QCOMPARE(tree.model.baseData(index, CContentModel::PathField).toString(), base->path());
    QCOMPARE(tree.model.baseData(index, CContentModel::TypeField).toInt(), int(base->type()));
}

void TestContentModel::parents()
{
    Tree tree;
    // The expected warning has to be announced before the call that prints it. The test also fails
    // if the warning does not come.
    QTest::ignoreMessage(QtWarningMsg, "Requested index of null base");
    QVERIFY(!tree.model.indexOf(nullptr, 0).isValid());
    // The magazine is the invisible root. It has no index of its own, and the invalid index stands
    // for it in the other direction, which the checks of the parent of A and of baseByIndex below
    // confirm.
    QVERIFY(!tree.model.indexOf(tree.magazine, 0).isValid());
    QVERIFY(!tree.model.parent(tree.model.indexOf(tree.a, 0)).isValid());
    QCOMPARE(tree.model.parent(tree.model.indexOf(tree.inner0, 0)), tree.model.indexOf(tree.group, 0));
    QCOMPARE(tree.model.baseByIndex(QModelIndex()), tree.magazine);
    QCOMPARE(tree.model.rowCount(), 2);
    QCOMPARE(tree.model.rowCount(tree.model.indexOf(tree.a, 0)), 5);
    // A page has no visibility, so the answer is an invalid QVariant and not false; code that
    // reads it with toBool() could not tell the two apart.
    QVERIFY(!tree.model.baseData(tree.model.indexOf(tree.a, 0), CContentModel::VisibleField).isValid());
    QCOMPARE(tree.model.baseData(tree.model.indexOf(tree.text, 0), CContentModel::VisibleField),
             QVariant(true));
    QVERIFY(!tree.model.baseData(QModelIndex(), 9).isValid());
}

void TestContentModel::flags_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<int>("expected");
    // The flags shared by pages, groups and blocks. The rows add what differs: the master page
    // cannot be renamed, pages have no check box, and a block takes no drops on itself and tells
    // the view that it will not have children.
    const int base = Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled;
    QTest::newRow("root") << QString() << int(Qt::ItemIsDropEnabled);
    QTest::newRow("master page") << QStringLiteral("master") << (base | Qt::ItemIsDropEnabled);
    QTest::newRow("page") << QStringLiteral("a") << (base | Qt::ItemIsDropEnabled | Qt::ItemIsEditable);
    QTest::newRow("sub-page 0") << QStringLiteral("sub0")
                                << (base | Qt::ItemIsDropEnabled | Qt::ItemIsEditable);
    QTest::newRow("group") << QStringLiteral("group")
                           << (base | Qt::ItemIsDropEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsEditable);
    const int item = Qt::ItemIsUserCheckable | Qt::ItemIsEditable;
    QTest::newRow("block") << QStringLiteral("text") << (base | Qt::ItemNeverHasChildren | item);
}

void TestContentModel::flags()
{
    QFETCH(QString, object);
    QFETCH(int, expected);
    Tree tree;
    const QModelIndex index = object.isEmpty() ? QModelIndex() : tree.model.indexOf(tree.byName(object), 0);
    QCOMPARE(int(tree.model.flags(index)), expected);
    // The check state and the checkable flag must agree: where the flag is missing, the role gives
    // an invalid value, since a view draws a check box as soon as that role answers. New objects
    // are visible, hence Checked.
    if (!object.isEmpty() && index.flags() & Qt::ItemIsUserCheckable)
        QCOMPARE(index.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    else if (!object.isEmpty())
        QVERIFY(!index.data(Qt::CheckStateRole).isValid());
}

void TestContentModel::fontRole()
{
    Tree tree;
    const QModelIndex a = tree.model.indexOf(tree.a, 0);
    const QModelIndex text = tree.model.indexOf(tree.text, 0);
    // The bold object may be chosen before a font is set. Until there is a font the role stays
    // invalid, and the view uses its own.
    tree.model.setBoldBaseId(tree.a->id());
    QVERIFY(!a.data(Qt::FontRole).isValid());

    tree.model.setFont(QFont(QStringLiteral("Sans"), 9));
    // On Qt's weight scale here 75 is bold and 50 is normal.
    QCOMPARE(a.data(Qt::FontRole).value<QFont>().weight(), 75);
    QCOMPARE(text.data(Qt::FontRole).value<QFont>().weight(), 50);

    QSignalSpy changes(&tree.model, &QAbstractItemModel::dataChanged);
    tree.model.setBoldBaseId(tree.text->id());
    // Moving the mark touches two rows, first the one that loses it and then the one that gains
    // it, and the second signal names just the font role. Setting the same id again, a few lines
    // below, must announce nothing.
    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes.at(0).at(0).toModelIndex(), a);
    QCOMPARE(changes.at(1).at(0).toModelIndex(), text);
    QCOMPARE(changes.at(1).at(2).value<QVector<int>>(), QVector<int>{Qt::FontRole});
    tree.model.setBoldBaseId(tree.text->id());
    QCOMPARE(changes.count(), 2);

    // A reset forgets the bold object, with 0 meaning none, but keeps the font: the role still
    // answers, now with the normal weight.
    tree.model.reset();
    QCOMPARE(tree.model.boldBaseId(), 0u);
    QCOMPARE(tree.model.indexOf(tree.text, 0).data(Qt::FontRole).value<QFont>().weight(), 50);
}

void TestContentModel::toolTips_data()
{
    // An empty expected text means that the role must give no value at all, not an empty string.
    QTest::addColumn<QString>("object");
    QTest::addColumn<bool>("isStatic");
    QTest::addColumn<bool>("rule");
    QTest::addColumn<bool>("code");
    QTest::addColumn<QString>("expected");
    QTest::newRow("static page, both") << QStringLiteral("a") << true << true << true
                                       << QStringLiteral("Static page. Actions and code are used");
    QTest::newRow("static page") << QStringLiteral("a") << true << false << false
                                 << QStringLiteral("Static page");
    QTest::newRow("rule") << QStringLiteral("text") << false << true << false
                          << QStringLiteral("Actions are used");
    QTest::newRow("code") << QStringLiteral("group") << false << false << true
                          << QStringLiteral("Code is used");
    QTest::newRow("none") << QStringLiteral("gallery") << false << false << false << QString();
}

void TestContentModel::toolTips()
{
    QFETCH(QString, object);
    QFETCH(bool, isStatic);
    QFETCH(bool, rule);
    QFETCH(bool, code);
    QFETCH(QString, expected);
    Tree tree;
    CBase *base = tree.byName(object);
    // The static flag goes to page A whichever object the row names, so the column makes sense in
    // rows for "a" alone.
    if (isStatic)
        tree.a->setIsStatic(true);
    if (rule)
        base->scriptAdaptor()->setEntries({anyRule()});
    if (code)
        base->setUserQml(QStringLiteral("code.qml"));
    const QVariant tip = tree.model.indexOf(base, 0).data(Qt::ToolTipRole);
    QCOMPARE(tip.isValid(), !expected.isEmpty());
    QCOMPARE(tip.toString(), expected);
}

// The main models are reached through the process-wide pointers until they are destroyed.
void TestContentModel::mainPointers()
{
    {
        // The import model exists while the main model is created and after it is gone, which
        // shows that it neither takes over the shared pointers nor keeps them filled.
        CImportContentModel other(nullptr);
        auto main = std::make_unique<CEditorContentModel>(nullptr, true);
        QCOMPARE(CEditorContentModel::mainInstance(), main.get());
        QCOMPARE(CContentModel::mainInstance(), main.get());
        QCOMPARE(main->property("capabilities").toStringList(), QStringList{"set-data-transaction"});
        // Destroying the main model must clear both pointers, as a later caller would otherwise
        // reach a deleted model.
        main.reset();
        QVERIFY(!CEditorContentModel::mainInstance());
        QVERIFY(!CContentModel::mainInstance());
    }
    // A model created with false leaves the pointer empty even when there is no main model to
    // displace.
    CEditorContentModel side(nullptr, false);
    QVERIFY(!CEditorContentModel::mainInstance());
}

void TestContentModel::moveBases_data()
{
    // Each row starts from the order sub0, sub1, text, gallery, group. The row number is read
    // before the moved objects leave: text moved to row 4 goes in front of the group, which stands
    // there, and ends up in row 3 because its own old place closes.
    QTest::addColumn<QStringList>("moved");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("row past the end appends")
        << QStringList{"text"} << "1" << 99 << QStringList{"sub0", "sub1", "gallery", "group", "text"};
    // Appended objects keep the order in which they were passed, gallery before text, although
    // text comes first in the tree.
    QTest::newRow("negative row appends") << QStringList{"gallery", "text"} << "1" << -1
                                          << QStringList{"sub0", "sub1", "group", "gallery", "text"};
    // Sub-pages stay in front of the other items, so row 0 for the group becomes row 2, the first
    // one behind the two sub-pages.
    QTest::newRow("items after the sub-pages")
        << QStringList{"group"} << "1" << 0 << QStringList{"sub0", "sub1", "group", "text", "gallery"};
    QTest::newRow("earlier objects stay behind the anchor")
        << QStringList{"text"} << "1" << 4 << QStringList{"sub0", "sub1", "gallery", "text", "group"};
    QTest::newRow("pages among pages")
        << QStringList{"sub1"} << "1" << 0 << QStringList{"sub1", "sub0", "text", "gallery", "group"};
}

void TestContentModel::moveBases()
{
    QFETCH(QStringList, moved);
    QFETCH(QString, parent);
    QFETCH(int, row);
    QFETCH(QStringList, expected);
    Tree tree;
    // The ids are collected up front because moveBases finds its objects by id; a path would
    // change as soon as the first object moves.
    QList<uint> ids;
    for (const QString &name : moved)
        ids.append(tree.byName(name)->id());
    QVERIFY(tree.model.moveBases(ids, parent, row));
    QStringList result;
    for (int r = 0; r < tree.a->childCount(); ++r) {
        // Children are matched by pointer, so the test also fails if the move puts copies in place
        // of the objects.
        for (const char *name : {"sub0", "sub1", "text", "gallery", "group"}) {
            if (tree.a->childAt(r) == tree.byName(name))
                result.append(QString::fromLatin1(name));
        }
    }
    QCOMPARE(result, expected);
}

// Moving two blocks of A into the group: A's notice, then the group's, after the last row moved in.
void TestContentModel::moveNotices()
{
    Tree tree;
    CSignalRecorder recorder;
    recorder.watch(&tree.project, {QStringLiteral("structureChanged")});
    QStringList order;
    // Rows and notices are written into one list, because the point is their order relative to
    // each other, which two separate spies would not show.
    QObject::connect(
        &tree.model, &QAbstractItemModel::rowsInserted, &tree.model,
        [&](const QModelIndex &, int first) { order.append(QStringLiteral("row %1").arg(first)); });
    QObject::connect(&tree.project, &CProject::structureChanged, &tree.model,
                     [&](const QString &path) { order.append(QStringLiteral("notice ") + path); });
    // The group already has two blocks, so the moved ones arrive in rows 2 and 3. It starts at
    // path 1 4, but with text and gallery gone from A it is at 1 2, and its notice carries that
    // new path. A receiver can thus look the path up in the finished tree.
    QVERIFY(tree.model.moveBases({tree.text->id(), tree.gallery->id()}, tree.group->path(), -1));
    QCOMPARE(recorder.records(), QStringList({"structureChanged(1)", "structureChanged(1 2)"}));
    QCOMPARE(order, QStringList({"row 2", "row 3", "notice 1", "notice 1 2"}));
    QCOMPARE(tree.group->childCount(), 4);
}

// A refused insert and a move the parent cannot hold change nothing (and the tester stays silent).
void TestContentModel::refusedChanges()
{
    Tree tree;
    const QStringList before =
        tree.children(tree.a) + tree.children(tree.group) + tree.children(tree.magazine);
    // The spy on emitItemAdded records a CBase pointer as a signal argument, and for that the type
    // must be known to the meta-object system before the spy is created.
    qRegisterMetaType<CBase *>();
    QSignalSpy added(&tree.model, &CEditorContentModel::emitItemAdded);
    QSignalSpy inserted(&tree.model, &QAbstractItemModel::rowsInserted);
    CMessageLog log;

    // A refused insertItem returns null and leaves the object to the caller. The unique_ptr
    // therefore stays the owner and deletes the object at the end of the test.
    auto page = std::make_unique<CPage>(nullptr);
    QCOMPARE(tree.model.insertItem(tree.model.indexOf(tree.group, 0), page.get(), 0), nullptr);
    QVERIFY(log.contains(QStringLiteral("Could not insert item")));
    auto block = std::make_unique<CBlock>(CBlock::Article, nullptr, nullptr);
    // The invalid index stands for the magazine, which holds pages; a block directly below it is
    // refused.
    QCOMPARE(tree.model.insertItem(QModelIndex(), block.get(), 0), nullptr);
    QVERIFY(log.contains(QStringLiteral("The object is a PageItem, but its parent is not valid")));
    QCOMPARE(tree.model.insertItem(QModelIndex(), nullptr, 0), nullptr);
    QVERIFY(log.contains(QStringLiteral("the passed item is null")));

    // The refusals, in order: a page into a group, a block directly under the magazine, a group
    // into itself, a list with one unknown id, and the magazine itself. In the fourth case the
    // valid text block must stay put too, so a move happens completely or not at all.
    QVERIFY(!tree.model.moveBases({tree.sub0->id()}, tree.group->path(), 0));
    QVERIFY(!tree.model.moveBases({tree.text->id()}, QString(), 0));
    QVERIFY(!tree.model.moveBases({tree.group->id()}, tree.group->path(), 0));
    QVERIFY(!tree.model.moveBases({tree.text->id(), 999999}, tree.group->path(), 0));
    QVERIFY(!tree.model.moveBases({tree.magazine->id()}, QStringLiteral("1"), 0));
    QCOMPARE(added.count(), 0);
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(tree.children(tree.a) + tree.children(tree.group) + tree.children(tree.magazine), before);
}

// Objects go to their own paths in ascending order; one whose parent names nothing goes back, logged.
void TestContentModel::moveToPaths()
{
    Tree tree;
    // One id with no path for it is refused; the two lists belong together entry by entry.
    QVERIFY(!tree.model.moveBasesToPaths({tree.text->id()}, {}));
    // Target paths describe the tree without the moved objects. The group is at 1 4 now, but once
    // text and gallery have left A it is at 1 2, so "1 2 0" means the first row in the group. Text
    // takes "0 0", the first row of the master page.
    QVERIFY(tree.model.moveBasesToPaths({tree.gallery->id(), tree.text->id()}, {"1 2 0", "0 0"}));
    QCOMPARE(tree.master->childAt(0), tree.text);
    QCOMPARE(tree.group->childAt(0), tree.gallery);

    CMessageLog log;
    const QString before = tree.text->path();
    // The magazine has no row 7. The call still returns true, so the result alone does not tell a
    // caller that the object went back to its old place; the log does.
    QVERIFY(tree.model.moveBasesToPaths({tree.text->id()}, {"7 0"}));
    QCOMPARE(tree.text->path(), before);
    QVERIFY(log.contains(QStringLiteral("No parent takes the object")));
}

void TestContentModel::removeRows_data()
{
    // A start row that does not exist is refused, while a count that runs past the end is cut: row
    // 4 with count 3 removes just the group and leaves 4 of A's 5 children.
    QTest::addColumn<QString>("parent");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("childrenLeft");
    QTest::newRow("row past the children") << QStringLiteral("1") << 5 << 1 << false << 5;
    QTest::newRow("missing row under the root") << QString() << 2 << 1 << false << 2;
    QTest::newRow("negative row under the root") << QString() << -3 << 1 << false << 2;
    QTest::newRow("two items") << QStringLiteral("1") << 2 << 2 << true << 3;
    QTest::newRow("overlapping the end") << QStringLiteral("1") << 4 << 3 << true << 4;
    QTest::newRow("sub-page") << QStringLiteral("1") << 0 << 1 << true << 4;
}

void TestContentModel::removeRows()
{
    QFETCH(QString, parent);
    QFETCH(int, row);
    QFETCH(int, count);
    QFETCH(bool, result);
    QFETCH(int, childrenLeft);
    Tree tree;
    CSignalRecorder recorder;
    recorder.watch(&tree.project, {QStringLiteral("structureChanged")});
    // An empty path gives the invalid index, so the rows with an empty parent act on the magazine.
    const QModelIndex index = tree.model.indexByPath(parent);
    QCOMPARE(tree.model.removeRows(row, count, index), result);
    QCOMPARE(tree.model.baseByIndex(index)->childCount(), childrenLeft);
    // Removing two rows still gives one notice, with the path of their parent, and a refused
    // removal gives none.
    QCOMPARE(recorder.records(),
             result ? QStringList{QStringLiteral("structureChanged(%1)").arg(parent)} : QStringList());
}

void TestContentModel::replacePage()
{
    Tree tree;
    // The source is a detached copy of A, changed so that the result can be told apart from A
    // itself: without its group, and with the text block renamed.
    std::unique_ptr<CPage> source(static_cast<CPage *>(tree.a->clone()));
    delete source->childAt(4);
    source->childAt(2)->setTitle(QStringLiteral("Renamed"));
    const uint id = tree.a->id();
    // Page A takes over the content and stays the same object with the same id and path, so
    // references to it keep working. The source remains the test's and is deleted by its
    // unique_ptr.
    tree.model.replacePage(tree.a, source.get());
    QCOMPARE(tree.a->id(), id);
    QCOMPARE(tree.a->path(), QStringLiteral("1"));
    QCOMPARE(tree.model.rowCount(tree.model.indexOf(tree.a, 0)), 4);
    QCOMPARE(tree.model.indexByPath(QStringLiteral("1 2")).data().toString(), QStringLiteral("Renamed"));
}

void TestContentModel::titleEdits()
{
    Tree tree;
    // Setting the title on the object itself goes past the undo stack, which is why the stack is
    // still empty below.
    tree.text->setTitle(QStringLiteral("Intro"));
    const QModelIndex text = tree.model.indexOf(tree.text, 0);
    // An unchanged title counts as accepted but makes no command, so closing an editor without
    // typing leaves no empty undo step.
    QVERIFY(tree.model.setData(text, QStringLiteral("Intro")));
    QCOMPARE(tree.stack.count(), 0);
    QVERIFY(tree.model.setData(text, QStringLiteral("Opening")));
    QCOMPARE(tree.stack.count(), 1);
    auto *command = static_cast<const CBasePropertyCommand *>(tree.stack.command(0));
    // Title and visibility edits share the command id 18. What separates them is the property
    // index: 1 for the title here, 43 for the visibility in visibilityEdits.
    QCOMPARE(command->id(), 18);
    QCOMPARE(command->propertyIndex(), 1);
    QCOMPARE(tree.text->title(), QStringLiteral("Opening"));
    QCOMPARE(text.data().toString(), QStringLiteral("Opening"));
    // The title is taken under the edit role, the default of setData; the display role is refused,
    // and so is the invalid index.
    QVERIFY(!tree.model.setData(text, QStringLiteral("x"), Qt::DisplayRole));
    QVERIFY(!tree.model.setData(QModelIndex(), QStringLiteral("x")));
    QCOMPARE(tree.stack.count(), 1);
}

void TestContentModel::visibilityEdits()
{
    Tree tree;
    QSignalSpy changes(&tree.model, &QAbstractItemModel::dataChanged);
    const QModelIndex group = tree.model.indexOf(tree.group, 0);
    // The view passes a check state, and the command stores it as the text "false".
    QVERIFY(tree.model.setData(group, Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(tree.stack.count(), 1);
    auto *command = static_cast<const CBasePropertyCommand *>(tree.stack.command(0));
    QCOMPARE(command->propertyIndex(), 43);
    QCOMPARE(command->newValue(), QStringLiteral("false"));
    QVERIFY(!tree.group->isVisible());
    QCOMPARE(group.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QVERIFY(!changes.isEmpty());
    QCOMPARE(changes.last().at(0).toModelIndex(), group);
    // Undo must bring back the object's own state, not just the stored value, so the object is
    // asked.
    tree.stack.undo();
    QVERIFY(tree.group->isVisible());
    // A page has no check box, so the role is refused for it, in line with its flags.
    QVERIFY(!tree.model.setData(tree.model.indexOf(tree.a, 0), Qt::Unchecked, Qt::CheckStateRole));
}

// Three visibility changes in a transaction are one undo entry; a second end only logs.
void TestContentModel::transactions()
{
    Tree tree;
    QSignalSpy state(&tree.model, &CEditorContentModel::dataTransactionInProgressChanged);
    // With no command set beforehand, starting a transaction makes the model create one of its
    // own, as the next check shows.
    tree.model.setProperty("dataTransactionInProgress", true);
    QVERIFY(tree.model.property("dataTransactionCommand").value<void *>());
    for (CBase *base : QList<CBase *>{tree.text, tree.gallery, tree.group})
        QVERIFY(tree.model.setData(tree.model.indexOf(base, 0), Qt::Unchecked, Qt::CheckStateRole));
    // Edits inside a transaction are collected and do not reach the stack until it ends.
    QCOMPARE(tree.stack.count(), 0);
    tree.model.setDataTransactionInProgress(false);
    QCOMPARE(tree.stack.count(), 1);
    QCOMPARE(tree.stack.command(0)->childCount(), 3);
    QCOMPARE(commandTree(tree.stack.command(0)), QStringList({"-1", "18", "18", "18"}));
    QVERIFY(!tree.text->isVisible() && !tree.gallery->isVisible() && !tree.group->isVisible());
    QVERIFY(!tree.model.property("dataTransactionCommand").value<void *>());
    // One change for the start and one for the end. The second end below prints the warning and
    // must not signal again.
    QCOMPARE(state.count(), 2);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("new value false makes no sense"));
    tree.model.setDataTransactionInProgress(false);
    QCOMPARE(state.count(), 2);

    // A command the caller provides collects the edits and stays the caller's.
    CUndoCommand given(QStringLiteral("Hide"));
    // The command lives in this function. The model collects into it but must not push it, as the
    // stack would then own and delete an object it did not get from new; hence the stack count
    // stays at 1.
    tree.model.setProperty("dataTransactionCommand", QVariant::fromValue<void *>(&given));
    tree.model.setDataTransactionInProgress(true);
    // The first transaction hid the text block, so checking it here is a real change.
    QVERIFY(tree.model.setData(tree.model.indexOf(tree.text, 0), Qt::Checked, Qt::CheckStateRole));
    tree.model.setDataTransactionInProgress(false);
    QCOMPARE(given.childCount(), 1);
    QCOMPARE(tree.stack.count(), 1);
}

void TestContentModel::currentIds()
{
    Tree tree;
    // Counts what is in the tree already. The numbers asked for below are the next free ones: the
    // tree has one group, so a new one is 2, and no video, so the first is 1.
    tree.model.updateCurrentIds();
    auto page = std::make_unique<CPage>(nullptr);
    QCOMPARE(tree.model.currentId(page.get()), 4); // the master page, A and its two sub-pages
    auto group = std::make_unique<CBlockGroup>(nullptr);
    QCOMPARE(tree.model.currentId(group.get()), 2);
    auto video = std::make_unique<CBlock>(CBlock::Video, nullptr, nullptr);
    QCOMPARE(tree.model.currentId(video.get()), 1);
    // Once inserted, the block belongs to the tree. It is released after the check because QVERIFY
    // leaves the function on failure, and then the unique_ptr must still delete it.
    QVERIFY(tree.model.insertItem(tree.model.indexOf(tree.a, 0), video.get(), -1));
    video.release();
    auto second = std::make_unique<CBlock>(CBlock::Video, nullptr, nullptr);
    // The insertion itself moves the counter on, without another call of updateCurrentIds.
    QCOMPARE(tree.model.currentId(second.get()), 2);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Can't get current id for base of type"));
    QCOMPARE(tree.model.currentId(tree.magazine), 0);

    // After loading a master page and two pages a new page is number 3.
    Tree loaded;
    // The same call twice removes both sub-pages, because the second one slides into row 0 after
    // the first is gone. With the new page there are then three pages, counting the master page.
    loaded.model.removeRows(0, 1, loaded.model.indexOf(loaded.a, 0));
    loaded.model.removeRows(0, 1, loaded.model.indexOf(loaded.a, 0));
    loaded.magazine->createPage();
    loaded.model.updateCurrentIds();
    QCOMPARE(loaded.model.currentId(page.get()), 3);
}

// After a paste of duplicate ids every object but the first of each id gets a new one; the message goes.
void TestContentModel::duplicateIds()
{
    Tree tree;
    CRecordingHost host;
    // With no repeated ids the repair leaves the host alone, so a message that belongs to
    // something else stays up.
    tree.model.fixDuplicateIds();
    QCOMPARE(host.calls, QStringList());
    // A clone keeps the ids of its originals, children included. It is appended behind them, so
    // the originals come first and must keep their ids, while the copy and its children get new
    // ones.
    CBase *copy = tree.group->clone();
    QVERIFY(tree.model.insertItem(tree.model.indexOf(tree.a, 0), copy, -1));
    QVERIFY(tree.model.hasDuplicateIds());
    const QList<uint> ids{tree.group->id(), tree.inner0->id(), tree.inner1->id()};
    tree.model.fixDuplicateIds();
    QVERIFY(!tree.model.hasDuplicateIds());
    QCOMPARE((QList<uint>{tree.group->id(), tree.inner0->id(), tree.inner1->id()}), ids);
    QVERIFY(!ids.contains(copy->id()));
    QVERIFY(!ids.contains(copy->childAt(0)->id()));
    QCOMPARE(host.calls, QStringList{"removeMessage()"});
}

// The duplicate-id check answers from the project's id index after the insertions that can bring an id
// back: a copy that keeps its ids, one of an object whose row an insertion shifted, a page's content
// replaced by a copy, a copy of an object renumbered by the repair, and an undone removal (no repeat).
enum class Insertion { FreshBlock, KeptIds, ShiftedSibling, ReplacedPage, AfterRenumbering, UndoneRemoval };
// Lets the enum be stored in a data column and fetched again. The macro has to stand outside of
// any namespace, which is also why the enum is not in the unnamed one above.
Q_DECLARE_METATYPE(Insertion)

void TestContentModel::insertedIds_data()
{
    QTest::addColumn<Insertion>("insertion");
    QTest::addColumn<bool>("repeated");
    QTest::newRow("fresh block") << Insertion::FreshBlock << false;
    QTest::newRow("copy keeping ids") << Insertion::KeptIds << true;
    QTest::newRow("copy of a shifted sibling") << Insertion::ShiftedSibling << true;
    QTest::newRow("page content replaced by a copy") << Insertion::ReplacedPage << true;
    QTest::newRow("copy of a renumbered object") << Insertion::AfterRenumbering << true;
    QTest::newRow("undone removal") << Insertion::UndoneRemoval << false;
}

void TestContentModel::insertedIds()
{
    QFETCH(Insertion, insertion);
    QFETCH(bool, repeated);
    Tree tree;
    const QModelIndex a = tree.model.indexOf(tree.a, 0);
    // Asking once before the change makes sure that a repeat found later comes from the insertion
    // and was not there from the start.
    QVERIFY(!tree.model.hasDuplicateIds());
    switch (insertion) {
    case Insertion::FreshBlock:
        QVERIFY(tree.model.insertItem(a, new CBlock(CBlock::Article, nullptr), -1));
        break;
    case Insertion::KeptIds:
        QVERIFY(tree.model.insertItem(a, tree.inner1->clone(), -1));
        break;
    case Insertion::ShiftedSibling:
        // Inserting at row 2 pushes the gallery from row 3 to row 4. Its id must still be found
        // under the new position when the copy arrives.
        QVERIFY(tree.model.insertItem(a, new CBlock(CBlock::Article, nullptr), 2));
        QVERIFY(!tree.model.hasDuplicateIds());
        QVERIFY(tree.model.insertItem(a, tree.gallery->clone(), -1));
        break;
    case Insertion::ReplacedPage: {
        std::unique_ptr<CPage> copy(static_cast<CPage *>(tree.a->clone()));
        // The copied children of A come into sub1 through the replacement of its content and not
        // through insertItem, so this way in has to keep the id index current as well.
        tree.model.replacePage(tree.sub1, copy.get());
        break;
    }
    case Insertion::AfterRenumbering: {
        CBase *copy = tree.model.insertItem(a, tree.group->clone(), -1);
        QVERIFY(copy);
        tree.model.fixDuplicateIds();
        QVERIFY(!tree.model.hasDuplicateIds());
        // This child of the copy got its id from the repair just before. Cloning it shows that ids
        // handed out there are indexed like those that came in with an insertion.
        QVERIFY(tree.model.insertItem(a, copy->childAt(1)->clone(), -1));
        break;
    }
    case Insertion::UndoneRemoval: {
        // The clone is taken and the row is read while the block is still in the tree. Putting the
        // clone back with the old id is no repeat, provided that the removal took the id out of
        // the index.
        std::unique_ptr<CBase> kept(tree.text->clone());
        const int row = tree.text->indexInParent();
        QVERIFY(tree.model.removeRows(row, 1, a));
        QVERIFY(tree.model.insertItem(a, kept.release(), row));
        break;
    }
    }
    QCOMPARE(tree.model.hasDuplicateIds(), repeated);
    // Where nothing is repeated, the repair must leave it that way; in the other rows one call has
    // to be enough.
    tree.model.fixDuplicateIds();
    QVERIFY(!tree.model.hasDuplicateIds());
}

void TestContentModel::renameAfterDelete()
{
    Tree tree;
    CPage *b = tree.magazine->createPage();
    CBlock *onB = Tree::block(b, QStringLiteral("Article"));
    // The page and its block were added behind the model's back, so it is reset before it is used.
    tree.model.reset();
    // Removes page A from row 1, and B slides from row 2 into its place. The signals below must
    // name the new places, 1 and 1 0, which would go wrong if the model kept positions from before
    // the removal.
    QVERIFY(tree.model.removeRows(1, 1, QModelIndex()));
    QSignalSpy changes(&tree.model, &QAbstractItemModel::dataChanged);
    onB->setTitle(QStringLiteral("Renamed"));
    b->setTitle(QStringLiteral("B renamed"));
    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes.at(0).at(0).toModelIndex(), tree.model.indexByPath(QStringLiteral("1 0")));
    QCOMPARE(changes.at(0).at(0).toModelIndex().data().toString(), QStringLiteral("Renamed"));
    QCOMPARE(changes.at(1).at(0).toModelIndex(), tree.model.indexByPath(QStringLiteral("1")));
}

void TestContentModel::dragData_data()
{
    // The expected paths are in tree order, each once, without objects whose own parent is dragged
    // too: text goes along with page A, while inner0 stays listed because its parent, the group,
    // is not dragged. The type list names each kind once, not one per path; in these rows 1 is a
    // page, 2 a group and 3 a block.
    QTest::addColumn<QStringList>("dragged");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QList<int>>("types");
    QTest::newRow("page, its block and a grouped block")
        << QStringList{"a", "text", "inner0"} << QStringList{"1", "1 4 0"} << QList<int>{1, 3};
    QTest::newRow("two text blocks") << QStringList{"text", "inner1"} << QStringList{"1 2", "1 4 1"}
                                     << QList<int>{3};
    QTest::newRow("group and its blocks")
        << QStringList{"inner0", "group", "inner1"} << QStringList{"1 4"} << QList<int>{2};
    QTest::newRow("same block twice")
        << QStringList{"gallery", "gallery"} << QStringList{"1 3"} << QList<int>{3};
}

void TestContentModel::dragData()
{
    QFETCH(QStringList, dragged);
    QFETCH(QStringList, paths);
    QFETCH(QList<int>, types);
    Tree tree;
    QModelIndexList indexes;
    for (const QString &name : dragged)
        indexes.append(tree.model.indexOf(tree.byName(name), 0));
    // mimeData returns a new object that belongs to the caller; in a real drag that is the view.
    std::unique_ptr<QMimeData> data(tree.model.mimeData(indexes));
    QVERIFY(data);
    const QJsonObject object = binaryJson(data.get(), CEditorUtils::contentTreeMimeType);
    QCOMPARE(object.value("pathList").toVariant().toStringList(), paths);
    QList<int> typeList;
    for (const QJsonValue &type : object.value("typeList").toArray())
        typeList.append(type.toInt());
    QCOMPARE(typeList, types);
    // A drag within the editor's own tree carries no project path. The import tree writes that key
    // even when the path is empty.
    QVERIFY(!object.contains("projectPath"));
}

void TestContentModel::dragForms()
{
    Tree tree;
    QVERIFY(!tree.model.mimeData({}));
    QCOMPARE(tree.model.mimeTypes(), QStringList({"application/x-varnholmskade-content-tree", "text/plain"}));
    // The value 3 is Qt::CopyAction, 1, together with Qt::MoveAction, 2.
    QCOMPARE(int(tree.model.supportedDropActions()), 3);
    std::unique_ptr<QMimeData> data(tree.model.mimeData({tree.model.indexOf(tree.a, 0)}));
    const QJsonObject object = binaryJson(data.get(), CEditorUtils::contentTreeMimeType);
    // Both forms carry the same object, once as binary JSON and once as indented text, so encoding
    // the decoded object again must give the same bytes.
    QCOMPARE(data->data(CEditorUtils::contentTreeMimeType), binaryOf(object));
    QCOMPARE(data->data("text/plain"), QJsonDocument(object).toJson(QJsonDocument::Indented));
    QVERIFY(data->data("text/plain").contains("\n    \"pathList\""));
}

// Bytes from other programs under the tree's type: anything but what the trees write gives no drop.
void TestContentModel::malformedDragData_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Valid JSON text with sensible contents, but under this type the bytes must be binary JSON.
    QTest::newRow("not binary JSON") << QByteArray("{\"pathList\":[\"1\"],\"typeList\":[3]}");
    // Builds a correctly encoded drag, so that in the rows using it uncut the contents are what is
    // wrong, not the encoding.
    const auto drag = [](const QJsonValue &paths, const QJsonValue &types) {
        return binaryOf(QJsonObject{{"pathList", paths}, {"typeList", types}});
    };
    QTest::newRow("cut short") << drag(QJsonArray{"1"}, QJsonArray{3}).left(20);
    QTest::newRow("no typeList") << binaryOf(QJsonObject{{"pathList", QJsonArray{"1"}}});
    QTest::newRow("number as path") << drag(QJsonArray{1}, QJsonArray{3});
    QTest::newRow("text as type") << drag(QJsonArray{"1"}, QJsonArray{"3"});
    QTest::newRow("fraction as type") << drag(QJsonArray{"1"}, QJsonArray{1.5});
    QTest::newRow("type out of range") << drag(QJsonArray{"1"}, QJsonArray{99});
    QTest::newRow("paths not a list") << drag(QJsonValue("1"), QJsonArray{3});
}

void TestContentModel::malformedDragData()
{
    QFETCH(QByteArray, bytes);
    Tree tree;
    CRecordingHost host;
    QMimeData data;
    data.setData(CEditorUtils::contentTreeMimeType, bytes);
    // Both calls are checked because a drop can be delivered without the question before it. The
    // host would record a move if one got through.
    QVERIFY(!tree.model.canDropMimeData(&data, Qt::MoveAction, -1, 0, QModelIndex()));
    QVERIFY(!tree.model.dropMimeData(&data, Qt::MoveAction, -1, 0, QModelIndex()));
    QCOMPARE(host.calls, QStringList());
}

void TestContentModel::canDrop_data()
{
    // A block takes no children, so a drop on it counts for the parent it is in: a page dropped on
    // the text block goes to page A and is accepted, while one dropped on inner0 would land in the
    // group and is refused. One object the target cannot hold refuses the whole drag.
    QTest::addColumn<QStringList>("dragged");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("page on the magazine") << QStringList{"sub0"} << QString() << true;
    QTest::newRow("page on a page") << QStringList{"sub0"} << QStringLiteral("master") << true;
    QTest::newRow("page on a block of a page") << QStringList{"sub0"} << QStringLiteral("text") << true;
    QTest::newRow("page on the group") << QStringList{"sub0"} << QStringLiteral("group") << false;
    QTest::newRow("page on a block in the group") << QStringList{"sub0"} << QStringLiteral("inner0") << false;
    QTest::newRow("page and block on the group")
        << QStringList{"sub0", "text"} << QStringLiteral("group") << false;
    // Accepted here although insertItem refuses a block under the magazine: the drop itself only
    // passes the request on to the host.
    QTest::newRow("block on the magazine") << QStringList{"text"} << QString() << true;
    QTest::newRow("block on the group") << QStringList{"text"} << QStringLiteral("group") << true;
}

void TestContentModel::canDrop()
{
    QFETCH(QStringList, dragged);
    QFETCH(QString, target);
    QFETCH(bool, accepted);
    Tree tree;
    QModelIndexList indexes;
    for (const QString &name : dragged)
        indexes.append(tree.model.indexOf(tree.byName(name), 0));
    std::unique_ptr<QMimeData> data(tree.model.mimeData(indexes));
    const QModelIndex parent = target.isEmpty() ? QModelIndex() : tree.model.indexOf(tree.byName(target), 0);
    QCOMPARE(tree.model.canDropMimeData(data.get(), Qt::MoveAction, -1, 0, parent), accepted);
    // Plain text is one of the tree's own types, but alone it is not enough for a drop.
    QMimeData other;
    other.setText(QStringLiteral("1"));
    QVERIFY(!tree.model.canDropMimeData(&other, Qt::MoveAction, -1, 0, parent));
}

void TestContentModel::drops()
{
    Tree tree;
    CRecordingHost host;
    std::unique_ptr<QMimeData> data(tree.model.mimeData({tree.model.indexOf(tree.inner0, 0)}));
    // Each of these drops reaches the host and still returns false. In Qt, a true result for a
    // move lets the source view remove the dragged rows itself, on top of what the host has done.
    QVERIFY(!tree.model.dropMimeData(data.get(), Qt::MoveAction, -1, 0, tree.model.indexOf(tree.text, 0)));
    QVERIFY(!tree.model.dropMimeData(data.get(), Qt::MoveAction, 1, 0, tree.model.indexOf(tree.master, 0)));
    QVERIFY(!tree.model.dropMimeData(data.get(), Qt::MoveAction, -1, 0, QModelIndex()));
    // A drop on the text block at 1 2 becomes row 3 of page A, right behind it. A drop between
    // rows keeps its row, and one on the empty area gives an empty parent and -1, which appends.
    QCOMPARE(host.calls,
             QStringList({"moveItems(1 4 0|1|3)", "moveItems(1 4 0|0|1)", "moveItems(1 4 0||-1)"}));

    CMessageLog log;
    host.moveResult = false;
    QVERIFY(!tree.model.dropMimeData(data.get(), Qt::MoveAction, -1, 0, QModelIndex()));
    QVERIFY(log.contains(QStringLiteral("Move operation is not valid")));

    // No importer takes the objects of another project here.
    CImportContentModel import(nullptr);
    import.setProject(&tree.project);
    import.setProjectPath(QStringLiteral("/projects/other.oka"));
    // The import model shows the same project here. What marks the drag as foreign is the project
    // path it carries.
    std::unique_ptr<QMimeData> imported(import.mimeData({import.indexOf(tree.text, 0)}));
    // Whether an import can be done is found out at the drop, so the question before it is
    // answered with yes.
    QVERIFY(tree.model.canDropMimeData(imported.get(), Qt::CopyAction, -1, 0, QModelIndex()));
    QVERIFY(!tree.model.dropMimeData(imported.get(), Qt::CopyAction, -1, 0, QModelIndex()));
    QVERIFY(log.contains(QStringLiteral(
        "CEditorContentModel::dropMimeData(): Unable to import bases from project \"/projects/other.oka\"")));
    // Three accepted moves and the refused one; the attempted import did not reach the host.
    QCOMPARE(host.calls.count(), 4);
}

void TestContentModel::importModel()
{
    Tree tree;
    // Declared before its tester, so that the tester is destroyed first.
    CImportContentModel import(nullptr);
    QAbstractItemModelTester tester(&import, QAbstractItemModelTester::FailureReportingMode::QtTest);
    import.setProject(&tree.project);
    import.reset();
    QCOMPARE(import.projectPath(), QString());
    QCOMPARE(import.mimeTypes(), QStringList{"application/x-varnholmskade-import-content-tree"});
    QCOMPARE(import.rowCount(), 2);
    std::unique_ptr<QMimeData> data(import.mimeData(
        {import.indexOf(tree.a, 0), import.indexOf(tree.text, 0), import.indexOf(tree.inner1, 0)}));
    // The import tree uses a type of its own, so the editor's tree can tell an import from a move
    // within the project.
    QVERIFY(!data->hasFormat(CEditorUtils::contentTreeMimeType));
    QVERIFY(data->hasFormat(QStringLiteral("text/plain")));
    const QJsonObject object = binaryJson(data.get(), CEditorUtils::importContentTreeMimeType);
    // Compared with a value holding an empty string, because a missing key would give an undefined
    // value and must not pass for an empty path.
    QCOMPARE(object.value("projectPath"), QJsonValue(QString()));
    QCOMPARE(object.value("pathList").toVariant().toStringList(), QStringList({"1", "1 4 1"}));

    // An empty project path gives no import.
    CRecordingHost host;
    CMessageLog log;
    // The drop ends quietly: it returns false, logs no failed import and does not ask the host to
    // move paths that belong to another tree.
    QVERIFY(!tree.model.dropMimeData(data.get(), Qt::CopyAction, -1, 0, QModelIndex()));
    QVERIFY(!log.contains(QStringLiteral("Unable to import")));
    QCOMPARE(host.calls, QStringList());
}

void TestContentModel::sortPaths_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QStringList>("expected");
    // Rows are compared as numbers: 9 comes before 10, where a comparison as text would put "0 10"
    // first. A parent comes before its children.
    QTest::newRow("numbers, ancestors first")
        << QStringList{"0 10", "0 9", "0", "1 0"} << QStringList{"0", "0 9", "0 10", "1 0"};
    QTest::newRow("three digits") << QStringList{"0 200", "0 130"} << QStringList{"0 130", "0 200"};
    // The result holds the path in its plain form, without the leading blank.
    QTest::newRow("leading blank") << QStringList{" 2 1"} << QStringList{"2 1"};
    // A path given twice stays in the list twice; sorting does not drop repeats.
    QTest::newRow("stable for equal paths") << QStringList{"1", "0", "1"} << QStringList{"0", "1", "1"};
    QTest::newRow("none") << QStringList() << QStringList();
}

void TestContentModel::sortPaths()
{
    QFETCH(QStringList, paths);
    QFETCH(QStringList, expected);
    QCOMPARE(CAddRemoveItemCommand::sortPaths(paths), expected);
}

void TestContentModel::iconPaths_data()
{
    // The setting column is a small language for the test: "current" and "static" are searched for
    // within the text and may be combined, while the group layouts must match as a whole.
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("expected");
    QTest::newRow("project") << "magazine"
                             << ""
                             << "inspector/cellphone.svg";
    QTest::newRow("master page") << "master"
                                 << ""
                                 << "tree/tree_master_page.svg";
    QTest::newRow("current master page") << "master"
                                         << "current"
                                         << "tree/tree_master_page.svg";
    // The page being edited gets the "disabled" picture, with a static form of its own. The master
    // page keeps one picture either way.
    QTest::newRow("current page") << "a"
                                  << "current"
                                  << "tree/tree_page_disabled.svg";
    QTest::newRow("current static page") << "a"
                                         << "current static"
                                         << "tree/tree_page_disabled_static.svg";
    QTest::newRow("static page") << "a"
                                 << "static"
                                 << "tree/tree_page_static.svg";
    QTest::newRow("page") << "sub0"
                          << ""
                          << "tree/tree_page.svg";
    // The picture names do not follow the layout names: the card layout uses the list picture, and
    // the list layout the stack picture.
    QTest::newRow("card group") << "group"
                                << "card"
                                << "tree/tree_group_list.svg";
    QTest::newRow("list group") << "group"
                                << "list"
                                << "tree/tree_group_stack.svg";
    QTest::newRow("grid group") << "group"
                                << "grid"
                                << "tree/tree_group_grid.svg";
    QTest::newRow("group") << "group"
                           << ""
                           << "tree/tree_group.svg";
    QTest::newRow("text block") << "text"
                                << ""
                                << "blockstree12/article.svg";
    QTest::newRow("gallery") << "gallery"
                             << ""
                             << "blockstree12/gallery.svg";
}

void TestContentModel::iconPaths()
{
    QFETCH(QString, object);
    QFETCH(QString, setting);
    QFETCH(QString, expected);
    Tree tree;
    CContentController controller(nullptr);
    // The magazine is shared by the whole process. It is set back to null at the end of the test,
    // before the tree that owns it goes.
    CContentController::setMagazine(tree.magazine);
    // Null for blocks, groups and the magazine. The pointer is used in the "current" rows alone,
    // which name pages.
    const auto page = qobject_cast<CPage *>(tree.byName(object));
    if (setting.contains("current")) {
        // The controller counts pages by their absolute index, not by the row under the parent.
        QVERIFY(controller.setCurrentPageNumber(page->indexAbs(), true));
        // Outside the editor the master page is never the current page.
        if (object != QLatin1String("master"))
            QCOMPARE(controller.currentPath(), page->path());
    }
    if (setting.contains("static"))
        tree.a->setIsStatic(true);
    const QMap<QString, CEnums::GroupLayout> layouts{
        {"card", CEnums::LayoutCard}, {"list", CEnums::LayoutList}, {"grid", CEnums::LayoutGrid}};
    if (layouts.contains(setting))
        tree.group->setGroupLayout(layouts.value(setting));
    const QString path = CIntrospection::baseIconPath(tree.byName(object));
    QCOMPARE(path, QStringLiteral(":/resources/designer/") + expected);
    // The path alone could be right while the picture is missing from the resources, so the file
    // is looked up as well.
    QVERIFY2(QFile::exists(path), qPrintable(path));
    QVERIFY(!CIntrospection::baseIcon(tree.byName(object), QSize(28, 16), 1).isNull());
    CContentController::setMagazine(nullptr);
}

// Every kind has its tree icon; marks are drawn and cached for wide icons only.
void TestContentModel::iconMarks()
{
    Tree tree;
    // Covers the kinds 0 to 26. A kind added with a higher value is not tested until this bound is
    // raised.
    for (int kind = 0; kind < 27; ++kind) {
        CBlock block(CBlock::DelegateEnum(kind), nullptr, nullptr);
        QVERIFY2(QFile::exists(CIntrospection::baseIconPath(&block)), qPrintable(block.typeStr()));
    }
    QVERIFY(QFile::exists(QStringLiteral("://resources/designer/tree_script.png")));
    QVERIFY(QFile::exists(QStringLiteral("://resources/designer/tree_qml.png")));

    // The magazine gets no marks even when it has actions.
    tree.magazine->scriptAdaptor()->setEntries({anyRule()});
    QCOMPARE(CIntrospection::extraBaseIcons(tree.magazine), 0);
    tree.text->scriptAdaptor()->setEntries({anyRule()});
    tree.text->setUserQml(QStringLiteral("code.qml"));
    QCOMPARE(CIntrospection::extraBaseIcons(tree.text), 3);
    // Emptied so that the lookups below can succeed only through the icons drawn next.
    QPixmapCache::clear();
    const QString path = CIntrospection::baseIconPath(tree.text);
    const QPixmap wide = CIntrospection::baseIcon(tree.text, QSize(28, 16), 1);
    // The icon is larger than asked for by 2 pixels each way, 28 + 2 by 16 + 2, while the cache
    // key holds the size that was asked for.
    QCOMPARE(wide.size(), QSize(30, 18));
    QPixmap cached;
    // The key is made of the icon path, the marks and the size. Since the marks are part of it, an
    // object that gains or loses actions or code does not get an old picture from the cache.
    QVERIFY(QPixmapCache::find(path + QStringLiteral("+3-28x16"), &cached));
    const QPixmap square = CIntrospection::baseSmallIcon(tree.text);
    QCOMPARE(square.size(), QSize(18, 18));
    // The square icon has no room for marks and is stored with 0 in place of 3, although the block
    // has both actions and code.
    QVERIFY(QPixmapCache::find(path + QStringLiteral("+0-16x16"), &cached));
    QVERIFY(!QPixmapCache::find(path + QStringLiteral("+3-16x16"), &cached));
    // The marks sit left of the object's icon: the wide icon has paint there, the square one none.
    const QImage image = wide.toImage();
    bool markPainted = false;
    // Looks through the ten leftmost of the 30 columns over the full height; one pixel that is not
    // fully transparent is enough.
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 18; ++y)
            markPainted = markPainted || qAlpha(image.pixel(x, y)) > 0;
    }
    QVERIFY(markPainted);
    QVERIFY(CIntrospection::baseIcon(nullptr, QSize(16, 16), 1).isNull());
}

// The current page is shared by every controller: once the controller that chose it is gone, the
// page's deletion still clears it, so the next controller does not reach a deleted page.
void TestContentModel::currentPageOutlivesController()
{
    // Held by pointer so that the tree can be destroyed in the middle of the test, while the
    // static current page is still set.
    auto tree = std::make_unique<Tree>();
    {
        CContentController controller(nullptr);
        CContentController::setMagazine(tree->magazine);
        QVERIFY(controller.setCurrentPageNumber(tree->a->indexAbs(), true));
        // Taking the magazine away does not clear the current page, as the check after the block
        // shows, so that page can outlast both the controller and the magazine setting.
        CContentController::setMagazine(nullptr);
    }
    QCOMPARE(CContentController::currentPage(), tree->a);
    tree.reset();
    QVERIFY(!CContentController::currentPage());
    // A second tree and controller must be able to choose a page afresh, with nothing left over
    // from the deleted one.
    Tree next;
    CContentController controller(nullptr);
    CContentController::setMagazine(next.magazine);
    QVERIFY(controller.setCurrentPageNumber(next.a->indexAbs(), true));
    QCOMPARE(CContentController::currentPage(), next.a);
    CContentController::setMagazine(nullptr);
}

// The .moc include that follows is needed because the class with Q_OBJECT is declared in a source
// file and not in a header.
KESTROVA_TEST_MAIN(TestContentModel)
#include "tst_content_model.moc"
