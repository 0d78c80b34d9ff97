/*
 * Reads the same data once with each tokenizer and compares two text transcripts. A transcript
 * holds the outcome and error text of the preload and of the load, the conversion steps and, after
 * a successful load, the document written out again. An empty result means that the transcripts
 * agree; otherwise it describes the first differing line.
 */
#include "ctokenizercomparison.h"

#include "tree/cmagazine.h"
#include "cxmldata.h"

#include <QRegularExpression>
#include <QStringList>

#include <functional>

namespace {
using Read = std::function<bool(CXmlData *reader)>;

// A written document without what conversions draw at random: the names of the databases they make and
// the colours of chart series they add.
QString undrawn(QString xml)
{
    // Each run draws its own values, so equal documents would differ without this:
    // sqlite_database_17.sqlite becomes sqlite_database_N.sqlite.
    static const QRegularExpression database(QStringLiteral("sqlite_database_[0-9]+\\.sqlite"));
    // Only a colour directly after the lineName tag's opening is masked; other colours are still
    // compared.
    static const QRegularExpression colour(QStringLiteral("(<lineName color=\")#[0-9a-f]{8}\""));
    return xml.replace(database, QStringLiteral("sqlite_database_N.sqlite"))
        .replace(colour, QStringLiteral("\\1#drawn\""));
}

// The preload's outcome, then the load's: each in a reader and a project of its own.
QString readWith(CXmlData::Tokenizer tokenizer, const Read &preload, const Read &load)
{
    QStringList parts;
    {
        CXmlData reader;
        reader.setTokenizer(tokenizer);
        const bool ok = preload(&reader);
        parts << QStringLiteral("preload %1 [%2]").arg(ok ? "ok" : "failed", reader.errorText());
    }
    CMagazine magazine;
    CXmlData reader;
    reader.setTokenizer(tokenizer);
    // finishLoading runs only after a successful read. A failed load is compared by its error text
    // and steps alone.
    const bool ok = load(&reader) && reader.finishLoading(&magazine, false);
    parts << QStringLiteral("load %1 [%2] steps [%3]")
                 .arg(ok ? "ok" : "failed", reader.errorText(), reader.conversionSteps().join(QLatin1Char(',')));
    if (ok)
        parts << undrawn(QString::fromUtf8(CXmlData::generateXmlContent(&magazine)));
    return parts.join(QLatin1Char('\n'));
}

QString differenceOf(const Read &preload, const Read &load)
{
    const QString scanned = readWith(CXmlData::Tokenizer::Scanner, preload, load);
    const QString streamed = readWith(CXmlData::Tokenizer::StreamReader, preload, load);
    if (scanned == streamed)
        return QString();
    // The first line that differs, with what precedes it.
    const QStringList mine = scanned.split(QLatin1Char('\n'));
    const QStringList theirs = streamed.split(QLatin1Char('\n'));
    int line = 0;
    // If one transcript is the beginning of the other, the loop stops at the shorter one's end,
    // and value() below gives an empty text for the missing line.
    while (line < mine.size() && line < theirs.size() && mine.at(line) == theirs.at(line))
        ++line;
    // The line number counts transcript lines: with one-line error texts, 1 is the preload, 2 the
    // load and the document starts at 3. The texts go into one arg call, so a "%1" inside them is
    // not taken as a placeholder.
    return QStringLiteral("line %1: scanner \"%2\", stream reader \"%3\" (first line \"%4\")")
        .arg(line + 1)
        .arg(mine.value(line).left(300), theirs.value(line).left(300), mine.value(0));
}
} // namespace

QString CTokenizerComparison::difference(const QByteArray &fileData)
{
    return differenceOf([&fileData](CXmlData *reader) { return reader->preload(fileData); },
                        [&fileData](CXmlData *reader) { return reader->readDocument(fileData); });
}

QString CTokenizerComparison::differenceOfXml(const QByteArray &xml, int format)
{
    // Both phases use the same call, each on a reader of its own.
    const Read read = [&xml, format](CXmlData *reader) { return reader->setPreloadContent(xml, format); };
    return differenceOf(read, read);
}
