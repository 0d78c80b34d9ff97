// Freehand drawing over a scene: strokes of integer points, each with the pen width and colour it began with.
#pragma once

#include "coreglobal.h"

#include <QColor>
#include <QList>
#include <QPolygon>
#include <QQuickPaintedItem>

class CORE_EXPORT CAnnotationPainter : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(int penWidth READ penWidth WRITE setPenWidth NOTIFY penWidthChanged)
    Q_PROPERTY(QColor penColor READ penColor WRITE setPenColor NOTIFY penColorChanged)
    Q_PROPERTY(QString penColorStr READ penColorStr NOTIFY penColorStrChanged)

public:
    explicit CAnnotationPainter(QQuickItem *parent = nullptr);

    int penWidth() const { return m_penWidth; }
    QColor penColor() const { return m_penColor; }
    QString penColorStr() const { return m_penColor.name(); }
    int strokeCount() const { return m_strokes.size(); }
    void paint(QPainter *painter) override;

public slots:
    void beginPaint(int x, int y);
    void continuePaint(int x, int y);
    void clear();
    void setPenWidth(int width);
    void setPenColor(const QColor &color);

signals:
    void penWidthChanged(int value);
    void penColorChanged(const QColor &value);
    void penColorStrChanged(const QString &newColorStr);

private:
    struct Stroke
    {
        QPolygon points;
        int width;
        QColor color;
    };

    QList<Stroke> m_strokes;
    int m_penWidth = 3;
    QColor m_penColor = QColor(0, 255, 0);
};
