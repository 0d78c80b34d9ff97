// A QObject that implements the indexed property interface; the base of most numbered classes.
#pragma once

#include "cabstractgeneratedclass.h"

#include <QMetaMethod>
#include <QObject>
#include <QPair>
#include <QVector>

Q_DECLARE_INTERFACE(CAbstractGeneratedClass, "CAbstractGeneratedClass")

class CORE_EXPORT CGeneratedClass : public QObject, public CAbstractGeneratedClass
{
    Q_OBJECT
    Q_INTERFACES(CAbstractGeneratedClass)

public:
    explicit CGeneratedClass(QObject *parent = nullptr);

    // Connections from an object's own signals to its own slots, as (signal, slot) method indexes.
    using SelfConnections = QVector<QPair<int, int>>;
    // Resolves (signal, normalized slot signature) pairs of a class, the highest signal first; the
    // caller keeps the result for all objects of the class.
    static SelfConnections resolveSelfConnections(const QMetaObject &metaObject,
                                                  const QVector<QPair<QMetaMethod, const char *>> &pairs);

    QObject *getQObject() override { return this; }
    const QObject *getQObject() const override { return this; }

    // Both bases declare these; the QObject meaning wins for callers that hold a CGeneratedClass.
    using QObject::metaObject;
    using QObject::inherits;

protected:
    // Made by index: no functor object per connection, and with the highest signal first the
    // object's table of signals is sized once instead of growing with each connection.
    void connectSelf(const SelfConnections &connections);
};
