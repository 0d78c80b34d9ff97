// kestrova-tool commands over the data sources: the database converter's imports and previews, and the
// identity of saved Parse queries.
#include "cdatabaseconverter.h"
#include "blockdata/cparsequery.h"
#include "ctoolcommand.h"

#include <QFileInfo>

namespace {
// Runs the db and parse commands. runDb parses the options once and hands them to one handler per
// subcommand. The handlers for import, headers and xml-tags fill a converter through loadSource,
// while those for empty and charts describe a database to it without a source. A handler that
// writes calls setOutput, then fillDatabase, and prints the row count. Each handler has a
// converter of its own, so nothing carries over between runs. Errors travel as text, empty on
// success, and end in fail. runParse stands apart and needs only a CParseQuery.
struct DbOptions
{
    // Arguments that are not options, in the order given. Each handler checks their number and
    // gives the positions its own meaning.
    QStringList positional;
    // The first line holds the field names unless told otherwise, as in the editor's import wizard.
    bool fieldNames = true;
    // Makes loadSource open the source as a folder instead of a file.
    bool folder = false;
    // Accepted only together with folder; parseOptions refuses it otherwise.
    bool recursive = false;
    bool keyValue = false;
    // An empty delimiter or qualifier counts as not given, and loadSource then leaves the
    // converter's setting alone.
    QString delimiter;
    QString qualifier;
    QString xmlTag;
    QString jsonElement;
};

// "\t" and "tab" stand for the tab character.
QString delimiterText(const QString &text)
{
    // A shell often passes \t on as two characters, a backslash and a t, so that pair is compared
    // here and not a real tab. Other text comes back unchanged.
    return text == QLatin1String("\\t") || text == QLatin1String("tab") ? QStringLiteral("\t") : text;
}

// Returns an error text, empty on success.
QString parseOptions(const QStringList &args, DbOptions &options)
{
    // Options and positional arguments may mix, and a repeated option takes its last value. For
    // example, "a.csv --delimiter tab out.sqlite" leaves a.csv and out.sqlite as positional.
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        // Checked before the branches below, because they step to the value with ++i and must not
        // run past the end. With three arguments and --delimiter at index 2, 2 + 1 >= 3 holds and
        // the error is returned. The value itself is taken as it is, even when it starts with
        // "--".
        const bool takesValue = arg == QLatin1String("--delimiter") || arg == QLatin1String("--qualifier")
            || arg == QLatin1String("--xml-tag") || arg == QLatin1String("--json-element");
        if (takesValue && i + 1 >= args.size())
            return QStringLiteral("%1 needs a value").arg(arg);
        if (arg == QLatin1String("--field-names"))
            options.fieldNames = true;
        else if (arg == QLatin1String("--no-field-names"))
            options.fieldNames = false;
        else if (arg == QLatin1String("--folder"))
            options.folder = true;
        else if (arg == QLatin1String("--recursive"))
            options.recursive = true;
        else if (arg == QLatin1String("--delimiter"))
            options.delimiter = delimiterText(args.at(++i));
        else if (arg == QLatin1String("--qualifier"))
            options.qualifier = args.at(++i);
        else if (arg == QLatin1String("--xml-tag"))
            options.xmlTag = args.at(++i);
        else if (arg == QLatin1String("--json-element"))
            options.jsonElement = args.at(++i);
        else if (arg == QLatin1String("--key-value"))
            options.keyValue = true;
        else if (arg.startsWith(QLatin1String("--")))
            return QStringLiteral("unknown option \"%1\"").arg(arg);
        else
            options.positional.append(arg);
    }
    // Tested after the loop, so --recursive may stand before --folder.
    if (options.recursive && !options.folder)
        return QStringLiteral("--recursive needs --folder");
    return QString();
}

// Loads the source the options name into the converter; returns an error text, empty on success.
QString loadSource(CDatabaseConverter &converter, const QString &source, const DbOptions &options)
{
    // Set before the source is opened; the delimiter, qualifier, XML and JSON settings follow only
    // after a successful load.
    converter.setFieldNames(options.fieldNames);
    bool loaded = false;
    if (options.folder) {
        CSqlActionsProcessor::DatabaseInfo info;
        info.folderPath = source;
        info.isRecursive = options.recursive;
        loaded = converter.openFolder(info);
        converter.setIsFolder(true);
    } else {
        QString refusal;
        // The lambda runs while openFile emits the signal, so refusal is already filled when
        // openFile returns.
        QObject::connect(&converter, &CDatabaseConverter::fileItIsNotExcel,
                         [&refusal](const QString &, const QString &description) { refusal = description; });
        loaded = converter.openFile(source);
        // Looked at before loaded, so the signal's description wins over the general message and
        // counts as a failure whatever openFile returned.
        if (!refusal.isEmpty())
            return refusal;
    }
    if (!loaded) {
        const QString reason = converter.errorString();
        return reason.isEmpty() ? QStringLiteral("cannot read \"%1\"").arg(source) : reason;
    }
    if (!options.delimiter.isEmpty())
        converter.setCsvDelimiter(options.delimiter);
    if (!options.qualifier.isEmpty())
        converter.setCsvTextQualifer(options.qualifier);
    // Unlike the delimiter and qualifier, these are passed on even when the option was not given.
    converter.setXmlTag(options.xmlTag);
    converter.setKeyValuePair(options.keyValue);
    converter.setJsonElement(options.jsonElement);
    if (!options.jsonElement.isEmpty())
        converter.updateJson();
    return QString();
}

// The database the converter writes: the output's folder and file name.
void setOutput(CDatabaseConverter &converter, const QString &out)
{
    // A relative path is resolved against the working directory: "out/data.sqlite" run in /work
    // gives the folder /work/out and the file name data.sqlite.
    const QFileInfo file(out);
    converter.setDatabaseFolder(file.absolutePath());
    converter.setDatabase(file.fileName());
}

// Returns 1 for wrong usage as well as for failed work, so a handler can return its result
// directly.
int fail(CToolContext &ctx, const QString &text)
{
    ctx.err << "db: " << text << '\n';
    return 1;
}

// What failed, then why as the converter tells it.
QString failure(const CDatabaseConverter &converter, const QString &what)
{
    const QString reason = converter.errorString();
    return reason.isEmpty() ? what : what + QStringLiteral(": ") + reason;
}

int runImport(const DbOptions &options, CToolContext &ctx)
{
    if (options.positional.size() != 2)
        return fail(ctx, QStringLiteral("import needs FILE and OUT.sqlite"));
    CDatabaseConverter converter;
    const QString error = loadSource(converter, options.positional.at(0), options);
    if (!error.isEmpty())
        return fail(ctx, error);
    setOutput(converter, options.positional.at(1));
    if (!converter.fillDatabase())
        return fail(ctx, failure(converter, QStringLiteral("cannot import \"%1\" into \"%2\"")
                                                .arg(options.positional.at(0), options.positional.at(1))));
    // The count is the only standard output of a successful import, so a script can read it as a
    // plain number.
    ctx.out << CDatabaseConverter::dataRowCount(converter.databasePath()) << '\n';
    return 0;
}

int runHeaders(const DbOptions &options, CToolContext &ctx)
{
    if (options.positional.size() != 1)
        return fail(ctx, QStringLiteral("headers needs FILE"));
    CDatabaseConverter converter;
    const QString error = loadSource(converter, options.positional.at(0), options);
    if (!error.isEmpty())
        return fail(ctx, error);
    QStringList names;
    // The converter knows the kind of source only after loadSource has succeeded.
    switch (converter.type()) {
    case CDatabaseConverter::Csv:
        // For CSV the defaults are applied before the headers are asked for; the other two kinds
        // are read directly.
        converter.applyCsvDefaults();
        names = converter.csvHeaders();
        break;
    case CDatabaseConverter::Excel:
        names = converter.excelHeaders();
        break;
    case CDatabaseConverter::Xml:
        names = converter.xmlHeaders();
        break;
    default:
        return fail(ctx, QStringLiteral("no field names for this kind of source"));
    }
    // qAsConst keeps the loop from detaching the shared list.
    for (const QString &name : qAsConst(names))
        ctx.out << name << '\n';
    return 0;
}

int runXmlTags(const DbOptions &options, CToolContext &ctx)
{
    if (options.positional.size() != 1)
        return fail(ctx, QStringLiteral("xml-tags needs FILE"));
    CDatabaseConverter converter;
    const QString error = loadSource(converter, options.positional.at(0), options);
    if (!error.isEmpty())
        return fail(ctx, error);
    if (converter.type() != CDatabaseConverter::Xml)
        return fail(ctx, QStringLiteral("\"%1\" is not XML").arg(options.positional.at(0)));
    const QStringList tags = converter.getXmlTags();
    for (const QString &tag : tags)
        ctx.out << tag << '\n';
    return 0;
}

int runEmpty(const DbOptions &options, CToolContext &ctx)
{
    bool ok = false;
    // value(1) gives an empty string when the argument is missing, and toInt then clears ok, so
    // this needs no size check first. A row count of 0 is accepted.
    const int rows = options.positional.value(1).toInt(&ok);
    if (options.positional.size() < 3 || !ok || rows < 0)
        return fail(ctx, QStringLiteral("empty needs OUT, a row count and field names"));
    CDatabaseConverter converter;
    // Everything from the third argument on is a field name: "out.sqlite 5 name age" asks for 5
    // rows and 2 columns, name and age.
    const QStringList names = options.positional.mid(2);
    converter.emptyDatabase(rows, names.size(), names);
    setOutput(converter, options.positional.at(0));
    if (!converter.fillDatabase())
        return fail(ctx, failure(converter, QStringLiteral("cannot make \"%1\"").arg(options.positional.at(0))));
    ctx.out << CDatabaseConverter::dataRowCount(converter.databasePath()) << '\n';
    return 0;
}

int runCharts(const DbOptions &options, CToolContext &ctx)
{
    if (options.positional.size() != 1)
        return fail(ctx, QStringLiteral("charts needs OUT"));
    CDatabaseConverter converter;
    // Takes the place of loadSource: the converter supplies the content itself, and only the
    // output is named by the user.
    converter.chartsDatabase();
    setOutput(converter, options.positional.at(0));
    if (!converter.fillDatabase())
        return fail(ctx, failure(converter, QStringLiteral("cannot make \"%1\"").arg(options.positional.at(0))));
    ctx.out << CDatabaseConverter::dataRowCount(converter.databasePath()) << '\n';
    return 0;
}
}

int runDb(const QStringList &args, CToolContext &ctx)
{
    if (args.isEmpty())
        return fail(ctx, QStringLiteral("no subcommand (import, headers, xml-tags, empty, charts)"));
    DbOptions options;
    // Parsed before the subcommand is looked at, so a bad option is reported even when the
    // subcommand is unknown too, and all subcommands accept the same set of options.
    const QString error = parseOptions(args.mid(1), options);
    if (!error.isEmpty())
        return fail(ctx, error);
    const QString sub = args.first();
    if (sub == QLatin1String("import"))
        return runImport(options, ctx);
    if (sub == QLatin1String("headers"))
        return runHeaders(options, ctx);
    if (sub == QLatin1String("xml-tags"))
        return runXmlTags(options, ctx);
    if (sub == QLatin1String("empty"))
        return runEmpty(options, ctx);
    if (sub == QLatin1String("charts"))
        return runCharts(options, ctx);
    return fail(ctx, QStringLiteral("unknown subcommand \"%1\"").arg(sub));
}

int runParse(const QStringList &args, CToolContext &ctx)
{
    // args.first() is reached only when there are exactly three arguments, so it is not called on
    // an empty list.
    if (args.size() != 3 || args.first() != QLatin1String("hash")) {
        ctx.err << "parse: use \"hash CLASS JSON\"\n";
        return 1;
    }
    CParseQuery query;
    query.className = args.at(1);
    query.setQueryAsString(args.at(2));
    // The hash is read last, when both the class name and the query text are in place.
    ctx.out << query.getHash() << '\n';
    return 0;
}
