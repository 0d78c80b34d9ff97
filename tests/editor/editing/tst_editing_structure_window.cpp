// Structural edits in the running editor (gui, under xvfb-run) with the sample opened through File > Open:
// an object dragged in the project tree moves as one undo entry, a drop the editor refuses adds none, a
// deletion handed to the host leaves the preview, and Edit > Undo brings back the deleted object, then the
// moved one.
#include "caddremoveitemcommand.h"
#include "tree/cbase.h"
#include "ccachecontroller.h"
#include "ccontentcontroller.h"
#include "ceditor.h"
#include "ceditorcontentmodel.h"
#include "ceditorhooks.h"
#include "ceditorstartup.h"
#include "tree/cmagazine.h"
#include "tree/cproject.h"
#include "testmain.h"
#include "ui_ceditor.h"

#include <QApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QQuickItem>
#include <QQuickView>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeView>
#include <QUndoStack>

class TestEditingStructureWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void dragMovesAndDeleteUndone();

private:
    QTreeView *tree() const { return m_editor->ui()->contentsTree; }
    QModelIndex rowByTitle(const QModelIndex &parent, const QString &title) const;
    QStringList titlesUnder(const QModelIndex &parent) const;
    QColor pixelOfMagazine(double x, double y) const;
    void dragOnto(const QModelIndex &dragged, const QModelIndex &target);

    std::unique_ptr<CEditorStartup> m_startup;
    CEditor *m_editor = nullptr;
    QTemporaryDir m_folder;
};

void TestEditingStructureWindow::initTestCase()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("needs a display (run under xvfb-run)");
    const QString package = m_folder.filePath(QStringLiteral("sample.oka"));
    const KestrovaTest::ToolResult tool = KestrovaTest::runTool({QStringLiteral("sample"), package});
    QVERIFY2(tool.exitCode == 0, qPrintable(tool.err));

    m_startup = std::make_unique<CEditorStartup>();
    QCOMPARE(m_startup->start(*qApp, {QStringLiteral("Kestrova")}, {}), 0);
    m_editor = m_startup->editor();
    QVERIFY(QTest::qWaitForWindowExposed(m_editor));
    m_editor->showNormal();
    m_editor->resize(1800, 1000);
    // The sample has a page inside a page: its opening warns, and the warning is answered.
    CEditorHooks::setMessageBoxHook([](QMessageBox &) { return int(QMessageBox::Ok); });
    CEditorHooks::setFileDialogHook([package](CEditorHooks::FileDialogKind, const QString &, const QString &,
                                              const QString &) { return package; });
    m_editor->ui()->actionOpen->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(m_editor->cacheController()->currentOperation() == CCacheController::Idle
                                 && !m_editor->resetInProgress() && m_editor->magazine()->pageCount() > 2,
                             30000);
    QQuickView *view = CContentController::instance()->view();
    QTRY_VERIFY_WITH_TIMEOUT(view->rootObject()->property("magazineLoaded").toBool(), 30000);
    QVERIFY(CContentController::instance()->setCurrentPageNumber(1, true));
    QTRY_COMPARE(CContentController::currentPageNumber(), 1);
    tree()->expandAll();
}

void TestEditingStructureWindow::cleanupTestCase()
{
    CEditorHooks::setMessageBoxHook({});
    CEditorHooks::setFileDialogHook({});
    m_startup.reset();
    if (CContentController::instance()) {
        CContentController::shutdown();
        delete CContentController::instance();
    }
}

QModelIndex TestEditingStructureWindow::rowByTitle(const QModelIndex &parent, const QString &title) const
{
    QAbstractItemModel *model = tree()->model();
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (index.data().toString() == title)
            return index;
    }
    return {};
}

QStringList TestEditingStructureWindow::titlesUnder(const QModelIndex &parent) const
{
    QStringList titles;
    for (int row = 0; row < tree()->model()->rowCount(parent); ++row)
        titles.append(tree()->model()->index(row, 0, parent).data().toString());
    return titles;
}

QColor TestEditingStructureWindow::pixelOfMagazine(double x, double y) const
{
    QQuickView *view = CContentController::instance()->view();
    auto *magazine = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("magazineInEditor"));
    const QRectF rect = magazine->mapRectToScene(QRectF(0, 0, magazine->width(), magazine->height()));
    const QImage picture = view->grabWindow();
    const QPointF point(rect.x() + x * rect.width(), rect.y() + y * rect.height());
    return picture.pixelColor((point * picture.devicePixelRatio()).toPoint());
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
    const QModelIndex cover = rowByTitle(QModelIndex(), QStringLiteral("Cover"));
    const QModelIndex details = rowByTitle(QModelIndex(), QStringLiteral("Details"));
    const QModelIndex media = rowByTitle(details, QStringLiteral("Media"));
    QVERIFY(cover.isValid() && media.isValid());
    QCOMPARE(titlesUnder(cover).value(0), QStringLiteral("Heading"));

    dragOnto(rowByTitle(cover, QStringLiteral("Heading")), media);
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
    QCOMPARE(rowByTitle(QModelIndex(), QStringLiteral("Details")), details);

    QSpinBox *zoom = m_editor->ui()->spinBoxScale;
    zoom->setFocus();
    zoom->selectAll();
    QTest::keyClicks(zoom, QStringLiteral("50"));
    QTest::keyClick(zoom, Qt::Key_Enter);
    QTRY_COMPARE(m_editor->scale(), 0.5);
    QTRY_COMPARE(pixelOfMagazine(0.5, 0.6), QColor(QStringLiteral("#e0a030")));

    const QString picturesPath = m_editor->model()->baseByIndex(rowByTitle(cover, "Pictures"))->path();
    const uint picturesId = m_editor->model()->baseByPath(picturesPath)->id();
    auto *remove = static_cast<CUndoCommand *>(CAddRemoveItemCommand::removeBases({picturesPath}, nullptr));
    QVERIFY(remove);
    static_cast<IEditor *>(m_editor)->execCommand(remove);
    QCOMPARE(stack->count(), entries + 2);
    QCOMPARE(titlesUnder(cover), QStringList());
    QTRY_COMPARE(pixelOfMagazine(0.5, 0.6), QColor(QStringLiteral("#20303a")));

    m_editor->ui()->actionUndo->trigger();
    QCOMPARE(titlesUnder(cover), QStringList{"Pictures"});
    QCOMPARE(m_editor->model()->baseByPath(picturesPath)->id(), picturesId);
    QTRY_COMPARE(pixelOfMagazine(0.5, 0.6), QColor(QStringLiteral("#e0a030")));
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
