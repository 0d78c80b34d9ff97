// kestrova-tool commands over the engine utilities: the application folders, the kind of files and the
// outside tools media conversion needs.
#include "cappaths.h"
#include "cdatatype.h"
#include "ctoollocator.h"
#include "ctoolcommand.h"

#include <QMetaEnum>

namespace {
struct PathOptions
{
    bool editor = false;
    bool hasCacheDirectory = false;
    QString cacheDirectory;
};

// Returns an error text, empty on success.
QString parsePathOptions(const QStringList &args, PathOptions &options)
{
    static const QString cacheOption = QStringLiteral("--cache-directory");
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == QLatin1String("--editor")) {
            options.editor = true;
        } else if (arg == QLatin1String("--player")) {
            options.editor = false;
        } else if (arg == cacheOption || arg.startsWith(cacheOption + QLatin1Char('='))) {
            if (arg == cacheOption) {
                if (++i >= args.size())
                    return QStringLiteral("--cache-directory needs a folder");
                options.cacheDirectory = args.at(i);
            } else {
                options.cacheDirectory = arg.mid(cacheOption.size() + 1);
            }
            if (options.cacheDirectory.isEmpty())
                return QStringLiteral("--cache-directory needs a folder");
            options.hasCacheDirectory = true;
        } else {
            return QStringLiteral("unknown argument \"%1\"").arg(arg);
        }
    }
    return QString();
}
}

int runPaths(const QStringList &args, CToolContext &ctx)
{
    PathOptions options;
    const QString error = parsePathOptions(args, options);
    if (!error.isEmpty()) {
        ctx.err << "paths: " << error << '\n';
        return 1;
    }
    CAppPaths::setIsEditor(options.editor);
    if (options.hasCacheDirectory)
        CAppPaths::setCachePath(options.cacheDirectory);
    CAppPaths::init(false);

    const QPair<const char *, QString> rows[] = {
        {"appData", CAppPaths::appDataPath()},
        {"cache", CAppPaths::cachePath()},
        {"cacheUrl", CAppPaths::cacheUrl()},
        {"temp", CAppPaths::tempPath()},
        {"log", CAppPaths::logPath()},
        {"fonts", CAppPaths::fontsPath()},
        {"localDatabases", CAppPaths::localDatabasesPath()},
        {"databases", CAppPaths::databasesPath()},
        {"downloads", CAppPaths::downloadsPath()},
        {"recent", CAppPaths::recentFilesPath()},
        {"documents", CAppPaths::documentsPath()},
        {"resources", CAppPaths::resourcesPath()},
    };
    for (const auto &row : rows)
        ctx.out << row.first << ": " << row.second << '\n';
    return 0;
}

int runFileKind(const QStringList &args, CToolContext &ctx)
{
    if (args.isEmpty()) {
        ctx.err << "filekind: no files given\n";
        return 1;
    }
    const QMetaEnum kinds = QMetaEnum::fromType<CDataType::DataTypes>();
    for (const QString &path : args)
        ctx.out << kinds.valueToKey(CDataType::type(path)) << '\n';
    return 0;
}

int runTools(const QStringList &args, CToolContext &ctx)
{
    if (!args.isEmpty()) {
        ctx.err << "tools: takes no arguments\n";
        return 1;
    }
    const QVector<CToolLocator::Tool> tools = CToolLocator::tools();
    for (CToolLocator::Tool tool : tools) {
        const QString path = CToolLocator::locate(tool);
        ctx.out << CToolLocator::name(tool) << '\t' << (path.isEmpty() ? QStringLiteral("missing") : path) << '\t'
                << CToolLocator::debianPackage(tool) << '\n';
    }
    return 0;
}
