// The tokens of an XML document read straight from its text by a scanner of our own, several times faster
// than QXmlStreamReader, for the documents data files mostly are: elements, attributes, text with the
// predefined entities and character references, comments, an XML declaration of version 1.0 in UTF-8.
// It gives the tokens QXmlStreamReader (without namespace processing) gives for such a document. At the
// first thing it does not take (a document type, CDATA, a processing instruction, a carriage return in an
// attribute value, any fault of the document...) it hands over to the tokens the fallback makes: they are
// read from the start, the tokens already given are skipped, and every token from there on is theirs, so
// the errors are the ones QXmlStreamReader reports.
#pragma once

#include "coreglobal.h"
#include "cxmltokens.h"

#include <QVector>

#include <functional>
#include <memory>

class CORE_EXPORT CXmlTextTokens : public CXmlTokens
{
public:
    using Fallback = std::function<std::unique_ptr<CXmlTokens>()>;

    // text must outlive the tokens. Without a fallback, QXmlStreamReader reads the text.
    explicit CXmlTextTokens(const QString &text, Fallback fallback = {});
    ~CXmlTextTokens() override;
    CXmlTextTokens(const CXmlTextTokens &) = delete;
    CXmlTextTokens &operator=(const CXmlTextTokens &) = delete;

    // The tokens of text as QXmlStreamReader reads them.
    static std::unique_ptr<CXmlTokens> streamTokens(const QString &text);

    // Reads text with the scanner and with QXmlStreamReader side by side: empty when every token is the
    // same (kind, name, text, attributes, white space, error), else the first two that differ.
    static QString differenceFromStream(const QString &text);

    // True once the fallback reads the tokens.
    bool handedOver() const { return m_fallback != nullptr; }

    bool atEnd() const override;
    QXmlStreamReader::TokenType readNext() override;
    QStringRef qualifiedName() const override;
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

private:
    enum class Phase { Start, Prolog, Content, Epilog, Done };
    struct Range
    {
        int start = 0;
        int length = 0;
    };

    // The next token, or Invalid for one the scanner does not take.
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
    void handOver();

    const QString &m_text;
    const QChar *m_data;
    int m_size;
    int m_pos = 0;
    Phase m_phase = Phase::Start;
    Fallback m_makeFallback;
    std::unique_ptr<CXmlTokens> m_fallback;
    qint64 m_given = 0; // tokens given so far

    // The current token.
    QXmlStreamReader::TokenType m_type = QXmlStreamReader::NoToken;
    Range m_name;
    Range m_textRange;      // within m_text, unless the text is m_buffer
    bool m_buffered = false; // the text had references or line ends to replace
    QString m_buffer;
    bool m_whitespace = false;
    QXmlStreamAttributes m_attributes;
    bool m_closePending = false; // an empty element's end comes next
    QVector<Range> m_open;       // names of the open elements
};
