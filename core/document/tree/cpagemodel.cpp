/*
 * Holds an ordered list of page ids, one per row, and looks each page up in the project when its
 * path or object is read. A project reset refills the list between beginResetModel and
 * endResetModel, while a structure change edits it row by row. Both take their pages from getPages
 * and leave out the page whose path is "0". A page that enters the list is also watched, so an
 * unload request from its script adaptor comes out as the row it has at that moment.
 */
#include "tree/cpagemodel.h"

#include "adaptors/cpagescriptadaptor.h"
#include "tree/cbase.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cproject.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPageModel, "core.pagemodel", QtWarningMsg)

namespace {
const int firstRole = Qt::UserRole + 1; // 257
const QString firstPagePath = QStringLiteral("0");
}

CPageModel::CPageModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    setProject(CProject::instance());
}

void CPageModel::setProject(CProject *project)
{
    qCDebug(lcPageModel) << Q_FUNC_INFO << project;
    if (m_project == project)
        return;
    // Drops every connection from the old project to this model, so its later signals can't touch
    // rows that now belong to another project.
    if (m_project)
        disconnect(m_project, nullptr, this, nullptr);
    m_project = project;
    if (project) {
        connect(project, &CProject::resetInProgressChanged, this, &CPageModel::onProjectResetInProgressChanged);
        connect(project, &CProject::structureChanged, this, &CPageModel::onProjectStructureChanged);
    }
    // Runs for a null project too: getPages then returns nothing and the model ends up empty.
    beginResetModel();
    reloadModel();
    endResetModel();
}

int CPageModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_ids.size();
}

int CPageModel::columnCount(const QModelIndex &) const
{
    return 2;
}

QHash<int, QByteArray> CPageModel::roleNames() const
{
    return {{firstRole + IdRole, "mId"}, {firstRole + PathRole, "mPath"}, {firstRole + PageRole, "mPage"}};
}

QVariant CPageModel::data(const QModelIndex &index, int role) const
{
    if (!m_project || !index.isValid() || index.row() >= m_ids.size())
        return QVariant();
    // Views that ask by column get column 0 as the id and column 1 as the path. Other roles ignore
    // the column and are counted from firstRole, so 258 gives 258 - 257 = 1, PathRole.
    if (role == Qt::DisplayRole)
        return data(index.row(), Role(index.column()));
    if (role < firstRole)
        return QVariant();
    return data(index.row(), Role(role - firstRole));
}

QVariant CPageModel::data(int row, Role role) const
{
    if (row < 0 || row >= m_ids.size())
        return QVariant();
    // Answered from the list alone, before the project is needed; path and page need a lookup that
    // can come back empty.
    if (role == IdRole)
        return m_ids.at(row);
    if (!m_project)
        return QVariant();
    const CBase *page = m_project->baseById(m_ids.at(row));
    if (!page)
        return QVariant();
    if (role == PathRole)
        return page->path();
    if (role == PageRole)
        return QVariant::fromValue(const_cast<QObject *>(static_cast<const QObject *>(page)));
    return QVariant();
}

bool CPageModel::moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                          const QModelIndex &destinationParent, int destinationChild)
{
    if (sourceParent.isValid() || destinationParent.isValid() || count <= 0 || sourceRow < 0
        || sourceRow + count > m_ids.size())
        return false;
    // Has to precede any change to m_ids. Qt refuses a destination inside the moved range or
    // directly behind it, and the list is then still untouched.
    if (!beginMoveRows(sourceParent, sourceRow, sourceRow + count - 1, destinationParent, destinationChild))
        return false;
    const QVector<uint> moved = m_ids.mid(sourceRow, count);
    m_ids.remove(sourceRow, count);
    // destinationChild counts rows before the move, so a move downwards must subtract the rows
    // just taken out. Moving row 0 of A, B, C, D to destination 3 inserts at 3 - 1 = 2 and gives
    // B, C, A, D.
    const int at = destinationChild > sourceRow ? destinationChild - count : destinationChild;
    for (int i = 0; i < count; ++i)
        m_ids.insert(at + i, moved.at(i));
    endMoveRows();
    return true;
}

bool CPageModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || count <= 0 || row < 0 || row + count > m_ids.size())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    m_ids.remove(row, count);
    endRemoveRows();
    return true;
}

bool CPageModel::addRow(int row, const CBase *page)
{
    if (row < 0) {
        qCCritical(lcPageModel) << Q_FUNC_INFO << "Invalid insert operation";
        return false;
    }
    // The first page counts as handled: the result is true although no row is added.
    if (page->path() == firstPagePath)
        return true;
    const int at = qMin(row, m_ids.size());
    beginInsertRows(QModelIndex(), at, at);
    m_ids.insert(at, page->id());
    endInsertRows();
    watchPage(page);
    return true;
}

void CPageModel::watchPage(const CBase *page)
{
    const auto *listed = qobject_cast<const CPage *>(page);
    CPageScriptAdaptor *adaptor = listed ? listed->pageScriptAdaptor() : nullptr;
    const uint id = page->id();
    if (!adaptor || m_watched.value(id) == adaptor)
        return;
    m_watched.insert(id, adaptor);
    // Captures the id, not the row, because rows shift as pages move. A page that has left the
    // list gives -1 and no signal.
    connect(adaptor, &CPageScriptAdaptor::actionUnloadPage, this, [this, id] {
        const int row = m_ids.indexOf(id);
        if (row >= 0)
            emit unloadRequested(row);
    });
}

QVector<const CBase *> CPageModel::getPages() const
{
    QVector<const CBase *> pages;
    if (!m_project || !m_project->magazine())
        return pages;
    const CBase *root = m_project->magazine();
    auto it = root->allItems(CBase::WithPages).begin();
    const auto end = root->allItems(CBase::WithPages).end();
    while (it != end) {
        if (it->type() == CEnums::Page) {
            pages.append(*it);
            ++it;
        } else {
            it.skipThisNode();
        }
    }
    return pages;
}

// Sends no model signals itself, so callers must wrap it in beginResetModel and endResetModel.
// m_watched is kept, which stops a page that stays from being connected twice.
void CPageModel::reloadModel()
{
    m_ids.clear();
    for (const CBase *page : getPages()) {
        if (page->path() != firstPagePath) {
            m_ids.append(page->id());
            watchPage(page);
        }
    }
}

void CPageModel::onProjectResetInProgressChanged(bool inProgress)
{
    // The two calls must come as a pair: true opens the reset that false closes after the reload.
    if (inProgress) {
        beginResetModel();
    } else {
        reloadModel();
        endResetModel();
    }
}

void CPageModel::onProjectStructureChanged(const QString &reason)
{
    qCDebug(lcPageModel) << Q_FUNC_INFO << reason;
    QVector<const CBase *> wanted;
    for (const CBase *page : getPages()) {
        if (page->path() != firstPagePath)
            wanted.append(page);
    }
    // Rows of pages that are gone, or that no longer belong in the list (a page that became the
    // first page), leave first.
    for (int row = m_ids.size() - 1; row >= 0; --row) {
        const uint id = m_ids.at(row);
        const bool listed = std::any_of(wanted.cbegin(), wanted.cend(),
                                        [id](const CBase *page) { return page->id() == id; });
        // Going from the last row up, a removal leaves the rows still to be checked at their
        // indexes.
        if (!listed)
            removeRows(row, 1);
    }
    // Each pass settles one row, and the rows above it stay final. With ids 1, 3 left and 3, 1, 4
    // wanted, row 0 pulls 3 up, row 1 then matches, and row 2 inserts 4.
    for (int row = 0; row < wanted.size(); ++row) {
        const uint id = wanted.at(row)->id();
        if (row < m_ids.size() && m_ids.at(row) == id)
            continue;
        const int found = m_ids.indexOf(id, row);
        if (found > row)
            moveRows(QModelIndex(), found, 1, QModelIndex(), row);
        else
            addRow(row, wanted.at(row));
    }
    // A page can keep its row while its path differs, which the id comparison doesn't notice, so
    // the path column is announced for all rows.
    if (!m_ids.isEmpty())
        emit dataChanged(index(0, 1), index(m_ids.size() - 1, 1));
}
