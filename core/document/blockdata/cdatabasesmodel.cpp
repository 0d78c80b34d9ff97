// The databases model: rows and roles, registration, file placing and the package file list.
#include "blockdata/cdatabasesmodel.h"

#include "utilities/cappaths.h"
#include "tree/cblock.h"
#include "utilities/cdatatype.h"
#include "utilities/csafepath.h"

#include <QBrush>
#include <QFile>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcDatabases, "core.database.registry")

namespace {
const QFileDevice::Permissions ownerReadWrite = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// QFile::copy carries the source's permissions over, so the copy of a read-only file is read-only
// too. The owner's read and write bits are added to those the file already has. A failure is
// logged and the caller goes on.
void makeWritable(const QString &path)
{
    if (!QFile::setPermissions(path, QFile::permissions(path) | ownerReadWrite))
        qCWarning(lcDatabases) << Q_FUNC_INFO << "Can't set writable permissions for" << path;
}

// Base 12 titled News gives "12.News-Database". The base must not be null; both callers test it
// first.
QString defaultName(const CBase *base)
{
    return QStringLiteral("%1.%2-Database").arg(base->id()).arg(base->title());
}
}

CDatabasesModel::CDatabasesModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

CDatabasesModel::~CDatabasesModel() = default;

void CDatabasesModel::reset()
{
    clear();
}

QStringList CDatabasesModel::files()
{
    QStringList result;
    for (const DatabaseInfo &info : qAsConst(m_databases)) {
        result << info.fileName;
        const QStringList lines = info.images.split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            // A refused line is skipped before the preview step, so neither it nor its preview
            // name gets into the list.
            if (!line.isEmpty() && !CSafePath::isSafeName(line)) {
                qCWarning(lcDatabases) << "Image name refused in database" << info.fileName << ":" << line;
                continue;
            }
            result << line;
            // The suffix goes after the whole name, extension included: a video clip.mp4 is
            // followed by clip.mp4.jpeg, an image map.png by map.png.jpg.
            const QString extension = CDataType::extension(line);
            if (CDataType::videoFileExtensions().contains(extension))
                result << line + QStringLiteral(".jpeg");
            else if (CDataType::imageFileExtensions().contains(extension))
                result << line + QStringLiteral(".jpg");
        }
    }
    return result;
}

// A table: the cells have no children.
int CDatabasesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_databases.size();
}

int CDatabasesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columns;
}

// There are two ways to a field. A role above Qt::UserRole names it directly and gives the same
// value in each column of the row; the display and edit roles pick it by column, so column 9 asks
// for role 257 + 9 = 266, DownloadUrlRole.
QVariant CDatabasesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role > Qt::UserRole)
        return getData(index.row(), role);
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return getData(index.row(), NameRole + index.column());
    if (role == Qt::BackgroundRole)
        return QBrush(QColor(64, 64, 64));
    return QVariant();
}

QVariant CDatabasesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    // The sections are offsets from NameRole, so a role inserted in the enum before one of these
    // would put its title over another field.
    switch (section) {
    case 0:
        return tr("Name", "Header");
    case 1:
        return tr("Database file", "Header");
    case 3:
        return tr("Folder", "Header");
    case 9:
        return tr("URL", "Header");
    default:
        return QVariant();
    }
}

// A base that is a CBlock is told to drop its database name; another kind of base just leaves with
// the record.
bool CDatabasesModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count < 1 || row + count > m_databases.size())
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    // From the last row down, so that a removal does not shift the rows still to come. A record is
    // taken out after its blocks are told, so a block that calls back meanwhile still finds it.
    for (int r = row + count - 1; r >= row; --r) {
        // A copy: a block forgetting its database may change the row's list.
        const QList<CBase *> bases = m_databases.at(r).bases;
        for (CBase *base : bases) {
            if (auto *block = qobject_cast<CBlock *>(base))
                block->setDatabase(QString());
        }
        m_databases.removeAt(r);
    }
    endRemoveRows();
    return true;
}

Qt::ItemFlags CDatabasesModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == 0)
        result |= Qt::ItemIsEditable;
    return result;
}

QHash<int, QString> CDatabasesModel::databaseRoleNames() const
{
    return {{NameRole, QStringLiteral("name")},
            {FileNameRole, QStringLiteral("fileName")},
            {IsLocalRole, QStringLiteral("isLocal")},
            {DownloadOnStartupRole, QStringLiteral("downloadOnStartup")},
            {DownloadUrlRole, QStringLiteral("downloadUrl")},
            {XmlTagNameRole, QStringLiteral("xmlTagName")},
            {CsvDelimiterRole, QStringLiteral("csvDelimiter")},
            {CsvDelimiterOtherRole, QStringLiteral("csvDelimiterOther")},
            {CsvQualiferRole, QStringLiteral("csvQualifer")}};
}

// FullPathRole is worked out on each call from the file name, isLocal and the viewer flag; the
// other roles return stored fields. The record's dataHash and bases have no role.
QVariant CDatabasesModel::getData(int row, int role) const
{
    if (!isRow(row))
        return QVariant();
    const DatabaseInfo &info = m_databases.at(row);
    switch (role) {
    case NameRole: return info.name;
    case FileNameRole: return info.fileName;
    case FullPathRole: return fullPath(info);
    case FolderPathRole: return info.folderPath;
    case IsLocalRole: return info.isLocal;
    case IsRecursiveRole: return info.isRecursive;
    case KeyValuePairRole: return info.keyValuePair;
    case HasBackupRole: return info.hasBackup;
    case DownloadOnStartupRole: return info.downloadOnStartup;
    case DownloadUrlRole: return info.downloadUrl;
    case ImagesRole: return info.images;
    case XmlTagNameRole: return info.xmlTagName;
    case CsvDelimiterRole: return info.csvDelimiter;
    case JsonElementRole: return info.jsonElement;
    case CsvDelimiterOtherRole: return info.csvDelimiterOther;
    case CsvQualiferRole: return info.csvQualifer;
    case FieldNamesRole: return info.fieldNames;
    case FirebaseUpdateRole: return info.firebaseUpdate;
    default: return QVariant();
    }
}

// Names are compared exactly, case included. insertItem does not look for a name already present,
// so of two rows with the same name this finds the upper one.
int CDatabasesModel::databaseInfoIndex(const QString &fileName) const
{
    for (int i = 0; i < m_databases.size(); ++i) {
        if (m_databases.at(i).fileName == fileName)
            return i;
    }
    return -1;
}

int CDatabasesModel::databaseInfoIndex(CBase *base) const
{
    for (int i = 0; i < m_databases.size(); ++i) {
        if (m_databases.at(i).bases.contains(base))
            return i;
    }
    return -1;
}

// A write through the returned reference reaches the registry but emits no dataChanged. The
// reference must not be kept while rows are added or removed.
CDatabasesModel::DatabaseInfo &CDatabasesModel::getDatabaseInfo(const QString &fileName)
{
    const int row = databaseInfoIndex(fileName);
    return row < 0 ? emptyRecord() : m_databases[row];
}

CDatabasesModel::DatabaseInfo &CDatabasesModel::emptyRecord()
{
    // Emptied on every call, so nothing a caller wrote into it reaches the next caller.
    static DatabaseInfo empty;
    empty = DatabaseInfo();
    return empty;
}

// The result is also empty for a registered record whose file name fullPath refuses.
QString CDatabasesModel::databasePath(const QString &fileName) const
{
    const int row = databaseInfoIndex(fileName);
    return row < 0 ? QString() : fullPath(m_databases.at(row));
}

// Both separators are refused on each platform, so a name appended to a folder path stays directly
// in that folder: sub/a.db and sub\a.db both fail.
bool CDatabasesModel::isBareName(const QString &fileName)
{
    return CSafePath::isSafeName(fileName) && !fileName.contains(QLatin1Char('/'))
        && !fileName.contains(QLatin1Char('\\'));
}

// The name is checked again here because insertItem and setItem store a record without testing it.
// It is appended with no separator, so the folder paths must end with one.
QString CDatabasesModel::fullPath(const DatabaseInfo &info) const
{
    if (!isBareName(info.fileName))
        return QString();
    // registerDatabase makes the same choice when it places the file. The two conditions must stay
    // alike, or the path would lead to a folder where the file was not put.
    if (info.isLocal && m_inViewer)
        return CAppPaths::localDatabasesPath() + info.fileName;
    return CAppPaths::databasesPath() + info.fileName;
}

void CDatabasesModel::addItem(DatabaseInfo info)
{
    insertItem(m_databases.size(), info);
}

void CDatabasesModel::insertItem(int row, const DatabaseInfo &info)
{
    if (row < 0 || row > m_databases.size())
        return;
    beginInsertRows(QModelIndex(), row, row);
    m_databases.insert(row, info);
    endInsertRows();
}

// Replaces the whole record, its bases included, so a caller that wants to keep the row's users
// must carry them over, as registerDatabase does.
void CDatabasesModel::setItem(int row, DatabaseInfo &info)
{
    if (!isRow(row))
        return;
    m_databases[row] = info;
    setChanged(row, -1);
}

// On an empty model the count is 0, which removeRows refuses, so no signal is sent.
void CDatabasesModel::clear()
{
    removeRows(0, rowCount());
}

// The pointer to a member lets one body serve the bool and the QString setters. An equal value
// returns early: setLocal(2, true) on a row already local emits nothing.
template<class T>
void CDatabasesModel::setField(int row, T DatabaseInfo::*field, const T &value, int role)
{
    if (!isRow(row) || m_databases.at(row).*field == value)
        return;
    m_databases[row].*field = value;
    setChanged(row, role);
}

void CDatabasesModel::setName(int row, const QString &name)
{
    setField(row, &DatabaseInfo::name, name, NameRole);
}

void CDatabasesModel::setLocal(int row, bool local)
{
    setField(row, &DatabaseInfo::isLocal, local, IsLocalRole);
}

void CDatabasesModel::setHasBackup(int row, bool hasBackup)
{
    setField(row, &DatabaseInfo::hasBackup, hasBackup, HasBackupRole);
}

void CDatabasesModel::setDownloadOnStartup(int row, bool download)
{
    setField(row, &DatabaseInfo::downloadOnStartup, download, DownloadOnStartupRole);
}

void CDatabasesModel::setDownloadUrl(int row, const QString &url)
{
    setField(row, &DatabaseInfo::downloadUrl, url, DownloadUrlRole);
}

// A negative role sends no role list, which Qt takes as all roles changed. Otherwise two signals
// go out: the display and edit roles across the row, then the named role on column 0. A new name
// in row 3 sends the second with role 257.
void CDatabasesModel::setChanged(int row, int role, int otherRole)
{
    const QModelIndex first = index(row, 0);
    const QModelIndex last = index(row, columns - 1);
    if (role < 0) {
        emit dataChanged(first, last);
        return;
    }
    emit dataChanged(first, last, {Qt::DisplayRole, Qt::EditRole});
    QVector<int> roles{role};
    if (otherRole >= 0)
        roles << otherRole;
    emit dataChanged(first, first, roles);
}

// info is filled in for the caller too: it gains the base, the users already listed for the file
// and, if it had no name, a default one.
void CDatabasesModel::registerDatabase(DatabaseInfo &info, CBase *base)
{
    if (!isBareName(info.fileName)) {
        qCWarning(lcDatabases) << "Database file name refused:" << info.fileName;
        return;
    }
    if (base) {
        // Done before the base joins info, so its earlier record stops listing it. Row -1, for a
        // base in no record, is ignored.
        removeBase(databaseInfoIndex(base), base);
        info.bases << base;
        watchBase(base);
        if (info.name.isEmpty())
            info.name = defaultName(base);
    }
    const int row = databaseInfoIndex(info.fileName);
    if (row >= 0) {
        // setItem overwrites the row, so the objects already using this file are added to info
        // first; otherwise the registry would forget them.
        info.bases << m_databases.at(row).bases;
        setItem(row, info);
    } else {
        addItem(info);
    }
    // This runs for a known record as well; a file already in the target folder is kept.
    if (info.isLocal && m_inViewer)
        createLocalDatabaseCopy(info);
    else
        moveDatabaseToWritablePath(info);
}

// The lighter form: it finds or makes a record by name, places no file, and leaves a known
// record's name and settings as they are.
void CDatabasesModel::registerDatabase(const QString &fileName, CBase *base)
{
    if (fileName.isEmpty()) {
        removeBase(databaseInfoIndex(base), base);
        return;
    }
    if (!isBareName(fileName)) {
        qCWarning(lcDatabases) << "Database file name refused:" << fileName;
        return;
    }
    const int row = databaseInfoIndex(fileName);
    if (row < 0) {
        DatabaseInfo info;
        info.fileName = fileName;
        if (base) {
            info.name = defaultName(base);
            info.bases << base;
        }
        addItem(info);
    } else if (base && !m_databases.at(row).bases.contains(base)) {
        // This shortens a list of users but removes no row, so the row found above still points to
        // the same record on the next line.
        unregisterDatabaseForBase(base);
        m_databases[row].bases << base;
    }
    if (base)
        watchBase(base);
}

// The record stays, even without users, and so does the destroyed connection, which later finds
// nothing to remove.
void CDatabasesModel::unregisterDatabaseForBase(CBase *base)
{
    removeBase(databaseInfoIndex(base), base);
}

// destroyed is emitted by QObject's own destructor, when the CBase part is already gone, so the
// object arrives as a plain QObject. The rows are all searched; just their lists shrink, so the
// row numbers hold during the loop.
void CDatabasesModel::onBaseDestroyed(QObject *object)
{
    for (int row = 0; row < m_databases.size(); ++row)
        removeBase(row, object);
}

// An object can be registered many times; Qt::UniqueConnection keeps the slot from being connected
// again for each.
void CDatabasesModel::watchBase(CBase *base)
{
    connect(base, &QObject::destroyed, this, &CDatabasesModel::onBaseDestroyed, Qt::UniqueConnection);
}

// Takes -1 as nothing to do, so callers can pass the result of databaseInfoIndex unchecked.
void CDatabasesModel::removeBase(int row, QObject *base)
{
    if (!isRow(row))
        return;
    QList<CBase *> &bases = m_databases[row].bases;
    for (int i = 0; i < bases.size(); ++i) {
        // The object may be half destroyed: only its address is compared.
        if (static_cast<QObject *>(bases.at(i)) == base) {
            bases.removeAt(i);
            return;
        }
    }
}

// The file is copied; the source stays in the data folder.
void CDatabasesModel::moveDatabaseToWritablePath(const DatabaseInfo &info)
{
    const QString target = CAppPaths::databasesPath() + info.fileName;
    // A file already in place is not overwritten, which keeps the rows written to it since it was
    // copied.
    if (QFile::exists(target)) {
        makeWritable(target);
        qCDebug(lcDatabases) << Q_FUNC_INFO << "Database" << info.fileName << "already writable on" << target;
        return;
    }
    const QString source = CAppPaths::dataPath() + info.fileName;
    // Comes before the copy, because QFile::copy does not create a missing target folder.
    CAppPaths::databasesDir();
    if (QFile::copy(source, target))
        makeWritable(target);
    else
        qCWarning(lcDatabases) << Q_FUNC_INFO << "Can't move database" << source << "to" << target;
}

// The same steps as moveDatabaseToWritablePath, from the same source, but into the folder that
// fullPath gives for a local database in the viewer.
void CDatabasesModel::createLocalDatabaseCopy(const DatabaseInfo &info)
{
    qCDebug(lcDatabases) << Q_FUNC_INFO << "Try to create local copy of" << info.fileName;
    const QString target = CAppPaths::localDatabasesPath() + info.fileName;
    if (QFile::exists(target)) {
        makeWritable(target);
        qCDebug(lcDatabases) << Q_FUNC_INFO << "Local database for" << target << "already exists";
        return;
    }
    const QString source = CAppPaths::dataPath() + info.fileName;
    CAppPaths::localDatabasesDir();
    if (QFile::copy(source, target)) {
        makeWritable(target);
        return;
    }
    // Logging whether each file exists tells a missing source from a target that could not be
    // written.
    qCWarning(lcDatabases) << Q_FUNC_INFO << "Can't create database copy" << source << QFile::exists(source)
                           << target << QFile::exists(target);
}
