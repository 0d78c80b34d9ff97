#include "cinappstore.h"

#include "cinappstorebackend.h"

#include <QTimer>

namespace {
// A platform without a store: every product is unknown, and nothing can be bought or restored.
class CNoStoreBackend : public CInAppStoreBackend
{
public:
    void queryProduct(CInAppStore *store, CInAppProduct::ProductType type, const QString &identifier) override
    {
        QTimer::singleShot(0, store, [store, type, identifier]() { store->productNotFound(type, identifier); });
    }
    void purchase(CInAppStore *, CInAppProduct *) override {}
    void restorePurchases(CInAppStore *) override {}
    void finalize(CInAppTransaction *) override {}
};

CInAppStore::BackendFactory &storeBackendFactory()
{
    static CInAppStore::BackendFactory factory;
    return factory;
}
}

CInAppStore::CInAppStore(QObject *parent)
    : CStore(parent)
    , m_backend(storeBackendFactory() ? storeBackendFactory()() : nullptr)
{
    if (!m_backend)
        m_backend = std::make_unique<CNoStoreBackend>();
}

CInAppStore::~CInAppStore() = default;

void CInAppStore::setBackendFactory(const BackendFactory &factory)
{
    storeBackendFactory() = factory;
}

void CInAppStore::registerProduct(CInAppProduct::ProductType type, const QString &identifier)
{
    m_backend->queryProduct(this, type, identifier);
}

CInAppProduct *CInAppStore::registeredProduct(const QString &identifier) const
{
    return m_products.value(identifier, nullptr);
}

void CInAppStore::restorePurchases()
{
    m_backend->restorePurchases(this);
}

void CInAppStore::productFound(CInAppProduct::ProductType type, const QString &identifier,
                               const CInAppProduct::Details &details)
{
    CInAppProduct *&product = m_products[identifier];
    if (!product)
        product = new CInAppProduct(type, identifier, details, this);
    emit productRegistered(product);
}

void CInAppStore::productNotFound(CInAppProduct::ProductType type, const QString &identifier)
{
    emit productUnknown(type, identifier);
}

void CInAppStore::transactionArrived(const CInAppTransaction::Record &record)
{
    emit transactionReady(new CInAppTransaction(record, this));
}

void CInAppStore::purchase(CInAppProduct *product)
{
    m_backend->purchase(this, product);
}

void CInAppStore::finalize(CInAppTransaction *transaction)
{
    m_backend->finalize(transaction);
}
