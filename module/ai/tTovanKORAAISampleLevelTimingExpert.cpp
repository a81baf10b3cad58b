/*
 * Narrows the sample clock's timebase choice to the onboard clock. The inherited selection runs
 * first and fills the cursors and the rate; the source it leaves in the timebase sub-expert is
 * then examined. A default source, or an onboard clock the application asked for by name, passes,
 * and anything else ends in an error that lists the property, the refused source and the accepted
 * one.
 */
#include "module/ai/tTovanKORAAISampleLevelTimingExpert.h"
#include "module/runtime/constants/attributeIDs.h"

#include "module/ai/aiSourcePaths.h"
#include "module/expertbase/caps/tTimebaseCaps.h"
#include "module/expertbase/channels/channelFunctions.h"
#include "module/expertbase/routes/tRouteExpert.h"
#include "module/expertbase/timing/tTimebaseSubExpert.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/registration/tokenCast.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusDescriptions.h"

namespace nQVTARNX100 {
namespace {

namespace nReportItems = nQVTARNR100::nReportItems;

using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription;

constexpr int32_t kStatusTimebaseNotAllowed = nQVTARNR100::kStatusValueOutOfRange;

}  // namespace

QV_REGISTER_CLASS(tTovanKORAAISampleLevelTimingExpert, "nQVTARNX100::tTovanKORAAISampleLevelTimingExpert",
                  QV_MODULE_BASES(tKORAAISampleLevelTimingExpert), QV_PLATFORM_BASES());

void tTovanKORAAISampleLevelTimingExpert::selectSampleClockTimebase(double maximumRate, const uint32_t** lowCursor,
                                                                    const uint32_t** highCursor, f64k* timebaseRate,
                                                                    nQVTRAX100::tStatus2& status) {
  tAISampleLevelTimingExpert::selectSampleClockTimebase(maximumRate, lowCursor, highCursor, timebaseRate, status);
  tTimebaseSubExpert* timebase = getTimebaseSubExpert();
  if (status.isFatal() || timebase == nullptr) return;
  // A source left at its default needs no check. The status is tested again because the query
  // itself can fail.
  if (timebase->isTimebaseSourceDefault(status) != 0 || status.isFatal()) return;
  // The onboard clock named by the application: the timebase's verification
  // has replaced it by the timebase it chose, which is the onboard one.
  nQVQATA200::tAttributeBase* attribute = mAttributeMap.getAttribute(nQVTARNR100::nAttributes::kTimebaseSource, status);
  // Without an attribute, requested stays null and the source is refused below.
  auto* requested = attribute != nullptr
                        ? nQVTARNR100::tokenCast<nQVQATA200::tAttribute<nQVVTXS100::tCaseInsensitiveBasicString>>(
                              static_cast<nQVHUXO100::tObject*>(attribute))
                        : nullptr;
  // The requested value is compared, not the one in effect, because verification may already have
  // replaced the latter.
  if (requested != nullptr &&
      (requested->getRequestedValue().empty() || requested->getRequestedValue() == kOnboardClockName)) {
    return;
  }
  tGenericStatusDescription description;
  // Problems met while building the text collect in the description's own status and stay apart
  // from the caller's.
  nQVTRAX100::tStatus2& items = description.itemStatus;
  description.addDeviceGUIDReportItem(mDevice);
  description.addNewline(items);
  addPropertyIDReportItem(description, nReportItems::kProperty, nQVTARNR100::nAttributes::kTimebaseSource);
  nQVSTL100::tWString source;
  timebase->getSourceTerminal(source, items);
  description.addWStringItem(nReportItems::kValue, source);
  description.addNewline(items);
  const char16_t* const* names = mTimebaseCaps != nullptr ? mTimebaseCaps->timebaseNames : nullptr;
  // Only the first name of the capability table is reported. The null tests cover a missing
  // capability record, a missing table and a table without a first entry.
  const nQVSTL100::tWString accepted(names != nullptr && names[0] != nullptr ? names[0] : u"");
  description.addWStringItem(nReportItems::kAllowedValues, accepted);
  setStatus(status, kStatusTimebaseNotAllowed, kTovanKORAAISampleLevelTimingExpertPath, __LINE__, &description);
}

}  // namespace nQVTARNX100
