// Receives one signal of any signature for a scripting binder and hands its values on as a list.
#pragma once

#include <QObject>
#include <QVector>

class CScriptingBinder;

// Written without Q_OBJECT: its meta-object (class name "BinderHelper", no methods of its own) is
// declared by hand so that every call past QObject's methods reaches qt_metacall as one emission.
class BinderReceiverHelper : public QObject
{
public:
    // A child of the binder, connected to the source's signal at signalIndex.
    BinderReceiverHelper(QObject *source, int signalIndex, CScriptingBinder *binder);

    static const QMetaObject staticMetaObject;
    const QMetaObject *metaObject() const override;
    void *qt_metacast(const char *className) override;
    int qt_metacall(QMetaObject::Call call, int id, void **arguments) override;

private:
    CScriptingBinder *m_binder;
    // The meta-type id of each parameter of the received signal; 0 for a type Qt does not know.
    QVector<int> m_argumentTypes;
};
