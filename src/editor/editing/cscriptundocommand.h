// Undoable edits of visual-script rules: adding a rule to an object, removing one, and changing one (which
// may move it to another object). The command keeps its own copies of the rule before and after and adds
// or removes them in the script adaptors of the rules' owners, found again at every step.
#pragma once

#include "cundocommand.h"

#include <memory>

class CBase;
class CScriptEntry;

class CScriptUndoCommand : public CUndoCommand
{
public:
    ~CScriptUndoCommand() override;

    static CScriptUndoCommand *addEntry(const CScriptEntry &entry, const QString &path, QUndoCommand *parent);
    static CScriptUndoCommand *removeEntry(const CScriptEntry &entry, const QString &path,
                                           QUndoCommand *parent);
    // The replacement of oldEntry (owned by the object at path) by newEntry; null when the owner of either
    // rule cannot be found.
    static QUndoCommand *updateEntry(const CScriptEntry &oldEntry, const CScriptEntry &newEntry,
                                     const QString &path, QUndoCommand *parent);

    // The object whose adaptor holds the rule: the source's object, or the target's when the source is
    // the project.
    static CBase *ownerOf(const CScriptEntry &entry);

    QString path() const { return m_path; }

protected:
    void undoImplementation() override;
    void redoImplementation() override;

private:
    CScriptUndoCommand(const QString &path, QUndoCommand *parent);
    // The object of the rule's source for a text, "invalid object" when none is found.
    QString sourceName(const CScriptEntry &entry) const;
    // Adds or removes the rule in the adaptor of the owner; a missing owner is skipped (logged).
    static void apply(CBase *owner, const CScriptEntry &entry, bool add);
    CBase *baseAtPath() const;

    std::unique_ptr<CScriptEntry> m_entry;
    std::unique_ptr<CScriptEntry> m_oldEntry;
    QString m_path;
};
