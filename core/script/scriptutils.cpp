/*
 * Turns rule values into property writes and runs single rules on demand. Both setters pass the
 * value through one number conversion, then write by name or through a QMetaProperty found
 * earlier, and share one logging path for a rejected write. Running a rule binds a temporary
 * binder, feeds it one empty signal and schedules its deletion.
 */
#include "scriptutils.h"

#include "rules/cscriptentry.h"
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

namespace {
// A value that reads as a number becomes an int when it is whole and within the int range (converting
// others is undefined), else a double; other values stay.
QVariant scriptNumber(const QVariant &value)
{
    // The text "3.0" gives int 3, "2.5" gives double 2.5, and "3000000000" stays a double because
    // it exceeds INT_MAX.
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    if (!isNumber)
        return value;
    const bool whole =
        std::isfinite(number) && number >= INT_MIN && number <= INT_MAX && std::trunc(number) == number;
    return whole ? QVariant(int(number)) : QVariant(number);
}

// The result is false in every case, so the setters can chain it after || and it runs only when
// the write failed.
bool refused(const QObject *object, const QString &name, const QVariant &value)
{
    qCWarning(lcScriptUtils) << "setPropertyValue(): Unable to set property" << name << "to value" << value;
    if (lcScriptUtils().isDebugEnabled())
        explainRefusal(object, name);
    return false;
}
}

bool ScriptUtils::setPropertyValue(QObject *object, const QString &name, QVariant value)
{
    value = scriptNumber(value);
    // For a name the class does not declare, setProperty() returns false even though it keeps the
    // value as a dynamic property, so that case is logged as refused too.
    return object->setProperty(name.toLatin1().constData(), value) || refused(object, name, value);
}

bool ScriptUtils::setPropertyValue(QObject *object, const QMetaProperty &property, QVariant value)
{
    value = scriptNumber(value);
    return property.write(object, value) || refused(object, QString::fromLatin1(property.name()), value);
}

bool ScriptUtils::runScriptEntry(const CScriptEntry &entry)
{
    CScriptEntry immediate = entry;
    immediate.setDelay(0);
    // With a null parent passed, this function disposes of the binder itself: both paths that get
    // one end in deleteLater().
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
    return true;
}
