/*
 * Presents the results of one Parse query as a table whose columns are the flattened member paths
 * of the result objects. setQueryId selects the query, update runs it through CParse, and loadData
 * swaps in the results when the operation finishes. m_results, m_fieldNames and m_roleNames belong
 * together and change only inside a model reset. Edits are not applied to the rows here: they go
 * to the server as create, update or delete, and the query then runs again.
 */
#include "cparsetablemodel.h"

#include "blockdata/cparse.h"
#include "blockdata/cparsequeriesmodel.h"
#include "utilities/jsonpendingoperation.h"

#include <QDateTime>
#include <QJsonObject>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcParseTable, "core.data.parseTableModel")

namespace {
// Column i gets role firstFieldRole + i, above the range Qt keeps for itself: column 0 has 257,
// column 1 has 258.
const int firstFieldRole = Qt::UserRole + 1;
const QString objectIdField = QStringLiteral("objectId");
// processObject and fieldValueByPath write the same colon out themselves, so a change here has to
// be made there too.
const QChar pathSeparator = QLatin1Char(':');
const QString typeMember = QStringLiteral("__type");
const QString isoMember = QStringLiteral("iso");

bool isDate(const QVariant &value)
{
    return value.userType() == QMetaType::QDateTime || value.userType() == QMetaType::QDate;
}

// The server's text of a moment: UTC, with milliseconds.
QString isoText(const QVariant &value)
{
    // A plain date is taken as midnight UTC, which keeps the day the same in every time zone. A
    // date with time is converted: 14:30 at UTC+2 is sent as 12:30:00.000Z.
    const QDateTime moment = value.userType() == QMetaType::QDate
        ? QDateTime(value.toDate(), QTime(0, 0), Qt::UTC)
        : value.toDateTime();
    return moment.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

// A value as the server takes it: a date as its Date type, maps and lists member by member, anything
// else as JSON has it (a date as text is refused: "expected Date but got String").
QJsonValue serverValue(const QVariant &value)
{
    // Dates are caught before fromVariant, which would turn them into text. An invalid date
    // becomes null. The recursion through maps and lists applies the same rule to dates at any
    // depth.
    if (isDate(value)) {
        if (!(value.userType() == QMetaType::QDate ? value.toDate().isValid() : value.toDateTime().isValid()))
            return QJsonValue::Null;
        return QJsonObject{{typeMember, QStringLiteral("Date")}, {isoMember, isoText(value)}};
    }
    if (value.userType() == QMetaType::QVariantMap) {
        QJsonObject object;
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            object.insert(it.key(), serverValue(it.value()));
        return object;
    }
    if (value.userType() == QMetaType::QVariantList) {
        QJsonArray array;
        for (const QVariant &element : value.toList())
            array.append(serverValue(element));
        return array;
    }
    return QJsonValue::fromVariant(value);
}

// object with the member at path (names of nested objects, then the member) set to value.
QJsonObject withMember(QJsonObject object, QStringList path, const QJsonValue &value)
{
    const QString name = path.takeFirst();
    object.insert(name, path.isEmpty() ? value : withMember(object.value(name).toObject(), path, value));
    return object;
}
}

// parse is used at once and must not be null. The handlers keep the model on its query when the
// query's hash changes, and let go of it when the query is removed.
CParseTableModel::CParseTableModel(CParse *parse, QObject *parent)
    : QAbstractTableModel(parent)
    , m_parse(parse)
{
    CParseQueriesModel *queries = parse->queriesModel();
    connect(queries, &CParseQueriesModel::queryChanged, this, &CParseTableModel::onQueryHashChanged);
    connect(queries, &CParseQueriesModel::queryUpdated, this, [this]() { update(false); });
    connect(queries, &CParseQueriesModel::queryRemoved, this, [this](const QByteArray &hash) {
        if (hash == m_query.getHash())
            setQueryId(QString());
    });
}

CParseTableModel::~CParseTableModel() = default;

void CParseTableModel::setQueryId(const QString &id)
{
    if (id == m_queryId)
        return;
    m_queryId = id;
    m_query = m_parse->queriesModel()->query(id.toLocal8Bit());
    // Emitted before the reload, so a directly connected slot sees the new id while the model
    // still holds the earlier rows.
    emit queryIdChanged(m_queryId);
    update(false);
}

PendingOperation *CParseTableModel::update(bool force)
{
    // Without a class name there is nothing to ask for: the table is emptied and the caller gets
    // null instead of an operation.
    if (m_query.className.isEmpty()) {
        clear();
        return nullptr;
    }
    JsonPendingOperation *operation = m_parse->execQuery(m_query, force);
    // Connected after execQuery has returned, so this relies on finished being emitted later and
    // not during that call.
    connect(operation, &PendingOperation::finished, this, &CParseTableModel::loadData);
    if (force)
        m_parse->queriesModel()->setQueryUpdated(m_query.getHash());
    return operation;
}

void CParseTableModel::loadData(PendingOperation *operation)
{
    auto *result = qobject_cast<JsonPendingOperation *>(operation);
    if (!result) {
        qCWarning(lcParseTable) << Q_FUNC_INFO << "Wrong operation";
        return;
    }
    // A failed query leaves the rows loaded before in place.
    if (!result->isValid()) {
        qCWarning(lcParseTable) << Q_FUNC_INFO << "Error while retrive data:" << result->error();
        return;
    }
    beginResetModel();
    m_results = result->json().value(QStringLiteral("results")).toArray();
    // Has to happen within the reset, because columnCount and the headers follow from the field
    // names.
    generateFieldNames();
    endResetModel();
}

void CParseTableModel::clear()
{
    beginResetModel();
    m_results = QJsonArray();
    m_fieldNames.clear();
    m_roleNames.clear();
    endResetModel();
}

void CParseTableModel::onQueryHashChanged(const QByteArray &oldHash, const QByteArray &newHash)
{
    // The model identifies its query by hash, so it must move to the new one, or its id would no
    // longer name the query it shows.
    if (m_query.getHash() == oldHash)
        setQueryId(QString::fromLocal8Bit(newHash));
}

void CParseTableModel::onQueryUpdated(const QByteArray &queryHash)
{
    if (m_query.getHash() == queryHash)
        update(false);
}

QModelIndex CParseTableModel::index(int row, const QString &name) const
{
    const int column = m_fieldNames.indexOf(name);
    // An unknown name gives an invalid index, for which data returns an invalid QVariant; get by
    // field name relies on that.
    return column < 0 ? QModelIndex() : index(row, column);
}

int CParseTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_results.size();
}

int CParseTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_fieldNames.size();
}

QVariant CParseTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_results.size() || index.column() >= m_fieldNames.size()
        || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return QVariant();
    }
    return fieldValueByPath(m_results.at(index.row()).toObject(), m_fieldNames.at(index.column()));
}

QVariant CParseTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    return section >= 0 && section < m_fieldNames.size() ? QVariant(m_fieldNames.at(section)) : QVariant();
}

QHash<int, QByteArray> CParseTableModel::roleNames() const
{
    return m_roleNames;
}

QMap<QString, QVariant> CParseTableModel::get(int row)
{
    if (row < 0 || row >= m_results.size())
        return QMap<QString, QVariant>();
    // Keyed by the object's own members with nested objects as maps, unlike the columns, which use
    // flattened names.
    return m_results.at(row).toObject().toVariantMap();
}

QVariant CParseTableModel::get(int row, const QString &fieldName)
{
    return data(index(row, fieldName), Qt::DisplayRole);
}

QVariant CParseTableModel::get(int row, int col)
{
    return data(index(row, col), Qt::DisplayRole);
}

QVariant CParseTableModel::getById(int row, const QString &)
{
    return get(row);
}

QString CParseTableModel::rowKeyField() const
{
    return objectIdField;
}

// Searches the loaded rows one by one. Returns -1 for an empty id, an id that is not loaded, or
// results without an objectId column; commitData takes -1 as a new object.
int CParseTableModel::dataIdToModelRow(const QString &dataId) const
{
    const int column = m_fieldNames.indexOf(objectIdField);
    if (dataId.isEmpty() || column < 0)
        return -1;
    for (int row = 0; row < m_results.size(); ++row) {
        if (data(index(row, column), Qt::DisplayRole).toString() == dataId)
            return row;
    }
    return -1;
}

QString CParseTableModel::modelRowToDataId(int row)
{
    return get(row, objectIdField).toString();
}

// An id found among the loaded rows updates that object, any other creates one. dataId itself is
// not changed, so the id of a created object is seen only after the reload.
void CParseTableModel::commitData(QString &dataId, QMap<QString, QVariant> values)
{
    const int row = dataIdToModelRow(dataId);
    const QJsonObject object = serverObject(row, values);
    if (row < 0)
        reloadAfter(m_parse->createObject(m_query.className, object));
    else
        reloadAfter(m_parse->updateObject(m_query.className, dataId, object));
}

QJsonObject CParseTableModel::serverObject(int row, const QMap<QString, QVariant> &values) const
{
    QJsonObject object;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QStringList path = it.key().split(pathSeparator);
        if (path.size() == 1) {
            object.insert(it.key(), serverValue(it.value()));
            continue;
        }
        // A flattened column ("published:iso") goes back into its field, which keeps what else it holds
        // (the type of a date or a pointer); the text of a date's "iso" member is the server's.
        const QString field = path.first();
        // Several columns of one field must end up in the same object. With place:latitude and
        // place:longitude, the second key finds the field already started by the first and adds to
        // it instead of beginning again from the loaded value.
        const QJsonObject start =
            object.contains(field) ? object.value(field).toObject() : loadedField(row, field);
        // The object around iso already carries the Date type, so the member takes plain text;
        // serverValue would put a whole Date object inside it.
        const QJsonValue value = path.last() == isoMember && isDate(it.value())
            ? QJsonValue(isoText(it.value()))
            : serverValue(it.value());
        // path has at least two parts here, so mid(1) is never empty, as withMember requires.
        object.insert(field, withMember(start, path.mid(1), value));
    }
    return object;
}

// For a loaded row this is the whole field. For a new object, a pointer field in another row
// supplies its __type and className but not its objectId, which would point the new object at that
// row's target.
QJsonObject CParseTableModel::loadedField(int row, const QString &field) const
{
    if (row >= 0 && row < m_results.size())
        return m_results.at(row).toObject().value(field).toObject();
    // A new object: the field's type as the loaded objects have it, nothing else of theirs.
    for (const QJsonValue &result : qAsConst(m_results)) {
        const QJsonObject loaded = result.toObject().value(field).toObject();
        if (!loaded.contains(typeMember))
            continue;
        QJsonObject typed{{typeMember, loaded.value(typeMember)}};
        if (loaded.contains(QStringLiteral("className")))
            typed.insert(QStringLiteral("className"), loaded.value(QStringLiteral("className")));
        return typed;
    }
    return QJsonObject();
}

void CParseTableModel::commitDataByNum(QString &dataId, QMap<QString, QVariant> values)
{
    commitData(dataId, values);
}

void CParseTableModel::removeData(QString &dataId)
{
    reloadAfter(m_parse->deleteObject(m_query.className, dataId));
}

// Runs the query again whether or not the operation succeeded, so a refused edit also ends with a
// fresh request. With this as the context object, nothing is called once the model is gone.
void CParseTableModel::reloadAfter(PendingOperation *operation)
{
    connect(operation, &PendingOperation::finished, this, [this]() { update(true); });
}

void CParseTableModel::generateFieldNames()
{
    m_fieldNames.clear();
    m_roleNames.clear();
    for (const QJsonValue &row : qAsConst(m_results))
        processObject(row.toObject(), QString());
    for (int i = 0; i < m_fieldNames.size(); ++i)
        m_roleNames.insert(firstFieldRole + i, m_fieldNames.at(i).toLatin1());
}

// Collects names in order of first appearance, so a member that only a later row has becomes a
// column further right. A published field holding __type and iso gives the columns
// published:__type and published:iso. Arrays get no column. Only the outermost call passes a null
// prefix, which leaves top-level names bare.
void CParseTableModel::processObject(const QJsonObject &object, const QString &prefix)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString name = prefix.isNull() ? it.key() : QStringLiteral("%1:%2").arg(prefix, it.key());
        if (m_fieldNames.contains(name))
            continue;
        if (it.value().isObject())
            processObject(it.value().toObject(), name);
        else if (!it.value().isArray())
            m_fieldNames.append(name);
    }
}

// Follows the names built by processObject: for published:iso the first part is an object and
// becomes the current one, and the last part supplies the value. A path that ends at an object
// gives an invalid QVariant, as does a top-level field the row does not have.
QVariant CParseTableModel::fieldValueByPath(const QJsonObject &object, const QString &path) const
{
    QVariant result;
    QJsonObject current = object;
    const QStringList parts = path.split(QLatin1Char(':'));
    for (int i = 0; i < parts.size(); ++i) {
        const QJsonValue value = current.value(parts.at(i));
        if (value.isObject())
            current = value.toObject();
        else if (i == parts.size() - 1)
            result = value.toVariant();
    }
    return result;
}
