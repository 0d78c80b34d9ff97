// One block of a widget kind shown as the engine shows it, for the tests of the widget views: a registered
// project of a master page and one page holding the block, shown through the project, page and block
// scenes; the harness waits for the block's view and hands the test the view item, the delegate, its
// adaptor and the block. Offscreen tests draw with the software renderer; under a display (CTest label gui,
// xvfb-run) the engine starts as the player starts it.
#pragma once

#include "tree/cblock.h"
#include "csceneharness.h"
#include "testmain.h"

#include <QApplication>
#include <QPointer>
#include <QRectF>
#include <QSize>

#include <functional>

class CAbstractDelegate;
class CScriptAdaptor;
class QQuickItem;

// How CBlockSceneHarness::show() shows the block.
struct CBlockSceneOptions
{
    QSize size = QSize(800, 600);           // the window, and so the project's shown size
    QRectF geometry = QRectF(0, 0, 1, 1);   // the block on its page, relative
    int timeout = 10000;                    // milliseconds to wait for the view
};

class CBlockSceneHarness
{
public:
    // Sets block values (database, rows, items, delegate rows) on the engine's block before its scene loads.
    using Prepare = std::function<void(CBlock *block)>;
    using Options = CBlockSceneOptions;

    // Starts the engine once per process: offscreen with the software renderer and the tests' start,
    // under a display as the player starts it. False when it does not start.
    static bool startEngine(CContentController::AppMode mode = CContentController::Viewer);
    // The engine's resources folder (a path ending with "/"); set it before a view that reads it loads.
    static void setResourcesPath(const QString &path);

    CBlockSceneHarness();
    ~CBlockSceneHarness();

    // Shows a new project with one block of the kind and waits for the block's view; false, with the
    // reason in errors(), when the project, the scene or the view does not load in time.
    bool show(CBlock::DelegateEnum kind, const Prepare &prepare = Prepare(),
              const Options &options = Options());
    // Closes the scene; the project stays registered until the next show().
    void close();

    // The block's view (the block scene's loaded view item); null before show() succeeded.
    QQuickItem *view() const;
    QQuickItem *blockScene() const { return m_blockScene.data(); }
    // The file of the view the block scene chose ("GalleryDelegate.qml", "Blank.qml" ...).
    QString viewFile() const;
    CBlock *block() const { return m_block.data(); }
    CAbstractDelegate *delegate() const;
    CScriptAdaptor *adaptor() const;
    QString errors() const { return m_errors; }
    CSceneHarness &scenes() { return m_scenes; }

private:
    bool fail(const QString &reason);

    CSceneHarness m_scenes;
    QPointer<CBlock> m_block;
    QPointer<QQuickItem> m_blockScene;
    QString m_errors;
};

// Entry point of a test of widget views: the isolated profile, offscreen unless the display is kept (gui
// tests under xvfb-run), OpenGL contexts shared before the application object (the web engine needs it).
#define KESTROVA_SCENE_TEST_MAIN(TestObject, display)               \
    int main(int argc, char *argv[])                                \
    {                                                               \
        KestrovaTest::isolateEnvironment(display);                  \
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); \
        QApplication app(argc, argv);                               \
        QTest::setMainSourcePath(__FILE__);                         \
        TestObject tc;                                              \
        return QTest::qExec(&tc, argc, argv);                       \
    }
