// The process-wide message handler: stamps and formats every message, drops known library noise, writes
// the log file when file logging is on and tells listeners about each message.
#pragma once

#include "coreglobal.h"

#include <QObject>

class QUrl;

class CORE_EXPORT CLogger : public QObject
{
    Q_OBJECT

public:
    // The carrier of messageAdded(); the handler emits only once it exists.
    static CLogger *instance();

    static void setOutputDirectory(const QString &directory);
    // Closes the open log file and opens <directory><name>.log for appending; no file when that fails.
    static void setOutputFilename(const QString &name);
    // Also copies every line to the standard error stream.
    static void setOutputDuplicationEnabled(bool enabled);
    // Installs the handler, logs "Log initted" and the system information.
    static void init();
    // Start-up of a program: logs into CAppPaths::logPath(), writes <application name>.log only when an
    // argument after the program path is "logon", sends the update check and installs the handler.
    static void setupFromArguments(const QStringList &arguments);
    static void messagesHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);
    // One update-check request when the setting "checkUpdate" is true and "checkUpdateHost" names a host.
    static void serverRequest(const QString &p);
    // The update service's address on host ("host", "host:port" or a base URL with scheme; https when no
    // scheme is given).
    static QUrl updateCheckUrl(const QString &host);
    // Closes and deletes the log file and gives the message handler back.
    static void shutdown();

signals:
    void messageAdded(QString msg, QString file);

private:
    CLogger();
    ~CLogger() override;

    static void privatePrint(const QString &line);
    static QByteArray privateCurrentLogFilename();
    static void printSysinfo();
    static void installHandler();
};
