#include "cundocommand.h"

#include "properties/cobjectpropertyselector.h"
#include "tree/cpagemodelbatch.h"

CUndoCommand::CUndoCommand(const QString &text, QUndoCommand *parent)
    : QUndoCommand(text, parent)
{
    useDesignValues();
}

CUndoCommand::CUndoCommand(QUndoCommand *parent)
    : QUndoCommand(parent)
{
    useDesignValues();
}

// A step (with its children) rebuilds each page's item model once, when it ends: rebuilt at every
// insertion or removal, deleting a run of items cost the square of the page's items.
void CUndoCommand::undo()
{
    const CPageModelBatch batch;
    useDesignValues();
    QUndoCommand::undo();
    undoImplementation();
}

void CUndoCommand::redo()
{
    const CPageModelBatch batch;
    useDesignValues();
    redoImplementation();
    QUndoCommand::redo();
}

void CUndoCommand::useDesignValues()
{
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue);
}

QList<uint> CUndoCommand::changedBaseIds() const
{
    return {};
}

QList<uint> CUndoCommand::selectionIds(const QUndoCommand *command)
{
    QList<uint> result;
    if (!command)
        return result;
    if (const auto *own = dynamic_cast<const CUndoCommand *>(command))
        result = own->changedBaseIds();
    for (int i = 0; i < command->childCount(); ++i)
        result += selectionIds(command->child(i));
    return result;
}

bool CUndoCommand::canMergeWith(const QUndoCommand *other) const
{
    return !m_committed && other && other->id() == m_id && m_id != int(CommandId::NoMerge);
}
