// Reads the rows of an XML document on a thread of its own (its tokens from the text scanner, or from
// another thread when the scanner hands over), while the caller writes the rows already read: tokenizing,
// making rows and writing them overlap. At most a few
// hundred rows wait between the threads, so the memory stays bounded whatever the document's size. Rows
// are made and freed on the row thread (the caller hands spent batches back), so the caller never frees
// what another thread allocated.
#pragma once

#include "cxmlrowreader.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

class CXmlRowPipeline
{
public:
    // text must outlive the pipeline and stay unchanged while it reads.
    CXmlRowPipeline(const QString &text, const QString &rowTag);
    // Stops the reading thread and waits for it.
    ~CXmlRowPipeline();
    CXmlRowPipeline(const CXmlRowPipeline &) = delete;
    CXmlRowPipeline &operator=(const CXmlRowPipeline &) = delete;

    // The next row in document order, waiting for it when needed; valid until the next call. Null at the
    // end or at an error.
    const CXmlRowReader::Row *next();
    // Once next() answered null: empty at the end of the document, else why it stopped.
    QString error() const { return m_error; }
    // The characters of the text read up to the last row handed out.
    qint64 position() const { return m_position; }

private:
    struct Batch
    {
        QVector<CXmlRowReader::Row> rows;
        qint64 position = 0;
    };
    void read(const QString &text, const QString &rowTag);

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<Batch> m_batches; // guarded by m_lock, as are the four below
    std::deque<Batch> m_spent;   // handed out and done with, for the reading thread to free
    bool m_finished = false;
    bool m_stop = false;
    QString m_readError;
    Batch m_current; // the caller's side
    int m_index = 0;
    qint64 m_position = 0;
    QString m_error;
    std::thread m_thread;
};
