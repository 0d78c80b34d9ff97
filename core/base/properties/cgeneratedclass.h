// A QObject that implements the indexed property interface; the base of most numbered classes.
#pragma once

#include "properties/cabstractgeneratedclass.h"

#include <QObject>

Q_DECLARE_INTERFACE(CAbstractGeneratedClass, "CAbstractGeneratedClass")

class CORE_EXPORT CGeneratedClass : public QObject, public CAbstractGeneratedClass
{
    Q_OBJECT
    Q_INTERFACES(CAbstractGeneratedClass)

public:
    explicit CGeneratedClass(QObject *parent = nullptr);

    QObject *getQObject() override { return this; }
    const QObject *getQObject() const override { return this; }

    // Both bases declare these; the QObject meaning wins for callers that hold a CGeneratedClass.
    using QObject::metaObject;
    using QObject::inherits;
};
