// The in-app store as the purchase kind's adaptor sees it: registering, buying and restoring products,
// and the reports of products and transactions. The store's class lives with the QML-facing types;
// CEngineSeams::install sets the hook the adaptor makes its store through.
#pragma once

#include "kinds/purchase/cinappproduct.h"
#include "kinds/purchase/cinapptransaction.h"

#include <functional>

class CORE_EXPORT CStore : public QObject
{
    Q_OBJECT

public:
    // Makes a store owned by parent.
    using Hook = std::function<CStore *(QObject *parent)>;

    // The hook's store; a program without one stops here.
    static CStore *create(QObject *parent);
    static void setHook(Hook hook);

    // Asks for the product; productRegistered or productUnknown follows.
    virtual void registerProduct(CInAppProduct::ProductType type, const QString &identifier) = 0;
    // Null until the product has been registered.
    virtual CInAppProduct *registeredProduct(const QString &identifier) const = 0;
    virtual void restorePurchases() = 0;
    // Called by a product and a transaction.
    virtual void purchase(CInAppProduct *product) = 0;
    virtual void finalize(CInAppTransaction *transaction) = 0;

signals:
    void productRegistered(CInAppProduct *product);
    void productUnknown(int productType, const QString &identifier);
    void transactionReady(CInAppTransaction *transaction);

protected:
    explicit CStore(QObject *parent = nullptr);

private:
    static Hook &hook();
};
