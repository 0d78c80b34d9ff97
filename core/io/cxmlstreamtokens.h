// The tokens of an XML document as QXmlStreamReader reads them. From a text, without namespace
// processing: the tokens the text scanner gives for the documents it takes. From a device, as the document
// reader reads: with namespace processing, every token checked by CXmlGuard, and the bytes too before
// the reader sees them, so that a refused start tag or value is never held whole.
#pragma once

#include "coreglobal.h"
#include "cxmltokens.h"

#include <memory>

class CXmlGuard;
class QIODevice;

class CORE_EXPORT CXmlStreamTokens : public CXmlTokens
{
public:
    // text must outlive the tokens.
    explicit CXmlStreamTokens(const QString &text);
    CXmlStreamTokens(std::unique_ptr<QIODevice> device, int maxDepth);
    ~CXmlStreamTokens() override;
    CXmlStreamTokens(const CXmlStreamTokens &) = delete;
    CXmlStreamTokens &operator=(const CXmlStreamTokens &) = delete;

    bool atEnd() const override { return m_reader.atEnd(); }
    QXmlStreamReader::TokenType readNext() override;
    QStringRef qualifiedName() const override;
    QStringRef name() const override;
    QXmlStreamAttributes attributes() const override { return m_reader.attributes(); }
    QStringRef text() const override;
    QStringRef processingInstructionTarget() const override { return m_reader.processingInstructionTarget(); }
    bool isCDATA() const override { return m_reader.isCDATA(); }
    bool isWhitespace() const override { return m_reader.isWhitespace(); }
    bool hasError() const override { return m_reader.hasError(); }
    QString errorString() const override { return m_reader.errorString(); }
    qint64 lineNumber() const override { return m_reader.lineNumber(); }
    qint64 columnNumber() const override { return m_reader.columnNumber(); }
    qint64 characterOffset() const override { return m_reader.characterOffset(); }
    void writeToken(QXmlStreamReader::TokenType type, QXmlStreamWriter *writer) const override;

private:
    class GuardedDevice;

    // Declared before the reader, which reads it to its own end.
    std::unique_ptr<GuardedDevice> m_device;
    QXmlStreamReader m_reader;
    std::unique_ptr<CXmlGuard> m_guard;
};
