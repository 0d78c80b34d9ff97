// The network access manager of the QML engine: "cache:" addresses are served by the resource manager;
// reads of other addresses come from a disk cache when it holds them; everything else goes to the
// network.
#pragma once

#include "coreglobal.h"

#include <QNetworkAccessManager>
#include <QPointer>

class CResourceManager;
class QNetworkDiskCache;

class CORE_EXPORT CResourceManagerNAM : public QNetworkAccessManager
{
    Q_OBJECT

public:
    // The disk cache lives in the application's cache location; its size is the setting
    // "projectCacheSize" in megabytes (30 when missing).
    CResourceManagerNAM(CResourceManager *manager, QObject *parent = nullptr);

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request,
                                 QIODevice *outgoingData = nullptr) override;

private:
    QNetworkReply *serve(QIODevice *device, Operation op, const QNetworkRequest &request, const QString &path);

    QPointer<CResourceManager> m_manager;
    QNetworkDiskCache *m_diskCache;
};
