// A small program that starts logging the way the engine's programs do, for the log tests: it logs a few
// lines (library noise among them), prints the log file's path and "ready", waits for a line on standard
// input and then shuts logging down in order.
#include "utilities/clogger.h"
#include "utilities/cappaths.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Kestrova"));
    QCoreApplication::setApplicationName(QStringLiteral("loghelper"));

    CLogger::setupFromArguments(app.arguments());
    CAppPaths::init(false);

    qDebug("helper debug line");
    qInfo("helper info line");
    qWarning("libpng warning: iCCP: known incorrect sRGB profile");
    qWarning("QFont::setPointSizeF: Point size <= 0 (0.000000), must be greater than 0");
    qWarning("QFont::setFamily: helper warning line");
    qCritical("helper critical line");

    QTextStream out(stdout);
    out << CAppPaths::logPath() << QCoreApplication::applicationName() << ".log\nready\n";
    out.flush();
    QTextStream(stdin).readLine();

    CLogger::shutdown();
    return 0;
}
