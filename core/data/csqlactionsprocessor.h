// The engine-wide service around the project's database registry: row changes asked for by running
// projects, backups of the design-time files during a preview in the editor and their restore, and access
// to records, paths and connections by database file name.
#pragma once

#include "coreglobal.h"
#include "blockdata/cdatabaseinfo.h"
#include "blockdata/idatabaseregistry.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

class CBase;
class CDatabasesModel;
class QSqlTableModel;

class CORE_EXPORT CSqlActionsProcessor : public QObject, public IDatabaseRegistry
{
    Q_OBJECT

public:
    // One project database (the record lives with the databases model).
    using DatabaseInfo = CDatabaseInfo;

    // With setInstance, this object becomes instance() and the registry IDatabaseRegistry::instance().
    CSqlActionsProcessor(QObject *parent, bool setInstance);
    ~CSqlActionsProcessor() override;

    static CSqlActionsProcessor *instance() { return m_instance; }

    void setModel(CDatabasesModel *model) { m_model = model; }
    CDatabasesModel *model() const { return m_model; }
    // Also tells the model; call after setModel.
    void setInViewer(bool inViewer);
    void setEnableBackup(bool enable) { m_enableBackup = enable; }

    // Registry access by file name; a name that is not registered gives an empty record, -1 and empty texts.
    const QList<DatabaseInfo> &databases() const;
    DatabaseInfo &getDatabaseInfo(const QString &database) const;
    int getDatabaseInfoIndex(const QString &database) const;
    QString getDatabasePath(const QString &database);
    QString getDatabaseUrl(const QString &database) override;
    void setDatabaseUrl(const QString &database, QString url) override;
    void registerDatabase(DatabaseInfo &info, CBase *base);
    void registerDatabase(CBase *base, const QString &database);
    // The open connection named by the file's full path (reopened when the file was replaced); invalid when
    // the name is not registered.
    QSqlDatabase getDatabase(const QString &database) const;
    // The row count of the table after the last successful setValueByName or removeRow.
    int rowCount() const { return m_rowCount; }

    // Row changes on the table "data". rowId < 0 appends a row first, 0 is the last row, > 0 a row id.
    // Returns the row as written, or an empty record on failure. The flag has no effect.
    QSqlRecord setValueByName(const QString &database, int rowId, QMap<QString, QVariant> values,
                              bool fromCloud = false);
    void addRow(const QString &database);
    void addOrUpdateRow(const QString &database, int rowId, QMap<QString, QVariant> values);
    // Kept for the data-source model's "by number" commit; it changes nothing.
    void addOrUpdateRowByNum(const QString &database, int rowNumber, QMap<QString, QVariant> values);
    // Returns the row's cloud key for a cloud key-value database (a row without a key is not removed),
    // else an empty text.
    QString removeRow(const QString &database, int rowId);
    // Removes every row matching filter, a condition that only serves as the table model's filter;
    // empty removes all rows. False (logged) when the rows could not be removed; none is then.
    bool removeAllRows(const QString &database, const QString &filter);
    // Removes every row whose "oka_id" is one of ids, in one transaction and with one notice, and returns
    // the removed rows' cloud keys. A cloud key-value database keeps its rows without a key, as removeRow
    // does. Nothing is removed (and nothing returned) when any removal fails.
    QStringList removeRowsById(const QString &database, const QList<int> &ids);

public slots:
    // On the return to design values, puts every database changed during the preview back from its backup.
    void restoreDatabases();

protected:
    void makeBackup(const QString &database);
    // The position of the row whose first column equals rowId, or -1; every row is fetched first.
    int dataIdToModelRow(QSqlTableModel *model, int rowId);

private:
    // The table "data" of the database, every row fetched; false (logged) when it cannot be selected.
    bool selectData(const QString &database, QSqlTableModel *model, const QString &filter = QString());
    // Ends a successful change: row count and the notice.
    void announce(QSqlTableModel *model, bool countRows);
    void restoreDatabase(int row);

    bool m_inViewer = false;
    CDatabasesModel *m_model = nullptr;
    int m_rowCount = 0;
    bool m_enableBackup = true;
    static inline CSqlActionsProcessor *m_instance = nullptr;
};
