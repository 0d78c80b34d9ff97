// Page items drawn by the player's root scene under a real display (xvfb-run): page 2 of the sample
// package with its group's border and its "Next" button's view, and a block whose view has not landed
// shown blank without QML errors.
#include "ccontentcontroller.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "csceneharness.h"
#include "testmain.h"

#include <QApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
// Warnings of this area's scenes (their messages name the scene file), gathered while the test runs.
QStringList sceneWarnings;
QtMessageHandler previousHandler = nullptr;

// The block scene of the block with the title, searched through the visual tree.
QQuickItem *blockTitled(QQuickItem *item, const QString &title)
{
    if (item->property("mTitle").toString() == title && item->property("viewFile").isValid())
        return item;
    const auto children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = blockTitled(child, title))
            return found;
    }
    return nullptr;
}

void recordSceneWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    static const QRegularExpression ownScenes(
        QStringLiteral("qrc:/qml/(Block|BlockGroup|PageItem\\w*|BlockEditorComponent)\\.qml"
                       "|qrc:/qml/(style|sensors|delegates)/"));
    if (type != QtDebugMsg && type != QtInfoMsg && message.contains(ownScenes))
        sceneWarnings.append(message);
    previousHandler(type, context, message);
}
}

class TestItemScenesRender : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void secondPage();

private:
    QTemporaryDir m_folder;
    CSceneHarness m_harness;
    QQuickItem *m_viewer = nullptr;
};

void TestItemScenesRender::initTestCase()
{
    if (const char *reason = CSceneHarness::playerStartUnavailable())
        QSKIP(reason);
    QVERIFY(m_folder.isValid());
    m_viewer = m_harness.showPlayerViewer();
    QVERIFY2(m_viewer, qPrintable(m_harness.errors()));
}

// Page 2 ("Details") loads; the "Media" group (0.05, 0.05, 0.9 x 0.6) draws its #2080c0 border.
void TestItemScenesRender::secondPage()
{
    const QString package = m_folder.filePath(QStringLiteral("sample.oka"));
    const KestrovaTest::ToolResult tool = KestrovaTest::runTool({QStringLiteral("sample"), package});
    QVERIFY2(tool.exitCode == 0, qPrintable(tool.err));
    previousHandler = qInstallMessageHandler(recordSceneWarnings);
    m_viewer->setProperty("packageFile", package);
    QTRY_COMPARE_WITH_TIMEOUT(m_viewer->property("viewerState").toInt(), 5, 30000);
    CContentController::instance()->setProperty("currentPageNumber", 2);
    CPage *details = nullptr;
    const auto pages = CContentController::magazine()->findChildren<CPage *>();
    for (CPage *page : pages) {
        if (page->title() == QLatin1String("Details"))
            details = page;
    }
    QVERIFY(details);
    QTRY_VERIFY_WITH_TIMEOUT(details->loaded(), 10000);
    const QPoint inside(48 + 2, 27 + 324 / 2);
    const QColor border(0x20, 0x80, 0xc0);
    QColor colour;
    for (int i = 0; i < 100 && colour != border; ++i) {
        colour = m_harness.view()->grabWindow().pixelColor(inside);
        if (colour != border)
            QTest::qWait(50);
    }
    // The "Next" button shows the button of the form-control view.
    QQuickItem *next = nullptr;
    QTRY_VERIFY((next = blockTitled(m_viewer, QStringLiteral("Next"))));
    QTRY_COMPARE(next->property("viewFile").toString(), QStringLiteral("ControlsDelegate.qml"));
    QQuickItem *view = next->property("subItem").value<QQuickItem *>();
    QVERIFY(view);
    QTRY_COMPARE(view->property("controlFile").toString(), QStringLiteral("Button.qml"));
    qInstallMessageHandler(previousHandler);
    QCOMPARE(colour, border);
    QVERIFY2(sceneWarnings.isEmpty(), qPrintable(sceneWarnings.join(QLatin1Char('\n'))));
}

int main(int argc, char *argv[])
{
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestItemScenesRender test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_item_scenes_render.moc"
