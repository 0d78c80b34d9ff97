// Where a page item lies: its rectangle in container fractions, its rotation and its rotated corners.
#pragma once

#include "coreglobal.h"

#include <QMetaType>
#include <QPointF>
#include <QRectF>
#include <QVector>

class CORE_EXPORT CItemGeometry
{
    Q_GADGET
    Q_PROPERTY(double x READ x)
    Q_PROPERTY(double y READ y)
    Q_PROPERTY(double width READ width)
    Q_PROPERTY(double height READ height)
    Q_PROPERTY(QRectF rect READ rect)

public:
    struct Rotation
    {
        double first = 0;  // rotationY; carried only
        double second = 0; // rotationX; carried only
        double third = 0;  // in-plane angle about the origin, degrees
        QPointF origin;

        bool operator==(const Rotation &o) const
        {
            return first == o.first && second == o.second && third == o.third && origin == o.origin;
        }
        bool operator!=(const Rotation &o) const { return !(*this == o); }
    };

    CItemGeometry();
    CItemGeometry(double x, double y, double width, double height);
    CItemGeometry(const QRectF &rect, Rotation rotation);

    double x() const { return m_rect.x(); }
    double y() const { return m_rect.y(); }
    double width() const { return m_rect.width(); }
    double height() const { return m_rect.height(); }
    QRectF rect() const { return m_rect; }
    void setRect(const QRectF &rect);

    double rotationX() const { return m_rotation.second; }
    double rotationY() const { return m_rotation.first; }
    double rotationZ() const { return m_rotation.third; }
    // Direct access; the corners follow at the next recomputation.
    Rotation &rotationRef() { return m_rotation; }
    void setRotation(Rotation rotation);
    // Turns the in-plane angle by whole degrees and normalises it into [0, 360).
    void rotateZ(double delta);
    void setMagazineSize(int width, int height);

    QVector<QPointF> points() const { return m_points; }
    // The box around the rotated corners (the rectangle itself when not turned in the plane).
    QRectF boundingRect() const;
    // The rectangle the rotated item covers on the page: the same box.
    QRectF boundingRectOnPage() const;
    QRectF rectOnPage() const { return m_rect; }
    void move(double dx, double dy);

    QRectF alignedToLeft(double v) const;
    QRectF alignedToTop(double v) const;
    QRectF alignedToRight(double v) const;
    QRectF alignedToBottom(double v) const;

    // Page size and corners are not compared.
    bool operator==(const CItemGeometry &other) const;
    bool operator!=(const CItemGeometry &other) const { return !(*this == other); }

private:
    void applyRotation();
    void translatePointsVec(double dx, double dy);

    QRectF m_rect;
    Rotation m_rotation;
    int m_pageWidth = 1;
    int m_pageHeight = 1;
    QVector<QPointF> m_points;
};

Q_DECLARE_METATYPE(CItemGeometry)
