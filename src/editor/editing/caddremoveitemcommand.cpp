/*
 * Builds and runs the undo steps that put objects into the tree or delete them, with the insertion
 * or deletion id choosing the direction. Factories wrap the objects in commands, which hold the
 * object, its parent's path and its row. Redo of an insertion and undo of a deletion both go
 * through insertKept; the opposite steps remove the row or, for an object handed over by the
 * caller, take that very object back. Positions are paths and rows, not pointers, so steps must be
 * applied and reverted in order for them to fit.
 */
#include "caddremoveitemcommand.h"

#include "tree/cblock.h"
#include "tree/citemscontainer.h"
#include "ceditorcontentmodel.h"
#include "pageedits.h"
#include "tree/cpagescontainer.h"
#include "tree/cproject.h"
#include "adaptors/cscriptadaptor.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QSet>
#include <algorithm>

Q_LOGGING_CATEGORY(lcAddRemove, "editor.commands.addRemove")

namespace {
const char *const context = "CAddRemoveItemCommand";

CBase *baseByPath(const QString &path)
{
    CProject *project = CProject::instance();
    return project ? project->baseByPath(path) : nullptr;
}

template<typename Change>
void forEachAdaptor(CBase *base, Change change)
{
    for (CBase *object : base->allItemsVar(CBase::WithPages)) {
        if (CScriptAdaptor *adaptor = object->scriptAdaptor())
            change(adaptor);
    }
    if (CScriptAdaptor *adaptor = base->scriptAdaptor())
        change(adaptor);
}

// Switches the script adaptors of everything below the object, then its own, off and on again, so that
// the rules of an inserted subtree connect to the objects now in the tree.
void restartAdaptors(CBase *base)
{
    forEachAdaptor(base, [](CScriptAdaptor *adaptor) {
        adaptor->setActive(false);
        adaptor->setActive(true);
    });
}

// The rules of a subtree out of the tree act on nothing until it is back.
void stopAdaptors(CBase *base)
{
    forEachAdaptor(base, [](CScriptAdaptor *adaptor) { adaptor->setActive(false); });
}
}

CAddRemoveItemCommand::CAddRemoveItemCommand(QUndoCommand *parent) : CUpdatePageLayoutCommand(parent) {}

CAddRemoveItemCommand::CAddRemoveItemCommand(const QString &path, QUndoCommand *parent)
    : CUpdatePageLayoutCommand(parent), m_path(path)
{
    setId(CommandId::RemoveItem);
    const CBase *base = baseByPath(path);
    if (!base) {
        // The command stays without a kept object and with row -1; a later undo finds nothing to
        // insert and only logs a warning.
        qCWarning(lcAddRemove) << "No object to delete at" << path;
        return;
    }
    const CBase *parentBase = base->parentItem();
    if (parentBase)
        m_parentPath = parentBase->path();
    // Deletions keep the default Copy mode, so undo inserts a clone of this copy and the copy
    // remains for the next undo.
    m_base.reset(base->clone());
    // The path ends with the object's row: read there, not searched for among its siblings.
    const int row = path.mid(path.lastIndexOf(QLatin1Char(' ')) + 1).toInt();
    // The row read from the path is used only if the parent really has this object there;
    // otherwise the object is asked for its row.
    m_index = parentBase && parentBase->childAt(row) == base ? row : base->indexInParent();
}

CAddRemoveItemCommand::~CAddRemoveItemCommand() = default;

QUndoCommand *CAddRemoveItemCommand::insertBase(const CBase *base, const QString &parentPath, int index,
                                                QUndoCommand *parent)
{
    return insertOwned(std::unique_ptr<CBase>(base->clone()), Keeping::Copy, parentPath, index, parent);
}

CAddRemoveItemCommand *CAddRemoveItemCommand::insertOwned(std::unique_ptr<CBase> base, Keeping keeping,
                                                          const QString &parentPath, int index,
                                                          QUndoCommand *parent)
{
    auto *command = new CAddRemoveItemCommand(parent);
    command->setId(CommandId::InsertItem);
    if (base->type() == CEnums::Block)
        command->setText(QCoreApplication::translate(context, "Insert %1 block")
                             .arg(static_cast<const CBlock *>(base.get())->typeStr()));
    else
        command->setText(QCoreApplication::translate(context, "Insert page"));
    // The id is read before the move below, which leaves base null. It is kept separately because
    // the command may later give the object itself to the tree.
    command->m_baseId = base->id();
    command->m_base = std::move(base);
    command->m_keeping = keeping;
    command->m_parentPath = parentPath;
    command->m_path = childPath(parentPath, index);
    command->m_index = index;
    return command;
}

CAddRemoveItemCommand::Owned CAddRemoveItemCommand::clones(const QVector<const CBase *> &bases)
{
    Owned copies;
    copies.reserve(size_t(bases.size()));
    for (const CBase *base : bases)
        copies.emplace_back(base->clone());
    return copies;
}

QUndoCommand *CAddRemoveItemCommand::groupCommand(QUndoCommand *parent)
{
    return new CUndoCommand(parent);
}

void CAddRemoveItemCommand::setGroupText(QUndoCommand *group)
{
    // A group of one takes over its child's text, such as the block insertion's own title. A group
    // in which no object fitted is still returned, with no children and a count of 0 in its text.
    if (group->childCount() == 1)
        group->setText(group->child(0)->text());
    else
        group->setText(QCoreApplication::translate(context, "Insert %n items", nullptr, group->childCount()));
}

QUndoCommand *CAddRemoveItemCommand::insertBasesInto(const QVector<const CBase *> &bases, CBase *container,
                                                     QUndoCommand *parent)
{
    // The container is checked before anything is cloned, so a null one costs no copies.
    return container ? insertInto(clones(bases), Keeping::Copy, container, parent) : nullptr;
}

QUndoCommand *CAddRemoveItemCommand::insertBasesInto(Owned bases, CBase *container, QUndoCommand *parent)
{
    return insertInto(std::move(bases), Keeping::Object, container, parent);
}

QUndoCommand *CAddRemoveItemCommand::insertInto(Owned bases, Keeping keeping, CBase *container,
                                                QUndoCommand *parent)
{
    if (!container)
        return nullptr;
    QUndoCommand *group = groupCommand(parent);
    const QString containerPath = container->path();
    int pages = 0;
    if (auto *pagesContainer = dynamic_cast<CPagesContainer *>(container)) {
        const int first = pagesContainer->pageCount();
        for (std::unique_ptr<CBase> &base : bases) {
            if (base->type() == CEnums::Page)
                insertOwned(std::move(base), keeping, containerPath, first + pages++, group);
        }
    }
    if (dynamic_cast<CItemsContainer *>(container)) {
        // The new pages come earlier in the group, so their number is added to the present child
        // count: with 5 children and 2 new pages the first block gets row 7.
        const int first = container->childCount() + pages;
        int items = 0;
        for (std::unique_ptr<CBase> &base : bases) {
            // The page loop has moved its pages out and left null pointers behind, which must be
            // skipped when a container takes both pages and items.
            if (base && (base->type() == CEnums::Block || base->type() == CEnums::BlockGroup))
                insertOwned(std::move(base), keeping, containerPath, first + items++, group);
        }
    }
    setGroupText(group);
    return group;
}

QUndoCommand *CAddRemoveItemCommand::insertBasesAfter(const QVector<const CBase *> &bases, CBase *parentBase,
                                                      int index, QUndoCommand *parent)
{
    return parentBase ? insertAfter(clones(bases), Keeping::Copy, parentBase, index, parent) : nullptr;
}

QUndoCommand *CAddRemoveItemCommand::insertBasesAfter(Owned bases, CBase *parentBase, int index,
                                                      QUndoCommand *parent)
{
    return insertAfter(std::move(bases), Keeping::Object, parentBase, index, parent);
}

QUndoCommand *CAddRemoveItemCommand::insertAfter(Owned bases, Keeping keeping, CBase *parentBase, int index,
                                                 QUndoCommand *parent)
{
    if (!parentBase)
        return nullptr;
    QUndoCommand *group = groupCommand(parent);
    const QString parentPath = parentBase->path();
    // Each object goes one row behind the one before it: from index 4, three objects get rows 4, 5
    // and 6. This fits only when they are inserted in list order.
    for (size_t k = 0; k < bases.size(); ++k)
        insertOwned(std::move(bases[k]), keeping, parentPath, index + int(k), group);
    setGroupText(group);
    return group;
}

QUndoCommand *CAddRemoveItemCommand::removeBase(const QString &path, QUndoCommand *parent)
{
    auto *command = new CAddRemoveItemCommand(path, parent);
    CProject *project = CProject::instance();
    if (const CBlock *block = project ? project->blockByPath(path) : nullptr)
        command->setText(QCoreApplication::translate(context, "Delete %1 block").arg(block->typeStr()));
    else
        command->setText(QCoreApplication::translate(context, "Delete page"));
    return command;
}

QUndoCommand *CAddRemoveItemCommand::removeBases(const QStringList &paths, QUndoCommand *parent)
{
    if (paths.isEmpty())
        return nullptr;
    const QStringList sorted = sortPaths(paths);
    // The command for the last path is the entry itself and the others become its children in
    // descending order. For "0 1", "0 3" and "0 5" that is 5, then 3, then 1, so deleting a row
    // does not shift the rows still to be deleted. The cast holds because removeBase creates
    // exactly this class.
    auto *top = static_cast<CAddRemoveItemCommand *>(removeBase(sorted.last(), parent));
    if (sorted.size() > 1) {
        top->setText(QCoreApplication::translate(context, "Delete items"));
        for (int i = sorted.size() - 2; i >= 0; --i)
            removeBase(sorted.at(i), top);
    }
    // The object chosen for the first sorted path is the one selected; the others' choices would be
    // overwritten by it, so only that one is worked out.
    const CBase *target = nextSelectionBase(sorted, sorted.first());
    // The id is worked out now, while the objects are still in the tree. Only the top command gets
    // one; its children keep 0, which means no selection.
    top->m_selectionId = target ? target->id() : 0;
    return top;
}

QStringList CAddRemoveItemCommand::sortPaths(const QStringList &paths)
{
    // The paths are compared as numbers because text order would put "0 10" before "0 2" and break
    // the back-to-front deletion.
    QVector<QVector<int>> rows;
    rows.reserve(paths.size());
    for (const QString &path : paths) {
        QVector<int> numbers;
        for (const QString &part : path.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            numbers.append(part.toInt());
        rows.append(numbers);
    }
    // QVector's operator< compares lexicographically: a prefix comes before the longer sequence.
    std::stable_sort(rows.begin(), rows.end());
    QStringList result;
    result.reserve(rows.size());
    for (const QVector<int> &numbers : qAsConst(rows)) {
        QStringList parts;
        for (int number : numbers)
            parts.append(QString::number(number));
        result.append(parts.join(QLatin1Char(' ')));
    }
    return result;
}

CBase *CAddRemoveItemCommand::nextSelectionBase(const QStringList &removedPaths, const QString &path)
{
    CBase *base = baseByPath(path);
    CBase *parentBase = base ? base->parentItem() : nullptr;
    if (!parentBase)
        return nullptr;
    const int count = parentBase->childCount();
    const int index = base->indexInParent();
    // The last child has no next sibling, so the previous one is chosen, or the parent for an only
    // child. The previous sibling is not checked against the removed paths: that needs path to be
    // the lowest of them, as removeBases passes it.
    if (index + 1 >= count)
        return count < 2 ? parentBase : parentBase->childAt(index - 1);
    // A set: the walk may pass the whole deleted run.
    const QSet<QString> removed(removedPaths.cbegin(), removedPaths.cend());
    const QString prefix = parentBase->childPathPrefix();
    // With rows 0 to 5 and 2, 3 and 4 deleted, the walk from row 2 passes 3 and 4 and returns the
    // object at row 5.
    for (int next = index + 1; next < count; ++next) {
        if (!removed.contains(prefix + QString::number(next)))
            return parentBase->childAt(next);
    }
    return index > 0 ? parentBase->childAt(index - 1) : parentBase;
}

QList<uint> CAddRemoveItemCommand::changedBaseIds() const
{
    // An insertion names the inserted object and a deletion the one to select afterwards; an id of
    // 0 gives an empty list.
    if (id() == int(CommandId::InsertItem))
        return m_baseId ? QList<uint>{m_baseId} : QList<uint>();
    return m_selectionId ? QList<uint>{m_selectionId} : QList<uint>();
}

bool CAddRemoveItemCommand::insertKept()
{
    CEditorContentModel *model = CEditorContentModel::mainInstance();
    CBase *parentBase = model ? model->baseByPath(m_parentPath) : nullptr;
    // A missing model also leaves parentBase null, so past this check the model can be used.
    if (!m_base || !parentBase) {
        qCWarning(lcAddRemove) << "No parent to insert into at" << m_parentPath;
        return false;
    }
    // In Object mode the command gives up its object and is empty until undo takes it back; in
    // Copy mode the kept one stays and a clone goes in.
    std::unique_ptr<CBase> object(m_keeping == Keeping::Object ? m_base.release() : m_base->clone());
    if (!model->insertItem(model->indexOf(parentBase), object.get(), m_index)) {
        qCWarning(lcAddRemove) << "The parent at" << m_parentPath << "refused the copy at row" << m_index;
        // After a refusal the object goes back to the command so that it is not deleted and can be
        // tried again. A refused clone is simply deleted.
        if (m_keeping == Keeping::Object)
            m_base = std::move(object);
        return false;
    }
    // Ownership is let go only after the model has accepted the object; releasing it earlier would
    // leak it on a refusal.
    CBase *inserted = object.release();
    if (id() == int(CommandId::InsertItem))
        restartAdaptors(inserted);
    return true;
}

void CAddRemoveItemCommand::takeBack()
{
    CEditorContentModel *model = CEditorContentModel::mainInstance();
    const QString path = childPath(m_parentPath, m_index);
    CBase *taken = model ? model->takeItem(model->indexByPath(path)) : nullptr;
    if (!taken) {
        qCWarning(lcAddRemove) << "No row to take back at" << path;
        return;
    }
    // The object lives on in the command after leaving the tree, so its rules have to be switched
    // off; restartAdaptors turns them on again at the next redo.
    stopAdaptors(taken);
    m_base.reset(taken);
}

void CAddRemoveItemCommand::removeRowAt(const QString &path) const
{
    CEditorContentModel *model = CEditorContentModel::mainInstance();
    // Without a model the index stays invalid, so one check covers both a missing model and a path
    // that finds nothing.
    const QModelIndex index = model ? model->indexByPath(path) : QModelIndex();
    if (!index.isValid()) {
        qCWarning(lcAddRemove) << "No row to remove at" << path;
        return;
    }
    model->removeRow(index.row(), index.parent());
}

void CAddRemoveItemCommand::redoImplementation()
{
    if (id() == int(CommandId::InsertItem))
        insertKept();
    else
        removeRowAt(m_path);
}

void CAddRemoveItemCommand::undoImplementation()
{
    // A deletion puts its copy back. An insertion in Object mode recovers the same object, with
    // any changes made to it meanwhile; in Copy mode the row is dropped and the next redo inserts
    // a fresh clone.
    if (id() != int(CommandId::InsertItem))
        insertKept();
    else if (m_keeping == Keeping::Object)
        takeBack();
    else
        removeRowAt(childPath(m_parentPath, m_index));
}
