// A host program for the engine's process-end tests, started as the player starts the engine (a display
// with OpenGL is needed). It shows a scene with a web view of a local page and bindings to the engine's
// context objects and an image, prints "loaded=1" once the page has loaded (the engine's log goes to
// standard error), then ends as KESTROVA_EXIT_HOW says:
//   "exit"   std::exit(1) from a slot while the view, the web view and the bindings are alive
//   "return" main returns 0 with the engine alive, as the programs end; "engine=deleted" is printed
//            when the QML engine goes
// The exit code is 1 or 0 accordingly; 2 when the scene does not load, 3 when the page never loads.
#include "ccontentcontroller.h"
#include "cengineseams.h"
#include "utilities/clogger.h"

#include <QApplication>
#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QUrl>

#include <cstdlib>
#include <memory>

namespace {
void print(const QString &key, const QString &value)
{
    QTextStream out(stdout);
    out << key << '=' << value << '\n';
    out.flush();
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The web view reports its page loaded through "loaded"; the texts bind to the engine's context objects,
// so their bindings are re-evaluated when one of those objects goes.
const char scene[] = R"(import QtQuick 2.12
import QtWebEngine 1.10
Rectangle {
    property alias page: web.url
    property bool loaded: false
    width: 320; height: 240
    Text { text: appPaths.cachePath + " " + controller.appMode + " " + magazineData.pageCountAbs }
    Text { y: 20; text: magazineStyle.turningAreaSize + " " + variables.urlScheme }
    Image { x: 200; source: appPaths.urlForResource("viewer/placeholder.png"); asynchronous: true }
    WebEngineView {
        id: web
        y: 40; width: 320; height: 200
        onLoadingChanged: if (loadRequest.status === WebEngineView.LoadSucceededStatus) parent.loaded = true
    }
}
)";
}

int main(int argc, char *argv[])
{
    CEngineSeams::install();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // The engine's log on standard error, for the test to read.
    CLogger::setOutputDuplicationEnabled(true);
    CContentController::prepare(&app, CContentController::Viewer);
    const CContentController::InitCodes code = CContentController::init(CContentController::Viewer, &app,
                                                                        nullptr);
    if (code != CContentController::InitOk) {
        print(QStringLiteral("init"), QString::number(code));
        return 2;
    }
    QObject::connect(CContentController::instance()->qmlEngine(), &QObject::destroyed,
                     [] { print(QStringLiteral("engine"), QStringLiteral("deleted")); });
    QTemporaryDir folder;
    const QString sceneFile = folder.filePath(QStringLiteral("scene.qml"));
    const QString pageFile = folder.filePath(QStringLiteral("page.html"));
    if (!writeFile(sceneFile, scene) || !writeFile(pageFile, "<html><body>Local page</body></html>"))
        return 2;
    auto view = std::make_unique<QQuickView>(CContentController::instance()->qmlEngine(), nullptr);
    view->setSource(QUrl::fromLocalFile(sceneFile));
    if (view->status() != QQuickView::Ready)
        return 2;
    CContentController::setView(view.get());
    view->show();
    QQuickItem *root = view->rootObject();
    root->setProperty("page", QUrl::fromLocalFile(pageFile));
    const bool exitFromSlot = qgetenv("KESTROVA_EXIT_HOW") == "exit";
    QObject::connect(root, SIGNAL(loadedChanged()), &app, SLOT(quit()));
    QTimer::singleShot(60000, &app, [] { std::exit(3); });
    QApplication::exec();
    print(QStringLiteral("loaded"), root->property("loaded").toBool() ? QStringLiteral("1") : QStringLiteral("0"));
    if (exitFromSlot) {
        // The end a library causes: exit() from inside the event loop, with everything alive.
        QTimer::singleShot(0, &app, [] { std::exit(1); });
        return QApplication::exec();
    }
    CContentController::shutdown();
    return 0;
}
