// Serves "image://Firebase/<download address>" to QML: rewrites a cloud-storage download address into the
// form the service expects (the object path after "/o/" with its slashes encoded), fetches it and
// returns the decoded image. The calling thread waits, bounded by the setting
// "network/imageRequestTimeoutMs" (30000 when unset).
#pragma once

#include "coreglobal.h"

#include <QQuickImageProvider>

class QQmlNetworkAccessManagerFactory;

class CORE_EXPORT CFirebaseImageProvider : public QQuickImageProvider
{
public:
    // Each request gets a manager of its own from the factory (not owned; null: a plain manager).
    explicit CFirebaseImageProvider(QQmlNetworkAccessManagerFactory *factory = nullptr);

    // A null image (size 0 by 0) when the request fails, times out or the data is no image. A valid
    // requestedSize scales to exactly that size; size gets the stored image's own size.
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    // The address requested for an id: the part after the first "/o/" with "/" encoded as "%2F"; an id
    // without "/o/" as it is.
    static QString storageAddress(const QString &id);
    static int timeoutMs();

private:
    QQmlNetworkAccessManagerFactory *m_factory;
};
