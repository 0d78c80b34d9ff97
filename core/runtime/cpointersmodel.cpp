/*
 * Presents a table of no rows and 260 columns, and keeps the last swipe.
 */
#include "cpointersmodel.h"

CPointersModel::CPointersModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

int CPointersModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 0;
}

int CPointersModel::columnCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 260;
}

QVariant CPointersModel::data(const QModelIndex &index, int role) const
{
    Q_UNUSED(index)
    Q_UNUSED(role)
    return QVariant();
}

void CPointersModel::setSwipe(int swipeLeft, int swipeTop)
{
    // Both distances are stored before the signal, so its receivers read the new pair.
    m_swipeLeft = swipeLeft;
    m_swipeTop = swipeTop;
    emit swipeChanged(swipeLeft, swipeTop);
}
