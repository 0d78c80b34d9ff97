/*
 * Runs a property command on one bound object instead of looking targets up by path: the lookup
 * ignores its path argument and hands out the stored raw pointer only while the QObject guard is
 * alive.
 */
#include "cgeneratedobjectpropertycommand.h"

#include "properties/cabstractgeneratedclass.h"
#include "cintrospection.h"

CGeneratedObjectPropertyCommand::CGeneratedObjectPropertyCommand(CAbstractGeneratedClass *object,
                                                                 QUndoCommand *parent)
    : CAbstractGeneratedClassCommand(QStringList{QString()}, CommandId::GeneratedObjectProperty, parent)
    , m_object(object)
    , m_guard(object ? object->getQObject() : nullptr)
{
    updateText();
}

void CGeneratedObjectPropertyCommand::updateText()
{
    if (propertyIndex() >= 0)
        setText(titledValueText(CScriptObjectSpec(CEnums::AnyObject, CEnums::NoSubObject)));
}

CAbstractGeneratedClass *CGeneratedObjectPropertyCommand::objectByPath(const QString &) const
{
    return m_guard ? m_object : nullptr;
}

bool CGeneratedObjectPropertyCommand::sameTargets(const CAbstractGeneratedClassCommand *other) const
{
    const auto *command = static_cast<const CGeneratedObjectPropertyCommand *>(other);
    // The guard is compared too: a new object at a freed address has an equal raw pointer, but the
    // old command's guard is null by then.
    return command->m_object == m_object && command->m_guard == m_guard;
}
