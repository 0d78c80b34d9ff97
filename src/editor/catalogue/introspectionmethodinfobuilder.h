// The builder of the actions and events catalogues: an entry template whose object kind is the current
// section's, and the caller's vector that receives a copy of the template for every entry of a fitting
// section.
#pragma once

#include "rules/cscriptmethod.h"
#include "introspectioninfobuilder.h"

class IntrospectionMethodInfoBuilder : public IntrospectionInfoBuilder
{
public:
    // out is the caller's and must outlive the builder.
    explicit IntrospectionMethodInfoBuilder(QVector<CScriptMethod> *out);

    CScriptObjectSpec &currentSpecRef() override { return m_template.objectSpecRef(); }
    CScriptObjectSpec currentSpec() const override { return m_template.objectSpec(); }

    // Template flags, kept for every following entry until set again.
    void setTextArea(bool textArea) { m_template.setTextArea(textArea); }
    void setAnimated(bool animated) { m_template.setAnimated(animated); }

    // In a section that does not fit: returns false and changes nothing. Otherwise fills the template
    // (the tooltip's character references decoded), appends a copy and returns true; the object kind and the
    // flags stay as set before.
    bool addMethod(const QString &name, const QString &title, const QString &tooltip,
                   const QStringList &argumentTypes, const QStringList &argumentNames,
                   const CScriptMethod::MinMaxList &minMax);

private:
    QVector<CScriptMethod> *m_out;
    CScriptMethod m_template;
};
