// The network access manager factory given to the QML engine: every manager it makes answers
// "cache:" addresses from the resource manager.
#pragma once

#include "coreglobal.h"

#include <QPointer>
#include <QQmlNetworkAccessManagerFactory>

class CResourceManager;

class CORE_EXPORT CNAMFactory : public QQmlNetworkAccessManagerFactory
{
public:
    explicit CNAMFactory(CResourceManager *manager);

    // May be called on the engine's loading threads.
    QNetworkAccessManager *create(QObject *parent) override;

private:
    QPointer<CResourceManager> m_manager;
};
