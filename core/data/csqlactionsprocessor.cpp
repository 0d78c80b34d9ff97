// The SQL actions processor: registry access, connections, row changes, backups and their restore.
#include "csqlactionsprocessor.h"

#include "blockdata/cdatabasesmodel.h"
#include "cdatatablemodel.h"
#include "properties/cobjectpropertyselector.h"
#include "csqlconnection.h"
#include "csqlidentifier.h"
#include "csqlupdateinformator.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>

Q_LOGGING_CATEGORY(lcSqlActions, "core.database.actions")

namespace {
const QString convertedTable = QStringLiteral("data");
// Appended to the full path, so shop.db is backed up as shop.db.backup. makeBackup and
// restoreDatabase must build the same path, because it is also the key in ownBackups.
const QString backupSuffix = QStringLiteral(".backup");

bool refuseEmptyName(const QString &database)
{
    if (!database.isEmpty())
        return false;
    qCWarning(lcSqlActions) << "Can't do actions for empty database name";
    return true;
}

// Table models on SQLite fetch rows in blocks; positions mean something only once every row is there.
void fetchAll(QSqlTableModel *model)
{
    // With only the first block loaded, rowCount() - 1 would be the end of that block instead of
    // the last row.
    while (model->canFetchMore())
        model->fetchMore();
}

// A backup file as this session made it: its size and time of last change.
struct BackupStamp
{
    qint64 size = -1;
    QDateTime modified;
    bool operator==(const BackupStamp &other) const
    {
        return size == other.size && modified == other.modified;
    }
};

BackupStamp stampOf(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() ? BackupStamp{info.size(), info.lastModified()} : BackupStamp();
}

// The backups this session made, by path.
QHash<QString, BackupStamp> &ownBackups()
{
    static QHash<QString, BackupStamp> backups;
    return backups;
}

// Only a backup this session made and nothing changed since is put back over a database.
bool isOwnBackup(const QString &backup)
{
    const auto own = ownBackups().constFind(backup);
    // Size and time must both match: a backup recorded with 8192 bytes that now has 12288, or the
    // same size with another change time, does not count. A path without an entry fails the first
    // test.
    return own != ownBackups().cend() && own.value() == stampOf(backup);
}

// Moves a backup this session did not make out of the way under a name that tells what it is; it is kept.
void setStaleBackupAside(const QString &backup)
{
    ownBackups().remove(backup);
    const QString base = backup + QStringLiteral(".stale-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString aside = base;
    // Files set aside within the same second would share a name, and QFile::rename refuses an
    // existing target. The second therefore ends in -2, the third in -3.
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = base + QLatin1Char('-') + QString::number(n);
    if (QFile::rename(backup, aside))
        qCWarning(lcSqlActions) << "A backup left by another run was kept aside as" << aside;
    else
        qCWarning(lcSqlActions) << "A backup left by another run could not be moved aside:" << backup;
}

// Replaces file by backup so that one of them always exists: the old file steps aside until the backup
// has taken its name, and comes back when that fails.
bool putBackupInPlace(const QString &file, const QString &backup)
{
    if (!QFile::exists(backup))
        return false;
    const QString aside = file + QStringLiteral(".restoring");
    // QFile::rename does not overwrite, so a file left under this name would block the step below.
    QFile::remove(aside);
    const bool hadFile = QFile::exists(file);
    // With shop.db present, it becomes shop.db.restoring, then shop.db.backup becomes shop.db, and
    // the old file is deleted last. If the second rename fails, the first is undone.
    if (hadFile && !QFile::rename(file, aside))
        return false;
    if (!QFile::rename(backup, file)) {
        if (hadFile)
            QFile::rename(aside, file);
        return false;
    }
    QFile::remove(aside);
    return true;
}
}

CSqlActionsProcessor::CSqlActionsProcessor(QObject *parent, bool setInstance)
    : QObject(parent)
{
    if (setInstance) {
        m_instance = this;
        IDatabaseRegistry::setInstance(this);
    }
    connect(CObjectPropertySelector::instance(), &CObjectPropertySelector::typeChanged, this,
            &CSqlActionsProcessor::restoreDatabases);
}

CSqlActionsProcessor::~CSqlActionsProcessor()
{
    // Each registration is cleared only while it still names this object, so destroying an older
    // processor does not unregister one that has taken its place.
    if (m_instance == this)
        m_instance = nullptr;
    if (IDatabaseRegistry::instance() == this)
        IDatabaseRegistry::setInstance(nullptr);
}

void CSqlActionsProcessor::setInViewer(bool inViewer)
{
    m_inViewer = inViewer;
    if (m_model)
        m_model->setInViewer(inViewer);
}

const QList<CSqlActionsProcessor::DatabaseInfo> &CSqlActionsProcessor::databases() const
{
    static const QList<DatabaseInfo> none;
    return m_model ? m_model->databases() : none;
}

CSqlActionsProcessor::DatabaseInfo &CSqlActionsProcessor::getDatabaseInfo(const QString &database) const
{
    return m_model ? m_model->getDatabaseInfo(database) : CDatabasesModel::emptyRecord();
}

int CSqlActionsProcessor::getDatabaseInfoIndex(const QString &database) const
{
    return m_model ? m_model->databaseInfoIndex(database) : -1;
}

QString CSqlActionsProcessor::getDatabasePath(const QString &database)
{
    return m_model ? m_model->databasePath(database) : QString();
}

QString CSqlActionsProcessor::getDatabaseUrl(const QString &database)
{
    return getDatabaseInfoIndex(database) < 0 ? QString() : getDatabaseInfo(database).downloadUrl;
}

void CSqlActionsProcessor::setDatabaseUrl(const QString &database, QString url)
{
    if (m_model)
        m_model->setDownloadUrl(m_model->databaseInfoIndex(database), url);
}

void CSqlActionsProcessor::registerDatabase(DatabaseInfo &info, CBase *base)
{
    if (m_model)
        m_model->registerDatabase(info, base);
}

void CSqlActionsProcessor::registerDatabase(CBase *base, const QString &database)
{
    if (m_model)
        m_model->registerDatabase(database, base);
}

QSqlDatabase CSqlActionsProcessor::getDatabase(const QString &database) const
{
    const QString path = m_model ? m_model->databasePath(database) : QString();
    // A default-constructed QSqlDatabase is invalid, which selectData and removeRowsById test
    // before they try to open it.
    if (path.isEmpty())
        return QSqlDatabase();
    return CSqlConnection::database(path, true);
}

bool CSqlActionsProcessor::selectData(const QString &database, QSqlTableModel *model, const QString &filter)
{
    QSqlDatabase db = model->database();
    if (!db.isValid()) {
        qCWarning(lcSqlActions) << "Database is not registered:" << database;
        return false;
    }
    if (!db.isOpen() && !db.open()) {
        qCWarning(lcSqlActions) << "Can't open database" << database << db.lastError().text();
        return false;
    }
    // Manual submit holds edits in the model until submitAll, so a failed change can be dropped
    // with revertAll. The filter is set after setTable, which clears an earlier one.
    model->setEditStrategy(QSqlTableModel::OnManualSubmit);
    model->setTable(convertedTable);
    if (!filter.isEmpty())
        model->setFilter(filter);
    if (!model->select()) {
        qCWarning(lcSqlActions) << "Can't select table of" << database << model->lastError().text();
        return false;
    }
    fetchAll(model);
    return true;
}

void CSqlActionsProcessor::announce(QSqlTableModel *model, bool countRows)
{
    // A successful submitAll repopulates the model, which may load only the first block of rows;
    // without this call the count could be too small.
    fetchAll(model);
    if (countRows)
        m_rowCount = model->rowCount();
    CSqlUpdateInformator::setTableChanged(model->database().databaseName(), model->tableName());
}

QSqlRecord CSqlActionsProcessor::setValueByName(const QString &database, int rowId,
                                                QMap<QString, QVariant> values, bool)
{
    if (refuseEmptyName(database))
        return QSqlRecord();
    // The backup is made before the connection is requested and before the first write, so the
    // copy holds the values from before this change.
    makeBackup(database);
    CDataTableModel model(nullptr, getDatabase(database));
    if (!selectData(database, &model))
        return QSqlRecord();
    // The new row is submitted empty, then filled by the same steps as an existing one. submitAll
    // reloads the model, so all rows are fetched again before the last position is taken.
    if (rowId < 0) {
        if (!model.insertRecord(-1, model.record()) || !model.submitAll()) {
            qCWarning(lcSqlActions) << "Can't addRow" << model.lastError().text();
            return QSqlRecord();
        }
        fetchAll(&model);
    }
    // Id 0, or a row just appended, takes the last position: 4 in a table of five rows. An unknown
    // id, or id 0 on an empty table, gives -1, which is refused before setRecord runs.
    const int position = rowId > 0 ? dataIdToModelRow(&model, rowId) : model.rowCount() - 1;
    QSqlRecord record = model.record(position);
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // Names that are not columns of the table are skipped without a message; columns missing
        // from values keep their content.
        if (record.contains(it.key()))
            record.setValue(it.key(), it.value());
    }
    if (position < 0 || !model.setRecord(position, record) || !model.submitAll()) {
        const QJsonObject json = QJsonObject::fromVariantMap(values);
        qCWarning(lcSqlActions) << "Can't set record on row:" << position
                                << QJsonDocument(json).toJson(QJsonDocument::Compact)
                                << model.lastError().text();
        model.revertAll();
        return QSqlRecord();
    }
    // This must precede reading the row back: submitAll has reloaded the model, and position may
    // lie beyond the first block until announce has fetched the rest.
    announce(&model, true);
    return model.record(position);
}

void CSqlActionsProcessor::addRow(const QString &database)
{
    setValueByName(database, -1, {}, false);
}

void CSqlActionsProcessor::addOrUpdateRow(const QString &database, int rowId, QMap<QString, QVariant> values)
{
    setValueByName(database, rowId, values, false);
}

void CSqlActionsProcessor::addOrUpdateRowByNum(const QString &, int, QMap<QString, QVariant>) {}

QString CSqlActionsProcessor::removeRow(const QString &database, int rowId)
{
    if (refuseEmptyName(database))
        return QString();
    makeBackup(database);
    CDataTableModel model(nullptr, getDatabase(database));
    if (!selectData(database, &model))
        return QString();
    const int position = dataIdToModelRow(&model, rowId);
    QString key;
    const DatabaseInfo &info = getDatabaseInfo(database);
    if (info.firebaseUpdate && info.keyValuePair) {
        // Column 1 holds the cloud key, read now because the row is gone after the removal. An id
        // that is not found has position -1 and so an empty key, and also ends here.
        key = model.data(model.index(position, 1)).toString();
        if (key.isEmpty())
            return QString();
    }
    if (position < 0 || !model.removeRow(position) || !model.submitAll()) {
        qCWarning(lcSqlActions) << "Can't remove row" << rowId << model.lastError().text();
        model.revertAll();
        m_rowCount = model.rowCount();
        return key;
    }
    announce(&model, true);
    return key;
}

bool CSqlActionsProcessor::removeAllRows(const QString &database, const QString &filter)
{
    if (refuseEmptyName(database))
        return false;
    makeBackup(database);
    CDataTableModel model(nullptr, getDatabase(database));
    if (!selectData(database, &model, filter))
        return false;
    // QSqlTableModel::removeRows returns false for a count of 0, so an empty table or a filter
    // without matches skips it and still counts as success.
    if (model.rowCount() > 0 && (!model.removeRows(0, model.rowCount()) || !model.submitAll())) {
        qCWarning(lcSqlActions) << "Can't remove rows of" << database << model.lastError().text();
        model.revertAll();
        return false;
    }
    announce(&model, false);
    return true;
}

QStringList CSqlActionsProcessor::removeRowsById(const QString &database, const QList<int> &ids)
{
    if (refuseEmptyName(database) || ids.isEmpty())
        return QStringList();
    makeBackup(database);
    QSqlDatabase db = getDatabase(database);
    if (!db.isValid() || (!db.isOpen() && !db.open())) {
        qCWarning(lcSqlActions) << "Can't open database" << database << db.lastError().text();
        return QStringList();
    }
    const DatabaseInfo &info = getDatabaseInfo(database);
    const bool keyed = info.firebaseUpdate && info.keyValuePair;
    const QSqlRecord columns = db.record(convertedTable);
    // A table that does not exist gives an empty record. The condition below needs column 0, and
    // for a keyed database column 1 as well.
    if (columns.count() < (keyed ? 2 : 1)) {
        qCWarning(lcSqlActions) << "Can't remove rows of" << database << "without its data table";
        return QStringList();
    }
    // The identifiers come from the table itself and the ids are bound. A keyed row has a non-empty key.
    auto quoted = [&columns](int column) { return CSqlIdentifier::quoted(columns.fieldName(column)); };
    const QString key = keyed ? quoted(1) : QString();
    // The SELECT and the DELETE share this condition, so the keys returned belong to the rows that
    // are deleted.
    const QString condition = keyed ? QStringLiteral("%1 = ? AND %2 <> ''").arg(quoted(0), key)
                                    : QStringLiteral("%1 = ?").arg(quoted(0));
    QSqlQuery keys(db);
    QSqlQuery remove(db);
    // ok carries the first failure through: after it no further statement is prepared or run, the
    // commit is skipped, and the rollback undoes what the loop has deleted.
    bool ok = db.transaction();
    ok = ok && (!keyed || keys.prepare(QStringLiteral("SELECT %1 FROM data WHERE %2").arg(key, condition)));
    ok = ok && remove.prepare(QStringLiteral("DELETE FROM data WHERE %1").arg(condition));
    QStringList removedKeys;
    int removed = 0;
    for (auto it = ids.cbegin(); ok && it != ids.cend(); ++it) {
        // Keys are read before their rows are deleted. Ids 4, 4, 9 with one keyed row 4 and no row
        // 9 give one key and removed = 1: the second 4 finds its row already gone. A missing id is
        // no failure.
        if (keyed) {
            keys.addBindValue(*it);
            ok = keys.exec();
            while (ok && keys.next())
                removedKeys.append(keys.value(0).toString());
        }
        remove.addBindValue(*it);
        ok = ok && remove.exec();
        removed += ok ? remove.numRowsAffected() : 0;
    }
    if (!ok || !db.commit()) {
        qCWarning(lcSqlActions) << "Can't remove rows of" << database << remove.lastError().text()
                                << keys.lastError().text() << db.lastError().text();
        db.rollback();
        return QStringList();
    }
    // When no row matched, the stored count and the listeners are left alone. Otherwise the count
    // comes from the table itself, as no table model is loaded here.
    if (removed > 0) {
        QSqlQuery count(QStringLiteral("SELECT count(*) FROM data"), db);
        if (count.next())
            m_rowCount = count.value(0).toInt();
        CSqlUpdateInformator::setTableChanged(db.databaseName(), convertedTable);
    }
    return removedKeys;
}

void CSqlActionsProcessor::makeBackup(const QString &database)
{
    if (m_inViewer || !m_enableBackup || !m_model)
        return;
    const int row = m_model->databaseInfoIndex(database);
    if (row < 0)
        return;
    // Only the first change makes a copy. A second one would store already changed rows as the
    // design values, and the restore would bring those back.
    if (m_model->databases().at(row).hasBackup) {
        qCDebug(lcSqlActions) << "Backup already created, skip";
        return;
    }
    const QString path = m_model->getData(row, CDatabasesModel::FullPathRole).toString();
    const QString backup = path + backupSuffix;
    if (QFile::exists(backup)) {
        if (isOwnBackup(backup)) {
            // Made earlier in this session, before the record forgot it: it still holds the design values.
            m_model->setHasBackup(row, true);
            return;
        }
        // Left by another run (a crash during a preview): never taken for this file's design values.
        setStaleBackupAside(backup);
    }
    // QFile::copy does not overwrite, so a stale backup that could not be moved makes the copy
    // fail and stays as it is. The stamp is taken after the copy because it describes the backup,
    // not the database.
    if (QFile::copy(path, backup)) {
        qCDebug(lcSqlActions) << "Backup created:" << backup;
        ownBackups().insert(backup, stampOf(backup));
        m_model->setHasBackup(row, true);
    } else {
        qCWarning(lcSqlActions) << "Backup failed!" << path;
    }
}

int CSqlActionsProcessor::dataIdToModelRow(QSqlTableModel *model, int rowId)
{
    fetchAll(model);
    for (int position = 0; position < model->rowCount(); ++position) {
        // The position follows the model's current order and filter, so it is valid only until the
        // model is loaded again.
        if (model->data(model->index(position, 0)).toInt() == rowId)
            return position;
    }
    return -1;
}

void CSqlActionsProcessor::restoreDatabases()
{
    // Nothing is restored while the selector stands on ScriptValue; with any other type, each
    // database marked hasBackup is handled.
    if (!m_model || CObjectPropertySelector::instance()->type() == CObjectPropertySelector::ScriptValue)
        return;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->databases().at(row).hasBackup)
            restoreDatabase(row);
    }
}

void CSqlActionsProcessor::restoreDatabase(int row)
{
    const QString file = m_model->getData(row, CDatabasesModel::FullPathRole).toString();
    const QString backup = file + backupSuffix;
    // The connection is closed before the files are exchanged, since an open one would go on using
    // the old file. getDatabase creates a new one when next asked.
    CSqlConnection::forget(file);
    if (!QFile::exists(backup)) {
        // Nothing to put back; the file stays as it is and the next preview backs it up again.
        qCWarning(lcSqlActions) << "Backup missing, database left as it is:" << file;
        m_model->setHasBackup(row, false);
        return;
    }
    if (!isOwnBackup(backup)) {
        // Changed or replaced since this session made it: not restored over the file.
        qCWarning(lcSqlActions) << "Backup not made by this session, database left as it is:" << file;
        setStaleBackupAside(backup);
        m_model->setHasBackup(row, false);
        return;
    }
    // On failure hasBackup stays set, so the next restoreDatabases tries again and makeBackup does
    // not start a new copy in between.
    if (!putBackupInPlace(file, backup)) {
        qCWarning(lcSqlActions) << "Can't put backup in place, kept:" << backup;
        return;
    }
    // The backup file has become the database, so its stamp is dropped. The notice follows the
    // exchange, so whoever reloads on it reads the restored rows, and clearing the flag lets the
    // next change make a new backup.
    ownBackups().remove(backup);
    CSqlUpdateInformator::setTableChanged(file, convertedTable);
    m_model->setHasBackup(row, false);
}
