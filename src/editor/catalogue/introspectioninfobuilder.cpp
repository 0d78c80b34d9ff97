/*
 * Tracks whether the current section fits the request. Type and sub-object changes are written
 * into the derived builder's template, then compatibility is recomputed, so the request has to be
 * set before the first section.
 */
#include "introspectioninfobuilder.h"

void IntrospectionInfoBuilder::setRequestedSpec(const CScriptObjectSpec &spec)
{
    m_requestedSpec = spec;
    m_compatible = false;
}

void IntrospectionInfoBuilder::setType(int type, int subType)
{
    const CEnums::ObjectType requested = m_requestedSpec.type();
    // If a block is requested, a page-item section is stored as Block, and its entries carry that
    // type.
    if (type == CEnums::PageItem && (requested == CEnums::BlockGroup || requested == CEnums::Block))
        type = requested;
    CScriptObjectSpec &spec = currentSpecRef();
    // The type goes first because the sub-type is accepted or refused against it.
    spec.setType(CEnums::ObjectType(type));
    spec.setSubType(subType);
    updateCompatible();
}

void IntrospectionInfoBuilder::setSubObject(int subObject)
{
    currentSpecRef().setSubObject(CEnums::SubObject(subObject));
    updateCompatible();
}

void IntrospectionInfoBuilder::updateCompatible()
{
    m_compatible = currentSpec().isCompatible(m_requestedSpec);
}
