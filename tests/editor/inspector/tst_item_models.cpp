// The item-model vocabulary (capability lists, data transactions, choice trees and their depth rule,
// spin-box hints), the table view (row deletion, file-name menu) and the list delegates.
#include "ccomboboxdelegate.h"
#include "cmessagelog.h"
#include "csmartdelegate.h"
#include "ctableview.h"
#include "itemmodelextensions.h"
#include "widgetstestmain.h"

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTimer>
#include <QUndoCommand>
#include <memory>

using Ext = ItemModelExtensions;
using Tree = QVector<Ext::TreeData>;
using Roles = QMap<int, QVariant>;

namespace {
// A model that follows the transaction protocol as far as the tests look: it records the command it finds
// when the in-progress flag turns.
class TransactionModel : public QStandardItemModel
{
    Q_OBJECT
    Q_PROPERTY(bool dataTransactionInProgress READ inProgress WRITE setInProgress NOTIFY inProgressChanged)

public:
    using QStandardItemModel::QStandardItemModel;

    bool inProgress() const { return m_inProgress; }
    void setInProgress(bool inProgress)
    {
        m_inProgress = inProgress;
        // The command property is read only on the turn to true, so the opening has to store the
        // command before it sets the flag. The pointer noted here also survives the close, which
        // does not touch it.
        if (inProgress)
            m_commandSeen = property(dataTransactionCommandPropertyName()).value<void *>();
        emit inProgressChanged();
    }

    // Public so that a test can plant a non-null pointer before an opening and then see whether
    // the opening replaced it.
    void *m_commandSeen = nullptr;

signals:
    void inProgressChanged();

private:
    bool m_inProgress = false;
};

// The pattern is anchored at both ends and leaves only the middle open, for whatever text
// describes the model. The tail is escaped and so is matched literally, up to the last character
// of the message.
QRegularExpression warning(const QString &tail)
{
    return QRegularExpression(QStringLiteral("^The model .* ") + QRegularExpression::escape(tail) + '$');
}

// Invalid data falls back to the title, so node("C", 1) carries the text "C" as its data. Passing
// QVariant() explicitly gives the same record, not one without data. The third field stays empty.
Ext::TreeData node(const QString &title, int depth, const QVariant &data = QVariant())
{
    return {title, data.isValid() ? data : QVariant(title), QString(), depth};
}

// What lets a record have children is its data, a string of the menu prefix and a number, not its
// title. A record made by node() with ordinary data is a leaf for treeDataParents().
Ext::TreeData submenu(const QString &title, int depth, int number)
{
    return node(title, depth, QString(treeMenuEntryPrefix() + QString::number(number)));
}

// A table of two columns that records its removals as "removeRows(row,count)".
class RecordingTable : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit RecordingTable(int rows) : m_rows(rows) {}

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_rows;
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : 2;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(index.row()) : QVariant();
    }
    bool removeRows(int row, int count, const QModelIndex &parent) override
    {
        // Noted before the table shrinks, so the numbers are the ones the view passed, counted
        // against the rows as they stood at that moment.
        records.append(QStringLiteral("removeRows(%1,%2)").arg(row).arg(count));
        // The last row is inclusive: row 9 with a count of 2 announces rows 9 to 10. m_rows may
        // change only between the begin and end calls, because the view and its selection model
        // move their indexes by this bracket.
        beginRemoveRows(parent, row, row + count - 1);
        m_rows -= count;
        endRemoveRows();
        return true;
    }

    QStringList records;

private:
    int m_rows;
};

// The same with the two methods of a deletion series.
class SeriesTable : public RecordingTable
{
    Q_OBJECT

public:
    using RecordingTable::RecordingTable;
    // Invokable, so that a caller who knows only a QAbstractItemModel can reach it by name through
    // the meta-object. It writes to the same list as the removals, which lets a test check the
    // order of the three kinds of call.
    Q_INVOKABLE void beginDeletionSeries() { records.append(QStringLiteral("beginDeletionSeries()")); }
    Q_INVOKABLE void endDeletionSeries() { records.append(QStringLiteral("endDeletionSeries()")); }
};

// An item model that records its edits as "setData(row,column,type:value,role)".
class RecordingItems : public QStandardItemModel
{
    Q_OBJECT

public:
    using QStandardItemModel::QStandardItemModel;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        // The value's type goes into the record beside its text, so an int 10 and a string "10"
        // give different lines. The role stands last as a number; 2 is Qt::EditRole.
        records.append(QStringLiteral("setData(%1,%2,%3:%4,%5)")
                           .arg(index.row())
                           .arg(index.column())
                           .arg(QLatin1String(value.typeName()), value.toString())
                           .arg(role));
        return QStandardItemModel::setData(index, value, role);
    }

    QStringList records;
};

// Selects the cells of both columns of each row, one by one, in the order given.
void selectCells(QAbstractItemView &view, const QVector<int> &rows)
{
    for (int row : rows) {
        // Both cells are selected because the tables here have two columns and a row counts as
        // fully selected only then. The view therefore gets two indexes for one row and has to
        // fold them into a single removal.
        for (int column = 0; column < 2; ++column)
            view.selectionModel()->select(view.model()->index(row, column), QItemSelectionModel::Select);
    }
}

// Opens the view's context menu on the cell and picks the entry with that text (none: the menu is closed);
// gives the menu's texts, none when no menu opened.
QStringList runMenu(CTableView &view, const QModelIndex &index, const QString &choice)
{
    QStringList texts;
    // The timer is queued before the event is sent, because a menu that runs its own event loop
    // keeps sendEvent() from returning. The zero timeout then fires inside that loop, while the
    // menu is the active popup.
    QTimer::singleShot(0, &view, [&texts, &choice] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            texts.append(action->text());
            if (action->text() == choice)
                chosen = action;
        }
        // A menu without the wanted entry still has to be closed, or its loop would go on and the
        // popup would stay open over the next step.
        if (!chosen) {
            menu->close();
            return;
        }
        // The entry is chosen by keyboard and not by calling trigger(), so the menu closes itself
        // and reports its choice the way it does for a user.
        menu->setActiveAction(chosen);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    // The position comes from the cell's rectangle in viewport coordinates, so the view must be
    // shown and large enough to lay the cell out before this is called.
    const QPoint pos = view.visualRect(index).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, view.viewport()->mapToGlobal(pos));
    QApplication::sendEvent(view.viewport(), &event);
    // The wait also protects the lambda, which holds references to texts and choice: the timer has
    // to fire before this function returns and they go out of scope.
    QTest::qWait(20); // without a menu the timer fires here
    return texts;
}

QStringList entryTexts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts.append(box->itemText(i));
    return texts;
}

// A one-cell model with the capabilities and the hint roles given.
struct HintModel
{
    // The map's keys are the item roles. A role left out of the map stays unset on the item, which
    // is how the tests tell a missing hint from one with a value.
    explicit HintModel(const QStringList &capabilities, const Roles &roles)
    {
        model.setProperty(capabilitiesPropertyName(), capabilities);
        auto *item = new QStandardItem;
        for (auto it = roles.cbegin(); it != roles.cend(); ++it)
            item->setData(it.value(), it.key());
        model.appendRow(item);
    }
    // The index refers to this struct's own model and is valid only as long as the struct lives.
    QModelIndex index() const { return model.index(0, 0); }
    QStandardItemModel model;
};
}

// A slot ending in _data fills the table for the slot of the same name, which then runs once for
// each row with newly built models, views and delegates. The tests compare exact call records, so
// set-up writes are cleared from a record before the step under test.
class TestItemModels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void capabilitiesRead_data();
    void capabilitiesRead();
    void capabilitiesWritten();
    void transactionOpenClose();
    void transactionUnsupported();
    void transactionCommand();
    void treeDataInVariant();
    void treeDepthRule_data();
    void treeDepthRule();
    void spinBoxHints();
    void spinBoxHintValues_data();
    void spinBoxHintValues();

    void deleteRuns_data();
    void deleteRuns();
    void deleteKey_data();
    void deleteKey();
    void deleteBeyondSixteenBits();
    void fileNameMenu();
    void comboChoice_data();
    void comboChoice();
    void smartEditor_data();
    void smartEditor();
    void smartEditorWrites();
};

void TestItemModels::initTestCase()
{
    // closeEditor's argument, for its signal spies.
    qRegisterMetaType<QAbstractItemDelegate::EndEditHint>("QAbstractItemDelegate::EndEditHint");
}

void TestItemModels::capabilitiesRead_data()
{
    QTest::addColumn<QVariant>("list");
    QTest::addColumn<int>("flags");
    // The names stand in flag order, from bit 0 to bit 5, so all six together read as 0x3f.
    const QStringList all{"edit-text-list", "edit-data-list", "edit-data-tree", "edit-extended-spinbox",
                          "edit-extended-double-spinbox", "set-data-transaction"};
    QStringList upper;
    for (const QString &name : all)
        upper.append(name.toUpper());
    QTest::newRow("no property") << QVariant() << 0;
    // deletion-series is a capability by name only: it has no flag, so it adds nothing to the
    // number read.
    QTest::newRow("only deletion-series") << QVariant(QStringList{"deletion-series"}) << 0;
    QTest::newRow("upper case") << QVariant(upper) << 0;
    QTest::newRow("all six") << QVariant(all) << 0x3f;
    // An element has to match as a whole. The "-x" ending and the leading space each spoil a name,
    // and deletion-series has no flag, which leaves the tree flag alone.
    QTest::newRow("whole elements only")
        << QVariant(QStringList{"edit-text-list-x", " edit-data-list", "edit-data-tree", "deletion-series"})
        << int(Ext::EditDataTree);
    QTest::newRow("no string list") << QVariant(42) << 0;
}

void TestItemModels::capabilitiesRead()
{
    QFETCH(QVariant, list);
    QFETCH(int, flags);
    QObject model;
    // Setting an invalid QVariant on a dynamic property leaves the object without that property,
    // so the first row really tests a model that announces nothing.
    model.setProperty(capabilitiesPropertyName(), list);
    QCOMPARE(int(modelCapabilities(&model)), flags);
    QCOMPARE(int(modelCapabilities(nullptr)), 0);
}

void TestItemModels::capabilitiesWritten()
{
    QObject model;
    model.setProperty(capabilitiesPropertyName(), QStringList{deletionSeriesCapability()});
    QVERIFY(hasModelCapability(&model, "deletion-series"));
    // 0x21 is bit 0 and bit 5, the first and the last name. Writing flags replaces the whole list,
    // so deletion-series is lost here; a model that needs both has to add that string after
    // setting its flags.
    setModelCapabilities(0x21, &model);
    QCOMPARE(model.property("capabilities").toStringList(),
             QStringList({"edit-text-list", "set-data-transaction"}));
    QVERIFY(!hasModelCapability(&model, "deletion-series"));
    // Every flag set survives writing and reading back; the strings come in flag order.
    for (int flags = 0; flags < 0x40; ++flags) {
        setModelCapabilities(flags, &model);
        QCOMPARE(int(modelCapabilities(&model)), flags);
    }
    // This reads what the last round of the loop left, 0x3f, and so expects the full list in
    // order.
    QCOMPARE(modelCapabilityList(&model),
             QStringList({"edit-text-list", "edit-data-list", "edit-data-tree", "edit-extended-spinbox",
                          "edit-extended-double-spinbox", "set-data-transaction"}));
    QCOMPARE(capabilityString(Ext::EditExtendedSpinBox), QStringLiteral("edit-extended-spinbox"));
    // 0x03 joins two flags. The lookup serves one flag at a time and gives an empty string for a
    // combination.
    QCOMPARE(capabilityString(Ext::Capability(0x03)), QString());
}

void TestItemModels::transactionOpenClose()
{
    TransactionModel model;
    setModelCapabilities(Ext::SetDataTransaction, &model);
    QVERIFY(beginDataTransaction(&model));
    QVERIFY(model.inProgress());
    // ignoreMessage() also fails the test when the message does not come, so the warnings here are
    // required, not merely tolerated. The refused second opening must leave the first one running.
    QTest::ignoreMessage(QtWarningMsg, warning("already has a transaction in progress"));
    QVERIFY(!beginDataTransaction(&model));
    QVERIFY(model.inProgress());
    QVERIFY(endDataTransaction(&model));
    QVERIFY(!model.inProgress());
    QTest::ignoreMessage(QtWarningMsg, warning("has no transaction in progress"));
    QVERIFY(!endDataTransaction(&model));
}

void TestItemModels::transactionUnsupported()
{
    TransactionModel model;
    // The model has the in-progress property but does not announce transactions, which shows that
    // the capability decides and not the presence of the property.
    setModelCapabilities(Ext::EditTextList | Ext::EditDataList, &model);
    QUndoCommand command;
    QTest::ignoreMessage(QtWarningMsg, warning("does not support transactions"));
    QVERIFY(!beginDataTransaction(&model, &command));
    QVERIFY(!model.inProgress());
    // A refused opening must not store the command. Otherwise the model would keep a pointer to a
    // command that it never took part in and that may be gone later.
    QVERIFY(!model.property(dataTransactionCommandPropertyName()).isValid());
    QTest::ignoreMessage(QtWarningMsg, warning("does not support transactions"));
    QVERIFY(!endDataTransaction(&model));
    QTest::ignoreMessage(QtWarningMsg, warning("does not support transactions"));
    QCOMPARE(modelTransactionCommand(&model), nullptr);
}

void TestItemModels::transactionCommand()
{
    TransactionModel model;
    setModelCapabilities(Ext::SetDataTransaction, &model);
    QCOMPARE(modelTransactionCommand(&model), nullptr);

    QUndoCommand command;
    QVERIFY(beginDataTransaction(&model, &command));
    // Equality here proves the order inside the opening: the command was already stored when the
    // flag turned.
    QCOMPARE(model.m_commandSeen, static_cast<void *>(&command));
    QCOMPARE(modelTransactionCommand(&model), &command);
    QVERIFY(endDataTransaction(&model));
    // Closing has to clear the pointer, since the command belongs to the caller and can be
    // destroyed any time afterwards.
    QCOMPARE(modelTransactionCommand(&model), nullptr);

    // Without a command the property stays as the close left it: null.
    model.m_commandSeen = &command;
    QVERIFY(beginDataTransaction(&model));
    // The pointer planted before this opening must have been overwritten with null, so an opening
    // without a command cannot pick up one from an earlier transaction.
    QCOMPARE(model.m_commandSeen, nullptr);
    QVERIFY(endDataTransaction(&model));

    // Something else than a pointer counts as none.
    model.setProperty(dataTransactionCommandPropertyName(), QStringLiteral("not a pointer"));
    QCOMPARE(modelTransactionCommand(&model), nullptr);
}

void TestItemModels::treeDataInVariant()
{
    // The records differ in their data on purpose: a menu marker, an unsigned number, and for
    // "Project" the title, which node() puts in place of the invalid value.
    const Tree tree{submenu("Pages", 0, 1), node("Cover", 1, 7u), node("Project", 0, QVariant())};
    const QVariant value = QVariant::fromValue(tree);
    QCOMPARE(treeDataFromVariant(value), tree);
    QCOMPARE(treeDataFromVariant(value).at(1).data, QVariant(7u));
    // A variant of another type and an invalid one both give an empty tree, so a caller cannot
    // tell them from a tree without records.
    QVERIFY(treeDataFromVariant(QVariant(QStringLiteral("Pages"))).isEmpty());
    QVERIFY(treeDataFromVariant(QVariant()).isEmpty());

    // One registered type under both names, readable by name and as a sequence.
    QCOMPARE(qMetaTypeId<TreeMenuItem>(), QMetaType::type("ItemModelExtensions::TreeData"));
    QCOMPARE(QMetaType::type("QVector<ItemModelExtensions::TreeData>"), qMetaTypeId<Tree>());
    QVERIFY(value.canConvert<QVariantList>());
    QSequentialIterable iterable = value.value<QSequentialIterable>();
    QCOMPARE(iterable.size(), 3);
    QCOMPARE(iterable.at(2).value<TreeMenuItem>().title, QStringLiteral("Project"));

    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), value, Ext::TreeDataRole);
    QCOMPARE(indexTreeData(model.index(0, 0)), tree);
}

void TestItemModels::treeDepthRule_data()
{
    // The expected list holds, for each record, the index of its parent in the same tree, or -1 at
    // the top level. On inconsistent depth the list ends before the offending record, and the
    // records after it are not looked at.
    QTest::addColumn<Tree>("tree");
    QTest::addColumn<QVector<int>>("parents");
    QTest::addColumn<bool>("consistent");
    QTest::newRow("empty") << Tree() << QVector<int>() << true;
    QTest::newRow("submenu, child, back to top")
        << Tree{submenu("M", 0, 1), node("C", 1), node("D", 0)} << QVector<int>{-1, 0, -1} << true;
    // "A" carries its own title as data and is no menu, so "B" cannot go below it. Only A's entry,
    // -1, is kept.
    QTest::newRow("leaf then deeper") << Tree{node("A", 0), node("B", 1)} << QVector<int>{-1} << false;
    QTest::newRow("first record deeper") << Tree{node("A", 1), node("B", 0)} << QVector<int>() << false;
    // M is at the top (-1); N lies under M (0) and x under N (1). y drops back to depth 1 and so
    // belongs to M again (0), as does O. z lies under O, which is record 4, and t returns to the
    // top (-1).
    QTest::newRow("two levels, back one")
        << Tree{submenu("M", 0, 1), submenu("N", 1, 2), node("x", 2), node("y", 1), submenu("O", 1, 3),
                node("z", 2), node("t", 0)}
        << QVector<int>{-1, 0, 1, 0, 0, 4, -1} << true;
    // A menu opens just one further level, so depth 2 directly after depth 0 has no parent. D
    // would be valid by itself but comes after the break and gets no entry.
    QTest::newRow("two levels deeper than the menu")
        << Tree{submenu("M", 0, 1), node("C", 2), node("D", 0)} << QVector<int>{-1} << false;
    QTest::newRow("negative depth")
        << Tree{submenu("M", 0, 1), node("C", -1)} << QVector<int>{-1} << false;
    // The data differs from a real marker only in its capitals, so the prefix is compared
    // case-sensitively and "C" has no menu to go under.
    QTest::newRow("marker in other case is a leaf")
        << Tree{node("m", 0, "TreeMenuEntry1"), node("C", 1)} << QVector<int>{-1} << false;
}

void TestItemModels::treeDepthRule()
{
    QFETCH(Tree, tree);
    QFETCH(QVector<int>, parents);
    QFETCH(bool, consistent);
    // The text passed as the second argument opens the warning, so the message names the caller
    // whose data was wrong.
    if (!consistent) {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^consumer\\(\\) Inconsistent depth data ")));
    }
    // A result shorter than the tree is how a caller can see the break. Emptiness alone does not
    // tell: an empty tree and one whose first record is too deep both give an empty list.
    QCOMPARE(treeDataParents(tree, "consumer()"), parents);
}

void TestItemModels::spinBoxHints()
{
    // Only the integer gate: the floating-point and argument appliers leave their boxes alone.
    HintModel model({"edit-extended-spinbox"},
                    {{Ext::MinimumRole, 1}, {Ext::MaximumRole, 999}, {Ext::SingleStepRole, 5},
                     {Ext::DecimalsRole, 4}});
    QDoubleSpinBox doubleBox;
    QVERIFY(!applyDoubleSpinBoxHints(&doubleBox, model.index()));
    // 2 decimals and 99.99 are Qt's defaults for a new box, so these values show that the refused
    // call changed nothing.
    QCOMPARE(doubleBox.decimals(), 2);
    QCOMPARE(doubleBox.maximum(), 99.99);
    QSpinBox argumentBox;
    QVERIFY(!applyArgumentSpinBoxHints(&argumentBox, model.index()));
    QCOMPARE(argumentBox.maximum(), 99);
    QSpinBox box;
    QVERIFY(applySpinBoxHints(&box, model.index()));
    QCOMPARE(box.minimum(), 1);
    QCOMPARE(box.maximum(), 999);
    QCOMPARE(box.singleStep(), 5);

    // The floating gate serves the floating box (decimals first) and the argument box.
    HintModel floating({"edit-extended-double-spinbox"},
                       {{Ext::DecimalsRole, 3}, {Ext::MinimumRole, 0.125}, {Ext::MaximumRole, 2.25},
                        {Ext::SingleStepRole, 0.005}});
    QSpinBox plainBox;
    QVERIFY(!applySpinBoxHints(&plainBox, floating.index()));
    // The decimals must be applied before the range, because QDoubleSpinBox rounds its limits to
    // the decimals it has at that moment. With the default of 2, a minimum of 0.125 would lose its
    // third place.
    QVERIFY(applyDoubleSpinBoxHints(&doubleBox, floating.index()));
    QCOMPARE(doubleBox.decimals(), 3);
    QCOMPARE(doubleBox.minimum(), 0.125);
    QCOMPARE(doubleBox.maximum(), 2.25);
    QCOMPARE(doubleBox.singleStep(), 0.005);
    QVERIFY(applyArgumentSpinBoxHints(&argumentBox, floating.index()));
    // The argument box is an integer box that takes floating-point hints, so the maximum of 2.25
    // becomes 2. It still stood at Qt's default of 99 after the refused call above.
    QCOMPARE(argumentBox.maximum(), 2);
}

void TestItemModels::spinBoxHintValues_data()
{
    QTest::addColumn<Roles>("roles");
    QTest::addColumn<QStringList>("expected"); // minimum, maximum, step, prefix, suffix
    QTest::newRow("suffix without step")
        << Roles{{Ext::SuffixRole, " px"}} << QStringList{"0", "99", "3", "", " px"};
    QTest::newRow("step without suffix")
        << Roles{{Ext::SingleStepRole, 10}} << QStringList{"0", "99", "10", "", " kept"};
    // The maximum is given as the text "40" and still applies, because a hint counts when its
    // value converts to a number.
    QTest::newRow("prefix and range")
        << Roles{{Ext::PrefixRole, "#"}, {Ext::MinimumRole, -5}, {Ext::MaximumRole, "40"}}
        << QStringList{"-5", "40", "3", "#", " kept"};
    // Neither "low" nor a string list converts to an int, so both limits keep Qt's defaults of 0
    // and 99. The call still reports success, since the capability was there.
    QTest::newRow("numbers that do not convert")
        << Roles{{Ext::MinimumRole, "low"}, {Ext::MaximumRole, QStringList{"1"}}}
        << QStringList{"0", "99", "3", "", " kept"};
}

void TestItemModels::spinBoxHintValues()
{
    QFETCH(Roles, roles);
    QFETCH(QStringList, expected);
    HintModel model({"edit-extended-spinbox"}, roles);
    QSpinBox box;
    // A step of 3 and a suffix are set beforehand because they differ from Qt's defaults of 1 and
    // no suffix. A hint that is missing must leave them, not reset them.
    box.setSingleStep(3);
    box.setSuffix(" kept");
    QVERIFY(applySpinBoxHints(&box, model.index()));
    const QStringList actual{QString::number(box.minimum()), QString::number(box.maximum()),
                             QString::number(box.singleStep()), box.prefix(), box.suffix()};
    QCOMPARE(actual, expected);
}

void TestItemModels::deleteRuns_data()
{
    QTest::addColumn<QVector<int>>("rows");
    QTest::addColumn<QStringList>("capabilities");
    QTest::addColumn<bool>("methods");
    QTest::addColumn<QStringList>("expected");
    // The six rows form three runs: 1 to 3, 7 alone, and 9 to 10. They are removed from the bottom
    // up because a removal shifts the rows below it: with 1 to 3 gone first, row 7 would have
    // become row 4.
    const QVector<int> gaps{1, 2, 3, 7, 9, 10};
    const QStringList runs{"removeRows(9,2)", "removeRows(7,1)", "removeRows(1,3)"};
    const QStringList series{"deletion-series"};
    QTest::newRow("runs from the bottom up") << gaps << QStringList() << false << runs;
    // The rows are selected as 6, 4, 5 but form one run, so they have to be sorted before they are
    // grouped.
    QTest::newRow("selection order") << QVector<int>{6, 4, 5} << QStringList() << false
                                     << QStringList{"removeRows(4,3)"};
    QTest::newRow("single rows") << QVector<int>{0, 2} << QStringList() << false
                                 << QStringList{"removeRows(2,1)", "removeRows(0,1)"};
    const QStringList bracketed =
        QStringList{"beginDeletionSeries()"} + runs + QStringList{"endDeletionSeries()"};
    QTest::newRow("series") << gaps << series << true << bracketed;
    // A model may announce the series and lack its methods; the rows are then removed all the
    // same, without the bracket.
    QTest::newRow("series without its methods") << gaps << series << false << runs;
    // The capability is written with capitals here and does not count, so methods that do exist
    // are not called.
    QTest::newRow("methods without the capability") << gaps << QStringList{"Deletion-Series"} << true << runs;
    // Without a selection not even the bracket is sent, so a model never sees an empty series.
    QTest::newRow("nothing selected") << QVector<int>() << series << true << QStringList();
}

void TestItemModels::deleteRuns()
{
    QFETCH(QVector<int>, rows);
    QFETCH(QStringList, capabilities);
    QFETCH(bool, methods);
    QFETCH(QStringList, expected);
    // The model is declared before the view, so it is destroyed after it and the view never holds
    // a dead model.
    std::unique_ptr<RecordingTable> model(methods ? new SeriesTable(12) : new RecordingTable(12));
    model->setProperty(capabilitiesPropertyName(), capabilities);
    CTableView view;
    view.setModel(model.get());
    selectCells(view, rows);
    {
        // The log must stay empty even where the series methods are missing, so looking for them
        // must not end in a warning such as Qt prints for a call to an unknown method.
        CMessageLog log;
        view.deleteSelectedRows();
        QCOMPARE(CMessageLog::lines(), QStringList());
    }
    QCOMPARE(model->records, expected);
    QCOMPARE(model->rowCount(), 12 - rows.size());
}

void TestItemModels::deleteKey_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("behaviour");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("rows") << true << int(QAbstractItemView::SelectRows) << QStringList{"removeRows(3,2)"};
    // Both cells of rows 3 and 4 are selected in this case too, so it is the selection behaviour
    // alone that keeps the key from deleting.
    QTest::newRow("cell selection") << true << int(QAbstractItemView::SelectItems) << QStringList();
    QTest::newRow("deletion off") << false << int(QAbstractItemView::SelectRows) << QStringList();
}

void TestItemModels::deleteKey()
{
    QFETCH(bool, enabled);
    QFETCH(int, behaviour);
    QFETCH(QStringList, expected);
    RecordingTable model(6);
    CTableView view;
    // Deletion by key has to be switched on; a new view ignores the Delete key.
    QVERIFY(!view.deleteEnabled());
    view.setModel(&model);
    view.setDeleteEnabled(enabled);
    QCOMPARE(view.property("deleteEnabled").toBool(), enabled);
    view.setSelectionBehavior(QAbstractItemView::SelectionBehavior(behaviour));
    selectCells(view, {3, 4});
    QTest::keyClick(&view, Qt::Key_Delete);
    QCOMPARE(model.records, expected);
    // Other keys never delete.
    model.records.clear();
    QTest::keyClick(&view, Qt::Key_Backspace);
    QCOMPARE(model.records, QStringList());
}

// Row 65,537 is removed as itself, not as row 1 (a 16-bit row number would wrap).
void TestItemModels::deleteBeyondSixteenBits()
{
    RecordingTable model(70000);
    CTableView view;
    view.setModel(&model);
    // The index counts from zero. Cut to 16 bits, 65536 would be 0 and the record would read
    // "removeRows(0,1)".
    selectCells(view, {65536});
    view.deleteSelectedRows();
    QCOMPARE(model.records, QStringList{"removeRows(65536,1)"});
}

void TestItemModels::fileNameMenu()
{
    RecordingItems model(2, 2);
    // Only the cell in column 1 gets a file name, which leaves the cell in column 0 for the case
    // without a menu.
    model.setData(model.index(0, 1), QStringLiteral("media/a.png"), Ext::FileNameRole);
    model.records.clear();
    CTableView view;
    view.setModel(&model);
    view.resize(400, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QClipboard *clipboard = QGuiApplication::clipboard();

    // No file name: no menu at all.
    clipboard->setText(QStringLiteral("pasted.png"));
    // The clipboard holds text at this point, so the missing menu can only come from the cell's
    // missing file name.
    QCOMPARE(runMenu(view, model.index(0, 0), QStringLiteral("Paste file name")), QStringList());
    QCOMPARE(model.records, QStringList());

    const QModelIndex file = model.index(0, 1);
    QCOMPARE(runMenu(view, file, QStringLiteral("Copy file name")),
             QStringList({"Copy file name", "Paste file name"}));
    QCOMPARE(clipboard->text(), QStringLiteral("media/a.png"));
    QCOMPARE(model.records, QStringList());

    clipboard->setText(QStringLiteral("pasted.png"));
    // Pasting writes under the edit role and leaves the file-name role alone, so the same cell
    // still offers its menu for the second paste.
    runMenu(view, file, QStringLiteral("Paste file name"));
    clipboard->clear();
    runMenu(view, file, QStringLiteral("Paste file name"));
    // An empty clipboard does not block the entry: the second paste writes an empty string.
    QCOMPARE(model.records, QStringList({"setData(0,1,QString:pasted.png,2)", "setData(0,1,QString:,2)"}));
    QVERIFY(!QApplication::activePopupWidget());
}

void TestItemModels::comboChoice_data()
{
    QTest::addColumn<QStringList>("capabilities");
    QTest::addColumn<QVariant>("value");      // the edit value, or with a data list the value role's
    QTest::addColumn<QVariant>("dataList");
    QTest::addColumn<QString>("debug");       // a debug line expected while the editor opens
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("start");
    // The choice differs from the start in each row that makes one, because a combo box reports no
    // change when it is set to the index it already has.
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("written");
    const QStringList textList{"edit-text-list"};
    const QStringList dataList{"edit-text-list", "edit-data-list"};
    const QStringList abc{"A", "B", "C"};
    QTest::newRow("text list") << textList << QVariant("B") << QVariant() << QString() << abc << 1 << 2
                               << "setData(0,0,QString:C,2)";
    // The value 30 is looked up among the data values and found at index 2. Choosing index 0
    // writes the int 10 from the data list and not the text "A", and under a different role from
    // the text list's.
    QTest::newRow("data list") << dataList << QVariant(30) << QVariant(QVariantList{10, 20, 30}) << QString()
                               << abc << 2 << 0 << "setData(0,0,int:10,257)";
    // An unknown value only draws a debug line and preselects the first entry. The model keeps its
    // value until the user chooses.
    QTest::newRow("value not found") << textList << QVariant("Z") << QVariant() << "Value not found" << abc
                                     << 0 << 1 << "setData(0,0,QString:B,2)";
    QTest::newRow("case-sensitive") << textList << QVariant("b") << QVariant() << "Value not found" << abc
                                    << 0 << 2 << "setData(0,0,QString:C,2)";
    QTest::newRow("data value not found") << dataList << QVariant(40) << QVariant(QVariantList{10, 20, 30})
                                          << "Value not found" << abc << 0 << 1 << "setData(0,0,int:20,257)";
    // Three texts meet two values, so the entries are cut to the shorter list and "C", which would
    // have no value to write, is not offered. The value 2 is found at index 1.
    QTest::newRow("fewer values than texts")
        << dataList << QVariant(2) << QVariant(QVariantList{1, 2}) << "textList.count != dataList.count"
        << QStringList{"A", "B"} << 1 << 0 << "setData(0,0,int:1,257)";
    QTest::newRow("no list announced") << QStringList() << QVariant("B") << QVariant() << "Value not found"
                                       << QStringList() << -1 << -1 << QString();
}

void TestItemModels::comboChoice()
{
    QFETCH(QStringList, capabilities);
    QFETCH(QVariant, value);
    QFETCH(QVariant, dataList);
    QFETCH(QString, debug);
    QFETCH(QStringList, entries);
    QFETCH(int, start);
    QFETCH(int, choice);
    QFETCH(QString, written);
    RecordingItems model(1, 1);
    model.setProperty(capabilitiesPropertyName(), capabilities);
    const QModelIndex cell = model.index(0, 0);
    // The value goes where the delegate will look for it: under the value role when there is a
    // data list, otherwise under the edit role.
    model.setData(cell, value, dataList.isValid() ? int(Ext::ValueRole) : int(Qt::EditRole));
    model.setData(cell, QStringList{"A", "B", "C"}, Ext::TextListRole);
    // In the rows without a data list this stores an invalid value, which reads back the same as a
    // role never set.
    model.setData(cell, dataList, Ext::DataListRole);
    model.records.clear();
    QTableView view;
    CComboBoxDelegate delegate;
    view.setItemDelegate(&delegate);
    view.setModel(&model);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The spies exist before the editor opens, so a commit sent while the box is being filled
    // would be counted.
    QSignalSpy commits(&delegate, &QAbstractItemDelegate::commitData);
    QSignalSpy closes(&delegate, &QAbstractItemDelegate::closeEditor);

    if (!debug.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QRegularExpression::escape(debug)));
    view.edit(cell);
    auto *box = view.findChild<QComboBox *>();
    QVERIFY(box);
    QCOMPARE(entryTexts(box), entries);
    QCOMPARE(box->currentIndex(), start);
    QCOMPARE(commits.count(), 0); // filling and preselecting commit nothing
    if (choice < 0)
        return;

    box->setCurrentIndex(choice);
    // One choice commits and closes at once, without Return or a loss of focus. A second commit
    // would write to the model twice.
    QCOMPARE(commits.count(), 1);
    QCOMPARE(closes.count(), 1);
    QCOMPARE(model.records, QStringList{written});
    // The view gives up a closed editor through deferred deletion, so the box goes only once the
    // event loop has run.
    QTRY_VERIFY(!view.findChild<QComboBox *>());
}

void TestItemModels::smartEditor_data()
{
    QTest::addColumn<QStringList>("capabilities");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("textList");
    QTest::addColumn<QString>("editor");
    const QStringList hinted{"edit-text-list", "edit-extended-spinbox"};
    const QVariant list(QStringList{"x", "y"});
    QTest::newRow("int with hints") << hinted << QVariant(5) << QVariant() << "QSpinBox";
    // A valid list without entries still leads to a combo box, even for a number with spin-box
    // hints. What counts is that the role holds a list, not how long it is.
    QTest::newRow("empty list is a list") << hinted << QVariant(5) << QVariant(QStringList()) << "QComboBox";
    QTest::newRow("text list") << QStringList{"edit-text-list"} << QVariant("y") << list << "QComboBox";
    // Either list capability is enough for a combo box. The texts come from the same role in both
    // cases.
    QTest::newRow("data list flag") << QStringList{"edit-data-list"} << QVariant("y") << list << "QComboBox";
    // The model does hold a text list, but without the capability it is ignored and the string
    // gets Qt's usual line editor.
    QTest::newRow("list not announced")
        << QStringList{"edit-data-tree"} << QVariant("y") << list << "QLineEdit";
}

void TestItemModels::smartEditor()
{
    QFETCH(QStringList, capabilities);
    QFETCH(QVariant, value);
    QFETCH(QVariant, textList);
    QFETCH(QString, editor);
    QStandardItemModel model(1, 1);
    model.setProperty(capabilitiesPropertyName(), capabilities);
    const QModelIndex cell = model.index(0, 0);
    model.setData(cell, value, Qt::EditRole);
    model.setData(cell, textList, Ext::TextListRole);
    model.setData(cell, 1, Ext::MinimumRole);
    model.setData(cell, 999, Ext::MaximumRole);
    QWidget parent;
    CSmartDelegate delegate;
    // The editor is also a child of parent. It is declared later and so destroyed first, which
    // takes it off the parent's list; the other order would delete it twice.
    std::unique_ptr<QWidget> made(delegate.createEditor(&parent, QStyleOptionViewItem(), cell));
    // inherits() is used because Qt's own editors can be private subclasses, as its line editor
    // for strings is, so the exact class name would not match.
    QVERIFY2(made->inherits(editor.toLatin1().constData()), made->metaObject()->className());
    // The property marks the combo boxes the delegate built itself, and must be missing from the
    // editors that come from Qt's factory.
    QCOMPARE(made->property("smart-delegate").toBool(), editor == "QComboBox");
    if (auto *spinBox = qobject_cast<QSpinBox *>(made.get())) {
        QCOMPARE(spinBox->minimum(), 1);
        QCOMPARE(spinBox->maximum(), 999);
    }
}

// Combo boxes of the delegate write through the list rules, standard editors as Qt's delegate does.
void TestItemModels::smartEditorWrites()
{
    RecordingItems model(1, 2);
    setModelCapabilities(Ext::EditTextList | Ext::EditExtendedSpinBox, &model);
    const QModelIndex number = model.index(0, 0);
    const QModelIndex choice = model.index(0, 1);
    model.setData(number, 5, Qt::EditRole);
    model.setData(choice, QStringLiteral("y"), Qt::EditRole);
    model.setData(choice, QStringList{"x", "y"}, Ext::TextListRole);
    model.records.clear();
    QWidget parent;
    CSmartDelegate delegate;

    std::unique_ptr<QWidget> spinEditor(delegate.createEditor(&parent, QStyleOptionViewItem(), number));
    auto *spinBox = qobject_cast<QSpinBox *>(spinEditor.get());
    QVERIFY(spinBox);
    // No view takes part here, so the test itself makes the calls a view would make, in the same
    // order: create, fill, change, write back.
    delegate.setEditorData(spinBox, number);
    QCOMPARE(spinBox->value(), 5);
    spinBox->setValue(7);
    delegate.setModelData(spinBox, &model, number);

    std::unique_ptr<QWidget> boxEditor(delegate.createEditor(&parent, QStyleOptionViewItem(), choice));
    auto *box = qobject_cast<QComboBox *>(boxEditor.get());
    QVERIFY(box);
    delegate.setEditorData(box, choice);
    QCOMPARE(box->currentIndex(), 1);
    // The spy starts after the box has been filled, so it counts the user's choice alone. With no
    // view connected, the commit writes nothing by itself; the setModelData() call below makes the
    // single record.
    QSignalSpy commits(&delegate, &QAbstractItemDelegate::commitData);
    box->setCurrentIndex(0);
    QCOMPARE(commits.count(), 1);
    delegate.setModelData(box, &model, choice);
    QCOMPARE(model.records, QStringList({"setData(0,0,int:7,2)", "setData(0,1,QString:x,2)"}));
}

KESTROVA_WIDGETS_TEST_MAIN(TestItemModels)
#include "tst_item_models.moc"
