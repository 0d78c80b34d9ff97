// Where the user touches or presses the mouse over the project's view right now, and the last swipe,
// as a table for QML: row r is pointer r (row 0 also serves the mouse), roles 257 x, 258 y, 259 visible.
#pragma once

#include "coreglobal.h"

#include <QAbstractTableModel>

#include <array>

class CORE_EXPORT CPointersModel : public QAbstractTableModel
{
    Q_OBJECT
    Q_PROPERTY(int countVisiblePoints READ countVisiblePoints NOTIFY countVisiblePointsChanged)
    Q_PROPERTY(int countRealPoints READ countRealPoints NOTIFY countRealPointsChanged)
    Q_PROPERTY(int swipeLeft READ swipeLeft NOTIFY swipeChanged)
    Q_PROPERTY(int swipeTop READ swipeTop NOTIFY swipeChanged)

public:
    static constexpr int maxPointersCount = 65;

    explicit CPointersModel(QObject *parent = nullptr);

    // 65 rows under the root (none under an item).
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // Always 260, whatever the parent.
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Invalid outside rows 0 ... 64 and roles 257 ... 259.
    QVariant data(int row, int role) const;
    QHash<int, QByteArray> roleNames() const override;

    int countVisiblePoints() const { return m_countVisiblePoints; }
    int countRealPoints() const { return m_countRealPoints; }
    int swipeLeft() const { return m_swipeLeft; }
    int swipeTop() const { return m_swipeTop; }

    // The mouse, held down at x, y (row 0, one visible pointer) and released.
    void setMouseData(const double &x, const double &y);
    void hideMouse();
    // One current touch point; ignored once 64 are visible. An id above 64 counts but stores nothing.
    void setTouchesData(int id, const double &x, const double &y);
    void hideTouches();
    // Stores a swipe's horizontal and vertical distances in pixels and announces it, also unchanged.
    void setSwipeData(int left, int top);

signals:
    void countVisiblePointsChanged(int newCount);
    // The number of real pointers changed; x and y are row 0's position in the view's pixels.
    void countRealPointsChanged(int newCount, double mouseX, double mouseY);
    void swipeChanged(int newSwipeLeft, int newSwipeTop);

private:
    struct Point
    {
        double x = 0;
        double y = 0;
        bool visible = false;
    };

    void setChanged(int row);
    void setCountVisiblePoints(int count);

    std::array<Point, maxPointersCount> m_points{};
    int m_countVisiblePoints = 0;
    int m_countRealPoints = 0;
    int m_swipeLeft = 0;
    int m_swipeTop = 0;
};
