#include "kinds/purchase/cpurchasedelegatescriptadaptor.h"

#include "kinds/purchase/cpurchasedelegate.h"
#include "kinds/purchase/cstore.h"
#include "rules/scriptaction.h"

namespace {
Q_LOGGING_CATEGORY(lcPurchaseAdaptor, "core.scripting.adaptor.delegate")
}

CPurchaseDelegateScriptAdaptor::CPurchaseDelegateScriptAdaptor(CPurchaseDelegate *delegate)
    : CDelegateScriptAdaptor(delegate)
{
    connectActions(staticMetaObject);
    connect(this, &CPurchaseDelegateScriptAdaptor::init, this, &CPurchaseDelegateScriptAdaptor::doInit);
}

CPurchaseDelegate *CPurchaseDelegateScriptAdaptor::purchase() const
{
    return static_cast<CPurchaseDelegate *>(delegate());
}

void CPurchaseDelegateScriptAdaptor::doInit()
{
    qCDebug(lcPurchaseAdaptor) << "doInit" << purchase()->purchaseIdentifier() << isActive();
    if (m_store) {
        qCDebug(lcPurchaseAdaptor) << "error" << "already inited";
        return;
    }
    m_store = CStore::create(this);
    connect(m_store, &CStore::productRegistered, this, &CPurchaseDelegateScriptAdaptor::markProductAvailable);
    connect(m_store, &CStore::productUnknown, this, &CPurchaseDelegateScriptAdaptor::handleErrorGracefully);
    connect(m_store, &CStore::transactionReady, this, &CPurchaseDelegateScriptAdaptor::handleTransaction);
    const auto type = purchase()->purchaseProductType() != CEnums::Consumable ? CInAppProduct::Unlockable
                                                                                : CInAppProduct::Consumable;
    m_store->registerProduct(type, purchase()->purchaseIdentifier());
}

void CPurchaseDelegateScriptAdaptor::doActionPurchase()
{
    beginScriptAction(lcPurchaseAdaptor(), "doActionPurchase");
    if (!m_store)
        return;
    CInAppProduct *product = m_store->registeredProduct(purchase()->purchaseIdentifier());
    if (!product) {
        qCDebug(lcPurchaseAdaptor) << "error" << "Product == 0";
        return;
    }
    product->purchase();
}

void CPurchaseDelegateScriptAdaptor::doActionRestore()
{
    beginScriptAction(lcPurchaseAdaptor(), "doActionRestore");
    if (m_store)
        m_store->restorePurchases();
}

void CPurchaseDelegateScriptAdaptor::markProductAvailable(CInAppProduct *product)
{
    const bool ours = product->identifier() == purchase()->purchaseIdentifier();
    qCDebug(lcPurchaseAdaptor) << "productRegistered" << product->identifier() << ours << product->price()
                               << product->title();
    if (!ours)
        return;
    purchase()->setPurchasePrice(product->price());
    purchase()->setPurchaseTitle(product->title());
    purchase()->setPurchaseDescription(product->description());
    purchase()->setPurchaseRegistered(true);
    emit eventRegistered();
    m_store->restorePurchases();
}

void CPurchaseDelegateScriptAdaptor::handleErrorGracefully(int productType, QString identifier)
{
    qCDebug(lcPurchaseAdaptor) << "unknown product" << productType << identifier;
    purchase()->setPurchaseError(true);
    purchase()->setPurchaseErrorString(QStringLiteral("unknown product: ") + identifier);
    emit eventPurchaseError();
}

void CPurchaseDelegateScriptAdaptor::handleTransaction(CInAppTransaction *transaction)
{
    qCDebug(lcPurchaseAdaptor) << transaction->status() << transaction->orderId()
                               << transaction->productIdentifier() << transaction->errorString()
                               << transaction->failureReason() << transaction->timestamp();
    const bool restored = transaction->status() == CInAppTransaction::PurchaseRestored;
    const bool success = (restored || transaction->status() == CInAppTransaction::PurchaseApproved)
                         && transaction->productIdentifier() == purchase()->purchaseIdentifier();
    if (!success) {
        qCDebug(lcPurchaseAdaptor) << "Purchase not completed" << transaction->failureReason()
                                   << transaction->errorString();
        const QString text = QString::number(transaction->failureReason()) + QStringLiteral(": ")
                             + transaction->errorString();
        transaction->finalize();
        purchase()->setPurchaseError(true);
        purchase()->setPurchaseErrorString(text);
        emit eventPurchaseError();
        return;
    }
    qCDebug(lcPurchaseAdaptor) << "Purchase success" << transaction->status()
                               << (restored ? "PurchaseRestored" : "PurchaseApproved");
    purchase()->setPurchaseError(false);
    purchase()->setPurchaseErrorString(QString());
    purchase()->setPurchaseSuccess(true);
    purchase()->setPurchaseRestored(restored);
    if (restored)
        emit eventRestored();
    emit eventPurchased();
    transaction->finalize();
}
