/*
 * Logs one fixed line per sample decision, with no other effect.
 */
#include "monetization/remote/Decision.h"

#include "framework/A.h"

namespace Brindle {

void DecisionA::Execute() { A::Log("Test decision A."); }

void DecisionB::Execute() { A::Log("Test decision B."); }

} // namespace Brindle
