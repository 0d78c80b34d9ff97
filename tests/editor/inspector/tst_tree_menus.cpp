// The tree-menu editors: the menu box (its menu and entries built from a choice tree by the depth rule, its
// value property, popup and wheel) and the menu delegate in a table (its popup menu from the cell's tree or
// lists, commit on a pick, nothing without one, the menu again on a double click).
#include "ceditorutils.h"
#include "cguieventfilter.h"
#include "cmenubox.h"
#include "cmenudelegate.h"
#include "csignalrecorder.h"
#include "itemmodelextensions.h"
#include "widgetstestmain.h"

#include <QMenu>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

using Ext = ItemModelExtensions;
using Tree = QVector<Ext::TreeData>;

namespace {
// A record without data uses its title as value, so leaf("A", 0) stands for the value "A", while
// leaf("Deep", 2, "deep-value") keeps title and value apart.
Ext::TreeData leaf(const QString &title, int depth, const QVariant &data = QVariant(),
                   const QString &icon = QString())
{
    return {title, data.isValid() ? data : QVariant(title), icon, depth};
}

// The marker sits in the field where a leaf keeps its value. The tests expect "treeMenuEntry…"
// there to open a submenu, and the same word with a capital T to make a plain leaf.
Ext::TreeData submenu(const QString &title, int depth, const QString &marker, const QString &icon = {})
{
    return {title, marker, icon, depth};
}

QVariant treeValue(const Tree &tree)
{
    return QVariant::fromValue(tree);
}

// The menu as text: titles joined by ",", a submenu's content in braces ("M{C},D").
QString describe(const QMenu *menu)
{
    // An empty submenu still gets its braces, so "E{}" can be told from a leaf "E"; a menu without
    // actions gives an empty string.
    QStringList parts;
    for (QAction *action : menu->actions())
        parts.append(action->menu() ? action->text() + '{' + describe(action->menu()) + '}' : action->text());
    return parts.join(',');
}

// Lists the box's own items in row order. Tests with a local variable named entries must call this
// as ::entries, because the variable hides the function.
QStringList entries(const QComboBox &box)
{
    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
        texts.append(box.itemText(i));
    return texts;
}

// The action titled title in the menu or any of its submenus.
QAction *findAction(const QMenu *menu, const QString &title)
{
    // Depth first in menu order: an action's own title is tested before its submenu is entered, so
    // with duplicate titles the first one wins. The result is null when nothing matches.
    for (QAction *action : menu->actions()) {
        if (action->text() == title)
            return action;
        if (action->menu()) {
            if (QAction *found = findAction(action->menu(), title))
                return found;
        }
    }
    return nullptr;
}

// Two levels of submenus with the leaf "Deep" (value "deep-value") at the bottom, and a top-level leaf.
Tree nestedTree()
{
    // The tree is a flat list in which each record's depth places it: 0, 1, 2, 0 gives the menu
    // "Pages{Cover{Deep}},Top" and the box entries "Deep" and "Top".
    return {submenu("Pages", 0, "treeMenuEntry1"), submenu("Cover", 1, "treeMenuEntry2"),
            leaf("Deep", 2, "deep-value"), leaf("Top", 0, "top-value")};
}

// The warning names its caller by the compiler's text of the function's signature, whose spacing differs
// between compilers: the function is matched by its qualified name.
QRegularExpression depthWarning(const QString &function, const QString &title)
{
    // The function name is escaped, but the title goes in as pattern text, so it has to be free of
    // characters special to regular expressions. The pattern has no end anchor; text after the
    // closing quote is accepted.
    return QRegularExpression("^(virtual )?void " + QRegularExpression::escape(function)
                              + "\\(.*\\)( const)? Inconsistent depth data \"" + title + '"');
}

// A one-row table with the menu delegate; cell 0 carries the roles and capabilities given.
struct DelegateTable
{
    explicit DelegateTable(const QStringList &capabilities, const QMap<int, QVariant> &roles)
    {
        // The capabilities are a dynamic property of the whole model, whereas the lists and trees
        // to choose from are roles of the single cell.
        model.setProperty(capabilitiesPropertyName(), capabilities);
        // "before" is both the display and the edit text of the item, which lets a test see
        // whether a commit has replaced it or left it alone.
        auto *cell = new QStandardItem(QStringLiteral("before"));
        for (auto it = roles.cbegin(); it != roles.cend(); ++it)
            cell->setData(it.value(), it.key());
        // The model takes ownership of both items. The second column gives the view another cell
        // to make current, which is one way to close the editor on cell 0.
        model.appendRow({cell, new QStandardItem(QStringLiteral("other"))});
        view.setModel(&model);
        view.setItemDelegate(&delegate);
        view.resize(400, 200);
        view.move(50, 50);
        view.show();
    }
    QModelIndex cell() const { return model.index(0, 0); }
    // Opens the editor of cell 0 as the view does on a double click; its placeholder.
    QWidget *open()
    {
        view.setCurrentIndex(cell());
        view.edit(cell());
        // For an index under edit the view returns the delegate's editor here, and null once that
        // editor is closed; the tests use the same call to see whether it is still open.
        return view.indexWidget(cell());
    }
    // The delegate's menu is found as a child of the editor. A null editor gives a null menu, so a
    // test can fail on a check of the menu instead of dereferencing null.
    static QMenu *menuOf(QWidget *editor) { return editor ? editor->findChild<QMenu *>() : nullptr; }

    // Members are destroyed in reverse order, so the view goes before the delegate and the model.
    // It owns neither and keeps pointers to both, so it has to stay declared last.
    QStandardItemModel model;
    CMenuDelegate delegate;
    QTableView view;
};
}

// Qt Test runs the private slots as tests, feeding each one the rows of the slot with the same
// name plus "_data" where there is one. The class has no members; every test builds its own
// widgets.
class TestTreeMenus : public QObject
{
    Q_OBJECT

private slots:
    void depthRule_data();
    void depthRule();
    void valueProperty();
    void currentEntryKept_data();
    void currentEntryKept();
    void firstTreeAndRepeat();
    void pickAndSetCurrentData();
    void wheelAndPopup();
    void sharedStyle();
    void delegateTreeCommit_data();
    void delegateTreeCommit();
    void delegateLists_data();
    void delegateLists();
    void delegateIconsAndDepth();
    void delegateClosedWithoutPick();
    void eventFilterReportsDoubleClicks();
};

void TestTreeMenus::depthRule_data()
{
    QTest::addColumn<Tree>("tree");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("entries");
    // The title of the record that breaks the depth rule; empty when the tree is sound and no
    // warning is expected.
    QTest::addColumn<QString>("badTitle");
    // A leaf opens no level, so after "A" at depth 0 a record at depth 1 has nowhere to go. "B" is
    // reported and "A" stays.
    QTest::newRow("leaf then a deeper leaf") << Tree{leaf("A", 0), leaf("B", 1)} << "A" << QStringList{"A"}
                                             << "B";
    QTest::newRow("submenu, its child, back to the top")
        << Tree{submenu("M", 0, "treeMenuEntry7"), leaf("C", 1), leaf("D", 0)} << "M{C},D"
        << QStringList{"C", "D"} << QString();
    QTest::newRow("submenu without children")
        << Tree{submenu("E", 0, "treeMenuEntry42")} << "E{}" << QStringList() << QString();
    QTest::newRow("marker with a capital T is a leaf")
        << Tree{leaf("F", 0, "TreeMenuEntry42")} << "F" << QStringList{"F"} << QString();
    // "H" would be valid at depth 0, yet it is missing from the expected result: building stops at
    // the first bad record instead of skipping it.
    QTest::newRow("first record too deep") << Tree{leaf("G", 1), leaf("H", 0)} << "" << QStringList() << "G";
    // Depth may fall by several levels at once, here from 2 to 0, though it can rise only by one
    // and only below a submenu.
    QTest::newRow("two levels back at once")
        << Tree{submenu("M", 0, "treeMenuEntry1"), submenu("N", 1, "treeMenuEntry2"), leaf("L", 2),
                leaf("K", 0)}
        << "M{N{L}},K" << QStringList{"L", "K"} << QString();
}

void TestTreeMenus::depthRule()
{
    QFETCH(Tree, tree);
    QFETCH(QString, menu);
    QFETCH(QStringList, entries);
    QFETCH(QString, badTitle);
    CMenuBox box;
    // An arbitrary width that shows whether setTreeData touched it: a bad tree must leave 123 in
    // place, a sound one replaces it.
    box.setMinimumWidth(123);
    // The expectation has to be set before the call that warns. Qt Test also fails the test if the
    // announced message never comes.
    if (!badTitle.isEmpty())
        QTest::ignoreMessage(QtWarningMsg,
                             depthWarning("CMenuBox::setTreeData", badTitle));
    box.setTreeData(treeValue(tree));
    QCOMPARE(describe(box.treeMenu()), menu);
    QCOMPARE(::entries(box), entries);
    // Starting at 0 covers the submenu without children: it yields no entries, so the expected
    // minimum width is 0.
    int widest = 0;
    for (const QString &title : entries)
        widest = qMax(widest, box.fontMetrics().boundingRect(title).width());
    QCOMPARE(box.minimumWidth(), badTitle.isEmpty() ? widest : 123);
}

void TestTreeMenus::valueProperty()
{
    CMenuBox box;
    const QMetaObject *meta = box.metaObject();
    const QMetaProperty property = meta->property(meta->indexOfProperty("currentData"));
    // QComboBox has a read-only currentData property of its own. Being writable shows that the
    // lookup found the one declared by CMenuBox, and this is what lets setProperty below succeed.
    QVERIFY(property.isWritable());
    QCOMPARE(property.notifySignal().name(), QByteArray("currentDataChanged"));
    QCOMPARE(QByteArray(CEditorUtils::getValuePropertyName(&box)), QByteArray("currentData"));

    box.setTreeData(treeValue(nestedTree()));
    QSignalSpy changed(&box, &CMenuBox::currentDataChanged);
    // The first tree has made "Deep" current, so this write is a real change and must be announced
    // exactly once.
    QVERIFY(box.setProperty("currentData", QStringLiteral("top-value")));
    QCOMPARE(box.currentText(), QStringLiteral("Top"));
    QCOMPARE(box.property("currentData"), QVariant(QStringLiteral("top-value")));
    QCOMPARE(changed.count(), 1);
}

void TestTreeMenus::currentEntryKept_data()
{
    QTest::addColumn<Tree>("second");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("current");
    // The box holds "v" from the first tree. The entry with that value is expected at row 0, ahead
    // of "X" although "X" comes first in the tree; the others follow in tree order.
    QTest::newRow("the value under a new title")
        << Tree{leaf("X", 0, "x"), submenu("S", 0, "treeMenuEntry1"), leaf("T", 1, "v"), leaf("Y", 0, "y")}
        << QStringList{"T", "X", "Y"} << 0;
    // When the value is gone, the box ends without a current entry (-1) and does not fall back to
    // the first one, as it does for its first tree.
    QTest::newRow("the value gone") << Tree{leaf("X", 0, "x"), leaf("Y", 0, "y")} << QStringList{"X", "Y"}
                                    << -1;
}

void TestTreeMenus::currentEntryKept()
{
    QFETCH(Tree, second);
    QFETCH(QStringList, entries);
    QFETCH(int, current);
    CMenuBox box;
    box.setTreeData(treeValue({leaf("A", 0, "a"), leaf("V", 0, "v"), leaf("B", 0, "b")}));
    QVERIFY(box.setCurrentData(QStringLiteral("v")));
    CSignalRecorder recorder;
    recorder.watch(&box, {"currentDataChanged"});
    box.setTreeData(treeValue(second));
    QCOMPARE(::entries(box), entries);
    QCOMPARE(box.currentIndex(), current);
    if (current < 0) {
        QCOMPARE(box.findData(QStringLiteral("v")), -1);
        QVERIFY(!box.currentData().isValid());
    } else {
        QCOMPARE(box.currentData(), QVariant(QStringLiteral("v")));
    }
    // Replacing the tree is silent in both rows, even when the current value is lost, so a
    // listener on currentDataChanged does not learn of it.
    QCOMPARE(recorder.records(), QStringList());
}

void TestTreeMenus::firstTreeAndRepeat()
{
    CMenuBox box;
    CSignalRecorder recorder;
    recorder.watch(&box, {"currentDataChanged"});
    box.setTreeData(treeValue(nestedTree()));
    // The first leaf in tree order becomes current, however deep it lies, and no signal announces
    // it.
    QCOMPARE(box.currentText(), QStringLiteral("Deep"));
    QCOMPARE(box.currentData(), QVariant(QStringLiteral("deep-value")));
    QCOMPARE(recorder.records(), QStringList());

    // The same tree again must replace the menu and the entries, not add to them.
    box.setTreeData(treeValue(nestedTree()));
    QCOMPARE(::entries(box), QStringList({"Deep", "Top"}));
    QCOMPARE(describe(box.treeMenu()), QStringLiteral("Pages{Cover{Deep}},Top"));
    // The submenus of the first build are gone with its actions.
    QCOMPARE(box.treeMenu()->findChildren<QMenu *>().size(), 2);
}

void TestTreeMenus::pickAndSetCurrentData()
{
    CMenuBox box;
    box.setTreeData(treeValue(nestedTree()));
    QVERIFY(box.setCurrentData(QStringLiteral("top-value")));
    QSignalSpy changed(&box, &CMenuBox::currentDataChanged);
    // The values announced since the last call.
    auto takeValues = [&changed]() {
        QVariantList values;
        // qAsConst keeps the range loop from detaching the spy's list. Each record holds the
        // arguments of one emission, the value being the first.
        for (const QList<QVariant> &arguments : qAsConst(changed))
            values.append(arguments.at(0));
        changed.clear();
        return values;
    };

    findAction(box.treeMenu(), QStringLiteral("Deep"))->trigger();
    QCOMPARE(takeValues(), QVariantList{QStringLiteral("deep-value")});
    QCOMPARE(box.currentText(), QStringLiteral("Deep"));

    QVERIFY(!box.setCurrentData(QStringLiteral("unknown")));
    // Values are compared with case, and a refused value changes neither the current entry nor
    // sends a signal.
    QVERIFY(!box.setCurrentData(QStringLiteral("DEEP-VALUE")));
    QCOMPARE(box.currentText(), QStringLiteral("Deep"));
    QCOMPARE(takeValues(), QVariantList());
    // "deep-value" is already current here, and setting it is still announced. Code that calls
    // setCurrentData from a handler of the signal has to allow for that.
    QVERIFY(box.setCurrentData(QStringLiteral("deep-value")));
    QCOMPARE(takeValues(), QVariantList{QStringLiteral("deep-value")});
}

void TestTreeMenus::wheelAndPopup()
{
    QWidget window;
    window.move(100, 80);
    auto *box = new CMenuBox(&window);
    box->move(30, 20);
    box->setTreeData(treeValue({leaf("A", 0), leaf("B", 0), leaf("C", 0)}));
    // The middle of three entries leaves room for a step either way, so a wheel turn that changed
    // the entry would show in both directions.
    box->setCurrentIndex(1);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    for (int delta : {120, -120}) {
        QWheelEvent wheel(QPointF(5, 5), QPointF(box->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // Events start out accepted. Clearing the flag first makes the check below prove that the
        // box took the event, which keeps the wheel from passing on to its parent.
        wheel.ignore();
        QApplication::sendEvent(box, &wheel);
        QVERIFY(wheel.isAccepted());
        QCOMPARE(box->currentIndex(), 1);
    }

    box->showPopup();
    QTRY_VERIFY(box->treeMenu()->isVisible());
    // The menu opens over the box at its top left corner, not below it. The offsets of window and
    // box make a mix-up of local and global coordinates visible.
    QCOMPARE(box->treeMenu()->pos(), box->mapToGlobal(QPoint(0, 0)));
    box->treeMenu()->hide();
}

void TestTreeMenus::sharedStyle()
{
    CMenuBox first;
    CMenuBox second;
    first.setTreeData(treeValue(nestedTree()));
    QStyle *style = first.treeMenu()->style();
    QCOMPARE(style->objectName().toLower(), QStringLiteral("windows"));
    // The pointers are compared, so this asks for one shared style object. The second box has no
    // tree yet, so its menu must carry the style before any setTreeData.
    QCOMPARE(second.treeMenu()->style(), style);
    // QWidget::setStyle does not reach child widgets, so each submenu needs the style set on
    // itself.
    for (const QMenu *submenu : first.treeMenu()->findChildren<QMenu *>())
        QCOMPARE(submenu->style(), style);
    DelegateTable table({"edit-data-tree"}, {{Ext::TreeDataRole, treeValue(nestedTree())}});
    QCOMPARE(DelegateTable::menuOf(table.open())->style(), style);
}

void TestTreeMenus::delegateTreeCommit_data()
{
    QTest::addColumn<QStringList>("capabilities");
    QTest::addColumn<int>("role");
    QTest::newRow("tree: edit role") << QStringList{"edit-data-tree"} << int(Qt::EditRole);
    // With "edit-data-list" present as well, the picked value belongs in ValueRole, and the cell's
    // text must stay "before".
    QTest::newRow("tree and data list: value role")
        << QStringList{"edit-data-tree", "edit-data-list"} << int(Ext::ValueRole);
}

void TestTreeMenus::delegateTreeCommit()
{
    QFETCH(QStringList, capabilities);
    QFETCH(int, role);
    DelegateTable table(capabilities, {{Ext::TreeDataRole, treeValue(nestedTree())}});
    QMenu *menu = DelegateTable::menuOf(table.open());
    QVERIFY(menu);
    QVERIFY(menu->isVisible());
    QCOMPARE(describe(menu), QStringLiteral("Pages{Cover{Deep}},Top"));

    QStringList signalNames;
    connect(&table.delegate, &QAbstractItemDelegate::commitData, this, [&] { signalNames << "commitData"; });
    connect(&table.delegate, &QAbstractItemDelegate::closeEditor, this,
            [&] { signalNames << "closeEditor"; });
    findAction(menu, QStringLiteral("Deep"))->trigger();
    // The order matters: the view writes the value on commitData while the editor still exists,
    // and closeEditor then drops it.
    QCOMPARE(signalNames, QStringList({"commitData", "closeEditor"}));
    QCOMPARE(table.cell().data(role), QVariant(QStringLiteral("deep-value")));
    if (role != Qt::EditRole)
        QCOMPARE(table.cell().data(Qt::EditRole), QVariant(QStringLiteral("before")));
    QTRY_VERIFY(!table.view.indexWidget(table.cell()));
}

void TestTreeMenus::delegateLists_data()
{
    QTest::addColumn<QStringList>("capabilities");
    QTest::addColumn<QVariantList>("values");
    // Three texts meet two values, so the menu stops at the shorter list: "a" with 1, "b" with 2,
    // and no "c".
    QTest::newRow("texts and fewer values")
        << QStringList{"edit-text-list", "edit-data-list"} << QVariantList{1, 2};
    // The cell carries the data list here too, but without its capability the list is ignored and
    // each text serves as its own value.
    QTest::newRow("texts only") << QStringList{"edit-text-list"} << QVariantList{"a", "b", "c"};
    QTest::newRow("no capability") << QStringList() << QVariantList();
}

void TestTreeMenus::delegateLists()
{
    QFETCH(QStringList, capabilities);
    QFETCH(QVariantList, values);
    DelegateTable table(capabilities, {{Ext::TextListRole, QStringList{"a", "b", "c"}},
                                       {Ext::DataListRole, QVariantList{1, 2}}});
    // Two values occur only in the row with unequal lists, the one row in which the message is
    // due.
    if (values.size() == 2)
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("CMenuDelegate::setEditorData.* "
                                                            "textList.count != dataList.count$"));
    QMenu *menu = DelegateTable::menuOf(table.open());
    QVERIFY(menu);
    QVariantList actionValues;
    for (QAction *action : menu->actions())
        actionValues.append(action->property(CMenuDelegate::dataPropertyName()));
    QCOMPARE(actionValues, values);
    if (!values.isEmpty())
        QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("b"));
}

void TestTreeMenus::delegateIconsAndDepth()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("wide.png"));
    // The picture is 40 by 20, so the single 16 by 16 size expected below cannot come straight
    // from the file; the delegate has to fit it to a square.
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(file));
    // "Cover" is a leaf at depth 1, so "Lost" at depth 2 has no submenu to join. The records
    // before it are kept with their icons.
    const Tree tree{submenu("Pages", 0, "treeMenuEntry1", file), leaf("Cover", 1, "cover", file),
                    leaf("Lost", 2, "lost")};
    DelegateTable table({"edit-data-tree"}, {{Ext::TreeDataRole, treeValue(tree)}});
    QTest::ignoreMessage(QtWarningMsg,
                         depthWarning("CMenuDelegate::setEditorData", "Lost"));
    QMenu *menu = DelegateTable::menuOf(table.open());
    QCOMPARE(describe(menu), QStringLiteral("Pages{Cover}"));
    for (QAction *action : {menu->actions().at(0), findAction(menu, QStringLiteral("Cover"))})
        QCOMPARE(action->icon().availableSizes(), QList<QSize>{QSize(16, 16)});
}

void TestTreeMenus::delegateClosedWithoutPick()
{
    DelegateTable table({"edit-data-tree"}, {{Ext::TreeDataRole, treeValue(nestedTree())}});
    QVERIFY(QTest::qWaitForWindowExposed(&table.view));
    QWidget *editor = table.open();
    QMenu *menu = DelegateTable::menuOf(editor);
    QVERIFY(menu && menu->isVisible());
    // Created after the editor is open, so anything it counts comes from closing the menu or the
    // editor.
    QSignalSpy written(&table.model, &QAbstractItemModel::dataChanged);
    menu->hide();
    // Hiding the menu neither closes the editor nor writes to the model; the placeholder stays and
    // can show the menu again.
    QVERIFY(table.view.indexWidget(table.cell()));
    QCOMPARE(written.count(), 0);

    QTest::mouseDClick(editor, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QTRY_VERIFY(menu->isVisible());
    // The click was at (3, 3), but the menu appears at the editor's origin: its place does not
    // depend on where the click lands.
    QCOMPARE(menu->pos(), editor->mapToGlobal(QPoint(0, 0)));
    menu->hide();

    // Another cell becoming current closes the editor through a commit; without a pick nothing is written.
    table.view.setCurrentIndex(table.model.index(0, 1));
    QTRY_VERIFY(!table.view.indexWidget(table.cell()));
    QCOMPARE(written.count(), 0);
    QCOMPARE(table.cell().data(), QVariant(QStringLiteral("before")));
}

void TestTreeMenus::eventFilterReportsDoubleClicks()
{
    QWidget target;
    CGuiEventFilter filter;
    target.installEventFilter(&filter);
    QSignalSpy doubleClicked(&filter, &CGuiEventFilter::doubleClicked);
    QTest::mouseClick(&target, Qt::LeftButton, Qt::NoModifier, QPoint(4, 6));
    QCOMPARE(doubleClicked.count(), 0);
    QTest::mouseDClick(&target, Qt::LeftButton, Qt::NoModifier, QPoint(4, 6));
    QCOMPARE(doubleClicked.count(), 1);
    // The signal carries the watched object first and then the position in that object's own
    // coordinates.
    QCOMPARE(doubleClicked.at(0).at(0).value<QObject *>(), &target);
    QCOMPARE(doubleClicked.at(0).at(1).toPoint(), QPoint(4, 6));
    // The watched object still gets the event.
    QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QVERIFY(!filter.eventFilter(&target, &event));
}

KESTROVA_WIDGETS_TEST_MAIN(TestTreeMenus)

#include "tst_tree_menus.moc"
