/*
 * Keeps an item's rectangle, in page fractions, together with its four rotated corners. Changes to
 * the rectangle, rotation or page size recompute the corners through applyRotation, while move
 * shifts them directly. The bounding box comes from the corners, and the alignment methods use
 * that box to return a new rectangle without changing the item.
 */
#include "tree/citemgeometry.h"

#include <cmath>

CItemGeometry::CItemGeometry()
{
    applyRotation();
}

CItemGeometry::CItemGeometry(double x, double y, double width, double height)
    : m_rect(x, y, width, height)
{
    applyRotation();
}

CItemGeometry::CItemGeometry(const QRectF &rect, Rotation rotation)
    : m_rect(rect)
    , m_rotation(rotation)
{
    applyRotation();
}

void CItemGeometry::setRect(const QRectF &rect)
{
    m_rect = rect;
    applyRotation();
}

void CItemGeometry::setRotation(Rotation rotation)
{
    if (rotation == m_rotation)
        return;
    m_rotation = rotation;
    applyRotation();
}

void CItemGeometry::rotateZ(double delta)
{
    // The sum is cut to whole degrees and wrapped into 0 to 359: 10 turned by -30 gives -20,
    // stored as 340.
    int n = int(delta + m_rotation.third);
    n %= 360;
    if (n < 0)
        n += 360;
    m_rotation.third = n;
    applyRotation();
}

void CItemGeometry::setMagazineSize(int width, int height)
{
    m_pageWidth = width;
    m_pageHeight = height;
    applyRotation();
}

QRectF CItemGeometry::boundingRect() const
{
    // Only the third angle turns the corners, so at zero the rectangle itself is the box, free of
    // rounding.
    if (m_rotation.third == 0.0 || m_points.isEmpty())
        return m_rect;
    double minX = m_points.first().x(), maxX = minX;
    double minY = m_points.first().y(), maxY = minY;
    for (const QPointF &p : m_points) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    return QRectF(minX, minY, maxX - minX, maxY - minY);
}

QRectF CItemGeometry::boundingRectOnPage() const
{
    // The corners are in page fractions already: the box around them is where the item lies.
    return boundingRect();
}

void CItemGeometry::move(double dx, double dy)
{
    m_rect.translate(dx, dy);
    translatePointsVec(dx, dy);
}

QRectF CItemGeometry::alignedToLeft(double v) const
{
    // Shifts by the gap between the box and v: with x 0.3, box left 0.2 and v 0, the new x is 0.1.
    return QRectF(x() - boundingRect().left() + v, y(), width(), height());
}

QRectF CItemGeometry::alignedToTop(double v) const
{
    return QRectF(x(), y() - boundingRect().top() + v, width(), height());
}

QRectF CItemGeometry::alignedToRight(double v) const
{
    // Takes off what the box extends past the rectangle: width 0.4, right edge 0.7, box right 0.9
    // and v 1 give x 0.4.
    return QRectF((v - width()) - (boundingRect().right() - (x() + width())), y(), width(), height());
}

QRectF CItemGeometry::alignedToBottom(double v) const
{
    return QRectF(x(), (v - height()) - (boundingRect().bottom() - (y() + height())), width(), height());
}

bool CItemGeometry::operator==(const CItemGeometry &other) const
{
    // The page size is not compared, so equal geometries can still have different corners.
    return m_rect == other.m_rect && m_rotation.first == other.m_rotation.first
           && m_rotation.second == other.m_rotation.second && m_rotation.third == other.m_rotation.third
           && m_rotation.origin == other.m_rotation.origin;
}

void CItemGeometry::applyRotation()
{
    m_points = {m_rect.topLeft(), QPointF(m_rect.x() + m_rect.width(), m_rect.y()),
                QPointF(m_rect.x() + m_rect.width(), m_rect.y() + m_rect.height()),
                QPointF(m_rect.x(), m_rect.y() + m_rect.height())};
    const double a = m_rotation.third * 3.141592653589793 / 180.0;
    // Fractions of width and height differ in length, so the ratio corrects the turn. On a 1000 by
    // 500 page, a point 0.2 right of the origin lands 0.4 below it after 90 degrees: 200 units
    // both times.
    const double r = double(m_pageHeight) / double(m_pageWidth);
    const double c = std::cos(a), s = std::sin(a);
    for (QPointF &p : m_points) {
        const double px = p.x() - m_rotation.origin.x();
        const double py = p.y() - m_rotation.origin.y();
        p = QPointF(px * c - py * s * r + m_rotation.origin.x(), px * s / r + py * c + m_rotation.origin.y());
    }
}

void CItemGeometry::translatePointsVec(double dx, double dy)
{
    for (QPointF &p : m_points)
        p += QPointF(dx, dy);
}
