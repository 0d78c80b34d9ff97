#include "binderreceiverhelper.h"

#include "cscriptingbinder.h"

#include <QLoggingCategory>
#include <QMetaMethod>

#include <cstddef>

Q_DECLARE_LOGGING_CATEGORY(lcBinder)

namespace {
// The meta-object data moc would write for an empty class named "BinderHelper" (revision 8).
struct HelperStrings
{
    QByteArrayData data[1];
    char text[sizeof("BinderHelper")];
};

const HelperStrings helperStrings = {
    {Q_STATIC_BYTE_ARRAY_DATA_HEADER_INITIALIZER_WITH_OFFSET(sizeof("BinderHelper") - 1,
                                                             qptrdiff(offsetof(HelperStrings, text)))},
    "BinderHelper"};

// Revision, class name, then no class info, methods, properties, enums or constructors; no flags, no
// signals; end of data.
const uint helperData[] = {8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
}

const QMetaObject BinderReceiverHelper::staticMetaObject = {
    {QMetaObject::SuperData::link<QObject::staticMetaObject>(), helperStrings.data, helperData, nullptr,
     nullptr, nullptr}};

BinderReceiverHelper::BinderReceiverHelper(QObject *source, int signalIndex, CScriptingBinder *binder)
    : QObject(binder)
    , m_binder(binder)
{
    const QMetaMethod signal = source->metaObject()->method(signalIndex);
    m_argumentTypes.reserve(signal.parameterCount());
    for (int i = 0; i < signal.parameterCount(); ++i) {
        int type = signal.parameterType(i);
        if (type == QMetaType::UnknownType) {
            // Types registered only where the signal's class is compiled are asked of the object.
            void *arguments[] = {&type, &i};
            QMetaObject::metacall(source, QMetaObject::RegisterMethodArgumentMetaType, signalIndex,
                                  arguments);
            if (type == -1)
                type = QMetaType::UnknownType;
        }
        if (type == QMetaType::UnknownType) {
            qCWarning(lcBinder, "Don't know how to handle '%s', use qRegisterMetaType to register it.",
                      signal.parameterNames().value(i).constData());
        }
        m_argumentTypes.append(type);
    }
    // Every method index past the helper's own (it has none beyond QObject's) lands in qt_metacall.
    QMetaObject::connect(source, signalIndex, this, metaObject()->methodCount(), Qt::AutoConnection);
}

const QMetaObject *BinderReceiverHelper::metaObject() const
{
    return &staticMetaObject;
}

void *BinderReceiverHelper::qt_metacast(const char *className)
{
    if (className && qstrcmp(className, "BinderHelper") == 0)
        return this;
    return QObject::qt_metacast(className);
}

int BinderReceiverHelper::qt_metacall(QMetaObject::Call call, int id, void **arguments)
{
    id = QObject::qt_metacall(call, id, arguments);
    if (id < 0 || call != QMetaObject::InvokeMetaMethod)
        return id;
    QVariantList values;
    values.reserve(m_argumentTypes.size());
    for (int i = 0; i < m_argumentTypes.size(); ++i) {
        const int type = m_argumentTypes.at(i);
        void *value = arguments[i + 1];
        if (type == QMetaType::QVariant)
            values.append(*static_cast<const QVariant *>(value));
        else
            values.append(type == QMetaType::UnknownType ? QVariant() : QVariant(type, value));
    }
    qCDebug(lcBinder) << Q_FUNC_INFO << call << id << arguments;
    m_binder->addReceivedSignal(values);
    return -1;
}
