// The project's registry of databases, plugged into the project root as "databasesModel": one row per
// database record, the objects that use each database, the placing of the files where the engine may write
// them, and the files a project package carries for them.
#pragma once

#include "properties/cabstractgeneratedclass.h"
#include "blockdata/cdatabaseinfo.h"

#include <QAbstractTableModel>

class CORE_EXPORT CDatabasesModel : public QAbstractTableModel, public CAbstractGeneratedClass
{
    Q_OBJECT

public:
    using DatabaseInfo = CDatabaseInfo;

    // Column c shows role 257 + c.
    enum Role {
        NameRole = Qt::UserRole + 1,
        FileNameRole,
        FullPathRole,
        FolderPathRole,
        IsLocalRole,
        IsRecursiveRole,
        KeyValuePairRole,
        HasBackupRole,
        DownloadOnStartupRole,
        DownloadUrlRole,
        ImagesRole,
        XmlTagNameRole,
        CsvDelimiterRole,
        JsonElementRole,
        CsvDelimiterOtherRole,
        CsvQualiferRole,
        FieldNamesRole,
        FirebaseUpdateRole,
        LastRole = FirebaseUpdateRole
    };
    static constexpr int columns = LastRole - NameRole + 1;

    explicit CDatabasesModel(QObject *parent = nullptr);
    ~CDatabasesModel() override;

    QObject *getQObject() override { return this; }
    const QObject *getQObject() const override { return this; }
    // Removes every record.
    void reset() override;
    // Per record its file name, then each line of its images (with the preview name of a video or an
    // image after it); lines that are not safe relative names are left out.
    QStringList files() override;
    bool haveSpecialData() const override { return true; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Refused (false) for a valid parent or a range not wholly inside the rows. Blocks that used a removed
    // record lose their database name; the files stay.
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // The nine named roles. Not roleNames(): that name is the base class's virtual (whose role names item
    // views keep seeing), which a different return type cannot share.
    QHash<int, QString> databaseRoleNames() const;

    // Invalid outside the rows and for roles without a column.
    QVariant getData(int row, int role) const;
    const QList<DatabaseInfo> &databases() const { return m_databases; }
    int databaseInfoIndex(const QString &fileName) const;
    int databaseInfoIndex(CBase *base) const;
    // For a name that is not registered, a shared record emptied on every such call.
    DatabaseInfo &getDatabaseInfo(const QString &fileName);
    static DatabaseInfo &emptyRecord();
    // Empty when the name is not registered.
    QString databasePath(const QString &fileName) const;
    // True for a name that may become a file of the databases folders: not empty, no folder part, no "..".
    static bool isBareName(const QString &fileName);

    void addItem(DatabaseInfo info);
    // row from 0 to rowCount(); others change nothing.
    void insertItem(int row, const DatabaseInfo &info);
    // Rows outside the model change nothing.
    void setItem(int row, DatabaseInfo &info);
    void clear();
    void setName(int row, const QString &name);
    void setLocal(int row, bool local);
    void setHasBackup(int row, bool hasBackup);
    void setDownloadOnStartup(int row, bool download);
    void setDownloadUrl(int row, const QString &url);
    void setInViewer(bool inViewer) { m_inViewer = inViewer; }

    // Both refuse, with a log line, a file name that is not bare: nothing is registered, no file touched.
    void registerDatabase(DatabaseInfo &info, CBase *base);
    // An empty name only ends the object's earlier use.
    void registerDatabase(const QString &fileName, CBase *base);
    void unregisterDatabaseForBase(CBase *base);

private slots:
    void onBaseDestroyed(QObject *object);

private:
    bool isRow(int row) const { return row >= 0 && row < m_databases.size(); }
    // role < 0: the whole row; otherwise the row's display and the single role (and otherRole when >= 0).
    void setChanged(int row, int role, int otherRole = -1);
    template<class T>
    void setField(int row, T DatabaseInfo::*field, const T &value, int role);
    QString fullPath(const DatabaseInfo &info) const;
    void watchBase(CBase *base);
    void removeBase(int row, QObject *base);
    void moveDatabaseToWritablePath(const DatabaseInfo &info);
    void createLocalDatabaseCopy(const DatabaseInfo &info);

    QList<DatabaseInfo> m_databases;
    bool m_inViewer = false;
};
