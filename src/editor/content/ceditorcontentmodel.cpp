#include "ceditorcontentmodel.h"

CEditorContentModel::CEditorContentModel(QObject *parent, bool mainModel)
    : QAbstractItemModel(parent)
    , m_mainModel(mainModel)
{
}

QModelIndex CEditorContentModel::indexOf(CBase *, int) const
{
    return QModelIndex();
}

CBase *CEditorContentModel::insertItem(const QModelIndex &, CBase *, int)
{
    return nullptr;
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
