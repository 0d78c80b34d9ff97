// Bounds for XML readers over outside input. Entity declarations are refused: expanding a few of them
// fills any memory, and no file of this system declares one. So is nesting beyond a depth: readers and the
// trees built from their input recurse once per level; and so is an element with more attributes than a
// bound, since parsers compare an element's attributes pairwise. The bytes of a document can be checked
// before a parser reads them, so that what the parser holds at once stays bounded: a start tag with too
// many attributes, or a text run or any markup (an attribute value, a comment, a document type...) longer
// than a bound, is refused there.
#pragma once

#include "coreglobal.h"

#include <QString>

class QXmlStreamReader;

class CORE_EXPORT CXmlGuard
{
public:
    static constexpr int defaultMaxDepth = 1000;
    static constexpr int maxAttributes = 1000;
    // In UTF-16 code units, as a QString holds it: 32 MiB of memory.
    static constexpr int maxValueLength = 16 * 1024 * 1024;

    explicit CXmlGuard(int maxDepth = defaultMaxDepth);

    // Checks the token the reader has just read; raises an error on the reader (and returns false) when
    // the token is refused.
    bool check(QXmlStreamReader *xml);
    int depth() const { return m_depth; }

    // Checks the next size bytes of a document's UTF-8 text, given in order in pieces of any size: the
    // number of them that are accepted, less than size once the bytes are refused (bytesError() says
    // why; nothing is accepted after that).
    int checkBytes(const char *data, int size);
    // Empty while the bytes are accepted.
    QString bytesError() const { return m_bytesError; }

    // Reads the rest of the stream, checking every token; false when the reader ends with an error.
    static bool scan(QXmlStreamReader *xml, int maxDepth = defaultMaxDepth);
    // The error texts of a refused depth (also for readers that count their levels themselves), of an
    // element with too many attributes and of a value or markup too long.
    static QString tooDeepText(int maxDepth);
    static QString tooManyAttributesText();
    static QString tooLongText();
    // Reads tokens up to the root element's start, checking them; false on an error or when there is none.
    static bool readProlog(QXmlStreamReader *xml);

private:
    // Where the byte check is: in text, in a start or end tag, in other markup (comments, CDATA,
    // processing instructions, declarations) or in quotes.
    enum class Bytes : quint8 {
        Text,
        Open,            // after "<"
        StartTag,
        StartTagQuoted,
        EndTag,
        Bang,            // after "<!"
        BangDash,        // after "<!-"
        Comment,
        CData,
        Instruction,
        Declaration,
        DeclarationQuoted,
        DeclarationComment,
        DeclarationInstruction,
    };
    bool refuseBytes(const QString &text);
    // Move the byte check past one byte; false when it refuses it.
    bool checkByte(uchar c);
    bool startTagByte(uchar c);
    bool declarationByte(uchar c);
    void endMarkup();

    int m_maxDepth;
    int m_depth = 0;

    Bytes m_bytes = Bytes::Text;
    char m_quote = 0;
    int m_length = 0;      // code units of the current text run or markup
    int m_attributes = 0;  // of the current start tag
    int m_brackets = 0;    // of the current declaration
    int m_repeats = 0;     // the closing characters seen ("--" before ">", "]]" before ">", "?", "<!-")
    QString m_bytesError;
};
