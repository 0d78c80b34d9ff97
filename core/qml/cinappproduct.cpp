#include "cinappproduct.h"

#include "cinappstore.h"

CInAppProduct::CInAppProduct(ProductType type, const QString &identifier, const Details &details,
                             CInAppStore *store)
    : QObject(store)
    , m_store(store)
    , m_type(type)
    , m_identifier(identifier)
    , m_details(details)
{
}

void CInAppProduct::purchase()
{
    m_store->purchase(this);
}
