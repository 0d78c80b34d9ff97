// The script face of an in-app purchase block: registers the block's product with the in-app store on
// init, writes the product's details and each transaction's outcome into the block's settings object,
// buys and restores on request, and tells rules the outcome through its events.
#pragma once

#include "kinds/cdelegatescriptadaptor.h"

class CInAppProduct;
class CStore;
class CInAppTransaction;
class CPurchaseDelegate;

class CORE_EXPORT CPurchaseDelegateScriptAdaptor : public CDelegateScriptAdaptor
{
    Q_OBJECT

public:
    explicit CPurchaseDelegateScriptAdaptor(CPurchaseDelegate *delegate);

    // Null until the first init.
    CStore *store() const { return m_store; }

signals:
    void eventRegistered();
    void eventPurchased();
    void eventRestored();
    void eventPurchaseError();

    void actionPurchase();
    void actionRestore();
    // The start of the purchase flow, raised by the project once it is shown.
    void init();

protected slots:
    // Both do nothing before init: there is no store to ask yet.
    void doActionPurchase();
    void doActionRestore();
    // Products of other identifiers are ignored; this one's details are stored, then a restore is asked.
    void markProductAvailable(CInAppProduct *product);
    void handleErrorGracefully(int productType, QString identifier);
    // Finalizes every transaction; only an approved or restored one of this product is a success.
    void handleTransaction(CInAppTransaction *transaction);

private:
    void doInit();
    CPurchaseDelegate *purchase() const;

    CStore *m_store = nullptr;
};
