// kestrova-tool doc: create, inspect, convert, dump and round-trip project documents.
#include "ctoolcommand.h"

#include "utilities/cappaths.h"
#include "tree/cblock.h"
#include "ccachepackage.h"
#include "blockdata/cchartmodel.h"
#include "blockdata/cdatabasesmodel.h"
#include "blockdata/cgenericmapmodel.h"
#include "tree/cmagazine.h"
#include "blockdata/cblockprocessor.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "csampleproject.h"
#include "utilities/csavefile.h"
#include "adaptors/cscriptadaptor.h"
#include "rules/cscriptentry.h"
#include "utilities/cvariables.h"
#include "cxmldata.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// Carries out the doc subcommands, which runDocument picks by the first argument. info, convert
// and dump open their file through openDocument, which loads it into the project of an
// OpenedDocument; the magazine and the reader are then taken from that project. roundtrip loads
// into bare magazines through loadDocument, while dump-xml and from-xml pass file bytes straight
// to CXmlData. The helpers that read, write or open print their own error, so a caller only
// returns the code: 2 for wrong usage, 1 for failed work.
bool readFile(const QString &path, QByteArray *data, CToolContext &ctx)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ctx.err << "kestrova-tool: cannot read " << path << ": " << file.errorString() << '\n';
        return false;
    }
    *data = file.readAll();
    return true;
}

bool writeFile(const QString &path, const QByteArray &data, CToolContext &ctx)
{
    QString error;
    // The message printed below is CSaveFile's own text, with no path added in front.
    if (!CSaveFile::writeFile(path, data, &error)) {
        ctx.err << "kestrova-tool: " << error << '\n';
        return false;
    }
    return true;
}

// Fills a magazine of the caller's, without a CProject around it. The caller also owns the reader
// and can ask it for details afterwards.
bool loadDocument(const QString &path, CMagazine *magazine, CXmlData *reader, CToolContext &ctx)
{
    QByteArray data;
    if (!readFile(path, &data, ctx))
        return false;
    // finishLoading runs only when readDocument succeeded, so errorText belongs to the step that
    // failed.
    if (!reader->readDocument(data) || !reader->finishLoading(magazine, false)) {
        ctx.err << "kestrova-tool: " << path << ": " << reader->errorText() << '\n';
        return false;
    }
    return true;
}

// A document opened as the editor opens a project file (with the article steps of old documents), or
// with --package as a package's document is opened (without them). A package file (.oka) stands for the
// document it holds, opened as a package's document with or without --package. The project is the
// registered one, so that the conversion of old script rules finds their objects.
struct OpenedDocument
{
    // Owns the magazine and the reader that the two methods below return; their pointers must not
    // be kept longer than this object.
    CProject project{nullptr, true};

    CMagazine *magazine() const { return project.magazine(); }
    // findChild returns null when the project has no such child. The callers use the result
    // unchecked, so ask for it only after openDocument has succeeded.
    const CXmlData *reader() const { return project.findChild<CXmlData *>(); }
};

// Takes one of three routes, by file extension first and by the package flag second. On failure
// the message is already printed.
bool openDocument(const QString &path, bool package, OpenedDocument *document, CToolContext &ctx)
{
    bool loaded = false;
    // Compared without regard to case, so the extension also counts when written in capitals. It
    // is tested before the package flag, which therefore makes no difference for such a file.
    if (path.endsWith(CVariables::cacheFileExtension(), Qt::CaseInsensitive)) {
        // Done only on this route, before the package is read.
        CAppPaths::init(false);
        QString error;
        const QByteArray data = CCachePackage::readDocument(path, &error);
        // Returns here because the reason is in the local error text; the message at the end would
        // ask the project, which has not loaded anything yet.
        if (data.isEmpty()) {
            ctx.err << "kestrova-tool: " << path << ": " << error << '\n';
            return false;
        }
        loaded = document->project.loadFromData(data, false);
    } else if (package) {
        QByteArray data;
        // readFile has already reported the failure, so this must not fall through to the common
        // message and print a second one.
        if (!readFile(path, &data, ctx))
            return false;
        loaded = document->project.loadFromData(data, false);
    } else {
        loaded = document->project.loadFromFile(path);
    }
    if (!loaded)
        ctx.err << "kestrova-tool: " << path << ": " << document->project.errorText() << '\n';
    return loaded;
}

// Takes the option out of args; true when it was there.
bool takeOption(QStringList *args, const QString &option)
{
    // Removes every occurrence, so a repeated option is not left behind to be taken for a file
    // name. The option may stand anywhere among the arguments.
    return args->removeAll(option) > 0;
}

int docNew(const QStringList &args, CToolContext &ctx)
{
    const bool sample = args.contains(QStringLiteral("--sample"));
    QStringList files = args;
    files.removeAll(QStringLiteral("--sample"));
    if (files.size() != 1) {
        ctx.err << "kestrova-tool: usage: doc new [--sample] FILE\n";
        return 2;
    }
    CMagazine magazine;
    magazine.resetMagazine();
    if (sample) {
        CSampleProject::build(&magazine);
        // The sample's media goes beside the document: for "demo/a" run in /work the folder is
        // /work/demo/, with the closing slash added here.
        const QString folder = QFileInfo(files.first()).absolutePath() + QLatin1Char('/');
        QString error;
        // The media is written before the document, so a failure here leaves no new document
        // behind.
        if (!CSampleProject::writeMedia(folder, &error)) {
            ctx.err << "kestrova-tool: cannot write the sample's media into " << folder << ": " << error << '\n';
            return 1;
        }
    }
    return writeFile(files.first(), CXmlData::generateFileContent(&magazine), ctx) ? 0 : 1;
}

// Shared by info and convert; it needs a document that has been opened successfully.
void printConversion(const OpenedDocument &document, CToolContext &ctx)
{
    CMagazine *magazine = document.magazine();
    const QStringList steps = document.reader()->conversionSteps();
    ctx.out << "  steps: " << (steps.isEmpty() ? QStringLiteral("none") : steps.join(QStringLiteral(", ")))
            << '\n';
    // Stays "none" when no page has the id that the magazine names as its start page.
    QString start = QStringLiteral("none");
    for (int i = 0; i < magazine->pageCountAbs(); ++i) {
        CPage *page = magazine->pageAtAbs(i);
        ctx.out << "  page: " << page->title() << '\n';
        if (page->id() == magazine->startPageId())
            start = page->title();
    }
    ctx.out << "  start page: " << start << '\n';
    // These two flags are static members of CXmlData and not part of the document, so docInfo
    // prints them before it opens the next file.
    ctx.out << "  bars: top " << (CXmlData::needImportTopBar ? "on" : "off") << ", bottom "
            << (CXmlData::needImportBottomBar ? "on" : "off") << '\n';
}

int docInfo(const QStringList &arguments, CToolContext &ctx)
{
    QStringList args = arguments;
    const bool package = takeOption(&args, QStringLiteral("--package"));
    // A new OpenedDocument for each path is destroyed at the end of its round, so two projects are
    // not held at once. The first file that fails ends the run; the lines of earlier files are
    // already printed.
    for (const QString &path : args) {
        OpenedDocument document;
        if (!openDocument(path, package, &document, ctx))
            return 1;
        CMagazine *magazine = document.magazine();
        int objects = 0, rules = 0;
        for (CBase *object : magazine->allItemsVar(CBase::WithPages)) {
            ++objects;
            // An object may have no script adaptor; it still counts as an object but adds no
            // rules.
            if (CScriptAdaptor *adaptor = object->scriptAdaptor())
                rules += adaptor->entries().size();
        }
        // The magazine's own rules are added apart from the loop. With three objects holding 2, 0
        // and 1 rules and one rule on the magazine, the line reads objects 3, rules 4.
        rules += magazine->scriptAdaptor()->entries().size();
        ctx.out << path << ": format " << document.reader()->format() << ", pages " << magazine->pageCountAbs()
                << ", objects " << objects << ", rules " << rules << '\n';
        printConversion(document, ctx);
    }
    return 0;
}

int docConvert(const QStringList &arguments, CToolContext &ctx)
{
    QStringList args = arguments;
    const bool package = takeOption(&args, QStringLiteral("--package"));
    if (args.size() != 2) {
        ctx.err << "kestrova-tool: usage: doc convert IN OUT [--package]\n";
        return 2;
    }
    OpenedDocument document;
    if (!openDocument(args.at(0), package, &document, ctx))
        return 1;
    // Saves from the loaded project, so the output holds the document after its conversion steps.
    if (!document.project.saveToFile(args.at(1))) {
        ctx.err << "kestrova-tool: " << document.project.errorText() << '\n';
        return 1;
    }
    // The reader's format is the one found in the input; the one written is latestFormat.
    ctx.out << args.at(0) << ": format " << document.reader()->format() << " written as format "
            << CXmlData::latestFormat << " to " << args.at(1) << '\n';
    printConversion(document, ctx);
    return 0;
}

// Gives the key of an enum or flags property where there is one. An empty key falls back to the
// plain property text, so a value without a key still shows up.
QString valueText(CAbstractGeneratedClass *object, int index)
{
    if (object->propertyEnumType(index) != CAbstractGeneratedClass::NoEnumType) {
        const QString key = object->propertyEnumKey(index, true);
        if (!key.isEmpty())
            return key;
    }
    return object->getProperty(index);
}

// name=value lines of an object's own properties, then of its plugged objects under their names.
void printProperties(CAbstractGeneratedClass *object, const QString &prefix, CToolContext &ctx)
{
    for (int i = 0; i < object->propertiesCount(); ++i)
        ctx.out << prefix << object->propertyName(i) << '=' << valueText(object, i) << '\n';
    // Each level adds its name and a dot to the prefix: a property width of an object b plugged
    // into an object a is printed as a.b.width=. A name without an object behind it is skipped.
    for (const QString &name : object->pluggedObjectNames()) {
        if (CAbstractGeneratedClass *plugged = object->getPluggedObject(name))
            printProperties(plugged, prefix + name + QLatin1Char('.'), ctx);
    }
}

// Meant for arrays and objects only: toObject turns any other value into an empty object, which
// would print as {}.
QByteArray compact(const QJsonValue &value)
{
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

// The tables an object holds beside its properties, as JSON lines.
void printSpecialData(CBase *object, CToolContext &ctx)
{
    if (auto *block = qobject_cast<CBlock *>(object)) {
        CGenericMapModel *items = block->processor()->mapModel();
        QJsonArray list;
        // The columns are read by fixed position, 0 to 4 for x, y, key, text and file, so a change
        // of the model's column order must be followed here.
        for (int row = 0; row < items->count(); ++row) {
            list.append(QJsonObject{{"x", items->getData(row, 0).toDouble()},
                                    {"y", items->getData(row, 1).toDouble()},
                                    {"key", items->getData(row, 2).toString()},
                                    {"text", items->getData(row, 3).toString()},
                                    {"file", items->getData(row, 4).toString()}});
        }
        ctx.out << "items=" << compact(list) << '\n';
        // A block without a chart model prints no chart line, whereas the items line is printed
        // for every block, as [] when it is empty.
        if (CChartModel *chart = block->processor()->chartModel()) {
            QJsonArray rows;
            for (int row = 0; row < chart->rowCount(); ++row) {
                QJsonArray cells;
                // Cells are written as strings, numbers included, so a cell holding 5 appears as
                // "5".
                for (int column = 0; column < chart->columnCount(); ++column)
                    cells.append(chart->data(row, column).toString());
                rows.append(cells);
            }
            ctx.out << "chart=" << compact(QJsonObject{{"type", chart->type()},
                                                       {"colors", QJsonArray::fromStringList(chart->colors())},
                                                       {"rows", rows}})
                    << '\n';
        }
    }
    CAbstractGeneratedClass *plugged = object->getPluggedObject(QStringLiteral("databasesModel"));
    // The plugged object may be missing or of another class; both cases give a null registry and
    // no databases line. The cast needs a QObject, hence getQObject.
    if (const auto *registry = plugged ? qobject_cast<const CDatabasesModel *>(plugged->getQObject()) : nullptr) {
        QJsonArray list;
        for (const CDatabasesModel::DatabaseInfo &info : registry->databases())
            list.append(
                QJsonObject{{"name", info.name}, {"databaseFile", info.fileName}, {"isLocal", info.isLocal}});
        ctx.out << "databases=" << compact(list) << '\n';
    }
}

void printObjectLine(CBase *object, CToolContext &ctx)
{
    // An empty kind is printed as "-", so the column is never blank. The title comes last, where a
    // tab inside it cannot shift the other fields.
    const QString kind = object->creationArguments();
    ctx.out << object->path() << '\t' << CEnums::objectTypeToStr(object->type()) << '\t'
            << (kind.isEmpty() ? QStringLiteral("-") : kind) << '\t' << object->id() << '\t' << object->title()
            << '\n';
}

int docDump(const QStringList &arguments, CToolContext &ctx)
{
    QStringList args = arguments;
    const bool package = takeOption(&args, QStringLiteral("--package"));
    if (args.isEmpty() || args.size() > 2) {
        ctx.err << "kestrova-tool: usage: doc dump FILE [PATH] [--package]\n";
        return 2;
    }
    OpenedDocument document;
    if (!openDocument(args.at(0), package, &document, ctx))
        return 1;
    CMagazine *magazine = document.magazine();
    // Without PATH only the one-line summaries are printed, the magazine first and then its items.
    if (args.size() == 1) {
        printObjectLine(magazine, ctx);
        for (CBase *object : magazine->allItemsVar(CBase::WithPages))
            printObjectLine(object, ctx);
        return 0;
    }
    // A PATH that is empty or only spaces means the magazine itself; anything else is looked up in
    // the project.
    CBase *object = args.at(1).trimmed().isEmpty() ? magazine : document.project.baseByPath(args.at(1));
    if (!object) {
        ctx.err << "kestrova-tool: " << args.at(0) << ": no object at path \"" << args.at(1) << "\"\n";
        return 1;
    }
    printObjectLine(object, ctx);
    printProperties(object, QString(), ctx);
    printSpecialData(object, ctx);
    QJsonArray rules;
    if (CScriptAdaptor *adaptor = object->scriptAdaptor()) {
        // Each entry's text is parsed again so that it nests as a JSON object instead of a quoted
        // string. Text that is not a JSON object would appear as {}.
        for (const CScriptEntry &entry : adaptor->entries())
            rules.append(QJsonDocument::fromJson(entry.toString().toUtf8()).object());
    }
    // Printed even without an adaptor or rules, then as rules=[].
    ctx.out << "rules=" << compact(rules) << '\n';
    return 0;
}

int docDumpXml(const QStringList &args, CToolContext &ctx)
{
    if (args.size() != 1) {
        ctx.err << "kestrova-tool: usage: doc dump-xml FILE\n";
        return 2;
    }
    QByteArray data;
    if (!readFile(args.first(), &data, ctx))
        return 1;
    QString error;
    // Works on the file's bytes alone, without building a project or a magazine.
    const QByteArray xml = CXmlData::generateXmlContentFromFileContent(data, nullptr, &error);
    // Empty XML is the sign of failure; the fixed text stands in when no reason was given.
    if (xml.isEmpty()) {
        ctx.err << "kestrova-tool: " << args.first() << ": "
                << (error.isEmpty() ? QStringLiteral("Could not get XML content") : error) << '\n';
        return 1;
    }
    ctx.out << QString::fromUtf8(xml);
    return 0;
}

int docRoundtrip(const QStringList &args, CToolContext &ctx)
{
    for (const QString &path : args) {
        CMagazine first;
        CXmlData reader;
        if (!loadDocument(path, &first, &reader, ctx))
            return 1;
        // The comparison is between two generated texts, not with the input file. A document in an
        // older form can therefore pass, as long as writing, reading and writing again gives the
        // same bytes.
        const QByteArray written = CXmlData::generateXmlContent(&first);
        CMagazine second;
        CXmlData again;
        // The text is bare XML and names no format of its own to this call, so the format it was
        // written in is passed along.
        if (!again.setPreloadContent(written, CXmlData::latestFormat) || !again.finishLoading(&second, false)) {
            ctx.err << "kestrova-tool: " << path << ": written XML does not read back: " << again.errorText()
                    << '\n';
            return 1;
        }
        const QByteArray rewritten = CXmlData::generateXmlContent(&second);
        if (written != rewritten) {
            const QList<QByteArray> a = written.split('\n'), b = rewritten.split('\n');
            int line = 0;
            while (line < a.size() && line < b.size() && a.at(line) == b.at(line))
                ++line;
            ctx.err << "kestrova-tool: " << path << ": XML differs at line " << line + 1 << '\n';
            return 1;
        }
        ctx.out << path << ": identical XML (" << written.size() << " bytes)\n";
    }
    return 0;
}

int docFromXml(const QStringList &arguments, CToolContext &ctx)
{
    QStringList args = arguments;
    int format = CXmlData::latestFormat;
    const int option = args.indexOf(QStringLiteral("--format"));
    if (option >= 0) {
        bool ok = false;
        // When --format is the last argument, value gives an empty string, toInt clears ok and the
        // error below is returned.
        format = args.value(option + 1).toInt(&ok);
        if (!ok || format < 0 || format > 127) {
            ctx.err << "kestrova-tool: --format needs a number from 0 to 127\n";
            return 2;
        }
        // Removes the option with its value, so only the two files are left: "--format 5 a b" has
        // the option at index 0, loses indexes 0 and 1, and keeps a and b. This has to happen
        // before the count is checked.
        args.erase(args.begin() + option, args.begin() + qMin(args.size(), option + 2));
    }
    if (args.size() != 2) {
        ctx.err << "kestrova-tool: usage: doc from-xml XML OUT [--format N]\n";
        return 2;
    }
    QByteArray xml;
    if (!readFile(args.at(0), &xml, ctx))
        return 1;
    return writeFile(args.at(1), CXmlData::generateFileContentFromXmlContent(xml, format), ctx) ? 0 : 1;
}
}

int runDocument(const QStringList &args, CToolContext &ctx)
{
    // value(0) is empty when there are no arguments; no subcommand matches and the usage line
    // follows.
    const QString sub = args.value(0);
    const QStringList rest = args.mid(1);
    if (sub == QLatin1String("new"))
        return docNew(rest, ctx);
    if (sub == QLatin1String("info"))
        return docInfo(rest, ctx);
    if (sub == QLatin1String("convert"))
        return docConvert(rest, ctx);
    if (sub == QLatin1String("dump"))
        return docDump(rest, ctx);
    if (sub == QLatin1String("dump-xml"))
        return docDumpXml(rest, ctx);
    if (sub == QLatin1String("roundtrip"))
        return docRoundtrip(rest, ctx);
    if (sub == QLatin1String("from-xml"))
        return docFromXml(rest, ctx);
    ctx.err << "kestrova-tool: usage: doc new|info|convert|dump|dump-xml|roundtrip|from-xml FILE...\n";
    return 2;
}
