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
    connectItemTree(item, true);
}

void CPageScriptAdaptor::beforeItemRemovedEvent(CPageItem *item)
{
    connectItemTree(item, false);
}

void CPageScriptAdaptor::onItemExpandToggled()
{
    emit eventItemExpandToggled();
}

void CPageScriptAdaptor::connectItemTree(CPageItem *item, bool connectIt)
{
    auto apply = [this, connectIt](CPageItem *pageItem) {
        CPageItemScriptAdaptor *adaptor = pageItem->pageItemScriptAdaptor();
        if (!adaptor)
            return;
        if (connectIt) {
            connect(adaptor, &CPageItemScriptAdaptor::eventToggleExpand, this,
                    &CPageScriptAdaptor::onItemExpandToggled, Qt::UniqueConnection);
            connect(adaptor, &CPageItemScriptAdaptor::eventMouseOver, this, &CPageScriptAdaptor::eventMouseOver,
                    Qt::UniqueConnection);
        } else {
            disconnect(adaptor, &CPageItemScriptAdaptor::eventToggleExpand, this,
                       &CPageScriptAdaptor::onItemExpandToggled);
            disconnect(adaptor, &CPageItemScriptAdaptor::eventMouseOver, this, &CPageScriptAdaptor::eventMouseOver);
        }
    };
    if (!item)
        return;
    apply(item);
    for (CBase *object : item->allItemsVar(CBase::WithPages)) {
        auto *child = qobject_cast<CPageItem *>(object);
        if (!child) {
            qCWarning(lcPageAdaptor) << "Child of PageItem is not a PageItem!";
            continue;
        }
        apply(child);
    }
}
