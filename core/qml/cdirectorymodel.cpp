/*
 * Serves a folder's file names as a flat list model. listFiles() resolves the folder below "data/"
 * and reads it; setDirectory() and updateDirectory() put the result into m_files, which the row,
 * data and lookup methods read.
 */
#include "cdirectorymodel.h"

#include "utilities/csafepath.h"

#include <QDir>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcDirectoryModel, "core.runtime.directorymodel")

CDirectoryModel::CDirectoryModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int CDirectoryModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a row of this flat list, and rows have no children.
    return parent.isValid() ? 0 : m_files.size();
}

QVariant CDirectoryModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || index.row() < 0 || index.row() >= m_files.size())
        return QVariant();
    return m_files.at(index.row());
}

QHash<int, QByteArray> CDirectoryModel::roleNames() const
{
    return {{Qt::DisplayRole, QByteArrayLiteral("fileInDir")}};
}

QStringList CDirectoryModel::listFiles() const
{
    QString error;
    const QString path = CSafePath::resolve(QDir::current().absoluteFilePath(QStringLiteral("data")),
                                            m_directory, &error);
    // A refused folder becomes an empty list, so the model shows no rows and the reason goes to
    // the log.
    if (path.isEmpty()) {
        qCWarning(lcDirectoryModel) << "Folder not listed:" << error;
        return QStringList();
    }
    return QDir(path).entryList(QDir::Files, QDir::Name);
}

void CDirectoryModel::setDirectory(QString arg)
{
    if (arg == m_directory)
        return;
    // Views must hear of the reset before m_files changes and after it, or they would keep rows
    // that no longer exist.
    beginResetModel();
    m_directory = arg;
    m_files = listFiles();
    endResetModel();
    emit directoryChanged(arg);
    emit filesCountChanged(m_files.size());
}

QString CDirectoryModel::getFileAt(int number)
{
    return m_files.value(number);
}

bool CDirectoryModel::updateDirectory()
{
    if (m_directory.isEmpty())
        return false;
    const QStringList files = listFiles();
    // An unchanged list causes no reset, so a view keeps its scroll position and selection.
    if (files == m_files)
        return false;
    beginResetModel();
    m_files = files;
    endResetModel();
    emit filesCountChanged(m_files.size());
    return true;
}
