/*
 * Splits delimited text into records without copying it. Each next() call has readField() record
 * positions and flags for one record's fields, and text() turns such a field into a string on
 * demand. Positions point into the caller's text, so its buffer must outlive the reader and stay
 * unchanged.
 */
#include "ccsvreader.h"

#include <QStringList>
#include <QStringView>

// A delimiter that is not exactly one character turns splitting off: with "ab" each record is one
// field. A qualifier equal to the delimiter is dropped, otherwise each delimiter would open a
// quoted field.
CCsvReader::CCsvReader(const QString &text, const QString &delimiter, const QString &qualifier)
    : m_data(text.constData())
    , m_size(text.size())
    , m_delimiter(delimiter.size() == 1 ? delimiter.at(0) : QChar())
    , m_qualifier(qualifier == delimiter ? QString() : qualifier)
{
}

bool CCsvReader::qualifierAt(int pos) const
{
    const int length = m_qualifier.size();
    if (length == 0 || pos + length > m_size)
        return false;
    if (length == 1)
        return m_data[pos] == m_qualifier.at(0);
    return QStringView(m_data + pos, length) == m_qualifier;
}

int CCsvReader::plainEnd(int pos) const
{
    const bool delimited = !m_delimiter.isNull();
    while (pos < m_size) {
        const QChar c = m_data[pos];
        if (c == QLatin1Char('\n') || (delimited && c == m_delimiter))
            break;
        ++pos;
    }
    return pos;
}

// Leaves m_pos on the delimiter or line feed that ended the field, or at the end of the text;
// next() steps over it.
void CCsvReader::readField(Fields *fields)
{
    const int start = m_pos;
    auto withoutReturn = [this, start](int end) {
        return end > start && m_data[end - 1] == QLatin1Char('\r') ? end - 1 : end;
    };
    auto containsQualifier = [this](int from, int to) {
        for (int i = from; i < to; ++i) {
            if (qualifierAt(i))
                return true;
        }
        return false;
    };
    if (!qualifierAt(start)) {
        const int end = plainEnd(start);
        const int textEnd = withoutReturn(end);
        // An empty unquoted field is null while a quoted one is only empty: in a,,"" the second is
        // null and the third is not.
        fields->append({start, textEnd - start, textEnd == start, containsQualifier(start, textEnd)});
        m_pos = end;
        return;
    }
    const int q = m_qualifier.size();
    const QChar first = m_qualifier.at(0);
    int i = start + q;
    bool doubled = false;
    for (;;) {
        while (i < m_size && (m_data[i] != first || !qualifierAt(i)))
            ++i;
        if (i >= m_size) {
            // Never closed: the rest of the line as written, so the records after it are still read.
            int end = start;
            while (end < m_size && m_data[end] != QLatin1Char('\n'))
                ++end;
            fields->append({start, withoutReturn(end) - start, false, true});
            m_pos = end;
            m_unclosed = true;
            return;
        }
        // Two qualifiers in a row are content. In "a""b",c the scan jumps from 2 to 4, stops at 5
        // and stores start 1, length 4; text() then gives a"b.
        if (!qualifierAt(i + q))
            break;
        doubled = true;
        i += 2 * q;
    }
    int after = i + q;
    if (after < m_size && m_data[after] == QLatin1Char('\r')
        && (after + 1 == m_size || m_data[after + 1] == QLatin1Char('\n'))) {
        fields->append({start + q, i - start - q, false, doubled});
        m_pos = after + 1;
        return;
    }
    if (after == m_size || m_data[after] == QLatin1Char('\n')
        || (!m_delimiter.isNull() && m_data[after] == m_delimiter)) {
        fields->append({start + q, i - start - q, false, doubled});
        m_pos = after;
        return;
    }
    // Text after the closing qualifier: the field is everything up to the delimiter, as written.
    const int end = plainEnd(after);
    // Searching from after the closing qualifier keeps quoted delimiters: "a,b"c,d gives "a,b"c
    // and then d.
    fields->append({start, withoutReturn(end) - start, false, true});
    m_pos = end;
}

bool CCsvReader::next(Fields *fields)
{
    fields->clear();
    m_fieldCount = 0;
    m_unclosed = false;
    if (m_pos >= m_size)
        return false;
    for (;;) {
        readField(fields);
        // Fields beyond maxFields are still parsed and counted but dropped, so the next record
        // starts at the right place.
        if (++m_fieldCount > maxFields)
            fields->removeLast();
        if (m_pos < m_size && !m_delimiter.isNull() && m_data[m_pos] == m_delimiter) {
            // A delimiter promises another field, so "a," yields two, the last one null.
            ++m_pos;
            continue;
        }
        if (m_pos < m_size)
            ++m_pos; // the line feed that ends the record
        return true;
    }
}

QString CCsvReader::text(const Field &field) const
{
    if (field.isNull)
        return QString();
    QString result(m_data + field.start, field.length);
    if (field.collapse && !m_qualifier.isEmpty())
        result.replace(m_qualifier + m_qualifier, m_qualifier);
    return result;
}

QStringList CCsvReader::parseLine(const QString &line, const QString &delimiter, const QString &qualifier)
{
    CCsvReader reader(line, delimiter, qualifier);
    Fields fields;
    QStringList result;
    // Only the first record is returned, and an empty line gives an empty list.
    if (!reader.next(&fields))
        return result;
    for (const Field &field : qAsConst(fields))
        result.append(reader.text(field));
    return result;
}
