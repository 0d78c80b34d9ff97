// Stand-in: the live-preview sender. Until the publishing area builds it, it finds no devices and sends
// nothing; it remembers the device entries it is given.
#pragma once

#include <QList>
#include <QObject>

class QAction;

class CNetworkExporter : public QObject
{
    Q_OBJECT

public:
    explicit CNetworkExporter(QObject *parent = nullptr);
    void sendMsg(const QString &filePath, QAction *sender);

signals:
    void foundNewDevice(const QString &datagram);
    void deviceDeleted(QAction *action);
    void progressUpdate(int progress);
    void uploadStarted();
    void uploadEnded();

public slots:
    void addDeviceAction(QAction *action);

private:
    QList<QAction *> m_deviceActions;
};
