// Emits a signal of any parameter list from a test, each argument default-made (null for pointers), so a
// test can reach every slot a signal is connected to without knowing its arguments.
#pragma once

#include <QMetaMethod>
#include <QVector>

namespace KestrovaTest {
// False when the signal could not be invoked on the sender.
inline bool emitWithDefaultArguments(QObject *sender, const QMetaMethod &signal)
{
    const QList<QByteArray> typeNames = signal.parameterTypes();
    void *nullPointer = nullptr;
    QGenericArgument arguments[3];
    QVector<QPair<int, void *>> built;
    for (int index = 0; index < typeNames.size() && index < 3; ++index) {
        void *data = &nullPointer;
        if (!typeNames.at(index).endsWith('*')) {
            data = QMetaType::create(signal.parameterType(index));
            built.append({signal.parameterType(index), data});
        }
        arguments[index] = QGenericArgument(typeNames.at(index).constData(), data);
    }
    const bool invoked = signal.invoke(sender, Qt::DirectConnection, arguments[0], arguments[1], arguments[2]);
    for (const auto &value : qAsConst(built))
        QMetaType::destroy(value.first, value.second);
    return invoked;
}
}
