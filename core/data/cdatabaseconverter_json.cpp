// JSON sources: the element selection, the table form and the key/value form that turn a document into CSV
// text for the CSV fill.
#include "cdatabaseconverter.h"
#include "cdatabaseconverter_p.h"
#include "utilities/cjsontext.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVector>

#include <json/json.h>

#include <map>
#include <vector>

namespace {
using PathTexts = std::vector<std::pair<QByteArray, QByteArray>>;

QByteArray bytes(const std::string &text)
{
    return QByteArray(text.data(), int(text.size()));
}

// The (path, text) pairs of one record: objects by member (in byte order of the names), arrays by index,
// leaves with their text. A record that is a plain value is one field named "item", as an element path
// wraps such values ({"item": value}).
void flatten(const Json::Value &node, const QByteArray &path, PathTexts *out)
{
    auto child = [&path](const QByteArray &part) { return path.isEmpty() ? part : path + '/' + part; };
    if (node.isObject()) {
        for (auto it = node.begin(); it != node.end(); ++it)
            flatten(*it, child(bytes(it.name())), out);
    } else if (node.isArray()) {
        for (Json::ArrayIndex i = 0; i < node.size(); ++i)
            flatten(node[i], child(QByteArray::number(i)), out);
    } else {
        out->emplace_back(path.isEmpty() ? QByteArrayLiteral("item") : path, bytes(node.asString()));
    }
}

// Reads the document leniently: comments allowed, any value as the root, text after the root ignored.
bool parseJson(const QByteArray &json, Json::Value *root)
{
    Json::Reader reader(Json::Features::all());
    try {
        return reader.parse(json.constData(), json.constData() + json.size(), *root, true);
    } catch (const Json::Exception &) {
        return false; // nesting deeper than the reader allows
    }
}

// A cell of the CSV text: line breaks as the characters \\n, quotes doubled, enclosed in quotes.
QByteArray csvCell(QByteArray text)
{
    text.replace('\r', "\\\\n").replace('\n', "\\\\n").replace('"', "\"\"");
    return '"' + text + '"';
}

// A field that the CSV reader gives back as text unchanged: quotes doubled, enclosed in quotes.
QString quotedField(QString text)
{
    return QLatin1Char('"') + text.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// The table form: the CSV text and its column names, the keys as they are. The text's header line only
// holds the line's place (the names are quoted, so it is one record of that many fields); the fill takes
// the names from the list, so a key holding the delimiter, a quote or a line break names one column.
struct TableForm
{
    QByteArray csv;
    QStringList names;
};

// The table form, or the single column "JSON parse error" without rows.
TableForm tableCsv(const QByteArray &json)
{
    Json::Value root;
    if (!parseJson(json, &root))
        return {QByteArrayLiteral("JSON parse error"), {QStringLiteral("JSON parse error")}};
    std::vector<const Json::Value *> records;
    std::map<QByteArray, bool> header;
    if (root.isArray()) {
        for (const Json::Value &element : root)
            records.push_back(&element);
    } else if (root.isNull()) {
        header.emplace(QByteArrayLiteral("item"), true); // the document null: one column, no record
    } else {
        records.push_back(&root);
    }
    std::vector<std::map<QByteArray, QByteArray>> rows;
    for (const Json::Value *record : records) {
        PathTexts pairs;
        flatten(*record, QByteArray(), &pairs);
        std::map<QByteArray, QByteArray> row;
        for (const auto &pair : pairs) {
            row.emplace(pair.first, pair.second); // the first pair of a path counts
            header.emplace(pair.first, true);
        }
        rows.push_back(std::move(row));
    }
    QByteArrayList names;
    TableForm form;
    QByteArrayList headerLine;
    for (const auto &name : header) {
        names.append(name.first);
        form.names.append(QString::fromUtf8(name.first.constData(), name.first.size()));
        headerLine.append(quotedField(form.names.last()).toUtf8());
    }
    QByteArray &csv = form.csv;
    csv = headerLine.join(';') + "\r\n";
    for (const auto &row : rows) {
        QByteArrayList cells;
        for (const QByteArray &name : qAsConst(names)) {
            const auto it = row.find(name);
            cells.append(it == row.end() ? QByteArray() : csvCell(it->second));
        }
        csv += cells.join(';') + "\r\n";
    }
    return form;
}

// A value's field in the key/value form: its text, with ";" replaced by "," as the form always had it,
// quoted; null as an empty field (NULL in the table).
QString keyValueField(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return QString();
    return quotedField(value.toVariant().toString().replace(QLatin1Char(';'), QLatin1Char(',')));
}

// The object {key: value}.
QJsonObject wrapped(const QString &key, const QJsonValue &value)
{
    return QJsonObject{{key, value}};
}

// An array element selected by index: itself when an object, else wrapped as {"item": element}.
QJsonObject selectedElement(const QJsonValue &element)
{
    return element.isObject() ? element.toObject() : wrapped(QStringLiteral("item"), element);
}
}

void CDatabaseConverter::convertToCsv()
{
    // The CSV fill reads both forms with these options, whatever a record set for other sources.
    m_csvDelimiter = QStringLiteral(";");
    m_csvTextQualifer = QStringLiteral("\"");
    if (m_keyValuePair) {
        convertJsonKeyValue(false);
        return;
    }
    m_type = Csv;
    const TableForm form = tableCsv(m_jsonDocument);
    m_convertedNames = form.names;
    // The whole array: a NUL in a value or a name is a character of the text, not its end.
    m_data = QString::fromUtf8(form.csv.constData(), form.csv.size());
    if (m_data.startsWith(QLatin1String("\r\n")))
        m_data.remove(0, 2);
    else if (m_data.startsWith(QLatin1Char('\n')))
        m_data.remove(0, 1);
}

bool CDatabaseConverter::convertJsonKeyValue(bool checkOnly)
{
    QJsonParseError error;
    const QJsonDocument doc = CJsonText::parse(checkOnly ? m_data.toUtf8() : m_jsonDocument, &error);
    if (error.error != QJsonParseError::NoError) {
        qCDebug(lcDatabaseConverter) << "convertJsonKeyValue:" << error.errorString();
        return false;
    }
    if (!doc.isObject())
        return false;
    const QJsonObject root = doc.object();
    if (checkOnly) {
        // The form fits an object of at least two members whose first four are records with the same
        // members, or plain values.
        QStringList firstKeys;
        bool firstIsScalar = false;
        bool fits = true;
        int visited = 0;
        for (auto it = root.begin(); it != root.end() && visited < 4; ++it, ++visited) {
            if (!it.value().isObject()) {
                firstIsScalar = firstIsScalar || visited == 0;
                continue;
            }
            const QStringList keys = it.value().toObject().keys();
            fits = fits && !firstIsScalar && (visited == 0 || keys == firstKeys);
            if (visited == 0)
                firstKeys = keys;
        }
        return root.size() >= 2 && fits;
    }
    // The columns: "key", then the members of the records by name, the first record's first and the
    // others' as they first appear, so each value lands under its own member's name.
    const bool firstIsScalar = !root.isEmpty() && !root.begin().value().isObject();
    QStringList names;
    QHash<QString, int> column;
    if (!firstIsScalar) {
        for (auto it = root.begin(); it != root.end(); ++it) {
            const QJsonObject record = it.value().toObject();
            for (auto field = record.begin(); field != record.end(); ++field) {
                if (!column.contains(field.key())) {
                    column.insert(field.key(), names.size());
                    names.append(field.key());
                }
            }
        }
    }
    QString csv;
    QStringList cells;
    for (auto it = root.begin(); it != root.end(); ++it) {
        cells = QStringList{quotedField(it.key())};
        if (it.value().isObject() && !firstIsScalar) {
            const QJsonObject record = it.value().toObject();
            QVector<QString> values(names.size());
            for (auto field = record.begin(); field != record.end(); ++field)
                values[column.value(field.key())] = keyValueField(field.value());
            cells += values.toList();
        } else {
            // A plain value is the member's one value, under the first column after the key.
            cells.append(keyValueField(it.value()));
        }
        csv += cells.join(QLatin1Char(';')) + QLatin1Char('\n');
    }
    if (csv.endsWith(QLatin1Char('\n')))
        csv.chop(1);
    m_type = Csv;
    m_data = csv;
    m_convertedNames = QStringList{QStringLiteral("key")};
    m_convertedNames += firstIsScalar ? QStringList{QStringLiteral("value")} : names;
    return true;
}

bool CDatabaseConverter::checkJsonToArrayWithProperties() const
{
    const QJsonDocument doc = CJsonText::parse(m_jsonDocument);
    return doc.isArray() && !doc.array().isEmpty() && !doc.array().first().isObject();
}

QJsonObject CDatabaseConverter::recursiveGetTag(QStringList path, const QJsonObject &object, bool lastIsIndex)
{
    if (path.size() <= 1 || (path.size() <= 2 && lastIsIndex))
        return object;
    const QJsonObject next = object.value(path.takeFirst()).toObject();
    return recursiveGetTag(path, next, lastIsIndex);
}

void CDatabaseConverter::updateJson()
{
    const QStringList parts = m_jsonElement.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty()) {
        if (!checkJsonToArrayWithProperties())
            return;
        QJsonArray items;
        for (const QJsonValue &element : CJsonText::parse(m_jsonDocument).array())
            items.append(wrapped(QStringLiteral("item"), element));
        m_jsonDocument = QJsonDocument(items).toJson(QJsonDocument::Indented);
        return;
    }
    const QString last = parts.last();
    bool isIndex = false;
    const int index = last.toInt(&isIndex);
    const QJsonDocument doc = CJsonText::parse(m_jsonDocument);
    QJsonDocument result;
    if (doc.isObject()) {
        const QJsonObject holder = recursiveGetTag(parts, doc.object(), isIndex);
        if (isIndex && parts.size() > 1) {
            const QJsonValue list = holder.value(parts.at(parts.size() - 2));
            if (list.isArray())
                result = QJsonDocument(selectedElement(list.toArray().at(index)));
        } else {
            const QJsonValue value = holder.value(last);
            if (value.isArray()) {
                QJsonArray array = value.toArray();
                if (!array.isEmpty() && !array.first().isObject()) {
                    QJsonArray objects;
                    for (const QJsonValue &element : qAsConst(array))
                        objects.append(wrapped(last, element));
                    array = objects;
                }
                result = QJsonDocument(array);
            } else if (value.isObject()) {
                result = QJsonDocument(value.toObject());
            } else {
                // A missing member reads as null.
                result = QJsonDocument(wrapped(last, value.isUndefined() ? QJsonValue() : value));
            }
        }
    } else if (doc.isArray()) {
        if (!isIndex)
            return;
        result = QJsonDocument(selectedElement(doc.array().at(index)));
    } else {
        return;
    }
    m_jsonDocument = result.isNull() ? QByteArray() : result.toJson(QJsonDocument::Indented);
}

void CDatabaseConverter::returnDefaultJson()
{
    m_type = Json;
    m_jsonDocument = m_defaultJsonDocument;
}

void CDatabaseConverter::replaceOnJson()
{
    const QStringList lines = m_data.split(QLatin1Char('\n'));
    const int columns = lines.first().split(QLatin1Char(';')).size();
    QString out;
    for (int c = 0; c < columns; ++c) {
        for (int i = 0; i + 1 < lines.size(); ++i) {
            // A shorter line gives an empty cell rather than reading past its fields.
            out += lines.at(i).split(QLatin1Char(';')).value(c);
            out += i + 2 == lines.size() ? QLatin1Char('\n') : QLatin1Char(';');
        }
    }
    m_data = out;
}
