/*
 * Connects the property's notify signal to a private slot that reads the current value back
 * through the meta-object, so the signal's own arguments do not matter.
 */
#include "cpropertylog.h"

#include <QMetaProperty>

CPropertyLog::CPropertyLog(QObject *object, const char *property)
    : m_object(object)
    , m_property(property)
{
    const QMetaObject *meta = object->metaObject();
    const int index = meta->indexOfProperty(property);
    if (index < 0 || !meta->property(index).hasNotifySignal())
        return;
    // A signal given as a QMetaMethod needs its slot in that form too.
    connect(object, meta->property(index).notifySignal(), this,
            metaObject()->method(metaObject()->indexOfSlot("record()")));
}

QList<int> CPropertyLog::ints() const
{
    QList<int> result;
    for (const QVariant &value : m_values)
        result.append(value.toInt());
    return result;
}

void CPropertyLog::record()
{
    m_values.append(m_object->property(m_property.constData()));
}
