#include "blockdata/idatabaseregistry.h"

namespace {
IDatabaseRegistry *registryInstance = nullptr;
}

IDatabaseRegistry *IDatabaseRegistry::instance()
{
    return registryInstance;
}

void IDatabaseRegistry::setInstance(IDatabaseRegistry *registry)
{
    registryInstance = registry;
}
