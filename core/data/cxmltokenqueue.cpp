/*
 * Tokenizes a document on a second thread and hands the tokens over in batches. The reading loop
 * fills a private batch without locking, then moves it into a bounded queue; the taker moves one
 * batch at a time into its own current batch and steps through it by index. Only the queue and the
 * stop flag are shared, both under one mutex, and one condition variable signals room, arrival and
 * stop alike. The accessors describe the token the last readNext gave.
 */
#include "cxmltokenqueue.h"

namespace {
// A batch is passed on at whichever limit it reaches first. Both are tested after a token is
// added, so one long text can take a batch well past the character limit.
constexpr int tokensPerBatch = 2048;
constexpr int charsPerBatch = 32768;
constexpr std::size_t batchesWaiting = 4;
}

CXmlTokenQueue::CXmlTokenQueue(const QString &text)
    : m_text(text)
{
}

CXmlTokenQueue::~CXmlTokenQueue()
{
    {
        // Set under the lock, so the reading thread cannot miss it between testing its condition
        // and going to sleep on a full queue.
        const std::lock_guard<std::mutex> locker(m_lock);
        m_stop = true;
    }
    m_changed.notify_all();
    // Not joinable when no token was ever asked for.
    if (m_thread.joinable())
        m_thread.join();
}

void CXmlTokenQueue::read(const QString &text)
{
    QXmlStreamReader reader(text);
    // Names stay as written (prefix and all), as in a document read without namespaces.
    reader.setNamespaceProcessing(false);
    Batch batch;
    batch.chars.reserve(charsPerBatch);
    batch.tokens.reserve(tokensPerBatch);
    // Stores positions rather than pointers, since the characters may be reallocated as they grow
    // and are later moved with the batch.
    auto add = [&batch](const QStringRef &chars, int *start, int *length) {
        *start = batch.chars.size();
        *length = chars.size();
        batch.chars.append(chars);
    };
    for (;;) {
        const bool end = reader.atEnd();
        if (!end) {
            Token token;
            token.type = reader.readNext();
            switch (token.type) {
            case QXmlStreamReader::StartElement: {
                add(reader.qualifiedName(), &token.name, &token.nameLength);
                const QXmlStreamAttributes attributes = reader.attributes();
                if (!attributes.isEmpty()) {
                    QXmlStreamAttributes copy; // of its own: the reader's refer to its buffers
                    for (const QXmlStreamAttribute &attribute : attributes)
                        copy.append(attribute.qualifiedName().toString(), attribute.value().toString());
                    // The index the list is about to get: 0 for the batch's first element with
                    // attributes. Elements without any keep -1.
                    token.attributes = batch.attributes.size();
                    batch.attributes.append(copy);
                }
                break;
            }
            case QXmlStreamReader::Characters:
                token.cdata = reader.isCDATA();
                token.whitespace = reader.isWhitespace();
                add(reader.text(), &token.text, &token.textLength);
                break;
            case QXmlStreamReader::Comment:
                add(reader.text(), &token.text, &token.textLength);
                break;
            case QXmlStreamReader::ProcessingInstruction:
                add(reader.processingInstructionTarget(), &token.name, &token.nameLength);
                add(reader.processingInstructionData(), &token.text, &token.textLength);
                break;
            case QXmlStreamReader::EntityReference:
                add(reader.name(), &token.name, &token.nameLength);
                break;
            default:
                break;
            }
            if (reader.hasError()) {
                token.type = QXmlStreamReader::Invalid;
                batch.error = reader.errorString();
            }
            token.offset = reader.characterOffset();
            token.line = reader.lineNumber();
            token.column = reader.columnNumber();
            batch.tokens.append(token);
        }
        batch.last = end || reader.hasError();
        if (!batch.last && batch.tokens.size() < tokensPerBatch && batch.chars.size() < charsPerBatch)
            continue;
        std::unique_lock<std::mutex> locker(m_lock);
        m_changed.wait(locker, [this] { return m_stop || m_batches.size() < batchesWaiting; });
        if (m_stop)
            return;
        // Kept aside because the batch is moved from before the flag is needed.
        const bool last = batch.last;
        m_batches.push_back(std::move(batch));
        locker.unlock();
        m_changed.notify_all();
        if (last)
            return;
        batch = Batch();
        batch.chars.reserve(charsPerBatch);
        batch.tokens.reserve(tokensPerBatch);
    }
}

bool CXmlTokenQueue::atEnd() const
{
    return m_index >= m_current.tokens.size() && m_current.last;
}

QXmlStreamReader::TokenType CXmlTokenQueue::readNext()
{
    // Started by the first token asked for: a document the row reader refuses up front (entities that
    // expand beyond its bound) is never tokenized.
    if (!m_thread.joinable() && !m_current.last)
        m_thread = std::thread([this] { read(m_text); });
    while (m_index >= m_current.tokens.size()) {
        if (m_current.last)
            return QXmlStreamReader::NoToken;
        std::unique_lock<std::mutex> locker(m_lock);
        m_changed.wait(locker, [this] { return !m_batches.empty(); });
        // Replaces the characters that string references from earlier tokens point into, so those
        // must not be used after this.
        m_current = std::move(m_batches.front());
        m_batches.pop_front();
        locker.unlock();
        m_changed.notify_all();
        m_index = 0;
    }
    // The index ends up one past the token given, which is where token() expects it.
    return m_current.tokens.at(m_index++).type;
}

QXmlStreamAttributes CXmlTokenQueue::attributes() const
{
    const int index = token().attributes;
    return index < 0 ? QXmlStreamAttributes() : m_current.attributes.at(index);
}
