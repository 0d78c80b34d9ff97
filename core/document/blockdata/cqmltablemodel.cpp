#include "blockdata/cqmltablemodel.h"

#include "blockdata/cqmlselectionmodel.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace {
constexpr double noMaxX = -100000.0;
constexpr double noMinX = 100000.0;
constexpr double noStackedMax = -10000.0;
constexpr int firstYColumn = 2;
}

CQmlTableModel::CQmlTableModel(QObject *parent)
    : QIdentityProxyModel(parent)
    , m_selectionModel(new CQmlSelectionModel(this))
{
    connect(this, &QAbstractItemModel::modelReset, this, &CQmlTableModel::updateCurrentData);
}

ITableDataSource *CQmlTableModel::source() const
{
    return m_sourceObject ? m_source : nullptr;
}

void CQmlTableModel::setSourceObject(ITableDataSource *source)
{
    if (source == this->source())
        return;
    if (!source) {
        m_source = nullptr;
        m_sourceObject = nullptr;
        setSourceModel(nullptr);
        return;
    }
    auto *model = qobject_cast<QAbstractItemModel *>(source->qObject());
    if (!model)
        return;
    m_source = source;
    m_sourceObject = model;
    setSourceModel(model);
}

QHash<int, QByteArray> CQmlTableModel::roleNames() const
{
    return sourceModel() ? sourceModel()->roleNames() : QIdentityProxyModel::roleNames();
}

PendingOperation *CQmlTableModel::update(bool force)
{
    return source() ? source()->update(force) : nullptr;
}

PendingOperation *CQmlTableModel::forceUpdate()
{
    return source() ? source()->forceUpdate() : nullptr;
}

PendingOperation *CQmlTableModel::updateFromRaw(QString rawData)
{
    return source() ? source()->updateFromRaw(rawData) : nullptr;
}

QVariant CQmlTableModel::get(int row, int col)
{
    return source() ? source()->get(row, col) : QVariant();
}

QVariant CQmlTableModel::get(int row, const QString &fieldName)
{
    return source() ? source()->get(row, fieldName) : QVariant();
}

QMap<QString, QVariant> CQmlTableModel::get(int row)
{
    return source() ? source()->get(row) : QMap<QString, QVariant>();
}

QVariant CQmlTableModel::getById(int row, const QString &columnName)
{
    return source() ? source()->getById(row, columnName) : QVariant();
}

QStringList CQmlTableModel::getColumnNames()
{
    return source() ? source()->getColumnNames() : QStringList();
}

QString CQmlTableModel::rowKeyField() const
{
    return source() ? source()->rowKeyField() : QString();
}

int CQmlTableModel::dataIdToModelRow(const QString &dataId) const
{
    return source() ? source()->dataIdToModelRow(dataId) : -1;
}

QString CQmlTableModel::modelRowToDataId(int row)
{
    return source() ? source()->modelRowToDataId(row) : QString();
}

void CQmlTableModel::commitData(QString &dataId, QMap<QString, QVariant> values)
{
    if (source())
        source()->commitData(dataId, values);
}

void CQmlTableModel::commitDataByNum(QString &dataId, QMap<QString, QVariant> values)
{
    if (source())
        source()->commitDataByNum(dataId, values);
}

void CQmlTableModel::removeData(QString &dataId)
{
    if (source())
        source()->removeData(dataId);
}

void CQmlTableModel::removeAllData()
{
    if (source())
        source()->removeAllData();
}

void CQmlTableModel::filterData(QString field, QString value, QString comparisonOperator)
{
    if (source())
        source()->filterData(field, value, comparisonOperator);
}

void CQmlTableModel::sortData(QString field, bool ascending)
{
    if (source())
        source()->sortData(field, ascending);
}

void CQmlTableModel::clearFilter()
{
    if (source())
        source()->clearFilter();
}

void CQmlTableModel::filterSql(QString filter)
{
    if (source())
        source()->filterSql(filter);
}

void CQmlTableModel::setValueByName(const QString &name, int row, QMap<QString, QVariant> values)
{
    if (source())
        source()->setValueByName(name, row, values);
}

void CQmlTableModel::sqlQueryStart(const QString &name, int row)
{
    if (source())
        source()->sqlQueryStart(name, row);
}

void CQmlTableModel::sqlQueryField(const QString &name, const QString &field, const QString &value)
{
    if (source())
        source()->sqlQueryField(name, field, value);
}

void CQmlTableModel::sqlQueryEnd(const QString &name)
{
    if (source())
        source()->sqlQueryEnd(name);
}

// Column c of a source has the role 257 + c, named by its field.
QVariant CQmlTableModel::getRowPlain(int row)
{
    QString text;
    const QString key = rowKeyField();
    const QHash<int, QByteArray> roles = roleNames();
    for (int col = 0; col < columnCount(); ++col) {
        if (!key.isEmpty() && QString::fromUtf8(roles.value(Qt::UserRole + 1 + col)) == key)
            continue;
        text += get(row, col).toString().left(10) + QLatin1String("; ");
    }
    return text;
}

QString CQmlTableModel::getRowToString(int row, QString separator)
{
    QStringList texts;
    for (int col = 0; col < columnCount(); ++col)
        texts.append(get(row, col).toString());
    return texts.join(separator);
}

QString CQmlTableModel::getColumnToString(int col, QString separator)
{
    QStringList texts;
    for (int row = 0; row < rowCount(); ++row)
        texts.append(get(row, col).toString());
    return texts.join(separator);
}

namespace {
// A text as a JSON string, quotes and all, escaped where JSON needs it.
QString jsonString(const QString &text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.constData() + 1, array.size() - 2);
}
}

QString CQmlTableModel::getRowToJson(int row)
{
    const QStringList names = getColumnNames();
    QStringList pairs;
    for (int col = 0; col < columnCount(); ++col)
        pairs.append(jsonString(names.value(col)) + QLatin1Char(':') + jsonString(get(row, col).toString()));
    return QLatin1String("{ ") + pairs.join(QLatin1String(", ")) + QLatin1String(" }");
}

QStringList CQmlTableModel::userRoleNames()
{
    if (!sourceModel())
        return QStringList();
    const QHash<int, QByteArray> roles = sourceModel()->roleNames();
    QList<int> keys = roles.keys();
    std::sort(keys.begin(), keys.end());
    QStringList names;
    for (int role : qAsConst(keys)) {
        if (role > Qt::UserRole)
            names.append(QString::fromUtf8(roles.value(role)));
    }
    return names;
}

double CQmlTableModel::extreme(int firstColumn, int lastColumn, double start, bool larger)
{
    double result = start;
    for (int row = 0; row < rowCount(); ++row) {
        for (int col = firstColumn; col <= lastColumn; ++col) {
            const QVariant value = get(row, col);
            if (value.isNull())
                continue;
            result = larger ? qMax(result, value.toDouble()) : qMin(result, value.toDouble());
        }
    }
    return result;
}

double CQmlTableModel::getMaxX()
{
    return extreme(1, 1, noMaxX, true);
}

double CQmlTableModel::getMinX()
{
    return extreme(1, 1, noMinX, false);
}

double CQmlTableModel::getMaxY()
{
    return extreme(firstYColumn, columnCount() - 1, noMaxX, true);
}

double CQmlTableModel::getMinY()
{
    return extreme(firstYColumn, columnCount() - 1, noMinX, false);
}

double CQmlTableModel::getMaxYForStackedBar()
{
    double result = noStackedMax;
    for (int row = 0; row < rowCount(); ++row) {
        double sum = 0;
        for (int col = firstYColumn; col < columnCount(); ++col) {
            const QVariant value = get(row, col);
            if (!value.isNull())
                sum += value.toDouble();
        }
        result = qMax(result, sum);
    }
    return result;
}

bool CQmlTableModel::emptyColumn(int column)
{
    const QVariant empty = QString(QLatin1String(""));
    const QVariant zero = QStringLiteral("0");
    for (int row = 0; row < rowCount(); ++row) {
        const QVariant value = get(row, column);
        if (value == empty && value != zero)
            return true;
    }
    return false;
}

QVariantList CQmlTableModel::getValuesToBars(int column)
{
    QVariantList values;
    if (emptyColumn(column))
        return values;
    for (int row = 0; row < rowCount(); ++row) {
        const QVariant value = get(row, column);
        values.append(value.isNull() ? QVariant(0) : value);
    }
    return values;
}

int CQmlTableModel::getLengthBars()
{
    int length = 0;
    for (int col = firstYColumn; col < columnCount(); ++col) {
        if (!getValuesToBars(col).isEmpty())
            ++length;
    }
    return length;
}

void CQmlTableModel::setQmlAllRowCount(int qmlAllRowCount)
{
    if (m_qmlAllRowCount == qmlAllRowCount)
        return;
    m_qmlAllRowCount = qmlAllRowCount;
    emit qmlAllRowCountChanged(qmlAllRowCount);
}

void CQmlTableModel::updateCurrentData()
{
    setQmlAllRowCount(rowCount());
}
