#include "cannotationpainter.h"

#include <QPainter>

CAnnotationPainter::CAnnotationPainter(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setFlag(ItemHasContents, true);
}

void CAnnotationPainter::beginPaint(int x, int y)
{
    m_strokes.append({QPolygon({QPoint(x, y)}), m_penWidth, m_penColor});
}

void CAnnotationPainter::continuePaint(int x, int y)
{
    if (m_strokes.isEmpty())
        return;
    m_strokes.last().points.append(QPoint(x, y));
    update();
}

void CAnnotationPainter::clear()
{
    m_strokes.clear();
    update();
}

void CAnnotationPainter::paint(QPainter *painter)
{
    for (const Stroke &stroke : qAsConst(m_strokes)) {
        painter->setPen(QPen(QBrush(stroke.color, Qt::SolidPattern), stroke.width, Qt::SolidLine));
        painter->drawPolyline(stroke.points);
    }
}

void CAnnotationPainter::setPenWidth(int width)
{
    if (width == m_penWidth)
        return;
    m_penWidth = width;
    emit penWidthChanged(width);
}

void CAnnotationPainter::setPenColor(const QColor &color)
{
    if (color == m_penColor)
        return;
    m_penColor = color;
    emit penColorChanged(color);
    emit penColorStrChanged(penColorStr());
}
