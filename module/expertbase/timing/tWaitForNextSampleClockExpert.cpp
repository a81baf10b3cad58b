/*
 * Blocks the caller until the next sample clock by sending one of two control operations through
 * the task facade. The time-out remembered from the previous call decides which: an equal one
 * sends the short form, any other is converted to milliseconds and sent along. Lateness is then
 * read from the status code that the control call left.
 */
#include "module/expertbase/timing/tWaitForNextSampleClockExpert.h"

#include <cmath>
#include <limits>

#include "module/expertbase/channels/channelFunctions.h"
#include "module/expertbase/sourcePaths.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusDescriptions.h"
#include "platform/joltu/controlParameterBlocks.h"

namespace nReportItems = nQVTARNR100::nReportItems;

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::nQVKOALA_1_0::setStatus;

using nQVTARNR100::kStatusNullObject;
constexpr int32_t kStatusBadTimeout = -200453;
constexpr int32_t kStatusWaitFailed = -88700;
constexpr int32_t kStatusWaitWithTimeoutFailed = -200475;
constexpr uint32_t kWaitForever = 0xFFFFFFFFu;
constexpr uint32_t kLateSampleMask = 0x33380;

void reportBadTimeout(double seconds, nQVTRAX100::tStatus2& status) {
  nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription description;
  addDoubleReportItem(description, nReportItems::kTimeout, seconds);
  setStatus(status, kStatusBadTimeout, kWaitForNextSampleClockExpertPath, __LINE__, &description);
}

// Tests the code and its negation, so a warning and an error of the same magnitude both count as
// late. The negation is done on unsigned values, where even the smallest int32_t cannot overflow.
uint32_t isLateCode(int32_t code) noexcept {
  const uint32_t c = static_cast<uint32_t>(code);
  return (c & kLateSampleMask) == kLateSampleMask || ((0u - c) & kLateSampleMask) == kLateSampleMask ? 1 : 0;
}

}  // namespace

uint32_t convertTimeout(double seconds, nQVTRAX100::tStatus2& status) {
  // Both unlimited forms are taken out first: -1.0 would fail the sign test below, and infinity
  // the upper limit.
  if (seconds == -1.0 || seconds == std::numeric_limits<double>::infinity()) return kWaitForever;
  // Negated so that NaN, for which every ordered comparison is false, is refused together with the
  // negative values.
  if (!(seconds >= 0.0)) {
    reportBadTimeout(seconds, status);
    return 0;
  }
  // Rounded up so that a short wait does not shrink to none: 0.0001 s is 0.1 ms and becomes 1 ms,
  // while 0 stays 0.
  const double milliseconds = std::ceil(seconds * 1000.0);
  // The largest finite wait is 4294967294 ms; the next value is the one that means no limit.
  if (milliseconds < 4294967295.0) return static_cast<uint32_t>(milliseconds);
  reportBadTimeout(seconds, status);
  return 0;
}

tWaitForNextSampleClockExpert::tWaitForNextSampleClockExpert(nQVQATA200::iTaskFacade* controlTarget,
                                                             nQVTRAX100::tStatus2& status)
    : mControlTarget(controlTarget) {
  // Both operations start with the identifier 0xFFFFFFFF, which setControlTarget replaces with
  // that of the real primitive.
  if (status.isNotFatal()) mWait = {0xFFFFFFFFu, kWaitForNextSampleClockCode};
  if (status.isNotFatal()) mWaitWithTimeout = {0xFFFFFFFFu, kWaitForNextSampleClockWithTimeoutCode};
  // Differs from every time-out convertTimeout accepts, so unless setControlTarget stores another
  // value, a first valid wait carries its time-out.
  mLastTimeout = -10.0;
}

void tWaitForNextSampleClockExpert::waitForNextSampleClock(double timeout, uint32_t* isLate,
                                                           nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (mControlTarget == nullptr) {
    // The factory's object has nobody to send the wait to.
    setStatus(status, kStatusNullObject, kWaitForNextSampleClockExpertPath, __LINE__);
    return;
  }
  // An exact comparison is enough, as it only detects a repeated argument. NaN equals nothing, so
  // it goes through the conversion each time.
  if (timeout == mLastTimeout) {
    mControlTarget->control(mWait, nullptr, nullptr, status);
  } else {
    const uint32_t milliseconds = convertTimeout(timeout, status);
    nQVOBLA100::tFixedSizeControlParameterBlock block(4, status);
    nQVOBLA100::tDelegatingControlParameterBlock cursor(&block);
    cursor.writeU32(milliseconds, status);
    mLastTimeout = timeout;
    mControlTarget->control(mWaitWithTimeout, &block, nullptr, status);
    if (status.getCode() == kStatusWaitFailed) {
      // The general wait failure is cleared first, so that the code specific to a wait with a
      // time-out takes its place.
      status.clear();
      setStatus(status, kStatusWaitWithTimeoutFailed, kWaitForNextSampleClockExpertPath, __LINE__);
    }
    if (status.isFatal()) return;
  }
  if (isLate != nullptr) *isLate = isLateCode(status.getCode());
}

}  // namespace nQVTARNX100

QV_REGISTER_CLASS(nQVTARNX100::tWaitForNextSampleClockExpert, "nQVTARNX100::tWaitForNextSampleClockExpert",
                  QV_MODULE_BASES(), QV_PLATFORM_BASES(nQVQATA200::iWaitForNextSampleClockExpert));
