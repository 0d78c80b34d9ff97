// Insertion and deletion of whole document objects (pages, groups, blocks with everything below them) as
// undo steps. Each command keeps a complete copy of its object with the same ids, the parent's path and the
// row, so undo and redo put an identical object back at the same place through the editor's content model.
// The factories group several objects under one entry; a deletion chooses the object selected after it.
#pragma once

#include "cupdatepagelayoutcommand.h"

#include <QStringList>
#include <QVector>

#include <memory>
#include <vector>

class CBase;

class CAddRemoveItemCommand : public CUpdatePageLayoutCommand
{
public:
    using Owned = std::vector<std::unique_ptr<CBase>>;

    // The deletion of the object at the path (a copy of it is taken now).
    CAddRemoveItemCommand(const QString &path, QUndoCommand *parent);
    ~CAddRemoveItemCommand() override;

    // One insertion of a copy of base at index under the object at parentPath.
    static QUndoCommand *insertBase(const CBase *base, const QString &parentPath, int index,
                                    QUndoCommand *parent);
    // Copies at the end of the container: pages behind its pages, then (for a page or a group) blocks and
    // groups behind its children; other kinds are skipped. Null for a null container.
    static QUndoCommand *insertBasesInto(const QVector<const CBase *> &bases, CBase *container,
                                         QUndoCommand *parent);
    // Copies of every base under parentBase from index on; null for a null parent.
    static QUndoCommand *insertBasesAfter(const QVector<const CBase *> &bases, CBase *parentBase, int index,
                                          QUndoCommand *parent);
    // The same insertions of the objects themselves, which the commands take over (a null result, or the
    // objects another kind of container skips, are deleted here).
    static QUndoCommand *insertBasesInto(Owned bases, CBase *container, QUndoCommand *parent);
    static QUndoCommand *insertBasesAfter(Owned bases, CBase *parentBase, int index, QUndoCommand *parent);
    static QUndoCommand *removeBase(const QString &path, QUndoCommand *parent);
    // All objects at the paths as one entry, the object to select afterwards chosen; null for no path.
    static QUndoCommand *removeBases(const QStringList &paths, QUndoCommand *parent);

    // The paths in ascending order of their row numbers, compared number by number (an ancestor before
    // its descendants), stable; each rebuilt as its numbers joined by single blanks.
    static QStringList sortPaths(const QStringList &paths);
    // The object to select once the object at path is deleted together with those at removedPaths: the
    // next sibling that stays, else the previous sibling, else the parent.
    static CBase *nextSelectionBase(const QStringList &removedPaths, const QString &path);

    QList<uint> changedBaseIds() const override;

    QString path() const { return m_path; }
    QString parentPath() const { return m_parentPath; }
    int index() const { return m_index; }
    uint selectionId() const { return m_selectionId; }

protected:
    void undoImplementation() override;
    void redoImplementation() override;

private:
    // What an insertion does with its object: inserts copies of it (the object stays the command's), or
    // inserts the object itself and takes it back on undo.
    enum class Keeping { Copy, Object };

    explicit CAddRemoveItemCommand(QUndoCommand *parent);
    static CAddRemoveItemCommand *insertOwned(std::unique_ptr<CBase> base, Keeping keeping,
                                              const QString &parentPath, int index, QUndoCommand *parent);
    static QUndoCommand *insertInto(Owned bases, Keeping keeping, CBase *container, QUndoCommand *parent);
    static QUndoCommand *insertAfter(Owned bases, Keeping keeping, CBase *parentBase, int index,
                                     QUndoCommand *parent);
    static Owned clones(const QVector<const CBase *> &bases);
    static QUndoCommand *groupCommand(QUndoCommand *parent);
    static void setGroupText(QUndoCommand *group);
    // Inserts the kept object (or a fresh copy of it) at the kept row under the parent; false when refused.
    bool insertKept();
    void removeRowAt(const QString &path) const;
    // Takes the inserted object out of the tree again and keeps it.
    void takeBack();

    QString m_path;
    QString m_parentPath;
    std::unique_ptr<CBase> m_base;
    Keeping m_keeping = Keeping::Copy;
    uint m_baseId = 0;
    uint m_selectionId = 0;
    int m_index = -1;
};
