/*
 * Manages a list of pages that are containers themselves, so counts, listings and absolute lookups
 * recurse down the tree. Inserting a page also informs the magazine at the root, if there is one,
 * and connects the page to this container. A page leaves in one of two ways: takePage disconnects
 * it and hands it over alive, while a deleted page reports its own destruction and
 * whenPageDestroyed drops it from the list.
 */
#include "tree/cpagescontainer.h"

#include "tree/cmagazine.h"
#include "adaptors/cmagazinescriptadaptor.h"
#include "tree/cpage.h"

CPagesContainer::CPagesContainer(CEnums::ObjectType type, QObject *parent)
    : CBase(type, parent)
{
}

CPagesContainer::~CPagesContainer()
{
    // Must happen here, while m_pages and the slot that shortens it still exist.
    clear();
}

CBase *CPagesContainer::childAt(int index)
{
    return pageAt(index);
}

const CBase *CPagesContainer::childAt(int index) const
{
    return pageAt(index);
}

CBase *CPagesContainer::takeChildAt(int index)
{
    return takePage(index);
}

// Accepts pages only; any other child, or null, returns false and changes nothing.
bool CPagesContainer::insertChild(CBase *child, int index)
{
    auto *page = qobject_cast<CPage *>(child);
    if (!page)
        return false;
    insertPage(page, index);
    insertionHelper(page, index);
    return true;
}

int CPagesContainer::pageCountAbs() const
{
    int count = m_pages.size();
    for (const CPage *page : m_pages)
        count += page->pageCountAbs();
    return count;
}

CPage *CPagesContainer::pageAt(int index) const
{
    return index >= 0 && index < m_pages.size() ? m_pages.at(index) : nullptr;
}

int CPagesContainer::indexOfPage(const CPage *page) const
{
    // A page is listed once; looked up from the end, as a close deletes the pages last first (and each
    // one's departure asks for its own index), which a search from the start made quadratic.
    return m_pages.lastIndexOf(const_cast<CPage *>(page));
}

QList<CPage *> CPagesContainer::allPages() const
{
    QList<CPage *> pages;
    for (CPage *page : m_pages) {
        pages.append(page);
        pages.append(page->allPages());
    }
    return pages;
}

CPage *CPagesContainer::pageAtAbs(int n) const
{
    if (n < 0)
        return nullptr;
    // b is the absolute number of the page the loop stands on. If A holds A1 and A2 and is
    // followed by B, the numbers are A 0, A1 1, A2 2, B 3. For n = 2, A has 2 pages below and 2 <=
    // 0 + 2, so A is asked for 2 - 0 - 1 = 1, its A2.
    int b = 0;
    for (CPage *page : m_pages) {
        if (n == b)
            return page;
        const int below = page->pageCountAbs();
        if (n <= b + below)
            return page->pageAtAbs(n - b - 1);
        b += below + 1;
    }
    return nullptr;
}

CPage *CPagesContainer::createPage()
{
    auto *page = new CPage(this);
    insertPage(page, -1);
    // Sent after the insertion, so receivers already find the page in the list. insertPage alone
    // doesn't send it.
    emit pageCreated(page);
    return page;
}

void CPagesContainer::clear()
{
    while (!m_pages.isEmpty())
        delete m_pages.last(); // the page's destruction signal removes it from the list
}

QStringList CPagesContainer::filesRecursive()
{
    QStringList result = CBase::filesRecursive();
    for (CPage *page : qAsConst(m_pages))
        result += page->filesRecursive();
    return result;
}

QStringList CPagesContainer::webArchives() const
{
    QStringList result;
    for (const CPage *page : m_pages)
        result += page->webArchives();
    return result;
}

void CPagesContainer::connectPage(CPage *page)
{
    // Passing these two signals on at each level carries them from a deeply nested page up to the
    // root.
    connect(page, &CPagesContainer::pageCreated, this, &CPagesContainer::pageCreated);
    connect(page, &CPagesContainer::pageDeleted, this, &CPagesContainer::pageDeleted);
    // The slot must run inside the page's destruction. The loops that delete m_pages.last() test
    // the list straight afterwards, and a queued call would leave them a dangling pointer.
    connect(page, &CPage::pageDestroyed, this, &CPagesContainer::whenPageDestroyed, Qt::DirectConnection);
}

// Has to mirror connectPage, as a taken page lives on and would otherwise keep reporting to a
// container that no longer lists it.
void CPagesContainer::disconnectPage(CPage *page)
{
    disconnect(page, &CPagesContainer::pageCreated, this, &CPagesContainer::pageCreated);
    disconnect(page, &CPagesContainer::pageDeleted, this, &CPagesContainer::pageDeleted);
    disconnect(page, &CPage::pageDestroyed, this, &CPagesContainer::whenPageDestroyed);
}

void CPagesContainer::insertPage(CPage *page, int index)
{
    // An index outside the list, such as the -1 from createPage, appends.
    if (index < 0 || index > m_pages.size())
        index = m_pages.size();
    m_pages.insert(index, page);
    page->setParentContainer(this);
    // Null when the root of this tree isn't a magazine. The count, script event and model update
    // are then skipped, but movedEvent is still called, with null.
    auto *magazine = qobject_cast<CMagazine *>(getRootItem());
    // Counting walks every page; while a document is read into the project it is counted once
    // at the end instead of at each page.
    if (magazine && !magazine->isReading())
        magazine->updatePagesCount();
    connectPage(page);
    emit pageInserted(index);
    emit pageCountChanged(m_pages.size());
    page->movedEvent(magazine, QString());
    if (magazine) {
        if (CMagazineScriptAdaptor *adaptor = magazine->magazineScriptAdaptor())
            adaptor->pageAddedEvent(page);
        if (magazine->magazineLoaded())
            magazine->updatePagesModel(page->indexInParent());
    }
    // A page that arrives with its items (a copy, an undone deletion) numbers them by the page it
    // now lies on.
    page->restack();
}

CPage *CPagesContainer::takePage(int index)
{
    CPage *page = pageAt(index);
    if (!page)
        return nullptr;
    disconnectPage(page);
    m_pages.removeAt(index);
    emit pageRemoved(index);
    emit pageCountChanged(m_pages.size());
    return page;
}

// Reuses pages by position before adding or deleting any. With 3 own pages and 1 in the other,
// page 0 is overwritten and the last two are deleted; with 1 against 3, two copies are appended.
void CPagesContainer::copyHelperPagesContainer(const CPagesContainer *other, bool keepIds)
{
    for (int i = 0; i < other->pageCount(); ++i) {
        if (CPage *own = pageAt(i))
            own->copy(other->pageAt(i), keepIds);
        else
            insertPage(static_cast<CPage *>(static_cast<const CBase *>(other->pageAt(i))->standaloneCopy(keepIds)), -1);
    }
    while (m_pages.size() > other->pageCount())
        delete m_pages.last();
}

void CPagesContainer::whenPageDestroyed(CPage *pPage)
{
    if (!pPage)
        return;
    auto *magazine = qobject_cast<CMagazine *>(getRootItem());
    if (magazine) {
        // The script is told first, while the page is still in the list and has its index.
        if (CMagazineScriptAdaptor *adaptor = magazine->magazineScriptAdaptor())
            adaptor->beforePageRemovedEvent(pPage);
    }
    // Taken before the removal, because pageRemoved and the model update below need the row the
    // page had.
    const int index = indexOfPage(pPage);
    if (index < 0)
        return;
    m_pages.removeAt(index);
    if (magazine)
        magazine->updatePagesCount();
    emit pageCountChanged(m_pages.size());
    emit pageDeleted(pPage);
    emit pageRemoved(index);
    if (magazine)
        magazine->updatePagesModel(index);
}
