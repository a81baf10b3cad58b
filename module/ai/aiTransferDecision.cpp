#include "module/ai/aiTransferDecision.h"

#include <algorithm>

#include "module/ai/aiSourcePaths.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "module/runtime/status/statusDescriptions.h"
#include "platform/vtxfu/quib/providerInterfaces.h"

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::kStatusInternalError;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTARNR100::nQVKOALA_1_0::tConflictingAttributesStatusDescription;
using nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription;

constexpr uint32_t kBusTypeWithoutDescriptorRecord = 9;

constexpr uint32_t kTimingTypeID = 0x1347;
constexpr uint32_t kSampleModeID = 0x1300;
constexpr uint32_t kBufferSizeID = 0x186C;
constexpr uint32_t kMechanismID = 0x1821;
constexpr uint32_t kUserModeID = 0x188C;
constexpr uint32_t kConditionID = 0x188B;
constexpr uint32_t kBlockSizeID = 0x230C;
constexpr uint32_t kID2A8E = 0x2A8E;
constexpr uint32_t kID3000 = 0x3000;

constexpr int32_t kSampleModeSinglePoint = 12522;
constexpr int32_t kConditionOnBlock = 12577;

constexpr int32_t kReportItemPropertyID = 43;
constexpr int32_t kReportItemRelatedProperty = 122;

// The codes of the decision.
constexpr int32_t kStatusBlockWithoutCondition = -200944;
constexpr int32_t kStatusConditionWithoutBlock = -200943;
constexpr int32_t kStatusRequestCountMechanism = -200945;
constexpr int32_t kStatusNotOnThisBus = -201262;
constexpr int32_t kStatusTimedUnbufferedUSB = -201025;
constexpr int32_t kStatusBufferedProgrammedIOUSB = -201026;
constexpr int32_t kStatusUntimedWithMechanism = -200218;
constexpr int32_t kStatusAutoBufferedUserMode = -200260;
constexpr int32_t kStatusUnbufferedWithBufferOption = -200455;
constexpr int32_t kStatusBufferedUserMode = -200215;
constexpr int32_t kStatusBufferedUntimed = -200217;
constexpr int32_t kStatusBufferedProgrammedIO = -200847;
constexpr int32_t kStatusBufferedSinglePoint = -200690;
constexpr int32_t kStatusUnbufferedInterrupts = -200845;
constexpr int32_t kStatusSinglePointProgrammedIO = -201329;
constexpr int32_t kStatusNoUnbufferedDMA = -200734;

// A property error names its attribute as a property-identifier item.
void propertyError(int32_t code, int32_t item, uint32_t attributeID, nQVTRAX100::tStatus2& status) {
  tGenericStatusDescription description;
  nQVTRAX100::tPropertyIDReportable property(attributeID, description.itemStatus);
  description.addReportItem(item, property, description.itemStatus);
  setStatus(status, code, kAIDeviceExpertPath, __LINE__, &description);
}

// A flag of the product data, read through its check (-50150 when the data
// does not give it).
bool givenFlag(const nQVTARNRLP100::tGiven<uint8_t>& flag, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return false;
  if (!flag.isGiven()) {
    setStatus(status, kStatusInternalError, kAIDeviceExpertPath, __LINE__);
    return false;
  }
  return flag.value != 0;
}

}  // namespace

bool isUSBLikeBus(const nQVTARNRLP100::tProductDescriptorRecord& product) noexcept {
  return product.busDescriptor != nullptr && (product.busDescriptor->busType == nQVTARNRLP100::kBusTypeUSB ||
                                              product.busDescriptor->busType == kBusTypeWithoutDescriptorRecord);
}

uint64_t defaultAIBufferSize(bool continuous, const f64k& requestedRate, uint64_t samplesPerChannel, bool usbLikeBus,
                             nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return 0;
  uint64_t size = samplesPerChannel;
  if (continuous) {
    const uint64_t byRate =
        requestedRate.known ? nQVQUIB200::getDefaultContinuousBufferSize(requestedRate.value, status) : 10000;
    size = std::max(byRate, samplesPerChannel);
  }
  return std::max<uint64_t>(size, usbLikeBus ? 34 : 2);
}

void decideAITransfer(const nQVTARNRLP100::tProductDescriptorRecord& product, const tAITransferPass& pass,
                      tAITransferDecision& decision, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const nQVTARNRLP100::tBusDescriptor* bus = product.busDescriptor;
  const nQVTARNRLP100::tAICaps* ai = product.aiCaps;
  if (bus == nullptr || ai == nullptr) {
    setStatus(status, kStatusInternalError, kAIDeviceExpertPath, __LINE__);
    return;
  }
  const bool usbLike = isUSBLikeBus(product);

  // 1 to 3: the user-mode value and the mechanism.
  decision.value188C = pass.set188C ? pass.value188C : 0;
  int32_t mechanism = pass.mechanism == kMechanismInterrupts ? kMechanismDMA : pass.mechanism;
  if (!pass.mechanismSet) {
    if (!pass.timed) {
      mechanism = kMechanismProgrammedIO;
    } else if (pass.bufferRequest == kTransferUnbuffered || pass.singlePoint) {
      // 0x186C set to 0, or single point: DMA where the product has it.
      const bool dma = pass.singlePoint && givenFlag(ai->flags.dma, status);
      mechanism = dma ? kMechanismDMA : kMechanismProgrammedIO;
    } else if (bus->usbTransferRecord != nullptr) {
      mechanism = kMechanismUSBBulk;
    } else {
      mechanism = bus->transferResourceWord != 0 ? kMechanismDMA : kMechanismInterrupts;
    }
    if (status.isFatal()) return;
  }
  decision.mechanism = mechanism;

  // 4: the request-count rules.
  if (ai->flags.requestCount != 0) {
    if (pass.set230C && !pass.set188B) {
      propertyError(kStatusBlockWithoutCondition, kReportItemRelatedProperty, kConditionID, status);
      return;
    }
    if (pass.value188B == kConditionOnBlock && !pass.set230C) {
      propertyError(kStatusConditionWithoutBlock, kReportItemRelatedProperty, kBlockSizeID, status);
      return;
    }
    if ((pass.set230C || pass.value188B == kConditionOnBlock) && mechanism != kMechanismDMA) {
      propertyError(kStatusRequestCountMechanism, kReportItemPropertyID, kMechanismID, status);
      return;
    }
  }
  // 5: options of the USB path only.
  if (bus->busType != nQVTARNRLP100::kBusTypeUSB) {
    if (pass.set2A8E) return propertyError(kStatusNotOnThisBus, kReportItemPropertyID, kID2A8E, status);
    if (pass.set3000) return propertyError(kStatusNotOnThisBus, kReportItemPropertyID, kID3000, status);
  }

  uint32_t kind = pass.bufferRequest;
  bool decided = false;
  // 7: the USB-like buses.
  if (usbLike) {
    tConflictingAttributesStatusDescription description;
    if (pass.timed && kind == kTransferUnbuffered) {
      description.addConflictingEnumAttribute(kTimingTypeID, pass.timingType);
      description.addConflictingU64Attribute(kBufferSizeID, pass.bufferSize);
      setStatus(status, kStatusTimedUnbufferedUSB, kAIDeviceExpertPath, __LINE__, &description);
      return;
    }
    if (pass.timed && kind != kTransferUnbuffered && mechanism == kMechanismProgrammedIO) {
      description.addConflictingEnumAttribute(kTimingTypeID, pass.timingType);
      description.addConflictingEnumAttribute(kMechanismID, mechanism);
      setStatus(status, kStatusBufferedProgrammedIOUSB, kAIDeviceExpertPath, __LINE__, &description);
      return;
    }
    if (!pass.timed && kind == kTransferUnbuffered && mechanism != kMechanismProgrammedIO) {
      description.addConflictingEnumAttribute(kTimingTypeID, pass.timingType);
      description.addConflictingEnumAttribute(kMechanismID, mechanism);
      setStatus(status, kStatusUntimedWithMechanism, kAIDeviceExpertPath, __LINE__, &description);
      return;
    }
    decided = !pass.timed && kind == kTransferUnbuffered;
  }
  // 8: an undecided kind.
  if (!decided && kind == kTransferUndecided) {
    if (!pass.timed) {
      kind = kTransferUnbuffered;
    } else if (mechanism != kMechanismProgrammedIO && !pass.singlePoint) {
      decision.bufferSize = defaultAIBufferSize(pass.continuous, pass.requestedRate, pass.samplesPerChannel, usbLike,
                                                status);
      decision.bufferSizeChosen = status.isNotFatal();
      kind = kTransferBuffered;
      if (decision.value188C != 0 && !givenFlag(bus->bufferedUserMode, status) && status.isNotFatal()) {
        tConflictingAttributesStatusDescription description;
        description.addConflictingU32Attribute(kUserModeID, decision.value188C);
        description.addConflictingEnumAttribute(kMechanismID, mechanism);
        description.addConflictingEnumAttribute(kTimingTypeID, pass.timingType);
        description.addConflictingWStringAttribute(kBufferSizeID, nQVSTL100::tWString(u"-"));
        setStatus(status, kStatusAutoBufferedUserMode, kAIDeviceExpertPath, __LINE__, &description);
        return;
      }
      if (status.isFatal()) return;
    } else {
      if (pass.set2A8E) return propertyError(kStatusUnbufferedWithBufferOption, kReportItemPropertyID, kID2A8E, status);
      if (pass.set3000) return propertyError(kStatusUnbufferedWithBufferOption, kReportItemPropertyID, kID3000, status);
      kind = kTransferUnbuffered;
      decision.bufferSizeChosen = true;
      decision.bufferSize = 0;
    }
  } else if (!decided && kind == kTransferBuffered) {
    // 9: a buffer the application asked for.
    tConflictingAttributesStatusDescription description;
    int32_t code = 0;
    if (decision.value188C != 0 && !givenFlag(bus->bufferedUserMode, status)) {
      description.addConflictingU64Attribute(kBufferSizeID, pass.bufferSize);
      description.addConflictingU32Attribute(kUserModeID, decision.value188C);
      code = kStatusBufferedUserMode;
    } else if (status.isNotFatal() && !pass.timed) {
      description.addConflictingU64Attribute(kBufferSizeID, pass.bufferSize);
      description.addConflictingEnumAttribute(kTimingTypeID, pass.timingType);
      code = kStatusBufferedUntimed;
    } else if (status.isNotFatal() && mechanism == kMechanismProgrammedIO) {
      description.addConflictingU64Attribute(kBufferSizeID, pass.bufferSize);
      description.addConflictingEnumAttribute(kMechanismID, mechanism);
      code = kStatusBufferedProgrammedIO;
    } else if (status.isNotFatal() && pass.singlePoint) {
      description.addConflictingU64Attribute(kBufferSizeID, pass.bufferSize);
      description.addConflictingEnumAttribute(kSampleModeID, kSampleModeSinglePoint);
      code = kStatusBufferedSinglePoint;
    }
    if (status.isFatal()) return;
    if (code != 0) {
      setStatus(status, code, kAIDeviceExpertPath, __LINE__, &description);
      return;
    }
  }
  decision.kind = kind;

  // 11: what an unbuffered task cannot have.
  if (kind == kTransferUnbuffered) {
    if (pass.set2A8E) return propertyError(kStatusUnbufferedWithBufferOption, kReportItemPropertyID, kID2A8E, status);
    if (pass.set3000) return propertyError(kStatusUnbufferedWithBufferOption, kReportItemPropertyID, kID3000, status);
    tConflictingAttributesStatusDescription description;
    int32_t code = 0;
    if (mechanism == kMechanismInterrupts) {
      description.addConflictingEnumAttribute(kMechanismID, mechanism);
      description.addConflictingU64Attribute(kBufferSizeID, pass.bufferSize);
      code = kStatusUnbufferedInterrupts;
    } else if (pass.singlePoint && mechanism == kMechanismProgrammedIO) {
      description.addConflictingEnumAttribute(kSampleModeID, kSampleModeSinglePoint);
      description.addConflictingEnumAttribute(kMechanismID, mechanism);
      code = kStatusSinglePointProgrammedIO;
    } else if (!pass.timed && mechanism != kMechanismProgrammedIO) {
      description.addConflictingEnumAttribute(kTimingTypeID, pass.timingType);
      description.addConflictingEnumAttribute(kMechanismID, mechanism);
      code = kStatusUntimedWithMechanism;
    }
    if (code != 0) {
      setStatus(status, code, kAIDeviceExpertPath, __LINE__, &description);
      return;
    }
    if (mechanism == kMechanismDMA && !givenFlag(ai->flags.unbufferedDMA, status) && status.isNotFatal()) {
      tGenericStatusDescription device;
      if (pass.deviceGUID != nullptr) device.addDeviceGUIDReportItem(*pass.deviceGUID);
      setStatus(status, kStatusNoUnbufferedDMA, kAIDeviceExpertPath, __LINE__, &device);
    }
  }
}

}  // namespace nQVTARNX100
