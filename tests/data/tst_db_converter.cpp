// The database converter: kinds of sources, CSV, spreadsheet, XML, empty and chart databases (through the
// converter and through "kestrova-tool db", checked with the sqlite3 program), media references, downloads
// from a loopback server, the spreadsheet parser, and the refusals that keep existing files intact.
#include "utilities/cappaths.h"
#include "ccontentcontroller.h"
#include "cdatabaseconverter.h"
#include "cdatabasewarning.h"
#include "cdatatablemodel.h"
#include "cexcelparser.h"
#include "cchildrun.h"
#include "cfulldisk.h"
#include "databasefixture.h"
#include "chttptestserver.h"
#include "creplytimeout.h"
#include "testmain.h"

#include <QDomDocument>
#include <QMetaMethod>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <sys/resource.h>

namespace {
using KestrovaTest::sqlite;

// Opens the protected steps the tests look at.
class Converter : public CDatabaseConverter
{
public:
    using CDatabaseConverter::commitDatabase;
    using CDatabaseConverter::createSettingsTable;
    using CDatabaseConverter::csvParseLine;
    using CDatabaseConverter::prepareDatabase;
    using CDatabaseConverter::xmlTagNameList;
};

// Asks SQLite for the column names in table order, the row id included, so an expected list starts
// with "oka_id". The names are joined by commas, so a name holding a comma would read like two.
QString columns(const QString &path)
{
    return sqlite(path, QStringLiteral("SELECT group_concat(name, ',') FROM pragma_table_info('data');"));
}

// WriteOnly truncates, so a data row that reuses a file name replaces what the row before it
// wrote. The file is closed when the function returns, so the caller can pass the path to the tool
// at once. It creates no folder: the parent must exist.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// head, count copies of piece, then tail, written a megabyte or so at a time.
bool writeRepeated(const QString &path, const QByteArray &head, const QByteArray &piece, qint64 count,
                   const QByteArray &tail)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(head) != head.size())
        return false;
    // Copies of piece in one write. A piece of 1 byte gives 1048576 copies, one of 110 bytes gives
    // 9532. For a piece longer than 1 MiB the quotient is 0 and qMax lifts it to 1, without which
    // the loop below would not advance. An empty piece would divide by zero, so callers must pass
    // at least one byte.
    const qint64 perChunk = qMax<qint64>(1, (1 << 20) / piece.size());
    const QByteArray chunk = piece.repeated(int(perChunk));
    // left falls by a full chunk even after the shorter last write, so it ends at zero or below
    // and the loop stops. With count 255000000 and 1-byte pieces there are 243 full chunks, then
    // one of 196032 copies.
    for (qint64 left = count; left > 0; left -= perChunk) {
        // The last part is built apart because the full chunk would write more copies than asked,
        // and the tests at a size bound count on the exact length.
        const QByteArray part = left >= perChunk ? chunk : piece.repeated(int(left));
        if (file.write(part) != part.size())
            return false;
    }
    return file.write(tail) == tail.size();
}

// A value as the tables below write it: control characters and NUL spelled out, null as <null>.
QString shown(const QVariant &value)
{
    // Checked first because a null value also converts to an empty text. Without it a cell left
    // NULL by a short line could not be told from a quoted empty field, which the tables keep
    // apart as "<null>" and "".
    if (value.isNull())
        return QStringLiteral("<null>");
    QString text = value.toString();
    // table() puts a line feed between rows, so a line feed inside a value has to be spelled out
    // or it would look like another row. A value of l1, CR, LF, l2 becomes l1\r\nl2 in visible
    // characters.
    text.replace(QChar(0), QStringLiteral("\\0")).replace('\r', QStringLiteral("\\r")).replace('\n', "\\n");
    return text;
}

// The columns of the table "data" after the row id, and its rows in id order (values "|" apart), read
// through Qt's driver, which gives back every character SQLite stores.
QPair<QString, QString> table(const QString &path)
{
    // Qt keeps connections in a registry by name for the whole process. A name of its own keeps
    // this one from replacing the default connection or one in use elsewhere.
    const QString connection = QStringLiteral("tst-db-converter-read");
    QPair<QString, QString> result;
    {
        // The connection object and the query live in this inner block so that both are gone when
        // removeDatabase() runs below. Qt warns that the connection is still in use if a copy or a
        // query outlives it.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        // If the file does not open, both texts stay empty and the caller's comparison fails
        // there.
        if (db.open()) {
            // A query built from text and a connection runs at once. Its record names the columns
            // even when the table has no rows, so the names can be read before the first next().
            QSqlQuery query(QStringLiteral("SELECT * FROM data ORDER BY oka_id"), db);
            QStringList names;
            // Starts at 1 to skip the row id, which is why the expected column lists checked
            // through this function have no "oka_id" while those checked through columns() do.
            for (int i = 1; i < query.record().count(); ++i)
                names.append(query.record().fieldName(i));
            QStringList rows;
            while (query.next()) {
                QStringList values;
                for (int i = 1; i < query.record().count(); ++i)
                    values.append(shown(query.value(i)));
                rows.append(values.join('|'));
            }
            // Names are joined as they are, without shown(), so a name with a line break is
            // expected with a real one in it, as in "a\nb,c".
            result = {names.join(','), rows.join('\n')};
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return result;
}

// The most memory the process has held so far, in bytes.
qint64 peakMemory()
{
    // Linux gives ru_maxrss in KiB, hence the factor below. The figure is a high-water mark that
    // does not fall when memory is freed, so the difference of two calls shows just the growth
    // beyond the earlier peak.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}
}

// Runs the converter in this process and through the tool, then reads the written file back by a
// separate path: the sqlite3 program or table(). Qt Test calls the private slots in their declared
// order, and a slot ending in _data supplies the rows of the slot it is named after. All tests
// share one temporary folder, so files outlive the test that wrote them: xmlImport() names
// plain.csv, which csvImportByTool() writes. Tests that check a refusal first make known rows with
// filledDatabase() and compare them afterwards.
class TestDbConverter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void metaObjectOrder();
    void kinds_data();
    void kinds();
    void notExcel();
    void csvParseLine_data();
    void csvParseLine();
    void csvImportByTool();
    void delimiterDetection_data();
    void delimiterDetection();
    void csvShapes_data();
    void csvShapes();
    void unclosedHeader_data();
    void unclosedHeader();
    void folderImport();
    void folderNamesWithLineBreaks();
    void placement();
    void emptyDatabase();
    void settingsTable();
    void chartDatabases();
    void excelImport();
    void excelParser_data();
    void excelParser();
    void xmlImport();
    void xmlHeaders();
    void mediaReferences();
    void downloads();
    void downloadErrorsWithoutQuery();
    void replyTimeout();
    void unsafeDatabaseNames_data();
    void unsafeDatabaseNames();
    void failedRefillKeepsRows_data();
    void failedRefillKeepsRows();
    void jsonImport_data();
    void jsonImport();
    void jsonKeyValueFits_data();
    void jsonKeyValueFits();
    void importedRows_data();
    void importedRows();
    void rowCountsInTheLog();
    void xmlRowAttributes_data();
    void xmlRowAttributes();
    void xmlLinearRowList();
    void xmlRowTagIsAName();
    void quotedNames();
    void boundedSources_data();
    void boundedSources();
    void sourceCosts_data();
    void sourceCosts();
    void unwritableDatabase_data();
    void unwritableDatabase();
    void excelWithoutRows_data();
    void excelWithoutRows();
    void jsonWithoutValues_data();
    void jsonWithoutValues();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // A CSV file with the rows 1 and 2 filled into name in the test folder.
    QString filledDatabase(const QString &name);
    // Callers give the words after "db", such as {"import", source, target}. The result holds the
    // exit code and the two output streams; a successful import prints its row count, so most
    // tests compare that text.
    static KestrovaTest::ToolResult tool(const QStringList &args)
    {
        return KestrovaTest::runTool(QStringList{"db"} + args);
    }

    // Removed with everything in it when the test object goes. Tests that run in it must pick
    // different file names unless they mean to overwrite.
    QTemporaryDir m_dir;
    // Filled by the hook set in initTestCase() and emptied by cleanup(), so a test sees just the
    // warnings of its own data row.
    QStringList m_warnings;
};

// Runs once before all tests. The cache path is set ahead of init() to a folder inside the test's
// own temporary one. placement() later writes straight into the temporary path with writeFile(),
// which makes no folders, so that folder has to exist by then.
void TestDbConverter::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CAppPaths::setCachePath(m_dir.filePath(QStringLiteral("cache")));
    CAppPaths::init();
    CAppPaths::tempDir();
    CAppPaths::databasesDir();
    // Collects the warning texts in a list, where failedRefillKeepsRows() counts and reads them.
    // The hook holds a pointer to this object, so it must not be called after the object is gone.
    CDatabaseWarning::setHook([this](const QString &text) { m_warnings.append(text); });
}

// Runs after each test function and each data row. The application mode is global state that
// failedRefillKeepsRows() switches to Editor; without this reset the tests that follow would run
// in that mode.
void TestDbConverter::cleanup()
{
    m_warnings.clear();
    CContentController::setAppMode(CContentController::Viewer);
}

// Makes the rows 1|x and 2|y under the columns a and b, replacing what name held. Tests of refused
// imports read the same rows back afterwards to show that the old content is intact. Returns an
// empty text when the fill fails, which most callers check before going on.
QString TestDbConverter::filledDatabase(const QString &name)
{
    Converter converter;
    converter.setDatabaseFolder(m_dir.path());
    converter.setDatabase(name);
    converter.setFieldNames(true);
    converter.setDataFromString(QStringLiteral("a;b\n1;x\n2;y\n"));
    return converter.fillDatabase() ? path(name) : QString();
}

void TestDbConverter::metaObjectOrder()
{
    // The position in this list is the method's index in the meta-object. moc numbers signals
    // before slots, so the four signals come first and a method added in between moves all later
    // indexes and fails the test.
    const QStringList expected{
        "databaseChanged(QString)", "fileDownloaded()", "fileNetworkError(QString)",
        "fileItIsNotExcel(QString,QString)", "setFileUrl(QString)", "setFilePath(QString)",
        "setDatabase(QString)", "setXmlTag(QString)", "setCsvDelimiter(QString)",
        "setCsvTextQualifer(QString)", "setFieldNames(bool)", "setKeyValuePair(bool)", "setIsFolder(bool)",
        "whenFileDownloaded(QNetworkReply*)", "setJsonElement(QString)", "firebaseReplyFinished(bool)",
        "setDataFromString(QString)"};
    const QMetaObject &meta = CDatabaseConverter::staticMetaObject;
    QStringList actual;
    // Begins at methodOffset() to leave out what QObject itself declares, such as destroyed() and
    // deleteLater().
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        actual.append(QString::fromLatin1(meta.method(i).methodSignature()));
    QCOMPARE(actual, expected);
    // propertyCount() includes inherited properties and propertyOffset() counts just those, so
    // equal numbers mean the class declares none of its own.
    QCOMPARE(meta.propertyCount(), meta.propertyOffset());
    // Index 4 is setFileUrl(QString), the first entry after the signals. The signature text alone
    // would not show whether it is still a slot.
    QCOMPARE(meta.method(meta.methodOffset() + 4).methodType(), QMetaMethod::Slot);
}

// An empty file name means the content is given as a string, so the kind can come from the content
// alone. With a name both may count: x.CSV holding an object is Json, while x.csv holding a closed
// element stays Csv.
void TestDbConverter::kinds_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("type");
    QTest::newRow("upper-case .CSV holding an object") << "x.CSV" << QByteArray("{\"a\":1}")
                                                       << int(CDatabaseConverter::Json);
    QTest::newRow("array") << "" << QByteArray(" [1, 2]\n") << int(CDatabaseConverter::Json);
    QTest::newRow("closed element") << "" << QByteArray("<a>t</a>") << int(CDatabaseConverter::Xml);
    // An element that is not closed does not make the text XML, so it falls back to Csv. The row
    // above differs just in the closing tag.
    QTest::newRow("unclosed element") << "" << QByteArray("<a>t") << int(CDatabaseConverter::Csv);
    QTest::newRow(".csv by name") << "x.csv" << QByteArray("<a>t</a>") << int(CDatabaseConverter::Csv);
    QTest::newRow(".xml by name") << "x.xml" << QByteArray("a;b") << int(CDatabaseConverter::Xml);
    QTest::newRow(".html is not .htm") << "x.html" << QByteArray("a;b") << int(CDatabaseConverter::Csv);
    // The name .htm with the word Excel inside gives a spreadsheet page. notExcel() covers the
    // same suffix without that word, which is refused.
    QTest::newRow(".htm with Excel") << "x.htm" << QByteArray("<html>Excel</html>")
                                     << int(CDatabaseConverter::Excel);
}

void TestDbConverter::kinds()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(int, type);
    Converter converter;
    // Nothing is loaded yet, so the kind has to be Unknown; this also shows that the value
    // compared below comes from the load.
    QCOMPARE(int(converter.type()), int(CDatabaseConverter::Unknown));
    if (fileName.isEmpty()) {
        converter.setDataFromString(QString::fromUtf8(content));
    } else {
        QVERIFY(writeFile(path(fileName), content));
        QVERIFY(converter.openFile(path(fileName)));
        QVERIFY(converter.isLocalFile());
    }
    QCOMPARE(int(converter.type()), type);
    // No element was chosen with setJsonElement(), so the document in use has to be the whole
    // parsed one.
    if (type == CDatabaseConverter::Json)
        QCOMPARE(converter.jsonDocument(), converter.defaultJsonDocument());
}

// openFile() succeeds for a .htm page that is no spreadsheet, because the file could be read. The
// refusal comes as a signal, and the converter is left as if nothing had been loaded: empty data
// and kind Unknown.
void TestDbConverter::notExcel()
{
    Converter converter;
    QSignalSpy refused(&converter, &CDatabaseConverter::fileItIsNotExcel);
    QVERIFY(!converter.fillDatabase()); // nothing loaded
    QVERIFY(writeFile(path("page.htm"), "<table><tr><td>a</td></tr></table>"));
    QVERIFY(converter.openFile(path("page.htm")));
    QCOMPARE(refused.count(), 1);
    QCOMPARE(refused.first(), (QVariantList{"Parse error", "This file isn't in excel format."}));
    QVERIFY(converter.data().isEmpty());
    QCOMPARE(int(converter.type()), int(CDatabaseConverter::Unknown));
    // Folder and name are valid here, so the fill can fail just for lack of data. It must fail
    // before a file is created, or an empty database would be left behind.
    converter.setDatabaseFolder(m_dir.path());
    converter.setDatabase(QStringLiteral("notexcel.sqlite"));
    QVERIFY(!converter.fillDatabase());
    QVERIFY(!QFile::exists(path("notexcel.sqlite")));
}

// The parser returns the fields of the first record alone. Text after the first line break outside
// quotes is not in the result, as in the row where "e" follows a closed record.
void TestDbConverter::csvParseLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("quoted delimiter") << "a;\"b;c\";d" << ";" << QStringList{"a", "b;c", "d"};
    // A doubled qualifier becomes one inside a quoted field and in a plain one too: x""y gives
    // x"y.
    QTest::newRow("doubled qualifier") << "\"say \"\"hi\"\"\";x\"\"y" << ";" << QStringList{"say \"hi\"", "x\"y"};
    QTest::newRow("carriage return") << "a;b\r" << ";" << QStringList{"a", "b"};
    // The quote that never closes is kept as text and still protects the delimiter after it,
    // giving "b;c with its leading quote. The field ends at the line break, so d belongs to the
    // next record.
    QTest::newRow("unclosed qualifier keeps the rest of the line") << "a;\"b;c\nd" << ";"
                                                                   << QStringList{"a", "\"b;c"};
    QTest::newRow("empty fields") << ";" << ";" << QStringList{"", ""};
    QTest::newRow("carriage return inside quotes") << "\"a\r;b\";c" << ";" << QStringList{"a\r;b", "c"};
    QTest::newRow("line breaks inside quotes") << "\"a\nb\";\"c\r\nd\"\r\ne" << ";"
                                               << QStringList{"a\nb", "c\r\nd"};
    // A quote opens a field just at its start, so x"y is plain text. "q"z opens with one, but its
    // second quote is not followed by a delimiter or line end, so the whole text is kept with both
    // quotes.
    QTest::newRow("comma delimiter, quote only at the start") << "x\"y,\"1,2\",\"q\"z" << ","
                                                               << QStringList{"x\"y", "1,2", "\"q\"z"};
    // Two quotes are an empty field. Four are an opening quote, a doubled one that stands for a
    // single quote, and a closing quote.
    QTest::newRow("quoted empty and doubled only") << "\"\";\"\"\"\"" << ";" << QStringList{"", "\""};
    // When both characters are the same, the delimiter wins and the text is split there.
    QTest::newRow("delimiter is the qualifier") << "a\"b" << "\"" << QStringList{"a", "b"};
    QTest::newRow("long delimiter never matches") << "a;;b" << ";;" << QStringList{"a;;b"};
}

void TestDbConverter::csvParseLine()
{
    QFETCH(QString, line);
    QFETCH(QString, delimiter);
    QFETCH(QStringList, fields);
    QCOMPARE(Converter::csvParseLine(line, delimiter, QStringLiteral("\"")), fields);
}

void TestDbConverter::csvImportByTool()
{
    // The dots in the header are dropped from the column names, so a.b becomes ab. Lines end in CR
    // LF, and the line with the open quote must not swallow the one after it: 4;z stays a row of
    // its own.
    QVERIFY(writeFile(path("plain.csv"), "a.b;c.d\r\n1;\"x;y\"\r\n2;\"q\"\"r\"\r\n3;\"open\r\n4;z\r\n"));
    const QString out = path("plain.sqlite");
    // Field names in the first line are the default; the unclosed quote keeps the rest of its line.
    const KestrovaTest::ToolResult run = tool({"import", path("plain.csv"), out});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, QStringLiteral("4\n"));
    QCOMPARE(columns(out), QStringLiteral("oka_id,ab,cd"));
    QCOMPARE(sqlite(out, "SELECT oka_id, ab, cd FROM data ORDER BY oka_id;"),
             QStringLiteral("1|1|x;y\n2|2|q\"r\n3|3|\"open\n4|4|z"));
    // Looks for a carriage return left at the end of a value. The comparison above could miss one,
    // since it hardly shows in text output.
    QCOMPARE(sqlite(out, "SELECT count(*) FROM data WHERE ab LIKE '%' || char(13) OR cd LIKE '%' || char(13);"),
             QStringLiteral("0"));
    // The same through the headers preview; then a refusal for a missing file.
    QCOMPARE(tool({"headers", path("plain.csv"), "--field-names"}).out, QStringLiteral("ab\ncd\n"));
    const KestrovaTest::ToolResult missing = tool({"import", path("none.csv"), out});
    QCOMPARE(missing.exitCode, 1);
    QCOMPARE(missing.err, QStringLiteral("db: Cannot read \"%1\": no such file\n").arg(path("none.csv")));
    // Without field names the first line is a row too.
    QCOMPARE(tool({"import", path("plain.csv"), out, "--no-field-names"}).out, QStringLiteral("5\n"));
    QVERIFY(KestrovaTest::runTool({"--help"}).out.contains("--no-field-names"));
}

// Where several candidates occur in the text, the semicolon goes before the comma and the comma
// before the tab. A text with none of them keeps the semicolon.
void TestDbConverter::delimiterDetection_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("delimiter");
    QTest::newRow("semicolon") << "a;b,c\td" << ";";
    QTest::newRow("tabs alone") << "a\tb\tc" << "\t";
    QTest::newRow("comma beats tab") << "a\tb,c" << ",";
    QTest::newRow("none keeps the default") << "abc" << ";";
}

void TestDbConverter::delimiterDetection()
{
    QFETCH(QString, text);
    QFETCH(QString, delimiter);
    Converter converter;
    converter.setDataFromString(text + QStringLiteral("\n1\n"));
    converter.setDatabaseFolder(m_dir.path());
    converter.setDatabase(QStringLiteral("detect.sqlite"));
    QVERIFY(converter.fillDatabase());
    converter.applyCsvDefaults();
    // The count of header fields shows which delimiter was found: for a, b and c with tabs between
    // them it is 3, while the default semicolon would leave one field.
    QCOMPARE(converter.csvHeaders().size(), text.split(delimiter).size());
}

void TestDbConverter::csvShapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fieldNames");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("rows");
    // Without field names the columns are numbered from 1 and the first line is kept as a row.
    QTest::newRow("generated names, first line is data") << "a;b;c\n1;2;3" << false
                                                         << "oka_id,field1,field2,field3" << "a|b|c\n1|2|3";
    // A field named like the row id keeps its values in a column of its own name beside the row id.
    QTest::newRow("a field named like the row id") << "oka_id;a\n1;x\n2;y" << true << "oka_id,oka_id_1,a"
                                                   << "1|x\n2|y";
    QTest::newRow("only that field, a line that opens a quote") << "oka_id\n\"x\n1" << true
                                                                 << "oka_id,oka_id_1" << "\"x\n1";
    // SQLite compares column names without regard to case, so OKA_ID clashes with the row id. The
    // suffix _1 is already the name of the second field, so the next number is taken and the
    // result is OKA_ID_2. The source's own oka_id_1 keeps its name.
    QTest::newRow("the row id's name in capitals, its first new name taken")
        << "OKA_ID;oka_id_1\n1;2" << true << "oka_id,OKA_ID_2,oka_id_1" << "1|2";
    // The blank line between x and y and the line break at the end add no rows.
    QTest::newRow("one column, trailing line break") << "name\nx\n\ny\n" << true << "oka_id,name" << "x\ny";
    QTest::newRow("text beyond ASCII")
        << QString::fromUtf8("n;m\n\xc3\xa4\xe2\x82\xac;\"\xf0\x9f\x98\x80\"\"\"") << true << "oka_id,n,m"
        << QString::fromUtf8("\xc3\xa4\xe2\x82\xac|\xf0\x9f\x98\x80\"");
    // A line of one field is filled up to two columns and kept, while a line of three fields has a
    // value without a column and is dropped whole. The row ids still run on without a gap in the
    // output order.
    QTest::newRow("short line kept, long line left out") << "a;b\n1\n1;2;3\n4;5" << true << "oka_id,a,b"
                                                          << "1|\n4|5";
}

void TestDbConverter::csvShapes()
{
    QFETCH(QString, text);
    QFETCH(bool, fieldNames);
    QFETCH(QString, columns);
    QFETCH(QString, rows);
    Converter converter;
    converter.setDataFromString(text);
    converter.setFieldNames(fieldNames);
    converter.setDatabaseFolder(m_dir.path());
    converter.setDatabase(QStringLiteral("shapes.sqlite"));
    QVERIFY(converter.fillDatabase());
    // The local variable columns hides the helper function of that name, so the call needs the
    // leading colons.
    QCOMPARE(::columns(path("shapes.sqlite")), columns);
    QStringList shownColumns = columns.split(QLatin1Char(',')).mid(1);
    // In SQL, joining a text with NULL gives NULL. Without ifnull() one NULL in a short line would
    // blank the whole output row. The names go into the statement unquoted, so the data rows must
    // use plain identifiers.
    for (QString &column : shownColumns)
        column = QStringLiteral("ifnull(%1, '')").arg(column);
    // For the columns a and b this builds ifnull(a, '') || '|' || ifnull(b, ''), one text per row.
    const QString values = shownColumns.join(" || '|' || ");
    const QString select =
        QStringLiteral("SELECT %1 FROM data ORDER BY oka_id;").arg(values.isEmpty() ? "oka_id" : values);
    QCOMPARE(sqlite(path("shapes.sqlite"), select), rows);
}

void TestDbConverter::unclosedHeader_data()
{
    // A first line whose quote never closes would make the whole text its field names: the import is
    // refused with that reason and an older database stays. A quote closed on a later line is a name
    // with a line break (importedRows).
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("first field") << QByteArray("\"a;b\n1;2\n3;4\n");
    QTest::newRow("a later field") << QByteArray("a;\"b\n1;2\n");
    // The text ends right after the opening quote, without even a line break to end the record.
    QTest::newRow("at the end of the text") << QByteArray("a;\"");
}

void TestDbConverter::unclosedHeader()
{
    QFETCH(QByteArray, text);
    const QString target = filledDatabase(QStringLiteral("unclosed.sqlite"));
    QVERIFY(!target.isEmpty());
    QVERIFY(writeFile(path("unclosed.csv"), text));
    const KestrovaTest::ToolResult run = tool({"import", path("unclosed.csv"), target});
    QCOMPARE(run.exitCode, 1);
    // Just the end of the message is compared, since its start holds paths that change with the
    // temporary folder.
    QVERIFY2(run.err.endsWith(QLatin1String(": the field names cannot be read: a quote (\") on the first line is "
                                            "never closed\n")),
             qPrintable(run.err));
    QCOMPARE(sqlite(target, "SELECT a, b FROM data;"), QStringLiteral("1|x\n2|y"));
    // Without field names the first line is a row, its open quote holding the rest of the line.
    QCOMPARE(tool({"import", path("unclosed.csv"), target, "--no-field-names"}).exitCode, 0);
}

void TestDbConverter::folderImport()
{
    const QString folder = path("media");
    QVERIFY(QDir().mkpath(folder + "/sub"));
    // Five of these names are expected in the import: notes.txt is taken, skip.doc is not, and
    // deep.mp3 lies in a subfolder. Two names hold a semicolon, the default delimiter, and must
    // still come out as one value.
    for (const char *name :
         {"b10.png", "b2.png", "a;1.png", "notes.txt", "skip.doc", "x;y.jpg", "sub/deep.mp3"})
        QVERIFY(writeFile(folder + '/' + name, "x"));
    const QString out = path("folder.sqlite");
    const QString dir = QFileInfo(folder).absoluteFilePath() + '/';
    // Numbers in names sort by value whatever the locale (the C locale has no numeric collation).
    for (const char *locale : {"en_US.UTF-8", "C"}) {
        // The locale is set for the tool's run and put back right after it. The comparisons come
        // later because a failing one returns from the test at once and would leave the locale
        // changed for the tests after it.
        qputenv("LC_ALL", locale);
        const KestrovaTest::ToolResult run = tool({"import", folder, out, "--folder", "--field-names"});
        qputenv("LC_ALL", "C.UTF-8");
        QCOMPARE(run.err, QString());
        QCOMPARE(run.out, QStringLiteral("5\n"));
        // b2.png comes before b10.png since 2 is less than 10; a comparison by character would put
        // them the other way round.
        QCOMPARE(sqlite(out, "SELECT field1 FROM data ORDER BY oka_id;"),
                 QStringList({dir + "a;1.png", dir + "b2.png", dir + "b10.png", dir + "notes.txt", dir + "x;y.jpg"})
                     .join('\n'));
    }
    QCOMPARE(columns(out), QStringLiteral("oka_id,field1"));
    // With subfolders included, sub/deep.mp3 is added to the five files.
    QCOMPARE(tool({"import", folder, out, "--folder", "--recursive"}).out, QStringLiteral("6\n"));
    QCOMPARE(tool({"import", path("nothing"), out, "--folder"}).exitCode, 1);
}

void TestDbConverter::folderNamesWithLineBreaks()
{
    // A name with a line break, a carriage return or quotes stays one row, as it is.
    const QString folder = path("odd names");
    QVERIFY(QDir().mkpath(folder));
    // Listed in the order the import is expected to return them, because the expected text below
    // is built from this list without sorting.
    const QStringList names{"\"quoted\" \"\".png", "a.png", "cr\r.png", "two\nlines.png"};
    for (const QString &name : names)
        QVERIFY(writeFile(folder + '/' + name, "x"));
    const QString out = path("odd.sqlite");
    const KestrovaTest::ToolResult run = tool({"import", folder, out, "--folder"});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, QStringLiteral("4\n"));
    QStringList expected;
    // The sqlite3 program separates rows with line breaks, so breaks inside names are replaced by
    // markers here and in the query below. Otherwise one name would look like two rows.
    for (const QString &name : names)
        expected.append(
            QString(QFileInfo(folder).absoluteFilePath() + '/' + name).replace('\r', "<CR>").replace('\n', "<LF>"));
    QCOMPARE(sqlite(out, "SELECT replace(replace(field1, char(13), '<CR>'), char(10), '<LF>') FROM data "
                         "ORDER BY oka_id;"),
             expected.join('\n'));
}

void TestDbConverter::placement()
{
    const QString name = QStringLiteral("placed.sqlite");
    Converter converter;
    converter.setDatabase(name);
    // A new database goes to the databases folder, never the current folder.
    QCOMPARE(converter.databasePath(), CAppPaths::databasesPath() + name);
    converter.setDataFromString(QStringLiteral("a\n1"));
    QVERIFY(converter.fillDatabase());
    QVERIFY(QFile::exists(CAppPaths::databasesPath() + name));
    QVERIFY(!QFile::exists(QDir::current().filePath(name)));
    QCOMPARE(converter.databasePath(), CAppPaths::databasesPath() + name);
    // A file of that name in the temporary folder, even an empty one, takes precedence over the
    // database just filled in the databases folder, as the next comparison shows.
    QVERIFY(writeFile(CAppPaths::tempPath() + name, ""));
    QCOMPARE(converter.databasePath(), CAppPaths::tempPath() + name);

    // Without a name each fill makes a new file in the temporary folder.
    Converter unnamed;
    unnamed.setDataFromString(QStringLiteral("a\n1"));
    QVERIFY(unnamed.fillDatabase());
    QVERIFY(unnamed.database().startsWith("sqlite_database_"));
    QVERIFY(QFile::exists(CAppPaths::tempPath() + unnamed.database()));
    // Field names were not switched on for this converter, so the line "a" is a row under the
    // generated name field1.
    QCOMPARE(sqlite(CAppPaths::tempPath() + unnamed.database(), "SELECT field1 FROM data;"), QStringLiteral("a\n1"));
}

void TestDbConverter::emptyDatabase()
{
    const QString out = path("e.sqlite");
    // The number is the count of rows, the words after it are the column names. Spaces and
    // punctuation are dropped from them: "First name" becomes Firstname and "Age!" becomes Age.
    const KestrovaTest::ToolResult run = tool({"empty", out, "3", "First name", "Age!"});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, QStringLiteral("3\n"));
    QCOMPARE(columns(out), QStringLiteral("oka_id,Firstname,Age"));
    // IS NULL prints 1 when it holds. Selecting the cells themselves would not tell NULL from an
    // empty text, as both print as nothing.
    QCOMPARE(sqlite(out, "SELECT oka_id, Firstname IS NULL, Age IS NULL FROM data;"),
             QStringLiteral("1|1|1\n2|1|1\n3|1|1"));
    // "many" is no number, so the command fails, and the three rows of the earlier call must still
    // be there.
    QCOMPARE(tool({"empty", out, "many", "a"}).exitCode, 1);
    QCOMPARE(sqlite(out, "SELECT count(*) FROM data;"), QStringLiteral("3"));
}

void TestDbConverter::settingsTable()
{
    Converter converter;
    converter.setDataFromString(QStringLiteral("a;b\nx;pic.png"));
    converter.setCsvDelimiter(QStringLiteral(";"));
    converter.setCsvTextQualifer(QStringLiteral("\""));
    converter.setDatabaseFolder(m_dir.path());
    converter.setDatabase(QStringLiteral("settings.sqlite"));
    // The three steps depend on each other: prepareDatabase() gives the open connection,
    // createSettingsTable() writes through it, and commitDatabase() must come before the sqlite3
    // program, which uses a connection of its own, can see the rows.
    QSqlDatabase db = converter.prepareDatabase();
    QVERIFY(db.isOpen());
    QVERIFY(converter.createSettingsTable(QSqlQuery(db), {"a", "b"}));
    converter.commitDatabase(db);
    // The field heights share 100: with a and b each gets 50, so b starts at y 50. The row id is
    // listed first but hidden, with height 0. The source holds pic.png under b, and its type is
    // Image where the others are Text.
    QCOMPARE(sqlite(path("settings.sqlite"), "SELECT field, visible, type, y, height, position, width, font "
                                             "FROM settings ORDER BY id;"),
             QStringLiteral("oka_id|Never|Text|0|0|0|100|Roboto\n"
                            "a|Always|Text|0|50|1|100|Roboto\n"
                            "b|Always|Image|50|50|2|100|Roboto"));
}

void TestDbConverter::chartDatabases()
{
    const QString out = path("charts.sqlite");
    QCOMPARE(tool({"charts", out}).out, QStringLiteral("4\n"));
    QCOMPARE(columns(out),
             QStringLiteral("oka_id,x,line1,line2,line3,line4,line5,line6,line7,line8,line9,line10"));
    // The default x values are the squares of 0 to 3.
    QCOMPARE(sqlite(out, "SELECT group_concat(x) FROM data;"), QStringLiteral("0,1,4,9"));
    // The values vary from run to run, so the test checks their form: one digit each. The length
    // is needed as well as the range, because CAST turns an empty or non-numeric text into 0,
    // which lies between 0 and 9.
    QCOMPARE(sqlite(out, "SELECT count(*) FROM data WHERE CAST(line1 AS INT) BETWEEN 0 AND 9 AND length(line1) = 1 "
                         "AND CAST(line2 AS INT) BETWEEN 0 AND 9 AND length(line2) = 1;"),
             QStringLiteral("4"));
    // The joined text equals '' just when all eight columns hold an empty text. One NULL would
    // make the whole expression NULL and the row would not be counted.
    QCOMPARE(sqlite(out, "SELECT count(*) FROM data WHERE (line3 || line4 || line5 || line6 || line7 || line8 || "
                         "line9 || line10) = '';"),
             QStringLiteral("4"));

    Converter converter;
    converter.setDatabaseFolder(m_dir.path());
    converter.setDatabase(QStringLiteral("charts.sqlite"));
    converter.chartsDatabase();
    QStringList values;
    for (int i = 0; i < 20; ++i)
        values.append(QString::number(i));
    // Two x values and ten lines need 2 * 10 = 20 values. With 19 the call is refused before the
    // table changes, as the next comparison shows.
    QVERIFY(!converter.createChartsDatabase({"a", "b"}, values.mid(0, 19))); // not ten full series
    QCOMPARE(sqlite(out, "SELECT group_concat(x) FROM data;"), QStringLiteral("0,1,4,9"));
    QVERIFY(converter.createChartsDatabase({"a", "b"}, values));
    // The values are laid out line by line, not row by row: line1 takes 0 and 1, line2 takes 2 and
    // 3, and line10 takes 18 and 19. Value number i belongs to line i / 2 + 1 and row i % 2.
    QCOMPARE(sqlite(out, "SELECT x, line1, line2, line10 FROM data;"), QStringLiteral("a|0|2|18\nb|1|3|19"));
    // No x values and no values also satisfy the size rule (0 * 10 = 0), so this is a valid call
    // that leaves a table without rows.
    QVERIFY(converter.createChartsDatabase({}, {}));
    QCOMPARE(sqlite(out, "SELECT count(*) FROM data;"), QStringLiteral("0"));
}

void TestDbConverter::excelImport()
{
    // The page has five table rows and three are imported. The row of two cells is left out
    // because the table is three columns wide, and the row of empty cells is dropped. The heading
    // row counts as data.
    QVERIFY(writeFile(path("book.htm"), R"(<html xmlns:x="urn:schemas-microsoft-com:office:excel">
<meta name=ProgId content=Excel.Sheet>
<body>
<table border=0>
 <tr height=20>
  <td>Name</td>
  <td>Picture</td>
  <td>Note</td>
 </tr>
 <tr>
  <td class=x>Ann</td>
  <td><![if !vml]><span><v:imagedata src="image001.png" o:title=""/></span><![endif]></td>
  <td></td>
 </tr>
 <tr><td>short</td><td>row</td></tr>
 <tr><td></td><td></td><td></td></tr>
 <tr><td>Bo</td><td>b.png</td><td>x
y</td></tr>
</table>
</body></html>
)"));
    const QString out = path("book.sqlite");
    const KestrovaTest::ToolResult run = tool({"import", path("book.htm"), out});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, QStringLiteral("3\n"));
    QCOMPARE(columns(out), QStringLiteral("oka_id,field1,field2,field3"));
    // The picture cell gives the image's source name, an empty cell in a kept row gives "#", and
    // the text broken over two lines is joined without a space, so x and y become xy.
    QCOMPARE(sqlite(out, "SELECT field1, field2, field3 FROM data ORDER BY oka_id;"),
             QStringLiteral("Name|Picture|Note\nAnn|image001.png|#\nBo|b.png|xy"));
    QCOMPARE(tool({"headers", path("book.htm")}).out, QStringLiteral("field1\nfield2\nfield3\n"));
}

void TestDbConverter::excelParser_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::newRow("one line") << QStringList{"<table><tr><td>a</td><td>b</td></tr></table>"}
                              << QList<QStringList>{{"a", "b"}};
    // The parser gets the page line by line, so a tag cut by a line break has to be completed from
    // the next line. The attribute text after the break must not end up in the cell.
    QTest::newRow("cell tag wrapped after an earlier cell")
        << QStringList{"<table><tr><td>a</td><td", "class=x>b</td></tr></table>"} << QList<QStringList>{{"a", "b"}};
    // The tab at the end of the first line is dropped and the two parts are joined directly.
    QTest::newRow("cell text over two lines") << QStringList{"<table><tr><td>a\t", "b</td></tr>", "</table>"}
                                              << QList<QStringList>{{"ab"}};
    QTest::newRow("all-empty row dropped") << QStringList{"<table><tr><td></td><td>\t</td></tr><tr><td>x</td></tr>"}
                                           << QList<QStringList>{{"x"}};
    // The inner table gives no rows and its text does not reach the outer cell, while the text
    // after it still does.
    QTest::newRow("nested table ignored")
        << QStringList{"<table><tr><td><table><tr><td>in</td></tr></table>a</td><td>b</td></tr></table>"}
        << QList<QStringList>{{"a", "b"}};
    // The end of the first table must leave the parser ready for another one, whose rows follow in
    // the same list.
    QTest::newRow("table after the cell stays a table")
        << QStringList{"<table><tr><td>a</td></tr></table><table><tr><td>b</td></tr></table>"}
        << QList<QStringList>{{"a"}, {"b"}};
    // An image without a source counts as an empty cell. The row is kept because its other cell
    // has text.
    QTest::newRow("empty image source") << QStringList{"<table><tr><td><v:imagedata src=\"\" o:title=\"\"/></td>"
                                                       "<td>c</td></tr></table>"}
                                        << QList<QStringList>{{"#", "c"}};
    // A row outside a table is not read, even if its tags are complete.
    QTest::newRow("text outside tables") << QStringList{"<p>no table</p>", "<tr><td>x</td></tr>"}
                                         << QList<QStringList>{};
}

void TestDbConverter::excelParser()
{
    QFETCH(QStringList, lines);
    QFETCH(QList<QStringList>, rows);
    CExcelParser parser(nullptr);
    for (QString line : lines)
        parser.addLine(line);
    QCOMPARE(parser.rows(), rows);
    // An index one past the last row gives an empty list.
    QCOMPARE(parser.row(rows.size()), QStringList());
    // The column count is that of the widest row, and 0 when there are no rows.
    int widest = 0;
    for (const QStringList &row : rows)
        widest = qMax(widest, int(row.size()));
    QCOMPARE(parser.columnCount(), widest);
    parser.clear();
    QVERIFY(parser.rows().isEmpty() && parser.columnCount() == 0);
    // The suffix check minds case: a.png counts as an image and a.PNG does not.
    QVERIFY(CExcelParser::isImage("a.png") && CExcelParser::isImage("b.jpeg") && !CExcelParser::isImage("a.PNG"));
}

void TestDbConverter::xmlImport()
{
    QVERIFY(writeFile(path("feed.xml"), R"(<?xml version="1.0"?>
<rss><channel><title>News</title>
<item><title>One</title><category>a</category><category>b</category>
<enclosure url="http://127.0.0.1/1.mp3" type="audio/mpeg" length="10"/></item>
<item><title>Two</title></item>
</channel></rss>
)"));
    // The document element rss is not offered as a row tag, though it holds other elements.
    QCOMPARE(tool({"xml-tags", path("feed.xml")}).out, QStringLiteral("item\nchannel\n"));
    const QString out = path("feed.sqlite");
    const KestrovaTest::ToolResult run = tool({"import", path("feed.xml"), out, "--xml-tag", "item"});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, QStringLiteral("2\n"));
    // A second child of the same name gets the suffix _1, and an attribute is named
    // element:attribute. The enclosure element has no text of its own; its column holds the value
    // of its url attribute.
    QStringList expected{"oka_id", "title", "category", "category_1", "enclosure", "enclosure:url",
                         "enclosure:type", "enclosure:length"};
    QStringList actual = columns(out).split(',');
    QCOMPARE(actual.size(), expected.size());
    QCOMPARE(actual.mid(0, 5), expected.mid(0, 5)); // the attribute fields may come in any order
    std::sort(actual.begin() + 5, actual.end());
    std::sort(expected.begin() + 5, expected.end());
    QCOMPARE(actual, expected);
    QCOMPARE(sqlite(out, "SELECT title, category, category_1, enclosure, \"enclosure:length\" FROM data;"),
             QStringLiteral("One|a|b|http://127.0.0.1/1.mp3|10\nTwo||||"));
    // The second item lacks these elements. Their cells must be NULL, which the output above
    // cannot tell from an empty text.
    QCOMPARE(sqlite(out, "SELECT count(*) FROM data WHERE category IS NULL AND enclosure IS NULL;"),
             QStringLiteral("1"));
    QCOMPARE(tool({"xml-tags", path("plain.csv")}).exitCode, 1);

    // A child named like the row id writes the id itself.
    Converter converter;
    converter.setDataFromString(QStringLiteral("<d><r><oka_id>7</oka_id><a>x</a></r><r><a>y</a></r></d>"));
    converter.setXmlTag(QStringLiteral("r"));
    converter.setDatabaseFolder(m_dir.path());
    converter.setDatabase(QStringLiteral("ids.sqlite"));
    QVERIFY(converter.fillDatabase());
    // The second record has no id of its own. SQLite gives a new integer row id as the highest one
    // plus one, so 8 follows 7.
    QCOMPARE(sqlite(path("ids.sqlite"), "SELECT oka_id, a FROM data ORDER BY oka_id;"),
             QStringLiteral("7|x\n8|y"));
}

void TestDbConverter::xmlHeaders()
{
    Converter converter;
    converter.setDataFromString(QStringLiteral("<d><r><a/><b/><a id=\"1\">t</a></r><r><b/><c><e>f</e></c></r></d>"));
    QCOMPARE(int(converter.type()), int(CDatabaseConverter::Xml));
    converter.setXmlTag(QStringLiteral("r"));
    // In the first r the second a becomes a_1 and its attribute a_1:id. The second r adds c alone,
    // since b is known by then. The element e gives no column because it is a grandchild of the
    // row.
    QCOMPARE(converter.xmlHeaders(), (QStringList{"a", "b", "a_1", "a_1:id", "c"}));
    const QMap<QString, QString> row{{"a", ""}, {"b", ""}, {"a_1", "t"}, {"a_1:id", "1"}};
    QCOMPARE(converter.getDataFromXmlRow(0), row);
    // The document has two rows, 0 and 1, so index 2 is past the end and gives an empty map.
    QVERIFY(converter.getDataFromXmlRow(2).isEmpty());
    // Container elements: r twice and c, not the text-only e or the empty a and b.
    QCOMPARE(converter.getXmlTags(), (QStringList{"r", "c"}));
    QDomDocument document;
    QVERIFY(document.setContent(converter.data()));
    QStringList names;
    // The collector lists a container element once for every time it occurs, so r is there twice;
    // getXmlTags() above returns the names without repeats.
    Converter::xmlTagNameList(document.documentElement(), &names);
    QCOMPARE(names, (QStringList{"r", "r", "c"}));
}

void TestDbConverter::mediaReferences()
{
    const QString folder = path("pictures");
    QVERIFY(QDir().mkpath(folder));
    for (const char *name : {"a.png", "photo.JPG", "list.csv"})
        QVERIFY(writeFile(folder + '/' + name, "x"));
    // This file exists, so when ../x.png is not listed below the reason is its place outside the
    // source's folder and not that it cannot be found.
    QVERIFY(writeFile(path("x.png"), "outside"));
    // Replaces the one-byte list.csv from the loop above with the real source.
    QVERIFY(writeFile(folder + "/list.csv", "name;picture\nA;a.png\nB;photo.JPG\nC;missing.png\nD;../x.png\n"));
    Converter converter;
    QVERIFY(converter.openFile(folder + "/list.csv"));
    converter.setCsvDelimiter(QStringLiteral(";"));
    converter.setCsvTextQualifer(QStringLiteral("\""));
    // The names are checked against the files beside the source: missing.png has no file, and
    // ../x.png leaves the folder. Both are left out.
    QCOMPARE(converter.getImages(), (QStringList{"a.png", "photo.JPG"}));
    // The map goes from an image's file to the name to store for it. The second entry must have no
    // effect, since that reference was not accepted as an image.
    converter.setImages({{folder + "/a.png", "img/a.png"}, {"../x.png", "img/x.png"}});
    QCOMPARE(converter.getSavedImages(), QStringList{"a.png"});
    converter.setFieldNames(true);
    converter.setDatabaseFolder(m_dir.path());
    converter.setDatabase(QStringLiteral("media.sqlite"));
    QVERIFY(converter.fillDatabase());
    // The fill replaces a.png alone. References without an accepted entry in the map are stored as
    // the source gives them.
    QCOMPARE(sqlite(path("media.sqlite"), "SELECT picture FROM data;"),
             QStringLiteral("img/a.png\nphoto.JPG\nmissing.png\n../x.png"));

    // Data given as a string has no source folder in which to look for files, so names that look
    // like images are not reported.
    Converter fromString;
    fromString.setDataFromString(QStringLiteral("a.png;photo.JPG"));
    QVERIFY(fromString.getImages().isEmpty());
}

void TestDbConverter::downloads()
{
    CHttpTestServer server;
    QVERIFY(server.start());
    CHttpTestServer::Reply data;
    data.body = "a;b\n1;2\n";
    server.setReply("GET", "/data.csv", data);
    auto redirect = [](const QString &to) {
        CHttpTestServer::Reply reply;
        reply.status = 302;
        reply.headers = {{"Location", to.toUtf8()}};
        return reply;
    };
    server.setReply("GET", "/once", redirect(QStringLiteral("data.csv"))); // relative, resolved on the reply's URL
    // This path leads to /once and from there to the data. One redirection is followed, as the
    // case for /once shows, and the second ends in an error.
    server.setReply("GET", "/twice", redirect(server.url("/once")));
    server.setReply("GET", "/file", redirect(QStringLiteral("file:///etc/hostname")));

    struct Case
    {
        const char *path;
        bool delivered;
        QString error;
    };
    const Case cases[] = {{"/data.csv", true, {}},
                          {"/once", true, {}},
                          {"/twice", false, "Too many redirections"},
                          {"/file", false, "Redirection to file:///etc/hostname refused"}};
    for (const Case &c : cases) {
        // A new converter for each case, so that data or signals of one case cannot count for the
        // next.
        Converter converter;
        QSignalSpy delivered(&converter, &CDatabaseConverter::fileDownloaded);
        QSignalSpy failed(&converter, &CDatabaseConverter::fileNetworkError);
        QVERIFY(converter.downloadFile(server.url(c.path)));
        // An empty address is refused at once by the return value. It must not disturb the
        // download already under way or add a signal, since the sum below has to be exactly 1.
        QVERIFY(!converter.downloadFile(QString()));
        // Waits for either signal, so an unexpected outcome is reported by the next comparison at
        // once instead of after the full 15 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(delivered.count() + failed.count(), 1, 15000);
        QCOMPARE(delivered.count(), c.delivered ? 1 : 0);
        if (c.delivered) {
            QCOMPARE(converter.data(), QStringLiteral("a;b\n1;2\n"));
            QVERIFY(!converter.isLocalFile());
        } else {
            QCOMPARE(failed.first().first().toString(), c.error);
            QVERIFY(converter.data().isEmpty());
        }
    }
    QVERIFY(!server.requests().contains("GET /etc/hostname"));
}

void TestDbConverter::downloadErrorsWithoutQuery()
{
    CHttpTestServer server;
    QVERIFY(server.start());
    server.setReply(404, "gone");
    Converter converter;
    QSignalSpy failed(&converter, &CDatabaseConverter::fileNetworkError);
    QVERIFY(converter.downloadFile(server.url("/db/x.json?auth=secret-token")));
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 15000);
    // The message is meant for display, so it must name the address without the query part, which
    // here carries a token. The last comparison shows that the request itself still had it.
    const QString text = failed.first().first().toString();
    QVERIFY2(!text.contains("secret") && !text.contains("auth"), qPrintable(text));
    QVERIFY2(text.contains(server.url("/db/x.json")), qPrintable(text));
    QCOMPARE(server.records().first().query, QStringLiteral("auth=secret-token")); // sent as given
}

void TestDbConverter::replyTimeout()
{
    CHttpTestServer server;
    QVERIFY(server.start());
    server.setSilent(true);
    QNetworkAccessManager manager;
    QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(server.url("/slow"))));
    // The server does not answer, so the reply can end just through this limit of 200 ms, which
    // aborts it; an aborted reply reports OperationCanceledError.
    CReplyTimeout::set(reply, 200);
    // A null reply has to be accepted and ignored.
    CReplyTimeout::set(nullptr, 200);
    // The spy may be connected after the timer is set: nothing can fire until the event loop runs
    // in the wait below.
    QSignalSpy finished(reply, &QNetworkReply::finished);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 5000);
    QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
    delete reply;
}

void TestDbConverter::unsafeDatabaseNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("parent") << "../x.sqlite";
    // A marker that the test replaces by the full path of the target, which depends on the
    // temporary folder.
    QTest::newRow("absolute") << "ABSOLUTE";
    QTest::newRow("separator") << "sub/x.sqlite";
}

void TestDbConverter::unsafeDatabaseNames()
{
    QFETCH(QString, name);
    // Both folders exist, so "sub/x.sqlite" could be created. The refusal therefore comes from the
    // name and not from a folder that is not there.
    QVERIFY(QDir().mkpath(path("inner/sub")));
    // Seen from "inner", this is exactly the file that ../x.sqlite names, so a converter that
    // followed the name would overwrite these rows.
    const QString target = path("x.sqlite");
    QCOMPARE(filledDatabase(QStringLiteral("x.sqlite")), target);
    if (name == QLatin1String("ABSOLUTE"))
        name = target;
    Converter converter;
    converter.setDatabaseFolder(path("inner"));
    converter.setDatabase(name);
    converter.setDataFromString(QStringLiteral("only\n"));
    QVERIFY(!converter.fillDatabase());
    // An empty path is how a refused name shows to callers; they get no place to write to.
    QVERIFY(converter.databasePath().isEmpty());
    QCOMPARE(sqlite(target, "SELECT a FROM data;"), QStringLiteral("1\n2"));
    QVERIFY(!QFile::exists(path("inner/sub/x.sqlite")));
    // emptyDatabase() writes by another way than fillDatabase(), so the target is checked again
    // after it: both old rows must still be there.
    converter.emptyDatabase(1, 1, {"a"});
    QVERIFY(!converter.fillDatabase());
    QCOMPARE(sqlite(target, "SELECT count(*) FROM data;"), QStringLiteral("2"));
}

void TestDbConverter::failedRefillKeepsRows_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("editor");
    QTest::newRow("empty first line") << "\n1;2\n" << false;
    // Two fields of the same name reach SQLite as they are, and adding the second column fails
    // with its duplicate column error. The old rows must survive a failure this late in the fill.
    QTest::newRow("failing ALTER, editor warns") << "a;a\n1;2\n" << true;
    QTest::newRow("failing ALTER, player is silent") << "a;a\n1;2\n" << false;
}

void TestDbConverter::failedRefillKeepsRows()
{
    QFETCH(QString, source);
    QFETCH(bool, editor);
    const QString target = filledDatabase(QStringLiteral("refill.sqlite"));
    QVERIFY(!target.isEmpty());
    CContentController::setAppMode(editor ? CContentController::Editor : CContentController::Viewer);
    Converter converter;
    converter.setDatabaseFolder(m_dir.path());
    converter.setDatabase(QStringLiteral("refill.sqlite"));
    converter.setFieldNames(true);
    converter.setDataFromString(source);
    QVERIFY(!converter.fillDatabase());
    QCOMPARE(sqlite(target, "SELECT a, b FROM data;"), QStringLiteral("1|x\n2|y"));
    // The same failure is shown to the user in the editor and stays silent in the viewer. The list
    // starts empty because cleanup() runs between data rows.
    QCOMPARE(m_warnings.size(), editor ? 1 : 0);
    if (editor)
        QVERIFY2(m_warnings.first().startsWith("Can't create data table\nduplicate column name"),
                 qPrintable(m_warnings.first()));
    // The connection was closed: a good fill of the same file works right after.
    converter.setDataFromString(QStringLiteral("c\n3\n"));
    QVERIFY(converter.fillDatabase());
    QCOMPARE(sqlite(target, "SELECT c FROM data;"), QStringLiteral("3"));
}

void TestDbConverter::jsonImport_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("rows");
    const QStringList none;
    // A nested object is flattened: its member's name is the path b/c. A record without it leaves
    // the cell empty.
    QTest::newRow("nested object") << QByteArray(R"([{"a":1,"b":{"c":2}},{"a":3}])") << none
                                   << "oka_id,a,b/c" << "1|1|2\n2|3|";
    QTest::newRow("array member") << QByteArray(R"([{"tags":["x","y"]}])") << none << "oka_id,tags/0,tags/1"
                                  << "1|x|y";
    // The line break comes back as two backslashes and the letter n. In key/value mode a break is
    // kept as a real one, as a later row shows.
    QTest::newRow("line break") << QByteArray(R"({"t":"a\nb \"q\""})") << none << "oka_id,t"
                                << "1|a\\\\nb \"q\"";
    // Values are stored as texts: 2.0 keeps its decimal, true is a word and null reads as nothing.
    // The columns follow the sorted member names, not their order in the source.
    QTest::newRow("leaf texts")
        << QByteArray("[{\"r\":2.5,\"w\":2.0,\"i\":-10,\"b\":true,\"n\":null}] // note")
                                << none << "oka_id,b,i,n,r,w" << "1|true|-10||2.5|2.0";
    QTest::newRow("comments") << QByteArray("/* rows */ [{\"a\": 1 /* one */}]") << none << "oka_id,a"
                              << "1|1";
    // Text that cannot be parsed still makes a database: the message becomes the one column name
    // and there are no rows. The import itself reports no error.
    QTest::newRow("not JSON") << QByteArray("{oops") << none << "oka_id,JSON parse error" << "";
    QTest::newRow("null") << QByteArray("null") << none << "oka_id,null" << "";
    QTest::newRow("array of numbers") << QByteArray("[1,2,3]") << none << "oka_id,item" << "1|1\n2|2\n3|3";
    QTest::newRow("array of texts") << QByteArray(R"(["a","b;c","d\"e"])") << none << "oka_id,item"
                                    << "1|a\n2|b;c\n3|d\"e";
    QTest::newRow("lone number") << QByteArray("42") << none << "oka_id,item" << "1|42";
    QTest::newRow("lone text") << QByteArray(R"("x")") << none << "oka_id,item" << "1|x";
    // The object's members and the plain value go to different columns, the latter to "item", so
    // each row leaves the other's cell empty.
    QTest::newRow("mixed array") << QByteArray(R"([{"a":1},2])") << none << "oka_id,a,item" << "1|1|\n2||2";
    QTest::newRow("key/value records")
        << QByteArray(R"({"x":{"name":"A","age":"30"},"y":{"name":"B","age":"40"}})")
        << QStringList{"--key-value"}
        << "oka_id,key,age,name" << "1|x|30|A\n2|y|40|B";
    // Qt's parser keeps the last of two equal keys (and, in Qt 5.15, loses the memory of the first).
    QTest::newRow("key/value key given twice")
        << QByteArray(R"({"x":{"n":"A"},"x":{"n":"B"},"y":{"n":"C"}})") << QStringList{"--key-value"}
        << "oka_id,key,n" << "1|x|B\n2|y|C";
    QTest::newRow("key/value plain") << QByteArray(R"({"x":5,"y":null})") << QStringList{"--key-value"}
                                     << "oka_id,key,value" << "1|x|5\n2|y|";
    // Keys are names, whatever they hold: each names one column.
    QTest::newRow("keys with the delimiter, a quote and a line break")
        << QByteArray(R"([{"a;b":1,"\"q":2,"l\nm":3,"c":4}])") << none << "oka_id,\"q,a;b,c,l\nm" << "1|2|1|4|3";
    QTest::newRow("a key that is a quoted name") << QByteArray(R"([{"\"x\"":1},{"\"x\"":2}])") << none
                                                 << "oka_id,\"x\"" << "1|1\n2|2";
    // Records with other members: each value under its own member's name.
    QTest::newRow("key/value records with other members")
        << QByteArray(R"({"x":{"a":"1","b":"2"},"y":{"b":"3","c":"4"},"z":{"c":"5"}})")
        << QStringList{"--key-value"} << "oka_id,key,a,b,c" << "1|x|1|2|\n2|y||3|4\n3|z|||5";
    // Here k2 comes before k;1 because the digit 2 sorts before the semicolon. The columns follow
    // the records in that order, so n from the first record stands before m; from the second.
    QTest::newRow("key/value names and values with the delimiter and line breaks")
        << QByteArray(R"({"k;1":{"n":"a\nb","m;":"\"q"},"k2":{"n":"c"}})") << QStringList{"--key-value"}
        << "oka_id,key,n,m;" << "1|k2|c|\n2|k;1|a\nb|\"q";
    // The path picks the array and its last part names the column. In the next row the path ends
    // in an index, which is no name, so the column is "item".
    QTest::newRow("element") << QByteArray(R"({"data":{"items":[1,2]}})")
                             << QStringList{"--json-element", "data/items"} << "oka_id,items" << "1|1\n2|2";
    QTest::newRow("element by index") << QByteArray(R"({"data":{"items":[1,2]}})")
                                      << QStringList{"--json-element", "data/items/1"} << "oka_id,item"
                                      << "1|2";
    QTest::newRow("element of an array") << QByteArray(R"([{"a":1},{"a":2}])")
                                         << QStringList{"--json-element", "1"} << "oka_id,a" << "1|2";
    QTest::newRow("missing element") << QByteArray(R"({"data":{}})")
                                     << QStringList{"--json-element", "data/x"}
                                     << "oka_id,x" << "1|"; // one row of an empty value
}

void TestDbConverter::jsonImport()
{
    QFETCH(QByteArray, json);
    QFETCH(QStringList, options);
    QFETCH(QString, columns);
    QFETCH(QString, rows);
    QVERIFY(writeFile(path("source.json"), json));
    const QString out = path("json.sqlite");
    // jsonImport's rows share one target name. Removing the file first means that the columns and
    // rows read below come from this run.
    QFile::remove(out);
    const KestrovaTest::ToolResult run = tool(QStringList{"import", path("source.json"), out} + options);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(::columns(out), columns);
    QCOMPARE(sqlite(out, "SELECT * FROM data ORDER BY oka_id;"), rows);
}

// Key/value reading fits an object of at least two members whose values are alike: all plain, or
// records with the same keys.
void TestDbConverter::jsonKeyValueFits_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("fits");
    QTest::newRow("records alike") << R"({"x":{"a":1,"b":2},"y":{"a":3,"b":4}})" << true;
    QTest::newRow("plain values") << R"({"x":1,"y":"two"})" << true;
    QTest::newRow("one member") << R"({"x":{"a":1}})" << false;
    QTest::newRow("array root") << R"([{"a":1},{"a":2}])" << false;
    QTest::newRow("other key sets") << R"({"x":{"a":1},"y":{"b":2}})" << false;
    QTest::newRow("plain value first") << R"({"x":1,"y":{"a":2}})" << false;
    // Just the first four members are compared, so a fifth with other keys does not change the
    // answer.
    QTest::newRow("differs after four") << R"({"a":{"k":1},"b":{"k":1},"c":{"k":1},"d":{"k":1},"e":{"z":1}})"
                                        << true;
    QTest::newRow("broken") << R"({"x":)" << false;
}

void TestDbConverter::jsonKeyValueFits()
{
    QFETCH(QString, json);
    QFETCH(bool, fits);
    Converter converter;
    converter.setDataFromString(json);
    // The argument true asks whether the data fits without converting it, which the next
    // comparison confirms.
    QCOMPARE(converter.convertJsonKeyValue(true), fits);
    QCOMPARE(converter.data(), json); // the test stores nothing
}

void TestDbConverter::importedRows_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("rows");
    QTest::newRow("quoted delimiter and doubled quotes")
        << "a.csv" << QByteArray("a;b\n\"x;y\";\"say \"\"hi\"\"\"\n") << "a,b" << "x;y|say \"hi\"";
    QTest::newRow("comma delimiter") << "a.csv" << QByteArray("a,b\n\"1,5\",2\n3,\"\"\n") << "a,b"
                                     << "1,5|2\n3|";
    QTest::newRow("line feed inside quotes") << "a.csv" << QByteArray("a;b\n\"l1\nl2\";z\n3;4\n") << "a,b"
                                             << "l1\\nl2|z\n3|4";
    QTest::newRow("CRLF inside quotes and between records")
        << "a.csv" << QByteArray("a;b\r\n\"l1\r\nl2\";z\r\n3;\"4\"\r\n") << "a,b" << "l1\\r\\nl2|z\n3|4";
    QTest::newRow("multi-line field name") << "a.csv" << QByteArray("\"a\nb\";c\n1;2\n") << "a\nb,c" << "1|2";
    // Fields that a short line lacks are NULL, while a quoted empty field, as in the comma row
    // above, is an empty text. The two are shown differently on purpose of the comparison.
    QTest::newRow("short lines keep their rows") << "a.csv" << QByteArray("a;b;c\n1\n2;3\n4;5;6\n")
                                                 << "a,b,c" << "1|<null>|<null>\n2|3|<null>\n4|5|6";
    QTest::newRow("long lines are left out") << "a.csv" << QByteArray("a;b\n1;2;3\n4;5\n") << "a,b" << "4|5";
    // 5000 copies of "x;" make 5001 fields, the last one empty. The line after it must be read as
    // usual.
    QTest::newRow("a line of more fields than a record keeps is left out")
        << "a.csv" << "a;b\n" + QByteArray("x;").repeated(5000) + "\n4;5\n" << "a,b" << "4|5";
    QTest::newRow("blank lines hold no row") << "a.csv" << QByteArray("a;b\n\n1;2\r\n\r\n") << "a,b" << "1|2";
    // The zero byte is added apart because a C string literal passed as text ends at the first
    // one. The value has to keep it and the text after it.
    QTest::newRow("NUL inside a CSV value") << "a.csv" << QByteArray("a;b\n1;x") + '\0' + "y\n2;z\n" << "a,b"
                                           << "1|x\\0y\n2|z";
    // In a name the zero byte is replaced by U+FFFD, while in a value it is kept. The expected
    // literal is split before "b" because a hex escape takes in all hex digits that follow it.
    QTest::newRow("NUL in a CSV name") << "a.csv" << QByteArray("a") + '\0' + "b;c\n1;2\n3;4\n"
                                      << QString::fromUtf8("a\xef\xbf\xbd" "b,c") << "1|2\n3|4";
    QTest::newRow("U+FFFE and U+FFFF in names")
        << "a.csv" << QByteArray("a\xef\xbf\xbe;b\xef\xbf\xbf\n1;2\n")
        << QString::fromUtf8("a\xef\xbf\xbd,b\xef\xbf\xbd") << "1|2";
    QTest::newRow("NUL escaped in a JSON value and name")
        << "a.json" << QByteArray(R"([{"a":"x\u0000y","k\u0000e":1},{"a":"z"}])")
        << QString::fromUtf8("a,k\xef\xbf\xbd" "e") << "x\\0y|1\nz|<null>";
    QTest::newRow("NUL byte in a JSON value")
        << "a.json" << QByteArray("[{\"a\":\"x") + '\0' + "y\"},{\"a\":\"z\"}]"
                                              << "a" << "x\\0y\nz";
    QTest::newRow("JSON array of numbers") << "a.json" << QByteArray("[10, 2.5, -1]") << "item" << "10\n2.5\n-1";
    // The empty text is a value, so it makes a row of its own: the expected rows have an empty
    // line between a and c.
    QTest::newRow("JSON array of texts") << "a.json" << QByteArray(R"(["a", "", "c"])") << "item" << "a\n\nc";
    QTest::newRow("JSON lone number") << "a.json" << QByteArray("7") << "item" << "7";
}

void TestDbConverter::importedRows()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, source);
    QFETCH(QString, columns);
    QFETCH(QString, rows);
    QVERIFY(writeFile(path(file), source));
    Converter converter;
    QVERIFY(converter.openFile(path(file)));
    converter.setFieldNames(true);
    converter.setDatabaseFolder(m_dir.path());
    converter.setDatabase(QStringLiteral("rows.sqlite"));
    // The second argument puts the converter's own reason into the test log when the fill fails.
    QVERIFY2(converter.fillDatabase(), qPrintable(converter.errorString()));
    const QPair<QString, QString> written = table(path("rows.sqlite"));
    QCOMPARE(written.first, columns);
    QCOMPARE(written.second, rows);
}

void TestDbConverter::rowCountsInTheLog()
{
    Converter converter;
    converter.setDataFromString(QStringLiteral("a;b;c\n1\n2;3;4;5\n6;7\n8;9;10\n"));
    converter.setFieldNames(true);
    converter.setDatabaseFolder(m_dir.path());
    converter.setDatabase(QStringLiteral("counts.sqlite"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral(
                                         "fillDatabaseFromCsv: foreach elapsed \\d+ rows 3 short rows completed 2 "
                                         "long rows left out 1$")));
    QVERIFY(converter.fillDatabase());
    QCOMPARE(table(path("counts.sqlite")).second, QStringLiteral("1|<null>|<null>\n6|7|<null>\n8|9|10"));
}

void TestDbConverter::xmlRowAttributes_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("rows");
    // The row element's own attributes are fields too, under the row's tag: entry:code. One that
    // is not given is NULL.
    QTest::newRow("own attributes") << R"(<d><entry code="x" name="y"/><entry code="z"/></d>)"
                                    << "entry:code,entry:name" << "x|y\nz|<null>";
    QTest::newRow("children")
        << "<d><entry><code>x</code><code>w</code></entry><entry><name>n</name></entry></d>" << "code,code_1,name"
        << "x|w|<null>\n<null>|<null>|n";
    QTest::newRow("both") << R"(<d><entry id="1"><name lang="en">A</name></entry><entry id="2"/></d>)"
                          << "entry:id,name,name:lang" << "1|A|en\n2|<null>|<null>";
    // The inner entry is a row of its own and also a child of the outer one. It therefore adds a
    // column "entry", which stays NULL because it has no text of its own.
    QTest::newRow("nested rows in document order")
        << "<d><entry><v>outer</v><entry><v>inner</v></entry></entry></d>" << "v,entry"
        << "outer|<null>\ninner|<null>";
    // The outer row goes on after the inner one ends, yet it comes first, and b stays in the outer
    // row. The columns keep the order of the rows as well: z, found in the inner row, follows b.
    QTest::newRow("rows nested in rows that go on after them")
        << "<d><entry><a>1</a><entry><z>3</z></entry><b>2</b></entry>"
           "<entry><a>4</a><entry><z>6</z></entry><b>5</b></entry></d>"
        << "a,entry,b,z"
        << "1|<null>|2|<null>\n<null>|<null>|<null>|3\n4|<null>|5|<null>\n<null>|<null>|<null>|6";
    QTest::newRow("an element of an undeclared prefix")
        << R"(<d><entry code="x"><ns:v>a</ns:v></entry><entry code="z"/></d>)" << "entry:code,ns:v"
        << "x|a\nz|<null>";
    // A field takes the value of the element's first child node. For b that is the comment's text,
    // c; for f it is an element, which has none, so the cell is NULL. White space around text is
    // kept, but white space alone gives NULL.
    QTest::newRow("text, comments and white space")
        << "<d><entry>\n  <a> x </a>\n  <b><!--c-->t</b>\n  <e>  </e><f><g/>h</f>\n</entry></d>" << "a,b,e,f"
        << " x |c|<null>|<null>";
}

void TestDbConverter::xmlRowAttributes()
{
    QFETCH(QString, xml);
    QFETCH(QString, columns);
    QFETCH(QString, rows);
    Converter converter;
    converter.setDataFromString(xml);
    converter.setXmlTag(QStringLiteral("entry"));
    converter.setDatabaseFolder(m_dir.path());
    converter.setDatabase(QStringLiteral("attributes.sqlite"));
    QVERIFY2(converter.fillDatabase(), qPrintable(converter.errorString()));
    const QPair<QString, QString> written = table(path("attributes.sqlite"));
    QCOMPARE(written.first, columns);
    QCOMPARE(written.second, rows);
    // The previews name and fill the same fields.
    QCOMPARE(converter.xmlHeaders().join(','), columns);
    // Rows are separated by line feeds, so their number is one more than the line feeds in the
    // expected text.
    QCOMPARE(converter.xmlRowCount(), rows.count('\n') + 1);
    QCOMPARE(converter.getXmlNodeList().size(), converter.xmlRowCount());
    const QMap<QString, QString> first = converter.getDataFromXmlRow(0);
    const QStringList firstRow = rows.section('\n', 0, 0).split('|');
    // A field the first row lacks is not in the map, and value() then gives a null text, which
    // shown() writes as <null> like a NULL cell.
    for (int i = 0; i < firstRow.size(); ++i) {
        const QString name = columns.split(',').at(i);
        QCOMPARE(shown(first.value(name)), firstRow.at(i));
    }
}

void TestDbConverter::xmlLinearRowList()
{
    // Rows among other elements, read in one pass: every row comes out whole and in document order, the
    // last one in the previews too.
    QString xml = QStringLiteral("<d>");
    // Row i carries i in its attribute and 2 * i in its child, so each row can be checked on its
    // own. The pad elements stand between the rows and must not be taken for rows.
    for (int i = 0; i < 4000; ++i)
        xml += QStringLiteral("<r n=\"%1\"><v>%2</v></r><pad><p/><p/><p/><p/></pad>").arg(i).arg(i * 2);
    xml += QStringLiteral("</d>");
    Converter converter;
    converter.setDataFromString(xml);
    converter.setXmlTag(QStringLiteral("r"));
    converter.setDatabaseFolder(m_dir.path());
    converter.setDatabase(QStringLiteral("linear.sqlite"));
    QVERIFY(converter.fillDatabase());
    // The comparison gives 1 for each row whose two values belong together, so the sum reaches
    // 4000 just when no row has mixed or lost values.
    QCOMPARE(sqlite(path("linear.sqlite"), "SELECT count(*), sum(\"r:n\" * 2 = v) FROM data;"),
             QStringLiteral("4000|4000"));
    QCOMPARE(converter.getDataFromXmlRow(3999).value(QStringLiteral("v")), QStringLiteral("7998"));
}

void TestDbConverter::xmlRowTagIsAName()
{
    // The row tag names elements as the document's own element lists do: "*" is no wildcard, so the
    // previews, the fill and the document agree that no element is a row.
    Converter converter;
    converter.setDataFromString(QStringLiteral("<d><x a=\"1\">1</x><y/></d>"));
    converter.setXmlTag(QStringLiteral("*"));
    QCOMPARE(converter.xmlRowCount(), 0);
    QCOMPARE(converter.getXmlNodeList().size(), 0);
    QCOMPARE(converter.xmlHeaders(), QStringList());
    // The same document with a real tag gives one row, so the zeros above come from the tag "*"
    // and not from the data.
    converter.setXmlTag(QStringLiteral("x"));
    QCOMPARE(converter.xmlRowCount(), 1);
    QCOMPARE(converter.getXmlNodeList().size(), 1);
}

void TestDbConverter::quotedNames()
{
    // Names with quotes at either end, brackets and SQL in them are columns like any other, read and
    // written through the table model too.
    QVERIFY(writeFile(path("quoted.csv"),
                      "\"Screen 15\"\"\";\"\"\"x\"\"\";[y];\"z\"\"; DROP TABLE data; --\"\n1;2;3;4\n"));
    const QString out = path("quoted.sqlite");
    const KestrovaTest::ToolResult run = tool({"import", path("quoted.csv"), out});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, QStringLiteral("1\n"));
    // In the source a doubled quote stands for one, so the first field reads Screen 15" and the
    // last keeps its semicolons as part of the name. The table is still there, so the text was not
    // run as a statement.
    QCOMPARE(columns(out), QStringLiteral("oka_id,Screen 15\",\"x\",[y],z\"; DROP TABLE data; --"));
    QCOMPARE(table(out).second, QStringLiteral("1|2|3|4"));
    const QString connection = QStringLiteral("tst-db-converter-edit");
    {
        // As in table(), the connection and the model must be gone before removeDatabase() below,
        // hence the inner block.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(out);
        QVERIFY(db.open());
        CDataTableModel model(nullptr, db);
        // Changes stay in the model until submitAll(), so the edit and the insertion are written
        // together.
        model.setEditStrategy(QSqlTableModel::OnManualSubmit);
        model.setTable(QStringLiteral("data"));
        // Sorting by column 1 puts the name with the quote into the ORDER BY as well. It also
        // fixes the row order used below: the added empty record sorts after "edited".
        model.setSort(1, Qt::DescendingOrder);
        QVERIFY2(model.select(), qPrintable(model.lastError().text()));
        QCOMPARE(model.rowCount(), 1);
        QVERIFY(model.setData(model.index(0, 1), QStringLiteral("edited")));
        QVERIFY(model.insertRecord(-1, model.record()));
        QVERIFY2(model.submitAll(), qPrintable(model.lastError().text()));
        // Row 1 is the empty record added above. Removing it makes the model write a DELETE, the
        // third kind of statement that has to quote these names.
        QVERIFY(model.removeRow(1));
        QVERIFY2(model.submitAll(), qPrintable(model.lastError().text()));
    }
    QSqlDatabase::removeDatabase(connection);
    QCOMPARE(table(out).second, QStringLiteral("edited|2|3|4"));
}

// The second column is a part of the expected message, looked for in the converter's own error and
// in the tool's output.
void TestDbConverter::boundedSources_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("error");
    QTest::newRow("nested 30,000 deep") << "deep.xml" << "elements nested deeper than 1000 levels";
    QTest::newRow("one entity repeated") << "entities.xml" << "entities expand into more than";
    QTest::newRow("1.1 GB source") << "huge.csv" << "bytes are more than the 33554432 a source may have";
    QTest::newRow("not a regular file") << "folder.csv" << "not a regular file";
    QTest::newRow("a header of 3 million fields") << "wide.csv"
                                                  << "the first record has more than 1999 fields";
}

void TestDbConverter::boundedSources()
{
    QFETCH(QString, file);
    QFETCH(QString, error);
    const QString source = path(file);
    if (file == QLatin1String("deep.xml")) {
        const QByteArray open = QByteArray("<r>").repeated(30000);
        QVERIFY(writeFile(source, open + "x" + QByteArray("</r>").repeated(30000)));
    } else if (file == QLatin1String("entities.xml")) {
        const QByteArray entity = "<!DOCTYPE d [<!ENTITY e \"" + QByteArray(4000, 'x') + "\">]>";
        // A small file with a large expansion: 42000 references of 4000 characters each stand for
        // 168 million characters, while the file has about 130 KB. A limit on the file size would
        // not stop it.
        QVERIFY(writeFile(source, entity + "<d><r><v>" + QByteArray("&e;").repeated(42000) + "</v></r></d>"));
    } else if (file == QLatin1String("huge.csv")) {
        QFile huge(source); // sparse: nothing is written but its length
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(Q_INT64_C(1100) * 1000 * 1000));
    } else if (file == QLatin1String("wide.csv")) {
        // About 6 MB, which is below the size limit, so the refusal has to come from the number of
        // fields in the header.
        QVERIFY(writeFile(source, QByteArray("f;").repeated(3000000) + "\n1;2\n"));
    } else {
        QVERIFY(QDir().mkpath(source));
    }
    const QString target = filledDatabase(QStringLiteral("bounded.sqlite"));
    // Taken after the source is written, so the memory used to build it is already part of the
    // starting figure.
    const qint64 before = peakMemory();
    const KestrovaTest::ToolResult run = tool({"import", source, target, "--xml-tag", "r"});
    Converter converter;
    const bool opened = converter.openFile(source);
    converter.setXmlTag(QStringLiteral("r"));
    converter.setDatabaseFolder(m_dir.path());
    converter.setDatabase(QStringLiteral("bounded.sqlite"));
    // Some sources are refused when opened, others just when filled. Either is accepted here, and
    // the reason is then read from the same place.
    QVERIFY(!opened || !converter.fillDatabase());
    QVERIFY2(converter.errorString().contains(error), qPrintable(converter.errorString()));
    const qint64 grown = peakMemory() - before;
    QVERIFY2(grown < Q_INT64_C(512) * 1024 * 1024, qPrintable(QString::number(grown)));
    // The tool says what failed and why, naming the target; the old rows stay.
    QCOMPARE(run.exitCode, 1);
    // The tool's message depends on the step that failed: one that cannot be read names the source
    // alone, one that fails in the import names both files.
    const QString start = opened ? QStringLiteral("db: cannot import \"%1\" into \"%2\": ").arg(source, target)
                                 : QStringLiteral("db: Cannot read \"%1\": ").arg(source);
    QVERIFY2(run.err.startsWith(start), qPrintable(run.err));
    QVERIFY2(run.err.contains(error), qPrintable(run.err));
    QCOMPARE(sqlite(target, "SELECT a, b FROM data;"), QStringLiteral("1|x\n2|y"));
}

void TestDbConverter::sourceCosts_data()
{
    // A file of head, count pieces and tail; the rows the tool imports from it, or (-1) its error.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("piece");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("error");
    const qint64 bound = CDatabaseConverter::maxSourceBytes;
    const qint64 jsonBound = CDatabaseConverter::maxJsonSourceBytes;
    // Far above the source bound of 33554432 bytes, so these rows are refused for their size.
    const qint64 large = 255 * 1000 * 1000;
    const QString tooLarge = QStringLiteral("bytes are more than the %1 a source may have").arg(bound);
    const QByteArray csvHead = "a;b\n1;\"";
    const QByteArray xmlHead = "<r><w><a>";
    const QByteArray jsonHead = "[{\"a\":\"";
    QTest::newRow("CSV, one value of 255 MB") << "value.csv" << csvHead << QByteArray("x") << large
                                              << QByteArray("\"\n") << -1 << tooLarge;
    QTest::newRow("XML, one string of 255 MB") << "value.xml" << xmlHead << QByteArray("x") << large
                                               << QByteArray("</a></w></r>") << -1 << tooLarge;
    QTest::newRow("JSON, one string of 255 MB") << "value.json" << jsonHead << QByteArray("x") << large
                                                << QByteArray("\"}]") << -1 << tooLarge;
    // The head has 7 bytes and the tail 2, so count is 33554432 - 9 and the file is exactly as
    // long as the bound allows.
    QTest::newRow("CSV, one value at the bound") << "value.csv" << csvHead << QByteArray("x")
                                                 << bound - csvHead.size() - 2 << QByteArray("\"\n") << 1
                                                 << QString();
    // The tail has 12 bytes. The head and tail hold one w element, the row tag given to the tool,
    // so one row comes out.
    QTest::newRow("XML, one string at the bound") << "value.xml" << xmlHead << QByteArray("x")
                                                  << bound - xmlHead.size() - 12 << QByteArray("</a></w></r>")
                                                  << 1 << QString();
    // Every kind's worst case for the memory an imported byte costs, at its bound.
    const QByteArray excelHead = "<html>Excel<table>";
    const QByteArray excelRow = "<tr>" + QByteArray("<td>1</td>").repeated(10) + "</tr>\n";
    // The tail takes 15 bytes and a row 110. With the 18 bytes of the head that leaves room for
    // 305039 whole rows; the division rounds down, so the file stays within the bound.
    const qint64 excelRows = (bound - excelHead.size() - 15) / excelRow.size();
    QTest::newRow("spreadsheet page of small cells at the bound")
        << "cells.htm" << excelHead << excelRow << excelRows << QByteArray("</table></html>") << int(excelRows)
        << QString();
    // The brackets and the last value take 3 bytes and each piece 2, so this is the highest count
    // that stays within the bound. The tail holds one more value, hence values + 1 rows.
    const qint64 values = (jsonBound - 3) / 2;
    QTest::newRow("JSON, small values at its bound") << "values.json" << QByteArray("[") << QByteArray("1,")
                                                     << values << QByteArray("1]") << int(values + 1)
                                                     << QString();
    // One more piece adds 2 bytes, and since the count above was the highest that fits, the file
    // is now past the JSON bound.
    QTest::newRow("JSON, small values past its bound")
        << "values.json" << QByteArray("[") << QByteArray("1,") << values + 1 << QByteArray("1]") << -1
        << QStringLiteral("bytes of JSON are more than the %1 a JSON source may have").arg(jsonBound);
}

void TestDbConverter::sourceCosts()
{
    if (!CChildRun::measuresMemory())
        QSKIP("What a run costs is measured in the ordinary build: under a sanitizer its memory and time are "
              "several times the program's own");
    // Whatever the bounds let in imports within 512 MiB (the tool's whole peak, its start included);
    // anything larger is refused before it is read.
    QFETCH(QString, name);
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, piece);
    QFETCH(qint64, count);
    QFETCH(QByteArray, tail);
    QFETCH(int, rows);
    QFETCH(QString, error);
    QTemporaryDir folder;
    const QString source = folder.filePath(name);
    QVERIFY(writeRepeated(source, head, piece, count, tail));
    const QString target = folder.filePath(QStringLiteral("out.sqlite"));
    // The tool runs as a child process so that its peak memory is measured apart from this one.
    // The row tag w is passed for all kinds, though just the XML rows have such an element.
    const CChildRun::Result run = CChildRun::runTool({"db", "import", source, target, "--xml-tag", "w"},
                                                     folder.filePath(QStringLiteral("home")));
    QFile::remove(source);
    // A peak of 0 would mean that nothing was measured, and would pass the upper limit. 512 * 1024
    // KiB are 512 MiB.
    QVERIFY2(run.peakKiB > 0 && run.peakKiB < 512 * 1024, qPrintable(QString::number(run.peakKiB)));
    // A negative number marks a row that must be refused. The target did not exist before, so the
    // refusal may not create it.
    if (rows < 0) {
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(source) && run.err.contains(error), qPrintable(run.err));
        QVERIFY(!QFile::exists(target));
        return;
    }
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(run.out, QStringLiteral("%1\n").arg(rows));
}

void TestDbConverter::unwritableDatabase_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("reason");
    QTest::newRow("read-only") << true << "attempt to write a readonly database";
    QTest::newRow("full disk") << false << "database or disk is full";
}

void TestDbConverter::unwritableDatabase()
{
    // An import over a database that cannot be written says so, naming it; its rows stay.
    QFETCH(bool, readOnly);
    QFETCH(QString, reason);
    // A file system of 1 MiB, so it can be filled up or made read-only without touching the folder
    // of the other tests.
    CFullDisk disk(1024 * 1024);
    if (!disk.isMounted())
        QSKIP("needs a file system of its own (run as root)");
    const QString target = disk.filePath(QStringLiteral("data.sqlite"));
    const QString source = path(QStringLiteral("rows.csv"));
    QVERIFY(writeFile(source, "a;b\n1;x\n2;y\n"));
    // The first import runs while the disk can still be written and gives the rows that have to
    // survive the second.
    QCOMPARE(tool({"import", source, target}).exitCode, 0);
    if (readOnly)
        QVERIFY(disk.setReadOnly(true));
    else
        disk.fill();
    const KestrovaTest::ToolResult run = tool({"import", source, target});
    // Undoes both conditions before the comparisons, which return from the test when they fail.
    // The database is then read on a normal file system.
    disk.release();
    disk.setReadOnly(false);
    QCOMPARE(run.exitCode, 1);
    // The target stands twice in the message, once from the tool and once from the converter, so
    // %2 is used twice.
    QCOMPARE(run.err, QStringLiteral("db: cannot import \"%1\" into \"%2\": Cannot write the database \"%2\": %3\n")
                          .arg(source, target, reason));
    QCOMPARE(sqlite(target, "SELECT a, b FROM data;"), QStringLiteral("1|x\n2|y"));
}

void TestDbConverter::excelWithoutRows_data()
{
    QTest::addColumn<QByteArray>("page");
    const QByteArray nested = "<td><table><tr>";
    const QByteArray closed = "</tr></table></td>";
    // The one value sits in the innermost table, and tables inside cells are not read, so the
    // outer row has no text. The depth also has to be passed without the tool breaking down: it
    // must end with the ordinary message.
    QTest::newRow("tables nested 100,000 deep in cells")
        << "<html>Excel<table><tr>" + nested.repeated(100000) + "<td>1</td>" + closed.repeated(100000)
               + "</tr></table></html>";
    QTest::newRow("no table") << QByteArray("<html>Excel<p>1</p></html>");
    QTest::newRow("rows without cells") << QByteArray("<html>Excel<table><tr></tr><tr></tr></table></html>");
}

void TestDbConverter::excelWithoutRows()
{
    // A spreadsheet page with nothing to import fails with the reason; the old rows stay.
    QFETCH(QByteArray, page);
    // The suffix .htm and the word Excel in each page make it a spreadsheet page, so the failure
    // is about its rows and not about its kind.
    const QString source = path(QStringLiteral("page.htm"));
    QVERIFY(writeFile(source, page));
    const QString target = filledDatabase(QStringLiteral("excel.sqlite"));
    const KestrovaTest::ToolResult run = tool({"import", source, target});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QStringLiteral("db: cannot import \"%1\" into \"%2\": the spreadsheet page has no rows to "
                                     "import: no table row in it has cells of its own (tables inside cells are "
                                     "not read)\n").arg(source, target));
    QCOMPARE(sqlite(target, "SELECT a, b FROM data;"), QStringLiteral("1|x\n2|y"));
}

void TestDbConverter::jsonWithoutValues_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("empty object") << QByteArray("{}");
    QTest::newRow("empty array") << QByteArray("[]");
    QTest::newRow("empty records") << QByteArray("[{}, {}]");
    // The member a has a name but holds no value, so it gives no column. A null, by contrast, does
    // give one, as the leaf texts in jsonImport_data() show.
    QTest::newRow("empty arrays") << QByteArray(R"([{"a":[]}])");
}

void TestDbConverter::jsonWithoutValues()
{
    // JSON with nothing to import says so in its own words; the old rows stay.
    QFETCH(QByteArray, json);
    const QString source = path(QStringLiteral("empty.json"));
    QVERIFY(writeFile(source, json));
    // jsonImport() writes to a file of the same name, so the known rows are filled in anew before
    // the refused import.
    const QString target = filledDatabase(QStringLiteral("json.sqlite"));
    const KestrovaTest::ToolResult run = tool({"import", source, target});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QStringLiteral("db: cannot import \"%1\" into \"%2\": the JSON has no field names: no record "
                                     "in it holds a value\n").arg(source, target));
    QCOMPARE(sqlite(target, "SELECT a, b FROM data;"), QStringLiteral("1|x\n2|y"));
}

// The class is declared in a .cpp file with Q_OBJECT, so moc's output has to be included here,
// after the class, for its signals and slots to be linked.
KESTROVA_TEST_MAIN(TestDbConverter)
#include "tst_db_converter.moc"
