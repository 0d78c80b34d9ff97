/*
 * Gathers events of the project's pages into signals of the project's own adaptor, so a listener
 * needs just one object. Adding a page connects it and the pages nested below it; removal runs the
 * same walk with the opposite action, which keeps the two symmetrical.
 */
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
    linkPageTree(page, CSignalLink::Connect);
}

void CMagazineScriptAdaptor::beforePageRemovedEvent(CPage *page)
{
    // Must run while the page still holds its nested pages, because the walk finds what to
    // disconnect from the current tree.
    linkPageTree(page, CSignalLink::Disconnect);
}

void CMagazineScriptAdaptor::linkPageTree(CPage *page, CSignalLink::Action action)
{
    auto apply = [this, action](CPage *p) {
        CPageScriptAdaptor *adaptor = p->pageScriptAdaptor();
        if (!adaptor)
            return;
        CSignalLink::apply(action, adaptor, &CPageScriptAdaptor::eventMouseOver, this,
                           &CMagazineScriptAdaptor::eventMouseOver);
        CSignalLink::apply(action, adaptor, &CPageScriptAdaptor::eventExpandItem, this,
                           &CMagazineScriptAdaptor::eventItemExpandToggled);
        CSignalLink::apply(action, adaptor, &CPageScriptAdaptor::eventShrinkItem, this,
                           &CMagazineScriptAdaptor::eventItemExpandToggled);
    };
    if (!page)
        return;
    apply(page);
    for (CBase *object : page->allItemsVar(CBase::WithPages)) {
        // The tree also holds objects of other types; this test is what makes the static_cast
        // below valid.
        if (object->type() != CEnums::Page) {
            continue;
        }
        apply(static_cast<CPage *>(object));
    }
}
