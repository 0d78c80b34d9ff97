// Moves document objects to another place in the tree through the editor's content model: several objects
// into a new parent from a row on, or one object to a row of a parent (the tree's drag and drop). It keeps
// what it needs to move them back and reports the moved ids for the selection.
#pragma once

#include "cundocommand.h"

#include <QStringList>

class CMoveItemCommand : public CUndoCommand
{
public:
    // The one-object form for the object at path; setDestination completes it.
    CMoveItemCommand(const QString &path, QUndoCommand *parent);

    // The several-object form (id 5); null when a path names nothing or the project root, or when the
    // destination cannot hold the objects.
    static CMoveItemCommand *moveBases(const QStringList &paths, const QString &destinationPath, int row,
                                       CUndoCommand *parent);
    void setDestination(const QString &parentPath, int row);

    QList<uint> changedBaseIds() const override { return m_ids; }

    QStringList paths() const { return m_paths; }
    QString sourceParentPath() const { return m_sourceParentPath; }
    int sourceRow() const { return m_sourceRow; }
    QString destinationPath() const { return m_destinationPath; }
    int destinationRow() const { return m_destinationRow; }

protected:
    void undoImplementation() override;
    void redoImplementation() override;

private:
    explicit CMoveItemCommand(CUndoCommand *parent);
    // Moves the object with the command's id under the parent at path to row (one-object form).
    void moveOne(const QString &parentPath, int row) const;

    QStringList m_paths;
    QList<uint> m_ids;
    QString m_sourceParentPath;
    int m_sourceRow = -1;
    QString m_destinationPath;
    int m_destinationRow = -1;
};
