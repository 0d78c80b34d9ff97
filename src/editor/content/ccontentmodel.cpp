/*
 * Answers item-model queries straight from the document objects, whose pointers travel inside the
 * indexes. The project supplies the root and the lookups by id and path, and its reset signal is
 * turned into the model's begin and end of a reset. Rows are cached but checked on use. Tree edits
 * report through structure notices, which can be held back and sent together.
 */
#include "ccontentmodel.h"

#include "tree/cbase.h"
#include "cintrospection.h"
#include "tree/cpage.h"
#include "tree/cpageitem.h"
#include "tree/cproject.h"

#include <QPixmap>

// With the warning threshold, the debug line in setBoldBaseId prints nothing until this category
// is enabled.
Q_LOGGING_CATEGORY(lcContentModelRw, "editor.contentmodel.rw", QtWarningMsg)

namespace {
CContentModel *g_mainModel = nullptr;

// The size of the tree icons and their margin.
const QSize treeIconSize(28, 16);
constexpr int treeIconMargin = 1;
}

CContentModel::CContentModel(QObject *parent, bool mainModel)
    : QAbstractItemModel(parent)
    , m_mainModel(mainModel)
{
    // A main model created later replaces an earlier one.
    if (mainModel)
        g_mainModel = this;
}

// The pointer is cleared so that nothing reaches a destroyed model through it.
CContentModel::~CContentModel()
{
    // The comparison keeps an older main model from clearing the pointer to its replacement.
    if (g_mainModel == this)
        g_mainModel = nullptr;
}

CContentModel *CContentModel::mainInstance()
{
    return g_mainModel;
}

QModelIndex CContentModel::index(int row, int column, const QModelIndex &parent) const
{
    // hasIndex asks rowCount, which is 0 when there is no root, so the parent object used below is
    // not null.
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    CBase *child = baseByIndex(parent)->childAt(row);
    if (!child) {
        qWarning() << "Requested index of null base";
        return QModelIndex();
    }
    // The row is known: the child's index in its parent is not looked up again.
    return createIndex(row, column, child);
}

QModelIndex CContentModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return QModelIndex();
    auto *base = static_cast<CBase *>(child.internalPointer());
    if (!base || !base->isValid())
        return QModelIndex();
    CBase *parentBase = base->parentItem();
    if (!parentBase || !parentBase->isValid())
        return QModelIndex();
    // For a top-level page the parent is the magazine, for which indexOf gives the invalid index,
    // and that is how the model denotes its root.
    return indexOf(parentBase, 0);
}

int CContentModel::rowCount(const QModelIndex &parent) const
{
    // By Qt's convention only column 0 has children.
    if (parent.column() > 0)
        return 0;
    const CBase *base = baseByIndex(parent);
    return base ? base->childCount() : 0;
}

int CContentModel::columnCount(const QModelIndex &parent) const
{
    // The invalid root index has column -1 and an index in the first column has 0; both get one
    // column.
    return parent.column() <= 0 ? 1 : 0;
}

QVariant CContentModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    auto *base = static_cast<CBase *>(index.internalPointer());
    const bool first = index.column() == 0;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return first ? QVariant(base->title()) : QVariant();
    case Qt::DecorationRole:
        return first ? baseData(index, IconField) : QVariant();
    case Qt::ToolTipRole: {
        const QString text = toolTip(base);
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case Qt::FontRole: {
        if (!m_fontSet || !first)
            return QVariant();
        QFont font = m_font;
        // The weight is set in both cases, so a bold font given to setFont still shows as normal
        // except for the marked object.
        font.setWeight(base->id() == m_boldBaseId ? QFont::Bold : QFont::Normal);
        return font;
    }
    case Qt::CheckStateRole: {
        // Pages are not page items, so they answer no check state and views draw no check box for
        // them.
        auto *item = qobject_cast<CPageItem *>(base);
        if (!first || !item)
            return QVariant();
        return item->isVisible() ? Qt::Checked : Qt::Unchecked;
    }
    default:
        return QVariant();
    }
}

QString CContentModel::toolTip(CBase *base) const
{
    QString text;
    auto *page = qobject_cast<CPage *>(base);
    if (page && page->isStatic())
        text = tr("Static page");
    QString phrase;
    // The cases compare the whole value, so the combination of both bits needs its own case. A
    // static page with both reads "Static page. Actions and code are used".
    switch (CIntrospection::extraBaseIcons(base)) {
    case CIntrospection::Script | CIntrospection::UserQml:
        phrase = tr("Actions and code are used");
        break;
    case CIntrospection::Script:
        phrase = tr("Actions are used");
        break;
    case CIntrospection::UserQml:
        phrase = tr("Code is used");
        break;
    default:
        break;
    }
    if (!phrase.isEmpty()) {
        if (!text.isEmpty())
            text += QStringLiteral(". ");
        text += phrase;
    }
    return text;
}

Qt::ItemFlags CContentModel::flags(const QModelIndex &index) const
{
    // The root takes drops; Qt's item model contract allows it no other flag.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    auto *base = static_cast<CBase *>(index.internalPointer());
    if (!base)
        return Qt::ItemIsDropEnabled | Qt::ItemIsEnabled;
    Qt::ItemFlags result = Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled;
    const CEnums::ObjectType type = base->type();
    // Pages and groups can receive dropped objects. A block is a leaf, and the flag lets views
    // skip looking for children.
    if (type == CEnums::Page || type == CEnums::BlockGroup)
        result |= Qt::ItemIsDropEnabled;
    else if (type == CEnums::Block)
        result |= Qt::ItemNeverHasChildren;
    if (index.column() == 0) {
        if (type == CEnums::BlockGroup || type == CEnums::Block)
            result |= Qt::ItemIsUserCheckable;
        // The master page keeps its title.
        if (!(type == CEnums::Page && index.row() == 0 && base->parentItem() == m_root))
            result |= Qt::ItemIsEditable;
    }
    return result;
}

void CContentModel::setProject(CProject *project)
{
    // Drops every connection from the old project to this model; otherwise its resets would go on
    // driving the model. The old project must still exist at this point.
    if (m_project)
        disconnect(m_project, nullptr, this, nullptr);
    m_project = project;
    m_root = project ? project->magazineBase() : nullptr;
    if (project)
        connect(project, &CProject::resetInProgressChanged, this, &CContentModel::setResetInProgress);
}

CBase *CContentModel::baseById(uint id, CBase *start) const
{
    return m_project ? m_project->baseById(id, start) : nullptr;
}

CBase *CContentModel::baseByPath(const QString &path) const
{
    return m_project ? m_project->baseByPath(path) : nullptr;
}

CBase *CContentModel::baseByIndex(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<CBase *>(index.internalPointer()) : m_root;
}

QModelIndex CContentModel::indexOf(CBase *base, int column) const
{
    if (!base) {
        qWarning() << "Requested index of null base";
        return QModelIndex();
    }
    // The magazine is the root and has no row of its own.
    if (base->type() == CEnums::Magazine)
        return QModelIndex();
    return createIndex(rowOf(base), column, base);
}

// Views ask for parents all the time, and an object's index in its parent is a search among its siblings
// (among every top-level page for a page): the row found last is kept and checked before it is used.
int CContentModel::rowOf(const CBase *base) const
{
    const CBase *parent = base->parentItem();
    const auto kept = m_rows.constFind(base);
    // The cached pointer serves only as a key and is not dereferenced. After siblings have moved,
    // the object at the kept row differs from base, and the search below replaces the entry.
    if (parent && kept != m_rows.constEnd() && parent->childAt(*kept) == base)
        return *kept;
    // Without a parent the row could not be checked later, so it is not kept.
    const int row = base->indexInParent();
    if (parent)
        m_rows.insert(base, row);
    return row;
}

QModelIndex CContentModel::indexByPath(const QString &path) const
{
    const QStringList parts = path.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return QModelIndex();
    // Starts at the root and goes down one level per number: "2 0 1" is the root's child 2, then
    // its child 0, then that one's child 1.
    QModelIndex current;
    for (const QString &part : parts) {
        current = index(part.toInt(), 0, current);
        if (!current.isValid())
            return QModelIndex();
    }
    return current;
}

QVariant CContentModel::baseData(const QModelIndex &index, int field) const
{
    // Unlike data, this answers for the magazine when the index is invalid.
    CBase *base = baseByIndex(index);
    if (!base)
        return QVariant();
    switch (field) {
    case TypeField:
        return int(base->type());
    case IconField:
        return CIntrospection::baseIcon(base, treeIconSize, treeIconMargin);
    case TitleField:
        return base->title();
    case VisibleField: {
        auto *item = qobject_cast<CPageItem *>(base);
        return item ? QVariant(item->isVisible()) : QVariant();
    }
    case PathField:
        return base->path();
    default:
        return QVariant();
    }
}

void CContentModel::setFont(const QFont &font)
{
    m_font = font;
    m_fontSet = true;
}

void CContentModel::setBoldBaseId(uint id)
{
    qCDebug(lcContentModelRw) << Q_FUNC_INFO << id;
    if (id == m_boldBaseId)
        return;
    const uint previous = m_boldBaseId;
    // The new id is stored before either row is announced, because views may ask for the font
    // during the signal and must get the new weight for both rows.
    m_boldBaseId = id;
    announceFont(previous);
    announceFont(id);
}

void CContentModel::announceFont(uint id)
{
    if (id == 0)
        return;
    // The previously bold object may be gone from the project; then there is no row to refresh.
    if (CBase *base = baseById(id)) {
        const QModelIndex i = indexOf(base, 0);
        emit dataChanged(i, i, {Qt::FontRole});
    }
}

void CContentModel::setResetInProgress(bool newState)
{
    // Ignoring a repeated state keeps beginResetModel and endResetModel strictly paired.
    if (newState == m_resetInProgress)
        return;
    m_resetInProgress = newState;
    // Rows and object addresses found before the change say nothing about the tree after it.
    m_rows.clear();
    if (newState) {
        beginResetModel();
    } else {
        // Cleared before endResetModel, so views that read again during its signal do not see the
        // old bold id.
        m_boldBaseId = 0;
        endResetModel();
    }
    emit resetInProgressChanged(newState);
}

void CContentModel::reset()
{
    // If the project has already started a reset, the begin step is skipped and that reset is
    // finished here. The project's later "false" then matches the state and is ignored by
    // setResetInProgress.
    if (!m_resetInProgress) {
        m_resetInProgress = true;
        beginResetModel();
        emit resetInProgressChanged(true);
    }
    m_resetInProgress = false;
    m_boldBaseId = 0;
    m_rows.clear();
    endResetModel();
    emit resetInProgressChanged(false);
}

void CContentModel::notifyStructure(const QString &path)
{
    // The delay is tested before the project, so paths are kept even while none is set.
    if (m_noticesDelayed)
        m_pendingNotices.append(path);
    else if (m_project)
        emit m_project->structureChanged(path);
}

void CContentModel::delayStructureNotices()
{
    // This is a plain flag, not a counter: after two calls, a single endStructureNoticeDelay ends
    // the delay.
    m_noticesDelayed = true;
}

void CContentModel::endStructureNoticeDelay()
{
    // Lifted before sending, so a notice raised by a receiver goes out at once instead of being
    // queued.
    m_noticesDelayed = false;
    // Kept paths a, b, a are sent as a, b.
    m_pendingNotices.removeDuplicates();
    while (!m_pendingNotices.isEmpty()) {
        // Each path leaves the list before its signal is sent, so a receiver that delays notices
        // again can append to the list safely, and this loop sends those paths too.
        const QString path = m_pendingNotices.takeFirst();
        if (m_project)
            emit m_project->structureChanged(path);
    }
}
