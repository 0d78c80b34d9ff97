#include "cnetworkexporter.h"

CNetworkExporter::CNetworkExporter(QObject *parent)
    : QObject(parent)
{
}

void CNetworkExporter::sendMsg(const QString &, QAction *)
{
}

void CNetworkExporter::addDeviceAction(QAction *action)
{
    m_deviceActions.append(action);
}
