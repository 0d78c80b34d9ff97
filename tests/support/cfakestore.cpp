/*
 * Answers the purchasing calls of CInAppStore from data the test sets up. The constructor
 * registers a factory, and the back ends it makes write their calls and the asking store into the
 * one CFakeStore they point to. A product query gets its answer from a zero timer, while purchases
 * and restores are only logged until the test calls deliver(). The back ends hold a plain pointer,
 * so the CFakeStore must outlive them.
 */
#include "cfakestore.h"

#include "cinappstorebackend.h"

#include <QTimer>

class CFakeStoreBackend : public CInAppStoreBackend
{
public:
    explicit CFakeStoreBackend(CFakeStore *fake)
        : m_fake(fake)
    {
        ++m_fake->m_storesMade;
    }

    // Answers on the next turn of the event loop, as a platform store answers later.
    void queryProduct(CInAppStore *store, CInAppProduct::ProductType type, const QString &identifier) override
    {
        m_fake->m_store = store;
        m_fake->m_calls.append(QStringLiteral("register %1 %2").arg(identifier).arg(type));
        // The lookup happens now, not when the timer fires: a product added in between is still
        // reported as not found.
        const bool known = m_fake->m_products.contains(identifier);
        const CInAppProduct::Details details = m_fake->m_products.value(identifier);
        // With the store as context, the answer is dropped if the store is destroyed first.
        QTimer::singleShot(0, store, [store, type, identifier, known, details]() {
            if (known)
                store->productFound(type, identifier, details);
            else
                store->productNotFound(type, identifier);
        });
    }
    void purchase(CInAppStore *store, CInAppProduct *product) override
    {
        m_fake->m_store = store;
        m_fake->m_calls.append(QStringLiteral("purchase ") + product->identifier());
    }
    void restorePurchases(CInAppStore *store) override
    {
        m_fake->m_store = store;
        m_fake->m_calls.append(QStringLiteral("restore"));
    }
    void finalize(CInAppTransaction *transaction) override
    {
        m_fake->m_calls.append(QStringLiteral("finalize ") + transaction->productIdentifier());
    }

private:
    CFakeStore *m_fake;
};

CFakeStore::CFakeStore()
{
    CInAppStore::setBackendFactory([this]() { return std::make_unique<CFakeStoreBackend>(this); });
}

CFakeStore::~CFakeStore()
{
    // The registered lambda captures this, so it must not stay behind.
    CInAppStore::setBackendFactory(CInAppStore::BackendFactory());
}

void CFakeStore::addProduct(const QString &identifier, const CInAppProduct::Details &details)
{
    m_products.insert(identifier, details);
}

void CFakeStore::deliver(CInAppTransaction::TransactionStatus status, const QString &identifier,
                         CInAppTransaction::FailureReason reason, const QString &errorString)
{
    // Null before the first call that names a store, and again once that store is destroyed.
    if (!m_store)
        return;
    CInAppTransaction::Record record;
    record.status = status;
    record.productIdentifier = identifier;
    record.failureReason = reason;
    record.errorString = errorString;
    record.orderId = QStringLiteral("order-") + identifier;
    record.timestamp = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    m_store->transactionArrived(record);
}
