// kestrova-tool intake: runs files, folders and links through the editor's media intake pipeline with the
// default rules, stores them in the cache folder and prints the finished tree, one record a line.
#include "utilities/cappaths.h"
#include "cdataanalizer.h"
#include "cdatablocktreeitem.h"
#include "cdatacollection.h"
#include "cdataprocessor.h"
#include "kinds/cdelegatesinfo.h"
#include "ctoolcommand.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QMimeData>
#include <QRegularExpression>
#include <QSize>
#include <QUrl>

#include <algorithm>

namespace {
// Gathers the arguments into one list of URLs, passes it to a CDataProcessor as mime data and
// waits in a local event loop until that reports finished or canceled. Options are parsed before
// any application state is touched, so a bad argument leaves the paths alone. The finished tree
// goes to standard output and complaints go to standard error. The exit code is 0 only when a tree
// came back, it holds at least one block and no file was refused.
struct IntakeOptions {
    QString cacheDirectory;
    QSize page{1920, 1080};
    bool videoConversion = false;
    QStringList inputs;
};

// Returns an error text, empty on success.
QString parseIntakeOptions(const QStringList &args, IntakeOptions &options)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == QLatin1String("--cache-directory") || arg == QLatin1String("--page")) {
            if (i + 1 >= args.size() || args.at(i + 1).isEmpty())
                return QStringLiteral("%1 needs a value").arg(arg);
            // Stepping i here consumes the value, so the next round does not take it for an input.
            const QString value = args.at(++i);
            if (arg == QLatin1String("--cache-directory")) {
                options.cacheDirectory = value;
                continue;
            }
            // Each side is one to five digits with no leading zero, so it lies between 1 and 99999
            // and toInt() can neither fail nor give zero. "1280x720" becomes QSize(1280, 720),
            // while "0x720" and "1280X720" are turned down.
            const QRegularExpressionMatch size
                = QRegularExpression(QStringLiteral("^([1-9][0-9]{0,4})x([1-9][0-9]{0,4})$")).match(value);
            if (!size.hasMatch())
                return QStringLiteral("--page needs WIDTHxHEIGHT, not \"%1\"").arg(value);
            options.page = QSize(size.captured(1).toInt(), size.captured(2).toInt());
        } else if (arg == QLatin1String("--video-conversion")) {
            options.videoConversion = true;
        } else if (arg.startsWith(QLatin1String("--"))) {
            // Only a double dash marks an option. A file whose own name starts with "--" can still
            // be given as "./--name", which falls to the input branch.
            return QStringLiteral("unknown option \"%1\"").arg(arg);
        } else {
            options.inputs.append(arg);
        }
    }
    if (options.inputs.isEmpty())
        return QStringLiteral("no file, folder or link given");
    return QString();
}

// http(s) arguments are links; everything else is a local path.
QUrl inputUrl(const QString &input)
{
    const QUrl url(input);
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return url;
    // A relative path is resolved against the working directory here, since a file URL has to
    // carry an absolute path.
    return QUrl::fromLocalFile(QFileInfo(input).absoluteFilePath());
}

QString quoted(const QString &text)
{
    QString escaped = text;
    // Backslashes must be doubled first. Replacing them after the quotes would double the
    // backslash just put before each quote: a"b should come out as a\"b, not a\\"b.
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('"'), QLatin1String("\\\""));
    // A line break inside a title would otherwise split one record over two output lines.
    escaped.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

void printLines(QTextStream &out, const QString &indent, const char *name, const QString &joined)
{
    // Splitting an empty string still gives one empty part, so without this return an unset field
    // would print its bare name.
    if (joined.isEmpty())
        return;
    // A joined value becomes one line per part, each repeating the name: "a" and "b" under "value"
    // print as "value a" and "value b".
    const QStringList parts = joined.split(QLatin1Char('\n'));
    for (const QString &part : parts)
        out << indent << name << ' ' << part << '\n';
}

// Depth-first search that passes itself as the predicate and stops at the first block found.
// Containers alone, however deeply nested, give false, which is how the caller tells an empty
// result from a useful one.
bool hasBlock(const CDataBlockTreeItem *item)
{
    if (item->isBlock())
        return true;
    const QList<CDataBlockTreeItem *> children = item->children();
    return std::any_of(children.cbegin(), children.cend(), hasBlock);
}

void printTree(QTextStream &out, const CDataBlockTreeItem *item, int level)
{
    const QString indent(level * 2, QLatin1Char(' '));
    if (item->isBlock()) {
        // A type without a name is printed as its number, so the field is not left blank and the
        // columns hold.
        const QString type = CDelegatesInfo::typeToString(item->blockType);
        out << indent << "block " << (type.isEmpty() ? QString::number(item->blockType) : type) << ' '
            << quoted(item->title()) << '\n';
        const QString inner = indent + QStringLiteral("  ");
        printLines(out, inner, "value", item->value());
        printLines(out, inner, "valueCached", item->valueCached());
        printLines(out, inner, "valueConverted", item->valueConverted());
        if (item->exists)
            out << inner << "exists\n";
        // A block ends the descent; children below one would not be printed.
        return;
    }
    // Only a container prints a line and indents what is under it. An item that is neither block
    // nor container is passed through silently, its children staying at its own level. A container
    // at level 0 thus has its blocks at two spaces and their values at four.
    int childLevel = level;
    if (item->kind == CDataBlockTreeItem::ContainerItem) {
        out << indent << "container " << quoted(item->title()) << ' ' << item->path() << '\n';
        ++childLevel;
    }
    const QList<CDataBlockTreeItem *> children = item->children();
    for (const CDataBlockTreeItem *child : children)
        printTree(out, child, childLevel);
}
}

int runIntake(const QStringList &args, CToolContext &ctx)
{
    IntakeOptions options;
    const QString error = parseIntakeOptions(args, options);
    if (!error.isEmpty()) {
        ctx.err << "intake: " << error << '\n';
        return 1;
    }
    // The editor role and the cache folder are both set before init(), which prepares the
    // application folders from them.
    CAppPaths::setIsEditor(true);
    if (!options.cacheDirectory.isEmpty())
        CAppPaths::setCachePath(options.cacheDirectory);
    CAppPaths::init(false);
    CDataCollection::instance()->load();

    QList<QUrl> urls;
    for (const QString &input : qAsConst(options.inputs))
        urls.append(inputUrl(input));
    QMimeData data;
    data.setUrls(urls);

    CDataProcessor processor;
    processor.setPageSize(options.page);
    processor.setVideoConversion(options.videoConversion);
    QEventLoop loop;
    // Stays null when the run is canceled, since only the finished handler sets it; after the loop
    // this is what tells the two endings apart.
    CDataBlockTreeItem *root = nullptr;
    // The loop is the connection's context object and is destroyed before the processor, so the
    // handler cannot run once the locals it refers to are gone.
    QObject::connect(&processor, &CDataProcessor::finished, &loop, [&](CDataBlockTreeItem *tree) {
        root = tree;
        loop.quit();
    });
    QObject::connect(&processor, &CDataProcessor::canceled, &loop, &QEventLoop::quit);
    // Arguments keep their order; nothing is sorted.
    if (!processor.start(&data, CDataAnalizerRules::defaultRules, true, false)) {
        ctx.err << "intake: nothing to analyse\n";
        return 1;
    }
    loop.exec();
    // What was not read at all (a FIFO, a device, a file over the size bound) fails the run, after the rest.
    const QStringList refused = processor.refusedFiles();
    for (const QString &error : refused)
        ctx.err << "intake: " << error << '\n';
    // These lines are for information: unlike refused files, they do not affect the exit code.
    const QStringList notTaken = processor.analizer()->notTaken();
    for (const QString &line : notTaken)
        ctx.err << "intake: not taken: " << line << '\n';
    if (!root) {
        // A run that took nothing stops before hashing; that is what the user is told.
        const CDataBlockTreeItem *analysed = processor.analizer()->root();
        if (!analysed || !hasBlock(analysed)) {
            ctx.err << "intake: nothing was taken\n";
            return 1;
        }
        const QString status = processor.statusText();
        ctx.err << "intake: " << (status.isEmpty() ? QStringLiteral("canceled") : status) << '\n';
        return 1;
    }
    // The tree is printed before it is checked for blocks, so a result made only of containers is
    // still shown, then reported as a failure.
    printTree(ctx.out, root, 0);
    if (!hasBlock(root)) {
        ctx.err << "intake: nothing was taken\n";
        return 1;
    }
    return refused.isEmpty() ? 0 : 1;
}
