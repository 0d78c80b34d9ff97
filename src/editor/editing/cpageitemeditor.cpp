/*
 * Turns calls from the view into geometry commands on the selected paths and passes them out
 * through execCommand, while showing the first found item's geometry. A change runs from a setter
 * through sendValue() or sendResize() to send(), which also stores the values and paths that
 * finishGesture() needs for its closing command. New paths or an update go through findItems() to
 * setCurrentItem(), which moves the signal connections to the new item. Where anchors limit a
 * relative move or a resize, they are the current item's, yet the adjusted values go to all paths.
 */
#include "cpageitemeditor.h"

#include "tree/cpageitem.h"
#include "cpageitemgeometrycommand.h"
#include "tree/cproject.h"

namespace {
// An anchored edge cannot be dragged: a resize that would move it is refused.
bool dragsAnchoredEdge(const CPageItem *item, Qt::Alignment basePoint)
{
    // The base point is the edge that stays put, so AlignBottom means that the top edge is
    // dragged. The whole value is compared: a corner such as AlignRight | AlignBottom, or no base
    // point, equals none of the four.
    const int point = int(basePoint);
    return (item->isAnchorTop() && point == Qt::AlignBottom)
           || (item->isAnchorLeft() && point == Qt::AlignRight)
           || (item->isAnchorRight() && point == Qt::AlignLeft)
           || (item->isAnchorBottom() && point == Qt::AlignTop);
}
}

CPageItemEditor::CPageItemEditor(QObject *parent)
    : QObject(parent)
{
}

void CPageItemEditor::setItemPaths(const QStringList &newItemPaths)
{
    // The same list again does no lookup, even if the tree has changed underneath; updateItems()
    // is there for that.
    if (newItemPaths == m_itemPaths)
        return;
    m_itemPaths = newItemPaths;
    findItems();
    emit itemPathsChanged(m_itemPaths);
}

void CPageItemEditor::updateItems()
{
    findItems();
}

void CPageItemEditor::findItems()
{
    m_items.clear();
    CProject *project = CProject::instance();
    if (project && !m_itemPaths.isEmpty() && !m_itemPaths.first().isEmpty()) {
        for (const QString &path : qAsConst(m_itemPaths)) {
            // A path that leads to no page item is skipped, so an index in m_items need not match
            // one in m_itemPaths.
            if (auto *item = qobject_cast<CPageItem *>(project->baseByPath(path)))
                m_items.append(item);
        }
    }
    setCurrentItem(m_items.value(0));
}

void CPageItemEditor::setCurrentItem(CPageItem *item)
{
    if (item == m_currentItem)
        return;
    if (m_currentItem)
        connectItem(m_currentItem, false);
    m_currentItem = item;
    if (!item)
        return;
    // m_currentItem is already the new item here, so a binding that rereads a property on one of
    // these signals gets the new value.
    emit xChanged(item->x());
    emit yChanged(item->y());
    emit widthChanged(item->width());
    emit heightChanged(item->height());
    emit rotationXChanged(item->rotationX());
    emit rotationYChanged(item->rotationY());
    emit rotationZChanged(item->rotationZ());
    emit rotationXOriginXChanged(item->rotationXOriginX());
    emit rotationXOriginYChanged(item->rotationXOriginY());
    emit rotationYOriginXChanged(item->rotationYOriginX());
    connectItem(item, true);
}

// The item's ten change signals feed this object's signals of the same names.
void CPageItemEditor::connectItem(CPageItem *item, bool connect)
{
    // One lambda serves both directions, which keeps the two lists the same. The parameter connect
    // hides the function, hence QObject::.
    auto link = [this, item, connect](auto signal, auto ownSignal) {
        if (connect)
            QObject::connect(item, signal, this, ownSignal);
        else
            QObject::disconnect(item, signal, this, ownSignal);
    };
    link(&CPageItem::xChanged, &CPageItemEditor::xChanged);
    link(&CPageItem::yChanged, &CPageItemEditor::yChanged);
    link(&CPageItem::widthChanged, &CPageItemEditor::widthChanged);
    link(&CPageItem::heightChanged, &CPageItemEditor::heightChanged);
    link(&CPageItem::rotationXChanged, &CPageItemEditor::rotationXChanged);
    link(&CPageItem::rotationYChanged, &CPageItemEditor::rotationYChanged);
    link(&CPageItem::rotationZChanged, &CPageItemEditor::rotationZChanged);
    link(&CPageItem::rotationXOriginXChanged, &CPageItemEditor::rotationXOriginXChanged);
    link(&CPageItem::rotationXOriginYChanged, &CPageItemEditor::rotationXOriginYChanged);
    link(&CPageItem::rotationYOriginXChanged, &CPageItemEditor::rotationYOriginXChanged);
}

double CPageItemEditor::currentValue(double (CPageItem::*getter)() const) const
{
    return m_currentItem ? (m_currentItem.data()->*getter)() : 0.0;
}

double CPageItemEditor::x() const { return currentValue(&CPageItem::x); }
double CPageItemEditor::y() const { return currentValue(&CPageItem::y); }
double CPageItemEditor::width() const { return currentValue(&CPageItem::width); }
double CPageItemEditor::height() const { return currentValue(&CPageItem::height); }
double CPageItemEditor::rotationX() const { return currentValue(&CPageItem::rotationX); }
double CPageItemEditor::rotationY() const { return currentValue(&CPageItem::rotationY); }
double CPageItemEditor::rotationZ() const { return currentValue(&CPageItem::rotationZ); }
double CPageItemEditor::rotationXOriginX() const { return currentValue(&CPageItem::rotationXOriginX); }
double CPageItemEditor::rotationXOriginY() const { return currentValue(&CPageItem::rotationXOriginY); }
double CPageItemEditor::rotationYOriginX() const { return currentValue(&CPageItem::rotationYOriginX); }

void CPageItemEditor::send(const Values &values, const Values &finishValues)
{
    auto *command = new CPageItemGeometryCommand(m_itemPaths);
    values(command);
    // Read before m_finishValues is overwritten, since that member is what tells an open gesture.
    const bool opens = !isGestureOpen();
    // Each change replaces what closes the gesture, so the closing command matches the latest one
    // sent. Set before the signals, so that handlers see the gesture as open.
    m_finishValues = finishValues;
    m_finishPaths = m_itemPaths;
    if (opens)
        emit gestureOpenChanged(true);
    emit execCommand(command);
}

// One absolute value; the gesture closes with the same value once more.
void CPageItemEditor::sendValue(void (CPageItemGeometryCommand::*setter)(double), double value)
{
    const Values values = [setter, value](CPageItemGeometryCommand *command) { (command->*setter)(value); };
    send(values, values);
}

void CPageItemEditor::setX(double value)
{
    sendValue(&CPageItemGeometryCommand::setX, value);
}

void CPageItemEditor::setY(double value)
{
    sendValue(&CPageItemGeometryCommand::setY, value);
}

void CPageItemEditor::setWidth(double value)
{
    sendValue(&CPageItemGeometryCommand::setWidth, value);
}

void CPageItemEditor::setHeight(double value)
{
    sendValue(&CPageItemGeometryCommand::setHeight, value);
}

void CPageItemEditor::setRotationX(double value)
{
    sendValue(&CPageItemGeometryCommand::setRotationX, value);
}

void CPageItemEditor::setRotationY(double value)
{
    sendValue(&CPageItemGeometryCommand::setRotationY, value);
}

void CPageItemEditor::setRotationZ(double value)
{
    sendValue(&CPageItemGeometryCommand::setRotationZ, value);
}

void CPageItemEditor::setRotationXOriginX(double value)
{
    sendValue(&CPageItemGeometryCommand::setRotationXOriginX, value);
}

void CPageItemEditor::setRotationXOriginY(double value)
{
    sendValue(&CPageItemGeometryCommand::setRotationXOriginY, value);
}

void CPageItemEditor::setRotationYOriginX(double value)
{
    sendValue(&CPageItemGeometryCommand::setRotationYOriginX, value);
}


void CPageItemEditor::move(double x, double y)
{
    const Values values = [x, y](CPageItemGeometryCommand *command) {
        command->setX(x);
        command->setY(y);
    };
    send(values, values);
}

void CPageItemEditor::relativeMove(double rx, double ry)
{
    if (CPageItem *item = m_currentItem) {
        // An anchor on either side of an axis holds the item there, so that part of the
        // displacement becomes 0.
        if (item->isAnchorTop() || item->isAnchorBottom())
            ry = 0;
        if (item->isAnchorLeft() || item->isAnchorRight())
            rx = 0;
    }
    // Displacements add up when commands merge: steps of 3 and 2 make 5. The closing command
    // therefore gives 0, where repeating the last step would make 7.
    send([rx, ry](CPageItemGeometryCommand *command) { command->setRelativeMove(rx, ry); },
         [](CPageItemGeometryCommand *command) { command->setRelativeMove(0, 0); });
}

void CPageItemEditor::resize(double w, double h, Qt::Alignment basePoint)
{
    if (CPageItem *item = m_currentItem) {
        // Anchored at both ends, the item keeps its current extent on that axis; with one anchor
        // the requested size goes through.
        if (item->isAnchorTop() && item->isAnchorBottom())
            h = item->height();
        if (item->isAnchorLeft() && item->isAnchorRight())
            w = item->width();
    }
    sendResize(w, h, basePoint, 0, 0, false);
}

void CPageItemEditor::resize(double w, double h)
{
    resize(w, h, Qt::Alignment());
}

void CPageItemEditor::resizeFromCenter(double w, double h)
{
    resize(w, h, Qt::AlignHCenter | Qt::AlignVCenter);
}

void CPageItemEditor::setGeometry(double x, double y, double w, double h)
{
    // Two commands, position first: one sets x and y, the other width and height, and mergeWith()
    // does not join different sets of values.
    move(x, y);
    resize(w, h, Qt::Alignment());
}

void CPageItemEditor::setGeometry(const QRectF &rect)
{
    setGeometry(rect.x(), rect.y(), rect.width(), rect.height());
}

void CPageItemEditor::relativeMoveAndResize(double rx, double ry, double w, double h, Qt::Alignment basePoint)
{
    // Refused as a whole: no command is sent and no gesture opens.
    if (m_currentItem && dragsAnchoredEdge(m_currentItem, basePoint))
        return;
    sendResize(w, h, basePoint, rx, ry, true);
}

void CPageItemEditor::relativeMoveAndResize(double rx, double ry, double w, double h)
{
    relativeMoveAndResize(rx, ry, w, h, Qt::Alignment());
}

// A resize, after a relative move when one is given; it closes with the same size and no displacement.
void CPageItemEditor::sendResize(double w, double h, Qt::Alignment basePoint, double rx, double ry,
                                 bool relative)
{
    // Makes the setter for a given displacement. The inner lambda copies what it uses, as it lives
    // on in m_finishValues after this call returns.
    auto values = [w, h, basePoint, relative](double dx, double dy) {
        return [=](CPageItemGeometryCommand *command) {
            // Set even when both are 0: without a base point mergeWith() compares which values are
            // set, and a closing command lacking these would not merge.
            if (relative)
                command->setRelativeMove(dx, dy);
            command->resize(w, h, basePoint);
        };
    };
    send(values(rx, ry), values(0, 0));
}

void CPageItemEditor::finishGesture()
{
    if (!m_finishValues)
        return;
    // The selection may have changed since the last command, and mergeWith() refuses other paths,
    // hence m_finishPaths and not m_itemPaths.
    auto *command = new CPageItemGeometryCommand(m_finishPaths);
    m_finishValues(command);
    // Cleared before the signals, so a handler that calls finishGesture() again sends nothing
    // more.
    m_finishValues = nullptr;
    m_finishPaths.clear();
    command->setCommitted(true);
    // It only closes the entry: the stack drops it, unapplied, when it does not merge.
    command->setObsolete(true);
    emit execCommand(command);
    emit gestureOpenChanged(false);
}
