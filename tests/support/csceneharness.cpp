/*
 * Drives the process-wide content controller: starts it, loads projects into it and shows scenes
 * in a view on its QML engine. The loaders and show need a started controller and report failure
 * without one, whereas showPlayerViewer starts it itself. Nothing here destroys the controller. A
 * harness owns just its view and error text, and showing another scene replaces both.
 */
#include "csceneharness.h"

#include "tree/cmagazine.h"
#include "tree/cproject.h"
#include "cxmldata.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

bool CSceneHarness::startEngine(CContentController::AppMode mode, Start start)
{
    // With an instance present the start argument has no effect, so a process begun with
    // Start::Test keeps that setup even when showPlayerViewer asks for Start::Player.
    if (!CContentController::instance()) {
        CContentController::InitCodes code = CContentController::InitOk;
        if (start == Start::Player) {
            CContentController::prepare(QCoreApplication::instance(), mode);
            code = CContentController::init(mode);
        } else {
            code = CContentController::initTest(mode);
        }
        if (code != CContentController::InitOk) {
            qWarning("The engine did not start: %s", qPrintable(CContentController::getErrorText(code)));
            return false;
        }
    }
    CContentController::setAppMode(mode);
    return true;
}

const char *CSceneHarness::playerStartUnavailable()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return "needs a display (run under xvfb-run)";
#ifdef KESTROVA_SANITIZE_ADDRESS
    if (qEnvironmentVariable("ASAN_OPTIONS").contains(QLatin1String("fast_unwind_on_malloc=0")))
        return "the software OpenGL renderer deadlocks under AddressSanitizer's slow unwinding";
#endif
    return nullptr;
}

void CSceneHarness::useSoftwareRenderer()
{
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
}

bool CSceneHarness::releaseImages(QQuickWindow *window)
{
    // An unexposed window draws no frames, so waiting for one would only run into the timeout.
    if (!window || !window->isExposed())
        return true;
    // The spy must exist before the update is requested. Its wait counts only signals that arrive
    // during the wait, so the isEmpty check covers a frame swapped earlier.
    QSignalSpy drawn(window, &QQuickWindow::frameSwapped);
    window->releaseResources();
    window->update();
    return drawn.wait(30000) || !drawn.isEmpty();
}

bool CSceneHarness::loadProject(CMagazine *source)
{
    CContentController *controller = CContentController::instance();
    // The source is written to its file form and read back, so the engine's project is built from
    // that data.
    return controller && source
           && controller->project()->loadFromData(CXmlData::generateFileContent(source), false);
}

bool CSceneHarness::loadDocument(const QString &fileName)
{
    CContentController *controller = CContentController::instance();
    return controller && controller->loadProjectFromFile(fileName);
}

CSceneHarness::CSceneHarness() = default;

// Defined here because the header only forward-declares QQuickView, and deleting it through the
// unique_ptr needs the complete type.
CSceneHarness::~CSceneHarness() = default;

QQuickItem *CSceneHarness::show(const QUrl &scene, const QSize &size)
{
    m_errors.clear();
    CContentController *controller = CContentController::instance();
    if (!controller) {
        m_errors = QStringLiteral("the engine is not started");
        return nullptr;
    }
    // Assigning the new view deletes the previous one with its scene, so item pointers from an
    // earlier show are invalid from here on, even if the new scene fails to load.
    m_view = std::make_unique<QQuickView>(controller->qmlEngine(), nullptr);
    m_view->setResizeMode(QQuickView::SizeRootObjectToView);
    m_view->resize(size);
    m_view->setSource(scene);
    // A local or qrc scene has finished loading when setSource returns. One still loading, as from
    // a network address, counts as failed.
    if (m_view->status() != QQuickView::Ready) {
        for (const QQmlError &error : m_view->errors())
            m_errors += error.toString() + QLatin1Char('\n');
        m_view.reset();
        return nullptr;
    }
    CContentController::setView(m_view.get());
    m_view->show();
    return m_view->rootObject();
}

QQuickItem *CSceneHarness::showPlayerViewer()
{
    if (!startEngine(CContentController::Viewer, Start::Player)) {
        m_errors = QStringLiteral("the engine did not start as the player starts it");
        return nullptr;
    }
    QQuickItem *viewer = show(QUrl(QStringLiteral("qrc:/qml/viewer.qml")));
    // After a timeout the view stays open until close, another show or the destructor.
    if (viewer && !QTest::qWaitForWindowExposed(m_view.get())) {
        m_errors = QStringLiteral("the player's window was not exposed");
        return nullptr;
    }
    return viewer;
}

void CSceneHarness::close()
{
    m_view.reset();
}

QQuickItem *CSceneHarness::root() const
{
    return m_view ? m_view->rootObject() : nullptr;
}

QVariant CSceneHarness::call(QObject *object, const char *function, const QVariantList &args)
{
    QVariant result;
    if (!object || args.size() > 4)
        return result;
    // Q_ARG stores only the address of its value, so the copies must stay in place until the call
    // returns.
    QVariantList padded = args;
    while (padded.size() < 4)
        padded.append(QVariant());
    QGenericArgument arguments[4];
    for (int i = 0; i < args.size(); ++i)
        arguments[i] = Q_ARG(QVariant, padded[i]);
    // Arguments left unset have no type name and end the list: with two values, the function is
    // looked up with two QVariant parameters.
    QMetaObject::invokeMethod(object, function, Qt::DirectConnection, Q_RETURN_ARG(QVariant, result),
                              arguments[0], arguments[1], arguments[2], arguments[3]);
    return result;
}
