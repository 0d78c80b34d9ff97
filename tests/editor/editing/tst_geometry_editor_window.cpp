// The geometry editor item in the started editor, under a real display (xvfb-run), with the sample
// package imported and its cover page shown at zoom 50: the item type the window registers for QML, and
// the arrow keys on the view moving the selected "Pictures" block in one undo entry that the Edit menu's
// Undo takes back, checked on the view's picture.
#include "tree/cblock.h"
#include "ccontentcontroller.h"
#include "ceditor.h"
#include "ceditorsamplefixture.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "cpageitemeditor.h"
#include "tree/cproject.h"
#include "testmain.h"
#include "ui_ceditor.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickView>
#include <QUndoStack>

class TestGeometryEditorWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void registeredType();
    void arrowKeys();

private:
    QQuickView *view() const;
    // The colour of the view's picture at a point of the page given as fractions of its size, moved by
    // a number of view pixels to the right.
    QColor pixelOfPage(double x, double y, double right) const;

    CEditorSampleFixture m_fixture;
    CEditor *m_editor = nullptr;
};

void TestGeometryEditorWindow::initTestCase()
{
    QVERIFY2(m_fixture.start(), qPrintable(m_fixture.error()));
    QVERIFY2(m_fixture.openSample(), qPrintable(m_fixture.error()));
    m_editor = m_fixture.editor();
    m_editor->ui()->spinBoxScale->setValue(50);
    QTRY_COMPARE(m_editor->scale(), 0.5);
}

QQuickView *TestGeometryEditorWindow::view() const
{
    return CContentController::instance()->view();
}

QColor TestGeometryEditorWindow::pixelOfPage(double x, double y, double right) const
{
    auto *magazine = view()->rootObject()->findChild<QQuickItem *>(QStringLiteral("magazineInEditor"));
    const QRectF rect = magazine->mapRectToScene(QRectF(0, 0, magazine->width(), magazine->height()));
    const QPointF point(rect.x() + x * rect.width() + right, rect.y() + y * rect.height());
    const QImage picture = view()->grabWindow();
    return picture.pixelColor((point * picture.devicePixelRatio()).toPoint());
}

// The window publishes its item editor to the scenes and registers the type, which QML can make.
void TestGeometryEditorWindow::registeredType()
{
    QVERIFY(qobject_cast<CPageItemEditor *>(m_editor->property("pageItemEditor").value<QObject *>()));
    QQmlComponent component(CContentController::instance()->qmlEngine());
    component.setData("import BlockEditor 1.0\nBlockEditor { itemPaths: [\"1 0\"] }", QUrl());
    std::unique_ptr<QObject> made(component.create());
    QVERIFY2(made, qPrintable(component.errorString()));
    auto *itemEditor = qobject_cast<CPageItemEditor *>(made.get());
    QVERIFY(itemEditor);
    QCOMPARE(itemEditor->itemPaths(), QStringList{QStringLiteral("1 0")});
}

// Shift+Right twice moves the block 20 design pixels in one entry: 4 pixels inside its former left edge
// the page shows through, 4 pixels beyond its former right edge the block is drawn; Undo puts both back.
void TestGeometryEditorWindow::arrowKeys()
{
    CPage *page = CContentController::currentPage();
    QVERIFY(page);
    CBlock *pictures = nullptr;
    for (int i = 0; i < page->blocksCount() && !pictures; ++i) {
        if (page->blockAt(i) && page->blockAt(i)->title() == QLatin1String("Pictures"))
            pictures = page->blockAt(i);
    }
    QVERIFY(pictures);
    const QRectF rect = pictures->geometry().rect();
    CMagazine *magazine = CContentController::magazine();
    // Points 4 view pixels inside the left edge and beyond the right edge, halfway down the block.
    const double middle = rect.y() + rect.height() / 2;
    auto inside = [&]() { return pixelOfPage(rect.x(), middle, 4); };
    auto beyond = [&]() { return pixelOfPage(rect.right(), middle, 4); };
    const QColor block(QStringLiteral("#e0a030"));
    const QColor background(QStringLiteral("#20303a"));
    QTRY_COMPARE(inside(), block);
    QTRY_COMPARE(beyond(), background);

    // As the window's selection hands it over.
    emit m_editor->selectedPageItemPathsChanged({pictures->path()});
    auto *itemEditor = m_editor->findChild<CPageItemEditor *>();
    QVERIFY(itemEditor);
    QCOMPARE(itemEditor->currentItem(), pictures);

    QUndoStack *stack = m_editor->undoStack();
    const int entries = stack->count();
    // The keys as the view's scene gets them (the root item takes the view's keys).
    QQuickItem *scene = view()->rootObject();
    for (int i = 0; i < 2; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::ShiftModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::ShiftModifier);
        QCoreApplication::sendEvent(scene, &press);
        QCoreApplication::sendEvent(scene, &release);
    }
    QCOMPARE(stack->count(), entries + 1);
    QVERIFY(qAbs(pictures->x() - (rect.x() + 20.0 / magazine->width())) < 1e-9);
    QTRY_COMPARE(inside(), background);
    QTRY_COMPARE(beyond(), block);

    // Edit > Undo with the mouse.
    QMenuBar *bar = m_editor->menuBar();
    QMenu *edit = m_editor->ui()->menu_Edit;
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(edit->menuAction()).center());
    QTRY_VERIFY(edit->isVisible());
    QAction *undo = m_editor->ui()->actionUndo;
    QVERIFY(undo->isEnabled());
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->actionGeometry(undo).center());
    QTRY_COMPARE(pictures->geometry().rect(), rect);
    QTRY_COMPARE(inside(), block);
    QTRY_COMPARE(beyond(), background);
}

int main(int argc, char *argv[])
{
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestGeometryEditorWindow test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_geometry_editor_window.moc"
