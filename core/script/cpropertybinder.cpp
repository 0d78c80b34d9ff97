/*
 * Copies one property to another through the meta-object system, once at construction and again on
 * each notify signal of the source.
 */
#include "cpropertybinder.h"

#include <QMetaProperty>

CPropertyBinder::CPropertyBinder(QObject *source, int sourceIndex, QObject *destination, int destinationIndex,
                                 QObject *parent)
    : CBinder(source, sourceIndex, destination, destinationIndex, parent)
{
    const QMetaProperty property = source->metaObject()->property(sourceIndex);
    // A property without a notify signal is copied once, by the call below, and not followed
    // afterwards.
    if (property.hasNotifySignal()) {
        const int slot = metaObject()->indexOfSlot("onSourcePropertyChanged()");
        QMetaObject::connect(source, property.notifySignalIndex(), this, slot);
    }
    onSourcePropertyChanged();
}

void CPropertyBinder::onSourcePropertyChanged()
{
    if (!destination() || !source())
        return;
    const QVariant value = source()->metaObject()->property(sourceIndex()).read(source());
    destination()->metaObject()->property(destinationIndex()).write(destination(), value);
}
