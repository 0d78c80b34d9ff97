/*
 * Turns script rules and property pairs into live binder objects, or returns null when a part of
 * them does not resolve. bindScript finds the source adaptor and the target object, checks the
 * event signal, then hands over to bindConnection or bindSetProperty, which look the objects up
 * again and resolve the method or property to a meta-object index. A binder keeps these indices
 * beside its two object pointers, so names are matched once, at binding. Both pointers are dropped
 * together when either object dies, and release decides whether a binder is deleted now or later.
 */
#include "cbinder.h"

#include "tree/cbase.h"
#include "tree/cmagazine.h"
#include "cpropertybinder.h"
#include "cscriptengine.h"
#include "rules/cscriptentry.h"
#include "rules/cscripthooks.h"
#include "rules/cscriptlookup.h"
#include "cscriptingbinder.h"
#include "csetpropertybinder.h"

#include <QLoggingCategory>
#include <QMetaMethod>

// Debug lines are off unless logging rules switch them on; warnings show.
Q_LOGGING_CATEGORY(lcBinder, "core.binder", QtWarningMsg)

CBinder::CBinder(QObject *source, int sourceIndex, QObject *destination, int destinationIndex, QObject *parent)
    : QObject(parent)
    , m_source(source)
    , m_destination(destination)
    , m_sourceIndex(sourceIndex)
    , m_destinationIndex(destinationIndex)
{
    // The indices mean nothing without the objects they came from, so the death of either end
    // resets the binder. Code that runs later has to test source() or destination() for null
    // first.
    connect(source, &QObject::destroyed, this, &CBinder::whenMemberObjectDeleted);
    connect(destination, &QObject::destroyed, this, &CBinder::whenMemberObjectDeleted);
}

void CBinder::release(CBinder *binder)
{
    if (!binder)
        return;
    if (!binder->isRunning()) {
        delete binder;
        return;
    }
    // The virtual call comes first: the deferred delete needs the event loop, and until then a
    // timer or another signal could still start a run.
    binder->whenReleased();
    binder->deleteLater();
}

void CBinder::whenMemberObjectDeleted()
{
    m_source = nullptr;
    m_destination = nullptr;
    m_sourceIndex = -1;
    m_destinationIndex = -1;
}

namespace {
QByteArray normalized(const QString &signature)
{
    // Qt's index lookups compare normalized text, so a signature such as "f(const QString &)" has
    // to become "f(QString)" first. The temporary Latin-1 bytes live until the full expression
    // ends, which covers this call.
    return QMetaObject::normalizedSignature(signature.toLatin1().constData());
}

int signalIndex(const QObject *source, const CScriptEntry &entry)
{
    return source->metaObject()->indexOfSignal(normalized(entry.event().signature()).constData());
}

QObject *adaptorOf(const CScriptObject &object)
{
    return CBinder::getScriptAdaptor(object.id(), object.subObject());
}

QObject *objectOf(const CScriptObject &object)
{
    CAbstractGeneratedClass *found = CBinder::getObject(object);
    return found ? found->getQObject() : nullptr;
}
}

QString CBinder::actionSignature(const CScriptMethod &action, bool animated)
{
    return CScriptLookup::actionSignature(action, animated);
}

bool CBinder::hasEvent(const CScriptObject &object, const CScriptMethod &event)
{
    return CScriptLookup::hasEvent(object, event);
}

bool CBinder::hasAction(const CScriptObject &object, const CScriptMethod &action, bool animated)
{
    return CScriptLookup::hasAction(object, action, animated);
}

CBinder *CBinder::bindScript(const CScriptEntry &entry, QObject *parent)
{
    qCDebug(lcBinder).noquote() << "processInstruction: " << entry.toString();
    QObject *source = adaptorOf(entry.source());
    // The target's plain object is enough at this stage; a Connection needs the target's adaptor
    // as well and looks for it in bindConnection, while a SetProperty writes to the object itself.
    QObject *target = objectOf(entry.target());
    if (!source || !target) {
        qCWarning(lcBinder) << "Invalid objects" << source << target;
        return nullptr;
    }
    // The two bind functions pass the result of signalIndex on without testing it, so a missing
    // event has to stop here.
    if (signalIndex(source, entry) < 0) {
        qCWarning(lcBinder) << "CBinder::bindConnection(): "
                            << "Could not find the signal" << entry.event().signature()
                            << "in the source object" << source->metaObject()->className();
        return nullptr;
    }
    switch (entry.type()) {
    case CScriptEntry::Connection:
        return bindConnection(entry, parent);
    case CScriptEntry::SetProperty:
        return bindSetProperty(entry, parent);
    case CScriptEntry::Invalid:
        qCWarning(lcBinder) << "Invalid script entry!";
        return nullptr;
    }
    // Reached for an entry type with no case above, for instance a number outside the enumeration.
    qCWarning(lcBinder) << "Script entry type is not implemented" << int(entry.type());
    return nullptr;
}

CScriptingBinder *CBinder::bindConnection(const CScriptEntry &entry, QObject *parent)
{
    QObject *source = adaptorOf(entry.source());
    if (!source) {
        qDebug() << "Can't get source object script adaptor. Source object:" << entry.source().toString();
        return nullptr;
    }
    QObject *target = adaptorOf(entry.target());
    if (!target) {
        qDebug() << "Can't get target object script adaptor. Target object:" << entry.target().toString();
        return nullptr;
    }
    // An animation type below -1 makes the rule bind to the plain form of the action even when the
    // entry is marked as animated.
    const bool animated = entry.isAnimated() && entry.animationType() >= -1;
    const int count = entry.argsCount() + (animated ? 2 : 0);
    const QString signature = actionSignature(entry.action(), animated);
    const int methodIndex = target->metaObject()->indexOfMethod(normalized(signature).constData());
    if (methodIndex < 0) {
        qCWarning(lcBinder) << "CBinder::bindConnection(): "
                            << "Could not find method" << signature << "in the target object"
                            << target->metaObject()->className();
        return nullptr;
    }
    const int parameters = target->metaObject()->method(methodIndex).parameterCount();
    // The count includes the three condition values, which the method does not receive. With
    // argsCount() 4 and no animation, the method must have 4 - 3 = 1 parameter; with animation the
    // count is 6 and the method needs 3, the last two being the animation's type and duration.
    if (parameters != count - 3) {
        qCWarning(lcBinder).nospace() << "CBinder::bindConnection(): "
                                      << "Incompatible method call. Method have " << parameters
                                      << " parameters, but script entry have " << count - 3 << " arguments.";
        return nullptr;
    }
    auto *binder = new CScriptingBinder(source, signalIndex(source, entry), target, methodIndex,
                                        entry.delay(), parent);
    binder->setArguments(animated ? entry.getArgumentsWithAnimation() : entry.getArguments());
    binder->setRepeats(entry.repeats());
    binder->setRepeatInterval(entry.repeatInterval());
    return binder;
}

CSetPropertyBinder *CBinder::bindSetProperty(const CScriptEntry &entry, QObject *parent)
{
    QObject *source = adaptorOf(entry.source());
    QObject *target = objectOf(entry.target());
    if (!source || !target)
        return nullptr;
    const CScriptArgument name = entry.propertyName();
    // The property is resolved to an index once, here, so its name cannot depend on an event or a
    // script whose value is known only at run time.
    if (name.type() != CScriptArgument::Const) {
        qCWarning(lcBinder)
            << "CBinder::bindConnection(): "
            << "Property name argument type is limited to Const. Received type is different and "
               "binding ignored.";
        return nullptr;
    }
    const QString propertyName = name.getConstValue().toString();
    const int propertyIndex = target->metaObject()->indexOfProperty(propertyName.toLatin1().constData());
    if (propertyIndex < 0) {
        qCWarning(lcBinder) << "CBinder::bindConnection(): "
                            << "Property" << propertyName << "not found in the target object"
                            << target->metaObject()->className();
        return nullptr;
    }
    auto *binder = new CSetPropertyBinder(source, signalIndex(source, entry), target, propertyIndex,
                                          entry.delay(), parent);
    binder->setArguments({name, entry.propertyValue()});
    binder->setRepeats(entry.repeats());
    binder->setRepeatInterval(entry.repeatInterval());
    return binder;
}

CBinder *CBinder::bindProperties(QObject *source, const QString &sourceProperty, QObject *destination,
                                 const QString &destinationProperty, QObject *parent)
{
    if (!source || !destination)
        return nullptr;
    const int sourceIndex = source->metaObject()->indexOfProperty(sourceProperty.toLatin1().constData());
    const int destinationIndex =
        destination->metaObject()->indexOfProperty(destinationProperty.toLatin1().constData());
    if (sourceIndex < 0 || destinationIndex < 0)
        return nullptr;
    return new CPropertyBinder(source, sourceIndex, destination, destinationIndex, parent);
}

CAbstractGeneratedClass *CBinder::getObject(uint id, CEnums::SubObject subObject)
{
    return CScriptLookup::getObject(id, subObject);
}

CAbstractGeneratedClass *CBinder::getObject(const CScriptObject &object)
{
    return CScriptLookup::getObject(object);
}

QObject *CBinder::getScriptAdaptor(uint id, CEnums::SubObject subObject)
{
    return CScriptLookup::getScriptAdaptor(id, subObject);
}
