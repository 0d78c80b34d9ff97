// The content tree view under the editor's Fusion style on the undo-keeping item model: a click on the
// check box of one of several selected rows sets them all in one undo step, every other click is Qt's own;
// unselect on empty space, openPage on a double click left of a selected row's title, the title editor on
// the title.
#include "ccontenttreeview.h"
#include "csignalrecorder.h"
#include "ctransactionitemmodel.h"
#include "widgetstestmain.h"

#include <QRegularExpression>
#include <QStyleFactory>
#include <QStyledItemDelegate>
#include <QUndoStack>

namespace {
// Exposes what the tree draws: its item options, and the delegate's options of one row.
class ProbeView : public CContentTreeView
{
public:
    using CContentTreeView::viewOptions;
    bool isEditing() const { return state() == EditingState; }
};

class ProbeDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::initStyleOption;
};

// Five checkable rows in a shown view with extended selection, as the main window has it.
struct TreeFixture
{
    explicit TreeFixture(
        CTransactionItemModel::Announcement announcement = CTransactionItemModel::Transactions)
        : model(announcement)
    {
        for (int row = 0; row < 5; ++row)
            model.appendCheckableRow(QStringLiteral("The title of row %1").arg(row));
        view.setModel(&model);
        view.setHeaderHidden(true);
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        view.resize(320, 240);
        view.show();
        recorder.watch(&view, {"unselect", "openPage"});
    }
    QModelIndex row(int row) const { return model.index(row, 0); }
    void select(const QList<int> &rows)
    {
        view.selectionModel()->clearSelection();
        for (int row : rows)
            view.selectionModel()->select(this->row(row), QItemSelectionModel::Select);
    }
    QString checkStates() const
    {
        QString states;
        for (int i = 0; i < model.rowCount(); ++i)
            states += row(i).data(Qt::CheckStateRole).toInt() == Qt::Checked ? 'C' : 'U';
        return states;
    }
    // The centre of a part of the row as the view draws it.
    QPoint centreOf(int row, QStyle::SubElement element)
    {
        QStyleOptionViewItem option = view.viewOptions();
        ProbeDelegate().initStyleOption(&option, this->row(row));
        option.rect = view.visualRect(this->row(row));
        return view.style()->subElementRect(element, &option, &view).center();
    }
    QPoint checkBox(int row) { return centreOf(row, QStyle::SE_ItemViewItemCheckIndicator); }
    QPoint icon(int row) { return centreOf(row, QStyle::SE_ItemViewItemDecoration); }
    QPoint title(int row) { return centreOf(row, QStyle::SE_ItemViewItemText); }
    QPoint emptySpace() const { return QPoint(40, view.visualRect(row(4)).bottom() + 30); }
    QWidget *viewport() const { return view.viewport(); }

    CTransactionItemModel model;
    ProbeView view;
    CSignalRecorder recorder;
};

QRegularExpression modelWarning(const QString &text)
{
    return QRegularExpression(QStringLiteral("^The model CTransactionItemModel.* ")
                              + QRegularExpression::escape(text) + '$');
}
}

class TestContentTreeView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void selectionVisibleInOneStep();
    void spaceTogglesVisibility();
    void standardClicks_data();
    void standardClicks();
    void modelWithoutTransactions();
    void releaseSignals();
    void doubleClicks();
};

void TestContentTreeView::initTestCase()
{
    // The editor runs Fusion; the zones are computed with the view's style.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void TestContentTreeView::selectionVisibleInOneStep()
{
    TreeFixture tree;
    QVERIFY(QTest::qWaitForWindowExposed(&tree.view));
    tree.select({0, 2, 3});
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, tree.checkBox(2));
    QCOMPARE(tree.checkStates(), QStringLiteral("UCUUC"));
    QUndoStack *stack = tree.model.undoStack();
    QCOMPARE(stack->count(), 1);
    QCOMPARE(stack->text(0), QStringLiteral("Set items visible"));
    QCOMPARE(stack->command(0)->childCount(), 3);
    QCOMPARE(tree.view.selectionModel()->selectedRows().size(), 3);

    // Clicked again on a hidden row: all three are shown.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, tree.checkBox(3));
    QCOMPARE(tree.checkStates(), QStringLiteral("CCCCC"));
    stack->undo();
    QCOMPARE(tree.checkStates(), QStringLiteral("UCUUC"));
    stack->undo();
    QCOMPARE(tree.checkStates(), QStringLiteral("CCCCC"));
    QCOMPARE(tree.recorder.records(), QStringList());
}

// Space on the current row toggles its box; on one of several selected rows it sets them all in one step.
void TestContentTreeView::spaceTogglesVisibility()
{
    TreeFixture tree;
    QVERIFY(QTest::qWaitForWindowExposed(&tree.view));
    tree.view.setCurrentIndex(tree.row(2));
    QTest::keyClick(&tree.view, Qt::Key_Space);
    QCOMPARE(tree.checkStates(), QStringLiteral("CCUCC"));
    QUndoStack *stack = tree.model.undoStack();
    const int entries = stack->count();
    tree.select({1, 4});
    tree.view.selectionModel()->setCurrentIndex(tree.row(4), QItemSelectionModel::NoUpdate);
    QTest::keyClick(&tree.view, Qt::Key_Space);
    QCOMPARE(tree.checkStates(), QStringLiteral("CUUCU"));
    QCOMPARE(stack->count(), entries + 1);
    QCOMPARE(stack->text(entries), QStringLiteral("Set items visible"));
    QCOMPARE(tree.view.selectionModel()->selectedRows().size(), 2);
}

void TestContentTreeView::standardClicks_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("onCheckBox");
    QTest::addColumn<QString>("states");
    QTest::addColumn<int>("selectedAfter");
    QTest::newRow("check box, one row selected") << QList<int>{1} << 1 << true << "CUCCC" << 1;
    QTest::newRow("check box of an unselected row") << QList<int>{0, 1, 2} << 3 << true << "CCCUC" << 3;
    QTest::newRow("title of a selected row") << QList<int>{0, 1, 2} << 1 << false << "CCCCC" << 1;
}

void TestContentTreeView::standardClicks()
{
    QFETCH(QList<int>, selected);
    QFETCH(int, row);
    QFETCH(bool, onCheckBox);
    QFETCH(QString, states);
    QFETCH(int, selectedAfter);
    TreeFixture tree;
    QVERIFY(QTest::qWaitForWindowExposed(&tree.view));
    tree.select(selected);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier,
                      onCheckBox ? tree.checkBox(row) : tree.title(row));
    QCOMPARE(tree.checkStates(), states);
    // Qt's own toggle is a single edit, not a grouped step.
    QUndoStack *stack = tree.model.undoStack();
    QCOMPARE(stack->count(), onCheckBox ? 1 : 0);
    if (onCheckBox)
        QCOMPARE(stack->command(0)->childCount(), 0);
    QCOMPARE(tree.view.selectionModel()->selectedRows().size(), selectedAfter);
}

void TestContentTreeView::modelWithoutTransactions()
{
    TreeFixture tree(CTransactionItemModel::NoTransactions);
    QVERIFY(QTest::qWaitForWindowExposed(&tree.view));
    tree.select({0, 1, 4});
    QTest::ignoreMessage(QtWarningMsg, modelWarning(QStringLiteral("does not support transactions")));
    QTest::ignoreMessage(QtWarningMsg, modelWarning(QStringLiteral("does not support transactions")));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^Expected UndoCommand, but there is no such "
                                                           "one in the model CTransactionItemModel")));
    QTest::ignoreMessage(QtWarningMsg, modelWarning(QStringLiteral("does not support transactions")));
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, tree.checkBox(4));
    QCOMPARE(tree.checkStates(), QStringLiteral("UUCCU"));
    QCOMPARE(tree.model.undoStack()->count(), 3);
    QCOMPARE(tree.view.selectionModel()->selectedRows().size(), 3);
}

void TestContentTreeView::releaseSignals()
{
    TreeFixture tree;
    QVERIFY(QTest::qWaitForWindowExposed(&tree.view));
    QVERIFY(!tree.view.indexAt(tree.emptySpace()).isValid());
    QTest::mouseClick(tree.viewport(), Qt::RightButton, Qt::NoModifier, tree.emptySpace());
    QCOMPARE(tree.recorder.takeRecords(), QStringList());
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, tree.emptySpace());
    QCOMPARE(tree.recorder.takeRecords(), QStringList{"unselect()"});
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, tree.title(2));
    QCOMPARE(tree.recorder.takeRecords(), QStringList());
}

void TestContentTreeView::doubleClicks()
{
    TreeFixture tree;
    QVERIFY(QTest::qWaitForWindowExposed(&tree.view));
    tree.select({1});
    // The double-click event alone: empty space, then an unselected row.
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, tree.emptySpace());
    QCOMPARE(tree.recorder.takeRecords(), QStringList{"unselect()"});
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, tree.title(3));
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, tree.icon(3));
    QCOMPARE(tree.recorder.takeRecords(), QStringList());
    QVERIFY(!tree.view.isEditing());
    QCOMPARE(tree.view.selectionModel()->selectedRows(), QModelIndexList{tree.row(1)});

    // A whole double click, as the user makes it, on the icon and then on the title of the selected row.
    auto doubleClick = [&](const QPoint &pos) {
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, pos);
        QTest::mouseDClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, pos);
        QTest::mouseRelease(tree.viewport(), Qt::LeftButton, Qt::NoModifier, pos);
    };
    doubleClick(tree.icon(1));
    QCOMPARE(tree.recorder.takeRecords(), QStringList{"openPage()"});
    QVERIFY(!tree.view.isEditing());
    doubleClick(tree.title(1));
    QVERIFY(tree.view.isEditing());
    QCOMPARE(tree.recorder.takeRecords(), QStringList());
}

KESTROVA_WIDGETS_TEST_MAIN(TestContentTreeView)

#include "tst_content_tree_view.moc"
