#include "ceditorcontentmodel.h"

#include "caddremoveitemcommand.h"
#include "cbasepropertycommand.h"
#include "ccontenttreedragdata.h"
#include "ceditorutils.h"
#include "cobjectimportermodule.h"
#include "tree/cpage.h"
#include "tree/cpageitem.h"
#include "tree/cpagemodelbatch.h"
#include "tree/cproject.h"
#include "ieditor.h"

#include <QMimeData>
#include <QPixmap>
#include <QPixmapCache>
#include <QSet>
#include <QVector>
#include <algorithm>

namespace {
CEditorContentModel *g_mainEditorModel = nullptr;

const char capabilitiesProperty[] = "capabilities";
const char transactionCommandProperty[] = "dataTransactionCommand";
const QString setDataTransactionCapability = QStringLiteral("set-data-transaction");

// The indexed properties the tree edits.
constexpr int titleProperty = 1;
constexpr int visibleProperty = 43;

// The row at which parent->insertChild(item, row) places the item (a row outside the children, or a page
// item's row among a page's sub-pages, appends); -1 when the parent cannot hold the item.
int landingRow(CBase *parent, const CBase *item, int row)
{
    if (!parent)
        return -1;
    if (item->type() == CEnums::Page) {
        auto *pages = qobject_cast<CPagesContainer *>(parent);
        if (!pages)
            return -1;
        return row < 0 || row > pages->pageCount() ? pages->pageCount() : row;
    }
    auto *items = dynamic_cast<CItemsContainer *>(parent);
    if (!items || !item->isCompatible(CEnums::PageItem))
        return -1;
    const int count = parent->childCount();
    const int firstItemRow = count - items->itemsCount();
    return row < firstItemRow || row > count ? count : row;
}

// Whether the object is one of the bases or lies below one of them.
bool isWithin(const CBase *object, const QList<CBase *> &bases)
{
    for (; object; object = object->parentItem()) {
        if (bases.contains(const_cast<CBase *>(object)))
            return true;
    }
    return false;
}

// Whether an id occurs twice below and at the root, for a root outside a project (a project answers from
// its id index): the ids are gathered in one array and sorted, which costs less than a set of ids.
bool repeatsIds(const CBase *root)
{
    QVector<uint> ids;
    ids.append(root->id());
    for (const CBase *object : root->allItems(CBase::WithPages))
        ids.append(object->id());
    std::sort(ids.begin(), ids.end());
    return std::adjacent_find(ids.cbegin(), ids.cend()) != ids.cend();
}

// Gives every object whose id was met before in pre-order (root first) a new id.
void renumberRepeatedIds(CBase *root)
{
    QSet<uint> seen;
    seen.insert(root->id());
    for (CBase *object : root->allItemsVar(CBase::WithPages)) {
        if (seen.contains(object->id()))
            object->setId(CBase::getNewId());
        seen.insert(object->id());
    }
}
}

CEditorContentModel::CEditorContentModel(QObject *parent, bool mainModel)
    : CContentModel(parent, mainModel)
{
    if (mainModel)
        g_mainEditorModel = this;
    connect(this, &QAbstractItemModel::modelReset, this, &CEditorContentModel::whenModelReset);
    connect(this, &QAbstractItemModel::rowsInserted, this, &CEditorContentModel::whenRowsAdded);
    connect(this, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            &CEditorContentModel::whenRowsAboutToBeRemoved);
    setProperty(capabilitiesProperty, QStringList{setDataTransactionCapability});
    qCDebug(lcContentModelRw) << Q_FUNC_INFO << this << property(capabilitiesProperty);
}

// The pointers are cleared so that nothing reaches a destroyed model through them.
CEditorContentModel::~CEditorContentModel()
{
    if (g_mainEditorModel == this)
        g_mainEditorModel = nullptr;
    if (m_ownsTransaction)
        delete m_transactionCommand;
}

CEditorContentModel *CEditorContentModel::mainInstance()
{
    return g_mainEditorModel;
}

bool CEditorContentModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid())
        return false;
    CBase *base = baseByIndex(index);
    CBasePropertyCommand *command = nullptr;
    if (role == Qt::CheckStateRole) {
        // Only page items have a visibility box.
        if (!base->isCompatible(CEnums::PageItem))
            return false;
        command = new CBasePropertyCommand(base, transactionCommand());
        command->setPropertyValue(visibleProperty, value.toInt() == Qt::Checked);
    } else if (role == Qt::EditRole && index.column() == 0) {
        if (value.toString() == base->title())
            return true;
        command = new CBasePropertyCommand(base, transactionCommand());
        command->setPropertyValue(titleProperty, value);
    } else {
        return false;
    }
    sendCommand(command);
    return true;
}

CUndoCommand *CEditorContentModel::transactionCommand() const
{
    return m_transactionInProgress ? m_transactionCommand : nullptr;
}

void CEditorContentModel::sendCommand(CUndoCommand *command)
{
    if (!m_transactionInProgress)
        emit execCommand(command);
}

void CEditorContentModel::setDataTransactionInProgress(bool inProgress)
{
    if (inProgress == m_transactionInProgress) {
        qCWarning(lcContentModelRw) << Q_FUNC_INFO << "new value" << inProgress << "makes no sense";
        return;
    }
    m_transactionInProgress = inProgress;
    emit dataTransactionInProgressChanged(inProgress);
    if (inProgress) {
        auto *given = static_cast<CUndoCommand *>(property(transactionCommandProperty).value<void *>());
        m_ownsTransaction = !given;
        m_transactionCommand = given ? given : new CUndoCommand(QString());
        if (m_ownsTransaction)
            setProperty(transactionCommandProperty, QVariant::fromValue<void *>(m_transactionCommand));
        return;
    }
    CUndoCommand *command = m_transactionCommand;
    m_transactionCommand = nullptr;
    if (m_ownsTransaction) {
        // The published pointer goes with the command: the next transaction must not take it up again.
        setProperty(transactionCommandProperty, QVariant::fromValue<void *>(nullptr));
        m_ownsTransaction = false;
        emit execCommand(command);
    }
}

QStringList CEditorContentModel::mimeTypes() const
{
    return {CEditorUtils::contentTreeMimeType, CEditorUtils::plainTextMimeType};
}

QMimeData *CEditorContentModel::mimeData(const QModelIndexList &indexes) const
{
    CContentTreeDragData drag;
    return drag.collect(this, indexes) ? drag.toMimeData(CEditorUtils::contentTreeMimeType) : nullptr;
}

Qt::DropActions CEditorContentModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

bool CEditorContentModel::canDropMimeData(const QMimeData *data, Qt::DropAction, int, int,
                                          const QModelIndex &parent) const
{
    CContentTreeDragData drag;
    if (!drag.read(data))
        return false;
    if (!drag.typeList.contains(CEnums::Page))
        return true;
    CBase *target = baseByIndex(parent);
    if (target && target->type() == CEnums::Block)
        target = target->parentItem();
    target = target ? baseByPath(target->path()) : nullptr;
    return target && (target->type() == CEnums::Magazine || target->type() == CEnums::Page);
}

bool CEditorContentModel::dropMimeData(const QMimeData *data, Qt::DropAction, int row, int,
                                       const QModelIndex &parent)
{
    CContentTreeDragData drag;
    if (!drag.read(data))
        return false;
    CBase *target = baseByIndex(parent);
    if (!target)
        return false;
    QString destinationPath = target->path();
    int destinationRow = row;
    if (target->type() == CEnums::Block && target->parentItem()) {
        destinationPath = target->parentItem()->path();
        destinationRow = target->indexInParent() + 1;
    }
    if (!drag.fromImport) {
        IEditor *host = IEditor::instance();
        if (!host || !host->moveItems(drag.pathList, destinationPath, destinationRow))
            qDebug() << "Move operation is not valid";
    } else if (!drag.projectPath.isEmpty()) {
        CObjectImporterModule *importer = CObjectImporterModule::instance();
        if (!importer
            || !importer->importBasesTo(drag.projectPath, drag.pathList, destinationPath, destinationRow))
            qCWarning(lcContentModelRw)
                << "CEditorContentModel::dropMimeData(): Unable to import bases from project"
                << drag.projectPath;
    }
    return false;
}

bool CEditorContentModel::removeRows(int row, int count, const QModelIndex &parent)
{
    CBase *parentBase = baseByIndex(parent);
    if (!parentBase)
        return false;
    // Only rows that exist are removed (and announced).
    const int first = qMax(row, 0);
    const int last = qMin(row + count - 1, parentBase->childCount() - 1);
    if (first > last)
        return false;
    QList<CBase *> doomed;
    for (int r = first; r <= last; ++r)
        doomed.append(parentBase->childAt(r));
    beginRemoveRows(parent, first, last);
    {
        // The page's models are rebuilt once for all the rows.
        const CPageModelBatch batch;
        qDeleteAll(doomed);
    }
    endRemoveRows();
    if (project())
        project()->updatePagesCount();
    notifyStructure(parentBase->path());
    return true;
}

bool CEditorContentModel::moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                                   const QModelIndex &destinationParent, int destinationChild)
{
    CBase *source = baseByIndex(sourceParent);
    CBase *destination = baseByIndex(destinationParent);
    if (!source || !destination)
        return false;
    QList<uint> ids;
    for (int r = sourceRow; r < sourceRow + count; ++r) {
        const CBase *child = source->childAt(r);
        if (!child)
            return false;
        ids.append(child->id());
    }
    return moveBases(ids, destination->path(), destinationChild);
}

CBase *CEditorContentModel::insertItem(const QModelIndex &parent, CBase *item, int row)
{
    qCDebug(lcContentModelRw) << Q_FUNC_INFO << parent << item << row;
    if (!item) {
        qCWarning(lcContentModelRw) << Q_FUNC_INFO << "the passed item is null";
        return nullptr;
    }
    if (!parent.isValid() && item->isCompatible(CEnums::PageItem)) {
        qCWarning(lcContentModelRw) << Q_FUNC_INFO << "The object is a PageItem, but its parent is not valid";
        return nullptr;
    }
    CBase *parentBase = baseByIndex(parent);
    if (parentBase)
        qCDebug(lcContentModelRw) << Q_FUNC_INFO << "Insert the Item into" << parentBase->type() << "(path"
                                  << parentBase->path() << ", id" << parentBase->id() << ")";
    // A refused item is not announced: the views never see a row that does not exist.
    const int landed = insertAnnounced(parentBase, item, row);
    if (landed < 0) {
        qCWarning(lcContentModelRw) << Q_FUNC_INFO << "Could not insert item" << item->type();
        return nullptr;
    }
    if (project())
        project()->indexInsertedSubtree(item, landed);
    raiseCurrentId(item);
    if (item->type() == CEnums::Page && project())
        project()->updatePagesCount();
    emit emitItemAdded(item);
    notifyStructure(parentBase->path());
    return item;
}

int CEditorContentModel::insertAnnounced(CBase *parent, CBase *item, int row)
{
    const int landing = landingRow(parent, item, row);
    if (landing < 0)
        return -1;
    beginInsertRows(indexOf(parent, 0), landing, landing);
    const bool inserted = parent->insertChild(item, landing);
    endInsertRows();
    return inserted ? landing : -1;
}

bool CEditorContentModel::takeBases(const QList<CBase *> &bases)
{
    for (CBase *base : bases) {
        CBase *parent = base->parentItem();
        if (!parent)
            return false;
        const int row = base->indexInParent();
        beginRemoveRows(indexOf(parent, 0), row, row);
        parent->takeChildAt(row);
        endRemoveRows();
        notifyStructure(parent->path());
    }
    return true;
}

CBase *CEditorContentModel::takeItem(const QModelIndex &index)
{
    CBase *base = index.isValid() ? baseByIndex(index) : nullptr;
    if (!base || !takeBases({base}))
        return nullptr;
    // A taken child keeps its parent pointers (and stays the parent's QObject child) until told.
    if (auto *page = qobject_cast<CPage *>(base))
        page->setParentContainer(nullptr);
    else if (auto *item = qobject_cast<CPageItem *>(base))
        item->setParentContainer(nullptr);
    if (project())
        project()->updatePagesCount();
    return base;
}

bool CEditorContentModel::moveBases(const QList<uint> &ids, const QString &parentPath, int row)
{
    QList<CBase *> pages;
    QList<CBase *> items;
    for (uint id : ids) {
        CBase *base = baseById(id);
        if (!base)
            return false;
        if (base->type() == CEnums::Page)
            pages.append(base);
        else if (base->type() == CEnums::BlockGroup || base->type() == CEnums::Block)
            items.append(base);
        else
            return false;
    }
    // Checked before anything is taken out: a parent that cannot hold the objects (or lies inside one of
    // them) would leave them detached, lost at the next save.
    CBase *parent = baseByPath(parentPath);
    if (!parent || isWithin(parent, pages + items))
        return false;
    if (!pages.isEmpty() && landingRow(parent, pages.first(), -1) < 0)
        return false;
    if (!items.isEmpty() && landingRow(parent, items.first(), -1) < 0)
        return false;
    const CBase *before = row > 0 ? parent->childAt(row - 1) : nullptr;
    const uint anchor = before ? before->id() : 0;

    delayStructureNotices();
    if (!takeBases(pages) || !takeBases(items)) {
        endStructureNoticeDelay();
        return false;
    }
    // Taking the objects out may have shifted the row of the object the move lands behind.
    if (const CBase *anchorBase = anchor ? baseById(anchor) : nullptr)
        row = anchorBase->indexInParent() + 1;
    if (!pages.isEmpty()) {
        const int pageCount = qobject_cast<CPagesContainer *>(parent)->pageCount();
        int position = row < 0 || row > pageCount ? pageCount : row;
        for (CBase *page : qAsConst(pages))
            insertAnnounced(parent, page, position++);
    }
    if (!items.isEmpty()) {
        const int count = parent->childCount();
        int position = row < 0 || row > count ? count : row;
        if (auto *page = qobject_cast<CPage *>(parent))
            position = qMax(position, page->pageCount());
        for (CBase *item : qAsConst(items))
            insertAnnounced(parent, item, position++);
    }
    notifyStructure(parent->path());
    endStructureNoticeDelay();
    return true;
}

bool CEditorContentModel::moveBasesToPaths(const QList<uint> &ids, const QStringList &paths)
{
    if (ids.size() != paths.size())
        return false;
    const QStringList ordered = CAddRemoveItemCommand::sortPaths(paths);
    if (ordered.size() != paths.size())
        return false;
    QList<CBase *> objects;
    for (const QString &path : ordered) {
        const int position = paths.indexOf(path);
        CBase *base = position < 0 ? nullptr : baseById(ids.at(position));
        if (!base || !base->parentItem())
            return false;
        objects.append(base);
    }
    struct Origin
    {
        CBase *parent;
        int row;
    };
    QVector<Origin> origins;
    for (const CBase *base : qAsConst(objects))
        origins.append({base->parentItem(), base->indexInParent()});

    delayStructureNotices();
    if (!takeBases(objects)) {
        endStructureNoticeDelay();
        return false;
    }
    for (int i = 0; i < ordered.size(); ++i) {
        const int blank = ordered.at(i).lastIndexOf(QLatin1Char(' '));
        CBase *parent = baseByPath(blank < 0 ? QString() : ordered.at(i).left(blank));
        const int row = ordered.at(i).mid(blank + 1).toInt();
        if (insertAnnounced(parent, objects.at(i), row) >= 0)
            continue;
        // A detached object would be lost at the next save: it goes back under its old parent.
        qCWarning(lcContentModelRw) << Q_FUNC_INFO << "No parent takes the object for" << ordered.at(i)
                                    << "; it stays under" << origins.at(i).parent->path();
        insertAnnounced(origins.at(i).parent, objects.at(i), origins.at(i).row);
        notifyStructure(origins.at(i).parent->path());
    }
    endStructureNoticeDelay();
    return true;
}

void CEditorContentModel::replacePage(CPage *page, CPage *source)
{
    const QModelIndex index = indexOf(page, 0);
    // The old children go out and the new ones come in announced, so that the views never count rows that
    // are not there.
    if (const int count = page->childCount()) {
        beginRemoveRows(index, 0, count - 1);
        QList<CBase *> old;
        while (page->childCount() > 0)
            old.append(page->takeChildAt(page->childCount() - 1));
        endRemoveRows();
        qDeleteAll(old);
    }
    const int count = source->childCount();
    if (count > 0)
        beginInsertRows(index, 0, count - 1);
    // The content comes with its ids; the page stays itself, so rules and links that name it still do.
    const uint ownId = page->id();
    page->copy(source, true);
    page->setId(ownId);
    if (count > 0)
        endInsertRows();
    if (project()) {
        for (int row = 0; row < page->childCount(); ++row)
            project()->indexInsertedSubtree(page->childAt(row), row);
        project()->updatePagesCount();
    }
    notifyStructure(page->path());
}

void CEditorContentModel::raiseCurrentId(const CBase *base)
{
    switch (base->type()) {
    case CEnums::Page:
        ++m_pageCounter;
        break;
    case CEnums::BlockGroup:
        ++m_groupCounter;
        break;
    case CEnums::Block: {
        const int kind = base->subType();
        if (!m_blockCounters.contains(kind))
            m_blockCounters.insert(kind, 1);
        ++m_blockCounters[kind];
        break;
    }
    default:
        break;
    }
}

int CEditorContentModel::currentId(CBase *base) const
{
    switch (base ? base->type() : CEnums::InvalidObject) {
    case CEnums::Page:
        return m_pageCounter;
    case CEnums::BlockGroup:
        return m_groupCounter;
    case CEnums::Block:
        return m_blockCounters.value(base->subType(), 1);
    default:
        qCWarning(lcContentModelRw) << "Can't get current id for base of type"
                                    << (base ? base->type() : CEnums::InvalidObject);
        return 0;
    }
}

void CEditorContentModel::updateCurrentIds()
{
    m_blockCounters.clear();
    m_groupCounter = 1;
    m_pageCounter = 0;
    if (!root())
        return;
    for (const CBase *object : root()->allItems(CBase::WithPages))
        raiseCurrentId(object);
}

bool CEditorContentModel::hasDuplicateIds() const
{
    if (!root())
        return false;
    // The project's id index follows every insertion, so the question needs no walk of the project.
    if (project() && root() == project()->magazineBase())
        return project()->hasRepeatedIds();
    return repeatsIds(root());
}

void CEditorContentModel::fixDuplicateIds()
{
    if (!hasDuplicateIds())
        return;
    renumberRepeatedIds(root());
    if (project())
        project()->forgetIdIndex();
    if (IEditor *host = IEditor::instance())
        host->removeMessage();
}

void CEditorContentModel::whenModelReset()
{
    if (root())
        linkSubtree(root(), true);
    fixDuplicateIds();
}

void CEditorContentModel::whenRowsAdded(const QModelIndex &parent, int first, int last)
{
    for (int row = first; row <= last; ++row) {
        if (CBase *base = static_cast<CBase *>(index(row, 0, parent).internalPointer()))
            linkSubtree(base, true);
    }
}

void CEditorContentModel::whenRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last)
{
    for (int row = first; row <= last; ++row) {
        if (CBase *base = static_cast<CBase *>(index(row, 0, parent).internalPointer()))
            linkSubtree(base, false);
    }
}

void CEditorContentModel::linkSubtree(CBase *base, bool connectIt)
{
    linkObject(base, connectIt);
    for (CBase *object : base->allItemsVar(CBase::WithPages))
        linkObject(object, connectIt);
}

void CEditorContentModel::linkObject(CBase *base, bool connectIt)
{
    auto *item = qobject_cast<CPageItem *>(base);
    if (connectIt) {
        connect(base, &CBase::titleChanged, this, &CEditorContentModel::whenTitleChanged,
                Qt::UniqueConnection);
        if (item)
            connect(item, &CPageItem::visibleChanged, this, &CEditorContentModel::onItemVisibleChanged,
                    Qt::UniqueConnection);
        return;
    }
    disconnect(base, &CBase::titleChanged, this, &CEditorContentModel::whenTitleChanged);
    if (item)
        disconnect(item, &CPageItem::visibleChanged, this, &CEditorContentModel::onItemVisibleChanged);
}

void CEditorContentModel::whenTitleChanged()
{
    auto *base = qobject_cast<CBase *>(sender());
    if (!base || !base->parentItem())
        return;
    const QModelIndex i = indexOf(base, 0);
    emit dataChanged(i, i, {Qt::DisplayRole, Qt::CheckStateRole});
}

void CEditorContentModel::onItemVisibleChanged()
{
    auto *base = qobject_cast<CBase *>(sender());
    if (!base || !base->parentItem())
        return;
    const QModelIndex i = indexOf(base, 0);
    emit dataChanged(i, i, {Qt::CheckStateRole});
}

namespace {
// The file's pixmap scaled into the size, kept in the global pixmap cache under the key.
QPixmap cachedScaledPixmap(const QString &key, const QString &file, const QSize &size)
{
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = QPixmap(file).scaled(size, Qt::KeepAspectRatio, Qt::FastTransformation);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}
}

QPixmap cachedIconPixmap(const QString &file, const QSize &size)
{
    return cachedScaledPixmap(QStringLiteral("%1-%2x%3").arg(file).arg(size.width()).arg(size.height()), file,
                              size);
}

QPixmap designerIconPixmap(int icon, const QSize &size)
{
    const QString file = icon == 0 ? QStringLiteral("://resources/designer/tree_script.png")
                                   : QStringLiteral("://resources/designer/tree_qml.png");
    return cachedScaledPixmap(
        QStringLiteral("DesignerIcon%1-%2x%3").arg(icon).arg(size.width()).arg(size.height()), file, size);
}
