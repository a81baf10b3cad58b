/*
 * Adds digital filtering of the convert clock and the triggers to the conversion-level timing
 * expert. Initialization reserves four filter lines, and specifyTriggerFilterLines later ties each
 * to the filter it needs. compileConvertClockRoute then chooses between the base class's plain
 * route and a route over the filter lines, and for the latter records both ends in mConvertFilter.
 * Each override calls its base version at a different point, and that order matters.
 */
#include "module/ai/tKORAAIConversionLevelTimingExpert.h"

#include "module/ai/aiSourcePaths.h"
#include "module/expertbase/toolbox/lookupTerminalNumber.h"
#include "module/runtime/constants/nameConstants.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "module/runtime/strings/nString.h"

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTRAX100::tStatus2;

}  // namespace

QV_REGISTER_CLASS(tKORAAIConversionLevelTimingExpert, "nQVTARNX100::tKORAAIConversionLevelTimingExpert",
                  QV_MODULE_BASES(tAIConversionLevelTimingExpert), QV_PLATFORM_BASES());

void tKORAAIConversionLevelTimingExpert::initializeAITiming(nQVQATA200::iTaskFacade* taskFacade,
                                                            nQVVTS000::IvtsObjectEZPtr device,
                                                            nQVSWERVE000::iRoutingFactory* routingFactory,
                                                            nQVSWERVE000::iTerminalUtilities* terminalUtilities,
                                                            const nQVHUXO100::tGUID& deviceGUID,
                                                            const nQVTARNRLP100::tProductDescriptorRecord* product,
                                                            uint32_t argument, tStatus2& status) {
  const nQVVTS000::IvtsObjectEZPtr held(device.get());
  // The base initialization runs first, and its failure keeps any line from being reserved.
  tAIConversionLevelTimingExpert::initializeAITiming(taskFacade, held, routingFactory, terminalUtilities, deviceGUID,
                                                     product, argument, status);
  nQVKORAX100::iFilterLineManager* manager = getFilterLineManager();
  // Having no manager is not an error: the four members keep kNoFilterLine and the expert goes on
  // without reserved lines.
  if (manager == nullptr || status.isFatal()) return;
  mConvertClockFilterLine = manager->reserveLine(status);
  mStartFilterLine = manager->reserveLine(status);
  mPauseFilterLine = manager->reserveLine(status);
  mReferenceFilterLine = manager->reserveLine(status);
}

void tKORAAIConversionLevelTimingExpert::specifyTriggerFilterLines(tStatus2& status) {
  nQVKORAX100::iFilterLineManager* manager = getFilterLineManager();
  if (manager != nullptr && status.isNotFatal()) {
    // The three triggers share one helper, which pairs each filter with the line reserved for it,
    // so the lines must be passed in the order start, pause, reference.
    mParts.specifyTriggerFilterLines(*manager, mFilterOnlyWhenEnabled, mStartFilterLine, mPauseFilterLine,
                                     mReferenceFilterLine, kKORAAIConversionLevelTimingExpertPath, status);
    // A convert clock without a source route has no terminal to filter, so it adds no
    // specification.
    if (status.isNotFatal() && mConvertSourceRoute) {
      tAITimingParts::addFilterSpecification(*manager, mConvertFilter, &mConvertSourceRoute->getSourceTerminal(),
                                             mConvertClockFilterLine, mFilterOnlyWhenEnabled, status);
    }
  }
  // Comes last because the base version resolves the lines, so the specifications above must
  // already be with the manager. It stands outside the test, so it also runs when there is no
  // manager.
  tAIConversionLevelTimingExpert::specifyTriggerFilterLines(status);
}

void tKORAAIConversionLevelTimingExpert::compileConvertClockRoute(tStatus2& status) {
  // A missing route or missing terminal utilities means there is nothing to compile, and the
  // status stays as it was.
  if (status.isFatal() || !mConvertSourceRoute || mTerminalUtilities == nullptr) return;
  // The convert clock's source terminal; a name that failed to allocate is refused.
  const tTerminalName source(mConvertSourceRoute->getSourceTerminal().getValue(status));
  if (status.isFatal()) return;
  if (source.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kKORAAIConversionLevelTimingExpertPath, __LINE__);
    return;
  }
  // Unfiltered, or from a terminal that filters by itself, the convert clock takes the plain route.
  const bool filtered =
      mConvertFilter.filterEnable1.getValue(status) != 0 || mConvertFilter.filterEnable2.getValue(status) != 0;
  // The terminal lookup runs only for a filtered clock, since an unfiltered one takes the plain
  // route whatever its source.
  if (!filtered || lookupTerminalNumber(source, mTerminalUtilities, mDevice, status) != 0) {
    tAIConversionLevelTimingExpert::compileConvertClockRoute(status);
    return;
  }
  // A lookup that failed and returned 0 falls through to here, and must not be read as "this
  // terminal has no filter".
  if (status.isFatal()) return;
  // Find where the source sits on the filter-line fabric.
  tFilterLine& sourceLine = mConvertFilter.filterSourceLine;
  // Only a source that is not the default one is split into device and terminal. The device is
  // written straight into the source line and used by the next lookup, so the source may sit on
  // another device than mDevice.
  if (mConvertSourceRoute->isDefaultSourceName(source, status) == 0) {
    nQVSTL100::tString narrow;
    mTerminalUtilities->decomposeTerminalName(source, mDevice, sourceLine.device, narrow, status);
    const nQVROVA220::tTerminalIdentifier id =
        mTerminalUtilities->getTerminalIdentifier(sourceLine.device, narrow, status);
    if (status.isFatal()) return;
    sourceLine.line = id.terminal;
  } else {
    // A default source has no terminal to look up, so its line is marked as none.
    sourceLine.line = nQVKORAX100::kNoFilterLine;
  }
  if (status.isFatal()) return;
  // The target line is "ai/ConvertClock" on this device.
  nQVSTL100::tString narrowTarget;
  nQVKOALA_1_0::nString::toNarrowString(kwAIConvertClock, narrowTarget, status);
  // The allocation is tested only after a good conversion, so an earlier error is not replaced by
  // the memory one.
  if (status.isNotFatal() && narrowTarget.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kKORAAIConversionLevelTimingExpertPath, __LINE__);
  }
  const nQVROVA220::tTerminalIdentifier own = mTerminalUtilities->getTerminalIdentifier(mDevice, narrowTarget, status);
  // Checked before the target line is written, so a failed lookup leaves both of its fields as
  // they were and no route is compiled.
  if (status.isFatal()) return;
  mConvertFilter.filterTargetLine.device = mDevice;
  mConvertFilter.filterTargetLine.line = own.terminal;
  // The inverted route from the source to the convert clock, as a filterable internal trigger.
  mConvertSourceRoute->compileInvertedRoute(source, tTerminalName(kwAIConvertClock), knFilterableInternalTrigger,
                                            status);
}

}  // namespace nQVTARNX100
