// A small program for the seam tests: it makes what the seam named by its first argument makes ("format",
// "downloads", "script", "data", "recorder", "store") and prints the class it got. With "installed" as its
// second argument it calls CEngineSeams::install first, as the programs do; without, the seam is unset
// and the program stops with the seam's message.
#include "blockdata/cdatahooks.h"
#include "cengineseams.h"
#include "cscriptengine.h"
#include "kinds/purchase/cstore.h"
#include "kinds/record/crecorder.h"
#include "rules/cscripthooks.h"
#include "tree/cdownloads.h"
#include "tree/idocumentformat.h"

#include <QGuiApplication>
#include <QHash>
#include <QTextStream>

#include <functional>

namespace {
QString classOf(const QObject *object)
{
    return QString::fromLatin1(object->metaObject()->className());
}

// What each seam makes, as a child of parent; the data hooks make nothing here, a refresh with no
// database registry runs and reports itself.
const QHash<QString, std::function<QString(QObject *parent)>> &seams()
{
    static const QHash<QString, std::function<QString(QObject *parent)>> table = {
        {QStringLiteral("format"),
         [](QObject *parent) { return classOf(dynamic_cast<QObject *>(IDocumentFormat::create(parent))); }},
        {QStringLiteral("downloads"), [](QObject *parent) { return classOf(CDownloads::create(parent)); }},
        {QStringLiteral("script"), [](QObject *parent) { return classOf(CScriptHooks::makeEngine(parent)); }},
        {QStringLiteral("data"),
         [](QObject *) {
             CDataHooks::refreshDatabase(QStringLiteral("none"));
             return QStringLiteral("refreshed");
         }},
        {QStringLiteral("recorder"),
         [](QObject *parent) { return classOf(CRecorder::create(parent, parent)); }},
        {QStringLiteral("store"), [](QObject *parent) { return classOf(CStore::create(parent)); }},
    };
    return table;
}
}

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const auto seam = seams().find(arguments.value(1));
    if (seam == seams().end()) {
        QTextStream(stderr) << "usage: seamhelper format|downloads|script|data|recorder|store [installed]\n";
        return 2;
    }
    if (arguments.value(2) == QLatin1String("installed"))
        CEngineSeams::install();
    QTextStream(stdout) << seam.value()(&app) << '\n';
    return 0;
}
