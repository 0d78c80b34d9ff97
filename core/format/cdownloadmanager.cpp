/*
 * Stores a download's byte figures and reports them as a whole percentage: 50 of 200 bytes gives
 * 25.
 */
#include "cdownloadmanager.h"

#include <QtGlobal>

CDownloadManager::CDownloadManager(QObject *parent)
    : QObject(parent)
{
}

void CDownloadManager::reportProgress(const QString &fileName, qint64 received, qint64 total)
{
    m_bytesReceived = received;
    m_bytesTotal = total;
    int percent = 0;
    if (total > 0)
        percent = int(qBound<qint64>(0, received * 100 / total, 100));
    emit progressChanged(percent, fileName);
}
