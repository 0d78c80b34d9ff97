// The in-app store of a built application: registers products by identifier and type, buys them and
// restores earlier purchases through a back-end, and reports products and transactions as signals.
// The default back-end stands for a platform without a store: it knows no product. Tests install
// another back-end through setBackendFactory.
#pragma once

#include "kinds/purchase/cstore.h"

#include <QHash>

#include <functional>
#include <memory>

class CInAppStoreBackend;

class CORE_EXPORT CInAppStore : public CStore
{
    Q_OBJECT

public:
    using BackendFactory = std::function<std::unique_ptr<CInAppStoreBackend>()>;

    // Takes its back-end from the factory in place at construction.
    explicit CInAppStore(QObject *parent = nullptr);
    ~CInAppStore() override;

    // The factory of the back-ends of stores made afterwards; an empty one restores the default.
    static void setBackendFactory(const BackendFactory &factory);

    // Asks the back-end for the product; productRegistered or productUnknown follows.
    Q_INVOKABLE void registerProduct(CInAppProduct::ProductType type, const QString &identifier) override;
    // Null until the product has been registered.
    Q_INVOKABLE CInAppProduct *registeredProduct(const QString &identifier) const override;
    Q_INVOKABLE void restorePurchases() override;

    // Reports of the back-end.
    void productFound(CInAppProduct::ProductType type, const QString &identifier,
                      const CInAppProduct::Details &details);
    void productNotFound(CInAppProduct::ProductType type, const QString &identifier);
    void transactionArrived(const CInAppTransaction::Record &record);

    // Called by a product and a transaction.
    void purchase(CInAppProduct *product) override;
    void finalize(CInAppTransaction *transaction) override;

private:
    std::unique_ptr<CInAppStoreBackend> m_backend;
    QHash<QString, CInAppProduct *> m_products;
};
