// kestrova-tool commands over the engine utilities: the application folders, the kind of files and the
// outside tools media conversion needs.
#include "utilities/cappaths.h"
#include "ccontentcontroller.h"
#include "utilities/cdatatype.h"
#include "utilities/cvariables.h"
#include "utilities/ctoollocator.h"
#include "ctoolcommand.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMetaEnum>

namespace {
// Answers three questions on standard output: which folders a program uses, what kind each given
// file is and where the outside tools are. For the folders, the parsed options are turned into
// program names and a cache override, which must be in place before CAppPaths is initialised and
// read. The other two commands work without that setup, printing one line per file or tool. Errors
// go to standard error with exit code 1.
struct PathOptions
{
    // The program whose folders are shown: the tool's own unless --editor or --player is given.
    enum Program { Tool, Editor, Player };
    Program program = Tool;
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
            // The program is a single field, so when both switches are given the later one wins.
            options.program = PathOptions::Editor;
        } else if (arg == QLatin1String("--player")) {
            options.program = PathOptions::Player;
        } else if (arg == cacheOption || arg.startsWith(cacheOption + QLatin1Char('='))) {
            // The folder may be the next argument or follow an equals sign. For
            // "--cache-directory=/tmp/c" the text is cut after the option name and one more
            // character, leaving "/tmp/c".
            if (arg == cacheOption) {
                if (++i >= args.size())
                    return QStringLiteral("--cache-directory needs a folder");
                options.cacheDirectory = args.at(i);
            } else {
                options.cacheDirectory = arg.mid(cacheOption.size() + 1);
            }
            // Catches an empty value from either form, such as "--cache-directory=" with nothing
            // after it.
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
    if (options.program != PathOptions::Tool) {
        // The folders follow the names the program runs under.
        const bool editor = options.program == PathOptions::Editor;
        const QPair<QString, QString> names = CContentController::programNames(
            editor ? CContentController::Editor : CContentController::Viewer);
        // Both names are set before init() below; set afterwards, they would come too late for the
        // folders it makes.
        QCoreApplication::setOrganizationName(names.first);
        QCoreApplication::setApplicationName(names.second);
        CAppPaths::setIsEditor(editor);
    }
    if (options.hasCacheDirectory)
        CAppPaths::setCachePath(options.cacheDirectory);
    CAppPaths::init(false);

    // The table is filled after init(), so the paths shown are those that the chosen names and
    // cache folder lead to.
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

namespace {
// The kind of an existing file: the project's own files by their suffix, else the media kind.
QString fileKind(const QString &path)
{
    // The dot is put back because suffix() leaves it out, and lower case lets "Work.OKA" match as
    // ".oka". Only the part after the last dot counts, and a name without one gives just ".",
    // which then falls through to the media kind.
    const QString suffix = QLatin1Char('.') + QFileInfo(path).suffix().toLower();
    if (suffix == CVariables::cacheFileExtension())
        return QStringLiteral("Package");
    if (suffix == CVariables::magazineFileExtension())
        return QStringLiteral("Document");
    if (suffix == CVariables::componentFileExtension())
        return QStringLiteral("Component");
    // The enum key itself is what gets printed, so renaming a value of CDataType::DataTypes
    // changes this command's output.
    return QLatin1String(QMetaEnum::fromType<CDataType::DataTypes>().valueToKey(CDataType::type(path)));
}
}

int runFileKind(const QStringList &args, CToolContext &ctx)
{
    if (args.isEmpty()) {
        ctx.err << "filekind: no files given\n";
        return 1;
    }
    QStringList missing;
    for (const QString &path : args) {
        if (!QFileInfo::exists(path)) {
            missing.append(path);
            // A missing file still takes its line, so the nth output line belongs to the nth
            // argument. The names are kept for a single error message at the end, and the
            // remaining files are still examined.
            ctx.out << "Missing\n";
            continue;
        }
        ctx.out << fileKind(path) << '\n';
    }
    if (missing.isEmpty())
        return 0;
    ctx.err << "filekind: no such file: " << missing.join(QStringLiteral(", ")) << '\n';
    return 1;
}

int runTools(const QStringList &args, CToolContext &ctx)
{
    if (!args.isEmpty()) {
        ctx.err << "tools: takes no arguments\n";
        return 1;
    }
    const QVector<CToolLocator::Tool> tools = CToolLocator::tools();
    for (CToolLocator::Tool tool : tools) {
        // A tool that is not found has an empty path and is shown as "missing". This is a report,
        // not a check, so the exit code stays 0. Tabs separate the columns because a path may
        // contain spaces.
        const QString path = CToolLocator::locate(tool);
        ctx.out << CToolLocator::name(tool) << '\t' << (path.isEmpty() ? QStringLiteral("missing") : path) << '\t'
                << CToolLocator::debianPackage(tool) << '\n';
    }
    return 0;
}
