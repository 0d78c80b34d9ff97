// What the four stages of the media intake pipeline share: one walk at a time on the global thread pool,
// an atomic cancel flag (0 running, 1 canceled), the count of records to work on and the count done, the page
// size pictures are fitted to.
#pragma once

#include "cintakefile.h"

#include <QAtomicInt>
#include <QFutureWatcher>
#include <QObject>
#include <QSize>

#include <functional>

class CDataPipelineStage : public QObject {
    Q_OBJECT

public:
    explicit CDataPipelineStage(QObject *parent = nullptr);

    bool isRunning() const { return m_watcher.isRunning(); }
    bool isCanceled() const { return m_cancelFlag.loadAcquire() != 0; }
    int total() const { return m_total.loadAcquire(); }
    int done() const { return m_done.loadAcquire(); }

    // The page size pictures are fitted to; an invalid size (the default) takes the open project's.
    void setPageSize(const QSize &size) { m_pageSize = size; }
    // The page size a walk started now would use (read on the GUI thread).
    QSize effectivePageSize() const;
    // The bounds of the files and pictures the walk reads, read from the settings when it started.
    const CIntakeFile::Limits &limits() const { return m_limits; }

    // Test seam: called on the walk's thread before every 4 MiB chunk the stage reads (hasher) or copies
    // (cacher), so a test can hold a walk at a known point.
    void setChunkHook(std::function<void()> hook) { m_chunkHook = std::move(hook); }

public slots:
    // Sets the cancel flag; the walk stops at its next check.
    virtual void cancel();

signals:
    // The walk has ended and no code of it runs any more (after its last signal).
    void stopped();

protected:
    // Clears the cancel flag and the done count, sets the total and reads the bounds.
    void resetRun(int total);
    // Runs the walk on the global thread pool and watches it.
    void runWalk(std::function<void()> walk);
    // Called by the destructors of the stages, so no walk outlives the object it emits through.
    void cancelAndWait();
    void countDone() { m_done.fetchAndAddOrdered(1); }
    void callChunkHook() const;
    QFutureWatcher<void> &watcher() { return m_watcher; }

    QAtomicInt m_cancelFlag;
    QAtomicInt m_total;
    QAtomicInt m_done;

private:
    QFutureWatcher<void> m_watcher;
    std::function<void()> m_chunkHook;
    QSize m_pageSize;
    CIntakeFile::Limits m_limits;
};
