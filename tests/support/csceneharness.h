// Scenes of the compiled set shown as the engine shows them, for scene tests: the engine started once per
// process (its QML types and root-context properties), a project built by the test or read from a
// document, and a view on the engine's QML engine showing viewer.qml or one scene. Logic tests run
// offscreen with Qt Quick's software renderer; pixel tests run under Xvfb (CTest label gui).
#pragma once

#include "ccontentcontroller.h"

#include <QSize>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <memory>

class CMagazine;
class QQuickItem;
class QQuickView;
class QQuickWindow;

class CSceneHarness
{
public:
    // How the engine starts: as tests start it (initTest), or as the player program does (prepare and
    // init, which needs a display with OpenGL and QApplication with shared OpenGL contexts).
    enum class Start { Test, Player };

    // Starts the engine once per process in the mode; later calls only switch the app mode. False when
    // the engine does not start.
    static bool startEngine(CContentController::AppMode mode = CContentController::Viewer,
                            Start start = Start::Test);
    // Why the engine cannot start here as the player starts it, for a test to skip with; null when it
    // can. It needs a display, and Mesa's software renderer deadlocks under AddressSanitizer's slow
    // unwinding of allocations (it compiles shaders with LLVM, whose frame registration takes locks).
    static const char *playerStartUnavailable();
    // Windows made afterwards draw with Qt Quick's software renderer (call before the first window).
    static void useSoftwareRenderer();
    // Qt Quick keeps the images it loaded in a process-wide cache, and the software scene graph deletes the
    // texture it made for one only at a frame after the image left that cache. Releases the cache's unused
    // images and waits for the window's next frame; false when no frame came.
    static bool releaseImages(QQuickWindow *window);
    // Loads a project built by the test, or a document file, into the engine's project.
    static bool loadProject(CMagazine *source);
    static bool loadDocument(const QString &fileName);

    CSceneHarness();
    ~CSceneHarness();

    // Shows the scene (for example "qrc:/qml/viewer.qml") in a new view of that size and hands the view
    // to the controller (setView). Null, with the reasons in errors(), when the scene does not load.
    QQuickItem *show(const QUrl &scene, const QSize &size = QSize(960, 540));
    // Starts the engine as the player does and shows its root scene (viewer.qml) in a new view until the
    // window is exposed; the root scene, or null with the reasons in errors().
    QQuickItem *showPlayerViewer();
    // Closes the view and deletes its scene.
    void close();
    QQuickView *view() const { return m_view.get(); }
    QQuickItem *root() const;
    QString errors() const { return m_errors; }

    // Calls a function a scene defines on the object, with up to four arguments; its result.
    static QVariant call(QObject *object, const char *function, const QVariantList &args = {});

private:
    std::unique_ptr<QQuickView> m_view;
    QString m_errors;
};
