/*
 * Moves objects through the main content model and back again, in two forms told apart by m_paths.
 * The several-object form fills m_paths and moves by id, with the old paths as the way back. The
 * one-object form leaves m_paths empty, is completed by setDestination, and redoes by parent and
 * row but undoes by id. Ids and old places are recorded when the command is made, so it has to be
 * created before anything is moved. Without a main model, redo and undo do nothing.
 */
#include "cmoveitemcommand.h"

#include "tree/cbase.h"
#include "ceditorcontentmodel.h"
#include "pageedits.h"

#include <QCoreApplication>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcMoveItem, "editor.commands.moveItem")

namespace {
const char *const moveContext = "CMoveItemCommand";

// Whether the destination can hold the moved kinds: page items go into pages and groups, pages into the
// project root and pages.
bool accepts(const CBase *destination, bool hasPages, bool hasItems)
{
    if (!destination)
        return false;
    const CEnums::ObjectType type = destination->type();
    // The two checks add up for a mixed selection: a group fails for the pages and the project
    // root fails for the page items, so only a page can take both.
    if (hasItems && type != CEnums::Page && type != CEnums::BlockGroup)
        return false;
    return !hasPages || type == CEnums::Magazine || type == CEnums::Page;
}
}

CMoveItemCommand::CMoveItemCommand(CUndoCommand *parent)
    : CUndoCommand(static_cast<QUndoCommand *>(parent))
{
}

CMoveItemCommand::CMoveItemCommand(const QString &path, QUndoCommand *parent) : CUndoCommand(parent)
{
    // The last number of a path is the row and the rest is the parent: "0 2 5" gives parent "0 2"
    // and row 5. Without a blank the parent is empty and the whole path is the row.
    const int blank = path.lastIndexOf(QLatin1Char(' '));
    m_sourceParentPath = blank < 0 ? QString() : path.left(blank);
    m_sourceRow = path.mid(blank + 1).toInt();
    CEditorContentModel *model = CEditorContentModel::mainInstance();
    if (const CBase *base = model ? model->baseByPath(path) : nullptr)
        m_ids.append(base->id());
}

CMoveItemCommand *CMoveItemCommand::moveBases(const QStringList &paths, const QString &destinationPath,
                                              int row, CUndoCommand *parent)
{
    CEditorContentModel *model = CEditorContentModel::mainInstance();
    if (paths.isEmpty() || !model)
        return nullptr;
    QList<uint> ids;
    bool hasPages = false;
    bool hasItems = false;
    for (const QString &path : paths) {
        const CBase *base = model->baseByPath(path);
        // One bad path refuses the whole move. This also keeps ids and paths the same length and
        // in the same order, which undo needs to send each object back to its own path.
        if (!base || base->type() == CEnums::Magazine)
            return nullptr;
        ids.append(base->id());
        hasPages = hasPages || base->type() == CEnums::Page;
        hasItems = hasItems || base->type() == CEnums::BlockGroup || base->type() == CEnums::Block;
    }
    if (!accepts(model->baseByPath(destinationPath), hasPages, hasItems)) {
        qCDebug(lcMoveItem) << Q_FUNC_INFO << "No dest base or dest base can not accept this time of items";
        return nullptr;
    }
    auto *command = new CMoveItemCommand(parent);
    command->setId(CommandId::MoveItems);
    command->m_destinationPath = destinationPath;
    command->m_destinationRow = row;
    command->m_paths = paths;
    command->m_ids = ids;
    command->setText(paths.size() > 1 ? QCoreApplication::translate(moveContext, "Move items in hierarchy")
                                      : QCoreApplication::translate(moveContext, "Move item in hierarchy"));
    return command;
}

void CMoveItemCommand::setDestination(const QString &parentPath, int row)
{
    m_destinationPath = parentPath;
    m_destinationRow = row;
    setText(QCoreApplication::translate(moveContext, "Move item in hierarchy"));
}

void CMoveItemCommand::redoImplementation()
{
    CEditorContentModel *model = CEditorContentModel::mainInstance();
    if (!model)
        return;
    if (!m_paths.isEmpty()) {
        model->moveBases(m_ids, m_destinationPath, m_destinationRow);
        return;
    }
    // An empty parent path stands for the invalid index, which is the root in Qt's models. The
    // source row still fits on a later redo because undo has put the object back there.
    const QModelIndex source = m_sourceParentPath.isEmpty() ? QModelIndex()
                                                            : model->indexByPath(m_sourceParentPath);
    const QModelIndex destination = m_destinationPath.isEmpty() ? QModelIndex()
                                                                : model->indexByPath(m_destinationPath);
    model->moveRow(source, m_sourceRow, destination, m_destinationRow);
}

void CMoveItemCommand::undoImplementation()
{
    CEditorContentModel *model = CEditorContentModel::mainInstance();
    if (!model)
        return;
    if (!m_paths.isEmpty()) {
        // The ids still find the objects after the move, when the old paths may name other objects
        // or none.
        model->moveBasesToPaths(m_ids, m_paths);
        return;
    }
    // By the moved object's id: a move down within one parent lands a row above the destination row, so
    // moving back "from the destination row" would move another object.
    model->moveBasesToPaths(m_ids, {childPath(m_sourceParentPath, m_sourceRow)});
}
