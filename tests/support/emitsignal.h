// Emits a signal of any parameter list from a test, each argument default-made (null for pointers), so a
// test can reach every slot a signal is connected to without knowing its arguments.
#pragma once

#include <QMetaMethod>
#include <QVariant>

namespace KestrovaTest {
// False when the signal could not be invoked on the sender.
inline bool emitWithDefaultArguments(QObject *sender, const QMetaMethod &signal)
{
    const QList<QByteArray> typeNames = signal.parameterTypes();
    void *nullPointer = nullptr;
    // Value-made, so a bool or a number starts at false or 0 rather than at whatever the memory held.
    QVariant values[3];
    QGenericArgument arguments[3];
    for (int index = 0; index < typeNames.size() && index < 3; ++index) {
        void *data = &nullPointer;
        if (!typeNames.at(index).endsWith('*')) {
            values[index] = QVariant(signal.parameterType(index), nullptr);
            data = values[index].data();
        }
        arguments[index] = QGenericArgument(typeNames.at(index).constData(), data);
    }
    return signal.invoke(sender, Qt::DirectConnection, arguments[0], arguments[1], arguments[2]);
}
}
