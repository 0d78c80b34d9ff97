// The common part of the catalogue builders: a catalogue hands every section and every entry to a builder,
// and the builder keeps the entries of the sections that fit the object kind the catalogue was asked for.
// Builders are plain objects that live for one catalogue call.
#pragma once

#include "rules/cscriptobjectspec.h"

class IntrospectionInfoBuilder
{
public:
    IntrospectionInfoBuilder() = default;
    virtual ~IntrospectionInfoBuilder() = default;
    IntrospectionInfoBuilder(const IntrospectionInfoBuilder &) = delete;
    IntrospectionInfoBuilder &operator=(const IntrospectionInfoBuilder &) = delete;

    // The object kind of the current section, held by the derived builder's entry template.
    virtual CScriptObjectSpec &currentSpecRef() = 0;
    virtual CScriptObjectSpec currentSpec() const = 0;

    // The object kind entries must fit; the current section counts as not fitting until the next section
    // switch.
    void setRequestedSpec(const CScriptObjectSpec &spec);
    CScriptObjectSpec requestedSpec() const { return m_requestedSpec; }
    // Starts a section. A page-item section (6) takes the requested type when a group or a block is
    // requested. A sub-type the section's type refuses leaves the previous one; the sub-object stays.
    void setType(int type, int subType);
    // The section's sub-object; a value the section's type refuses leaves the previous one.
    void setSubObject(int subObject);
    // Whether the current section fits the requested object kind.
    bool isCompatible() const { return m_compatible; }

private:
    void updateCompatible();

    CScriptObjectSpec m_requestedSpec;
    bool m_compatible = false;
};
