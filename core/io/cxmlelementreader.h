// The document reader's view of a document's tokens: the element calls of QXmlStreamReader
// (readNextStartElement, skipCurrentElement, readElementText with the texts of child elements) over any
// CXmlTokens, errors the reader raises itself, and bounds on the length of an element's text and of
// the text between two tags, so that a text made of many pieces is refused like one long piece.
#pragma once

#include "coreglobal.h"
#include "cxmltokens.h"

#include <memory>

class CORE_EXPORT CXmlElementReader
{
public:
    explicit CXmlElementReader(std::unique_ptr<CXmlTokens> tokens);
    ~CXmlElementReader();
    CXmlElementReader(const CXmlElementReader &) = delete;
    CXmlElementReader &operator=(const CXmlElementReader &) = delete;

    QXmlStreamReader::TokenType readNext();
    QXmlStreamReader::TokenType tokenType() const { return m_type; }
    bool atEnd() const { return !m_error.isEmpty() || m_tokens->atEnd(); }
    bool isStartElement() const { return m_type == QXmlStreamReader::StartElement; }
    bool isEndElement() const { return m_type == QXmlStreamReader::EndElement; }
    // Reads up to the next start element within the current element: false at the element's end or at
    // an error.
    bool readNextStartElement();
    // Reads to the end of the current element, past its subtree.
    void skipCurrentElement();
    // Appends the text of the element the reader is at, the texts of its child elements included, to
    // out and leaves the reader at the element's end; false at an error, also when the text grows longer
    // than CXmlGuard::maxValueLength.
    bool appendElementText(QString *out);
    // The same as a string of its own: null for an element without text.
    QString readElementText();

    QStringRef name() const { return m_tokens->name(); }
    QXmlStreamAttributes attributes() const { return m_tokens->attributes(); }
    // Writes the current token, as QXmlStreamWriter::writeCurrentToken would.
    void writeCurrentToken(QXmlStreamWriter *writer) const { m_tokens->writeToken(m_type, writer); }

    // Stops the reading with an error at the current position (the first error raised stays).
    void raiseError(const QString &text);
    bool hasError() const { return !m_error.isEmpty() || m_tokens->hasError(); }
    QString errorString() const { return m_error.isEmpty() ? m_tokens->errorString() : m_error; }
    qint64 lineNumber() const { return m_error.isEmpty() ? m_tokens->lineNumber() : m_errorLine; }

private:
    std::unique_ptr<CXmlTokens> m_tokens;
    QXmlStreamReader::TokenType m_type = QXmlStreamReader::NoToken;
    QString m_error;
    qint64 m_errorLine = 0;
    qint64 m_textRun = 0; // characters since the last tag
};
