// Changes position, size, rotation or rotation origin of page items by path: optional values (an unset one
// is not applied) or one complete rectangle per item. The items' rectangles, rotations and origins are
// saved at the first value of their group; the relative moves of a drag merge into one entry.
#pragma once

#include "cundocommand.h"

#include <QRectF>
#include <QStringList>
#include <QVariant>
#include <QVector>

class CPageItem;

class CPageItemGeometryCommand : public CUndoCommand
{
public:
    explicit CPageItemGeometryCommand(const QStringList &paths, QUndoCommand *parent = nullptr);

    void setX(double value);
    void setY(double value);
    void setWidth(double value);
    void setHeight(double value);
    void setRelativeMove(double dx, double dy);
    void setRotationX(double value);
    void setRotationY(double value);
    void setRotationZ(double value);
    void setRotationXOriginX(double value);
    void setRotationXOriginY(double value);
    void setRotationYOriginX(double value);
    // With a base point other than 0 a resize that keeps that point of the rectangle in place (id 14);
    // with 0 the same as setWidth and setHeight.
    void resize(double width, double height, Qt::Alignment basePoint);
    // One rectangle per path, else false and nothing changes.
    bool setGeometries(const QVector<QRectF> &rects);

    bool mergeWith(const QUndoCommand *other) override;

    QStringList paths() const { return m_paths; }
    QVector<QRectF> oldRects() const { return m_oldRects; }

protected:
    void undoImplementation() override;
    void redoImplementation() override;

private:
    enum Value {
        X, Y, Width, Height, RelativeX, RelativeY,
        RotationX, RotationY, RotationZ,
        OriginXX, OriginXY, OriginYX,
        ValueCount
    };
    enum Group { Rects, Rotations, Origins };

    void setValue(Value value, double number);
    void saveGroup(Group group);
    bool isSet(Value value) const { return m_values[value].isValid(); }
    bool anySet(Value first, Value last) const;
    double number(Value value) const { return m_values[value].toDouble(); }
    CPageItem *itemAt(int index) const;
    void redoItem(CPageItem *item, int index) const;
    void resizeItem(CPageItem *item, const QRectF &oldRect) const;
    void updateText();

    QStringList m_paths;
    QVariant m_values[ValueCount];
    QVector<QRectF> m_newRects;
    QVector<QRectF> m_oldRects;
    QVector<QRectF> m_oldRotations;
    QVector<QRectF> m_oldOrigins;
    Qt::Alignment m_basePoint;
};
