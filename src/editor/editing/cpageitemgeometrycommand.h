// Changes position, size, rotation or rotation origin of page items by path: optional values (an unset one
// is not applied) or one complete rectangle per item. The items' rectangles, rotations and origins are
// saved when the command first applies a value of their group; the relative moves of a drag merge into
// one entry.
#pragma once

#include "cundocommand.h"

#include <QRectF>
#include <QStringList>
#include <QVarLengthArray>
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
    // The items' rectangles as saved at the first redo that moved or resized them; empty before.
    QVector<QRectF> oldRects() const;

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
    // Bits of m_savedGroups.
    enum Group { Rects = 1, Rotations = 2, Origins = 4 };
    // What undo puts back on one item; a group's fields hold its values from before the command first
    // applied that group (zero for an item that was not found then).
    struct Saved
    {
        QRectF rect;
        double rotations[3] = {};
        double origins[3] = {};
    };
    enum Text {
        GeometryText, ResizeText, RotationText, WidthText, HeightText, SizeText,
        PositionText, XPositionText, YPositionText
    };

    void setValue(Value value, double number);
    bool isSet(Value value) const { return m_set & (1u << value); }
    bool anySet(Value first, Value last) const;
    double number(Value value) const { return m_values[value]; }
    // The groups the set values change.
    int changedGroups() const;
    CPageItem *itemAt(int index) const;
    void saveGroups(CPageItem *item, Saved &saved, int groups) const;
    void redoItem(CPageItem *item, int index) const;
    void resizeItem(CPageItem *item, const QRectF &oldRect) const;
    Text textFor() const;
    void updateText();

    QStringList m_paths;
    double m_values[ValueCount] = {};
    // Bit v tells whether value v is set.
    quint32 m_set = 0;
    QVector<QRectF> m_newRects;
    // One entry a path (one item needs no heap), filled at the first redo.
    QVarLengthArray<Saved, 1> m_saved;
    int m_savedGroups = 0;
    Text m_text = GeometryText;
    Qt::Alignment m_basePoint;
};
