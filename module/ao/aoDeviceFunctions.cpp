/*
 * Divides the AO FIFO among a task's channels, multiplies per-channel counts within 32 bits, and
 * folds channel numbers into a 16-bit bank mask. The three functions keep no state and do not call
 * one another. The first two do nothing when the caller's status is already fatal, and they report
 * their own errors into it, so their results count only while it is not fatal. The mask function
 * has no failure case.
 */
#include "module/ao/aoDeviceFunctions.h"

#include "module/runtime/constants/attributeIDs.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "module/runtime/status/statusDescriptions.h"

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::kStatusTooLarge;
using nQVTARNR100::kStatusValueOutOfRange;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTRAX100::tStatus2;
namespace nReportItems = nQVTARNR100::nReportItems;

constexpr uint32_t kLineNoChannel = 3052;
constexpr uint32_t kLineTooManyChannels = 3054;
constexpr uint32_t kLineOutsideShare = 3068;
constexpr uint32_t kLineNotTheShare = 3105;

}  // namespace

tOnboardBuffer computeOnboardBufferSize(const nQVTARNRLP100::tAOCaps& ao, uint64_t channelCount,
                                        const uint64_t* requested, bool timingASIC, const nQVHUXO100::tGUID& device,
                                        tStatus2& status) {
  // Every error path returns these defaults, a share of 0 with both flags 1, so the flags mean
  // nothing after a failure. A requested size also leaves them at 1, because only the path without
  // a request works them out.
  tOnboardBuffer out;
  if (status.isFatal()) return out;
  if (channelCount == 0) {
    setStatus(status, nQVTARNR100::kStatusNullObject, kAORefactorDeviceExpertPath, kLineNoChannel);
    return out;
  }
  if (channelCount > 0xFFFFFFFFu) {
    setStatus(status, kStatusTooLarge, kAORefactorDeviceExpertPath, kLineTooManyChannels);
    return out;
  }
  // The division rounds down, and a FIFO smaller than the channel count gives a share of 0.
  const uint64_t share = ao.fifoSize / channelCount;
  if (requested == nullptr) {
    out.perChannel = share;
    out.fifoDivides = ao.fifoSize % channelCount != 0 ? 0 : 1;
    // Tested apart from the whole FIFO because one can divide when the other does not: 8190
    // samples over 2 channels divide evenly, but the half, 4095, leaves 1.
    out.halfFIFODivides = (ao.fifoSize / 2) % channelCount != 0 ? 0 : 1;
    return out;
  }
  const uint64_t value = *requested;
  if (timingASIC) {
    // With a share below 2 no request can pass, since the lower limit of 2 is then above the upper
    // one.
    if (value <= 1 || value > share) {
      // The items of a description still being made go to a status of their own.
      nQVTRAX100::tStatus2 rangeItems;
      nQVTARNR100::nQVKOALA_1_0::tContinuousRangeErrorDescription<uint64_t> description(
          value, nQVTARNR100::nAttributes::kOutputOnboardBuffer, 2, share, rangeItems);
      setStatus(status, kStatusValueOutOfRange, kAORefactorDeviceExpertPath, kLineOutsideShare, &description);
      return out;
    }
  } else if (value != share) {
    nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription description;
    description.addDeviceGUIDReportItem(device);
    description.addU32ReportItem(nReportItems::kProperty, nQVTARNR100::nAttributes::kOutputOnboardBuffer);
    description.addU32ReportItem(nReportItems::kValue, static_cast<uint32_t>(value));
    description.addU32ReportItem(nReportItems::kAllowedValues, static_cast<uint32_t>(share));
    setStatus(status, kStatusValueOutOfRange, kAORefactorDeviceExpertPath, kLineNotTheShare, &description);
    return out;
  }
  out.perChannel = value;
  return out;
}

uint32_t checkedChannelProduct(uint64_t perChannel, uint64_t channelCount, uint32_t line, tStatus2& status) {
  if (status.isFatal()) return 0;
  // Dividing the limit avoids forming a product that could wrap. For 3 channels the largest
  // accepted count is 1431655765, whose product is exactly 0xFFFFFFFF. Zero channels skip the
  // division and give 0.
  if (channelCount != 0 && perChannel > 0xFFFFFFFFu / channelCount) {
    setStatus(status, kStatusTooLarge, kAORefactorDeviceExpertPath, line);
    return 0;
  }
  return static_cast<uint32_t>(perChannel * channelCount);
}

uint16_t aoBankMask(std::span<const uint32_t> channelNumbers, uint32_t channelsPerBank) noexcept {
  const uint32_t perBank = channelsPerBank != 0 ? channelsPerBank : 1;
  uint32_t mask = 0;
  // Banks 16 apart share a bit. With 4 channels per bank, channels 0, 5 and 70 fall in banks 0, 1
  // and 17, which sets bits 0 and 1, a mask of 3.
  for (uint32_t n : channelNumbers) mask |= 1u << ((n / perBank) % 16);
  return static_cast<uint16_t>(mask);
}

}  // namespace nQVTARNX100
