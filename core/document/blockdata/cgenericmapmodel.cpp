/*
 * Holds a list of points, each with x, y, key, text and file, and serves it by column to table
 * views and by named role to others. The setters, by row or by key, change m_items and then report
 * the row through setChanged; inserting and removing rows also passes the new count to
 * setFilesCount. A drag writes row numbers in mimeData; the drop reads them back in droppedRows
 * and ends in moveRows, so it reorders this model's rows and brings in no new ones.
 */
#include "blockdata/cgenericmapmodel.h"

#include "utilities/cdatatype.h"

#include <QDataStream>
#include <QJsonObject>
#include <QMimeData>

#include <algorithm>

namespace {
constexpr int fieldCount = 5;
// Equal to Qt::UserRole + 1. Field n is column n and role 257 + n; getData, mapRoleNames,
// headerData and the numbers given to setChanged must keep this one order.
constexpr int firstFieldRole = 257;
const QString rowsMimeType = QStringLiteral("application/x-tarnovelkin-map-model");
const QString textMimeType = QStringLiteral("text/plain");

const QHash<int, QByteArray> &mapRoleNames()
{
    static const QHash<int, QByteArray> roles = {{257, "mX"}, {258, "mY"}, {259, "mKey"}, {260, "mText"},
                                                 {261, "mFile"}};
    return roles;
}
}

CGenericMapModel::CGenericMapModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

QStringList CGenericMapModel::files()
{
    QStringList result;
    for (const MapModelItem &item : qAsConst(m_items)) {
        if (item.file.isEmpty())
            continue;
        result.append(item.file);
        const QString extension = CDataType::extension(item.file);
        // The suffix follows the full name: an image photo.png adds photo.png.jpg, while a video
        // gets .jpeg. Other files add no second name.
        if (CDataType::imageFileExtensions().contains(extension))
            result.append(item.file + QLatin1String(".jpg"));
        else if (CDataType::videoFileExtensions().contains(extension))
            result.append(item.file + QLatin1String(".jpeg"));
    }
    return result;
}

QVariant CGenericMapModel::getData(int row, int field) const
{
    if (!isRow(row))
        return QVariant();
    const MapModelItem &item = m_items.at(row);
    switch (field) {
    case 0: return item.x;
    case 1: return item.y;
    case 2: return item.key;
    case 3: return item.text;
    case 4: return item.file;
    default: return QVariant();
    }
}

void CGenericMapModel::insertItem(int index, const MapModelItem &item)
{
    if (index < 0 || index > m_items.size())
        return;
    beginInsertRows(QModelIndex(), index, index);
    m_items.insert(index, item);
    endInsertRows();
    // Comes after endInsertRows, so a slot answering the count signal finds the new row in place.
    announceCount();
    setChanged(index, -1, -1);
}

void CGenericMapModel::setItem(int index, const MapModelItem &item)
{
    if (!isRow(index))
        return;
    m_items[index] = item;
    setChanged(index, -1, -1);
}

CGenericMapModel::MapModelItem CGenericMapModel::itemAt(int index) const
{
    return isRow(index) ? m_items.at(index) : MapModelItem();
}

// Replaces the rows rather than adding to them. The reset makes views drop the indexes they hold
// into the old list.
void CGenericMapModel::copyData(const CGenericMapModel *other)
{
    if (!other || other == this)
        return;
    beginResetModel();
    m_items = other->m_items;
    endResetModel();
}

int CGenericMapModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_items.size();
}

int CGenericMapModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : fieldCount;
}

QVariant CGenericMapModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role <= Qt::UserRole) {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return getData(index.row(), index.column());
        return QVariant();
    }
    // Role 259 on column 0 gives field 259 - 257 = 2, the key. The other columns answer nothing to
    // the named roles.
    return index.column() == 0 ? getData(index.row(), role - firstFieldRole) : QVariant();
}

QVariant CGenericMapModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return QString::number(section + 1);
    switch (section) {
    case 0: return tr("X", "Header");
    case 1: return tr("Y", "Header");
    case 2: return tr("Key", "Header");
    case 3: return tr("Text", "Header");
    case 4: return tr("File", "Header");
    default: return QVariant();
    }
}

// Rows can be dragged, but drops are accepted just at the invalid root index, so a view offers the
// places between rows and not the rows themselves.
Qt::ItemFlags CGenericMapModel::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags base = QAbstractTableModel::flags(index);
    return index.isValid() ? base | Qt::ItemIsDragEnabled : base | Qt::ItemIsDropEnabled;
}

QHash<int, QByteArray> CGenericMapModel::roleNames() const
{
    return mapRoleNames();
}

QStringList CGenericMapModel::mimeTypes() const
{
    return {rowsMimeType, textMimeType};
}

QMimeData *CGenericMapModel::mimeData(const QModelIndexList &indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    QVector<quint16> rows;
    for (const QModelIndex &index : indexes) {
        // A selected row arrives as one index for each selected column; its number is written
        // once.
        if (!rows.contains(quint16(index.row())))
            rows.append(quint16(index.row()));
    }
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    // The count goes first, then the rows in the order of the indexes: rows 3 and 1 give 2, 3, 1.
    // droppedRows reads this same layout, so the two must change together.
    stream << quint16(rows.size());
    QString text;
    for (quint16 row : qAsConst(rows)) {
        stream << row;
        const MapModelItem &item = m_items.at(row);
        // A single arg call fills all four places at once, so a key or text that contains %1 is
        // not expanded again. With x 0.5, y 0.25, key a and text b the result is "0.5x0.25 a (b)".
        text += QStringLiteral("%1x%2 %3 (%4)")
                    .arg(QVariant(item.x).toString(), QVariant(item.y).toString(), item.key, item.text);
    }
    auto *data = new QMimeData;
    data->setData(rowsMimeType, payload);
    data->setData(textMimeType, text.toUtf8());
    return data;
}

// The payload is checked against the present rows before use. In a model of 5 rows the payload 2,
// 3, 9 gives an empty list because 9 is no row; one that ends early gives an empty list too.
QVector<int> CGenericMapModel::droppedRows(const QByteArray &payload) const
{
    QDataStream stream(payload);
    quint16 count = 0;
    stream >> count;
    QVector<int> rows;
    for (int i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        quint16 row = 0;
        stream >> row;
        if (stream.status() != QDataStream::Ok || row >= m_items.size())
            return QVector<int>();
        rows.append(row);
    }
    return rows.size() == count ? rows : QVector<int>();
}

// row is the gap to drop into, and the row count means after the last row. Qt passes -1 for a drop
// that is not between rows, which is refused.
bool CGenericMapModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                    const QModelIndex &parent)
{
    Q_UNUSED(column)
    Q_UNUSED(parent)
    if (row < 0 || row > m_items.size() || !data || !data->hasFormat(rowsMimeType) || action != Qt::MoveAction)
        return false;
    const QVector<int> rows = droppedRows(data->data(rowsMimeType));
    if (rows.isEmpty())
        return false;
    // The payload keeps the order of the indexes, so the block's start has to be searched for:
    // rows 3 and 2 give start 2 and count 2.
    const int firstRow = *std::min_element(rows.begin(), rows.end());
    return moveRows(QModelIndex(), firstRow, rows.size(), QModelIndex(), row);
}

Qt::DropActions CGenericMapModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

// destinationChild is counted before the move, as beginMoveRows expects: the block lands in front
// of the row that has this number now.
bool CGenericMapModel::moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                                const QModelIndex &destinationParent, int destinationChild)
{
    const int size = m_items.size();
    if (count <= 0 || sourceParent.isValid() || destinationParent.isValid() || sourceRow < 0
        || sourceRow + count > size || destinationChild < 0 || destinationChild > size)
        return false;
    // Also refuses a destination inside the block or right at its end, so the lengths computed
    // below cannot be negative.
    if (!beginMoveRows(sourceParent, sourceRow, sourceRow + count - 1, destinationParent, destinationChild))
        return false;
    const QVector<MapModelItem> moved = m_items.mid(sourceRow, count);
    QVector<MapModelItem> result;
    result.reserve(size);
    // Moving down, the rows between block and destination slide up: in A B C D E, rows 1 and 2
    // moved to 4 give A D B C E. Moving up is the mirror case: rows 3 and 4 moved to 1 give A D E
    // B C.
    if (sourceRow < destinationChild) {
        result << m_items.mid(0, sourceRow)
               << m_items.mid(sourceRow + count, destinationChild - sourceRow - count) << moved
               << m_items.mid(destinationChild);
    } else {
        result << m_items.mid(0, destinationChild) << moved
               << m_items.mid(destinationChild, sourceRow - destinationChild)
               << m_items.mid(sourceRow + count);
    }
    m_items = result;
    endMoveRows();
    return true;
}

bool CGenericMapModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count < 1 || row + count > m_items.size())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    m_items.remove(row, count);
    endRemoveRows();
    announceCount();
    return true;
}

void CGenericMapModel::insertData(int index, double x, double y, QString key, QString text, QString image)
{
    insertItem(index, {x, y, key, text, image});
}

int CGenericMapModel::addData(double x, double y, QString key, QString text, QString file)
{
    const int index = m_items.size();
    insertData(index, x, y, key, text, file);
    return index;
}

int CGenericMapModel::addFileItem(QString file)
{
    return addData(0.5, 0.5, QString(), QString(), file);
}

// With an empty name the model is just cleared.
void CGenericMapModel::replaceWithFileItem(const QString &file)
{
    clearModel();
    if (!file.isEmpty())
        addFileItem(file);
}

int CGenericMapModel::addTextItem(QString text)
{
    return addData(0.5, 0.5, QString(), text, QString());
}

void CGenericMapModel::setItemKey(int id, QString newKey)
{
    if (!isRow(id))
        return;
    m_items[id].key = newKey;
    setChanged(id, 2, -1);
}

void CGenericMapModel::setItemText(int id, QString newText)
{
    if (!isRow(id))
        return;
    m_items[id].text = newText;
    setChanged(id, 3, -1);
}

void CGenericMapModel::setItemFile(int id, QString newFile)
{
    if (!isRow(id))
        return;
    m_items[id].file = newFile;
    setChanged(id, 4, -1);
}

// Both coordinates are stored before the one report, so a view does not read the new x with the
// old y.
void CGenericMapModel::moveItem(int id, double newX, double newY)
{
    if (!isRow(id))
        return;
    m_items[id].x = newX;
    m_items[id].y = newY;
    setChanged(id, 0, 1);
}

void CGenericMapModel::removeItem(int id)
{
    if (!isRow(id))
        return;
    beginRemoveRows(QModelIndex(), id, id);
    m_items.remove(id);
    endRemoveRows();
    announceCount();
    // The row that moved up into this place is reported as changed. Of 5 rows, removing row 2
    // reports the former row 3; removing row 4 reports none, as no row follows it.
    if (isRow(id))
        setChanged(id, -1, -1);
}

// Emits just when the count differs from the last one announced. The new count is stored before
// the signal, so a slot that calls back with the same number ends here.
void CGenericMapModel::setFilesCount(int newCount)
{
    if (m_announcedCount == newCount)
        return;
    m_announcedCount = newCount;
    emit filesCountChanged(newCount);
}

// Gives the first match. Keys can repeat, because setItemKey and insertItem do not check them.
int CGenericMapModel::findKey(const QString &key) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).key == key)
            return i;
    }
    return -1;
}

// An empty answer can mean a missing key or a row whose text is empty.
QString CGenericMapModel::getValueByKey(QString key)
{
    const int row = findKey(key);
    return row < 0 ? QString() : m_items.at(row).text;
}

QString CGenericMapModel::getFileByKey(QString key)
{
    const int row = findKey(key);
    return row < 0 ? QString() : m_items.at(row).file;
}

// Writes to all the rows with this key, while getValueByKey reads the first.
void CGenericMapModel::setValueByKey(QString key, QString value)
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).key == key) {
            m_items[i].text = value;
            setChanged(i, 3, -1);
        }
    }
}

void CGenericMapModel::addRow(QString key, QString value)
{
    // No row has index -1, so the key is compared with all of them; a key already in use adds
    // nothing.
    if (checkKey(-1, key))
        insertData(m_items.size(), 0, 0, key, value, QString());
}

void CGenericMapModel::removeRow(QString key)
{
    const int row = findKey(key);
    if (row >= 0)
        removeItem(row);
}

// The row at index is left out of the comparison, so a row may keep its own key.
bool CGenericMapModel::checkKey(int index, QString value)
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (i != index && m_items.at(i).key == value)
            return false;
    }
    return true;
}

// The objects follow the row order and leave out x and y.
QJsonArray CGenericMapModel::getJsonArray()
{
    QJsonArray array;
    for (const MapModelItem &item : qAsConst(m_items)) {
        array.append(QJsonObject{{QStringLiteral("key"), item.key},
                                 {QStringLiteral("text"), item.text},
                                 {QStringLiteral("file"), item.file}});
    }
    return array;
}

void CGenericMapModel::clearModel()
{
    beginResetModel();
    m_items.clear();
    endResetModel();
}

// Takes field numbers, not roles; a negative column1 reports the whole row for all roles.
// Otherwise the display and edit roles go out for the row, then the field's own role on column 0:
// moveItem passes 0 and 1, which gives roles 257 and 258.
void CGenericMapModel::setChanged(int row, int column1, int column2)
{
    const QModelIndex first = index(row, 0);
    const QModelIndex last = index(row, fieldCount - 1);
    if (column1 < 0) {
        emit dataChanged(first, last);
        return;
    }
    emit dataChanged(first, last, {Qt::DisplayRole, Qt::EditRole});
    QVector<int> roles = {firstFieldRole + column1};
    if (column2 >= 0)
        roles.append(firstFieldRole + column2);
    emit dataChanged(first, first, roles);
}

// The number counts all rows, including those without a file.
void CGenericMapModel::announceCount()
{
    setFilesCount(m_items.size());
}
