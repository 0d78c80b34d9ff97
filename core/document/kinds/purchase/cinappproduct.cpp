#include "kinds/purchase/cinappproduct.h"

#include "kinds/purchase/cstore.h"

CInAppProduct::CInAppProduct(ProductType type, const QString &identifier, const Details &details,
                             CStore *store)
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
