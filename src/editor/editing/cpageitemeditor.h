// The geometry editor of the selected page items for QML ("BlockEditor"): it shows the first selected
// item's geometry as properties that follow the item live, and turns every change the view asks for
// (move, resize about a base point, rotate, set origins) into one geometry command on all selected
// items, sent through execCommand. It never changes an item itself.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QStringList>

#include <functional>

class CPageItem;
class CPageItemGeometryCommand;
class CUndoCommand;

class CPageItemEditor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList itemPaths READ itemPaths WRITE setItemPaths NOTIFY itemPathsChanged)
    Q_PROPERTY(double x READ x WRITE setX NOTIFY xChanged)
    Q_PROPERTY(double y READ y WRITE setY NOTIFY yChanged)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(double height READ height WRITE setHeight NOTIFY heightChanged)
    Q_PROPERTY(double rotationX READ rotationX WRITE setRotationX NOTIFY rotationXChanged)
    Q_PROPERTY(double rotationY READ rotationY WRITE setRotationY NOTIFY rotationYChanged)
    Q_PROPERTY(double rotationZ READ rotationZ WRITE setRotationZ NOTIFY rotationZChanged)
    Q_PROPERTY(double rotationXOriginX READ rotationXOriginX WRITE setRotationXOriginX
                   NOTIFY rotationXOriginXChanged)
    Q_PROPERTY(double rotationXOriginY READ rotationXOriginY WRITE setRotationXOriginY
                   NOTIFY rotationXOriginYChanged)
    Q_PROPERTY(double rotationYOriginX READ rotationYOriginX WRITE setRotationYOriginX
                   NOTIFY rotationYOriginXChanged)

public:
    explicit CPageItemEditor(QObject *parent = nullptr);

    QStringList itemPaths() const { return m_itemPaths; }
    // The page items found for the paths when they were set, in path order.
    QList<CPageItem *> items() const { return m_items; }
    // The first selected item that still exists, or null.
    CPageItem *currentItem() const { return m_currentItem.data(); }

    // Whether a gesture is open: a change was sent since the last finishGesture().
    bool isGestureOpen() const { return static_cast<bool>(m_finishValues); }

    // The current item's values; 0 without one.
    double x() const;
    double y() const;
    double width() const;
    double height() const;
    double rotationX() const;
    double rotationY() const;
    double rotationZ() const;
    double rotationXOriginX() const;
    double rotationXOriginY() const;
    double rotationYOriginX() const;

signals:
    void execCommand(CUndoCommand *command);
    // A gesture opens with its first change, before that change's command is sent, and closes after the
    // command of finishGesture().
    void gestureOpenChanged(bool open);
    void itemPathsChanged(QStringList newitemPaths);
    void xChanged(double x);
    void yChanged(double y);
    void widthChanged(double width);
    void heightChanged(double height);
    // Declared for the view; never emitted here.
    void zChanged(int z);
    void rotationXChanged(double rotation);
    void rotationYChanged(double rotation);
    void rotationZChanged(double rotation);
    void rotationXOriginXChanged(double origin);
    void rotationXOriginYChanged(double origin);
    void rotationYOriginXChanged(double origin);

public slots:
    void setItemPaths(const QStringList &newItemPaths);
    // Looks the items up again at the same paths, after the project's tree changed: an item inserted
    // before the selected one takes its path, a new or reopened project has new objects there.
    void updateItems();
    void setX(double x);
    void setY(double y);
    void setWidth(double newWidth);
    void setHeight(double newHeight);
    void move(double x, double y);
    void relativeMove(double rx, double ry);
    void resize(double w, double h, Qt::Alignment basePoint);
    void resize(double w, double h);
    void resizeFromCenter(double w, double h);
    void setGeometry(double x, double y, double w, double h);
    void setGeometry(const QRectF &rect);
    void relativeMoveAndResize(double rx, double ry, double w, double h, Qt::Alignment basePoint);
    void relativeMoveAndResize(double rx, double ry, double w, double h);
    void setRotationX(double newRotation);
    void setRotationY(double newRotation);
    void setRotationZ(double newRotation);
    void setRotationXOriginX(double newOrigin);
    void setRotationXOriginY(double newOrigin);
    void setRotationYOriginX(double newOrigin);
    // Ends a gesture (a drag released): when a command was sent since the last finish, sends one more on
    // the same paths with the same kinds of values that changes nothing, marked committed, so that it
    // merges into the gesture's undo entry and closes it. Sends nothing otherwise.
    void finishGesture();

private:
    // Sets the values of one change on a command.
    using Values = std::function<void(CPageItemGeometryCommand *)>;

    void findItems();
    void setCurrentItem(CPageItem *item);
    void connectItem(CPageItem *item, bool connect);
    double currentValue(double (CPageItem::*getter)() const) const;
    // Builds a command on all item paths with the values and sends it; remembers how to finish it.
    void send(const Values &values, const Values &finishValues);
    void sendValue(void (CPageItemGeometryCommand::*setter)(double), double value);
    void sendResize(double w, double h, Qt::Alignment basePoint, double rx, double ry, bool relative);

    QStringList m_itemPaths;
    QPointer<CPageItem> m_currentItem;
    QList<CPageItem *> m_items;
    // The values that close the gesture in progress, on the paths its commands were sent on; empty
    // when nothing was sent since the last finish.
    Values m_finishValues;
    QStringList m_finishPaths;
};
