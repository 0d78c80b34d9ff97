/*
 * Filters, orders and groups script rules for the table. The scripts model supplies the rules and
 * the current object, and a change of that object runs the filter again. Sorting relies on a
 * cached table that gives, for every source row, the first row with the same source; signals of
 * the model clear it and the next comparison rebuilds it. The data method then blanks repeated
 * cells, which works because sorting has brought the rules of one source together.
 */
#include "cscriptsfiltermodel.h"

#include "tree/cbase.h"
#include "cscriptsmodel.h"

#include <QHash>

namespace {
const char *const editListRoleProperty = "edit-list-role";

// Whether the object is the ancestor or the object itself.
bool isInside(const CBase *object, const CBase *ancestor)
{
    for (; object; object = object->parentItem()) {
        if (object == ancestor)
            return true;
    }
    return false;
}
}

CScriptsFilterModel::CScriptsFilterModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

// Connections to the former model are cut first, so it can no longer clear the cache or refresh
// the filter. Passing null also clears the two copied properties.
void CScriptsFilterModel::setScriptsModel(CScriptsModel *model)
{
    disconnect(m_baseConnection);
    for (const QMetaObject::Connection &connection : qAsConst(m_rowConnections))
        disconnect(connection);
    m_rowConnections.clear();
    m_firstRows.clear();
    if (model) {
        setProperty(capabilitiesPropertyName(), model->property(capabilitiesPropertyName()));
        setProperty(editListRoleProperty, model->property(editListRoleProperty));
        m_baseConnection = connect(model, &CScriptsModel::currentBaseChanged, this,
                                   &CScriptsFilterModel::whenCurrentBaseChanged);
        // Made before the proxy's own connections, so the sort never reads stale source groups.
        const auto stale = [this] { invalidateSourceRows(); };
        m_rowConnections = {connect(model, &QAbstractItemModel::modelAboutToBeReset, this, stale),
                            connect(model, &QAbstractItemModel::modelReset, this, stale),
                            connect(model, &QAbstractItemModel::rowsInserted, this, stale),
                            connect(model, &QAbstractItemModel::rowsRemoved, this, stale),
                            connect(model, &QAbstractItemModel::rowsMoved, this, stale),
                            connect(model, &QAbstractItemModel::layoutChanged, this, stale),
                            connect(model, &QAbstractItemModel::dataChanged, this,
                                    [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                                        if (topLeft.column() <= CScriptsModel::SourceColumn
                                            && bottomRight.column() >= CScriptsModel::SourceColumn)
                                            invalidateSourceRows();
                                    })};
    } else {
        setProperty(capabilitiesPropertyName(), QVariant());
        setProperty(editListRoleProperty, QVariant());
    }
    // m_model must be set before setSourceModel, because filterAcceptsRow rejects all rows without
    // it and lessThan falls back to plain row order.
    m_model = model;
    setSourceModel(model);
}

void CScriptsFilterModel::setBaseFilterEnabled(bool enabled)
{
    if (enabled == m_baseFilter)
        return;
    m_baseFilter = enabled;
    invalidateFilter();
}

void CScriptsFilterModel::whenCurrentBaseChanged()
{
    invalidateFilter();
}

void CScriptsFilterModel::invalidateSourceRows()
{
    m_firstRows.clear();
}

// The model is treated as a flat list, so rows below a parent are rejected. With the filter on and
// no current object, no rule is shown.
bool CScriptsFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (sourceParent.isValid() || !m_model)
        return false;
    if (!m_baseFilter)
        return true;
    const CBase *base = m_model->base();
    const CScriptEntry *entry = m_model->entryAt(sourceRow);
    if (!base || !entry)
        return false;
    return isInside(m_model->baseById(entry->source().id()), base)
           || isInside(m_model->baseById(entry->target().id()), base);
}

// Rebuilds the cache in one pass when its size differs from the row count, which covers the
// cleared state. For sources A, B, A the result is 0, 1, 0: row 2 finds A already recorded at row
// 0. A row out of range is returned unchanged.
int CScriptsFilterModel::firstRowOfSource(int row) const
{
    const int count = m_model->rowCount();
    if (m_firstRows.size() != count) {
        m_firstRows.resize(count);
        QHash<QPair<int, uint>, int> firstRows;
        for (int r = 0; r < count; ++r) {
            const CScriptObject source = m_model->entryAt(r)->source();
            // CScriptObject equality: the same object type and id.
            const QPair<int, uint> key(int(source.type()), source.id());
            m_firstRows[r] = firstRows.value(key, r);
            if (m_firstRows.at(r) == r)
                firstRows.insert(key, r);
        }
    }
    return row >= 0 && row < count ? m_firstRows.at(row) : row;
}

// The indexes are source indexes. With rows 0 (A, "Tap"), 1 (B, "Tap") and 2 (A, "Appear"), the
// order is 2, 0, 1: both A rules have group 0 and sort by title, then B follows. The final
// comparison by row keeps equal titles in model order.
bool CScriptsFilterModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const int leftRow = left.row();
    const int rightRow = right.row();
    if (!m_model)
        return leftRow < rightRow;
    const int leftGroup = firstRowOfSource(leftRow);
    const int rightGroup = firstRowOfSource(rightRow);
    if (leftGroup != rightGroup)
        return leftGroup < rightGroup;
    const int byTitle = m_model->eventTitle(leftRow).compare(m_model->eventTitle(rightRow));
    if (byTitle != 0)
        return byTitle < 0;
    return leftRow < rightRow;
}

QVariant CScriptsFilterModel::data(const QModelIndex &index, int role) const
{
    // Just the text and the icon are blanked; other roles still return the real values, so a
    // delegate can read them from a blank cell.
    const bool grouped = (role == Qt::DisplayRole || role == Qt::DecorationRole)
                         && (index.column() == CScriptsModel::SourceColumn
                             || index.column() == CScriptsModel::EventColumn);
    if (grouped && m_model && index.row() > 0) {
        const CScriptEntry *entry = m_model->entryAt(mapToSource(index).row());
        // The row above is taken in proxy order, the order the user sees, and both rows are mapped
        // to the source to reach their entries.
        const QModelIndex aboveIndex = this->index(index.row() - 1, index.column());
        const CScriptEntry *above = m_model->entryAt(mapToSource(aboveIndex).row());
        if (entry && above && entry->source() == above->source()
            && entry->event().signature() == above->event().signature())
            return QVariant();
    }
    return QSortFilterProxyModel::data(index, role);
}
