/*
 * Adds, removes or replaces a script rule through the adaptor of the object that holds it. The
 * static functions build a command with a copy of the new rule, the old one or both, and which
 * copies exist decides what redo and undo do. No object pointer is kept: owners are resolved by id
 * or path on each step, so a step still finds an object that was recreated under the same id or
 * path.
 */
#include "cscriptundocommand.h"

#include "tree/cbase.h"
#include "cintrospection.h"
#include "tree/cproject.h"
#include "adaptors/cscriptadaptor.h"
#include "rules/cscriptentry.h"

#include <QCoreApplication>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcScriptUndo, "editor.scripting.undo")

namespace {
const char *const rulesContext = "CScriptUndoCommand";

// An id of 0 gives null without asking the project.
CBase *baseById(uint id)
{
    CProject *project = CProject::instance();
    return project && id ? project->baseById(id) : nullptr;
}
}

CScriptUndoCommand::CScriptUndoCommand(const QString &path, QUndoCommand *parent)
    : CUndoCommand(parent), m_path(path)
{
    // Switches the category's debug messages on from code, so that the redo and undo traces below
    // are enabled even if they were off before. The category accessor returns a const reference,
    // hence the cast.
    const_cast<QLoggingCategory &>(lcScriptUndo()).setEnabled(QtDebugMsg, true);
}

// Defined here because the header only forward-declares CScriptEntry, and destroying the
// unique_ptr members needs the complete type.
CScriptUndoCommand::~CScriptUndoCommand() = default;

CBase *CScriptUndoCommand::ownerOf(const CScriptEntry &entry)
{
    const bool fromProject = entry.source().type() == CEnums::Magazine;
    return baseById(fromProject ? entry.target().id() : entry.source().id());
}

CBase *CScriptUndoCommand::baseAtPath() const
{
    CProject *project = CProject::instance();
    return project ? project->baseByPath(m_path) : nullptr;
}

// Falls back to the object at m_path when the source's id finds nothing, so m_path must be set
// before a text is built.
QString CScriptUndoCommand::sourceName(const CScriptEntry &entry) const
{
    const CBase *base = baseById(entry.source().id());
    if (!base)
        base = baseAtPath();
    return base ? CIntrospection::baseDisplayName(base, 1)
                : QCoreApplication::translate(rulesContext, "invalid object");
}

// Only m_entry is filled, which makes redo add the rule and undo remove it. Without a parent the
// caller owns the returned command until it is pushed on a stack.
CScriptUndoCommand *CScriptUndoCommand::addEntry(const CScriptEntry &entry, const QString &path,
                                                 QUndoCommand *parent)
{
    auto *command = new CScriptUndoCommand(path, parent);
    command->m_entry = std::make_unique<CScriptEntry>(entry);
    command->setText(
        QCoreApplication::translate(rulesContext, "Add action to %1").arg(command->sourceName(entry)));
    return command;
}

CScriptUndoCommand *CScriptUndoCommand::removeEntry(const CScriptEntry &entry, const QString &path,
                                                    QUndoCommand *parent)
{
    auto *command = new CScriptUndoCommand(path, parent);
    command->m_oldEntry = std::make_unique<CScriptEntry>(entry);
    command->setText(
        QCoreApplication::translate(rulesContext, "Remove action from %1").arg(command->sourceName(entry)));
    return command;
}

QUndoCommand *CScriptUndoCommand::updateEntry(const CScriptEntry &oldEntry, const CScriptEntry &newEntry,
                                              const QString &path, QUndoCommand *parent)
{
    // Both owners are checked before anything is allocated, since redo and undo of a replacement
    // look them up in the same way. Callers must be ready for null.
    const CBase *newOwner = ownerOf(newEntry);
    const CBase *oldOwner = ownerOf(oldEntry);
    if (!newOwner || !oldOwner) {
        qCWarning(lcScriptUndo) << "updateEntry: unable to resolve base" << newEntry.source().toString()
                                << newOwner << "|" << oldEntry.source().toString() << oldOwner;
        return nullptr;
    }
    auto *command = new CScriptUndoCommand(path, parent);
    command->m_entry = std::make_unique<CScriptEntry>(newEntry);
    command->m_oldEntry = std::make_unique<CScriptEntry>(oldEntry);
    const QString oldName = command->sourceName(oldEntry);
    const QString newName = command->sourceName(newEntry);
    CBase *oldSource = baseById(oldEntry.source().id());
    CBase *newSource = baseById(newEntry.source().id());
    // The same fallback as in sourceName, so the comparison below is about the objects the names
    // belong to. If neither id resolves, both become the object at the path and the text says
    // "Update".
    if (!oldSource)
        oldSource = command->baseAtPath();
    if (!newSource)
        newSource = command->baseAtPath();
    if (oldSource == newSource)
        command->setText(QCoreApplication::translate(rulesContext, "Update action of %1").arg(oldName));
    else
        command->setText(
            QCoreApplication::translate(rulesContext, "Move action from %1 to %2").arg(oldName, newName));
    return command;
}

void CScriptUndoCommand::apply(CBase *owner, const CScriptEntry &entry, bool add)
{
    CScriptAdaptor *adaptor = owner ? owner->scriptAdaptor() : nullptr;
    if (!adaptor) {
        qCWarning(lcScriptUndo) << "No object holds the rule any more; step skipped:" << entry.toString();
        return;
    }
    if (add)
        adaptor->addEntry(entry);
    else
        adaptor->removeEntry(entry);
}

void CScriptUndoCommand::redoImplementation()
{
    qCDebug(lcScriptUndo) << "redo:" << m_path << m_entry.get() << m_oldEntry.get();
    // With both copies each rule goes to its own owner, so a move takes it out of one adaptor and
    // puts it into another; m_path is only logged. With a single copy the owner is the object at
    // m_path.
    if (m_entry && m_oldEntry) {
        apply(ownerOf(*m_oldEntry), *m_oldEntry, false);
        apply(ownerOf(*m_entry), *m_entry, true);
    } else if (m_entry) {
        apply(baseAtPath(), *m_entry, true);
    } else if (m_oldEntry) {
        apply(baseAtPath(), *m_oldEntry, false);
    }
}

void CScriptUndoCommand::undoImplementation()
{
    qCDebug(lcScriptUndo) << "undo:" << m_path << m_entry.get() << m_oldEntry.get();
    if (m_entry && m_oldEntry) {
        apply(ownerOf(*m_oldEntry), *m_oldEntry, true);
        apply(ownerOf(*m_entry), *m_entry, false);
    } else if (m_entry) {
        apply(baseAtPath(), *m_entry, false);
    } else if (m_oldEntry) {
        apply(baseAtPath(), *m_oldEntry, true);
    }
}
