#include "kinds/purchase/cinapptransaction.h"

#include "kinds/purchase/cstore.h"

CInAppTransaction::CInAppTransaction(const Record &record, CStore *store)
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
