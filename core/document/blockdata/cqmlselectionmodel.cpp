#include "blockdata/cqmlselectionmodel.h"

#include "blockdata/cqmltablemodel.h"

namespace {
// The source models give column c the role fieldRoleBase + c.
constexpr int fieldRoleBase = 257;
constexpr int selectedFieldRole = 257;
constexpr int currentValueRole = 258;
}

CQmlSelectionModel::CQmlSelectionModel(QAbstractItemModel *tableModel)
    : QSortFilterProxyModel(tableModel)
{
    setSourceModel(tableModel);
    connect(this, &QAbstractItemModel::modelReset, this, &CQmlSelectionModel::updateCurrentData);
    connect(this, &QAbstractItemModel::rowsMoved, this, &CQmlSelectionModel::updateCurrentData);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &CQmlSelectionModel::updateCurrentData);
    connect(this, &QAbstractItemModel::rowsInserted, this, &CQmlSelectionModel::updateCurrentData);
}

int CQmlSelectionModel::fieldColumn() const
{
    if (!sourceModel())
        return -1;
    const QHash<int, QByteArray> roles = sourceModel()->roleNames();
    const int role = roles.key(m_qmlFieldName.toLatin1(), -1);
    return role < 0 ? -1 : role - fieldRoleBase;
}

QVariant CQmlSelectionModel::data(const QModelIndex &index, int role) const
{
    if (role < Qt::UserRole)
        return QSortFilterProxyModel::data(index, role);
    const int column = fieldColumn();
    if (column == -1 || !sourceModel())
        return QVariant();
    if (role == selectedFieldRole && index.isValid())
        return sourceModel()->index(index.row() + m_row, column).data(Qt::DisplayRole);
    if (role == currentValueRole && !index.isValid())
        return sourceModel()->index(m_row, column).data(Qt::DisplayRole);
    return QVariant();
}

QHash<int, QByteArray> CQmlSelectionModel::roleNames() const
{
    return {{selectedFieldRole, QByteArrayLiteral("selectedField")}};
}

bool CQmlSelectionModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    Q_UNUSED(sourceParent)
    return sourceRow >= m_row && sourceRow < m_row + m_qmlRowCount;
}

void CQmlSelectionModel::changed()
{
    updateCurrentData();
    invalidateFilter();
}

void CQmlSelectionModel::setQmlRowId(QString qmlRowId)
{
    if (m_qmlRowId == qmlRowId)
        return;
    m_qmlRowId = qmlRowId;
    emit qmlRowIdChanged(qmlRowId);
    changed();
}

void CQmlSelectionModel::setQmlRowCount(int qmlRowCount)
{
    if (m_qmlRowCount == qmlRowCount)
        return;
    m_qmlRowCount = qmlRowCount;
    emit qmlRowCountChanged(qmlRowCount);
    changed();
}

void CQmlSelectionModel::setQmlFieldName(QString qmlFieldName)
{
    if (m_qmlFieldName == qmlFieldName)
        return;
    m_qmlFieldName = qmlFieldName;
    emit qmlFieldNameChanged(qmlFieldName);
    changed();
}

void CQmlSelectionModel::updateCurrentData()
{
    if (auto *table = qobject_cast<CQmlTableModel *>(sourceModel()))
        m_row = table->dataIdToModelRow(m_qmlRowId);
    else
        m_row = m_qmlRowId.toInt();
    setCurrentData(data(QModelIndex(), currentValueRole));
}

void CQmlSelectionModel::setCurrentData(QVariant data)
{
    if (m_currentData == data)
        return;
    m_currentData = data;
    emit currentDataChanged(m_currentData);
}

void CQmlSelectionModel::onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                       const QVector<int> &roles)
{
    const int column = fieldColumn();
    if (topLeft.row() <= m_row && m_row <= bottomRight.row() && topLeft.column() <= column
        && column <= bottomRight.column())
        updateCurrentData();
    emit dataChanged(topLeft, bottomRight, QVector<int>(roles) << selectedFieldRole);
}
