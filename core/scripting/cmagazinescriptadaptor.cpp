#include "cmagazinescriptadaptor.h"

#include "cmagazine.h"
#include "cpage.h"
#include "cpagescriptadaptor.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcMagazineAdaptor, "core.scripting.magazine")

CMagazineScriptAdaptor::CMagazineScriptAdaptor(CMagazine *magazine)
    : CScriptAdaptor(magazine)
    , m_magazine(magazine)
{
}

CGeneratedClass *CMagazineScriptAdaptor::base() const
{
    return m_magazine;
}

void CMagazineScriptAdaptor::pageAddedEvent(CPage *page)
{
    connectPageTree(page, true);
}

void CMagazineScriptAdaptor::beforePageRemovedEvent(CPage *page)
{
    connectPageTree(page, false);
}

void CMagazineScriptAdaptor::connectPageTree(CPage *page, bool connectIt)
{
    auto apply = [this, connectIt](CPage *p) {
        CPageScriptAdaptor *adaptor = p->pageScriptAdaptor();
        if (!adaptor)
            return;
        if (connectIt) {
            connect(adaptor, &CPageScriptAdaptor::eventMouseOver, this, &CMagazineScriptAdaptor::eventMouseOver,
                    Qt::UniqueConnection);
            connect(adaptor, &CPageScriptAdaptor::eventItemExpandToggled, this,
                    &CMagazineScriptAdaptor::eventItemExpandToggled, Qt::UniqueConnection);
        } else {
            disconnect(adaptor, &CPageScriptAdaptor::eventMouseOver, this, &CMagazineScriptAdaptor::eventMouseOver);
            disconnect(adaptor, &CPageScriptAdaptor::eventItemExpandToggled, this,
                       &CMagazineScriptAdaptor::eventItemExpandToggled);
        }
    };
    if (!page)
        return;
    apply(page);
    for (CBase *object : page->allItemsVar(CBase::WithPages)) {
        if (object->type() != CEnums::Page) {
            continue;
        }
        apply(static_cast<CPage *>(object));
    }
}
