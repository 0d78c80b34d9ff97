/*
 * Sets object properties by name, turning numeric values into int or double first, and runs a
 * single rule at once through a temporary binder.
 */
#include "scriptutils.h"

#include "cscriptentry.h"
#include "cscriptingbinder.h"

#include <QLoggingCategory>
#include <QMetaProperty>
#include <QObject>

#include <climits>
#include <cmath>

Q_LOGGING_CATEGORY(lcScriptUtils, "core.scripting.utils")

namespace {
// Explains in debug lines why the object refused the property.
void explainRefusal(const QObject *object, const QString &name)
{
    const QMetaObject *meta = object->metaObject();
    const int index = meta->indexOfProperty(name.toLatin1().constData());
    if (index < 0) {
        qCDebug(lcScriptUtils) << "The property doesn't exists. Properties:";
        for (int i = 0; i < meta->propertyCount(); ++i)
            qCDebug(lcScriptUtils) << meta->property(i).name() << meta->property(i).typeName();
    } else if (meta->property(index).isWritable()) {
        qCDebug(lcScriptUtils) << "The property exists, but somewhy unable to set";
    } else {
        qCDebug(lcScriptUtils) << "The property" << name << "doesn't have a writer";
    }
}
}

bool ScriptUtils::setPropertyValue(QObject *object, const QString &name, QVariant value)
{
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    if (isNumber) {
        // Only a whole number within the int range becomes an int (converting others is undefined).
        const bool whole = std::isfinite(number) && number >= INT_MIN && number <= INT_MAX
                           && std::trunc(number) == number;
        // "12" becomes the int 12, "1.5" the double 1.5, and "3000000000" a double too, because it
        // exceeds INT_MAX.
        value = whole ? QVariant(int(number)) : QVariant(number);
    }
    // For a name the class does not declare, QObject::setProperty() returns false yet stores the
    // value as a dynamic property, so false does not mean the object is unchanged.
    if (object->setProperty(name.toLatin1().constData(), value))
        return true;
    qCWarning(lcScriptUtils) << "setPropertyValue(): Unable to set property" << name << "to value" << value;
    // The check spares the walk over the properties when debug output is off.
    if (lcScriptUtils().isDebugEnabled())
        explainRefusal(object, name);
    return false;
}

bool ScriptUtils::runScriptEntry(const CScriptEntry &entry)
{
    CScriptEntry immediate = entry;
    // Changes the copy, so the caller's entry keeps its delay.
    immediate.setDelay(0);
    // Without a parent the binder belongs to this function, so each path below that holds one must
    // schedule its deletion.
    CBinder *bound = CBinder::bindScript(immediate, nullptr);
    if (!bound) {
        qWarning() << Q_FUNC_INFO << "unable to create a bind";
        return false;
    }
    auto *binder = qobject_cast<CScriptingBinder *>(bound);
    if (!binder) {
        qWarning() << Q_FUNC_INFO << "bindScript returns no CScriptingBinder";
        bound->deleteLater();
        return false;
    }
    binder->addReceivedSignal(QVariantList());
    binder->deleteLater();
    // True says that the rule was handed to its binder, not that its action succeeded.
    return true;
}
