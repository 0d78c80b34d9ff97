#include "fuzzsupport.h"

#include "cengineseams.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
// Levels between the temporary folder and the profile.
const char profileFolder[] = "p1/p2/p3/p4/p5/p6/p7/p8/home";

QTemporaryDir &scratch()
{
    // Removed with everything in it when the target exits normally.
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/kestrova-fuzz-XXXXXX"));
    return folder;
}
}

QString KestrovaFuzz::scratchFolder()
{
    return scratch().path();
}

QString KestrovaFuzz::scratchFile(const QString &name)
{
    return scratch().filePath(name);
}

void KestrovaFuzz::initialize(int *argc, char ***argv)
{
    CEngineSeams::install();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!scratch().isValid())
        qFatal("Cannot make the fuzz target's temporary folder");
    const QString home = scratch().filePath(QLatin1String(profileFolder));
    QDir().mkpath(home);
    const QByteArray homeBytes = home.toLocal8Bit();
    qputenv("HOME", homeBytes);
    qputenv("XDG_CONFIG_HOME", homeBytes + "/config");
    qputenv("XDG_DATA_HOME", homeBytes + "/data");
    qputenv("XDG_CACHE_HOME", homeBytes + "/cache");
    QStandardPaths::setTestModeEnabled(true);
    // Readers log every refusal; thousands of inputs a second would drown the fuzzer's own output.
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    // The application object stays for the process's life and is never destroyed. libFuzzer ends the
    // process with exit(); a static application object would then be destroyed after Qt's globals made
    // later (the SQL module's connection table) and run their clean-up routines on what is already gone.
    static const QGuiApplication *const app = new QGuiApplication(*argc, *argv);
    Q_UNUSED(app)
}

QString KestrovaFuzz::writeInput(const char *name, const uint8_t *data, size_t size)
{
    const QString path = scratchFile(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        return QString();
    return path;
}
