#include "ceditorcontentmodel.h"

#include "cbase.h"
#include "cmagazine.h"
#include "cproject.h"

CEditorContentModel::CEditorContentModel(QObject *parent, bool mainModel)
    : QAbstractItemModel(parent)
    , m_mainModel(mainModel)
{
}

QModelIndex CEditorContentModel::indexOf(CBase *, int) const
{
    return QModelIndex();
}

// The parent is the object behind the index; an index without one stands for the project's magazine.
CBase *CEditorContentModel::insertItem(const QModelIndex &parent, CBase *item, int row)
{
    CBase *container = parent.isValid() ? static_cast<CBase *>(parent.internalPointer())
                                        : (m_project ? m_project->magazine() : nullptr);
    if (!container || !item || !container->insertChild(item, row))
        return nullptr;
    return item;
}

void CEditorContentModel::updateCurrentIds()
{
}

bool CEditorContentModel::hasDuplicateIds() const
{
    return false;
}

void CEditorContentModel::fixDuplicateIds()
{
}

QModelIndex CEditorContentModel::index(int, int, const QModelIndex &) const
{
    return QModelIndex();
}

QModelIndex CEditorContentModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int CEditorContentModel::rowCount(const QModelIndex &) const
{
    return 0;
}

int CEditorContentModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant CEditorContentModel::data(const QModelIndex &, int) const
{
    return QVariant();
}
