// The device node of the clocked digital line tree: where the channel
// groups, the device expert, the timing experts and the stream builders of
// one task meet.
#pragma once

#include <cstdint>

#include "module/dio/tCDIOLineNode.h"
#include "module/expertbase/settings/unsetWords.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/registration/brokerClass.h"
#include "platform/korau/digitalFilterLines.h"
#include "platform/stl/tVector.h"
#include "platform/wixou/tLineTree.h"

namespace nQVTARNX100 {

// A value of a channel-group attribute and whether an application set it
// on any channel of the group.
struct tGroupValue {
  uint32_t value = 0;
  uint32_t setByUser = 0;
};

class tCDIODeviceNode : public nQVWIXO100::tDeviceNode {
 public:
  QV_EXTENDS_PLATFORM_CLASS(tCDIODeviceNode, nQVWIXO100::tDeviceNode);

  // Reserves room for 32 input and 16 trigger filter specifications;
  // -50352 when it cannot.
  explicit tCDIODeviceNode(nQVTRAX100::tStatus2& status) noexcept;
  ~tCDIODeviceNode() override;

  // Appends the filter specification of a line: an input filter line on
  // subdevice 0, a trigger filter line elsewhere.  A full list doubles
  // (one element when empty); -50352 when it cannot grow.
  void addFilterLine(uint32_t subdevice, uint32_t lineNumber, const tLineAttributes& attributes,
                     nQVTRAX100::tStatus2& status);
  // The values one task's compile gives the node, back as a new node holds
  // them, so that a compile starts from none of an earlier task's.  What
  // lives from compile to compile stays: the property flag, the stream
  // kind, the change-detection primitive of the stream builder, the group
  // values the channel group gives at each compile and the filter lines.
  void resetTaskValues() noexcept;

  uint32_t propertyFlag = 0;
  uint32_t streamKind = 0;
  uint64_t bufferSize = 0;
  uint32_t acquisitionType = nQVTARNR100::nValues::kAcquisitionFinite;
  uint64_t samplesPerChannel = 0;
  uint32_t pretriggerSamples = 0;
  uint32_t regenerationFlag = 0;
  uint32_t overwriteFlag = 0;
  double sampleClockRate = 0.0;
  uint64_t inputTransferRequestSize = 0;
  uint64_t outputTransferRequestSize = 0;
  uint32_t waitMode = nQVTARNR100::nValues::kWaitModeYield;
  uint32_t waitTimeMilliseconds = 0;
  tGroupValue inputTransferMechanism{nQVTARNR100::nValues::kTransferMechanismDMA, 0};    // 0x2263
  tGroupValue inputTransferCondition{nQVTARNR100::nValues::kInputConditionNotEmpty, 0};  // 0x2264
  tGroupValue inputUSBTransferCount{0, 0};
  tGroupValue inputUSBTransferSize{0, 0};
  uint32_t referenceTriggerKind = nQVTARNR100::nValues::kReferenceTriggerKindNone;
  tGroupValue outputTransferMechanism{nQVTARNR100::nValues::kTransferMechanismDMA, 0};    // 0x2266
  tGroupValue outputTransferCondition{nQVTARNR100::nValues::kOutputConditionNotFull, 0};  // 0x2267
  tGroupValue outputUSBTransferCount{0, 0};
  tGroupValue outputUSBTransferSize{0, 0};
  uint32_t outputIsFinite = 0;
  uint64_t outputSamplesPerChannel = 0;
  tGroupValue outputOnboardOnly{0, 0};
  uint32_t changeDetectionPrimitiveID = kNoRuntimePrimitiveID;
  uint32_t changeDetectionDeployed = 0;
  // Entry p: the change-detection lines of port p outside the task.
  nQVSTL100::tVector<uint32_t> firstPortMasks;
  nQVSTL100::tVector<uint32_t> secondPortMasks;
  uint32_t lineValueCopy = 0xFFFFFFFF;
  uint32_t reserved = 0;
  nQVSTL100::tVector<nQVKORAX100::tDigitalInputFilterLineSpecification> inputFilterLines;
  nQVSTL100::tVector<nQVKORAX100::tDigitalTriggerFilterLineSpecification> triggerFilterLines;
  uint32_t configurationDefault = 0;
  uint32_t startCount = 0;
  uint32_t changeDetectionPortSettingsEnable = 1;
};

// The mask entry of port p of a per-port mask list; 0 where the list has
// no entry for the port.
inline uint32_t portMask(const nQVSTL100::tVector<uint32_t>& masks, uint32_t port) noexcept {
  return port < masks.size() ? masks[port] : 0;
}

}  // namespace nQVTARNX100
