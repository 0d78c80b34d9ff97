/*
 * Exposes a fixed set of pointer slots as rows that mouse and touch input overwrite in place, so
 * no row is ever inserted or removed. The mouse uses slot 0 and a touch uses the slot of its id.
 * Two counts run alongside: one takes every value passed in, the other changes only within 0 to
 * 64.
 */
#include "tree/cpointersmodel.h"

namespace {
constexpr int xRole = 257;
constexpr int yRole = 258;
constexpr int visibleRole = 259;
constexpr int maxVisiblePoints = 64;
}

CPointersModel::CPointersModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

int CPointersModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : maxPointersCount;
}

int CPointersModel::columnCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 260;
}

QVariant CPointersModel::data(const QModelIndex &index, int role) const
{
    return data(index.row(), role);
}

QVariant CPointersModel::data(int row, int role) const
{
    // Also catches an invalid index passed on by the other overload, whose row is -1.
    if (row < 0 || row >= maxPointersCount)
        return QVariant();
    const Point &point = m_points[size_t(row)];
    switch (role) {
    case xRole: return point.x;
    case yRole: return point.y;
    case visibleRole: return point.visible;
    default: return QVariant();
    }
}

QHash<int, QByteArray> CPointersModel::roleNames() const
{
    return {{xRole, QByteArrayLiteral("mX")}, {yRole, QByteArrayLiteral("mY")},
            {visibleRole, QByteArrayLiteral("mVisible")}};
}

void CPointersModel::setChanged(int row)
{
    emit dataChanged(index(row, 0), index(row, 0));
}

void CPointersModel::setCountVisiblePoints(int count)
{
    m_countRealPoints = count;
    // Sent on every call, so a mouse move that leaves the count at 1 still delivers slot 0's new
    // position, while countVisiblePointsChanged stays silent.
    emit countRealPointsChanged(count, m_points[0].x, m_points[0].y);
    if (count >= 0 && count <= maxVisiblePoints && count != m_countVisiblePoints) {
        m_countVisiblePoints = count;
        emit countVisiblePointsChanged(count);
    }
}

void CPointersModel::setMouseData(const double &x, const double &y)
{
    // Written before the count is set, as that signal reads its coordinates from slot 0.
    m_points[0] = {x, y, true};
    setChanged(0);
    setCountVisiblePoints(1);
}

void CPointersModel::hideMouse()
{
    m_points[0].visible = false;
    setChanged(0);
    setCountVisiblePoints(0);
}

void CPointersModel::setTouchesData(int id, const double &x, const double &y)
{
    if (m_countVisiblePoints >= maxVisiblePoints)
        return;
    if (id >= 0 && id < maxPointersCount) {
        m_points[size_t(id)] = {x, y, true};
        setChanged(id);
    }
    // Counts calls: three touches after hideTouches give 3.
    setCountVisiblePoints(m_countVisiblePoints + 1);
}

void CPointersModel::hideTouches()
{
    // Only the flags are cleared; the coordinates stay, and one signal covers all rows.
    for (Point &point : m_points)
        point.visible = false;
    emit dataChanged(index(0, 0), index(maxPointersCount - 1, 0), {visibleRole});
    m_countRealPoints = 0;
    emit countRealPointsChanged(0, m_points[0].x, m_points[0].y);
    if (m_countVisiblePoints != 0) {
        m_countVisiblePoints = 0;
        emit countVisiblePointsChanged(0);
    }
}

void CPointersModel::setSwipeData(int left, int top)
{
    m_swipeLeft = left;
    m_swipeTop = top;
    emit swipeChanged(left, top);
}
