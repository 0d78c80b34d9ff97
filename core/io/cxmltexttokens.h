// The tokens of an XML document read straight from its text by a scanner of our own, several times faster
// than QXmlStreamReader, for the documents data files and project documents mostly are: elements,
// attributes, text with the predefined entities and character references, comments, an XML declaration
// of version 1.0 in UTF-8. It gives the tokens QXmlStreamReader (without namespace processing) gives for
// such a document. At the first thing it does not take (a document type, CDATA, a processing instruction,
// a carriage return in an attribute value, any fault of the document...) it hands over to the tokens the
// fallback makes: they are read from the start, the tokens already given are skipped, and every token from
// there on is theirs, so the errors are the ones QXmlStreamReader reports.
//
// The text is a string held by the caller, or the UTF-8 bytes of a device, decoded a piece at a time:
// then only the token being read and a piece beyond it are held, whatever the document's size. A scanner
// reading a device also hands over at a token longer than CXmlGuard::maxValueLength characters and at an
// element with more than CXmlGuard::maxAttributes attributes, for the fallback to refuse (so its memory
// stays bounded); and, when asked to, at names with a prefix and at namespace declarations, for a
// fallback that processes namespaces.
#pragma once

#include "coreglobal.h"
#include "cxmltokens.h"

#include <QVector>

#include <functional>
#include <memory>

class QIODevice;
class QTextDecoder;

class CORE_EXPORT CXmlTextTokens : public CXmlTokens
{
public:
    using Fallback = std::function<std::unique_ptr<CXmlTokens>()>;
    // How a scanner reading a device takes names with a prefix and namespace declarations.
    enum class Prefixes { Plain, HandedOver };

    // text must outlive the tokens. Without a fallback, QXmlStreamReader reads the text.
    explicit CXmlTextTokens(const QString &text, Fallback fallback = {});
    // Reads the device to its end; the fallback reads the same bytes again from their start.
    CXmlTextTokens(std::unique_ptr<QIODevice> device, Fallback fallback, Prefixes prefixes = Prefixes::Plain);
    ~CXmlTextTokens() override;
    CXmlTextTokens(const CXmlTextTokens &) = delete;
    CXmlTextTokens &operator=(const CXmlTextTokens &) = delete;

    // The tokens of text as QXmlStreamReader reads them.
    static std::unique_ptr<CXmlTokens> streamTokens(const QString &text);

    // Reads text with the scanner and with QXmlStreamReader side by side: empty when every token is the
    // same (kind, name, text, attributes, white space, error), else the first two that differ.
    static QString differenceFromStream(const QString &text);
    // The same for any two readers of tokens.
    static QString difference(CXmlTokens *mine, CXmlTokens *theirs);

    // True once the fallback reads the tokens.
    bool handedOver() const { return m_fallback != nullptr; }

    bool atEnd() const override;
    QXmlStreamReader::TokenType readNext() override;
    QStringRef qualifiedName() const override;
    QStringRef name() const override;
    QXmlStreamAttributes attributes() const override;
    QStringRef text() const override;
    QStringRef processingInstructionTarget() const override;
    bool isCDATA() const override;
    bool isWhitespace() const override;
    bool hasError() const override;
    QString errorString() const override;
    qint64 lineNumber() const override;
    qint64 columnNumber() const override;
    qint64 characterOffset() const override;
    void writeToken(QXmlStreamReader::TokenType type, QXmlStreamWriter *writer) const override;

private:
    enum class Phase { Start, Prolog, Content, Epilog, Done };
    struct Range
    {
        int start = 0;
        int length = 0;
    };

    // The next token, or Invalid for one the scanner does not take; scanned again with more of a device's
    // text while the outcome depends on text not read yet.
    QXmlStreamReader::TokenType scanToken();
    QXmlStreamReader::TokenType scan();
    bool scanDeclaration();
    QXmlStreamReader::TokenType scanMarkup();
    bool scanComment();
    bool scanStartTag();
    bool scanEndTag();
    bool scanText();
    // A name at the position, moved past it; empty when there is none the scanner takes.
    Range scanName();
    // Appends the character of the reference at the position ("&...;") to out, moved past it.
    bool scanReference(QString *out);
    // The value of a quoted attribute value at the position, moved past it.
    bool scanAttributeValue(QString *value);
    // The length of the character at the position when the scanner takes it in text (2 for a surrogate
    // pair), else 0.
    int charWidth(int at) const;
    // Moves past white space; whether there was any.
    bool skipSpace();
    bool isSpace(int at) const;
    bool startsWith(int at, QLatin1String what) const;
    // Whether the text holds a character at the position. At the end of what was read of a device, also
    // notes that the token depends on text not read yet.
    bool has(int at) const;
    // Reads more of the device behind the text, keeping the text from keepFrom on; false at its end.
    bool readMore(int keepFrom);
    void handOver();
    void openElement(const Range &name);
    void closeElement();
    QStringRef openName() const;
    QStringRef ref(const Range &range) const { return QStringRef(m_text, range.start, range.length); }

    const QString *m_text;
    const QChar *m_data;
    int m_size;
    int m_pos = 0;
    Phase m_phase = Phase::Start;
    Fallback m_makeFallback;
    std::unique_ptr<CXmlTokens> m_fallback;
    qint64 m_given = 0; // tokens given so far

    // A device's text: the part read and not yet dropped is m_window, which drops what lies before the
    // current token when more is read; what it dropped is counted for the positions.
    std::unique_ptr<QIODevice> m_device;
    std::unique_ptr<QTextDecoder> m_decoder;
    QByteArray m_bytes; // what was last read of the device
    QString m_window;
    bool m_complete = true;  // the text is all there (a string, or a device read to its end)
    mutable bool m_short = false; // the token being scanned looked past the end of the text read so far
    qint64 m_dropped = 0;       // characters dropped from the window
    qint64 m_droppedLines = 0;  // line feeds among them
    qint64 m_droppedColumn = 0; // characters after the last of them
    bool m_fromDevice = false;
    Prefixes m_prefixes = Prefixes::Plain;

    // The current token.
    QXmlStreamReader::TokenType m_type = QXmlStreamReader::NoToken;
    Range m_name;
    Range m_textRange;      // within m_text, unless the text is m_buffer
    bool m_buffered = false; // the text had references or line ends to replace
    QString m_buffer;
    bool m_whitespace = false;
    QXmlStreamAttributes m_attributes;
    bool m_closePending = false; // an empty element's end comes next
    // The names of the open elements, one after the other, and where each ends; the name of the element
    // closed last stays behind them until the next one opens.
    QString m_openNames;
    QVector<int> m_openEnds;
    Range m_closed;
};
