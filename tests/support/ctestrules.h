// Script rules for tests and benchmarks: a click on the source runs an action of the target, as the
// sample's own rule does.
#pragma once

#include "rules/cscriptentry.h"

class CBase;

namespace CTestRules {
// The target's action takes no arguments but the two positions of "doActionSetPosition"; an animated one
// gets animation type 1.
CScriptEntry clickRule(const CBase *source, const CBase *target, bool animated = false);
}
