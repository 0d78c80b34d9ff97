// The live link between two objects made from a script rule or a property binding, and the lookup from a
// rule's object reference (id and sub-object) to the object and to its script adaptor.
#pragma once

#include "properties/cenums.h"
#include "coreglobal.h"

#include <QObject>

class CAbstractGeneratedClass;
class CScriptEntry;
class CScriptMethod;
class CScriptObject;
class CScriptingBinder;
class CSetPropertyBinder;

class CORE_EXPORT CBinder : public QObject
{
    Q_OBJECT

public:
    // The live form of a rule: a CScriptingBinder for a Connection, a CSetPropertyBinder for a
    // SetProperty. Null, with a warning in "core.binder", when an object, the event signal, the action or
    // the property cannot be found or does not fit the rule.
    static CBinder *bindScript(const CScriptEntry &entry, QObject *parent);

    // A one-way binding: the destination property takes the source property's value at once and on each
    // change. Null when an object is null or a property name is unknown.
    static CBinder *bindProperties(QObject *source, const QString &sourceProperty, QObject *destination,
                                   const QString &destinationProperty, QObject *parent);

    // The document object (magazine, page, group or block) or one of its plugged objects; null when the
    // id is unknown or the sub-object is not there.
    static CAbstractGeneratedClass *getObject(uint id, CEnums::SubObject subObject);
    static CAbstractGeneratedClass *getObject(const CScriptObject &object);
    // The script adaptor plugged into that object, or null.
    static QObject *getScriptAdaptor(uint id, CEnums::SubObject subObject);

    // Whether the adaptor of the object a rule end names in the open project raises the event, or has the
    // action (in the form a rule calls: animated or not); false for an empty method or an unknown object.
    static bool hasEvent(const CScriptObject &object, const CScriptMethod &event);
    static bool hasAction(const CScriptObject &object, const CScriptMethod &action, bool animated);

    // The adaptor method a rule's action calls: "doAction" read as "action", the three condition
    // parameters of catalogue signatures left out, and with animated true the "WithAnimation" form with
    // its two int parameters. The script catalogue's agreement check looks methods up with the same text.
    static QString actionSignature(const CScriptMethod &action, bool animated);

    QObject *source() const { return m_source; }
    QObject *destination() const { return m_destination; }

    // Deletes the binder at once, or, while one of its runs is in progress (a rule's action may switch
    // scripting off, which releases the rule's own binder), stops it from running again and deletes it
    // once control is back in the event loop, so the run ends on a living object. Null does nothing.
    static void release(CBinder *binder);

protected:
    // True while the binder is inside one of its runs.
    virtual bool isRunning() const { return false; }
    // A binder released during its run: nothing more may run.
    virtual void whenReleased() {}

    // The two kinds of bindScript, called once the source adaptor, the target and the event were found.
    static CScriptingBinder *bindConnection(const CScriptEntry &entry, QObject *parent);
    static CSetPropertyBinder *bindSetProperty(const CScriptEntry &entry, QObject *parent);

    CBinder(QObject *source, int sourceIndex, QObject *destination, int destinationIndex, QObject *parent);

    int sourceIndex() const { return m_sourceIndex; }
    int destinationIndex() const { return m_destinationIndex; }

protected slots:
    // Either object going away leaves the binder inert: both pointers null, both indices -1.
    void whenMemberObjectDeleted();

private:
    QObject *m_source;
    QObject *m_destination;
    int m_sourceIndex;
    int m_destinationIndex;
};
