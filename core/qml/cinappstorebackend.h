// What the in-app store asks of the platform's purchasing service. A back-end answers through the
// store's report functions (productFound, productNotFound, transactionArrived), at once or later.
#pragma once

#include "kinds/purchase/cinappproduct.h"

class CInAppStore;
class CInAppTransaction;

class CORE_EXPORT CInAppStoreBackend
{
public:
    virtual ~CInAppStoreBackend() = default;

    virtual void queryProduct(CInAppStore *store, CInAppProduct::ProductType type, const QString &identifier) = 0;
    virtual void purchase(CInAppStore *store, CInAppProduct *product) = 0;
    virtual void restorePurchases(CInAppStore *store) = 0;
    virtual void finalize(CInAppTransaction *transaction) = 0;
};
