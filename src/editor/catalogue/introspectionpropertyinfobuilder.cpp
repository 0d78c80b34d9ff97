/*
 * Fills one reusable property template per entry and appends it to the caller's vector. Object
 * kind, group, icon and text-area flag are already in the template from earlier calls, so those
 * calls must come before the entries they apply to.
 */
#include "introspectionpropertyinfobuilder.h"

IntrospectionPropertyInfoBuilder::IntrospectionPropertyInfoBuilder(QVector<CIntrospectionProperty> *out)
    : m_out(out)
{
    Q_ASSERT(out);
}

bool IntrospectionPropertyInfoBuilder::addProperty(const QString &name, const QString &title,
                                                   const QString &typeName, const QString &description,
                                                   bool scriptable, QPair<QVariant, QVariant> minMax)
{
    if (!isCompatible())
        return false;
    m_template.name = name;
    m_template.title = title;
    m_template.typeName = typeName;
    m_template.description = description;
    m_template.scriptable = scriptable;
    // The pair was passed by value, so moving out of it does not affect the caller.
    m_template.minimum = std::move(minMax.first);
    m_template.maximum = std::move(minMax.second);
    m_out->append(m_template);
    return true;
}
