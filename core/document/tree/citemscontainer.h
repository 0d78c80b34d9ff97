// The ordered, owned list of page items that pages and block groups carry.
#pragma once

#include "properties/cenums.h"
#include "coreglobal.h"

#include <QJsonArray>
#include <QList>
#include <QString>

class CBase;
class CPage;
class CPageItem;
class CItemsContainer;

class CORE_EXPORT CItemsContainer
{
public:
    virtual ~CItemsContainer();
    CItemsContainer(const CItemsContainer &) = delete;
    CItemsContainer &operator=(const CItemsContainer &) = delete;

    CBase *base() const { return m_base; }
    CPageItem *itemAt(int index) const;
    int itemsCount() const { return m_items.size(); }
    int indexOfItem(const CPageItem *item) const;
    // Deletes the items from the last to the first.
    void clear();
    // Gives the items their stacking order (on a page, the page's whole order: CPage::restack).
    void setChildrenZOrder();
    // An item left the list (taken or destroyed): the stacking order closes the gap.
    void itemLeft();
    QJsonArray getChilds() const;
    int itemsCountAbs(CEnums::ObjectType type) const;
    CPageItem *itemAtAbs(CEnums::ObjectType type, int n) const;
    // The items of a type below the container (its sub-pages left out), in the order itemAtAbs counts.
    QList<CPageItem *> itemsAbs(CEnums::ObjectType type) const;
    int indexOfItemAbsTyped(const CPageItem *item) const;
    // Items shown at run time: a block counts when its kind is visual; a group adds its own count.
    int visibleItemsBlocksCount() const;
    // False for a block of a non-visual widget kind at that path (child indexes split by spaces) of the
    // open project (CEngineContext::magazine()); true otherwise.
    static bool blockVisibleByPath(const QString &path);
    // Drops the item from the list without deleting it (the page does this while an item leaves).
    void removeItemFromList(CPageItem *item);

    virtual int indexOfChild(const CPageItem *item) const { return indexOfItem(item); }
    virtual void insertItemEvent(CPageItem *item) = 0;
    virtual void takeItemEvent(CPageItem *item) = 0;
    virtual void itemDestroyedEvent(CPageItem *item) = 0;

protected:
    explicit CItemsContainer(CBase *owner);

    void insertItem(CPageItem *item, int index);
    CPageItem *takeItem(int index);
    void copyHelperItemsContainer(const CItemsContainer *other, bool keepIds);
    static QList<CPageItem *> &getItems(CItemsContainer *container) { return container->m_items; }

private:
    // The page the owner is or lies on; null for items outside any page.
    CPage *holdingPage() const;

    CBase *m_base;
    QList<CPageItem *> m_items;
    // Where indexOfItem found an item last (a hint, checked at every use).
    mutable int m_lastFound = 0;
};
