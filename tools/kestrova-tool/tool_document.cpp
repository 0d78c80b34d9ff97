// kestrova-tool doc: create, inspect, dump and round-trip project documents.
#include "ctoolcommand.h"

#include "cmagazine.h"
#include "cpage.h"
#include "csampleproject.h"
#include "cscriptadaptor.h"
#include "cxmldata.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        ctx.err << "kestrova-tool: cannot write " << path << ": " << file.errorString() << '\n';
        return false;
    }
    return true;
}

bool loadDocument(const QString &path, CMagazine *magazine, CXmlData *reader, CToolContext &ctx)
{
    QByteArray data;
    if (!readFile(path, &data, ctx))
        return false;
    if (!reader->readDocument(data) || !reader->finishLoading(magazine, false)) {
        ctx.err << "kestrova-tool: " << path << ": " << reader->errorText() << '\n';
        return false;
    }
    return true;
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
        const QString folder = QFileInfo(files.first()).absolutePath() + QLatin1Char('/');
        if (!CSampleProject::writeMedia(folder)) {
            ctx.err << "kestrova-tool: cannot write the sample's pictures into " << folder << '\n';
            return 1;
        }
    }
    return writeFile(files.first(), CXmlData::generateFileContent(&magazine), ctx) ? 0 : 1;
}

int docInfo(const QStringList &args, CToolContext &ctx)
{
    for (const QString &path : args) {
        CMagazine magazine;
        CXmlData reader;
        if (!loadDocument(path, &magazine, &reader, ctx))
            return 1;
        int objects = 0, rules = 0;
        for (CBase *object : magazine.allItemsVar(CBase::WithPages)) {
            ++objects;
            if (CScriptAdaptor *adaptor = object->scriptAdaptor())
                rules += adaptor->entries().size();
        }
        rules += magazine.scriptAdaptor()->entries().size();
        ctx.out << path << ": format " << reader.format() << ", pages " << magazine.pageCountAbs() << ", objects "
                << objects << ", rules " << rules << '\n';
    }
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
    const QByteArray xml = CXmlData::generateXmlContentFromFileContent(data, nullptr, &error);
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
        const QByteArray written = CXmlData::generateXmlContent(&first);
        CMagazine second;
        CXmlData again;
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

int docFromXml(const QStringList &args, CToolContext &ctx)
{
    if (args.size() != 2) {
        ctx.err << "kestrova-tool: usage: doc from-xml XML OUT\n";
        return 2;
    }
    QByteArray xml;
    if (!readFile(args.at(0), &xml, ctx))
        return 1;
    return writeFile(args.at(1), CXmlData::generateFileContentFromXmlContent(xml), ctx) ? 0 : 1;
}
}

int runDocument(const QStringList &args, CToolContext &ctx)
{
    const QString sub = args.value(0);
    const QStringList rest = args.mid(1);
    if (sub == QLatin1String("new"))
        return docNew(rest, ctx);
    if (sub == QLatin1String("info"))
        return docInfo(rest, ctx);
    if (sub == QLatin1String("dump-xml"))
        return docDumpXml(rest, ctx);
    if (sub == QLatin1String("roundtrip"))
        return docRoundtrip(rest, ctx);
    if (sub == QLatin1String("from-xml"))
        return docFromXml(rest, ctx);
    ctx.err << "kestrova-tool: usage: doc new|info|dump-xml|roundtrip|from-xml FILE...\n";
    return 2;
}
