#include "utilities/clogger.h"

#include "utilities/cappaths.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QLoggingCategory>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSettings>
#include <QUrlQuery>

#include <atomic>
#include <cstdio>
#include <cstdlib>

Q_LOGGING_CATEGORY(lcLog, "core.log")

namespace {
const QString logExtension = QStringLiteral(".log");

QString s_outputDirectory;
QString s_outputFileName;
std::atomic<bool> s_duplicateToOutput{false};
std::atomic<CLogger *> s_instance{nullptr};
// Guards the file handle: lines come from every thread while the file may be reopened or closed.
QBasicMutex s_fileMutex;
FILE *s_file = nullptr;
// Whether s_file is open, readable without the lock: a message with nowhere to go is not formatted.
std::atomic<bool> s_fileOpen{false};
QtMessageHandler s_previousHandler = nullptr;
bool s_handlerInstalled = false;

QString timeStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd|hh:mm:ss:zzz"));
}

// Known harmless warnings of libraries that would otherwise fill the log.
bool isLibraryNoise(QtMsgType type, const QString &message)
{
    if (type != QtWarningMsg)
        return false;
    return message.startsWith(QLatin1String("libpng warning"))
        || (message.startsWith(QLatin1String("QFont::set"))
            && message.contains(QLatin1String("must be greater than 0")));
}

QString formatLine(QtMsgType type, const QMessageLogContext &context, const QString &stamp,
                   const QString &message)
{
    const char *severity = nullptr;
    switch (type) {
    case QtDebugMsg:
    case QtInfoMsg:
        return QStringLiteral("%1: %2\n").arg(stamp, message);
    case QtWarningMsg: severity = "Warning"; break;
    case QtCriticalMsg: severity = "Critical"; break;
    case QtFatalMsg: severity = "Fatal"; break;
    }
    return QStringLiteral("%1: %2: %3 (%4:%5, %6)\n")
        .arg(stamp, QLatin1String(severity), message, QString::fromLocal8Bit(context.file),
             QString::number(context.line), QString::fromLocal8Bit(context.function));
}

void closeFileLocked()
{
    if (s_file) {
        std::fclose(s_file);
        s_file = nullptr;
        s_fileOpen = false;
    }
}

QNetworkAccessManager *updateCheckNetwork()
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager && QCoreApplication::instance())
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return manager;
}

}

QUrl CLogger::updateCheckUrl(const QString &host)
{
    QString base = host.contains(QLatin1String("://")) ? host : QStringLiteral("https://") + host;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return QUrl(base + QStringLiteral("scripts/updates.php"));
}

CLogger::CLogger()
{
    s_instance = this;
}

CLogger::~CLogger()
{
    s_instance = nullptr;
}

CLogger *CLogger::instance()
{
    static CLogger logger;
    return &logger;
}

void CLogger::setOutputDirectory(const QString &directory)
{
    s_outputDirectory = directory;
}

void CLogger::setOutputFilename(const QString &name)
{
    QMutexLocker locker(&s_fileMutex);
    closeFileLocked();
    s_outputFileName = name;
    s_file = std::fopen(privateCurrentLogFilename().constData(), "ab");
    s_fileOpen = s_file != nullptr;
}

void CLogger::setOutputDuplicationEnabled(bool enabled)
{
    s_duplicateToOutput = enabled;
}

void CLogger::init()
{
    if (s_duplicateToOutput)
        std::fprintf(stderr, "Log file is %s\n", privateCurrentLogFilename().constData());
    installHandler();
    qCDebug(lcLog) << "Log initted";
    printSysinfo();
}

void CLogger::setupFromArguments(const QStringList &arguments)
{
    // The log folder is made here too, so the very first run with "logon" gets its file.
    CAppPaths::logDir();
    setOutputDirectory(CAppPaths::logPath());
    const bool logOn = arguments.mid(1).contains(QStringLiteral("logon"));
    if (logOn)
        setOutputFilename(QCoreApplication::applicationName());
    serverRequest(QString());
    if (logOn)
        init();
    else
        installHandler();
}

void CLogger::installHandler()
{
    QtMessageHandler previous = qInstallMessageHandler(messagesHandler);
    if (!s_handlerInstalled) {
        s_previousHandler = previous;
        s_handlerInstalled = true;
    }
}

void CLogger::messagesHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (isLibraryNoise(type, message))
        return;
    // The clock is read and the line formatted only when the line is written somewhere: with neither the
    // log file nor the copy to standard error, a debug line of an object of a large project costs little.
    if (s_fileOpen || s_duplicateToOutput)
        privatePrint(formatLine(type, context, timeStamp(), message));
    if (CLogger *logger = s_instance.load())
        emit logger->messageAdded(message, QString::fromLocal8Bit(context.file));
    if (type == QtFatalMsg)
        std::abort();
}

void CLogger::privatePrint(const QString &line)
{
    const QByteArray bytes = line.toLocal8Bit();
    if (s_duplicateToOutput) {
        std::fputs(bytes.constData(), stderr);
        std::fflush(stderr);
    }
    QMutexLocker locker(&s_fileMutex);
    if (s_file) {
        std::fprintf(s_file, "%s", bytes.constData());
        std::fflush(s_file);
    }
}

QByteArray CLogger::privateCurrentLogFilename()
{
    return QFile::encodeName(QStringLiteral("%1%2%3").arg(s_outputDirectory, s_outputFileName, logExtension));
}

void CLogger::printSysinfo()
{
    // Stamped like every other line, so each line of the file has the same shape.
    const QString stamp = timeStamp();
    privatePrint(QStringLiteral("%1: System info:\n").arg(stamp));
    privatePrint(QStringLiteral("%1:     Qt Version: %2\n").arg(stamp, QLatin1String(qVersion())));
}

void CLogger::serverRequest(const QString &p)
{
    QSettings settings;
    if (!settings.value(QStringLiteral("checkUpdate"), false).toBool())
        return;
    const QString host = settings.value(QStringLiteral("checkUpdateHost")).toString().trimmed();
    if (host.isEmpty()) {
        qCInfo(lcLog) << "Update check skipped: no update host is set (setting \"checkUpdateHost\")";
        return;
    }
    QUrl url = updateCheckUrl(host);
    QNetworkAccessManager *network = updateCheckNetwork();
    if (!url.isValid() || !network) {
        qCWarning(lcLog) << "Update check skipped: invalid update host" << host;
        return;
    }
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("version"), QStringLiteral("2.0.0101.20"));
    query.addQueryItem(QStringLiteral("os"), QStringLiteral("linux"));
    query.addQueryItem(QStringLiteral("app"), QCoreApplication::applicationName());
    query.addQueryItem(QStringLiteral("lang"), QLocale::system().name());
    query.addQueryItem(QStringLiteral("p"), p);
    url.setQuery(query);

    QNetworkRequest request(url);
    request.setRawHeader("User-Agent", "Varnholmskade");
    QNetworkReply *reply = network->get(request);
    // Nothing reads the answer; the reply only has to go away.
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    qCDebug(lcLog) << "Update check sent to" << url.adjusted(QUrl::RemoveQuery);
}

void CLogger::shutdown()
{
    qCDebug(lcLog) << "Shutdown.";
    {
        QMutexLocker locker(&s_fileMutex);
        closeFileLocked();
        if (!s_outputFileName.isEmpty())
            QFile::remove(QFile::decodeName(privateCurrentLogFilename()));
    }
    if (s_handlerInstalled) {
        qInstallMessageHandler(s_previousHandler);
        s_previousHandler = nullptr;
        s_handlerInstalled = false;
    }
}
