// A page item that holds other page items and lays them out.
#pragma once

#include "citemscontainer.h"
#include "cpageitem.h"

#include <QJsonArray>

class CBlockGroupScriptAdaptor;

class CORE_EXPORT CBlockGroup : public CPageItem, public CItemsContainer
{
    Q_OBJECT

public:
    explicit CBlockGroup(CItemsContainer *container);
    ~CBlockGroup() override;

    // Item constructor for the document reader: a new group appended to the parent.
    static CBase *createChildOf(CBase *parent, CEnums::ObjectType type, const QString &arguments);

    CScriptAdaptor *scriptAdaptor() const override;
    CPageItemScriptAdaptor *pageItemScriptAdaptor() const override;
    using CPageItem::setGeometry;
    CItemGeometry geometry() override;
    void setGeometry(double x, double y, double width, double height) override;

    CBase *childAt(int index) override { return itemAt(index); }
    const CBase *childAt(int index) const override { return itemAt(index); }
    int childCount() const override { return itemsCount(); }
    CBase *takeChildAt(int index) override { return takeItem(index); }
    bool insertChild(CBase *child, int index) override;

    QJsonArray childrenModel() const { return m_childrenModel; }
    // Rebuilds this group's model of its children and those of the groups inside it.
    void recursiveUpdateModel();
    int getVisibleBlocksCount() const;

    void insertItemEvent(CPageItem *item) override;
    void takeItemEvent(CPageItem *item) override;
    void itemDestroyedEvent(CPageItem *item) override;

signals:
    void childrenModelChanged(const QJsonArray &newModel);

public slots:
    void setX(const double &newX) override;
    void setY(const double &newY) override;
    void setWidth(const double &newWidth) override;
    void setHeight(const double &newHeight) override;

protected:
    CBase *standaloneCopy(bool keepIds) const override;

private:
    CBlockGroupScriptAdaptor *m_scriptAdaptor;
    QJsonArray m_childrenModel;
};
