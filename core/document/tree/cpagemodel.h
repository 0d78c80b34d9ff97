// Table model of the open project's pages (every page at every depth but the first) for QML page
// lists; follows the project's structure changes and resets.
#pragma once

#include "coreglobal.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>
#include <QVector>

class CBase;
class CProject;

class CORE_EXPORT CPageModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // PageRole gives the page object itself, so a page's view can follow its values without a wrapper of
    // its own for each of the project's pages.
    enum Role { IdRole = 0, PathRole = 1, PageRole = 2 };

    explicit CPageModel(QObject *parent = nullptr);

    void setProject(CProject *project);
    CProject *project() const { return m_project; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QHash<int, QByteArray> roleNames() const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant data(int row, Role role) const;
    bool moveRows(const QModelIndex &sourceParent, int sourceRow, int count, const QModelIndex &destinationParent,
                  int destinationChild) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

signals:
    // The script of the page in the row asked for the page to be unloaded.
    void unloadRequested(int row);

protected:
    bool addRow(int row, const CBase *page);
    QVector<const CBase *> getPages() const;
    void reloadModel();
    void onProjectResetInProgressChanged(bool inProgress);
    // Brings the rows in line with the project's pages with row moves, inserts and removals, so the
    // model always equals one built afresh.
    void onProjectStructureChanged(const QString &reason);

private:
    // Passes the page's unload requests on by row, once per script adaptor.
    void watchPage(const CBase *page);

    QVector<uint> m_ids;
    // The adaptor watched for each page id; a page made anew under an old id has a new adaptor.
    QHash<uint, QPointer<QObject>> m_watched;
    QPointer<CProject> m_project;
};
