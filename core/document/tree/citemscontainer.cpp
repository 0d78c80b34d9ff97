#include "tree/citemscontainer.h"

#include "kinds/cdelegatesinfo.h"
#include "tree/cblock.h"
#include "tree/cblockgroup.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cpagemodelbatch.h"
#include "tree/cpageitem.h"
#include "utilities/cenginecontext.h"

#include <QJsonArray>
#include <QJsonDocument>

CItemsContainer::CItemsContainer(CBase *owner)
    : m_base(owner)
{
}

CItemsContainer::~CItemsContainer()
{
    // Items that outlive the list (the owner's QObject children) no longer report to it.
    for (CPageItem *item : qAsConst(m_items)) {
        if (item->m_listedIn == this)
            item->m_listedIn = nullptr;
    }
}

CPageItem *CItemsContainer::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

int CItemsContainer::indexOfItem(const CPageItem *item) const
{
    // Runs of edits and walks go from one item to the next or the one before: the place found last and
    // the two beside it are tried before the list is searched (a delete of a run of items searched the
    // list for every one of them).
    for (const int row : {m_lastFound, m_lastFound - 1, m_lastFound + 1}) {
        if (row >= 0 && row < m_items.size() && m_items.at(row) == item)
            return m_lastFound = row;
    }
    const int row = m_items.indexOf(const_cast<CPageItem *>(item));
    if (row >= 0)
        m_lastFound = row;
    return row;
}

void CItemsContainer::removeItemFromList(CPageItem *item)
{
    const int row = indexOfItem(item);
    if (row >= 0)
        m_items.removeAt(row);
}

void CItemsContainer::clear()
{
    // The stacking order is given once the list is empty, not at every departure.
    const CPageModelBatch batch;
    while (!m_items.isEmpty())
        delete m_items.last(); // the item's destruction removes it from the list
}

void CItemsContainer::insertItem(CPageItem *item, int index)
{
    if (index < 0 || index > m_items.size())
        index = m_items.size();
    m_items.insert(index, item);
    item->setParentContainer(this);
    insertItemEvent(item);
    CBase *root = m_base->getRootItem();
    item->movedEvent(qobject_cast<CMagazine *>(root), QString());
    // Told of the item's destruction by the item itself: a connection to its destruction signal would
    // size the item's table of signals to that late signal (about a kilobyte per item).
    item->m_listedIn = this;
    setChildrenZOrder();
}

CPageItem *CItemsContainer::takeItem(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    CPageItem *item = m_items.at(index);
    takeItemEvent(item);
    if (item->m_listedIn == this)
        item->m_listedIn = nullptr;
    removeItemFromList(item);
    itemLeft();
    return item;
}

void CItemsContainer::itemLeft()
{
    // An owner that goes takes all its items: the order of the others is of no interest then.
    if (!m_base->isGoingDown())
        setChildrenZOrder();
}

void CItemsContainer::copyHelperItemsContainer(const CItemsContainer *other, bool keepIds)
{
    const CPageModelBatch batch;
    clear();
    for (CPageItem *source : other->m_items) {
        auto *copy = static_cast<CPageItem *>(static_cast<const CBase *>(source)->standaloneCopy(keepIds));
        if (copy)
            insertItem(copy, -1);
    }
}

CPage *CItemsContainer::holdingPage() const
{
    if (auto *page = qobject_cast<CPage *>(m_base))
        return page;
    auto *item = qobject_cast<CPageItem *>(m_base);
    return item ? item->page() : nullptr;
}

void CItemsContainer::setChildrenZOrder()
{
    // On a page one rule numbers all of the page's objects (CPage::restack), so building, editing and
    // reading a project give the same numbers.
    if (CPage *page = holdingPage()) {
        page->restack();
        return;
    }
    // Items outside any page (a copy, a command's template): count - index in the parent, the first on
    // top, until they land on a page. The items' indexes in the parent follow their list order from the
    // first one on, so one lookup serves all (a lookup per item made every insertion quadratic).
    const int n = m_items.size();
    if (n == 0)
        return;
    const int first = m_items.first()->indexInParent();
    for (int i = 0; i < n; ++i)
        m_items.at(i)->setZOrder(n - (first + i));
}

QJsonArray CItemsContainer::getChilds() const
{
    // Written as JSON text and parsed once: an object built key by key allocates for every key and
    // value (about thirty times per item, the most of a page's load), the parse a few times in all.
    // The path is numbers and spaces, the id and type numbers: nothing to escape.
    const QByteArray prefix = m_base->childPathPrefix().toLatin1();
    const int count = m_base->childCount();
    QByteArray text;
    text.reserve(2 + count * (48 + prefix.size()));
    text += '[';
    for (int i = 0; i < count; ++i) {
        const CBase *child = m_base->childAt(i);
        if (!child || child->type() == CEnums::Page)
            continue;
        if (text.size() > 1)
            text += ',';
        text += "{\"path\":\"";
        text += prefix;
        text += QByteArray::number(i);
        text += "\",\"type\":";
        text += QByteArray::number(int(child->type()));
        text += ",\"id\":\"";
        text += QByteArray::number(child->id());
        text += "\"}";
    }
    text += ']';
    return QJsonDocument::fromJson(text).array();
}

int CItemsContainer::itemsCountAbs(CEnums::ObjectType type) const
{
    int count = 0;
    for (const CBase *item : m_base->allItems(CBase::WithoutPages)) {
        if (item->type() == type)
            ++count;
    }
    return count;
}

CPageItem *CItemsContainer::itemAtAbs(CEnums::ObjectType type, int n) const
{
    if (n < 0)
        return nullptr;
    for (CBase *item : m_base->allItemsVar(CBase::WithoutPages)) {
        if (item->type() == type && n-- == 0)
            return qobject_cast<CPageItem *>(item);
    }
    return nullptr;
}

QList<CPageItem *> CItemsContainer::itemsAbs(CEnums::ObjectType type) const
{
    QList<CPageItem *> items;
    for (CBase *item : m_base->allItemsVar(CBase::WithoutPages)) {
        if (item->type() == type)
            items.append(qobject_cast<CPageItem *>(item));
    }
    return items;
}

int CItemsContainer::indexOfItemAbsTyped(const CPageItem *item) const
{
    int n = 0;
    for (const CBase *other : m_base->allItems(CBase::WithoutPages)) {
        if (other == item)
            return n;
        if (item && other->type() == item->type())
            ++n;
    }
    return -1;
}

bool CItemsContainer::blockVisibleByPath(const QString &path)
{
    CBase *object = CEngineContext::magazine();
    const QStringList parts = path.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        bool ok = false;
        const int index = part.toInt(&ok);
        object = ok && object ? object->childAt(index) : nullptr;
    }
    auto *block = qobject_cast<CBlock *>(object);
    return !block || CDelegatesInfo::isShown(block->delegateType());
}

int CItemsContainer::visibleItemsBlocksCount() const
{
    int count = 0;
    for (const CPageItem *item : m_items) {
        if (!item->isRuntime())
            continue;
        if (auto *group = qobject_cast<const CBlockGroup *>(item))
            count += group->getVisibleBlocksCount();
        else if (item->type() == CEnums::Block && blockVisibleByPath(item->path()))
            ++count;
    }
    return count;
}
