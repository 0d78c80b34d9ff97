/*
 * Runs a stage's walk on the global pool and keeps the flag, counters and limits that the walk and
 * the owner's thread share. A stage calls resetRun() first, then runWalk().
 */
#include "cdatapipelinestage.h"

#include "cdatablocktreeitem.h"
#include "tree/cmagazine.h"
#include "tree/cproject.h"

#include <QtConcurrent/QtConcurrentRun>

CDataPipelineStage::CDataPipelineStage(QObject *parent)
    : QObject(parent)
{
    // The walks hand records to the GUI thread through queued signals.
    qRegisterMetaType<CDataBlockTreeItem *>("CDataBlockTreeItem*");
    connect(&m_watcher, &QFutureWatcher<void>::finished, this, &CDataPipelineStage::stopped);
}

QSize CDataPipelineStage::effectivePageSize() const
{
    if (m_pageSize.isValid())
        return m_pageSize;
    const CProject *project = CProject::instance();
    if (project && project->magazine())
        return QSize(project->magazine()->width(), project->magazine()->height());
    return QSize(1920, 1080);
}

void CDataPipelineStage::cancel()
{
    m_cancelFlag.testAndSetOrdered(0, 1);
}

void CDataPipelineStage::resetRun(int total)
{
    // Runs before the walk is launched, so the walk sees a clear flag, zero done and limits that
    // stay fixed for its duration.
    m_cancelFlag.testAndSetOrdered(1, 0);
    m_done.storeRelease(0);
    m_total.storeRelease(total);
    m_limits = CIntakeFile::limits();
}

void CDataPipelineStage::runWalk(std::function<void()> walk)
{
    m_watcher.setFuture(QtConcurrent::run(std::move(walk)));
}

void CDataPipelineStage::cancelAndWait()
{
    // Blocks the calling thread until the walk reaches its next cancel check and returns.
    m_cancelFlag.storeRelease(1);
    m_watcher.waitForFinished();
}

void CDataPipelineStage::callChunkHook() const
{
    if (m_chunkHook)
        m_chunkHook();
}
