/*
 * Holds one geometry change for a list of page items, as numbers with a bit for each one set or as
 * one rectangle per item, and applies, reverts and merges it. Setters only record values and
 * refresh the text; items change in redoImplementation() and undoImplementation(). The first redo
 * saves the old values of the groups in use, and both undo and a resize about a base point start
 * from these. mergeWith() takes over a later command's values but keeps the older saved ones, so
 * merged steps are undone together.
 */
#include "cpageitemgeometrycommand.h"

#include "utilities/clanguagewatch.h"
#include "tree/cpageitem.h"
#include "tree/cproject.h"

#include <QCoreApplication>

namespace {
// The texts in the order of CPageItemGeometryCommand::Text, for one item and for several.
const char *const texts[][2] = {
    {QT_TRANSLATE_NOOP("CBlockPropertiesCommand", "Change item geometry"),
     QT_TRANSLATE_NOOP("CBlockPropertiesCommand", "Change items geometry")},
    {QT_TRANSLATE_NOOP("CBlockPropertiesCommand", "Resize item"),
     QT_TRANSLATE_NOOP("CBlockPropertiesCommand", "Resize items")},
    {QT_TRANSLATE_NOOP("CBlockPropertiesCommand", "Change item rotation"),
     QT_TRANSLATE_NOOP("CBlockPropertiesCommand", "Change items rotation")},
    {QT_TRANSLATE_NOOP("CBlockPropertiesCommand", "Change item width"),
     QT_TRANSLATE_NOOP("CBlockPropertiesCommand", "Change items width")},
    {QT_TRANSLATE_NOOP("CBlockPropertiesCommand", "Change item height"),
     QT_TRANSLATE_NOOP("CBlockPropertiesCommand", "Change items height")},
    {QT_TRANSLATE_NOOP("CBlockPropertiesCommand", "Change item size"),
     QT_TRANSLATE_NOOP("CBlockPropertiesCommand", "Change items size")},
    {QT_TRANSLATE_NOOP("CBlockPropertiesCommand", "Change item position"),
     QT_TRANSLATE_NOOP("CBlockPropertiesCommand", "Change items position")},
    {QT_TRANSLATE_NOOP("CBlockPropertiesCommand", "Change item x position"),
     QT_TRANSLATE_NOOP("CBlockPropertiesCommand", "Change items x position")},
    {QT_TRANSLATE_NOOP("CBlockPropertiesCommand", "Change item y position"),
     QT_TRANSLATE_NOOP("CBlockPropertiesCommand", "Change items y position")},
};
constexpr int textCount = int(sizeof(texts) / sizeof(texts[0]));

// A text translated once for as long as the translators stay: a drag makes a command at every step, and
// translating its texts there cost a sixth of the step. Each thread keeps its own copies.
QString geometryText(int text, bool one)
{
    thread_local QString translated[textCount][2];
    thread_local int generation = -1;
    const int now = CLanguageWatch::generation();
    // A new generation empties every slot, not only the one asked for, as the others hold the old
    // language too; each is filled again on its next use.
    if (now != generation) {
        for (QString(&pair)[2] : translated)
            pair[0] = pair[1] = QString();
        generation = now;
    }
    QString &slot = translated[text][one ? 0 : 1];
    if (slot.isNull())
        slot = QCoreApplication::translate("CBlockPropertiesCommand", texts[text][one ? 0 : 1]);
    return slot;
}

// The new left (or top) edge of a span resized to size about the base point's bits on that axis.
double resizedStart(double start, double oldSize, double size, int bits, int keepEnd, int keepCentre)
{
    // With start 10, old size 100 and new size 60, keeping the end gives 10 + 100 - 60 = 50, so
    // the end stays at 110; keeping the centre gives 10 + 20 = 30, so the centre stays at 60.
    // Other bits, or none, leave the start at 10.
    if (bits == keepEnd)
        return start + oldSize - size;
    if (bits == keepCentre)
        return start - (size - oldSize) * 0.5;
    return start;
}
}

CPageItemGeometryCommand::CPageItemGeometryCommand(const QStringList &paths, QUndoCommand *parent)
    : CUndoCommand(geometryText(GeometryText, paths.size() == 1), parent)
    , m_paths(paths)
{
    setId(CommandId::PageItemGeometry);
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
    // Written without setValue(), so the text is worked out once, with both axes set, and not
    // first for x alone.
    m_values[RelativeX] = dx;
    m_set |= 1u << RelativeX;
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
    // The new id must be in place before setValue() works out the text, as textFor() goes by it.
    setId(CommandId::PageItemResize);
    m_values[Width] = width;
    m_set |= 1u << Width;
    setValue(Height, height);
}

bool CPageItemGeometryCommand::setGeometries(const QVector<QRectF> &rects)
{
    // redoItem() takes the rectangle at the item's own index, so a list of another length is
    // refused and the command stays as it was.
    if (rects.size() != m_paths.size())
        return false;
    m_newRects = rects;
    updateText();
    return true;
}

void CPageItemGeometryCommand::setValue(Value value, double number)
{
    m_values[value] = number;
    m_set |= 1u << value;
    updateText();
}

int CPageItemGeometryCommand::changedGroups() const
{
    if (!m_newRects.isEmpty())
        return Rects;
    int groups = 0;
    // Position and size are saved together as one rectangle, whichever of them changes. anySet()
    // takes ranges, so the order of the Value entries matters here.
    if (id() == int(CommandId::PageItemResize) || anySet(X, RelativeY))
        groups |= Rects;
    if (anySet(RotationX, RotationZ))
        groups |= Rotations;
    if (anySet(OriginXX, OriginYX))
        groups |= Origins;
    return groups;
}

// Only the fields of the groups asked for are read: the whole geometry with its corners costs more
// than the move it is saved for.
void CPageItemGeometryCommand::saveGroups(CPageItem *item, Saved &saved, int groups) const
{
    if (groups & Rects)
        saved.rect = QRectF(item->x(), item->y(), item->width(), item->height());
    if (groups & Rotations) {
        saved.rotations[0] = item->rotationX();
        saved.rotations[1] = item->rotationY();
        saved.rotations[2] = item->rotationZ();
    }
    if (groups & Origins) {
        saved.origins[0] = item->rotationXOriginX();
        saved.origins[1] = item->rotationXOriginY();
        saved.origins[2] = item->rotationYOriginX();
    }
}

QVector<QRectF> CPageItemGeometryCommand::oldRects() const
{
    QVector<QRectF> rects;
    if (m_savedGroups & Rects) {
        for (const Saved &saved : m_saved)
            rects.append(saved.rect);
    }
    return rects;
}

bool CPageItemGeometryCommand::anySet(Value first, Value last) const
{
    // Bits first to last inclusive: for 2 and 4 it is 31 & ~3 = 28, that is bits 2, 3 and 4.
    const quint32 mask = ((2u << last) - 1) & ~((1u << first) - 1);
    return m_set & mask;
}

CPageItem *CPageItemGeometryCommand::itemAt(int index) const
{
    CProject *project = CProject::instance();
    // Looked up at each call and not stored, since another object may be at the path by the time
    // of an undo or redo. Null without a project or when no page item is there.
    return project ? qobject_cast<CPageItem *>(project->baseByPath(m_paths.at(index))) : nullptr;
}

// The first redo of a group saves it (before applying it) on each item it finds; an item not found keeps
// zeros.
void CPageItemGeometryCommand::redoImplementation()
{
    // A group is saved just once, so the old values stay those from before its first redo, however
    // many commands merge in later.
    const int unsaved = changedGroups() & ~m_savedGroups;
    if (unsaved)
        m_saved.resize(m_paths.size());
    m_savedGroups |= unsaved;
    for (int i = 0; i < m_paths.size(); ++i) {
        CPageItem *item = itemAt(i);
        if (!item)
            continue;
        // Must come before redoItem(): the item still has its old values here, and resizeItem()
        // computes from the saved rectangle.
        if (unsaved)
            saveGroups(item, m_saved[i], unsaved);
        redoItem(item, i);
    }
}

void CPageItemGeometryCommand::redoItem(CPageItem *item, int index) const
{
    // The three ways exclude each other: a resize about a base point, then a rectangle list, and
    // the single values only when neither applies.
    if (id() == int(CommandId::PageItemResize)) {
        resizeItem(item, m_saved.value(index).rect);
        return;
    }
    if (!m_newRects.isEmpty()) {
        item->setGeometry(m_newRects.at(index));
        return;
    }
    // The displacement comes first, so an absolute x or y set as well has the last word.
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

// The new position comes from the saved rectangle and not from the item's current one, so merged
// sizes are not applied on top of each other.
void CPageItemGeometryCommand::resizeItem(CPageItem *item, const QRectF &oldRect) const
{
    const double width = number(Width);
    const double height = number(Height);
    // Each axis gets only its own bits: AlignRight | AlignVCenter keeps the right edge and the
    // vertical centre, while AlignBottom alone leaves horizontal at 0, which keeps the left edge.
    const int horizontal = int(m_basePoint & Qt::AlignHorizontal_Mask);
    const int vertical = int(m_basePoint & Qt::AlignVertical_Mask);
    const double x =
        resizedStart(oldRect.x(), oldRect.width(), width, horizontal, Qt::AlignRight, Qt::AlignHCenter);
    const double y =
        resizedStart(oldRect.y(), oldRect.height(), height, vertical, Qt::AlignBottom, Qt::AlignVCenter);
    item->setGeometry(QRectF(x, y, width, height));
    // After setGeometry(), whose absolute position would otherwise overwrite the displacement.
    if (isSet(RelativeX) || isSet(RelativeY))
        item->relativeMove(number(RelativeX), number(RelativeY));
}

void CPageItemGeometryCommand::undoImplementation()
{
    const int groups = changedGroups() & m_savedGroups;
    for (int i = 0; i < m_paths.size() && i < m_saved.size(); ++i) {
        CPageItem *item = itemAt(i);
        if (!item)
            continue;
        const Saved &old = m_saved.at(i);
        // The saved rectangle is absolute, so one call takes back moves, resizes and displacements
        // alike, however many were merged.
        if (groups & Rects)
            item->setGeometry(old.rect);
        if (groups & Rotations) {
            item->setRotationX(old.rotations[0]);
            item->setRotationY(old.rotations[1]);
            item->setRotationZ(old.rotations[2]);
        }
        if (groups & Origins) {
            item->setRotationXOriginX(old.origins[0]);
            item->setRotationXOriginY(old.origins[1]);
            item->setRotationYOriginX(old.origins[2]);
        }
    }
}

bool CPageItemGeometryCommand::mergeWith(const QUndoCommand *other)
{
    if (!canMergeWith(other))
        return false;
    const auto *command = static_cast<const CPageItemGeometryCommand *>(other);
    // Saved values are kept by index, so they fit only the same paths in the same order.
    if (command->m_paths != m_paths)
        return false;
    const bool relative = isSet(RelativeX) || isSet(RelativeY);
    auto addRelativeMove = [this, command]() {
        m_values[RelativeX] = number(RelativeX) + command->number(RelativeX);
        m_values[RelativeY] = number(RelativeY) + command->number(RelativeY);
        m_set |= (1u << RelativeX) | (1u << RelativeY);
    };
    if (id() == int(CommandId::PageItemResize)) {
        // Sizes are absolute, so the newer one replaces the older: 100 to 80 to 60 becomes one
        // resize to 60, worked out from the rectangle saved at 100. The base point stays this
        // command's.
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
    // Different kinds of values stay separate undo entries: a change of x followed by one of y
    // does not merge.
    if (m_set != command->m_set)
        return false;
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

CPageItemGeometryCommand::Text CPageItemGeometryCommand::textFor() const
{
    const bool position = isSet(X) || isSet(Y);
    const bool size = isSet(Width) || isSet(Height);
    const bool relative = isSet(RelativeX) || isSet(RelativeY);
    const bool horizontal = relative ? isSet(RelativeX) : isSet(X);
    const bool vertical = relative ? isSet(RelativeY) : isSet(Y);
    if (id() == int(CommandId::PageItemResize))
        return ResizeText;
    // The order of the tests decides mixed cases: position with size is a geometry change even
    // when a rotation is set, and a rotation goes before a size alone.
    if (position && size)
        return GeometryText;
    if (anySet(RotationX, RotationZ))
        return RotationText;
    if (isSet(Width) && !isSet(Height))
        return WidthText;
    if (isSet(Height) && !isSet(Width))
        return HeightText;
    if (size)
        return SizeText;
    if (horizontal && vertical)
        return PositionText;
    if (horizontal)
        return XPositionText;
    if (vertical)
        return YPositionText;
    // Reached with origins alone or with a rectangle list, which sets no bits.
    return GeometryText;
}

// Sets the text only when it changes: a resize with a relative move would set it three times.
void CPageItemGeometryCommand::updateText()
{
    const Text text = textFor();
    if (text == m_text)
        return;
    m_text = text;
    setText(geometryText(text, m_paths.size() == 1));
}
