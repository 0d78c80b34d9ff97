// The converter's imports by kind (CSV and folder listings, spreadsheet web pages, XML), their previews
// and the media references found in the loaded source.
#include "cdatabaseconverter.h"
#include "cdatabaseconverter_p.h"
#include "cdatatablewriter.h"
#include "cexcelparser.h"
#include "csafepath.h"

#include <QDomDocument>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlRecord>
#include <QSqlTableModel>

#include <QVarLengthArray>

#include <algorithm>

namespace {
const QString dataTable = QStringLiteral("data");


QStringList generatedNames(int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names.append(QStringLiteral("field%1").arg(i));
    return names;
}

// One field of a CSV line as a range of the line: its text after the qualifiers around it are removed.
// isNull: the field had no characters at all; collapse: doubled qualifiers inside stand for one.
struct CsvField
{
    int start;
    int length;
    bool isNull;
    bool collapse;
};
using CsvFields = QVarLengthArray<CsvField, 16>;

// The fields of one line as csvCheckString ends them, without copying text, for a one-character delimiter
// and qualifier. False when the line needs the general path: a carriage return that a quoted field takes
// in before a delimiter, or a delimiter that is the qualifier.
bool splitCsvLine(const QChar *data, int size, QChar delimiter, QChar qualifier, CsvFields *fields)
{
    fields->clear();
    if (delimiter == qualifier)
        return false;
    int fieldStart = 0;
    int pos = 0;
    int quotes = 0;
    for (;;) {
        int end = pos;
        for (; end < size && data[end] != delimiter; ++end) {
            if (data[end] == qualifier)
                ++quotes;
        }
        const bool lineEnd = end == size;
        int textEnd = end;
        if (textEnd > fieldStart && data[textEnd - 1] == QLatin1Char('\r')) {
            if (quotes % 2 == 1 && !lineEnd)
                return false;
            --textEnd;
        }
        if (quotes % 2 == 1) {
            if (lineEnd)
                return true; // an unclosed qualifier: the line loses its last field
            pos = end + 1; // the quoted field takes the delimiter in
            continue;
        }
        CsvField field{fieldStart, textEnd - fieldStart, end == fieldStart, quotes > 0};
        if (field.length >= 2 && data[field.start] == qualifier && data[textEnd - 1] == qualifier) {
            ++field.start;
            field.length -= 2;
        }
        fields->append(field);
        if (lineEnd)
            return true;
        fieldStart = pos = end + 1;
        quotes = 0;
    }
}

// Numbers a repeated field name of one XML row: the second "x" becomes "x_1", the third "x_2".
QString countedName(QString name, QMap<QString, int> *counts)
{
    auto it = counts->find(name);
    if (it == counts->end()) {
        counts->insert(name, 1);
        return name;
    }
    ++it.value();
    return name + QLatin1Char('_') + QString::number(it.value() - 1);
}

// The field names of one XML row element's children, with their attribute fields after each.
template<typename Visit>
void visitXmlFields(const QDomNodeList &children, Visit visit)
{
    QMap<QString, int> counts;
    for (int i = 0; i < children.size(); ++i) {
        const QDomNode child = children.at(i);
        const QString name = countedName(child.nodeName(), &counts);
        visit(name, child, QDomAttr());
        const QDomNamedNodeMap attributes = child.attributes();
        for (int a = 0; a < attributes.size(); ++a) {
            const QDomAttr attribute = attributes.item(a).toAttr();
            visit(countedName(name + QLatin1Char(':') + attribute.name(), &counts), child, attribute);
        }
    }
}
}

// CSV

QStringList CDatabaseConverter::csvParseLine(const QString &line, const QString &delimiter,
                                             const QString &qualifier)
{
    QStringList fields;
    CsvFields ranges;
    if (delimiter.size() == 1 && qualifier.size() == 1
        && splitCsvLine(line.constData(), line.size(), delimiter.at(0), qualifier.at(0), &ranges)) {
        for (const CsvField &range : qAsConst(ranges)) {
            QString field = range.isNull ? QString() : line.mid(range.start, range.length);
            if (range.collapse)
                field.replace(qualifier + qualifier, qualifier);
            fields.append(field);
        }
        return fields;
    }
    // The general path, piece by piece between delimiters. A longer delimiter never matches, so the whole
    // line becomes one field.
    QString field;
    const QChar separator = delimiter.size() == 1 ? delimiter.at(0) : QChar();
    int start = 0;
    for (;;) {
        const int at = separator.isNull() ? -1 : line.indexOf(separator, start);
        field += line.midRef(start, (at < 0 ? line.size() : at) - start);
        csvCheckString(&field, &fields, at < 0 ? QChar() : separator, qualifier);
        if (at < 0)
            return fields;
        start = at + 1;
    }
}

void CDatabaseConverter::csvCheckString(QString *field, QStringList *fields, QChar ch,
                                        const QString &qualifier)
{
    if (field->endsWith(QLatin1Char('\r')))
        field->chop(1);
    if (!qualifier.isEmpty()) {
        // An odd number of qualifiers: the field is still inside quotes and takes the delimiter. At the end
        // of a line it never ends, so the line loses its last field.
        if (field->count(qualifier) % 2 == 1) {
            field->append(ch);
            return;
        }
        if (field->size() >= 2 * qualifier.size() && field->startsWith(qualifier)
            && field->endsWith(qualifier)) {
            field->chop(qualifier.size());
            field->remove(0, qualifier.size());
        }
        if (field->contains(qualifier))
            field->replace(qualifier + qualifier, qualifier);
    }
    fields->append(*field);
    field->clear();
}

QString CDatabaseConverter::fixFieldName(QString name)
{
    return name.remove(QLatin1Char('.'));
}

QStringList CDatabaseConverter::csvHeaders() const
{
    if (m_keyValuePair) {
        if (!m_keyValueHeader.isEmpty())
            return m_keyValueHeader.split(QLatin1Char(';'));
        return {QStringLiteral("key"), QStringLiteral("value")};
    }
    if (m_lines.isEmpty() || m_lines.first().isEmpty())
        return {};
    // A folder listing has one path a line, whatever characters the path holds.
    if (m_isFolder)
        return generatedNames(1);
    const QStringList fields = csvParseLine(m_lines.first(), m_csvDelimiter, m_csvTextQualifer);
    if (!m_fieldNames)
        return generatedNames(fields.size());
    QStringList names;
    for (const QString &field : fields)
        names.append(fixFieldName(field));
    return names;
}

QStringList CDatabaseConverter::getCsvRow(int row) const
{
    if (row < 0 || row >= m_lines.size())
        return {};
    return csvParseLine(m_lines.at(row), m_csvDelimiter, m_csvTextQualifer);
}

void CDatabaseConverter::removeFirstLine()
{
    const int end = m_data.indexOf(QLatin1Char('\n'));
    if (end < 0)
        m_data.clear();
    else
        m_data.remove(0, end + 1);
    m_lines = m_data.split(QLatin1Char('\n'));
}

void CDatabaseConverter::applyCsvDefaults()
{
    if (m_csvDelimiter.isEmpty())
        m_csvDelimiter = QStringLiteral(";");
    if (m_csvTextQualifer.isEmpty())
        m_csvTextQualifer = QStringLiteral("\"");
    if (m_lines.isEmpty() || m_lines.first().contains(m_csvDelimiter))
        return;
    for (const char *candidate : {";", ",", "\t"}) {
        if (m_lines.first().contains(QLatin1String(candidate))) {
            m_csvDelimiter = QLatin1String(candidate);
            return;
        }
    }
}

QString CDatabaseConverter::replacedValue(const QString &value) const
{
    if (m_images.isEmpty())
        return value;
    const auto it = m_images.constFind(value);
    return it == m_images.cend() ? value : it.value();
}

bool CDatabaseConverter::fillDatabaseFromCsv()
{
    QElapsedTimer timer;
    timer.start();
    applyCsvDefaults();
    QSqlDatabase db = prepareDatabase();
    if (!db.isOpen())
        return false;
    const QStringList names = csvHeaders();
    if (names.isEmpty()) {
        qCDebug(lcConverter) << "fillDatabaseFromCsv: no field names";
        rollbackDatabase(db);
        return false;
    }
    if (!createTables(db, names))
        return false;
    m_model->setTable(dataTable);
    const QStringList columns = dataColumns();
    CDataTableWriter writer(db, columns);
    if (!writerReady(db, writer))
        return false;
    const bool skipHeader = m_fieldNames && !m_keyValuePair;
    // Lines go straight from the text into the row writer, unless a value may need replacing.
    const bool direct = !m_isFolder && m_images.isEmpty() && m_csvDelimiter.size() == 1
        && m_csvTextQualifer.size() == 1;
    const QChar qualifier = direct ? m_csvTextQualifer.at(0) : QChar();
    CsvFields ranges;
    QElapsedTimer loop;
    loop.start();
    for (int i = skipHeader ? 1 : 0; i < m_lines.size(); ++i) {
        const QString &line = m_lines.at(i);
        bool inserted = true;
        if (direct && splitCsvLine(line.constData(), line.size(), m_csvDelimiter.at(0), qualifier, &ranges)) {
            if (ranges.size() != columns.size() || (names.size() == 1 && (ranges.isEmpty() || ranges.first().length == 0)))
                continue;
            writer.beginRow();
            for (const CsvField &range : qAsConst(ranges)) {
                if (range.isNull)
                    writer.addNull();
                else
                    writer.addText(line.constData() + range.start, range.length,
                                   range.collapse ? qualifier : QChar());
            }
            inserted = writer.insertRow();
        } else {
            QStringList fields = m_isFolder ? QStringList{line}
                                            : csvParseLine(line, m_csvDelimiter, m_csvTextQualifer);
            if (fields.size() != columns.size() || (names.size() == 1 && (fields.isEmpty() || fields.first().isEmpty())))
                continue;
            for (QString &field : fields)
                field = replacedValue(field);
            inserted = writer.insert(fields);
        }
        if (!inserted)
            qCDebug(lcConverter) << "fillDatabaseFromCsv: cannot insert line" << i << writer.error();
        if (!rowWritten(writer, i + 1, m_lines.size()))
            return stopFill(db, writer);
    }
    qCDebug(lcConverter) << "fillDatabaseFromCsv: foreach elapsed" << loop.elapsed();
    loop.restart();
    writer.finish();
    if (!commitDatabase(db))
        return false;
    m_isFolder = false;
    qCDebug(lcConverter) << "fillDatabaseFromCsv: commit elapsed" << loop.elapsed() << "total"
                         << timer.elapsed();
    return true;
}

// Spreadsheet web pages

QStringList CDatabaseConverter::excelHeaders() const
{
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
    if (names.isEmpty()) {
        rollbackDatabase(db);
        return false;
    }
    if (!createTables(db, names))
        return false;
    m_model->setTable(dataTable);
    CDataTableWriter writer(db, dataColumns());
    if (!writerReady(db, writer))
        return false;
    const QList<QStringList> rows = m_excelParser->rows();
    for (int i = 0; i < rows.size(); ++i) {
        QStringList cells = rows.at(i);
        if (cells.size() != names.size())
            continue;
        for (QString &cell : cells)
            cell = replacedValue(cell);
        if (!writer.insert(cells))
            qCDebug(lcConverter) << "fillDatabaseFromExcel: cannot insert row" << i << writer.error();
        if (!rowWritten(writer, i + 1, rows.size()))
            return stopFill(db, writer);
    }
    writer.finish();
    return commitDatabase(db);
}

// XML

QDomNodeList CDatabaseConverter::getXmlNodeList() const
{
    return m_xmlDocument ? m_xmlDocument->elementsByTagName(m_xmlTag) : QDomNodeList();
}

QDomNodeList CDatabaseConverter::getXmlRow(int row) const
{
    const QDomNodeList rows = getXmlNodeList();
    if (row < 0 || row >= rows.size())
        return QDomNodeList();
    return rows.at(row).childNodes();
}

QMap<QString, QString> CDatabaseConverter::getDataFromXmlRow(int row) const
{
    QMap<QString, QString> result;
    visitXmlFields(getXmlRow(row), [&result](const QString &name, const QDomNode &child,
                                             const QDomAttr &attribute) {
        if (!attribute.isNull())
            result.insert(name, attribute.value());
        else if (child.nodeName() == QLatin1String("enclosure"))
            result.insert(name, child.toElement().attribute(QStringLiteral("url")));
        else
            result.insert(name, child.firstChild().nodeValue());
    });
    return result;
}

QStringList CDatabaseConverter::xmlHeaders() const
{
    QStringList result;
    const QDomNodeList rows = getXmlNodeList();
    for (int i = 0; i < rows.size(); ++i) {
        visitXmlFields(rows.at(i).childNodes(), [&result](const QString &name, const QDomNode &,
                                                          const QDomAttr &) { result.append(name); });
    }
    result.removeDuplicates();
    return result;
}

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
    if (m_type != Xml || !m_xmlDocument)
        return {};
    QStringList names;
    xmlTagNameList(m_xmlDocument->documentElement(), &names);
    QStringList distinct = names;
    distinct.removeDuplicates();
    QHash<QString, int> counts;
    for (const QString &name : qAsConst(names))
        ++counts[name];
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
    const QStringList names = xmlHeaders();
    if (!createTables(db, names)) {
        qCDebug(lcConverter) << "Cannot create database";
        return false;
    }
    m_model->setTable(dataTable);
    // Every column, the row id too: a child named like it writes the id.
    const QSqlRecord record = db.record(dataTable);
    QStringList columns;
    QHash<QString, int> position;
    for (int i = 0; i < record.count(); ++i) {
        position.insert(record.fieldName(i), i);
        columns.append(record.fieldName(i));
    }
    CDataTableWriter writer(db, columns);
    if (!writerReady(db, writer))
        return false;
    const int rowCount = getXmlNodeList().size();
    for (int i = 0; i < rowCount; ++i) {
        QStringList values = QVector<QString>(columns.size()).toList();
        const QMap<QString, QString> row = getDataFromXmlRow(i);
        for (auto it = row.cbegin(); it != row.cend(); ++it) {
            const auto column = position.constFind(it.key());
            if (column != position.cend())
                values[column.value()] = replacedValue(it.value());
        }
        if (!writer.insert(values))
            qCDebug(lcConverter) << "fillDatabaseFromXml: cannot insert row" << i << writer.error();
        if (!rowWritten(writer, i + 1, rowCount))
            return stopFill(db, writer);
    }
    writer.finish();
    return commitDatabase(db);
}

// Media references

QString CDatabaseConverter::sourceFolder() const
{
    return m_filePath.section(QLatin1Char('/'), 0, -2);
}

void CDatabaseConverter::addImageIfFile(const QString &folder, const QString &value)
{
    // Only names inside the source folder: an absolute value or one that leaves it is not a reference.
    if (value.isEmpty() || CSafePath::resolve(folder, value).isEmpty())
        return;
    const QFileInfo file(folder + QLatin1Char('/') + value);
    if (file.isFile())
        m_images.insert(value, file.filePath());
}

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

void CDatabaseConverter::getImagesFromCsv(const QString &folder)
{
    const QStringList lines = m_data.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QStringList fields = csvParseLine(line, m_csvDelimiter, m_csvTextQualifer);
        for (const QString &field : fields) {
            if (isConverterMediaFile(field))
                addImageIfFile(folder, field);
        }
    }
}

void CDatabaseConverter::getImagesFromXml(const QString &folder)
{
    const int rowCount = getXmlNodeList().size();
    for (int i = 0; i < rowCount; ++i) {
        const QMap<QString, QString> row = getDataFromXmlRow(i);
        for (const QString &value : row) {
            if (isConverterMediaFile(value))
                addImageIfFile(folder, value);
        }
    }
}

void CDatabaseConverter::getImagesFromExcel(const QString &folder)
{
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

void CDatabaseConverter::setImages(const QMap<QString, QString> &images)
{
    m_images.clear();
    const QString prefix = m_filePath.isEmpty() ? QString() : sourceFolder() + QLatin1Char('/');
    for (auto it = images.cbegin(); it != images.cend(); ++it) {
        QString key = it.key();
        if (!prefix.isEmpty())
            key.remove(prefix);
        // A value that names something outside the source folder is not a media reference.
        if (!CSafePath::isSafeName(key)) {
            qCDebug(lcConverter) << "setImages: not a reference inside the source folder:" << key;
            continue;
        }
        m_images.insert(key, it.value());
    }
}
