/*
 * Turns rule changes of watched objects into one number for the host's current object. watch()
 * only connects signals to count(), which asks the host anew each time, so a change in any watched
 * object recounts the current one.
 */
#include "crulecounter.h"

#include "ceditoractionstate.h"
#include "ieditor.h"
#include "adaptors/cscriptadaptor.h"
#include "tree/cpage.h"
#include "tree/cproject.h"

CRuleCounter::CRuleCounter(IEditor *host, QObject *parent) : QObject(parent), m_host(host) {}

void CRuleCounter::watch(CBase *base)
{
    if (auto *page = qobject_cast<CPage *>(base))
        connect(page, &CPage::aggregatedScriptContentChanged, this, &CRuleCounter::count,
                Qt::UniqueConnection);
    else if (CScriptAdaptor *adaptor = base ? base->scriptAdaptor() : nullptr)
        connect(adaptor, &CScriptAdaptor::entriesChanged, this, &CRuleCounter::count, Qt::UniqueConnection);
}

void CRuleCounter::count()
{
    if (m_host->project()->isResetInProgress()) {
        // Five requests during a reset queue one call: the first sets the flag, the other four
        // return.
        if (!m_pending) {
            m_pending = true;
            QMetaObject::invokeMethod(this, &CRuleCounter::count, Qt::QueuedConnection);
        }
        return;
    }
    m_pending = false;
    CBase *base = m_host->currentBase();
    const bool counts = base && !base->isGoingDown();
    // Zero is announced too, so an earlier number does not linger.
    emit counted(counts ? CEditorActionState::rulesConcerning(base, m_host->magazine()) : 0);
}
