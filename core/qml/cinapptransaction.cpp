#include "cinapptransaction.h"

#include "cinappstore.h"

CInAppTransaction::CInAppTransaction(const Record &record, CInAppStore *store)
    : QObject(store)
    , m_store(store)
    , m_record(record)
{
}

void CInAppTransaction::finalize()
{
    if (m_finalized)
        return;
    m_finalized = true;
    m_store->finalize(this);
    deleteLater();
}
