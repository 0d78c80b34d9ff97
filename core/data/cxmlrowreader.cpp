/*
 * Turns a stream of XML tokens into rows of named fields. The constructor first measures what the
 * document's entities expand into; next() then pulls tokens and passes them to startElement(),
 * endElement() and childNode(), which keep the open elements in m_open and fill the rows in
 * m_pending. A row is handed out once it is complete and at the front, so a nested row waits for
 * the one around it. The first error stays in m_error and ends the reading.
 */
#include "cxmlrowreader.h"

#include "cxmltexttokens.h"

#include <QCoreApplication>

namespace {
// Numbers a repeated field name of one row: the second "x" becomes "x_1", the third "x_2".
QString countedName(const QString &name, QHash<QString, int> *counts)
{
    auto it = counts->find(name);
    if (it == counts->end()) {
        counts->insert(name, 1);
        return name;
    }
    ++it.value();
    return name + QLatin1Char('_') + QString::number(it.value() - 1);
}

// The node names of text, CDATA and comments.
const QString &textName()
{
    // Static because next() passes a QStringRef to this string on to childNode(), and such a
    // reference does not keep the string alive.
    static const QString name = QStringLiteral("#text");
    return name;
}

const QString &cdataName()
{
    static const QString name = QStringLiteral("#cdata-section");
    return name;
}

const QString &commentName()
{
    static const QString name = QStringLiteral("#comment");
    return name;
}

QString tr(const char *text)
{
    return QCoreApplication::translate("CXmlRowReader", text);
}

bool isEntityNameChar(QChar c)
{
    // Looser than XML's own rule for names, since any character from 0x80 on is taken. A name that
    // is not declared is ignored by the callers, so this does not change the count.
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char(':') || c == QLatin1Char('-')
        || c == QLatin1Char('.') || c.unicode() >= 0x80;
}

// Calls visit with the name of every "&name;" of text.
template<typename Visit>
void forEachReference(const QStringRef &text, Visit visit)
{
    const QChar *data = text.constData();
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        if (data[i] != QLatin1Char('&'))
            continue;
        // For "a&lt;b", i is 1 and end stops at 4, so visit gets "lt" and the scan goes on behind
        // the semicolon. A lone "&" or a name without a semicolon is passed over.
        int end = i + 1;
        while (end < size && isEntityNameChar(data[end]))
            ++end;
        if (end < size && end > i + 1 && data[end] == QLatin1Char(';')) {
            visit(QStringRef(text.string(), text.position() + i + 1, end - i - 1));
            i = end;
        }
    }
}

// What the entities expand into: per name its replacement's length with the entities it names expanded;
// -1 for one that names itself (directly or not). limit caps the counting.
class EntityLengths
{
public:
    EntityLengths(const QXmlStreamEntityDeclarations &declarations, qint64 limit)
        : m_limit(limit)
    {
        // An entity with a system or public id has its text outside the document, so there is no
        // replacement here to measure.
        for (const QXmlStreamEntityDeclaration &declaration : declarations) {
            if (declaration.systemId().isEmpty() && declaration.publicId().isEmpty())
                m_values.insert(declaration.name().toString(), declaration.value().toString());
        }
    }
    bool isEmpty() const { return m_values.isEmpty(); }
    bool contains(const QStringRef &name) const { return m_values.contains(name.toString()); }
    // The characters of the inner references stay in the sum, which makes it an upper estimate:
    // with a = "xy" and b = "&a;&a;", b counts 6 + 2 + 2 = 10 although it expands into 4. Results
    // are kept in m_lengths, so an entity named many times is expanded once.
    qint64 length(const QString &name)
    {
        const auto known = m_lengths.constFind(name);
        if (known != m_lengths.cend())
            return known.value();
        m_lengths.insert(name, -1); // while it is being counted: a reference back to it is a loop
        const QString value = m_values.value(name);
        qint64 total = value.size();
        bool loop = false;
        forEachReference(QStringRef(&value), [&](const QStringRef &inner) {
            if (loop || !m_values.contains(inner.toString()))
                return;
            const qint64 innerLength = length(inner.toString());
            loop = innerLength < 0;
            // Capped at each addition: entities that double the one before would otherwise
            // overflow 64 bits after some sixty levels.
            total = qMin(m_limit, total + innerLength);
        });
        const qint64 result = loop ? -1 : total;
        m_lengths.insert(name, result);
        return result;
    }

private:
    QHash<QString, QString> m_values;
    QHash<QString, qint64> m_lengths;
    qint64 m_limit;
};
} // namespace

QString CXmlRowReader::checkEntities(const QString &text)
{
    // Only the prolog is read, fed a piece at a time: it ends at the document type or the root element.
    QXmlStreamReader prolog;
    prolog.setNamespaceProcessing(false);
    constexpr int piece = 65536;
    int fed = 0;
    for (;;) {
        const QXmlStreamReader::TokenType token = prolog.readNext();
        // The reader reports a premature end when it has no data yet or a piece ends inside a
        // token. It recovers from this error once more data is added, unlike from the others.
        if (prolog.error() == QXmlStreamReader::PrematureEndOfDocumentError && fed < text.size()) {
            int length = qMin(piece, text.size() - fed);
            // A piece must not end between the halves of a surrogate pair, so a high surrogate at
            // its end takes the next unit along.
            if (fed + length < text.size() && text.at(fed + length - 1).isHighSurrogate())
                ++length;
            prolog.addData(text.mid(fed, length));
            fed += length;
            continue;
        }
        if (token == QXmlStreamReader::DTD)
            break;
        if (token == QXmlStreamReader::StartElement || prolog.hasError())
            return QString(); // no document type, no entities of its own (an error shows when read)
    }
    // One more than the bound, so that a length cut off at the limit still counts as too long in
    // the comparison below.
    EntityLengths lengths(prolog.entityDeclarations(), maxExpansion + 1);
    if (lengths.isEmpty())
        return QString();
    qint64 total = 0;
    bool loop = false;
    // The whole text is scanned, the document type included, so references inside the entity
    // declarations are added once more.
    forEachReference(QStringRef(&text), [&](const QStringRef &name) {
        if (loop || total > maxExpansion || !lengths.contains(name))
            return;
        const qint64 length = lengths.length(name.toString());
        loop = length < 0;
        total += length;
    });
    if (loop)
        return tr("an entity refers to itself");
    if (total > maxExpansion)
        return tr("entities expand into more than %1 characters").arg(maxExpansion);
    return QString();
}

// m_reader refers to *m_tokens, so m_tokens must stay declared before it. m_textLeft is the budget
// countText() draws on while reading: the source's own length plus what entities may add. It holds
// independently of the estimate made by checkEntities().
CXmlRowReader::CXmlRowReader(const QString &text, const QString &rowTag, std::unique_ptr<CXmlTokens> tokens)
    : m_tokens(tokens ? std::move(tokens) : std::make_unique<CXmlTextTokens>(text))
    , m_reader(*m_tokens)
    , m_tag(rowTag)
    , m_textLeft(text.size() + maxExpansion)
{
    const QString entities = checkEntities(text);
    if (!entities.isEmpty())
        m_error = entities;
}

CXmlRowReader::~CXmlRowReader() = default;

// The empty tag matches no element, so no row is ever pending and the first next() runs through
// the whole document before it answers false.
QString CXmlRowReader::check(const QString &text)
{
    CXmlRowReader reader(text, QString());
    Row row;
    while (reader.next(&row)) {
    }
    return reader.error();
}

bool CXmlRowReader::isRowTag(const QStringRef &name) const
{
    return !m_tag.isEmpty() && name == m_tag;
}

// Keeps the first error. After a refusal by startElement() or countText(), a later error of the
// token reader does not replace the cause.
void CXmlRowReader::fail(const QString &text)
{
    if (m_error.isEmpty()) {
        m_error = tr("%1 (line %2, column %3)")
                      .arg(text)
                      .arg(m_reader.lineNumber())
                      .arg(m_reader.columnNumber());
    }
}

bool CXmlRowReader::countText(qint64 length)
{
    m_textLeft -= length;
    if (m_textLeft >= 0)
        return true;
    fail(tr("entities expand into more than %1 characters").arg(maxExpansion));
    return false;
}

// Answers an index and not a pointer, because fields added later can move the storage of the row.
int CXmlRowReader::addField(PendingRow *row, const QStringRef &raw, const QString &owner, const QString &value)
{
    const int k = row->fields.size();
    // Rows of a document are mostly alike: while a row's names follow those of the row it follows, its
    // names are taken from there without being made or counted again.
    if (row->matched == k && k < row->follows.size()) {
        const NameEntry &entry = row->follows.at(k);
        // The stored number is right only because all names before it matched as well: "x_1"
        // presupposes an earlier "x" in this row.
        if (entry.raw == raw && entry.owner == owner) {
            row->fields.append({entry.counted, value});
            row->matched = k + 1;
            return k;
        }
    }
    if (row->matched >= 0) {
        // From here on the names differ: the repeats so far are counted for the rest of the row.
        row->names = row->follows.mid(0, k);
        for (int i = 0; i < k; ++i)
            ++row->counts[row->names.at(i).base];
        row->matched = -1;
    }
    NameEntry entry;
    entry.raw = raw.toString();
    entry.owner = owner;
    // An attribute "id" of the second "link" child has the owner "link_1" and becomes "link_1:id".
    // A node keeps its raw name.
    entry.base = owner.isNull() ? entry.raw : owner + QLatin1Char(':') + entry.raw;
    entry.counted = countedName(entry.base, &row->counts);
    row->names.append(entry);
    row->fields.append({entry.counted, value});
    return k;
}

void CXmlRowReader::childNode(const QStringRef &name, const QString &value, bool text)
{
    if (m_open.isEmpty())
        return; // outside the root element
    Open &parent = m_open.last();
    const bool continuesText = text && parent.textOpen;
    // Only the first child node sets the value. Text that arrives in several tokens is joined, "a"
    // and "b" to "ab". With text, a comment and more text the value stays the first text, since
    // the comment clears valueOpen.
    if (parent.valueRow) {
        QString &fieldValue = parent.valueRow->fields[parent.valueField].value;
        if (!parent.hasChild) {
            fieldValue = value;
            parent.valueOpen = text;
        } else if (continuesText && parent.valueOpen) {
            fieldValue += value;
        } else {
            parent.valueOpen = false;
        }
    }
    // A direct child of a row is a field of its own without a value. Further pieces of the same
    // text must not add a second "#text" field.
    if (parent.row && !continuesText)
        addField(parent.row, name, QString(), QString());
    parent.hasChild = true;
    parent.textOpen = text;
}

void CXmlRowReader::startElement()
{
    if (m_open.size() >= maxDepth) {
        fail(tr("elements nested deeper than %1 levels").arg(maxDepth));
        return;
    }
    const QStringRef name = m_reader.qualifiedName();
    const QXmlStreamAttributes attributes = m_reader.attributes();
    // Attribute values can hold expanded entities too, so they are charged to the same budget as
    // text, before the row or the stack changes.
    for (const QXmlStreamAttribute &attribute : attributes) {
        if (!countText(attribute.value().size()))
            return;
    }
    Open element;
    if (!m_open.isEmpty()) {
        Open &parent = m_open.last();
        if (parent.valueRow && !parent.hasChild)
            parent.valueRow->fields[parent.valueField].value = QString(); // an element has no value
        parent.valueOpen = false;
        parent.hasChild = true;
        parent.textOpen = false;
        if (PendingRow *row = parent.row) {
            const bool enclosure = name == QLatin1String("enclosure");
            const int field = addField(row, name, QString(),
                                       enclosure ? attributes.value(QLatin1String("url")).toString() : QString());
            // An enclosure already has its value from the attribute. Without a valueRow its child
            // nodes cannot overwrite it.
            if (!enclosure) {
                element.valueRow = row;
                element.valueField = field;
            }
            // A copy and not a reference, because the addField() calls below can move the fields.
            const QString owner = row->fields.at(field).name;
            for (const QXmlStreamAttribute &attribute : attributes)
                addField(row, attribute.qualifiedName(), owner, attribute.value().toString());
        }
    }
    // A row tag inside another row counts twice: as a field of the outer row, added above, and as
    // a row of its own.
    if (isRowTag(name)) {
        // The open elements hold pointers into m_pending. A deque keeps them valid while rows are
        // added at the back and removed at the front; a vector would not.
        m_pending.emplace_back();
        element.row = &m_pending.back();
        element.row->follows = m_template;
        element.row->fields.reserve(m_template.size());
        for (const QXmlStreamAttribute &attribute : attributes)
            addField(element.row, attribute.qualifiedName(), m_tag, attribute.value().toString());
    }
    m_open.append(element);
}

void CXmlRowReader::endElement()
{
    if (m_open.isEmpty())
        return;
    if (PendingRow *row = m_open.last().row) {
        row->complete = true;
        // A row that matched throughout has no names of its own, so the template stays, even when
        // the row was shorter than the template.
        if (row->matched < 0)
            m_template = row->names;
    }
    m_open.removeLast();
}

bool CXmlRowReader::next(Row *row)
{
    for (;;) {
        if (!m_error.isEmpty())
            return false;
        // Looked at before the next token is read and before the end is tested: closing an outer
        // row can complete several rows at once, and they go out one per call.
        if (!m_pending.empty() && m_pending.front().complete) {
            *row = std::move(m_pending.front().fields);
            m_pending.pop_front();
            return true;
        }
        if (m_reader.atEnd())
            return false;
        switch (m_reader.readNext()) {
        case QXmlStreamReader::StartElement:
            startElement();
            break;
        case QXmlStreamReader::EndElement:
            endElement();
            break;
        case QXmlStreamReader::Characters:
            if (!countText(m_reader.text().size()))
                break;
            // White space alone is no node, but behind text it belongs to that text: "a" followed
            // by " " gives "a ".
            if (m_reader.isCDATA())
                childNode(QStringRef(&cdataName()), m_reader.text().toString(), false);
            else if (!m_reader.isWhitespace() || (!m_open.isEmpty() && m_open.last().textOpen))
                childNode(QStringRef(&textName()), m_reader.text().toString(), true);
            break;
        case QXmlStreamReader::Comment:
            childNode(QStringRef(&commentName()), m_reader.text().toString(), false);
            break;
        case QXmlStreamReader::ProcessingInstruction:
            childNode(m_reader.processingInstructionTarget(), m_reader.text().toString(), false);
            break;
        // A reference the reader left unexpanded becomes a node named after the entity, without a
        // value.
        case QXmlStreamReader::EntityReference:
            childNode(m_reader.qualifiedName(), QString(), false);
            break;
        default:
            break;
        }
        // An error token falls to the default case above and is recorded here with its place; the
        // test at the top of the loop then ends the reading.
        if (m_reader.hasError())
            fail(m_reader.errorString());
    }
}
