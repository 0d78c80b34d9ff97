// The common state and steps of the commands that set one indexed property of one or more objects: the
// targets by path, the property index, the new value and the old value of each target as text. Edits of a
// numeric or colour property of the same targets merge, so a slider drag leaves one undo entry; so do the
// edits typed into one text field while it keeps the focus (they share the field's typing session).
#pragma once

#include "cundocommand.h"

#include <QStringList>

class CAbstractGeneratedClass;
class CScriptObjectSpec;
class QVariant;

class CAbstractGeneratedClassCommand : public CUndoCommand
{
public:
    CAbstractGeneratedClassCommand(const QStringList &paths, CommandId id, QUndoCommand *parent);

    // A new index saves the targets' current values as the old ones; the value always becomes the new
    // value and the text follows.
    void setPropertyValue(int propertyIndex, const QVariant &value);
    // The property's meta-type id on the first path's object; -1 without one.
    int propertyType(int propertyIndex) const;
    void saveOldValues();

    bool mergeWith(const QUndoCommand *other) override;

    QStringList paths() const { return m_paths; }
    int propertyIndex() const { return m_propertyIndex; }
    QString newValue() const { return m_newValue; }
    QStringList oldValues() const { return m_oldValues; }
    bool isMergeableCommand() const { return m_mergeable; }
    // Edits of one typing session (one field while it has the focus; 0: none) merge whatever the type.
    void setTypingSession(quint64 session) { m_typingSession = session; }
    quint64 typingSession() const { return m_typingSession; }

protected:
    void undoImplementation() override;
    void redoImplementation() override;

    virtual void onUndoApplied(const QString &path, CAbstractGeneratedClass *object);
    virtual void onRedoApplied(const QString &path, CAbstractGeneratedClass *object);
    virtual void updateText() {}
    virtual bool isMergeable() const;
    // Null when the path finds nothing (or the bound object is gone).
    virtual CAbstractGeneratedClass *objectByPath(const QString &path) const = 0;
    // Whether the other command (same class and id) sets its values on the same objects: the paths alone
    // do not tell for commands bound to one object or to a kind, font or plugged object.
    virtual bool sameTargets(const CAbstractGeneratedClassCommand *other) const;

    // The first path's object, or null.
    CAbstractGeneratedClass *firstObject() const;
    // The base rule: integer and floating-point properties merge.
    bool isNumeric() const;
    // Whether the catalogue entry of the property for that object kind has "Color" in its name.
    bool isColorEntry(const CScriptObjectSpec &spec) const;
    // The catalogue title of the property for that object kind, ": " and the value as shown to the user.
    QString titledValueText(const CScriptObjectSpec &spec) const;
    // The property's name on the first path's object.
    QString firstPropertyName() const;

private:
    QStringList m_paths;
    int m_propertyIndex = -1;
    QString m_newValue;
    QStringList m_oldValues;
    bool m_mergeable = false;
    quint64 m_typingSession = 0;
    // While setPropertyValue runs, the first target is looked up once and kept (nothing it calls changes
    // the tree); at any other time it is looked up anew.
    bool m_holdFirst = false;
    mutable bool m_firstFound = false;
    mutable CAbstractGeneratedClass *m_first = nullptr;
};
