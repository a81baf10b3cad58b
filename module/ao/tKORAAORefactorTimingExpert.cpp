/*
 * Registers the expert under its string name with tAORefactorTimingExpert as module base, and puts
 * a step of its own ahead of the base class's trigger filter step.
 */
#include "module/ao/tKORAAORefactorTimingExpert.h"

#include "module/ao/aoSourcePaths.h"

namespace nQVTARNX100 {

QV_REGISTER_CLASS(tKORAAORefactorTimingExpert, "nQVTARNX100::tKORAAORefactorTimingExpert",
                  QV_MODULE_BASES(tAORefactorTimingExpert), QV_PLATFORM_BASES());

void tKORAAORefactorTimingExpert::specifyTriggerFilterLines(nQVTRAX100::tStatus2& status) {
  _specifyTriggerFilterLines(kKORAAORefactorTimingExpertPath, status);
  tAORefactorTimingExpert::specifyTriggerFilterLines(status);
}

}  // namespace nQVTARNX100
