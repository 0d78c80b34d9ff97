// Fuzzes the database converter's sources: the input's first byte picks the kind (CSV, JSON, XML) and the
// options, the rest is the file. Each input is loaded from a file, previewed and filled into a database in
// the scratch folder. Aborts when a fill fails without saying why, when the rows of a table are more than
// the source's records, when the XML rows read from the text and the rows its document holds differ, or
// when the XML text scanner's tokens differ from QXmlStreamReader's.
#include "utilities/cappaths.h"
#include "cdatabaseconverter.h"
#include "cxmlrowreader.h"
#include "cxmltexttokens.h"
#include "fuzzsupport.h"

#include <QDomNodeList>

#include <cstdio>
#include <cstdlib>

namespace {
[[noreturn]] void fail(const char *what, const QString &detail)
{
    std::fprintf(stderr, "fuzz_converter: %s: %s\n", what, qPrintable(detail));
    std::abort();
}

const char *const extensions[] = {"input.csv", "input.json", "input.xml"};
const char *const delimiters[] = {"", ";", ",", "\t", ";;"};
const char *const qualifiers[] = {"", "\"", "'", "||"};
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    KestrovaFuzz::initialize(argc, argv);
    CAppPaths::init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t options = data[0];
    const char *name = extensions[options % 3];
    const QString input = KestrovaFuzz::writeInput(name, data + 1, size - 1);
    if (input.isEmpty())
        return 0;
    CDatabaseConverter converter;
    if (!converter.openFile(input))
        return 0;
    converter.setFieldNames(options & 0x08);
    converter.setKeyValuePair((options & 0x30) == 0x30);
    converter.setCsvDelimiter(QString::fromLatin1(delimiters[(options >> 3) % 5]));
    converter.setCsvTextQualifer(QString::fromLatin1(qualifiers[(options >> 5) % 4]));
    converter.setXmlTag(options & 0x40 ? QStringLiteral("x") : QStringLiteral("r"));

    // Previews of every kind.
    converter.csvHeaders();
    for (int row = 0; row < 3; ++row)
        converter.getCsvRow(row);
    converter.xmlHeaders();
    converter.getDataFromXmlRow(1);
    converter.getXmlTags();
    if (converter.type() == CDatabaseConverter::Xml) {
        const QString text = converter.data();
        const QString difference = CXmlTextTokens::differenceFromStream(text);
        if (!difference.isEmpty())
            fail("the text scanner and the stream reader give different tokens", difference.left(400));
        if (CXmlRowReader::check(text).isEmpty() && converter.getXmlNodeList().size() != converter.xmlRowCount())
            fail("rows read from the text and rows of the document differ", text.left(200));
    }

    const QString folder = KestrovaFuzz::scratchFolder();
    converter.setDatabaseFolder(folder);
    converter.setDatabase(QStringLiteral("fuzz.sqlite"));
    if (!converter.fillDatabase()) {
        if (converter.errorString().isEmpty())
            fail("a fill failed without saying why", converter.data().left(200));
        return 0;
    }
    if (converter.type() == CDatabaseConverter::Csv) {
        const int rows = CDatabaseConverter::dataRowCount(folder + QStringLiteral("/fuzz.sqlite"));
        const int lines = converter.data().count(QLatin1Char('\n')) + 1;
        if (rows < 0 || rows > lines)
            fail("more rows than lines", QString::number(rows));
    }
    return 0;
}
