// The part of the engine's database registry a block's script adaptor reaches: the download address of a
// database by its file name. The data services' SQL actions processor implements it and, when it is the
// engine's instance, is the registry instance() gives.
#pragma once

#include "coreglobal.h"

#include <QString>

class CORE_EXPORT IDatabaseRegistry
{
public:
    virtual ~IDatabaseRegistry() = default;

    // An empty text for a name that is not registered; setting one for it does nothing.
    virtual QString getDatabaseUrl(const QString &database) = 0;
    virtual void setDatabaseUrl(const QString &database, QString url) = 0;

    // Null while no registry is there.
    static IDatabaseRegistry *instance();
    static void setInstance(IDatabaseRegistry *registry);
};
