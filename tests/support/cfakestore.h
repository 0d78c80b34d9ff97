// A stand-in for the platform's purchasing service behind CInAppStore: products the test names are known
// (with their details), every other one is unknown; it records what the stores asked and lets the test
// deliver transactions. install() makes every store made afterwards use it; the destructor undoes that.
#pragma once

#include "cinappstore.h"

#include <QMap>
#include <QPointer>
#include <QStringList>

class CFakeStore
{
public:
    CFakeStore();
    ~CFakeStore();

    void addProduct(const QString &identifier, const CInAppProduct::Details &details);
    // "register ID TYPE", "purchase ID", "restore", "finalize ID", in the order the stores asked.
    QStringList calls() const { return m_calls; }
    // The store that asked last; null before any asked.
    CInAppStore *lastStore() const { return m_store; }
    int storesMade() const { return m_storesMade; }
    // Delivers a transaction through the last store.
    void deliver(CInAppTransaction::TransactionStatus status, const QString &identifier,
                 CInAppTransaction::FailureReason reason = CInAppTransaction::NoFailure,
                 const QString &errorString = QString());

private:
    friend class CFakeStoreBackend;

    QMap<QString, CInAppProduct::Details> m_products;
    QStringList m_calls;
    QPointer<CInAppStore> m_store;
    int m_storesMade = 0;
};
