// kestrova-tool qml and identity: the engine's QML type table, a scene made in the started engine, and
// the project identity file of exported applications.
#include "ctoolcommand.h"
#include "ctoolscratchfolder.h"

#include "utilities/cappaths.h"
#include "ccachecontroller.h"
#include "ccontentcontroller.h"
#include "tree/cproject.h"
#include "cqmltypetable.h"
#include "utilities/csavefile.h"
#include "utilities/pendingoperation.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlEngine>

#include <memory>

namespace {
// Serves the qml and identity commands. qmlTypes prints the type tables without starting anything,
// while qmlCheck starts the engine on a scratch cache, opens a project through openProject if one
// is named, creates the scene and prints its properties. identityWrite and identityRead are two
// halves of one format: seven fields, encoded, joined by colons, and taken apart again by
// position. fail returns 1 for failed work and is given 2 for wrong usage.
int fail(CToolContext &ctx, const QString &command, const QString &text, int code = 1)
{
    ctx.err << command << ": " << text << '\n';
    return code;
}

int qmlTypes(CToolContext &ctx)
{
    for (const CQmlTypeRow &row : CQmlTypeTable::types()) {
        ctx.out << row.name << ' ' << row.uri << " 1.0 ";
        // A reason is present only for types that QML cannot create, so the pointer itself decides
        // which word is printed.
        if (row.reason)
            ctx.out << "uncreatable " << row.reason;
        else
            ctx.out << "creatable";
        ctx.out << '\n';
    }
    for (const CQmlProviderRow &row : CQmlTypeTable::providers())
        ctx.out << "provider " << row.name << '\n';
    return 0;
}

// Opens a package or a document as the player does: a package is imported into the cache and the
// document found there is loaded when the import reports it. The error text, empty on success.
QString openProject(CContentController *controller, const QString &file)
{
    const QString path = QFileInfo(file).absoluteFilePath();
    if (!QFileInfo(path).isFile())
        return QStringLiteral("cannot read ") + file;
    // A plain document needs no import and is loaded at once; the steps below are for packages
    // only.
    if (!CCacheController::fileIsPackage(path)) {
        return controller->loadProjectFromFile(path) ? QString()
                                                      : path + QStringLiteral(": ") + controller->project()->errorText();
    }
    QString error;
    QString document;
    QEventLoop loop;
    // Connected before the import starts, since the document's name arrives only through this
    // signal and would be lost if it were sent earlier.
    QObject::connect(controller->cacheController(), &CCacheController::cacheImported,
                     [&document](const QString &name) { document = name; });
    PendingOperation *operation = controller->loadPackedProject(path);
    // The operation may already be finished when it is returned. Its state and error are therefore
    // read directly, because waiting for a signal that has already been sent would keep the loop
    // running for good.
    bool done = operation->isFinished();
    error = operation->error();
    // The loop is the context object, so the connection ends with it and the lambda cannot run
    // after the locals it refers to are gone.
    QObject::connect(operation, &PendingOperation::finished, &loop, [&](PendingOperation *finished) {
        error = finished->error();
        done = true;
        loop.quit();
    });
    if (!done)
        loop.exec();
    if (!error.isEmpty())
        return path + QStringLiteral(": ") + error;
    // An import can end without an error and still have reported no document; both that and a
    // failed load give this message.
    if (document.isEmpty() || !controller->loadProjectFromFile(document))
        return path + QStringLiteral(": the package's document could not be read");
    return QString();
}

int qmlCheck(const QStringList &args, CToolContext &ctx)
{
    const QString command = QStringLiteral("qml check");
    bool editor = false;
    QString project;
    QString scene;
    for (int i = 0; i < args.size(); ++i) {
        // A --project without a value matches none of the first three branches, as it starts with
        // "--", and ends in the usage error. So does a second scene.
        if (args.at(i) == QLatin1String("--editor"))
            editor = true;
        else if (args.at(i) == QLatin1String("--project") && i + 1 < args.size())
            project = args.at(++i);
        else if (scene.isEmpty() && !args.at(i).startsWith(QLatin1String("--")))
            scene = args.at(i);
        else
            return fail(ctx, command, QStringLiteral("usage: qml check [--editor] [--project FILE] SCENE.qml"), 2);
    }
    if (scene.isEmpty())
        return fail(ctx, command, QStringLiteral("usage: qml check [--editor] [--project FILE] SCENE.qml"), 2);
    // A cache folder of the tool's own, so no real project cache is touched.
    CToolScratchFolder cache;
    if (!cache.isValid())
        return fail(ctx, command, QStringLiteral("cannot make a temporary folder"));
    // Must come before initTest, so that the engine starts with the scratch folder as its cache.
    // The folder object is declared before the controller's owner and so outlives it.
    CAppPaths::setCachePath(cache.path());
    const auto mode = editor ? CContentController::Editor : CContentController::Viewer;
    if (CContentController::initTest(mode) != CContentController::InitOk)
        return fail(ctx, command, QStringLiteral("the engine did not start"));
    // The QML engine goes before the application, while its loader threads can still end.
    const std::unique_ptr<CContentController> owner(CContentController::instance());
    CContentController *controller = owner.get();
    // Opened before the scene is created, so the scene finds the project already loaded.
    if (!project.isEmpty()) {
        const QString error = openProject(controller, project);
        if (!error.isEmpty())
            return fail(ctx, command, error);
    }
    QQmlComponent component(controller->qmlEngine(), QUrl::fromLocalFile(QFileInfo(scene).absoluteFilePath()));
    // Declared after the controller's owner and the component, so the scene is destroyed first,
    // while its engine still exists.
    std::unique_ptr<QObject> root(component.create());
    // create returns null for a scene that does not load or compile; the component then holds the
    // reasons, printed one per line.
    if (!root) {
        for (const QQmlError &error : component.errors())
            ctx.err << command << ": " << error.toString() << '\n';
        return 1;
    }
    const QMetaObject *meta = root->metaObject();
    // Starts at the first property of the root's most derived class and leaves out those of its
    // base classes. With an offset of 40 and a count of 42, indexes 40 and 41 are printed.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        ctx.out << property.name() << ": " << property.read(root.get()).toString() << '\n';
    }
    return 0;
}

int identityWrite(const QStringList &args, CToolContext &ctx)
{
    const QString command = QStringLiteral("identity write");
    if (args.size() < 4 || args.size() > 5)
        return fail(ctx, command, QStringLiteral("usage: identity write FILE NAME VERSION TITLE [IMAGE]"), 2);
    // IMAGE is optional, and value(4) is an empty string without it. Only an empty result is
    // treated as an error.
    const QString splash = CContentController::splashImageBase64(args.value(4));
    if (splash.isEmpty())
        return fail(ctx, command, QStringLiteral("cannot read ") + args.value(4));
    // The order is the contract with identityRead, which takes the name from position 0, the
    // version from 1, the title from 4 and the image from 5. Adding or moving a field here means
    // changing that method and its count of 7 as well.
    const QStringList plain = {args.at(1), args.at(2), QStringLiteral("kestrova-tool"), QString(), args.at(3),
                               splash, QCoreApplication::applicationVersion()};
    QString error;
    if (!CSaveFile::writeFile(args.at(0), CContentController::encodeCloudInfo(plain).join(QLatin1Char(':')).toUtf8(),
                              &error))
        return fail(ctx, command, error);
    return 0;
}

int identityRead(const QStringList &args, CToolContext &ctx)
{
    const QString command = QStringLiteral("identity read");
    if (args.size() != 1)
        return fail(ctx, command, QStringLiteral("usage: identity read FILE"), 2);
    QFile file(args.first());
    if (!file.open(QIODevice::ReadOnly))
        return fail(ctx, command, QStringLiteral("cannot read ") + args.first());
    const QStringList parts = QString::fromUtf8(file.readAll()).split(QLatin1Char(':'));
    // Decoding is tried only with exactly seven parts. A wrong count and a refused decoding both
    // give an empty list and so share one error message.
    const QStringList fields = parts.size() == 7 ? CContentController::decodeCloudInfo(parts) : QStringList();
    if (fields.isEmpty())
        return fail(ctx, command, args.first() + QStringLiteral(": not a valid or not an untouched identity"));
    // The image is decoded only to show its size: 8 Base64 characters without padding count as 6
    // bytes.
    ctx.out << "name: " << fields.at(0) << "\nversion: " << fields.at(1) << "\ntitle: " << fields.at(4)
            << "\nsplash: " << QByteArray::fromBase64(fields.at(5).toLatin1()).size() << " bytes\n";
    return 0;
}
}

int runQml(const QStringList &args, CToolContext &ctx)
{
    const QString sub = args.value(0);
    // types takes no further arguments; with any it falls through to the usage error.
    if (sub == QLatin1String("types") && args.size() == 1)
        return qmlTypes(ctx);
    if (sub == QLatin1String("check"))
        return qmlCheck(args.mid(1), ctx);
    return fail(ctx, QStringLiteral("qml"), QStringLiteral("usage: qml types | qml check ..."), 2);
}

int runIdentity(const QStringList &args, CToolContext &ctx)
{
    const QString sub = args.value(0);
    if (sub == QLatin1String("read"))
        return identityRead(args.mid(1), ctx);
    if (sub == QLatin1String("write"))
        return identityWrite(args.mid(1), ctx);
    return fail(ctx, QStringLiteral("identity"), QStringLiteral("usage: identity read|write ..."), 2);
}
