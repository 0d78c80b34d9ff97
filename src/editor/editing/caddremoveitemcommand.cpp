#include "caddremoveitemcommand.h"

#include "cblock.h"
#include "citemscontainer.h"
#include "ceditorcontentmodel.h"
#include "cpagescontainer.h"
#include "cproject.h"
#include "cscriptadaptor.h"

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

QString childPath(const QString &parentPath, int index)
{
    return parentPath.isEmpty() ? QString::number(index)
                                : parentPath + QLatin1Char(' ') + QString::number(index);
}

// Switches the script adaptors of everything below the object, then its own, off and on again, so that
// the rules of an inserted subtree connect to the objects now in the tree.
void restartAdaptors(CBase *base)
{
    for (CBase *object : base->allItemsVar(CBase::WithPages)) {
        if (CScriptAdaptor *adaptor = object->scriptAdaptor()) {
            adaptor->setActive(false);
            adaptor->setActive(true);
        }
    }
    if (CScriptAdaptor *adaptor = base->scriptAdaptor()) {
        adaptor->setActive(false);
        adaptor->setActive(true);
    }
}
}

CAddRemoveItemCommand::CAddRemoveItemCommand(QUndoCommand *parent) : CUpdatePageLayoutCommand(parent) {}

CAddRemoveItemCommand::CAddRemoveItemCommand(const QString &path, QUndoCommand *parent)
    : CUpdatePageLayoutCommand(parent), m_path(path)
{
    setId(CommandId::RemoveItem);
    const CBase *base = baseByPath(path);
    if (!base) {
        qCWarning(lcAddRemove) << "No object to delete at" << path;
        return;
    }
    if (const CBase *parentBase = base->parentItem())
        m_parentPath = parentBase->path();
    m_base.reset(base->clone());
    m_index = base->indexInParent();
}

CAddRemoveItemCommand::~CAddRemoveItemCommand() = default;

QUndoCommand *CAddRemoveItemCommand::insertBase(const CBase *base, const QString &parentPath, int index,
                                                QUndoCommand *parent)
{
    auto *command = new CAddRemoveItemCommand(parent);
    command->setId(CommandId::InsertItem);
    command->m_base.reset(base->clone());
    command->m_parentPath = parentPath;
    command->m_path = childPath(parentPath, index);
    command->m_index = index;
    if (base->type() == CEnums::Block)
        command->setText(QCoreApplication::translate(context, "Insert %1 block")
                             .arg(static_cast<const CBlock *>(base)->typeStr()));
    else
        command->setText(QCoreApplication::translate(context, "Insert page"));
    return command;
}

QUndoCommand *CAddRemoveItemCommand::groupCommand(QUndoCommand *parent)
{
    return new CUndoCommand(parent);
}

void CAddRemoveItemCommand::setGroupText(QUndoCommand *group)
{
    if (group->childCount() == 1)
        group->setText(group->child(0)->text());
    else
        group->setText(QCoreApplication::translate(context, "Insert %n items", nullptr, group->childCount()));
}

QUndoCommand *CAddRemoveItemCommand::insertBasesInto(const QVector<const CBase *> &bases, CBase *container,
                                                     QUndoCommand *parent)
{
    if (!container)
        return nullptr;
    QUndoCommand *group = groupCommand(parent);
    const QString containerPath = container->path();
    int pages = 0;
    if (auto *pagesContainer = dynamic_cast<CPagesContainer *>(container)) {
        const int first = pagesContainer->pageCount();
        for (const CBase *base : bases) {
            if (base->type() == CEnums::Page)
                insertBase(base, containerPath, first + pages++, group);
        }
    }
    if (dynamic_cast<CItemsContainer *>(container)) {
        const int first = container->childCount() + pages;
        int items = 0;
        for (const CBase *base : bases) {
            if (base->type() == CEnums::Block || base->type() == CEnums::BlockGroup)
                insertBase(base, containerPath, first + items++, group);
        }
    }
    setGroupText(group);
    return group;
}

QUndoCommand *CAddRemoveItemCommand::insertBasesAfter(const QVector<const CBase *> &bases, CBase *parentBase,
                                                      int index, QUndoCommand *parent)
{
    if (!parentBase)
        return nullptr;
    QUndoCommand *group = groupCommand(parent);
    const QString parentPath = parentBase->path();
    for (int k = 0; k < bases.size(); ++k)
        insertBase(bases.at(k), parentPath, index + k, group);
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
    auto *top = static_cast<CAddRemoveItemCommand *>(removeBase(sorted.last(), parent));
    if (sorted.size() > 1) {
        top->setText(QCoreApplication::translate(context, "Delete items"));
        for (int i = sorted.size() - 2; i >= 0; --i)
            removeBase(sorted.at(i), top);
    }
    // The object chosen for the first sorted path is the one selected; the others' choices would be
    // overwritten by it, so only that one is worked out.
    const CBase *target = nextSelectionBase(sorted, sorted.first());
    top->m_selectionId = target ? target->id() : 0;
    return top;
}

QStringList CAddRemoveItemCommand::sortPaths(const QStringList &paths)
{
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
    if (index + 1 >= count)
        return count < 2 ? parentBase : parentBase->childAt(index - 1);
    // A set: the walk may pass the whole deleted run.
    const QSet<QString> removed(removedPaths.cbegin(), removedPaths.cend());
    const QString prefix = parentBase->childPathPrefix();
    for (int next = index + 1; next < count; ++next) {
        if (!removed.contains(prefix + QString::number(next)))
            return parentBase->childAt(next);
    }
    return index > 0 ? parentBase->childAt(index - 1) : parentBase;
}

QList<uint> CAddRemoveItemCommand::changedBaseIds() const
{
    if (id() == int(CommandId::InsertItem))
        return m_base ? QList<uint>{m_base->id()} : QList<uint>();
    return m_selectionId ? QList<uint>{m_selectionId} : QList<uint>();
}

bool CAddRemoveItemCommand::insertCopy() const
{
    CEditorContentModel *model = CEditorContentModel::mainInstance();
    CBase *parentBase = model ? model->baseByPath(m_parentPath) : nullptr;
    if (!m_base || !parentBase) {
        qCWarning(lcAddRemove) << "No parent to insert into at" << m_parentPath;
        return false;
    }
    std::unique_ptr<CBase> copy(m_base->clone());
    if (!model->insertItem(model->indexOf(parentBase), copy.get(), m_index)) {
        qCWarning(lcAddRemove) << "The parent at" << m_parentPath << "refused the copy at row" << m_index;
        return false;
    }
    CBase *inserted = copy.release();
    if (id() == int(CommandId::InsertItem))
        restartAdaptors(inserted);
    return true;
}

void CAddRemoveItemCommand::removeRowAt(const QString &path) const
{
    CEditorContentModel *model = CEditorContentModel::mainInstance();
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
        insertCopy();
    else
        removeRowAt(m_path);
}

void CAddRemoveItemCommand::undoImplementation()
{
    if (id() == int(CommandId::InsertItem))
        removeRowAt(childPath(m_parentPath, m_index));
    else
        insertCopy();
}
