// JSON sources: the element selection, the table form and the key/value form that turn a document into CSV
// text for the CSV fill.
#include "cdatabaseconverter.h"
#include "cdatabaseconverter_p.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>
#include <vector>

namespace {
// A JSON value as the table form reads it: objects keep their members in byte order of the names (a
// repeated name keeps its last value), numbers keep whether they were written as integers.
struct JsonNode
{
    enum Kind { Null, Bool, Integer, Real, String, Array, Object };
    Kind kind = Null;
    QByteArray text; // the leaf's text as stored in a cell
    std::vector<JsonNode> elements;
    std::map<QByteArray, JsonNode> members;
};

// A lenient reader in the manner of the common C++ JSON readers: any value may be the root, comments
// ("//" and "/* */") count as white space and text after the root value is ignored.
class JsonReader
{
public:
    explicit JsonReader(const QByteArray &text)
        : m_pos(text.constData())
        , m_end(text.constData() + text.size())
    {}

    bool parse(JsonNode *root) { return readValue(root, 0); }

private:
    static constexpr int maxDepth = 1000;

    bool skipSpace()
    {
        while (m_pos < m_end) {
            const char c = *m_pos;
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                ++m_pos;
            } else if (c == '/' && m_pos + 1 < m_end && m_pos[1] == '/') {
                while (m_pos < m_end && *m_pos != '\n')
                    ++m_pos;
            } else if (c == '/' && m_pos + 1 < m_end && m_pos[1] == '*') {
                const QByteArray rest = QByteArray::fromRawData(m_pos + 2, int(m_end - m_pos - 2));
                const int close = rest.indexOf("*/");
                if (close < 0)
                    return false;
                m_pos += close + 4;
            } else {
                break;
            }
        }
        return m_pos < m_end;
    }

    bool literal(const char *word)
    {
        const qsizetype size = qstrlen(word);
        if (m_end - m_pos < size || qstrncmp(m_pos, word, uint(size)) != 0)
            return false;
        m_pos += size;
        return true;
    }

    bool readValue(JsonNode *node, int depth)
    {
        if (depth > maxDepth || !skipSpace())
            return false;
        switch (*m_pos) {
        case '{':
            return readObject(node, depth);
        case '[':
            return readArray(node, depth);
        case '"':
            node->kind = JsonNode::String;
            return readString(&node->text);
        case 't':
            node->kind = JsonNode::Bool;
            node->text = "true";
            return literal("true");
        case 'f':
            node->kind = JsonNode::Bool;
            node->text = "false";
            return literal("false");
        case 'n':
            node->kind = JsonNode::Null;
            return literal("null");
        default:
            return readNumber(node);
        }
    }

    bool readObject(JsonNode *node, int depth)
    {
        node->kind = JsonNode::Object;
        ++m_pos;
        if (!skipSpace())
            return false;
        if (*m_pos == '}') {
            ++m_pos;
            return true;
        }
        for (;;) {
            QByteArray name;
            if (!skipSpace() || *m_pos != '"' || !readString(&name) || !skipSpace() || *m_pos != ':')
                return false;
            ++m_pos;
            JsonNode value;
            if (!readValue(&value, depth + 1) || !skipSpace())
                return false;
            node->members[name] = std::move(value);
            const char c = *m_pos++;
            if (c == '}')
                return true;
            if (c != ',')
                return false;
        }
    }

    bool readArray(JsonNode *node, int depth)
    {
        node->kind = JsonNode::Array;
        ++m_pos;
        if (!skipSpace())
            return false;
        if (*m_pos == ']') {
            ++m_pos;
            return true;
        }
        for (;;) {
            JsonNode element;
            if (!readValue(&element, depth + 1) || !skipSpace())
                return false;
            node->elements.push_back(std::move(element));
            const char c = *m_pos++;
            if (c == ']')
                return true;
            if (c != ',')
                return false;
        }
    }

    bool readHex4(uint *value)
    {
        if (m_end - m_pos < 4)
            return false;
        bool ok = false;
        *value = QByteArray(m_pos, 4).toUInt(&ok, 16);
        m_pos += 4;
        return ok;
    }

    bool readString(QByteArray *out)
    {
        ++m_pos;
        while (m_pos < m_end) {
            const char c = *m_pos++;
            if (c == '"')
                return true;
            if (c != '\\') {
                out->append(c);
                continue;
            }
            if (m_pos >= m_end)
                return false;
            const char e = *m_pos++;
            switch (e) {
            case '"': case '\\': case '/': out->append(e); break;
            case 'b': out->append('\b'); break;
            case 'f': out->append('\f'); break;
            case 'n': out->append('\n'); break;
            case 'r': out->append('\r'); break;
            case 't': out->append('\t'); break;
            case 'u': {
                uint code = 0;
                if (!readHex4(&code))
                    return false;
                if (code >= 0xD800 && code <= 0xDBFF) {
                    uint low = 0;
                    if (!literal("\\u") || !readHex4(&low) || low < 0xDC00 || low > 0xDFFF)
                        return false;
                    code = 0x10000 + ((code & 0x3FF) << 10) + (low & 0x3FF);
                }
                const char32_t point = code;
                out->append(QString::fromUcs4(&point, 1).toUtf8());
                break;
            }
            default:
                return false;
            }
        }
        return false;
    }

    bool readNumber(JsonNode *node)
    {
        const char *start = m_pos;
        bool isReal = false;
        while (m_pos < m_end && (isdigit(uchar(*m_pos)) || *m_pos == '-' || *m_pos == '+' || *m_pos == '.'
                                 || *m_pos == 'e' || *m_pos == 'E')) {
            if (m_pos != start && !isdigit(uchar(*m_pos)))
                isReal = true;
            ++m_pos;
        }
        const QByteArray text(start, int(m_pos - start));
        if (text.isEmpty() || !isdigit(uchar(text.back())))
            return false;
        bool ok = false;
        if (!isReal) {
            node->kind = JsonNode::Integer;
            node->text = text.startsWith('-') ? QByteArray::number(text.toLongLong(&ok))
                                              : QByteArray::number(text.toULongLong(&ok));
            if (ok)
                return true;
        }
        const double value = text.toDouble(&ok);
        if (!ok)
            return false;
        node->kind = JsonNode::Real;
        node->text = QByteArray::number(value, 'g', 17);
        if (!node->text.contains('.') && !node->text.contains('e'))
            node->text += ".0";
        return true;
    }

    const char *m_pos;
    const char *m_end;
};

using PathTexts = std::vector<std::pair<QByteArray, QByteArray>>;

// The (path, text) pairs of one record: objects by member, arrays by index, leaves with their text.
void flatten(const JsonNode &node, const QByteArray &path, PathTexts *out)
{
    auto child = [&path](const QByteArray &part) { return path.isEmpty() ? part : path + '/' + part; };
    switch (node.kind) {
    case JsonNode::Object:
        for (const auto &member : node.members)
            flatten(member.second, child(member.first), out);
        break;
    case JsonNode::Array:
        for (size_t i = 0; i < node.elements.size(); ++i)
            flatten(node.elements[i], child(QByteArray::number(qulonglong(i))), out);
        break;
    default:
        out->emplace_back(path, node.text);
    }
}

// A cell of the CSV text: line breaks as the characters \\n, quotes doubled, enclosed in quotes.
QByteArray csvCell(QByteArray text)
{
    text.replace('\r', "\\\\n").replace('\n', "\\\\n").replace('"', "\"\"");
    return '"' + text + '"';
}

// The CSV text of the table form, or the single line "JSON parse error".
QByteArray tableCsv(const QByteArray &json)
{
    JsonNode root;
    if (!JsonReader(json).parse(&root))
        return QByteArrayLiteral("JSON parse error");
    std::vector<const JsonNode *> records;
    if (root.kind == JsonNode::Array) {
        for (const JsonNode &element : root.elements)
            records.push_back(&element);
    } else {
        records.push_back(&root);
    }
    std::vector<std::map<QByteArray, QByteArray>> rows;
    std::map<QByteArray, bool> header;
    for (const JsonNode *record : records) {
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
    for (const auto &name : header)
        names.append(name.first);
    QByteArray csv = names.join(';') + "\r\n";
    for (const auto &row : rows) {
        QByteArrayList cells;
        for (const QByteArray &name : qAsConst(names)) {
            const auto it = row.find(name);
            cells.append(it == row.end() ? QByteArray() : csvCell(it->second));
        }
        csv += cells.join(';') + "\r\n";
    }
    return csv;
}

// A value's text in the key/value form, with ";" (the field separator) replaced by ",".
QString keyValueText(const QJsonValue &value)
{
    return value.toVariant().toString().replace(QLatin1Char(';'), QLatin1Char(','));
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
    m_keyValueHeader.clear();
    m_type = Csv;
    m_data = QString::fromUtf8(tableCsv(m_jsonDocument));
    if (m_data.startsWith(QLatin1String("\r\n")))
        m_data.remove(0, 2);
    else if (m_data.startsWith(QLatin1Char('\n')))
        m_data.remove(0, 1);
    m_lines = m_data.split(QLatin1Char('\n'));
}

bool CDatabaseConverter::convertJsonKeyValue(bool checkOnly)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(checkOnly ? m_data.toUtf8() : m_jsonDocument, &error);
    if (error.error != QJsonParseError::NoError) {
        qCDebug(lcConverter) << "convertJsonKeyValue:" << error.errorString();
        return false;
    }
    if (!doc.isObject())
        return false;
    const QJsonObject root = doc.object();
    QString csv;
    QString header;
    bool firstIsScalar = false;
    bool fits = true;
    bool first = true;
    int visited = 0;
    for (auto it = root.begin(); it != root.end() && !(checkOnly && visited == 4); ++it, ++visited) {
        QString line = it.key() + QLatin1Char(';');
        if (it.value().isObject()) {
            if (firstIsScalar)
                fits = false;
            QString keys;
            const QJsonObject record = it.value().toObject();
            for (auto field = record.begin(); field != record.end(); ++field) {
                line += keyValueText(field.value()) + QLatin1Char(';');
                keys += field.key() + QLatin1Char(';');
            }
            if (first)
                header = keys;
            else
                fits = fits && header == keys;
        } else {
            if (first)
                firstIsScalar = true;
            line += keyValueText(it.value());
        }
        if (line.endsWith(QLatin1Char(';')))
            line.chop(1);
        csv += line + QLatin1Char('\n');
        first = false;
    }
    if (checkOnly)
        return root.size() >= 2 && fits;
    if (firstIsScalar) {
        header = QStringLiteral("key;value");
    } else {
        header.chop(1);
        header.prepend(QLatin1String("key;"));
    }
    if (csv.endsWith(QLatin1Char('\n')))
        csv.chop(1);
    m_type = Csv;
    m_data = csv;
    m_keyValueHeader = header;
    m_lines = csv.split(QLatin1Char('\n'));
    return true;
}

bool CDatabaseConverter::checkJsonToArrayWithProperties() const
{
    const QJsonDocument doc = QJsonDocument::fromJson(m_jsonDocument);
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
        for (const QJsonValue &element : QJsonDocument::fromJson(m_jsonDocument).array())
            items.append(wrapped(QStringLiteral("item"), element));
        m_jsonDocument = QJsonDocument(items).toJson(QJsonDocument::Indented);
        return;
    }
    const QString last = parts.last();
    bool isIndex = false;
    const int index = last.toInt(&isIndex);
    const QJsonDocument doc = QJsonDocument::fromJson(m_jsonDocument);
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
    m_lines = out.split(QLatin1Char('\n'));
}
