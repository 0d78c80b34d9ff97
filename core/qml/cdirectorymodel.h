// The file names in a folder below "data/" (relative to the current directory), one per row, for QML
// code that comes with a project.
#pragma once

#include "coreglobal.h"

#include <QAbstractListModel>
#include <QStringList>

class CORE_EXPORT CDirectoryModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QString directory READ directory WRITE setDirectory NOTIFY directoryChanged)
    Q_PROPERTY(int filesCount READ filesCount NOTIFY filesCountChanged)

public:
    explicit CDirectoryModel(QObject *parent = nullptr);

    QString directory() const { return m_directory; }
    int filesCount() const { return m_files.size(); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

public slots:
    void setDirectory(QString arg);
    // Empty outside the list.
    QString getFileAt(int number);
    // Lists the folder again; true when the list changed.
    bool updateDirectory();

signals:
    void directoryChanged(QString arg);
    void filesCountChanged(int newCount);

private:
    // The files of the folder, sorted by name; empty for a folder that does not exist, is absolute or
    // leaves "data/".
    QStringList listFiles() const;

    QString m_directory;
    QStringList m_files;
};
