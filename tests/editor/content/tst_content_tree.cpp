// The project tree of the running editor (gui, under xvfb-run): the sample opened through File > Open shows
// its pages, sub-pages and page items with their boxes and tool tips; a title typed with F2 and a box
// clicked off become one undo entry each, the hidden block leaves the preview, and Edit > Undo brings
// both back.
#include "ccontentcontroller.h"
#include "ceditor.h"
#include "ceditorcontentmodel.h"
#include "ceditorhooks.h"
#include "ceditorsamplefixture.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "testmain.h"
#include "ui_ceditor.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QQuickItem>
#include <QQuickView>
#include <QSpinBox>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <QUndoStack>

// Drives one running editor through its own widgets and reads the outcome in three places: the
// tree's model, the undo stack and the pixels of the grabbed view. initTestCase opens the sample
// and both tests share that editor, so their order matters: rows() expects the tree untouched, and
// editsAndUndo() changes a title and a box, then undoes both. Rows are found by a path of row
// numbers, where "2 0" is the first child of top row 2.
class TestContentTree : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void rows();
    void editsAndUndo();

private:
    QTreeView *tree() const { return m_editor->ui()->contentsTree; }
    QModelIndex rowByPath(const QString &path) const;
    QStringList titlesUnder(const QModelIndex &parent) const;
    QColor pixelOfMagazine(double x, double y) const;
    void pressOn(const QModelIndex &index, Qt::Key key);
    void clickCheckBox(const QModelIndex &index);

    CEditorSampleFixture m_fixture;
    // Borrowed from m_fixture and null until initTestCase has opened the sample.
    CEditor *m_editor = nullptr;
};

void TestContentTree::initTestCase()
{
    QVERIFY2(m_fixture.start(), qPrintable(m_fixture.error()));
    QVERIFY2(m_fixture.openSample(), qPrintable(m_fixture.error()));
    m_editor = m_fixture.editor();
    QVERIFY(CContentController::instance()->setCurrentPageNumber(1, true));
    // Polled, so the tests start only once the page switch has taken effect. If it never does,
    // initTestCase fails and Qt Test skips the test functions.
    QTRY_COMPARE(CContentController::currentPageNumber(), 1);
}

QModelIndex TestContentTree::rowByPath(const QString &path) const
{
    return m_editor->model()->indexByPath(path);
}

QStringList TestContentTree::titlesUnder(const QModelIndex &parent) const
{
    QStringList titles;
    // Direct children only, from column 0. An invalid parent gives the top rows.
    for (int row = 0; row < tree()->model()->rowCount(parent); ++row)
        titles.append(tree()->model()->index(row, 0, parent).data().toString());
    return titles;
}

// x and y are fractions of the magazine's width and height, so the same numbers hit the same spot
// of the page at every zoom.
QColor TestContentTree::pixelOfMagazine(double x, double y) const
{
    QQuickView *view = CContentController::instance()->view();
    auto *magazine = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("magazineInEditor"));
    const QRectF rect = magazine->mapRectToScene(QRectF(0, 0, magazine->width(), magazine->height()));
    const QImage picture = view->grabWindow();
    const QPointF point(rect.x() + x * rect.width(), rect.y() + y * rect.height());
    // The point is in logical pixels and the grabbed picture in device pixels: at a ratio of 2,
    // (100, 60) is read at (200, 120).
    return picture.pixelColor((point * picture.devicePixelRatio()).toPoint());
}

void TestContentTree::pressOn(const QModelIndex &index, Qt::Key key)
{
    tree()->setFocus();
    // F2 edits the current row, so the row must be made current before the key is sent.
    tree()->setCurrentIndex(index);
    QTest::keyClick(tree(), key);
}

void TestContentTree::clickCheckBox(const QModelIndex &index)
{
    // The tree ignores presses while it animates an expansion, so the row's parent opens at once.
    const bool animated = tree()->isAnimated();
    tree()->setAnimated(false);
    tree()->expand(index.parent());
    tree()->setAnimated(animated);
    // A row outside the visible part would give a rectangle that the click below cannot reach.
    tree()->scrollTo(index);
    // The box lies where the style puts it for the row's state (the style sheet draws each state).
    QStyleOptionViewItem option;
    option.initFrom(tree());
    option.rect = tree()->visualRect(index);
    option.checkState = Qt::CheckState(index.data(Qt::CheckStateRole).toInt());
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay
        | QStyleOptionViewItem::HasDecoration;
    const QRect box = tree()->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree());
    // visualRect counts from the viewport's corner, so the click goes to the viewport and not to
    // the tree around it.
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
}

// The tree as the sample left it: the empty master page, "Cover", then "Details" with its group first.
void TestContentTree::rows()
{
    // rowByPath takes its indexes from the editor's model and the helpers hand them to the view,
    // which works only while both use the same model.
    QCOMPARE(tree()->model(), m_editor->model());
    const QStringList top = titlesUnder(QModelIndex());
    QVERIFY(top.size() > 3);
    QCOMPARE(top.mid(1, 2), QStringList({"Cover", "Details"}));
    QCOMPARE(tree()->model()->rowCount(rowByPath(QStringLiteral("0"))), 0);
    const QStringList details = titlesUnder(rowByPath(QStringLiteral("2")));
    QCOMPARE(details.mid(0, 2), QStringList({"Media", "Row"}));
    // indexOf gives -1 for a missing title, so this fails both when "Next" is absent and when it
    // stands before "Row".
    QVERIFY(details.indexOf(QStringLiteral("Next")) > 1);
    QVERIFY(details.indexOf(QStringLiteral("Name")) > details.indexOf(QStringLiteral("Next")));

    const QModelIndex next = rowByPath(QStringLiteral("2 ") + QString::number(details.indexOf("Next")));
    QCOMPARE(next.data(Qt::ToolTipRole).toString(), QStringLiteral("Actions are used"));
    // A row without a box would read as 0, which is Unchecked, so comparing with Checked also
    // proves that the box exists.
    QCOMPARE(next.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(rowByPath(QStringLiteral("2 0")).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QVERIFY(!rowByPath(QStringLiteral("1")).data(Qt::CheckStateRole).isValid());
    QVERIFY(!rowByPath(QStringLiteral("1")).data(Qt::DecorationRole).value<QPixmap>().isNull());
}

void TestContentTree::editsAndUndo()
{
    QUndoStack *stack = m_editor->undoStack();
    // Later checks count from here, as opening the sample may leave entries of its own. Entry
    // numbers start at 0, so the first new one is text(entries).
    const int entries = stack->count();
    pressOn(rowByPath(QStringLiteral("0")), Qt::Key_F2);
    // The master page's title cannot be edited: F2 opens no line edit there.
    QVERIFY(!tree()->findChild<QLineEdit *>());

    const QModelIndex cover = rowByPath(QStringLiteral("1"));
    pressOn(cover, Qt::Key_F2);
    QTRY_VERIFY(tree()->findChild<QLineEdit *>());
    QLineEdit *editor = tree()->findChild<QLineEdit *>();
    // Typing then replaces "Cover" instead of adding to it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Intro"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(stack->count(), entries + 1);
    QVERIFY2(stack->text(entries).endsWith(QStringLiteral(": Intro")), qPrintable(stack->text(entries)));
    QCOMPARE(cover.data().toString(), QStringLiteral("Intro"));

    QSpinBox *zoom = m_editor->ui()->spinBoxScale;
    zoom->setFocus();
    zoom->selectAll();
    QTest::keyClicks(zoom, QStringLiteral("50"));
    QTest::keyClick(zoom, Qt::Key_Enter);
    // The box holds per cent and scale() a factor, so 50 becomes 0.5.
    QTRY_COMPARE(m_editor->scale(), 0.5);
    // Read before the box is clicked, so that the change to #20303a below can only come from
    // hiding "Pictures".
    QTRY_COMPARE(pixelOfMagazine(0.5, 0.6), QColor(QStringLiteral("#e0a030")));

    const QStringList coverItems = titlesUnder(cover);
    const QModelIndex pictures =
        rowByPath(QStringLiteral("1 ") + QString::number(coverItems.indexOf("Pictures")));
    // A missing title would make the path "1 -1", so the row is checked before it is clicked.
    QCOMPARE(pictures.data().toString(), QStringLiteral("Pictures"));
    // The space bar over the tree pans the view; the check box is clicked.
    clickCheckBox(pictures);
    QTRY_COMPARE(stack->count(), entries + 2);
    QVERIFY2(stack->text(entries + 1).endsWith(QStringLiteral(": off")),
             qPrintable(stack->text(entries + 1)));
    QCOMPARE(pictures.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QTRY_COMPARE(pixelOfMagazine(0.5, 0.6), QColor(QStringLiteral("#20303a")));

    m_editor->ui()->actionUndo->trigger();
    m_editor->ui()->actionUndo->trigger();
    // Undo moves the index back but keeps the entries for redo, so count() would still be entries
    // + 2.
    QCOMPARE(stack->index(), entries);
    QCOMPARE(rowByPath(QStringLiteral("1")).data().toString(), QStringLiteral("Cover"));
    QCOMPARE(pictures.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QTRY_COMPARE(pixelOfMagazine(0.5, 0.6), QColor(QStringLiteral("#e0a030")));
}

int main(int argc, char *argv[])
{
    // Has to come before QApplication, whose constructor reads the environment to choose the
    // platform.
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    QApplication app(argc, argv);
    QTest::setMainSourcePath(__FILE__);
    TestContentTree test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_content_tree.moc"
