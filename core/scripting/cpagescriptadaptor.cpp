/*
 * Collects expand and mouse-over events from the items of a page and raises them again as the
 * page's own. An added item is linked together with its descendants, and the same walk unlinks
 * them before removal, so the item's tree has to be intact at that moment.
 */
#include "cpagescriptadaptor.h"

#include "cpage.h"
#include "cpageitem.h"
#include "cpageitemscriptadaptor.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPageAdaptor, "core.scripting.page")

CPageScriptAdaptor::CPageScriptAdaptor(CPage *page)
    : CScriptAdaptor(page)
    , m_page(page)
{
}

CGeneratedClass *CPageScriptAdaptor::base() const
{
    return m_page;
}

void CPageScriptAdaptor::itemAddedEvent(CPageItem *item)
{
    linkItemTree(item, CSignalLink::Connect);
}

void CPageScriptAdaptor::beforeItemRemovedEvent(CPageItem *item)
{
    linkItemTree(item, CSignalLink::Disconnect);
}

void CPageScriptAdaptor::onItemExpandToggled()
{
    emit eventItemExpandToggled();
}

void CPageScriptAdaptor::linkItemTree(CPageItem *item, CSignalLink::Action action)
{
    // Connecting and disconnecting share this list of signal pairs, so a pair added here is also
    // undone on removal.
    auto apply = [this, action](CPageItem *pageItem) {
        CPageItemScriptAdaptor *adaptor = pageItem->pageItemScriptAdaptor();
        if (!adaptor)
            return;
        CSignalLink::apply(action, adaptor, &CPageItemScriptAdaptor::eventToggleExpand, this,
                           &CPageScriptAdaptor::onItemExpandToggled);
        CSignalLink::apply(action, adaptor, &CPageItemScriptAdaptor::eventMouseOver, this,
                           &CPageScriptAdaptor::eventMouseOver);
    };
    if (!item)
        return;
    // The item itself is linked first, then its descendants in the loop.
    apply(item);
    for (CBase *object : item->allItemsVar(CBase::WithPages)) {
        auto *child = qobject_cast<CPageItem *>(object);
        if (!child) {
            // An object of another kind is reported and skipped, and the rest of the tree is still
            // linked.
            qCWarning(lcPageAdaptor) << "Child of PageItem is not a PageItem!";
            continue;
        }
        apply(child);
    }
}
