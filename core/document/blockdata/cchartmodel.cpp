/*
 * Keeps the cells of a chart as a vector of rows beside separately stored row and column counts,
 * and serves them both to item views and to callers that address a cell by plain numbers. Reads
 * and writes of a cell go through one bounds check, because a row may be shorter or longer than
 * the column count says. Changes to the table's shape run between the begin and end calls of Qt's
 * model protocol, so attached views stay in step, and the row count must keep matching the number
 * of stored rows.
 */
#include "blockdata/cchartmodel.h"

#include <QLoggingCategory>
#include <QRandomGenerator>

Q_LOGGING_CATEGORY(lcChartModel, "core.charts.model")

namespace {
constexpr int defaultRowCount = 10;
}

CChartModel::CChartModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    // The category accessor returns a const reference, hence the cast. This runs for each new
    // model, so debug output enabled earlier is switched off again by the next one made.
    const_cast<QLoggingCategory &>(lcChartModel()).setEnabled(QtDebugMsg, false);
}

// After rows of 2 and then 3 cells the column count is 3, yet cell (0, 2) does not exist; the last
// test keeps at() inside the shorter row. In the opposite order the count is 2, and the third cell
// of the first row is stored but unreachable.
bool CChartModel::isCell(int row, int column) const
{
    return row >= 0 && row < m_rowCount && column >= 0 && column < m_columnCount
           && column < m_rows.at(row).size();
}

QVariant CChartModel::data(int row, int column) const
{
    return isCell(row, column) ? m_rows.at(row).at(column) : QVariant();
}

void CChartModel::setData(int row, int column, const QVariant &value)
{
    if (!isCell(row, column))
        return;
    m_rows[row][column] = value;
    emit dataChanged(index(row, column), index(row, column));
}

void CChartModel::addDataRow(const QVector<QVariant> &row)
{
    qCDebug(lcChartModel) << Q_FUNC_INFO << "start";
    beginInsertRows(QModelIndex(), m_rowCount, m_rowCount);
    m_rows.append(row);
    ++m_rowCount;
    m_columnCount = row.size();
    endInsertRows();
    emit rowCountChanged(m_rowCount);
    emit columnCountChanged(m_columnCount);
    qCDebug(lcChartModel) << Q_FUNC_INFO << "end";
}

void CChartModel::setColors(const QStringList &colors)
{
    if (m_colors == colors)
        return;
    m_colors = colors;
    emit colorsChanged(m_colors);
}

void CChartModel::setType(int type)
{
    if (type != m_type)
        reset(ChartType(type));
}

void CChartModel::reset(ChartType type)
{
    beginResetModel();
    m_rows.clear();
    m_rowCount = 0;
    m_columnCount = 0;
    if (type != m_type) {
        // Listeners run while the reset is still open: they find the table already empty and the
        // new type set.
        m_type = type;
        emit typeChanged(type);
    }
    endResetModel();
    emit rowCountChanged(0);
    emit columnCountChanged(0);
}

void CChartModel::reset()
{
    reset(ChartType(m_type));
}

void CChartModel::setDefaultData()
{
    beginResetModel();
    m_rows.clear();
    m_rowCount = defaultRowCount;
    m_columnCount = 1;
    QStringList drawn;
    for (int i = 0; i < defaultRowCount; ++i) {
        m_rows.append({QStringLiteral("line%1").arg(i + 1)});
        drawn.append(randColorInStr());
    }
    endResetModel();
    // Existing colours win, and the ones drawn above are then dropped.
    if (m_colors.isEmpty())
        setColors(drawn);
}

void CChartModel::loadDefaultData()
{
    setDefaultData();
    emit defaultDataSetted();
}

void CChartModel::copyData(const CChartModel *other)
{
    if (!other || other == this)
        return;
    beginResetModel();
    m_type = other->m_type;
    m_rows = other->m_rows;
    m_rowCount = other->m_rowCount;
    m_columnCount = other->m_columnCount;
    endResetModel();
    setColors(other->colors());
}

bool CChartModel::isEmpty() const
{
    // Adding a row without cells sets the column count to 0, so the model then counts as empty
    // even if earlier rows hold values.
    return m_rowCount == 0 || m_columnCount == 0;
}

bool CChartModel::insertRow(int row, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || row > m_rowCount)
        return false;
    beginInsertRows(QModelIndex(), row, row);
    // A position equal to the row count appends. The new cells are invalid variants, unlike the
    // zeros a new column gets.
    m_rows.insert(row, QVector<QVariant>(m_columnCount));
    ++m_rowCount;
    endInsertRows();
    emit rowCountChanged(m_rowCount);
    return true;
}

bool CChartModel::insertColumn(int column, const QModelIndex &parent)
{
    if (parent.isValid() || column < 0 || column > m_columnCount)
        return false;
    beginInsertColumns(QModelIndex(), column, column);
    // A row that ends before the column gets its zero at its own end: column 3 in a row of 2 cells
    // lands at index 2.
    for (QVector<QVariant> &row : m_rows)
        row.insert(qMin(column, row.size()), QVariant(0));
    ++m_columnCount;
    endInsertColumns();
    emit columnCountChanged(m_columnCount);
    return true;
}

int CChartModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int CChartModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columnCount;
}

QVariant CChartModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    // An invalid index carries row and column -1, which the bounds check turns into an invalid
    // value.
    return data(index.row(), index.column());
}

bool CChartModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !isCell(index.row(), index.column()))
        return false;
    // Text that is no number becomes 0 here, so editing a label such as "line1" to other text
    // loses it; the overload taking row and column keeps text.
    m_rows[index.row()][index.column()] = QVariant(value.toDouble());
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags CChartModel::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags base = QAbstractTableModel::flags(index);
    return index.isValid() ? base | Qt::ItemIsEditable : base;
}

bool CChartModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count < 1 || row + count > m_rowCount)
        return false;
    // Qt expects the last row, not a count: 3 rows from row 2 are announced as 2 to 4.
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    m_rows.remove(row, count);
    m_rowCount -= count;
    endRemoveRows();
    emit rowCountChanged(m_rowCount);
    return true;
}

bool CChartModel::removeColumns(int column, int count, const QModelIndex &parent)
{
    if (parent.isValid() || column < 0 || count < 1 || column + count > m_columnCount)
        return false;
    beginRemoveColumns(QModelIndex(), column, column + count - 1);
    for (QVector<QVariant> &row : m_rows) {
        // Shorter rows lose only the cells they have: removing 4 columns from column 2 takes one
        // cell from a row of 3.
        if (column < row.size())
            row.remove(column, qMin(count, row.size() - column));
    }
    m_columnCount -= count;
    endRemoveColumns();
    emit columnCountChanged(m_columnCount);
    return true;
}

QString CChartModel::randColorInStr()
{
    // Three components of 25 ... 224 drawn from 15 random bits each.
    auto component = [] {
        const quint32 r = QRandomGenerator::global()->generate() & 0x7fff;
        // A draw of 1234 gives 1234 % 200 + 25 = 59, written as "3b".
        return QStringLiteral("%1").arg(r % 200 + 25, 2, 16, QLatin1Char('0'));
    };
    const QString red = component();
    const QString green = component();
    const QString blue = component();
    return QStringLiteral("#ff") + red + green + blue;
}
