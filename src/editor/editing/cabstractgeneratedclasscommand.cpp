/*
 * Sets one indexed property, passed as text, on objects that are looked up by path whenever a step
 * needs them. setPropertyValue prepares the command: a new index records the old values and the
 * merge rule, and the new value and title follow. Redo then writes the one new value to the
 * targets it finds, undo writes each its own old value, and mergeWith folds a later edit into this
 * one. Subclasses supply the look-up and can hook in after each write.
 */
#include "cabstractgeneratedclasscommand.h"

#include "properties/cabstractgeneratedclass.h"
#include "cintrospection.h"

#include <QScopedValueRollback>
#include <QVariant>

CAbstractGeneratedClassCommand::CAbstractGeneratedClassCommand(const QStringList &paths, CommandId id,
                                                               QUndoCommand *parent)
    : CUndoCommand(parent)
    , m_paths(paths)
{
    setId(id);
}

void CAbstractGeneratedClassCommand::setPropertyValue(int propertyIndex, const QVariant &value)
{
    // The old values, the merge rule and the text all start from the first target: it is found once.
    const QScopedValueRollback<bool> holding(m_holdFirst, true);
    // The rollback guard resets only the hold flag, so a pointer found by an earlier call has to
    // be dropped here, as its object may be gone by now.
    m_firstFound = false;
    // With the same index again the saved values stay: after (4, "10") and then (4, "20"), undo
    // still restores what the first call read.
    if (propertyIndex != m_propertyIndex) {
        m_propertyIndex = propertyIndex;
        saveOldValues();
        m_mergeable = isMergeable();
    }
    m_newValue = value.toString();
    updateText();
}

int CAbstractGeneratedClassCommand::propertyType(int propertyIndex) const
{
    CAbstractGeneratedClass *object = firstObject();
    return object ? object->propertyType(propertyIndex) : -1;
}

void CAbstractGeneratedClassCommand::saveOldValues()
{
    m_oldValues.clear();
    m_oldValues.reserve(m_paths.size());
    for (int i = 0; i < m_paths.size(); ++i) {
        CAbstractGeneratedClass *object = i == 0 ? firstObject() : objectByPath(m_paths.at(i));
        // A target that is not found still gets an entry, so that old value i keeps belonging to
        // path i, as undo expects.
        m_oldValues.append(object ? object->getProperty(m_propertyIndex) : QString());
    }
}

bool CAbstractGeneratedClassCommand::mergeWith(const QUndoCommand *other)
{
    if (!canMergeWith(other))
        return false;
    const auto *command = static_cast<const CAbstractGeneratedClassCommand *>(other);
    // Session 0 means no typing, so two commands that both hold 0 do not count as one session and
    // need the mergeable flag on both sides.
    const bool typing = m_typingSession != 0 && command->m_typingSession == m_typingSession;
    if (!typing && !(m_mergeable && command->m_mergeable))
        return false;
    if (command->m_propertyIndex != m_propertyIndex || command->m_paths != m_paths || !sameTargets(command))
        return false;
    // Only the new value is taken over. An edit from 10 to 11 followed by one from 11 to 12
    // becomes 10 to 12, because this command's old values stay.
    m_newValue = command->m_newValue;
    mergedWith(command);
    updateText();
    return true;
}

void CAbstractGeneratedClassCommand::undoImplementation()
{
    // Before a property is chosen the old values are empty while paths may exist, and reading by
    // index would run out of range.
    if (m_oldValues.size() != m_paths.size())
        return;
    for (int i = 0; i < m_paths.size(); ++i) {
        if (CAbstractGeneratedClass *object = objectByPath(m_paths.at(i))) {
            object->setProperty(m_propertyIndex, m_oldValues.at(i));
            onUndoApplied(m_paths.at(i), object);
        }
    }
}

void CAbstractGeneratedClassCommand::redoImplementation()
{
    for (const QString &path : qAsConst(m_paths)) {
        if (CAbstractGeneratedClass *object = objectByPath(path)) {
            object->setProperty(m_propertyIndex, m_newValue);
            onRedoApplied(path, object);
        }
    }
}

void CAbstractGeneratedClassCommand::onUndoApplied(const QString &, CAbstractGeneratedClass *)
{
}

void CAbstractGeneratedClassCommand::onRedoApplied(const QString &, CAbstractGeneratedClass *)
{
}

bool CAbstractGeneratedClassCommand::isMergeable() const
{
    return isNumeric();
}

bool CAbstractGeneratedClassCommand::sameTargets(const CAbstractGeneratedClassCommand *) const
{
    return true;
}

CAbstractGeneratedClass *CAbstractGeneratedClassCommand::firstObject() const
{
    if (m_paths.isEmpty())
        return nullptr;
    if (!m_holdFirst)
        return objectByPath(m_paths.constFirst());
    // The flag is kept apart from the pointer because null is a valid result: a failed look-up is
    // remembered too and not repeated.
    if (!m_firstFound) {
        m_first = objectByPath(m_paths.constFirst());
        m_firstFound = true;
    }
    return m_first;
}

bool CAbstractGeneratedClassCommand::isNumeric() const
{
    const int type = propertyType(m_propertyIndex);
    return type == QMetaType::Int || type == QMetaType::Double;
}

bool CAbstractGeneratedClassCommand::isColorEntry(const CScriptObjectSpec &spec) const
{
    // The entry is found by that name: only a name with "Color" in it needs the look-up.
    const QString name = firstPropertyName();
    return name.contains(QLatin1String("Color")) && CIntrospection::hasProperty(spec, name);
}

QString CAbstractGeneratedClassCommand::titledValueText(const CScriptObjectSpec &spec) const
{
    return CIntrospection::propertyTitle(spec, firstPropertyName()) + QLatin1String(": ")
           + CIntrospection::valueDisplayText(m_newValue);
}

QString CAbstractGeneratedClassCommand::firstPropertyName() const
{
    CAbstractGeneratedClass *object = firstObject();
    return object ? object->propertyName(m_propertyIndex) : QString();
}
