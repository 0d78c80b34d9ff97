// A finished network reply that serves an already open device: a resource of the cache folder or of a
// package, or a copy held by the disk cache.
#pragma once

#include "coreglobal.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

class CORE_EXPORT ResourceReply : public QNetworkReply
{
    Q_OBJECT

public:
    // Takes the device (which may be null: the reply then only carries its error) as its child.
    explicit ResourceReply(QIODevice *device, QObject *parent = nullptr);

    void setResourceError(NetworkError code, const QString &text);
    // Sets operation, request and URL and opens the reply for reading.
    void setResourceRequest(QNetworkAccessManager::Operation op, const QNetworkRequest &request);

    bool isSequential() const override { return false; }
    qint64 size() const override;
    bool seek(qint64 pos) override;
    qint64 bytesAvailable() const override;
    bool canReadLine() const override;
    void close() override;

public slots:
    void abort() override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;

private:
    QIODevice *m_device;
};
