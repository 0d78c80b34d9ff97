/*
 * Fills one reusable method template per entry and appends it to the caller's vector. The template
 * also holds the current section's object kind and the flags, so those reach the appended entry
 * without being passed in.
 */
#include "introspectionmethodinfobuilder.h"

IntrospectionMethodInfoBuilder::IntrospectionMethodInfoBuilder(QVector<CScriptMethod> *out)
    : m_out(out)
{
    Q_ASSERT(out);
}

bool IntrospectionMethodInfoBuilder::addMethod(const QString &name, const QString &title, const QString &tooltip,
                                               const QStringList &argumentTypes,
                                               const QStringList &argumentNames,
                                               const CScriptMethod::MinMaxList &minMax)
{
    // Checked before any setter runs, so a refused entry leaves the template untouched.
    if (!isCompatible())
        return false;
    m_template.setName(name);
    m_template.setTranslatedName(title);
    m_template.setTooltip(tooltip);
    m_template.setArgumentTypes(argumentTypes);
    m_template.setArgumentNames(argumentNames);
    m_template.setMinMaxArgVals(minMax);
    m_out->append(m_template);
    return true;
}
