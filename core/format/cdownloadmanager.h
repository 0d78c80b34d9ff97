// Downloads started by scripts and QML. So far it holds what the project root reads of it: the
// overwrite and persist flags, the figures of the last progress report and the result signals.
#pragma once

#include "coreglobal.h"

#include <QList>
#include <QObject>
#include <QVariant>

class CORE_EXPORT CDownloadManager : public QObject
{
    Q_OBJECT

public:
    explicit CDownloadManager(QObject *parent = nullptr);

    bool overwrite() const { return m_overwrite; }
    bool persist() const { return m_persist; }
    // Bytes of the running download as last reported; the total is -1 when the server gave no size.
    qint64 bytesReceived() const { return m_bytesReceived; }
    qint64 bytesTotal() const { return m_bytesTotal; }
    // A copy of the list of cloud downloads.
    QList<QVariant> cloudList() const { return m_cloudList; }

    // Keeps the byte figures of the running download and emits progressChanged with the share received
    // in percent (0 to 100; 0 while the total is unknown).
    void reportProgress(const QString &fileName, qint64 received, qint64 total);

signals:
    void downloadEnd(const QString &filename, int filesize);
    void downloadError(const QString &errors);
    void progressChanged(int progress, const QString &fileName);

public slots:
    void setOverwrite(bool overwrite) { m_overwrite = overwrite; }
    void setPersist(bool persist) { m_persist = persist; }

private:
    QList<QVariant> m_cloudList;
    qint64 m_bytesReceived = 0;
    qint64 m_bytesTotal = 0;
    bool m_overwrite = false;
    bool m_persist = false;
};
