/*
 * Presents a block's CGenericMapModel as an editable table whose changes can be undone. Reads are
 * forwarded to the list, while cell edits, additions and removals are wrapped in a
 * CMapModelCommand and sent out through execCommand without touching the list here. When the list
 * does change, its signals reach the when... slots, which repeat them as this model's own so that
 * attached views follow. Drops and row moves take another path and go straight to the list. The
 * list and the block path are set by separate calls and must belong to the same block, because
 * rows are read from one and commands are addressed with the other.
 */
#include "cmapmodeleditor.h"

#include "utilities/cappaths.h"
#include "blockdata/cgenericmapmodel.h"
#include "cmapmodelcommand.h"
#include "utilities/csafepath.h"
#include "itemmodelextensions.h"

#include <QImage>
#include <QPixmap>
#include <QPixmapCache>

#include <memory>

namespace {
// mapIndex passes column numbers through unchanged, so this order must equal the column order of
// the list.
enum MapColumn { ColumnX = 0, ColumnY, ColumnKey, ColumnText, ColumnFile, MapColumnCount };

QList<int> rowRange(int first, int count)
{
    // Row 3 with count 2 gives 3 and 4; a count of zero or less gives an empty list.
    QList<int> rows;
    for (int row = first; row < first + count; ++row)
        rows.append(row);
    return rows;
}

// A command on the block at path with one operation set; the receiver of execCommand owns it.
template<typename Operation>
CUndoCommand *newCommand(const QString &path, Operation setOperation)
{
    // The unique_ptr frees the command if setOperation throws; release() then gives up ownership
    // to the receiver. The operation runs before this function returns, which is why callers may
    // capture their arguments by reference.
    auto command = std::make_unique<CMapModelCommand>(path);
    setOperation(*command);
    return command.release();
}

// The scaled picture is what is cached: the default cache (10 MiB) holds only a few decoded full
// pictures, so caching those would decode them again on every repaint of a longer table.
QString thumbnailKey(const QString &name, QSize size)
{
    // The size is part of the key, so a new icon size never finds a picture scaled for the old
    // one: a.png at 64 by 48 becomes "mapthumb:64x48:a.png". The name is filled in last so that a
    // "%1" inside a file name is not replaced by a later arg().
    return QStringLiteral("mapthumb:%1x%2:%3").arg(size.width()).arg(size.height()).arg(name);
}
}

CMapModelEditor::CMapModelEditor(QObject *parent)
    : QAbstractTableModel(parent)
{
    // A dynamic property can be read through a plain QObject pointer, so a view can discover the
    // deletion series without knowing this class.
    setProperty(capabilitiesPropertyName(), QStringList{deletionSeriesCapability()});
}

void CMapModelEditor::setModel(CGenericMapModel *itemMap)
{
    // Setting the same list again must not reset the model, since a reset costs the views their
    // selection and current item.
    if (itemMap == m_itemMap)
        return;
    // The reset brackets the swap because rowCount() and data() answer from m_itemMap; a null list
    // is allowed and leaves an empty table.
    beginResetModel();
    if (m_itemMap)
        connectItemMap(false);
    m_itemMap = itemMap;
    if (m_itemMap)
        connectItemMap(true);
    endResetModel();
}

void CMapModelEditor::connectItemMap(bool on)
{
    CGenericMapModel *map = m_itemMap.data();
    if (!on) {
        // Drops every connection from this list to the editor at once, so a signal added below
        // needs no counterpart here. The caller makes sure that the list is not null.
        disconnect(map, nullptr, this, nullptr);
        return;
    }
    connect(map, &QAbstractItemModel::dataChanged, this, &CMapModelEditor::whenDataChanged);
    // Both halves of each pair are needed: the begin... call has to run before the list changes
    // and the end... call after it.
    connect(map, &QAbstractItemModel::modelAboutToBeReset, this, &CMapModelEditor::whenModelAboutToBeReset);
    connect(map, &QAbstractItemModel::modelReset, this, &CMapModelEditor::whenModelReset);
    connect(map, &QAbstractItemModel::rowsAboutToBeInserted, this, &CMapModelEditor::whenRowsAboutToBeInserted);
    connect(map, &QAbstractItemModel::rowsAboutToBeMoved, this, &CMapModelEditor::whenRowsAboutToBeMoved);
    connect(map, &QAbstractItemModel::rowsAboutToBeRemoved, this, &CMapModelEditor::whenRowsAboutToBeRemoved);
    connect(map, &QAbstractItemModel::rowsInserted, this, &CMapModelEditor::whenRowsInserted);
    connect(map, &QAbstractItemModel::rowsMoved, this, &CMapModelEditor::whenRowsMoved);
    connect(map, &QAbstractItemModel::rowsRemoved, this, &CMapModelEditor::whenRowsRemoved);
    connect(map, &QObject::destroyed, this, &CMapModelEditor::whenItemMapDestroyed);
}

void CMapModelEditor::setBlockPath(const QString &path)
{
    // Used by setData(), removeRows() and endDeletionSeries(); the add, set and move methods take
    // their path as an argument.
    m_blockPath = path;
}

void CMapModelEditor::setIconSize(QSize size)
{
    m_iconSize = size;
}

int CMapModelEditor::rowCount(const QModelIndex &parent) const
{
    return m_itemMap ? m_itemMap->rowCount(parent) : 0;
}

int CMapModelEditor::columnCount(const QModelIndex &) const
{
    return MapColumnCount;
}

QModelIndex CMapModelEditor::mapIndex(const QModelIndex &index) const
{
    // Row and column carry over one to one. An invalid index stays invalid, which lets a drop on
    // the empty area reach the list as a drop on its root.
    return m_itemMap && index.isValid() ? m_itemMap->index(index.row(), index.column()) : QModelIndex();
}

QVariant CMapModelEditor::data(const QModelIndex &index, int role) const
{
    if (!m_itemMap)
        return QVariant();
    const QModelIndex source = mapIndex(index);
    if (index.column() == ColumnFile && role == ItemModelExtensions::FileNameRole)
        return m_itemMap->data(source, Qt::DisplayRole).toString();
    if (index.column() == ColumnFile && role == Qt::DecorationRole) {
        const QPixmap picture = thumbnail(m_itemMap->data(source, Qt::DisplayRole).toString());
        // Without a usable picture the request falls through to the list's own decoration.
        if (!picture.isNull())
            return picture;
    }
    return m_itemMap->data(source, role);
}

QPixmap CMapModelEditor::thumbnail(const QString &name) const
{
    // A failed load is not cached, so a file that arrives later is found at the next repaint.
    const QString key = thumbnailKey(name, m_iconSize);
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    // The name comes from the document: it must stay inside the media cache.
    const QString path = CSafePath::resolve(CAppPaths::cachePath(), name);
    // Read as an image: QPixmap::load() would put the full picture into the same cache, where a few of
    // them push all the thumbnails out.
    QImage image;
    if (path.isEmpty() || !image.load(path))
        return QPixmap();
    // The picture is fitted inside the icon size: 200 by 100 pixels in a 64 by 64 icon become 64
    // by 32.
    picture = QPixmap::fromImage(image.scaled(m_iconSize, Qt::KeepAspectRatio, Qt::FastTransformation));
    QPixmapCache::insert(key, picture);
    return picture;
}

bool CMapModelEditor::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // True means that the edit was handled, not that the list has changed; dataChanged follows
    // when the list itself reports the change.
    if (role != Qt::EditRole || !m_itemMap || !index.isValid())
        return false;
    const int row = index.row();
    switch (index.column()) {
    case ColumnX:
        // A move command carries both coordinates, so the one not edited is read from the list:
        // typing 10 as X for an item at (3, 7) sends (10, 7).
        moveItem(m_blockPath, row, value.toDouble(), m_itemMap->getData(row, ColumnY).toDouble());
        return true;
    case ColumnY:
        moveItem(m_blockPath, row, m_itemMap->getData(row, ColumnX).toDouble(), value.toDouble());
        return true;
    case ColumnKey:
        // The key is checked before a command is made, so a refused key leaves no step in the undo
        // history and only raises errorDialog.
        if (m_itemMap->checkKey(row, value.toString()))
            setItemKey(m_blockPath, row, value.toString());
        else
            emit errorDialog();
        return true;
    case ColumnText:
        setItemText(m_blockPath, row, value.toString());
        return true;
    case ColumnFile:
        setItemImage(m_blockPath, row, value.toString());
        return true;
    default:
        return false;
    }
}

Qt::ItemFlags CMapModelEditor::flags(const QModelIndex &index) const
{
    if (!m_itemMap)
        return Qt::NoItemFlags;
    Qt::ItemFlags own;
    switch (index.column()) {
    case ColumnX:
    case ColumnY:
    case ColumnText:
        own = Qt::ItemIsEditable | Qt::ItemIsDragEnabled;
        break;
    case ColumnKey:
        own = m_enableKeyChange ? Qt::ItemIsEditable | Qt::ItemIsDragEnabled : Qt::ItemIsDragEnabled;
        break;
    default:
        break;
    }
    // The flags are combined, so this model can add abilities but not take away one that the list
    // grants. The file column gets just the list's flags.
    return own | m_itemMap->flags(mapIndex(index));
}

QVariant CMapModelEditor::headerData(int section, Qt::Orientation orientation, int role) const
{
    return m_itemMap ? m_itemMap->headerData(section, orientation, role) : QVariant();
}

QStringList CMapModelEditor::mimeTypes() const
{
    return m_itemMap ? m_itemMap->mimeTypes() : QStringList();
}

QMimeData *CMapModelEditor::mimeData(const QModelIndexList &indexes) const
{
    if (!m_itemMap)
        return nullptr;
    // The list must be given its own indexes; those received here belong to this model.
    QModelIndexList sources;
    for (const QModelIndex &index : indexes)
        sources.append(mapIndex(index));
    return m_itemMap->mimeData(sources);
}

bool CMapModelEditor::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                   const QModelIndex &parent)
{
    return m_itemMap && m_itemMap->dropMimeData(data, action, row, column, mapIndex(parent));
}

Qt::DropActions CMapModelEditor::supportedDropActions() const
{
    return m_itemMap ? m_itemMap->supportedDropActions() : Qt::IgnoreAction;
}

bool CMapModelEditor::moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                               const QModelIndex &destinationParent, int destinationChild)
{
    if (sourceParent.isValid() || destinationParent.isValid() || !m_itemMap)
        return false;
    // No beginMoveRows() here, because the connected slots make that call when the list announces
    // the move. destinationChild counts rows before the move: to put row 1 behind row 3, pass 4.
    return m_itemMap->moveRows(QModelIndex(), sourceRow, count, QModelIndex(), destinationChild);
}

bool CMapModelEditor::removeRows(int row, int count, const QModelIndex &parent)
{
    if (!parent.isValid() && m_itemMap)
        removeItems(m_blockPath, row, count);
    return false;
}

void CMapModelEditor::addText(QString path, double x, double y, QString text)
{
    emit execCommand(newCommand(path, [&](CMapModelCommand &command) { command.addTextItem(x, y, text); }));
}

void CMapModelEditor::addKey(QString path, double x, double y, QString key)
{
    emit execCommand(newCommand(path, [&](CMapModelCommand &command) { command.addKeyItem(x, y, key); }));
}

void CMapModelEditor::addImage(QString path, double x, double y, QString image)
{
    emit execCommand(newCommand(path, [&](CMapModelCommand &command) { command.addImageItem(x, y, image); }));
}

void CMapModelEditor::setItemText(QString path, int id, QString text)
{
    emit execCommand(newCommand(path, [&](CMapModelCommand &command) { command.setItemText(id, text); }));
}

void CMapModelEditor::setItemKey(QString path, int id, QString key)
{
    emit execCommand(newCommand(path, [&](CMapModelCommand &command) { command.setItemKey(id, key); }));
}

void CMapModelEditor::setItemImage(QString path, int id, QString image)
{
    emit execCommand(newCommand(path, [&](CMapModelCommand &command) { command.setItemImage(id, image); }));
}

void CMapModelEditor::moveItem(QString path, int id, double newX, double newY)
{
    emit execCommand(newCommand(path, [&](CMapModelCommand &command) { command.moveItem(id, newX, newY); }));
}

void CMapModelEditor::removeItems(QString path, int id, int count)
{
    const QList<int> rows = rowRange(id, count);
    // While a series is open the rows are only gathered and the path argument is not used. Nothing
    // is removed in between, so the numbers all refer to the list as it was at the start: rows 2
    // and 5 stay 2 and 5.
    if (m_deletionSeriesOpen) {
        m_deletionSeriesRows.append(rows);
        return;
    }
    emit execCommand(newCommand(path, [&](CMapModelCommand &command) { command.removeItems(rows); }));
}

void CMapModelEditor::removeItem(QString path, int id)
{
    removeItems(path, id, 1);
}

void CMapModelEditor::setEnableKeyChange(bool enable)
{
    // Emits no signal; views see the change when they next ask for flags().
    m_enableKeyChange = enable;
}

bool CMapModelEditor::beginDeletionSeries()
{
    // Series do not nest. A caller that gets false must leave endDeletionSeries() to the one that
    // opened the series.
    if (m_deletionSeriesOpen)
        return false;
    m_deletionSeriesRows.clear();
    m_deletionSeriesOpen = true;
    return true;
}

void CMapModelEditor::endDeletionSeries()
{
    // The rows are copied and the series closed before the signal goes out, since a directly
    // connected receiver may call back into this model.
    const QList<int> rows = m_deletionSeriesRows;
    m_deletionSeriesRows.clear();
    m_deletionSeriesOpen = false;
    emit execCommand(newCommand(m_blockPath, [&](CMapModelCommand &command) { command.removeItems(rows); }));
}

void CMapModelEditor::whenDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                      const QVector<int> &roles)
{
    // Indexes carry their model, so the list's corners are rebuilt as indexes of this model before
    // being passed on.
    emit dataChanged(index(topLeft.row(), topLeft.column()), index(bottomRight.row(), bottomRight.column()),
                     roles);
}

void CMapModelEditor::whenModelAboutToBeReset()
{
    beginResetModel();
}

void CMapModelEditor::whenModelReset()
{
    endResetModel();
}

void CMapModelEditor::whenRowsAboutToBeInserted(const QModelIndex &, int first, int last)
{
    // The parent is dropped because the table is flat. Both ends are inclusive: two rows inserted
    // at 3 arrive as 3 and 4.
    beginInsertRows(QModelIndex(), first, last);
}

void CMapModelEditor::whenRowsAboutToBeMoved(const QModelIndex &, int sourceFirst, int sourceLast,
                                             const QModelIndex &, int destinationChild)
{
    beginMoveRows(QModelIndex(), sourceFirst, sourceLast, QModelIndex(), destinationChild);
}

void CMapModelEditor::whenRowsAboutToBeRemoved(const QModelIndex &, int first, int last)
{
    // Must run while the rows still exist, so that views and persistent indexes can let go of
    // them.
    beginRemoveRows(QModelIndex(), first, last);
}

void CMapModelEditor::whenRowsInserted()
{
    endInsertRows();
}

void CMapModelEditor::whenRowsMoved()
{
    endMoveRows();
}

void CMapModelEditor::whenRowsRemoved()
{
    endRemoveRows();
}

// The list went with its block: the view must drop the rows it still shows.
void CMapModelEditor::whenItemMapDestroyed()
{
    // The reset makes views ask for the row count again, which is 0 once m_itemMap is null.
    beginResetModel();
    endResetModel();
}
