// The builder of the property catalogue: an entry template whose object kind is the current section's and
// whose group, icon and text-area flag are builder state, and the caller's vector that receives a copy of the
// template for every entry of a fitting section.
#pragma once

#include "cintrospectionproperty.h"
#include "introspectioninfobuilder.h"

#include <QPair>
#include <QVector>

class IntrospectionPropertyInfoBuilder : public IntrospectionInfoBuilder
{
public:
    // out is the caller's and must outlive the builder.
    explicit IntrospectionPropertyInfoBuilder(QVector<CIntrospectionProperty> *out);

    CScriptObjectSpec &currentSpecRef() override { return m_template.spec; }
    CScriptObjectSpec currentSpec() const override { return m_template.spec; }

    // Template state, kept for every following entry until set again, whether or not the current section
    // fits; no section switch resets it. The group path comes translated.
    void setGroup(const QString &group) { m_template.group = group; }
    void setGroupIcon(const QString &icon) { m_template.groupIcon = icon; }
    void setTextArea(bool textArea) { m_template.textArea = textArea; }

    // In a section that does not fit: returns false and changes nothing. Otherwise stores name, title, type,
    // description, offered flag and range (minimum first) in the template, appends a copy and returns true;
    // object kind, group, icon and text-area flag stay as set before.
    bool addProperty(const QString &name, const QString &title, const QString &typeName,
                     const QString &description, bool scriptable, QPair<QVariant, QVariant> minMax);

private:
    QVector<CIntrospectionProperty> *m_out;
    CIntrospectionProperty m_template;
};
