/*
 * Builds a connection entry from an event on the source and an action on the target. The entry
 * refers to the two objects by type and id, while the specs of its methods carry the type alone.
 */
#include "ctestrules.h"

#include "tree/cbase.h"

namespace CTestRules {
CScriptEntry clickRule(const CBase *source, const CBase *target, bool animated)
{
    CScriptEntry rule(CScriptEntry::Connection);
    rule.setSource(CScriptObject(source->type(), CEnums::BaseSubObject, source->id()));
    rule.setTarget(CScriptObject(target->type(), CEnums::BaseSubObject, target->id()));
    CScriptMethod event(QStringLiteral("eventItemClicked"), {}, CScriptMethod::NotAnimated);
    event.objectSpecRef() = CScriptObjectSpec(source->type(), CEnums::BaseSubObject);
    rule.setEvent(event);
    // These are the parameter types of the action, not the coordinates.
    const QStringList positions = {QStringLiteral("double"), QStringLiteral("double")};
    CScriptMethod action(QStringLiteral("doActionSetPosition"), positions,
                         animated ? CScriptMethod::Animated : CScriptMethod::NotAnimated);
    action.objectSpecRef() = CScriptObjectSpec(target->type(), CEnums::BaseSubObject);
    rule.setAction(action);
    if (animated)
        rule.setAnimationType(1);
    return rule;
}
}
