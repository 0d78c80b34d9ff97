// Structural edits in the running editor (gui, under xvfb-run) with the sample opened through File > Open:
// an object dragged in the project tree moves as one undo entry, a drop the editor refuses adds none, a
// deletion handed to the host leaves the preview, and Edit > Undo brings back the deleted object, then the
// moved one. The drag comes once the page is drawn, so the page's scene reuses the moved item's delegate
// for the item after it, which must be drawn where its own geometry puts it.
#include "caddremoveitemcommand.h"
#include "tree/cbase.h"
#include "tree/cblock.h"
#include "ccontentcontroller.h"
#include "ceditor.h"
#include "ceditorcontentmodel.h"
#include "ceditorsamplefixture.h"
#include "testmain.h"
#include "ui_ceditor.h"

#include <QApplication>
#include <QMimeData>
#include <QSpinBox>
#include <QTreeView>
#include <QUndoStack>

#include <memory>

class TestEditingStructureWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void dragMovesAndDeleteUndone();

private:
    QTreeView *tree() const { return m_editor->ui()->contentsTree; }
    QStringList titlesUnder(const QModelIndex &parent) const;
    void dragOnto(const QModelIndex &dragged, const QModelIndex &target);

    CEditorSampleFixture m_fixture;
    CEditor *m_editor = nullptr;
};

// The sample opened through File > Open and its first page after the master page shown.
void TestEditingStructureWindow::initTestCase()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("needs a display (run under xvfb-run)");
    QVERIFY2(m_fixture.start(), qPrintable(m_fixture.error()));
    QVERIFY2(m_fixture.openSample(), qPrintable(m_fixture.error()));
    QVERIFY2(m_fixture.showPage(1), qPrintable(m_fixture.error()));
    m_editor = m_fixture.editor();
}

QStringList TestEditingStructureWindow::titlesUnder(const QModelIndex &parent) const
{
    QStringList titles;
    for (int row = 0; row < tree()->model()->rowCount(parent); ++row)
        titles.append(tree()->model()->index(row, 0, parent).data().toString());
    return titles;
}

// Drag enter, move and drop on the tree's viewport with the tree's own drag data of the dragged row, let
// go on the middle of the target row.
void TestEditingStructureWindow::dragOnto(const QModelIndex &dragged, const QModelIndex &target)
{
    std::unique_ptr<QMimeData> data(tree()->model()->mimeData({dragged}));
    QVERIFY(data);
    tree()->scrollTo(target);
    const QPoint point = tree()->visualRect(target).center();
    const Qt::DropActions actions = Qt::MoveAction | Qt::CopyAction;
    QWidget *viewport = tree()->viewport();
    QDragEnterEvent enter(point, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(point, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QDropEvent drop(point, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
}

void TestEditingStructureWindow::dragMovesAndDeleteUndone()
{
    QUndoStack *stack = m_editor->undoStack();
    const int entries = stack->count();
    const QModelIndex cover = m_fixture.row(QStringLiteral("Cover"));
    const QModelIndex details = m_fixture.row(QStringLiteral("Details"));
    const QModelIndex media = m_fixture.row(QStringLiteral("Media"), QStringLiteral("Details"));
    QVERIFY(cover.isValid() && media.isValid());
    QCOMPARE(titlesUnder(cover).value(0), QStringLiteral("Heading"));
    // Both of the cover's blocks are drawn before the drag.
    for (const char *title : {"Heading", "Pictures"}) {
        const auto *block =
            qobject_cast<CBlock *>(m_fixture.object(QLatin1String(title), QStringLiteral("Cover")));
        QVERIFY2(block, title);
        QTRY_VERIFY2(m_fixture.blockScene(block), title);
    }

    dragOnto(m_fixture.row(QStringLiteral("Heading"), QStringLiteral("Cover")), media);
    QTRY_COMPARE(stack->count(), entries + 1);
    QCOMPARE(stack->text(entries), QStringLiteral("Move item in hierarchy"));
    QCOMPARE(titlesUnder(media), QStringList({"Clip", "List", "Heading"}));
    QCOMPARE(titlesUnder(cover), QStringList{"Pictures"});

    // A page dropped on a page: the tree lets it through, the editor refuses nested pages.
    const std::unique_ptr<QMimeData> page(tree()->model()->mimeData({details}));
    QVERIFY(tree()->model()->canDropMimeData(page.get(), Qt::MoveAction, -1, 0, cover));
    dragOnto(details, cover);
    QTest::qWait(50);
    QCOMPARE(stack->count(), entries + 1);
    QCOMPARE(titlesUnder(cover), QStringList{"Pictures"});
    QCOMPARE(m_fixture.row(QStringLiteral("Details")), details);

    QSpinBox *zoom = m_editor->ui()->spinBoxScale;
    zoom->setFocus();
    zoom->selectAll();
    QTest::keyClicks(zoom, QStringLiteral("50"));
    QTest::keyClick(zoom, Qt::Key_Enter);
    QTRY_COMPARE(m_editor->scale(), 0.5);
    QTRY_COMPARE(m_fixture.pixelOnPage(0.5, 0.6), QColor(QStringLiteral("#e0a030")));

    const QString picturesPath = m_fixture.path(QStringLiteral("Pictures"), QStringLiteral("Cover"));
    const uint picturesId = m_editor->model()->baseByPath(picturesPath)->id();
    auto *remove = static_cast<CUndoCommand *>(CAddRemoveItemCommand::removeBases({picturesPath}, nullptr));
    QVERIFY(remove);
    static_cast<IEditor *>(m_editor)->execCommand(remove);
    QCOMPARE(stack->count(), entries + 2);
    QCOMPARE(titlesUnder(cover), QStringList());
    QTRY_COMPARE(m_fixture.pixelOnPage(0.5, 0.6), QColor(QStringLiteral("#20303a")));

    m_editor->ui()->actionUndo->trigger();
    QCOMPARE(titlesUnder(cover), QStringList{"Pictures"});
    QCOMPARE(m_editor->model()->baseByPath(picturesPath)->id(), picturesId);
    QTRY_COMPARE(m_fixture.pixelOnPage(0.5, 0.6), QColor(QStringLiteral("#e0a030")));
    m_editor->ui()->actionUndo->trigger();
    QCOMPARE(stack->index(), entries);
    QCOMPARE(titlesUnder(cover), QStringList({"Heading", "Pictures"}));
    QVERIFY(!titlesUnder(media).contains(QStringLiteral("Heading")));
}

int main(int argc, char *argv[])
{
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    QApplication app(argc, argv);
    QTest::setMainSourcePath(__FILE__);
    TestEditingStructureWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_editing_structure_window.moc"
