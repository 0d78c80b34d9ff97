// The pointers (touches and the mouse) over the project's view, as a table for QML. So far it carries
// the reports the project root listens to: the count of real pointers and the last swipe.
#pragma once

#include "coreglobal.h"

#include <QAbstractTableModel>

class CORE_EXPORT CPointersModel : public QAbstractTableModel
{
    Q_OBJECT
    Q_PROPERTY(int swipeLeft READ swipeLeft NOTIFY swipeChanged)
    Q_PROPERTY(int swipeTop READ swipeTop NOTIFY swipeChanged)

public:
    explicit CPointersModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // Always 260, whatever the parent.
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    int swipeLeft() const { return m_swipeLeft; }
    int swipeTop() const { return m_swipeTop; }
    // Stores a swipe's horizontal and vertical distances in pixels and announces it.
    void setSwipe(int swipeLeft, int swipeTop);

signals:
    // The number of real pointers changed; x and y are the position in the view's pixels.
    void countRealPointsChanged(int count, double x, double y);
    void swipeChanged(int swipeLeft, int swipeTop);

private:
    int m_swipeLeft = 0;
    int m_swipeTop = 0;
};
