// Services QML cannot do by itself: the pixel size of an image file without decoding it, the salted
// hash under which project passwords are compared, and the cloud listing address of an incoming URL.
#pragma once

#include "coreglobal.h"

#include <QObject>
#include <QSize>

class CORE_EXPORT CQmlFunctions : public QObject
{
    Q_OBJECT

public:
    explicit CQmlFunctions(QObject *parent = nullptr);

    // A path or a local file URL; -1 x -1 when it is no readable image.
    Q_INVOKABLE QSize getImageSize(const QString &fileName) const;
    // 32 lower-case hexadecimal digits: MD5 of the password followed by the salt (setting "passwordSalt").
    Q_INVOKABLE QString getHash(const QString &password) const;
    static QString passwordSalt();
    // The address of the cloud's XML listing for a project named by an incoming URL (its URL scheme prefix
    // removed): setting "network/cloudListingUrl" + "media/xml/" + the name as one percent-encoded path
    // segment + ".xml", so the name cannot change the host or add a query. "" while no address is set.
    Q_INVOKABLE QString cloudListingUrl(const QString &incoming) const;
};
