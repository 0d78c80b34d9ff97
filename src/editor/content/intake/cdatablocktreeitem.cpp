/*
 * Keeps the two directions of the tree, parent pointer and child list, in step while records are
 * created, moved and destroyed.
 */
#include "cdatablocktreeitem.h"

#include "tree/cblock.h"

#include <utility>

CDataBlockTreeItem::CDataBlockTreeItem(ItemKind itemKind, CDataBlockTreeItem *parentItem)
    : kind(itemKind)
    , blockType(CBlock::Invalid)
{
    if (parentItem) {
        parent = parentItem;
        parentItem->addChild(this);
    }
}

CDataBlockTreeItem::~CDataBlockTreeItem()
{
    if (parent)
        parent->m_children.removeAll(this);
    // The list is emptied and each child's parent cleared first, so that a child's destructor does
    // not search a list that is being taken down.
    const QList<CDataBlockTreeItem *> children = std::exchange(m_children, {});
    for (CDataBlockTreeItem *child : children) {
        child->parent = nullptr;
        delete child;
    }
}

// Sets only the list side; the callers here set the child's parent themselves.
void CDataBlockTreeItem::addChild(CDataBlockTreeItem *child)
{
    if (!m_children.contains(child))
        m_children.append(child);
}

void CDataBlockTreeItem::moveChild(CDataBlockTreeItem *child, int position)
{
    const int from = m_children.indexOf(child);
    if (from < 0)
        return;
    m_children.removeAt(from);
    // The position counts after the removal: moving a to 2 in a, b, c gives b, c, a.
    m_children.insert(position >= 0 && position <= m_children.size() ? position : m_children.size(), child);
}

void CDataBlockTreeItem::setParent(CDataBlockTreeItem *newParent)
{
    if (newParent == parent)
        return;
    if (parent)
        parent->m_children.removeAll(this);
    parent = newParent;
    newParent->addChild(this);
}

int CDataBlockTreeItem::blockCount(bool recursive) const
{
    if (kind == BlockItem)
        return 0;
    int count = 0;
    for (const CDataBlockTreeItem *child : m_children) {
        if (child->kind == BlockItem)
            ++count;
        else if (recursive)
            count += child->blockCount(true);
    }
    return count;
}
