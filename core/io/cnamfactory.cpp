/*
 * Makes a new CResourceManagerNAM per call, all of them using the same resource manager.
 */
#include "cnamfactory.h"

#include "cresourcemanager.h"
#include "cresourcemanagernam.h"

CNAMFactory::CNAMFactory(CResourceManager *manager)
    : m_manager(manager)
{
}

QNetworkAccessManager *CNAMFactory::create(QObject *parent)
{
    return new CResourceManagerNAM(m_manager, parent);
}
