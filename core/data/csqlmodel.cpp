// The SQL model's life, refresh, roles, reads, row writes and updates (filters: csqlmodel_filter.cpp,
// the cloud side: csqlmodel_cloud.cpp).
#include "csqlmodel.h"
#include "csqlmodel_p.h"

#include "utilities/cappaths.h"
#include "utilities/cenginecontext.h"
#include "cdatabaseconverter.h"
#include "properties/cobjectpropertyselector.h"
#include "csqlactionsprocessor.h"
#include "csqlupdateinformator.h"
#include "utilities/pendingfailure.h"

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

Q_LOGGING_CATEGORY(lcSqlModel, "core.database.sqlModel")

namespace {
// Lookups by id and removals under a filter work only when the result holds this column.
const QString idField = QStringLiteral("oka_id");

// May give null, so each use below checks it first.
CSqlActionsProcessor *processor()
{
    return CSqlActionsProcessor::instance();
}

// A row id given as text; false for anything but a whole number.
bool parseRowId(const QString &text, int *rowId)
{
    // The spaces around the number are dropped, so " 7 " gives 7; "7a", "1.5" and an empty text
    // are refused.
    bool ok = false;
    *rowId = text.trimmed().toInt(&ok);
    return ok;
}
}

CSqlModel::CSqlModel(QObject *parent)
    : QSqlTableModel(parent, QSqlDatabase())
{
    // The signal tells of changes in whichever database; onSqlDataChanged drops those of other
    // files.
    connect(CSqlUpdateInformator::instance(), &CSqlUpdateInformator::tableChanged, this,
            &CSqlModel::onSqlDataChanged);
    // setDatabase relies on this connection: it only stores the name and emits, and the refresh
    // runs from here.
    connect(this, &CSqlModel::databaseChanged, this, &CSqlModel::refresh);
    connect(CObjectPropertySelector::instance(), &CObjectPropertySelector::typeChanged, this,
            &CSqlModel::clearFilter);
    m_networkAccess = new QNetworkAccessManager(this);
    connect(m_networkAccess, &QNetworkAccessManager::finished, this, &CSqlModel::replyFinished);
}

CSqlModel::~CSqlModel() = default;

QString CSqlModel::defaultQuery()
{
    return QStringLiteral("SELECT * FROM data");
}

void CSqlModel::setIsEnable(bool enabled)
{
    // Without this check each refresh would emit the signal, as refresh calls this at its end.
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit isEnableChanged(enabled);
}

QStringList CSqlModel::userRoleNames() const
{
    return m_fieldNames;
}

QString CSqlModel::databasePath() const
{
    // The two parts are joined as they are; no separator is added.
    return CAppPaths::databasesPath() + m_database;
}

void CSqlModel::whenQueryChanged(QString query)
{
    if (query == m_sqlQuery)
        return;
    // An empty query is stored as the default, so sqlQuery() never returns the empty text that was
    // set here.
    m_sqlQuery = query.isEmpty() ? defaultQuery() : query;
    refresh();
}

void CSqlModel::setDatabase(QString database)
{
    if (database == m_database)
        return;
    m_database = database;
    emit databaseChanged(database);
}

// Refresh

void CSqlModel::refresh()
{
    if (m_database.isEmpty()) {
        // With no database name there is nothing to query: the model is only disabled, and the
        // current result is left alone.
        setIsEnable(false);
        return;
    }
    // composeStatement puts the base statement inside parentheses, where an empty text would be an
    // SQL error.
    if (m_sqlQuery.isEmpty())
        m_sqlQuery = defaultQuery();
    QSqlDatabase db = processor() ? processor()->getDatabase(m_database) : QSqlDatabase();
    // A failed open is only logged: setResult checks isOpen() again and then shows an empty
    // result.
    if (db.isValid() && !db.isOpen() && !db.open())
        qCDebug(lcSqlModel) << "refresh: can't open" << m_database << db.lastError().text();
    setResult(db);
    // Must follow setResult, since names and roles are read from the new result's record; the
    // signals come after it so that their handlers find the new names.
    rebuildRoleNames();
    qCDebug(lcSqlModel) << "refresh" << lastError().text() << m_fieldNames;
    reportRefresh();
    // Enabled means that there are rows to show, so a filter that matches nothing also disables
    // the model.
    setIsEnable(rowCount() != 0);
}

void CSqlModel::setResult(const QSqlDatabase &db)
{
    // The query is bound to db even when nothing is run, so that setQuery below replaces the
    // former result in every case.
    QSqlQuery query(db);
    if (db.isOpen()) {
        const Statement statement = composeStatement(db);
        if (statement.valid && query.prepare(statement.text)) {
            // Values are bound by position, in the order in which composeStatement added their
            // placeholders.
            for (const QVariant &value : statement.values)
                query.addBindValue(value);
            query.exec();
        }
    }
    // A failed or refused statement leaves an inactive query: no rows and no columns.
    setQuery(query);
    // Every row, so that counts, reads and lookups by id see the whole result.
    while (canFetchMore())
        fetchMore();
}

void CSqlModel::reportRefresh()
{
    // m_lastQuery is the base statement last reported. Methods that change the filter, sort or
    // data without changing that statement clear m_lastQuery first, which forces the signals here;
    // a plain second refresh() reports nothing outside the editor.
    if (m_sqlQuery != m_lastQuery) {
        m_lastQuery = m_sqlQuery;
        // This count comes from the processor, not from this model's own rowCount().
        const int count = processor() ? processor()->rowCount() : 0;
        if (count != m_rowCount) {
            m_rowCount = count;
            emit sqlRowCountChanged(count);
        }
        emit sqlQueryChanged();
    }
    if (CEngineContext::appMode() == CEngineContext::Editor)
        emit sqlRowCountChanged(m_rowCount);
}

void CSqlModel::onSqlDataChanged(QString databasePath, QString)
{
    const QString path = processor() ? processor()->getDatabasePath(m_database) : QString();
    // An unknown path must not match: without the first test an empty path would equal an empty
    // argument. The table name is ignored, so a change to any table of the file refreshes.
    if (path.isEmpty() || path != databasePath)
        return;
    // The statement is the same but its rows may not be, so reportRefresh has to announce it
    // again.
    m_lastQuery.clear();
    refresh();
}

// Roles and reads

void CSqlModel::rebuildRoleNames()
{
    // The three members describe the same columns and are rebuilt together; a name left from the
    // former result would point at a wrong column.
    m_roleNames.clear();
    m_fieldIndex.clear();
    m_fieldNames.clear();
    const QSqlRecord fields = record();
    for (int column = 0; column < fields.count(); ++column) {
        const QString name = fields.fieldName(column);
        // Column 0 gets role 257, column 1 role 258; data() does the reverse.
        m_roleNames.insert(Qt::UserRole + 1 + column, name.toUtf8());
        m_fieldIndex.insert(name, column);
        m_fieldNames.append(name);
    }
}

QHash<int, QByteArray> CSqlModel::roleNames() const
{
    return m_roleNames;
}

QVariant CSqlModel::data(const QModelIndex &index, int role) const
{
    if (role < Qt::UserRole)
        return QSqlTableModel::data(index, role);
    // Role 258 reads column 258 - 256 - 1 = 1, whatever column the index itself has. Role 256
    // gives -1 and so an invalid value.
    const int column = role - Qt::UserRole - 1;
    if (column < 0 || column >= columnCount())
        return QVariant();
    return QSqlTableModel::data(this->index(index.row(), column), Qt::DisplayRole);
}

QMap<QString, QVariant> CSqlModel::get(int row)
{
    QMap<QString, QVariant> values;
    if (row < 0 || row >= rowCount())
        return values;
    for (int column = 0; column < m_fieldNames.size(); ++column)
        values.insert(m_fieldNames.at(column), get(row, column));
    return values;
}

QVariant CSqlModel::get(int row, int column)
{
    // A row or column out of range makes an invalid index, which reads as an invalid value.
    return QSqlTableModel::data(index(row, column), Qt::DisplayRole);
}

QVariant CSqlModel::get(int row, const QString &fieldName)
{
    // The lookup here is case-sensitive, unlike the field names of a filter or sort.
    return get(row, m_fieldIndex.value(fieldName, 0));
}

QVariant CSqlModel::getById(int okaId, const QString &fieldName)
{
    // The row is searched anew on each call, as a refresh may move it.
    const int row = dataIdToModelRow(QString::number(okaId));
    return row < 0 ? QVariant() : get(row, fieldName);
}

QString CSqlModel::rowKeyField() const
{
    return idField;
}

int CSqlModel::dataIdToModelRow(const QString &id) const
{
    // The default -1 keeps a missing id column apart from column 0.
    const int column = m_fieldIndex.value(idField, -1);
    int wanted = 0;
    if (column < 0 || !parseRowId(id, &wanted))
        return -1;
    for (int row = 0; row < rowCount(); ++row) {
        bool ok = false;
        // Text or NULL converts to 0 with ok false; without ok a search for id 0 would stop at
        // such a row.
        if (QSqlTableModel::data(index(row, column)).toInt(&ok) == wanted && ok)
            return row;
    }
    return -1;
}

QString CSqlModel::modelRowToDataId(int row)
{
    const int column = m_fieldIndex.value(idField, -1);
    // Checked here because the row comes from the caller; an empty text means no id.
    if (column < 0 || row < 0 || row >= rowCount())
        return QString();
    return QSqlTableModel::data(index(row, column)).toString();
}

QList<int> CSqlModel::shownIds() const
{
    QList<int> ids;
    const int column = m_fieldIndex.value(idField, -1);
    // The column test sits in the loop condition, so a result without the id column gives an empty
    // list. Rows whose id is not a whole number are left out. The list is complete because
    // setResult has fetched every row.
    for (int row = 0; column >= 0 && row < rowCount(); ++row) {
        bool ok = false;
        const int id = QSqlTableModel::data(index(row, column)).toInt(&ok);
        if (ok)
            ids.append(id);
    }
    return ids;
}

// Writes

void CSqlModel::commitData(QString &rowId, QMap<QString, QVariant> values)
{
    int id = 0;
    // Id 0 would write the last row: a text that is no id must not change another row.
    if (!processor() || !parseRowId(rowId, &id)) {
        qCWarning(lcSqlModel) << "commitData: no row id:" << rowId;
        return;
    }
    processor()->addOrUpdateRow(m_database, id, values);
}

void CSqlModel::commitDataByNum(QString &rowNumber, QMap<QString, QVariant> values)
{
    int number = 0;
    // A text that is no whole number is ignored without a warning, unlike in commitData.
    if (processor() && parseRowId(rowNumber, &number))
        processor()->addOrUpdateRowByNum(m_database, number, values);
}

void CSqlModel::setValueByName(const QString &database, int rowId, QMap<QString, QVariant> values)
{
    if (!processor())
        return;
    // The local write comes first: the returned record carries the row's id and key that sendRow
    // needs, and an empty record means that nothing was written, so nothing is sent.
    const QSqlRecord written = processor()->setValueByName(database, rowId, values);
    m_actionDatabase = database;
    if (!written.isEmpty() && mirrors(database))
        sendRow(database, rowId, values, written);
}

void CSqlModel::removeData(QString &rowId)
{
    if (!processor())
        return;
    // The key has to come from the removal itself, since the row can't be read afterwards. A row
    // without a key has no child to address in the cloud, so nothing is sent for it.
    const QString key = processor()->removeRow(m_database, rowId.trimmed().toInt());
    if (!key.isEmpty() && mirrors(m_database))
        sendRemoval(key);
    emit rowRemoved();
}

void CSqlModel::removeAllData()
{
    if (!processor())
        return;
    // A refused filter counts too: it shows no rows, so no ids are passed on, and the table isn't
    // emptied by mistake.
    if (hasFilter()) {
        // The rows shown, by id: a condition of their own would reach other rows than the filter shows.
        const QStringList keys = processor()->removeRowsById(m_database, shownIds());
        if (mirrors(m_database)) {
            for (const QString &key : keys)
                sendRemoval(key);
        }
    } else if (processor()->removeAllRows(m_database, QString())) {
        // One PUT of an empty object replaces the whole tree, where the filtered case sends one
        // DELETE for each key.
        if (mirrors(m_database))
            sendRequest(cloudPlainUrl(processor()->getDatabaseInfo(m_database).downloadUrl),
                        QStringLiteral("PUT"), QStringLiteral("{}"));
    } else {
        // The rows are still there: the cloud tree keeps its copy, and the scripts hear of the failure.
        emit queryErrorSignal();
        // Returns before rowRemoved, which would report a removal that did not happen.
        return;
    }
    emit rowRemoved();
}

void CSqlModel::sqlQueryStart(const QString &database, int rowId)
{
    // Start, field and end form one batch: the fields gather here and are written in a single
    // setValueByName call. Fields left from a batch that never ended are dropped.
    m_pendingFields = QJsonObject();
    m_actionDatabase = database;
    m_actionRow = rowId;
}

void CSqlModel::sqlQueryField(const QString &, const QString &name, const QString &value)
{
    // A name given twice keeps its last value. The database argument is not used; the target is
    // the one given to sqlQueryStart.
    m_pendingFields.insert(name, value);
}

void CSqlModel::sqlQueryEnd(const QString &)
{
    setValueByName(m_actionDatabase, m_actionRow, m_pendingFields.toVariantMap());
    m_pendingFields = QJsonObject();
}

// Updates

PendingOperation *CSqlModel::update(bool force)
{
    if (!force) {
        auto *operation = new PendingOperation(this);
        // The refresh runs within the call, so the operation is already finished when it is
        // returned.
        refresh();
        operation->setFinished();
        return operation;
    }
    // The index is checked before getDatabaseInfo is called for a name that may not be registered.
    if (!processor() || processor()->getDatabaseInfoIndex(m_database) < 0)
        return new PendingFailure(tr("Database is not registered: %1").arg(m_database), this);
    auto *converter = new CDatabaseConverter(this);
    CSqlActionsProcessor::DatabaseInfo &info = processor()->getDatabaseInfo(m_database);
    // Raw data wins over the download URL: with both present the local update runs. The URL is
    // used only when there is no raw data.
    PendingOperation *operation = info.downloadUrl.isEmpty() || !m_rawData.isEmpty()
        ? converter->updateLocalDatabaseAsync(info, m_rawData)
        : converter->updateDatabaseAsync(info);
    // Raw data serves one update; the next goes back to the database's own source.
    m_rawData.clear();
    // The converter must outlive this call, as it works until the operation finishes.
    connect(operation, &PendingOperation::finished, converter, &QObject::deleteLater);
    return operation;
}

PendingOperation *CSqlModel::forceUpdate()
{
    // Raw data left over would be used in place of the database's source.
    m_rawData.clear();
    // Another stored hash makes the next update refill even from unchanged data.
    if (processor() && processor()->getDatabaseInfoIndex(m_database) >= 0)
        processor()->getDatabaseInfo(m_database).dataHash =
            QByteArray::number(QDateTime::currentMSecsSinceEpoch());
    return update(true);
}

PendingOperation *CSqlModel::updateFromRaw(QString rawData)
{
    // update(true) picks the data up from this member, so it must be set first.
    m_rawData = rawData;
    return update(true);
}
