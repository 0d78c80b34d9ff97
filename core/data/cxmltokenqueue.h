// The tokens of an XML document read by QXmlStreamReader on a thread of its own, started when the first
// token is asked for: the tokenizing (most of such an import's time) runs beside whatever takes the
// tokens. An XML fill reads them when the text scanner hands a document over. The thread runs
// ahead by a few batches of tokens at most, so the memory stays bounded whatever the document's size.
#pragma once

#include "cxmltokens.h"

#include <QVector>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

class CXmlTokenQueue : public CXmlTokens
{
public:
    // text must outlive the queue and stay unchanged while it reads.
    explicit CXmlTokenQueue(const QString &text);
    // Stops the reading thread and waits for it.
    ~CXmlTokenQueue() override;
    CXmlTokenQueue(const CXmlTokenQueue &) = delete;
    CXmlTokenQueue &operator=(const CXmlTokenQueue &) = delete;

    bool atEnd() const override;
    QXmlStreamReader::TokenType readNext() override;
    QStringRef qualifiedName() const override { return ref(token().name, token().nameLength); }
    QXmlStreamAttributes attributes() const override;
    QStringRef text() const override { return ref(token().text, token().textLength); }
    QStringRef processingInstructionTarget() const override { return qualifiedName(); }
    bool isCDATA() const override { return token().cdata; }
    bool isWhitespace() const override { return token().whitespace; }
    bool hasError() const override { return token().type == QXmlStreamReader::Invalid; }
    QString errorString() const override { return hasError() ? m_current.error : QString(); }
    qint64 lineNumber() const override { return token().line; }
    qint64 columnNumber() const override { return token().column; }
    qint64 characterOffset() const override { return token().offset; }

private:
    // One token: its names and texts are ranges of its batch's characters.
    struct Token
    {
        QXmlStreamReader::TokenType type = QXmlStreamReader::NoToken;
        bool cdata = false;
        bool whitespace = false;
        int name = 0;
        int nameLength = 0;
        int text = 0;
        int textLength = 0;
        int attributes = -1; // index in the batch's attribute lists
        qint64 offset = 0;
        qint64 line = 0;
        qint64 column = 0;
    };
    struct Batch
    {
        QString chars;
        QVector<Token> tokens;
        QVector<QXmlStreamAttributes> attributes;
        QString error; // the reading error, for the batch that ends with one
        bool last = false;
    };

    void read(const QString &text);
    const Token &token() const { return m_index > 0 ? m_current.tokens.at(m_index - 1) : m_none; }
    QStringRef ref(int start, int length) const { return QStringRef(&m_current.chars, start, length); }

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<Batch> m_batches; // guarded by m_lock, as is m_stop
    bool m_stop = false;
    Batch m_current; // the taker's side
    int m_index = 0; // the current token is m_current.tokens[m_index - 1]
    Token m_none;
    const QString &m_text;
    std::thread m_thread;
};
