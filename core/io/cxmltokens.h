// The tokens of an XML document as its readers take them, one at a time: read straight from the text,
// by QXmlStreamReader, or from a queue that another thread fills (CXmlTokenQueue). The calls answer what
// QXmlStreamReader's calls of the same names answer for the current token.
#pragma once

#include "coreglobal.h"

#include <QString>
#include <QStringRef>
#include <QXmlStreamReader>

class QXmlStreamWriter;

class CORE_EXPORT CXmlTokens
{
public:
    virtual ~CXmlTokens() = default;

    virtual bool atEnd() const = 0;
    virtual QXmlStreamReader::TokenType readNext() = 0;
    virtual QStringRef qualifiedName() const = 0; // a start element's, an entity reference's name
    // The name a reader matches: the qualified name, or the local name where the tokens are read with
    // namespace processing.
    virtual QStringRef name() const { return qualifiedName(); }
    virtual QXmlStreamAttributes attributes() const = 0;
    virtual QStringRef text() const = 0; // characters, a comment, a processing instruction's data
    virtual QStringRef processingInstructionTarget() const = 0;
    virtual bool isCDATA() const = 0;
    virtual bool isWhitespace() const = 0;
    virtual bool hasError() const = 0;
    virtual QString errorString() const = 0;
    virtual qint64 lineNumber() const = 0;
    virtual qint64 columnNumber() const = 0;
    virtual qint64 characterOffset() const = 0;
    // Writes the current token, of the type readNext answered, as QXmlStreamWriter::writeCurrentToken
    // writes a reader's.
    virtual void writeToken(QXmlStreamReader::TokenType type, QXmlStreamWriter *writer) const;
};
