// The base of every undo command of the editor: a merge id, the fixed order of the command's own steps
// around its children's, design values for everything it reads and writes, and the ids of the objects
// it touched (selected by the window after undo and redo).
#pragma once

#include "commandid.h"

#include <QList>
#include <QUndoCommand>

class CUndoCommand : public QUndoCommand
{
public:
    explicit CUndoCommand(const QString &text = QString(), QUndoCommand *parent = nullptr);
    explicit CUndoCommand(QUndoCommand *parent);

    // Children first, then the command's own step.
    void undo() final;
    // The command's own step, then its children.
    void redo() final;
    int id() const final { return m_id; }

    // Object ids to select after undo or redo; none by default.
    virtual QList<uint> changedBaseIds() const;
    // The command's and its children's ids, depth first, parent before children, duplicates kept.
    static QList<uint> selectionIds(const QUndoCommand *command);
    // Every command reads and writes design values, even after a preview switched to script values; so
    // does the copy of objects for the clipboard.
    static void useDesignValues();

    // A committed command (the drag was released, the field committed) takes no further merges; a merge
    // it accepts takes over the newer command's flag.
    void setCommitted(bool committed) { m_committed = committed; }
    bool isCommitted() const { return m_committed; }

protected:
    virtual void undoImplementation() {}
    virtual void redoImplementation() {}
    void setId(CommandId id) { m_id = int(id); }
    // The checks every merging command starts with: not committed and the same id.
    bool canMergeWith(const QUndoCommand *other) const;
    // Called by a merging command once it accepted a merge.
    void mergedWith(const CUndoCommand *other) { m_committed = other->m_committed; }

private:
    int m_id = int(CommandId::NoMerge);
    bool m_committed = false;
};
