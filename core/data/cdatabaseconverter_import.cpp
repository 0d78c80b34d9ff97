// The converter's imports by kind (CSV and folder listings, spreadsheet web pages, XML), their previews
// and the media references found in the loaded source.
#include "cdatabaseconverter.h"
#include "cdatabaseconverter_p.h"
#include "ccsvreader.h"
#include "cdatatablewriter.h"
#include "cexcelparser.h"
#include "cxmlrowpipeline.h"
#include "cxmlrowreader.h"
#include "utilities/csafepath.h"

#include <QDomDocument>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlRecord>
#include <QSet>
#include <QSqlTableModel>
#include <QXmlStreamReader>


#include <algorithm>

namespace {
// Numbers start at 1, so a count of 3 gives field1, field2, field3. A count of 0 gives an empty
// list, which the fills report as a source without columns. isImageField() reads the number back
// out of a name of this form, so the pattern must stay the same in both places.
QStringList generatedNames(int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names.append(QStringLiteral("field%1").arg(i));
    return names;
}
}

// CSV

QStringList CDatabaseConverter::csvParseLine(const QString &line, const QString &delimiter,
                                             const QString &qualifier)
{
    return CCsvReader::parseLine(line, delimiter, qualifier);
}

// Takes out every dot, so "a.b" becomes "ab". The parameter is a copy, which is why remove() can
// work in place.
QString CDatabaseConverter::fixFieldName(QString name)
{
    return name.remove(QLatin1Char('.'));
}

// Each call gives a new reader that starts at the beginning of the text, so the header check, the
// counting pass and the fill pass never disturb one another's position.
CCsvReader CDatabaseConverter::csvReader() const
{
    // A folder listing has one path a line, whatever characters the path holds; a path with a line break
    // or a quote is quoted.
    return m_isFolder ? CCsvReader(m_data, QString(), QStringLiteral("\""))
                      : CCsvReader(m_data, m_csvDelimiter, m_csvTextQualifer);
}

// Reads from the start of the text on every call: row 2 takes three next() calls. The cost grows
// with the row number, so this serves single looks at a record, not a loop over all of them. A row
// past the end gives an empty list.
QStringList CDatabaseConverter::csvRecord(int row) const
{
    CCsvReader reader = csvReader();
    CCsvReader::Fields fields;
    for (int i = 0; i <= row; ++i) {
        if (!reader.next(&fields))
            return {};
    }
    QStringList texts;
    for (const CCsvReader::Field &field : qAsConst(fields))
        texts.append(reader.text(field));
    return texts;
}

// Converted names win over whatever the text holds, because the JSON conversion keeps the true
// names there. Only without them is the first record looked at, either for the names themselves or
// just for the number of fields.
QStringList CDatabaseConverter::csvHeaders() const
{
    // Key/value names are returned as they are, dots included, while the table form's names below
    // go through fixFieldName().
    if (m_keyValuePair) {
        if (!m_convertedNames.isEmpty())
            return m_convertedNames;
        return {QStringLiteral("key"), QStringLiteral("value")};
    }
    QStringList names;
    if (!m_convertedNames.isEmpty()) {
        for (const QString &name : m_convertedNames)
            names.append(fixFieldName(name));
        return names;
    }
    const QStringList fields = csvRecord(0);
    // A first line that is blank reads as one null field. It gives no names, and the CSV fill
    // turns the empty list into an error.
    if (fields.isEmpty() || (fields.size() == 1 && fields.first().isNull()))
        return {};
    if (m_isFolder)
        return generatedNames(1);
    if (!m_fieldNames)
        return generatedNames(fields.size());
    for (const QString &field : fields)
        names.append(fixFieldName(field));
    return names;
}

// The check matters because csvRecord() with a negative row would read nothing and never reach its
// end-of-text case.
QStringList CDatabaseConverter::getCsvRow(int row) const
{
    return row < 0 ? QStringList() : csvRecord(row);
}

// Cuts the text at the position the reader reached after one record rather than at the first line
// break, so a quoted field with a line break in it goes as a whole.
void CDatabaseConverter::removeFirstLine()
{
    CCsvReader reader = csvReader();
    CCsvReader::Fields fields;
    reader.next(&fields);
    m_data.remove(0, reader.position());
}

// Has to run before csvReader() is first used in a fill, since it may change the delimiter and the
// qualifier that the reader is built with. The choice stays in the members afterwards.
void CDatabaseConverter::applyCsvDefaults()
{
    if (m_csvDelimiter.isEmpty())
        m_csvDelimiter = QStringLiteral(";");
    if (m_csvTextQualifer.isEmpty())
        m_csvTextQualifer = QStringLiteral("\"");
    // For a text without a line break indexOf() gives -1, and leftRef(-1) is the whole text, so a
    // single line is examined too.
    const QStringRef firstLine = m_data.leftRef(m_data.indexOf(QLatin1Char('\n')));
    if (m_data.isEmpty() || firstLine.contains(m_csvDelimiter))
        return;
    // The order decides when a line holds several candidates: with the delimiter set to ";" and a
    // first line "a,b\tc", the comma is taken and the tab stays part of a value. If none is found,
    // the delimiter remains as set.
    for (const char *candidate : {";", ",", "\t"}) {
        if (firstLine.contains(QLatin1String(candidate))) {
            m_csvDelimiter = QLatin1String(candidate);
            return;
        }
    }
}

// Only a value that equals a key as a whole is replaced: with the key "pic.png", the text "see
// pic.png" stays as it is.
QString CDatabaseConverter::replacedValue(const QString &value) const
{
    if (m_images.isEmpty())
        return value;
    const auto it = m_images.constFind(value);
    return it == m_images.cend() ? value : it.value();
}

// The defaults and the check of the first line come before prepareDatabase(), so a text refused
// there leaves the database file untouched. After that call a transaction is open, and every
// failing exit has to roll it back, either here or inside the helper that reported the failure.
bool CDatabaseConverter::fillDatabaseFromCsv()
{
    QElapsedTimer timer;
    timer.start();
    applyCsvDefaults();
    // Field names read from a first line whose quote never closes would be the whole text: refused.
    if (m_fieldNames && !m_isFolder && !m_keyValuePair && m_convertedNames.isEmpty()) {
        CCsvReader header = csvReader();
        CCsvReader::Fields fields;
        if (header.next(&fields) && header.hasUnclosedQuote()) {
            setError(tr("the field names cannot be read: a quote (%1) on the first line is never closed")
                         .arg(m_csvTextQualifer));
            return false;
        }
    }
    QSqlDatabase db = prepareDatabase();
    if (!db.isOpen())
        return false;
    const QStringList names = csvHeaders();
    if (names.isEmpty()) {
        setError(tr("the source has no field names: its first line is empty"));
        rollbackDatabase(db);
        return false;
    }
    // Besides the names, a table holds the row id.
    if (names.size() >= CCsvReader::maxFields) {
        setError(tr("the first record has more than %1 fields, the most a table holds")
                     .arg(CCsvReader::maxFields - 1));
        rollbackDatabase(db);
        return false;
    }
    // createTables() and writerReady() have already set the error and rolled back when they return
    // false, so a plain return is enough.
    if (!createTables(db, names))
        return false;
    // The names are asked for again because the table may hold others than csvHeaders() gave: a
    // field named "oka_id" is stored as "oka_id_1", and a JSON null document gets the one column
    // "null".
    const QStringList columns = dataColumns();
    CDataTableWriter writer(db, columns);
    if (!writerReady(db, writer))
        return false;
    int total = 0;
    CCsvReader::Fields fields;
    // The extra pass over the text is made only when someone listens to the progress. It counts
    // the header and blank lines as well, just as "done" does, so a header and three rows end at 4
    // of 4.
    if (m_rowProgress) {
        for (CCsvReader counter = csvReader(); counter.next(&fields);)
            ++total;
    }
    CCsvReader reader = csvReader();
    // Fields go straight from the text into the row writer, unless a value may need replacing.
    const bool direct = m_images.isEmpty() && m_csvTextQualifer.size() <= 1;
    // In the direct case a field is only an offset and a length into m_data, so the text must not
    // change while the loop runs.
    const QChar qualifier = reader.singleQualifier();
    int done = 0;
    int written = 0;
    int shortRows = 0;
    int longRows = 0;
    // Key/value text has no header line, so its first record is already data and must not be
    // skipped. The table form of a JSON document does begin with one, whose names were taken from
    // m_convertedNames.
    if (m_fieldNames && !m_keyValuePair && reader.next(&fields))
        ++done; // the header line
    QElapsedTimer loop;
    loop.start();
    while (reader.next(&fields)) {
        ++done;
        // A line with fewer fields than names keeps its row, the missing fields NULL; one with more
        // cannot be placed and is left out. Empty lines hold no row.
        const bool blank = CCsvReader::isBlank(fields);
        if (!blank && reader.fieldCount() > columns.size())
            ++longRows;
        if (!blank && reader.fieldCount() <= columns.size()) {
            // With three columns, a line of two fields counts as short and gets one NULL from the
            // loop after its fields.
            shortRows += fields.size() < columns.size() ? 1 : 0;
            writer.beginRow();
            for (const CCsvReader::Field &field : qAsConst(fields)) {
                if (field.isNull) {
                    writer.addNull();
                } else if (direct) {
                    writer.addText(m_data.constData() + field.start, field.length,
                                   field.collapse ? qualifier : QChar());
                } else {
                    // reader.text() gives the finished text of the field, so no qualifier is
                    // passed on. The whole value is needed here because replacedValue() compares
                    // it with the keys of m_images.
                    const QString value = replacedValue(reader.text(field));
                    writer.addText(value.constData(), value.size());
                }
            }
            for (int i = fields.size(); i < columns.size(); ++i)
                writer.addNull();
            // A refused row is either left out, and the loop goes on without counting it as
            // written, or it has ended the fill, in which case skipRefusedRow() has already rolled
            // back.
            if (writer.insertRow())
                ++written;
            else if (!skipRefusedRow(db, writer))
                return false;
        }
        // Called for blank and overlong lines too, so the progress moves on and a stop is noticed
        // even in a long stretch without rows.
        if (!rowWritten(writer, done, total))
            return stopFill(db, writer);
    }
    qCDebug(lcDatabaseConverter) << "fillDatabaseFromCsv: foreach elapsed" << loop.elapsed() << "rows"
                                 << written << "short rows completed" << shortRows << "long rows left out"
                                 << longRows;
    loop.restart();
    // The writer is finished before commitDatabase(), which ends the transaction and closes the
    // connection that the writer works on.
    writer.finish();
    if (!commitDatabase(db))
        return false;
    // Cleared only after a successful fill, so a fill that failed can be repeated with the text
    // still read as one path a line. From here on csvReader() splits by the delimiter again.
    m_isFolder = false;
    qCDebug(lcDatabaseConverter) << "fillDatabaseFromCsv: commit elapsed" << loop.elapsed() << "total"
                         << timer.elapsed();
    return true;
}

// Spreadsheet web pages

QStringList CDatabaseConverter::excelHeaders() const
{
    // Without a parser the count is 0 and the list empty, which is how fillDatabaseFromExcel()
    // learns that there is nothing to read.
    return generatedNames(m_excelParser ? m_excelParser->columnCount() : 0);
}

QStringList CDatabaseConverter::getExcelRow(int row) const
{
    return m_excelParser ? m_excelParser->row(row) : QStringList();
}

bool CDatabaseConverter::fillDatabaseFromExcel()
{
    QSqlDatabase db = prepareDatabase();
    if (!db.isOpen())
        return false;
    const QStringList names = excelHeaders();
    // This check also covers the parser: names exist only when m_excelParser is set, so it can be
    // used below without another test.
    if (names.isEmpty()) {
        setError(tr("the spreadsheet page has no rows to import: no table row in it has cells of its own "
                    "(tables inside cells are not read)"));
        rollbackDatabase(db);
        return false;
    }
    if (!createTables(db, names))
        return false;
    CDataTableWriter writer(db, dataColumns());
    if (!writerReady(db, writer))
        return false;
    const QList<QStringList> rows = m_excelParser->rows();
    for (int i = 0; i < rows.size(); ++i) {
        // A copy, so replacing values does not alter the rows the parser holds.
        QStringList cells = rows.at(i);
        // A row whose number of cells differs from the column count cannot be matched to the
        // columns and is left out.
        if (cells.size() != names.size())
            continue;
        for (QString &cell : cells)
            cell = replacedValue(cell);
        if (!writer.insert(cells) && !skipRefusedRow(db, writer))
            return false;
        if (!rowWritten(writer, i + 1, rows.size()))
            return stopFill(db, writer);
    }
    writer.finish();
    return commitDatabase(db);
}

// XML

const QDomDocument &CDatabaseConverter::xmlDocument() const
{
    // Built on the first call and returned unchanged afterwards. Code that gives the converter
    // another text or type has to reset m_xmlDocument, or the old document goes on being used.
    if (!m_xmlDocument) {
        m_xmlDocument = std::make_unique<QDomDocument>();
        // Built only from a text that reads within the bounds; anything else stays an empty document.
        if (m_type == Xml && CXmlRowReader::check(m_data).isEmpty()) {
            // Without namespaces, as the row reader reads the text: a prefix nobody declared is part of
            // the name, not an error that would end the document early.
            QXmlStreamReader reader(m_data);
            reader.setNamespaceProcessing(false);
            m_xmlDocument->setContent(&reader, false);
        }
    }
    return *m_xmlDocument;
}

// Finds the tag at any depth, in document order, not only directly under the root.
QDomNodeList CDatabaseConverter::getXmlNodeList() const
{
    return xmlDocument().elementsByTagName(m_xmlTag);
}

// The result holds child nodes of every kind, not just elements. For names and values of a row use
// getDataFromXmlRow().
QDomNodeList CDatabaseConverter::getXmlRow(int row) const
{
    const QDomNodeList rows = getXmlNodeList();
    if (row < 0 || row >= rows.size())
        return QDomNodeList();
    return rows.at(row).childNodes();
}

// Hands the rows to the visitor one at a time, without building a document. An empty result means
// no error was met, not that all rows were read: it is also what comes back when the visitor stops
// early or the source is not XML. Rows before an error have been visited by the time the error is
// returned.
QString CDatabaseConverter::readXmlRows(const std::function<bool(const CXmlRowReader::Row &)> &visit) const
{
    if (m_type != Xml)
        return QString();
    CXmlRowReader reader(m_data, m_xmlTag);
    CXmlRowReader::Row row;
    while (reader.next(&row)) {
        if (!visit(row))
            return QString();
    }
    return reader.error();
}

// Counts the rows up to the end or up to the first error; the error text itself is not passed on.
int CDatabaseConverter::xmlRowCount() const
{
    int count = 0;
    readXmlRows([&count](const CXmlRowReader::Row &) {
        ++count;
        return true;
    });
    return count;
}

QMap<QString, QString> CDatabaseConverter::getDataFromXmlRow(int row) const
{
    QMap<QString, QString> result;
    int index = 0;
    readXmlRows([&](const CXmlRowReader::Row &fields) {
        // For row 2 the first two visits only raise the index to 2; the third fills the map and
        // returns false, which ends the reading there.
        if (index++ < row)
            return true;
        // insert() overwrites, so the last field of a repeated name counts, the same rule as in
        // fillDatabaseFromXml().
        for (const CXmlRowReader::Field &field : fields)
            result.insert(field.name, field.value);
        return false;
    });
    // With a negative row the first visit already fills the map, so the result has to be dropped
    // here.
    return row < 0 ? QMap<QString, QString>() : result;
}

// Rows (a, b) and (b, c) give a, b, c: the order of first appearance, which is also the order in
// which the fill adds its columns. The set is there for the lookup, the list for the order.
QStringList CDatabaseConverter::xmlHeaders() const
{
    QStringList result;
    QSet<QString> seen;
    readXmlRows([&](const CXmlRowReader::Row &fields) {
        for (const CXmlRowReader::Field &field : fields) {
            if (!seen.contains(field.name)) {
                seen.insert(field.name);
                result.append(field.name);
            }
        }
        return true;
    });
    return result;
}

// Collects the elements that have structure below them; empty ones and those holding a single text
// are values, not records. For a root with <p><n>1</n></p><e/> only p is added. The names start
// with the children of the given node, so the root's own name is not among them, and repeats are
// kept for getXmlTags() to count.
void CDatabaseConverter::xmlTagNameList(const QDomNode &node, QStringList *names)
{
    const QDomNodeList children = node.childNodes();
    for (int i = 0; i < children.size(); ++i) {
        const QDomNode child = children.at(i);
        if (!child.isElement() || !child.hasChildNodes())
            continue;
        if (child.childNodes().size() == 1 && child.firstChild().isText())
            continue;
        names->append(child.nodeName());
        xmlTagNameList(child, names);
    }
}

QStringList CDatabaseConverter::getXmlTags() const
{
    if (m_type != Xml)
        return {};
    QStringList names;
    xmlTagNameList(xmlDocument().documentElement(), &names);
    QStringList distinct = names;
    distinct.removeDuplicates();
    QHash<QString, int> counts;
    for (const QString &name : qAsConst(names))
        ++counts[name];
    // The most frequent tag comes first: book, author, book gives book (2), then author (1). The
    // sort must be stable, as tags with equal counts keep the order of their first appearance that
    // way.
    std::stable_sort(distinct.begin(), distinct.end(), [&counts](const QString &a, const QString &b) {
        return counts.value(a) > counts.value(b);
    });
    return distinct;
}

bool CDatabaseConverter::fillDatabaseFromXml()
{
    QSqlDatabase db = prepareDatabase();
    if (!db.isOpen())
        return false;
    // The table starts with the row id column alone, because the field names are not known before
    // the rows are read.
    if (!createTables(db, {})) {
        qCDebug(lcDatabaseConverter) << "Cannot create database";
        return false;
    }
    // One pass: a column is added when a row first brings its name, so the columns come in order of first
    // appearance and earlier rows leave them null. The row id is a column too: a child named like it
    // writes the id.
    QStringList columns{idColumn};
    QHash<QString, int> position{{idColumn, 0}};
    auto writer = std::make_unique<CDataTableWriter>(db, columns);
    if (!writerReady(db, *writer))
        return false;
    CXmlRowPipeline reader(m_data, m_xmlTag);
    // The column of each field, kept while rows name their fields alike.
    QStringList fieldNames;
    QVector<int> fieldColumns;
    QVector<const QString *> cells;
    QString replaced;
    while (const CXmlRowReader::Row *next = reader.next()) {
        const CXmlRowReader::Row &row = *next;
        // Rows mostly repeat the names of the row before, in which case the column numbers worked
        // out then are used again. A different number of fields, another name or another order
        // makes them be worked out anew: with the columns oka_id, a, b, a row (b, a) gives 2 and
        // 1.
        bool alike = row.size() == fieldNames.size();
        for (int i = 0; alike && i < row.size(); ++i)
            alike = row.at(i).name == fieldNames.at(i);
        if (!alike) {
            const int known = columns.size();
            fieldNames.clear();
            fieldColumns.clear();
            for (const CXmlRowReader::Field &field : qAsConst(row)) {
                if (!position.contains(field.name)) {
                    // The writer was made for the old column list, so it is finished before the
                    // table is altered. It gets no further rows; a new one takes its place once
                    // all names of this row are known.
                    writer->finish();
                    if (!addDataColumn(db, field.name))
                        return false;
                    // The position is noted before the name is appended, so the list's size is the
                    // new column's index: with oka_id and a present, b gets 2.
                    position.insert(field.name, columns.size());
                    columns.append(field.name);
                }
                fieldNames.append(field.name);
                fieldColumns.append(position.value(field.name));
            }
            // One new writer serves all the columns a row brings, however many there are.
            if (columns.size() != known) {
                writer = std::make_unique<CDataTableWriter>(db, columns);
                if (!writerReady(db, *writer))
                    return false;
            }
        }
        // Sets every cell back to null and grows the list to the current column count, so a field
        // missing from this row does not keep a pointer into an earlier one.
        cells.fill(nullptr, columns.size());
        for (int i = 0; i < row.size(); ++i)
            cells[fieldColumns.at(i)] = &row.at(i).value; // a later field of the same name wins
        writer->beginRow();
        for (const QString *cell : qAsConst(cells)) {
            if (!cell || cell->isNull()) {
                writer->addNull();
                continue;
            }
            const QString *value = cell;
            // The replaced text is held in a variable outside the loop, so the pointer to it is
            // still valid in addText().
            if (!m_images.isEmpty()) {
                replaced = replacedValue(*cell);
                value = &replaced;
            }
            writer->addText(value->constData(), value->size());
        }
        if (!writer->insertRow() && !skipRefusedRow(db, *writer))
            return false;
        // The progress is measured in characters of the text, not in rows, since the number of
        // rows is unknown in a single pass.
        if (!rowWritten(*writer, int(reader.position()), m_data.size()))
            return stopFill(db, *writer);
    }
    writer->finish();
    // An error in the text shows only when the rows end. Those written before it are taken back
    // with the rest, so a broken document never leaves half a table.
    if (!reader.error().isEmpty()) {
        setError(tr("the XML cannot be read: %1").arg(reader.error()));
        rollbackDatabase(db);
        return false;
    }
    return commitDatabase(db);
}

// Media references

QString CDatabaseConverter::sourceFolder() const
{
    // "/a/b/c.csv" gives "/a/b". A bare file name gives an empty folder, and getImages() then
    // looks for nothing.
    return m_filePath.section(QLatin1Char('/'), 0, -2);
}

void CDatabaseConverter::addImageIfFile(const QString &folder, const QString &value)
{
    // Only names inside the source folder: an absolute value or one that leaves it is not a reference.
    if (value.isEmpty() || CSafePath::resolve(folder, value).isEmpty())
        return;
    const QFileInfo file(folder + QLatin1Char('/') + value);
    // The key is the value exactly as the data has it, because replacedValue() looks it up in that
    // form. A name that occurs many times takes one entry.
    if (file.isFile())
        m_images.insert(value, file.filePath());
}

// Not a mere query: it refills m_images, which the fills use to replace values. A fill that
// follows writes the full paths found here unless setImages() sets other texts first.
QStringList CDatabaseConverter::getImages()
{
    const QString folder = sourceFolder();
    if (folder.isEmpty())
        return {};
    m_images.clear();
    switch (m_type) {
    case Xml:
        getImagesFromXml(folder);
        break;
    case Csv:
        getImagesFromCsv(folder);
        break;
    case Excel:
        getImagesFromExcel(folder);
        break;
    default:
        break;
    }
    return m_images.keys();
}

// Looks at every record, the header line included. A name is kept only when its extension is a
// media one and the file exists.
void CDatabaseConverter::getImagesFromCsv(const QString &folder)
{
    CCsvReader reader(m_data, m_csvDelimiter, m_csvTextQualifer);
    CCsvReader::Fields fields;
    while (reader.next(&fields)) {
        for (const CCsvReader::Field &field : qAsConst(fields)) {
            const QString value = reader.text(field);
            if (isConverterMediaFile(value))
                addImageIfFile(folder, value);
        }
    }
}

void CDatabaseConverter::getImagesFromXml(const QString &folder)
{
    readXmlRows([&](const CXmlRowReader::Row &fields) {
        for (const CXmlRowReader::Field &field : fields) {
            if (isConverterMediaFile(field.value))
                addImageIfFile(folder, field.value);
        }
        return true;
    });
}

void CDatabaseConverter::getImagesFromExcel(const QString &folder)
{
    // Without a parsed page there are no cells to look at, and the list of references stays empty.
    if (!m_excelParser)
        return;
    const QList<QStringList> rows = m_excelParser->rows();
    for (const QStringList &row : rows) {
        for (const QString &cell : row) {
            if (CExcelParser::isImage(cell))
                addImageIfFile(folder, cell);
        }
    }
}

// Replaces the whole list, so references that getImages() found and the caller does not pass back
// are no longer replaced in a fill.
void CDatabaseConverter::setImages(const QMap<QString, QString> &images)
{
    m_images.clear();
    const QString prefix = m_filePath.isEmpty() ? QString() : sourceFolder() + QLatin1Char('/');
    for (auto it = images.cbegin(); it != images.cend(); ++it) {
        // Callers may pass full paths, while the data holds names relative to the source. For the
        // source "/a/b/c.html" the key "/a/b/pics/x.png" becomes "pics/x.png", the form that
        // replacedValue() compares with.
        QString key = it.key();
        if (!prefix.isEmpty())
            key.remove(prefix);
        // A value that names something outside the source folder is not a media reference.
        if (!CSafePath::isSafeName(key)) {
            qCDebug(lcDatabaseConverter) << "setImages: not a reference inside the source folder:" << key;
            continue;
        }
        m_images.insert(key, it.value());
    }
}
