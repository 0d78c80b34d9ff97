// Asks the product's update service (the setting "checkUpdateHost") for the newest versions of the editor,
// the sample list and the custom components. With no host set nothing is sent.
#pragma once

#include <QObject>

class QNetworkAccessManager;
class QNetworkReply;

class CUpdater : public QObject
{
    Q_OBJECT

public:
    explicit CUpdater(QObject *parent = nullptr);

signals:
    // The reply's first 128 bytes as Latin-1: "editor version;samples version;components version".
    void updateInfoReceived(QString version);

public slots:
    void checkVersion();
    void updatesResponse(QNetworkReply *reply);

private:
    QNetworkAccessManager *m_network = nullptr;
};
