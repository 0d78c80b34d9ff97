#include "cpageitemgeometrycommand.h"

#include "tree/citemgeometry.h"
#include "tree/cpageitem.h"
#include "tree/cproject.h"

#include <QCoreApplication>

namespace {
QString geometryText(const char *singular, const char *plural, bool one)
{
    return QCoreApplication::translate("CBlockPropertiesCommand", one ? singular : plural);
}

// The new left (or top) edge of a span resized to size about the base point's bits on that axis.
double resizedStart(double start, double oldSize, double size, int bits, int keepEnd, int keepCentre)
{
    if (bits == keepEnd)
        return start + oldSize - size;
    if (bits == keepCentre)
        return start - (size - oldSize) * 0.5;
    return start;
}
}

CPageItemGeometryCommand::CPageItemGeometryCommand(const QStringList &paths, QUndoCommand *parent)
    : CUndoCommand(parent)
    , m_paths(paths)
{
    setId(CommandId::PageItemGeometry);
    setText(geometryText("Change item geometry", "Change items geometry", paths.size() == 1));
}

void CPageItemGeometryCommand::setX(double value) { setValue(X, value); }
void CPageItemGeometryCommand::setY(double value) { setValue(Y, value); }
void CPageItemGeometryCommand::setWidth(double value) { setValue(Width, value); }
void CPageItemGeometryCommand::setHeight(double value) { setValue(Height, value); }
void CPageItemGeometryCommand::setRotationX(double value) { setValue(RotationX, value); }
void CPageItemGeometryCommand::setRotationY(double value) { setValue(RotationY, value); }
void CPageItemGeometryCommand::setRotationZ(double value) { setValue(RotationZ, value); }
void CPageItemGeometryCommand::setRotationXOriginX(double value) { setValue(OriginXX, value); }
void CPageItemGeometryCommand::setRotationXOriginY(double value) { setValue(OriginXY, value); }
void CPageItemGeometryCommand::setRotationYOriginX(double value) { setValue(OriginYX, value); }

void CPageItemGeometryCommand::setRelativeMove(double dx, double dy)
{
    m_values[RelativeX] = dx;
    setValue(RelativeY, dy);
}

void CPageItemGeometryCommand::resize(double width, double height, Qt::Alignment basePoint)
{
    if (!basePoint) {
        setWidth(width);
        setHeight(height);
        return;
    }
    m_basePoint = basePoint;
    setId(CommandId::PageItemResize);
    m_values[Width] = width;
    setValue(Height, height);
}

bool CPageItemGeometryCommand::setGeometries(const QVector<QRectF> &rects)
{
    if (rects.size() != m_paths.size())
        return false;
    m_newRects = rects;
    saveGroup(Rects);
    updateText();
    return true;
}

void CPageItemGeometryCommand::setValue(Value value, double number)
{
    m_values[value] = number;
    saveGroup(value >= OriginXX ? Origins : value >= RotationX ? Rotations : Rects);
    updateText();
}

void CPageItemGeometryCommand::saveGroup(Group group)
{
    QVector<QRectF> &saved = group == Rects ? m_oldRects : group == Rotations ? m_oldRotations : m_oldOrigins;
    if (!saved.isEmpty())
        return;
    for (int i = 0; i < m_paths.size(); ++i) {
        CPageItem *item = itemAt(i);
        if (!item)
            saved.append(QRectF());
        else if (group == Rects)
            saved.append(item->geometry().rect());
        else if (group == Rotations)
            saved.append(QRectF(item->rotationX(), item->rotationY(), item->rotationZ(), 0));
        else
            saved.append(
                QRectF(item->rotationXOriginX(), item->rotationXOriginY(), item->rotationYOriginX(), 0));
    }
}

bool CPageItemGeometryCommand::anySet(Value first, Value last) const
{
    for (int v = first; v <= last; ++v) {
        if (m_values[v].isValid())
            return true;
    }
    return false;
}

CPageItem *CPageItemGeometryCommand::itemAt(int index) const
{
    CProject *project = CProject::instance();
    return project ? qobject_cast<CPageItem *>(project->baseByPath(m_paths.at(index))) : nullptr;
}

void CPageItemGeometryCommand::redoImplementation()
{
    for (int i = 0; i < m_paths.size(); ++i) {
        if (CPageItem *item = itemAt(i))
            redoItem(item, i);
    }
}

void CPageItemGeometryCommand::redoItem(CPageItem *item, int index) const
{
    if (id() == int(CommandId::PageItemResize)) {
        resizeItem(item, m_oldRects.value(index));
        return;
    }
    if (!m_newRects.isEmpty()) {
        item->setGeometry(m_newRects.at(index));
        return;
    }
    if (isSet(RelativeX) || isSet(RelativeY))
        item->relativeMove(number(RelativeX), number(RelativeY));
    if (isSet(X) && isSet(Y))
        item->move(number(X), number(Y));
    else if (isSet(X))
        item->setX(number(X));
    else if (isSet(Y))
        item->setY(number(Y));
    if (isSet(Width) && isSet(Height))
        item->resize(number(Width), number(Height));
    else if (isSet(Width))
        item->setWidth(number(Width));
    else if (isSet(Height))
        item->setHeight(number(Height));
    if (isSet(RotationX))
        item->setRotationX(number(RotationX));
    if (isSet(RotationY))
        item->setRotationY(number(RotationY));
    if (isSet(RotationZ))
        item->setRotationZ(number(RotationZ));
    if (isSet(OriginXX))
        item->setRotationXOriginX(number(OriginXX));
    if (isSet(OriginXY))
        item->setRotationXOriginY(number(OriginXY));
    if (isSet(OriginYX))
        item->setRotationYOriginX(number(OriginYX));
}

void CPageItemGeometryCommand::resizeItem(CPageItem *item, const QRectF &oldRect) const
{
    const double width = number(Width);
    const double height = number(Height);
    const int horizontal = int(m_basePoint & Qt::AlignHorizontal_Mask);
    const int vertical = int(m_basePoint & Qt::AlignVertical_Mask);
    const double x =
        resizedStart(oldRect.x(), oldRect.width(), width, horizontal, Qt::AlignRight, Qt::AlignHCenter);
    const double y =
        resizedStart(oldRect.y(), oldRect.height(), height, vertical, Qt::AlignBottom, Qt::AlignVCenter);
    item->setGeometry(QRectF(x, y, width, height));
    if (isSet(RelativeX) || isSet(RelativeY))
        item->relativeMove(number(RelativeX), number(RelativeY));
}

void CPageItemGeometryCommand::undoImplementation()
{
    const bool rects =
        id() == int(CommandId::PageItemResize) || !m_newRects.isEmpty() || anySet(X, RelativeY);
    const bool rotations = anySet(RotationX, RotationZ) && m_newRects.isEmpty();
    const bool origins = anySet(OriginXX, OriginYX) && m_newRects.isEmpty();
    for (int i = 0; i < m_paths.size(); ++i) {
        CPageItem *item = itemAt(i);
        if (!item)
            continue;
        if (rects && i < m_oldRects.size())
            item->setGeometry(m_oldRects.at(i));
        if (rotations && i < m_oldRotations.size()) {
            const QRectF &old = m_oldRotations.at(i);
            item->setRotationX(old.x());
            item->setRotationY(old.y());
            item->setRotationZ(old.width());
        }
        if (origins && i < m_oldOrigins.size()) {
            const QRectF &old = m_oldOrigins.at(i);
            item->setRotationXOriginX(old.x());
            item->setRotationXOriginY(old.y());
            item->setRotationYOriginX(old.width());
        }
    }
}

bool CPageItemGeometryCommand::mergeWith(const QUndoCommand *other)
{
    if (!canMergeWith(other))
        return false;
    const auto *command = static_cast<const CPageItemGeometryCommand *>(other);
    if (command->m_paths != m_paths)
        return false;
    const bool relative = isSet(RelativeX) || isSet(RelativeY);
    auto addRelativeMove = [this, command]() {
        m_values[RelativeX] = number(RelativeX) + command->number(RelativeX);
        m_values[RelativeY] = number(RelativeY) + command->number(RelativeY);
    };
    if (id() == int(CommandId::PageItemResize)) {
        m_values[Width] = command->m_values[Width];
        m_values[Height] = command->m_values[Height];
        // The newer command's displacement adds up as in a plain drag, else redo misplaces a handle drag.
        if (relative || command->isSet(RelativeX) || command->isSet(RelativeY))
            addRelativeMove();
        mergedWith(command);
        return true;
    }
    if (!m_newRects.isEmpty() && !command->m_newRects.isEmpty())
        m_newRects = command->m_newRects;
    for (int v = 0; v < ValueCount; ++v) {
        if (m_values[v].isValid() != command->m_values[v].isValid())
            return false;
    }
    for (Value v : {X, Y, Width, Height, RotationX, RotationY, RotationZ, OriginXX, OriginXY, OriginYX})
        m_values[v] = command->m_values[v];
    // The text follows the id, the number of paths and which values are set, the same on both sides here,
    // so it stays (a drag merges at every step); only a displacement set on one axis becomes one on both.
    const bool bothAxes = isSet(RelativeX) && isSet(RelativeY);
    if (relative)
        addRelativeMove();
    mergedWith(command);
    if (relative && !bothAxes)
        updateText();
    return true;
}

void CPageItemGeometryCommand::updateText()
{
    const bool one = m_paths.size() == 1;
    const bool position = isSet(X) || isSet(Y);
    const bool size = isSet(Width) || isSet(Height);
    const bool relative = isSet(RelativeX) || isSet(RelativeY);
    const bool horizontal = relative ? isSet(RelativeX) : isSet(X);
    const bool vertical = relative ? isSet(RelativeY) : isSet(Y);
    if (id() == int(CommandId::PageItemResize))
        setText(geometryText("Resize item", "Resize items", one));
    else if (position && size)
        setText(geometryText("Change item geometry", "Change items geometry", one));
    else if (anySet(RotationX, RotationZ))
        setText(geometryText("Change item rotation", "Change items rotation", one));
    else if (isSet(Width) && !isSet(Height))
        setText(geometryText("Change item width", "Change items width", one));
    else if (isSet(Height) && !isSet(Width))
        setText(geometryText("Change item height", "Change items height", one));
    else if (size)
        setText(geometryText("Change item size", "Change items size", one));
    else if (horizontal && vertical)
        setText(geometryText("Change item position", "Change items position", one));
    else if (horizontal)
        setText(geometryText("Change item x position", "Change items x position", one));
    else if (vertical)
        setText(geometryText("Change item y position", "Change items y position", one));
    else
        setText(geometryText("Change item geometry", "Change items geometry", one));
}
