// Reads the records of a delimited text one after the other, as spreadsheets write them: a field that
// starts with the qualifier is quoted and may hold the delimiter, doubled qualifiers (one qualifier each)
// and line breaks (LF or CRLF); any other field ends at the delimiter or the line's end. Fields are ranges
// of the text, so a fill copies nothing it does not store.
#pragma once

#include "coreglobal.h"

#include <QString>
#include <QVarLengthArray>

class CORE_EXPORT CCsvReader
{
public:
    // One field as a range of the text. isNull: an unquoted field without characters. collapse: doubled
    // qualifiers inside stand for one.
    struct Field
    {
        int start;
        int length;
        bool isNull;
        bool collapse;
    };
    using Fields = QVarLengthArray<Field, 16>;

    // A delimiter of other than one character never matches: each record is then one field. An empty
    // qualifier, or one equal to the delimiter, quotes nothing. text must outlive the reader.
    CCsvReader(const QString &text, const QString &delimiter, const QString &qualifier);

    // A record's fields beyond this many are read and counted but not kept: no table holds as many
    // columns, and a line of millions of fields is read in bounded memory.
    static constexpr int maxFields = 2000;

    // The fields of the next record (the first maxFields of them); false at the end of the text. A quoted
    // field that is never closed holds the rest of its line as written, and its record ends there.
    bool next(Fields *fields);
    // The fields of the record last read, those left out beyond maxFields included.
    int fieldCount() const { return m_fieldCount; }
    // Whether a quoted field of the record last read is never closed (it runs to the end of the text).
    bool hasUnclosedQuote() const { return m_unclosed; }
    // The field's text, doubled qualifiers collapsed; a null text for a null field.
    QString text(const Field &field) const;
    // The characters of the text read so far, which the next record starts after.
    int position() const { return m_pos; }
    // The qualifier when it is one character (a fill may collapse while it copies), else a null character.
    QChar singleQualifier() const { return m_qualifier.size() == 1 ? m_qualifier.at(0) : QChar(); }
    // Whether the record is an empty line (one null field).
    static bool isBlank(const Fields &fields) { return fields.size() == 1 && fields.at(0).isNull; }

    // The fields of the text's first record (a line, or more where a quoted field holds line breaks).
    static QStringList parseLine(const QString &line, const QString &delimiter, const QString &qualifier);

private:
    bool qualifierAt(int pos) const;
    // Where the unquoted text from pos ends: at the delimiter, the line feed or the end of the text.
    int plainEnd(int pos) const;
    // Reads the field at m_pos, appends it (unless the record has its maxFields) and leaves m_pos on what
    // ends it.
    void readField(Fields *fields);

    const QChar *m_data;
    int m_size;
    int m_pos = 0;
    int m_fieldCount = 0;
    bool m_unclosed = false;
    QChar m_delimiter;
    QString m_qualifier;
};
