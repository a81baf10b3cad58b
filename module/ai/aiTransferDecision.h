// How the samples of an AI task leave the device: the transfer kind
// (unbuffered, undecided, buffered) and the transfer mechanism decided from
// what the task asks, what its channels set and what the product allows,
// with the attribute values that cannot work together reported; and the
// buffer size chosen when a timed task is buffered automatically.
#pragma once

#include <cstdint>

#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/expertbase/toolbox/f64k.h"
#include "module/runtime/constants/frameworkValues.h"
#include "platform/huxou/tGUID.h"
#include "platform/traxu/tStatus2.h"

namespace nQVTARNX100 {

inline constexpr uint32_t kTransferUnbuffered = 0;
inline constexpr uint32_t kTransferUndecided = 1;
inline constexpr uint32_t kTransferBuffered = 2;

// The transfer values every channel of an AI task shares, each beside the
// flag that says it was set: the channels record them, the transfer decision
// settles the mechanism and the user-mode mapping, the transfer commits
// adjust the request size and the USB transfer count, and the digitizer
// hands the result back to every channel.  One record, handed on whole.
struct tAITransferValues {
  uint32_t mechanismSet = 0;
  int32_t mechanism = nQVTARNR100::nValues::kTransferMechanismProgrammedIO;
  uint32_t userModeMappingSet = 0;
  uint32_t userModeMapping = 0;
  uint32_t transferConditionSet = 0;
  int32_t transferCondition = nQVTARNR100::nValues::kInputConditionNotEmpty;
  uint32_t usbTransferSizeSet = 0;
  uint32_t usbTransferSize = 0;
  uint32_t usbTransferCountSet = 0;
  uint32_t usbTransferCount = 0;
  uint32_t requestFIFOLevelSet = 0;
  uint32_t requestFIFOLevel = 0;
};

// The figures of one verification pass the decision reads.
struct tAITransferPass {
  bool timed = false;        // the sample timing type is not on demand
  bool continuous = false;   // the acquisition type is not finite
  bool singlePoint = false;  // hardware-timed single point on a timed task
  int32_t timingType = nQVTARNR100::nValues::kSampleTimingOnDemand;
  // From the buffer size: 1 when it was not set, else 2 for a non-zero value,
  // 0 for 0.
  uint32_t bufferRequest = kTransferUndecided;
  uint64_t bufferSize = 0;     // the buffer size the task set
  tAITransferValues transfer;  // as the channels recorded them
  uint64_t samplesPerChannel = 0;
  f64k requestedRate;
  // The device for the descriptions that identify it; may be null.
  const nQVHUXO100::tGUID* deviceGUID = nullptr;
};

struct tAITransferDecision {
  uint32_t kind = kTransferUndecided;
  // The pass's transfer values with the mechanism and the user-mode mapping
  // settled.
  tAITransferValues transfer;
  // A buffer size chosen for a task buffered automatically.
  bool bufferSizeChosen = false;
  uint64_t bufferSize = 0;
};

// The decision; the first conflict or property error ends it with its
// code and a description of the attributes concerned.  A product value the
// data does not give but the decision needs: -50150.
void decideAITransfer(const nQVTARNRLP100::tProductDescriptorRecord& product, const tAITransferPass& pass,
                      tAITransferDecision& decision, nQVTRAX100::tStatus2& status);

// The buffer size of a task buffered automatically: continuous, the
// platform's default for the requested rate (10000 without one), at least
// the samples per channel; finite, the samples per channel; then at least
// 34 on a USB-like bus and 2 on any other.
uint64_t defaultAIBufferSize(bool continuous, const f64k& requestedRate, uint64_t samplesPerChannel, bool usbLikeBus,
                             nQVTRAX100::tStatus2& status);

// Bus types 4 and 9.
bool isUSBLikeBus(const nQVTARNRLP100::tProductDescriptorRecord& product) noexcept;

}  // namespace nQVTARNX100
