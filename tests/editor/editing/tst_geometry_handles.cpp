// The handles of a selected block in the editor's preview scene (editor.qml) under a real display
// (xvfb-run): a stub editor whose page-item editor is the real one, its commands on an undo stack, one
// block (0.25, 0.25, 0.5, 0.5) selected on a 1000 x 500 page shown at scale 1. Dragging a handle with the
// mouse resizes the block in one undo entry per drag.
#include "tree/cblock.h"
#include "ccontentcontroller.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "cpageitemeditor.h"
#include "tree/cproject.h"
#include "csceneharness.h"
#include "cundocommand.h"
#include "testmain.h"

#include <QApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QUndoStack>

namespace {
// The editor as the scene sees it; the page-item editor is set by the test.
const QByteArray stubEditor = R"qml(
import QtQuick 2.12
QtObject {
    property int previewWidth: 1000
    property int previewHeight: 500
    property real scale: 1
    property bool playMode: false
    property bool enablePan: false
    property bool rotateMagazine: false
    property bool disableQmlContent: false
    property bool scriptingDisabled: false
    property string videoRenderer: ""
    property var cacheController: null
    property var selectedPageItemPaths: []
    property bool currentPageHaveSelectedItem: selectedPageItemPaths.length > 0
    property bool masterPageHaveSelectedItem: false
    property bool showBoundingBoxes: false
    property QtObject pageItemEditor: null
    property QtObject properties: QtObject {
        property int deviceOs: 0
        property int deviceStatusBar: 20
        property real deviceDensity: 1
        property string deviceMockup: ""
        property bool deviceImage: false
        property bool mobileOSCompatibilityMode: false
    }
    function deleteSelectedItems() {}
    function selectCurrentPage() {}
    function whenInitFinished() {}
    function addDragFiles(text) {}
    function setPlayMode(on) {}
    function setSelectedPath(path) {}
    function isPathSelected(path) { return false }
    function addPathToSelection(path) {}
    function removePathFromSelection(path) {}
    function selectQmlPage() {}
    function selectQmlBlockProperties() {}
    function selectQmlPageItemGeometry() {}
    function setHaveFocusedTextControls(on) {}
}
)qml";

// The item below root (depth first) whose "handle" property names the handle.
QQuickItem *findHandle(QQuickItem *root, const QString &handle)
{
    for (QQuickItem *child : root->childItems()) {
        if (child->property("handle").toString() == handle && child->isVisible())
            return child;
        if (QQuickItem *found = findHandle(child, handle))
            return found;
    }
    return nullptr;
}
}

class TestGeometryHandles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void resizeRight();

private:
    void drag(const QString &handle, const QPoint &travel);

    CSceneHarness m_harness;
    std::unique_ptr<QObject> m_editor;
    std::unique_ptr<CPageItemEditor> m_itemEditor;
    QUndoStack m_stack;
    QPointer<CBlock> m_block;
};

void TestGeometryHandles::initTestCase()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("needs a display (run under xvfb-run)");
    QVERIFY(CSceneHarness::startEngine(CContentController::Editor, CSceneHarness::Start::Player));
    CMagazine source;
    source.resetMagazine();
    source.setWidth(1000);
    source.setHeight(500);
    source.createPage(); // the master page
    CPage *page = source.createPage();
    auto *block = qobject_cast<CBlock *>(page->createChild(CEnums::Block, QStringLiteral("Article")));
    static_cast<CPageItem *>(block)->setGeometry(QRectF(0.25, 0.25, 0.5, 0.5));
    const QString path = block->path();
    QVERIFY(CSceneHarness::loadProject(&source));
    QCOMPARE(CContentController::magazine()->pageCountAbs(), 2);
    // A page change may still be under way after the load.
    QTRY_VERIFY(CContentController::instance()->setCurrentPageNumber(1, true));
    m_block = CContentController::instance()->project()->blockByPath(path);
    QVERIFY(m_block);
    QCOMPARE(CProject::instance(), CContentController::instance()->project());

    m_itemEditor = std::make_unique<CPageItemEditor>();
    connect(m_itemEditor.get(), &CPageItemEditor::execCommand, &m_stack, &QUndoStack::push);
    QQmlEngine *engine = CContentController::instance()->qmlEngine();
    QQmlComponent component(engine);
    component.setData(stubEditor, QUrl());
    m_editor.reset(component.create());
    QVERIFY2(m_editor, qPrintable(component.errorString()));
    m_editor->setProperty("pageItemEditor", QVariant::fromValue<QObject *>(m_itemEditor.get()));
    m_editor->setProperty("selectedPageItemPaths", QStringList{path});
    engine->rootContext()->setContextProperty(QStringLiteral("editor"), m_editor.get());
    m_itemEditor->setItemPaths({path});
    m_block->setIsSelected(true);

    QQuickItem *root = m_harness.show(QUrl(QStringLiteral("qrc:/qml/editor.qml")), QSize(1200, 700));
    QVERIFY2(root, qPrintable(m_harness.errors()));
    QVERIFY(QTest::qWaitForWindowExposed(m_harness.view()));
    QTRY_VERIFY_WITH_TIMEOUT(root->property("magazineLoaded").toBool(), 30000);
}

void TestGeometryHandles::cleanupTestCase()
{
    m_harness.close();
    if (CContentController *controller = CContentController::instance())
        controller->qmlEngine()->rootContext()->setContextProperty(QStringLiteral("editor"), QVariant());
    m_editor.reset();
}

// Presses the handle, moves the mouse in ten steps by the travel and releases it.
void TestGeometryHandles::drag(const QString &handle, const QPoint &travel)
{
    QQuickItem *button = nullptr;
    QTRY_VERIFY((button = findHandle(m_harness.root(), handle)));
    const QPoint start = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
    QTest::mousePress(m_harness.view(), Qt::LeftButton, Qt::NoModifier, start);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(m_harness.view(), start + travel * step / 10);
    QTest::mouseRelease(m_harness.view(), Qt::LeftButton, Qt::NoModifier, start + travel);
}

// 100 pixels to the right on a 1000-pixel page: 0.1 wider, the left edge in place, one entry per drag.
void TestGeometryHandles::resizeRight()
{
    drag(QStringLiteral("resizeRight"), QPoint(100, 0));
    QCOMPARE(m_stack.count(), 1);
    QVERIFY2(qAbs(m_block->width() - 0.6) < 1e-9, qPrintable(QString::number(m_block->width())));
    QCOMPARE(m_block->x(), 0.25);
    QCOMPARE(m_block->height(), 0.5);
    QCOMPARE(m_stack.text(0), QStringLiteral("Resize item"));

    drag(QStringLiteral("resizeRight"), QPoint(100, 0));
    QCOMPARE(m_stack.count(), 2);
    QVERIFY2(qAbs(m_block->width() - 0.7) < 1e-9, qPrintable(QString::number(m_block->width())));
    m_stack.undo();
    m_stack.undo();
    QCOMPARE(m_block->geometry().rect(), QRectF(0.25, 0.25, 0.5, 0.5));
}

int main(int argc, char *argv[])
{
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestGeometryHandles test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_geometry_handles.moc"
