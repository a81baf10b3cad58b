#include "module/ai/aiTransferDecision.h"
#include "module/runtime/constants/attributeIDs.h"

#include <algorithm>

#include "module/ai/aiSourcePaths.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "module/runtime/status/statusDescriptions.h"
#include "platform/vtxfu/quib/providerInterfaces.h"

namespace nQVTARNX100 {
namespace {

namespace nReportItems = nQVTARNR100::nReportItems;
namespace nValues = nQVTARNR100::nValues;

using nQVTARNR100::kStatusBufferedProgrammedIOUSB;
using nQVTARNR100::kStatusBufferedWithoutTiming;
using nQVTARNR100::kStatusInputNeedsBuffer;
using nQVTARNR100::kStatusInternalError;
using nQVTARNR100::kStatusNotOnThisBus;
using nQVTARNR100::kStatusSinglePointBuffered;
using nQVTARNR100::kStatusTimedUnbufferedUSB;
using nQVTARNR100::kStatusUntimedNeedsProgrammedIO;
using nQVTARNR100::kStatusUserMappingUnavailable;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTARNR100::nQVKOALA_1_0::tConflictingAttributesStatusDescription;
using nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription;

// The codes of the decision.
constexpr int32_t kStatusBlockWithoutCondition = -200944;
constexpr int32_t kStatusConditionWithoutBlock = -200943;
constexpr int32_t kStatusRequestCountMechanism = -200945;
constexpr int32_t kStatusAutoBufferedUserMode = -200260;
constexpr int32_t kStatusBufferedProgrammedIO = -200847;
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
                                              product.busDescriptor->busType == nQVTARNRLP100::kBusTypeOtherUSB);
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
  decision.transfer = pass.transfer;
  decision.transfer.userModeMapping = pass.transfer.userModeMappingSet != 0 ? pass.transfer.userModeMapping : 0;
  int32_t mechanism = pass.transfer.mechanism == nValues::kTransferMechanismInterrupts ? nValues::kTransferMechanismDMA
                                                                                       : pass.transfer.mechanism;
  if (pass.transfer.mechanismSet == 0) {
    if (!pass.timed) {
      mechanism = nValues::kTransferMechanismProgrammedIO;
    } else if (pass.bufferRequest == kTransferUnbuffered || pass.singlePoint) {
      // 0x186C set to 0, or single point: DMA where the product has it.
      const bool dma = pass.singlePoint && givenFlag(ai->flags.dma, status);
      mechanism = dma ? nValues::kTransferMechanismDMA : nValues::kTransferMechanismProgrammedIO;
    } else if (bus->usbTransferRecord != nullptr) {
      mechanism = nValues::kTransferMechanismUSBBulk;
    } else {
      mechanism =
          bus->transferResourceWord != 0 ? nValues::kTransferMechanismDMA : nValues::kTransferMechanismInterrupts;
    }
    if (status.isFatal()) return;
  }
  decision.transfer.mechanism = mechanism;

  // 4: the request-count rules.
  if (ai->flags.requestCount != 0) {
    if (pass.transfer.requestFIFOLevelSet && !pass.transfer.transferConditionSet) {
      propertyError(kStatusBlockWithoutCondition, nReportItems::kRelatedProperty,
                    nQVTARNR100::nAttributes::kDataTransferCondition, status);
      return;
    }
    if (pass.transfer.transferCondition == nValues::kInputConditionOnBlock && !pass.transfer.requestFIFOLevelSet) {
      propertyError(kStatusConditionWithoutBlock, nReportItems::kRelatedProperty,
                    nQVTARNR100::nAttributes::kRequestFIFOLevel, status);
      return;
    }
    if ((pass.transfer.requestFIFOLevelSet || pass.transfer.transferCondition == nValues::kInputConditionOnBlock) &&
        mechanism != nValues::kTransferMechanismDMA) {
      propertyError(kStatusRequestCountMechanism, nReportItems::kProperty,
                    nQVTARNR100::nAttributes::kDataTransferMechanism, status);
      return;
    }
  }
  // 5: options of the USB path only.
  if (bus->busType != nQVTARNRLP100::kBusTypeUSB) {
    if (pass.transfer.usbTransferSizeSet)
      return propertyError(kStatusNotOnThisBus, nReportItems::kProperty, nQVTARNR100::nAttributes::kUSBTransferSize,
                           status);
    if (pass.transfer.usbTransferCountSet)
      return propertyError(kStatusNotOnThisBus, nReportItems::kProperty, nQVTARNR100::nAttributes::kUSBTransferCount,
                           status);
  }

  uint32_t kind = pass.bufferRequest;
  bool decided = false;
  // 7: the USB-like buses.
  if (usbLike) {
    tConflictingAttributesStatusDescription description;
    if (pass.timed && kind == kTransferUnbuffered) {
      description.addConflictingEnumAttribute(nQVTARNR100::nAttributes::kSampleTimingType, pass.timingType);
      description.addConflictingU64Attribute(nQVTARNR100::nAttributes::kBufferSize, pass.bufferSize);
      setStatus(status, kStatusTimedUnbufferedUSB, kAIDeviceExpertPath, __LINE__, &description);
      return;
    }
    if (pass.timed && kind != kTransferUnbuffered && mechanism == nValues::kTransferMechanismProgrammedIO) {
      description.addConflictingEnumAttribute(nQVTARNR100::nAttributes::kSampleTimingType, pass.timingType);
      description.addConflictingEnumAttribute(nQVTARNR100::nAttributes::kDataTransferMechanism, mechanism);
      setStatus(status, kStatusBufferedProgrammedIOUSB, kAIDeviceExpertPath, __LINE__, &description);
      return;
    }
    if (!pass.timed && kind == kTransferUnbuffered && mechanism != nValues::kTransferMechanismProgrammedIO) {
      description.addConflictingEnumAttribute(nQVTARNR100::nAttributes::kSampleTimingType, pass.timingType);
      description.addConflictingEnumAttribute(nQVTARNR100::nAttributes::kDataTransferMechanism, mechanism);
      setStatus(status, kStatusUntimedNeedsProgrammedIO, kAIDeviceExpertPath, __LINE__, &description);
      return;
    }
    decided = !pass.timed && kind == kTransferUnbuffered;
  }
  // 8: an undecided kind.
  if (!decided && kind == kTransferUndecided) {
    if (!pass.timed) {
      kind = kTransferUnbuffered;
    } else if (mechanism != nValues::kTransferMechanismProgrammedIO && !pass.singlePoint) {
      decision.bufferSize =
          defaultAIBufferSize(pass.continuous, pass.requestedRate, pass.samplesPerChannel, usbLike, status);
      decision.bufferSizeChosen = status.isNotFatal();
      kind = kTransferBuffered;
      if (decision.transfer.userModeMapping != 0 && !givenFlag(bus->bufferedUserMode, status) && status.isNotFatal()) {
        tConflictingAttributesStatusDescription description;
        description.addConflictingU32Attribute(nQVTARNR100::nAttributes::kUserModeMapping,
                                               decision.transfer.userModeMapping);
        description.addConflictingEnumAttribute(nQVTARNR100::nAttributes::kDataTransferMechanism, mechanism);
        description.addConflictingEnumAttribute(nQVTARNR100::nAttributes::kSampleTimingType, pass.timingType);
        description.addConflictingWStringAttribute(nQVTARNR100::nAttributes::kBufferSize, nQVSTL100::tWString(u"-"));
        setStatus(status, kStatusAutoBufferedUserMode, kAIDeviceExpertPath, __LINE__, &description);
        return;
      }
      if (status.isFatal()) return;
    } else {
      if (pass.transfer.usbTransferSizeSet)
        return propertyError(kStatusInputNeedsBuffer, nReportItems::kProperty,
                             nQVTARNR100::nAttributes::kUSBTransferSize, status);
      if (pass.transfer.usbTransferCountSet)
        return propertyError(kStatusInputNeedsBuffer, nReportItems::kProperty,
                             nQVTARNR100::nAttributes::kUSBTransferCount, status);
      kind = kTransferUnbuffered;
      decision.bufferSizeChosen = true;
      decision.bufferSize = 0;
    }
  } else if (!decided && kind == kTransferBuffered) {
    // 9: a buffer the application asked for.
    tConflictingAttributesStatusDescription description;
    int32_t code = 0;
    if (decision.transfer.userModeMapping != 0 && !givenFlag(bus->bufferedUserMode, status)) {
      description.addConflictingU64Attribute(nQVTARNR100::nAttributes::kBufferSize, pass.bufferSize);
      description.addConflictingU32Attribute(nQVTARNR100::nAttributes::kUserModeMapping,
                                             decision.transfer.userModeMapping);
      code = kStatusUserMappingUnavailable;
    } else if (status.isNotFatal() && !pass.timed) {
      description.addConflictingU64Attribute(nQVTARNR100::nAttributes::kBufferSize, pass.bufferSize);
      description.addConflictingEnumAttribute(nQVTARNR100::nAttributes::kSampleTimingType, pass.timingType);
      code = kStatusBufferedWithoutTiming;
    } else if (status.isNotFatal() && mechanism == nValues::kTransferMechanismProgrammedIO) {
      description.addConflictingU64Attribute(nQVTARNR100::nAttributes::kBufferSize, pass.bufferSize);
      description.addConflictingEnumAttribute(nQVTARNR100::nAttributes::kDataTransferMechanism, mechanism);
      code = kStatusBufferedProgrammedIO;
    } else if (status.isNotFatal() && pass.singlePoint) {
      description.addConflictingU64Attribute(nQVTARNR100::nAttributes::kBufferSize, pass.bufferSize);
      description.addConflictingEnumAttribute(nQVTARNR100::nAttributes::kAcquisitionType,
                                              nValues::kAcquisitionHardwareTimedSinglePoint);
      code = kStatusSinglePointBuffered;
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
    if (pass.transfer.usbTransferSizeSet)
      return propertyError(kStatusInputNeedsBuffer, nReportItems::kProperty, nQVTARNR100::nAttributes::kUSBTransferSize,
                           status);
    if (pass.transfer.usbTransferCountSet)
      return propertyError(kStatusInputNeedsBuffer, nReportItems::kProperty,
                           nQVTARNR100::nAttributes::kUSBTransferCount, status);
    tConflictingAttributesStatusDescription description;
    int32_t code = 0;
    if (mechanism == nValues::kTransferMechanismInterrupts) {
      description.addConflictingEnumAttribute(nQVTARNR100::nAttributes::kDataTransferMechanism, mechanism);
      description.addConflictingU64Attribute(nQVTARNR100::nAttributes::kBufferSize, pass.bufferSize);
      code = kStatusUnbufferedInterrupts;
    } else if (pass.singlePoint && mechanism == nValues::kTransferMechanismProgrammedIO) {
      description.addConflictingEnumAttribute(nQVTARNR100::nAttributes::kAcquisitionType,
                                              nValues::kAcquisitionHardwareTimedSinglePoint);
      description.addConflictingEnumAttribute(nQVTARNR100::nAttributes::kDataTransferMechanism, mechanism);
      code = kStatusSinglePointProgrammedIO;
    } else if (!pass.timed && mechanism != nValues::kTransferMechanismProgrammedIO) {
      description.addConflictingEnumAttribute(nQVTARNR100::nAttributes::kSampleTimingType, pass.timingType);
      description.addConflictingEnumAttribute(nQVTARNR100::nAttributes::kDataTransferMechanism, mechanism);
      code = kStatusUntimedNeedsProgrammedIO;
    }
    if (code != 0) {
      setStatus(status, code, kAIDeviceExpertPath, __LINE__, &description);
      return;
    }
    if (mechanism == nValues::kTransferMechanismDMA && !givenFlag(ai->flags.unbufferedDMA, status) &&
        status.isNotFatal()) {
      tGenericStatusDescription device;
      if (pass.deviceGUID != nullptr) device.addDeviceGUIDReportItem(*pass.deviceGUID);
      setStatus(status, kStatusNoUnbufferedDMA, kAIDeviceExpertPath, __LINE__, &device);
    }
  }
}

}  // namespace nQVTARNX100
