// kestrova-tool: plain-text access to the engine for people and scripts.
#include "cengineseams.h"
#include "ctoolcommand.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QVector>

#include <algorithm>

namespace {
void printUsage(QTextStream &out)
{
    out << "Usage: kestrova-tool <command> [arguments]\n"
        << "       kestrova-tool --version\n\nCommands:\n";
    for (const CToolCommand &command : toolCommands())
        out << "  " << command.name << ' ' << command.usage << '\n';
}

bool isHelp(const QString &arg)
{
    return arg == QLatin1String("--help") || arg == QLatin1String("-h");
}
}

int main(int argc, char *argv[])
{
    CEngineSeams::install();
    // Offscreen by default: the tool never opens a window, but fonts and images need a GUI application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The tool's output is its answer: engine chatter stays off unless asked for with QT_LOGGING_RULES.
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    QGuiApplication::setOrganizationName(QStringLiteral("Kestrova"));
    QGuiApplication::setApplicationName(QStringLiteral("kestrova-tool"));
    QGuiApplication::setApplicationVersion(QStringLiteral(KESTROVA_VERSION));

    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || isHelp(args.first())) {
        printUsage(out);
        return args.isEmpty() ? 1 : 0;
    }
    if (args.first() == QLatin1String("--version")) {
        out << "kestrova-tool " << KESTROVA_VERSION << '\n';
        return 0;
    }
    const QString name = args.takeFirst();
    for (const CToolCommand &command : toolCommands()) {
        if (name != QLatin1String(command.name))
            continue;
        // "--help" anywhere after a command (and its subcommand) asks for that command's usage.
        if (std::any_of(args.cbegin(), args.cend(), isHelp)) {
            out << "Usage: kestrova-tool " << command.name << ' ' << command.usage << '\n';
            return 0;
        }
        CToolContext ctx{out, err};
        return command.run(args, ctx);
    }
    err << "kestrova-tool: unknown command \"" << name << "\"\n";
    return 2;
}
