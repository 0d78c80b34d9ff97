// Sets an indexed property of one object it is bound to (the project's style, a plugged object); the
// paths are [""]. An object destroyed later is skipped.
#pragma once

#include "cabstractgeneratedclasscommand.h"

#include <QPointer>

class QObject;

class CGeneratedObjectPropertyCommand : public CAbstractGeneratedClassCommand
{
public:
    explicit CGeneratedObjectPropertyCommand(CAbstractGeneratedClass *object, QUndoCommand *parent = nullptr);

protected:
    void updateText() override;
    CAbstractGeneratedClass *objectByPath(const QString &path) const override;
    bool sameTargets(const CAbstractGeneratedClassCommand *other) const override;

private:
    CAbstractGeneratedClass *m_object;
    QPointer<QObject> m_guard;
};
