/*
 * Hands the start, pause and reference trigger filter lines to the filter-line manager, then lets
 * the base class carry on with the same status.
 */
#include "module/ai/tKORAAISampleLevelTimingExpert.h"

#include "module/ai/aiSourcePaths.h"

namespace nQVTARNX100 {

QV_REGISTER_CLASS(tKORAAISampleLevelTimingExpert, "nQVTARNX100::tKORAAISampleLevelTimingExpert",
                  QV_MODULE_BASES(tAISampleLevelTimingExpert), QV_PLATFORM_BASES());

void tKORAAISampleLevelTimingExpert::specifyTriggerFilterLines(nQVTRAX100::tStatus2& status) {
  nQVKORAX100::iFilterLineManager* manager = getFilterLineManager();
  if (manager != nullptr && status.isNotFatal()) {
    mParts.specifyTriggerFilterLines(*manager, mFilterOnlyWhenEnabled, mStartFilterLine, mPauseFilterLine,
                                     mReferenceFilterLine, kKORAAISampleLevelTimingExpertPath, status);
  }
  // Runs without a manager and after a fatal status too, so the base step is never skipped.
  tAISampleLevelTimingExpert::specifyTriggerFilterLines(status);
}

}  // namespace nQVTARNX100
