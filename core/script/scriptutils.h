// Helpers the scripting runtime and the editor share.
#pragma once

#include "coreglobal.h"

#include <QMetaProperty>
#include <QVariant>

class CScriptEntry;
class QObject;

namespace ScriptUtils {
// Performs a rule once, now, as if its event had fired without values (its delay is ignored; its
// repeats still run on the binder's timer until the binder is deleted, which is deferred to the event
// loop). False, with a warning, when the rule cannot be bound.
CORE_EXPORT bool runScriptEntry(const CScriptEntry &entry);
// Assigns a script value to a named Qt property: a value that reads as a number becomes an int when it is
// whole, else a double (the text "3.0" sets an int property to 3). False, with the reason logged under
// "core.scripting.utils", when the object refuses it.
CORE_EXPORT bool setPropertyValue(QObject *object, const QString &name, QVariant value);
// The same for a property of the object's class, found beforehand.
CORE_EXPORT bool setPropertyValue(QObject *object, const QMetaProperty &property, QVariant value);
}
