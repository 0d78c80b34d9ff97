/*
 * Passes rows from a reading thread to the caller in batches through a queue guarded by m_lock.
 * read() fills a batch and waits while four are queued; next() walks the current batch, puts it on
 * m_spent when it is used up and takes the following one. One condition variable serves both
 * directions, so each side notifies after it has changed the queue.
 */
#include "cxmlrowpipeline.h"

#include "cxmltexttokens.h"
#include "cxmltokenqueue.h"

namespace {
constexpr int rowsPerBatch = 256;
constexpr std::size_t rowBatchesWaiting = 4;
}

// The thread starts in the initializer list. This works because m_thread is the last member
// declared: the lock, the queues and the flags exist by then.
CXmlRowPipeline::CXmlRowPipeline(const QString &text, const QString &rowTag)
    : m_thread([this, &text, rowTag] { read(text, rowTag); })
{
}

CXmlRowPipeline::~CXmlRowPipeline()
{
    {
        const std::lock_guard<std::mutex> locker(m_lock);
        m_stop = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void CXmlRowPipeline::read(const QString &text, const QString &rowTag)
{
    // Tokens the text scanner does not take come from a thread of their own in turn: tokenizing, making
    // rows and writing them overlap.
    CXmlRowReader reader(text, rowTag, std::make_unique<CXmlTextTokens>(text, [&text] {
                             return std::make_unique<CXmlTokenQueue>(text);
                         }));
    Batch batch;
    batch.rows.reserve(rowsPerBatch);
    std::deque<Batch> spent;
    CXmlRowReader::Row row;
    bool more = true;
    while (more) {
        more = reader.next(&row);
        if (more)
            batch.rows.append(std::move(row));
        // A short batch goes out only at the end: 600 rows make batches of 256, 256 and 88. After
        // exactly 512 rows the last batch is empty, and the loop in next() passes over it.
        if (more && batch.rows.size() < rowsPerBatch)
            continue;
        batch.position = reader.position();
        std::unique_lock<std::mutex> locker(m_lock);
        m_changed.wait(locker, [this] { return m_stop || m_batches.size() < rowBatchesWaiting; });
        if (m_stop)
            return;
        m_batches.push_back(std::move(batch));
        spent.swap(m_spent);
        // Set under the same lock as the last push, so next() cannot take the end for reached
        // while that batch is still to come.
        if (!more) {
            m_finished = true;
            m_readError = reader.error();
        }
        locker.unlock();
        m_changed.notify_all();
        spent.clear(); // the rows the caller is done with, freed here where they were made
        batch = Batch();
        batch.rows.reserve(rowsPerBatch);
    }
}

const CXmlRowReader::Row *CXmlRowPipeline::next()
{
    while (m_index >= m_current.rows.size()) {
        std::unique_lock<std::mutex> locker(m_lock);
        if (!m_current.rows.isEmpty())
            m_spent.push_back(std::move(m_current));
        m_current = Batch();
        m_changed.wait(locker, [this] { return !m_batches.empty() || m_finished; });
        // The queue is looked at before the end is reported, so batches read before an error still
        // reach the caller.
        if (m_batches.empty()) {
            m_error = m_readError;
            return nullptr;
        }
        m_current = std::move(m_batches.front());
        m_batches.pop_front();
        locker.unlock();
        m_changed.notify_all();
        m_index = 0;
        m_position = m_current.position;
    }
    return &m_current.rows.at(m_index++);
}
