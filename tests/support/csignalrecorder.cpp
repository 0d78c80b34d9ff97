/*
 * Receives signals of any signature without a declared slot for each. watch connects every chosen
 * signal to a method number of its own past QObject's methods, and qt_metacall maps that number
 * back to an entry of m_watched and prints the arguments by their meta types. The number is the
 * entry's position, so entries must not be removed or reordered while connected.
 */
#include "csignalrecorder.h"

#include <QMetaMethod>
#include <QVariant>

CSignalRecorder::CSignalRecorder(QObject *parent)
    : QObject(parent)
{
}

void CSignalRecorder::watch(QObject *obj, const QStringList &signalNames, const QString &prefix)
{
    const QMetaObject *mo = obj->metaObject();
    // Starting after QObject's own methods leaves out destroyed and objectNameChanged, even when
    // they are named.
    for (int i = QObject::staticMetaObject.methodCount(); i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        if (m.methodType() != QMetaMethod::Signal)
            continue;
        if (!signalNames.isEmpty() && !signalNames.contains(QString::fromLatin1(m.name())))
            continue;
        const int slotId = m_watched.size();
        m_watched.append({obj, i, prefix});
        QMetaObject::connect(obj, i, this, QObject::staticMetaObject.methodCount() + slotId, Qt::DirectConnection);
    }
}

QStringList CSignalRecorder::takeRecords()
{
    QStringList r = m_records;
    m_records.clear();
    return r;
}

int CSignalRecorder::qt_metacall(QMetaObject::Call call, int id, void **args)
{
    // The base class subtracts its own method count, so the third watched signal, connected as
    // that count plus 2, arrives as 2.
    id = QObject::qt_metacall(call, id, args);
    if (id < 0 || call != QMetaObject::InvokeMetaMethod)
        return id;
    if (id < m_watched.size()) {
        const Watched &w = m_watched.at(id);
        const QMetaMethod m = w.object->metaObject()->method(w.signalIndex);
        QStringList values;
        for (int p = 0; p < m.parameterCount(); ++p) {
            // Values print as text; objects, pointers and unregistered types print their type name.
            const int type = m.parameterType(p);
            const bool object = type == QMetaType::UnknownType
                                || (QMetaType::typeFlags(type) & QMetaType::PointerToQObject);
            // args[0] is the place of the return value, so parameter p is at args[p + 1].
            const QVariant v = object ? QVariant() : QVariant(type, args[p + 1]);
            values.append(!object && v.canConvert<QString>() ? v.toString()
                                                             : QString::fromLatin1(m.parameterTypes().at(p)));
        }
        m_records.append(w.prefix + QString::fromLatin1(m.name()) + QLatin1Char('(')
                         + values.join(QLatin1Char(',')) + QLatin1Char(')'));
    }
    return -1;
}
