// The item-map editor in the started editor with the sample, under a real display (xvfb-run): a table view
// over the "Album" gallery's three pictures, wired to the window as the inspector holds it, deleting rows
// with the Delete key and bringing them back with Edit > Undo; the window's own instance driven from the
// editor's QML context, as the page's views drive it; and a middle click on the "Plan" diorama adding an
// item where it lands.
#include "tree/cblock.h"
#include "blockdata/cblockprocessor.h"
#include "ccontentcontroller.h"
#include "ceditor.h"
#include "ceditorsamplefixture.h"
#include "blockdata/cgenericmapmodel.h"
#include "tree/cmagazine.h"
#include "cmapmodeleditor.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "ctableview.h"
#include "cundocommand.h"
#include "testmain.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickView>
#include <QUndoStack>

class TestMapModelWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void deleteRowsAndUndo();
    void moveFromQml();
    void middleClickAddsItem();

private:
    QAction *undoEntry() const;
    QStringList texts() const;

    CEditorSampleFixture m_fixture;
    CEditor *m_editor = nullptr;
    CBlock *m_album = nullptr;
};

void TestMapModelWindow::initTestCase()
{
    QVERIFY2(m_fixture.start(), qPrintable(m_fixture.error()));
    m_fixture.editor()->resize(1600, 900);
    QVERIFY2(m_fixture.openSample(), qPrintable(m_fixture.error()));
    m_editor = m_fixture.editor();

    CMagazine *magazine = m_editor->magazine();
    for (int page = 0; page < magazine->pageCount() && !m_album; ++page)
        m_album = qobject_cast<CBlock *>(magazine->pageAt(page)->childByName(QStringLiteral("Album")));
    QVERIFY(m_album);
    QCOMPARE(m_album->processor()->mapModel()->count(), 3);
}

QAction *TestMapModelWindow::undoEntry() const
{
    auto *menu = m_editor->findChild<QMenu *>(QStringLiteral("menu_Edit"));
    for (QAction *action : menu ? menu->actions() : QList<QAction *>()) {
        if (action->text().startsWith(QStringLiteral("Undo")))
            return action;
    }
    return nullptr;
}

QStringList TestMapModelWindow::texts() const
{
    QStringList result;
    const CGenericMapModel *map = m_album->processor()->mapModel();
    for (int row = 0; row < map->count(); ++row)
        result.append(map->getData(row, 3).toString() + QLatin1Char('|') + map->getData(row, 4).toString());
    return result;
}

void TestMapModelWindow::deleteRowsAndUndo()
{
    const QStringList before = texts();
    CTableView table;
    auto *model = new CMapModelEditor(&table);
    model->setBlockPath(m_album->path());
    model->setModel(m_album->processor()->mapModel());
    connect(model, &CMapModelEditor::execCommand, m_editor, &CEditor::execCommand);
    table.setModel(model);
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.setDeleteEnabled(true);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QCOMPARE(table.model()->rowCount(), 3);

    table.selectionModel()->select(model->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    table.selectionModel()->select(model->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(&table, Qt::Key_Delete);
    QCOMPARE(texts(), QStringList{before.at(1)});
    QCOMPARE(model->rowCount(), 1);
    QAction *undo = undoEntry();
    QVERIFY(undo);
    // The window's prefix "Undo: " and the space Qt adds after a prefix.
    QCOMPARE(undo->text().simplified(), QStringLiteral("Undo: Remove items on delegate"));

    // Edit > Undo, clicked in the open menu.
    auto *menu = m_editor->findChild<QMenu *>(QStringLiteral("menu_Edit"));
    menu->popup(m_editor->mapToGlobal(QPoint(40, 40)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(undo).center());
    QTRY_COMPARE(texts(), before);
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->index(2, 4).data(269).toString(), before.at(2).section(QLatin1Char('|'), 1));
}

void TestMapModelWindow::moveFromQml()
{
    QUndoStack *stack = m_editor->undoStack();
    const CGenericMapModel *map = m_album->processor()->mapModel();
    const QPointF before(map->getData(1, 0).toDouble(), map->getData(1, 1).toDouble());
    QQmlEngine *engine = CContentController::instance()->qmlEngine();
    QQmlContext context(engine->rootContext());
    context.setContextProperty(QStringLiteral("albumPath"), m_album->path());
    QQmlExpression move(&context, nullptr,
                        QStringLiteral("editor.mapModelEditor.moveItem(albumPath, 1, 0.25, 0.75)"));
    move.evaluate();
    QVERIFY2(!move.hasError(), qPrintable(move.error().toString()));
    QCOMPARE(map->getData(1, 0).toDouble(), 0.25);
    QCOMPARE(map->getData(1, 1).toDouble(), 0.75);
    QCOMPARE(stack->undoText(), QStringLiteral("Move item on delegate"));
    stack->undo();
    QCOMPARE(QPointF(map->getData(1, 0).toDouble(), map->getData(1, 1).toDouble()), before);
}

namespace {
// The first item in the visual tree below root that matches.
template<typename Match>
QQuickItem *findItem(QQuickItem *root, const Match &match)
{
    for (QQuickItem *item : root->childItems()) {
        if (match(item))
            return item;
        if (QQuickItem *found = findItem(item, match))
            return found;
    }
    return nullptr;
}
}

// A middle click on the diorama of the viewers page adds an "Information" item at the relative position of
// the click, through the window's item-map editor (one undo step).
void TestMapModelWindow::middleClickAddsItem()
{
    CContentController *controller = CContentController::instance();
    CMagazine *magazine = m_editor->magazine();
    CBlock *plan = nullptr;
    for (int page = 0; page < magazine->pageCount() && !plan; ++page)
        plan = qobject_cast<CBlock *>(magazine->pageAt(page)->childByName(QStringLiteral("Plan")));
    QVERIFY(plan);
    const CGenericMapModel *map = plan->processor()->mapModel();
    const int before = map->count();
    QVERIFY(controller->showObjectById(plan->page()->id(), true));
    QQuickView *view = controller->view();
    QQuickItem *diorama = nullptr;
    // The diorama's view on screen is the visible item with the view's own property.
    const auto isDiorama = [](QQuickItem *item) {
        return item->isVisible() && item->metaObject()->indexOfProperty("itemMapEditor") >= 0;
    };
    QTRY_VERIFY_WITH_TIMEOUT((diorama = findItem(view->rootObject(), isDiorama))
                                 && diorama->property("imageLoaded").toBool(),
                             30000);
    QVERIFY(diorama->property("itemMapEditor").value<QObject *>());
    // The area of the image that takes the click, and the click at a quarter of the view's width.
    QQuickItem *area = findItem(diorama, [](QQuickItem *item) {
        return item->objectName() == QLatin1String("dioramaClickArea");
    });
    QVERIFY(area);
    QCOMPARE(area->property("acceptedButtons").toInt(), int(Qt::LeftButton | Qt::MiddleButton));
    const QPointF at = diorama->mapToScene(QPointF(diorama->width() / 4, diorama->height() / 2));
    const QPointF inArea = area->mapFromScene(at);
    // Sent to the view's window itself: the editor's start dialog, left open by this test's start, would
    // block input from the window system.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, view->mapToGlobal(at.toPoint()), Qt::MiddleButton,
                          type == QEvent::MouseButtonPress ? Qt::MiddleButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &event);
    }
    QTRY_COMPARE(map->count(), before + 1);
    QCOMPARE(map->getData(before, 3).toString(), QStringLiteral("Information"));
    QVERIFY(qAbs(map->getData(before, 0).toDouble() - inArea.x() / area->width()) < 0.01);
    QVERIFY(qAbs(map->getData(before, 1).toDouble() - inArea.y() / area->height()) < 0.01);
    m_editor->undoStack()->undo();
    QCOMPARE(map->count(), before);
}

int main(int argc, char *argv[])
{
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestMapModelWindow test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_map_model_window.moc"
