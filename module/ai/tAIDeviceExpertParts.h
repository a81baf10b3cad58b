// What the files of the AI device expert share: the figures of one
// verification pass and the status codes, attribute identifiers and control
// codes the expert names.
#pragma once

#include <cstdint>

#include "module/ai/aiTransferDecision.h"
#include "module/ai/tAIDeviceExpert.h"
#include "module/ai/tAITimingVerification.h"
#include "module/expertbase/toolbox/f64k.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/status/statusCodes.h"

namespace nQVTARNX100 {

namespace nAIDeviceExpertValues {

using nQVTARNR100::kStatusTooLarge;
using nQVTARNR100::kStatusWaitModeBuffered;

inline constexpr int32_t kStatusBufferedWithInterrupts = nQVTARNR100::kStatusNotSupported;
inline constexpr int32_t kStatusNoUserModeTransfer = -201351;
inline constexpr int32_t kStatusWaitModeNotAllowed = nQVTARNR100::kStatusSinglePointWaitMode;
inline constexpr int32_t kStatusPretriggerWithProgrammedIO = nQVTARNR100::kStatusValueOutOfRange;
inline constexpr int32_t kStatusTimedUserMode = -201331;
inline constexpr int32_t kStatusPretriggerWithoutSamples = -200864;
inline constexpr int32_t kStatusAcquisitionExceedsFIFO = -200865;
inline constexpr int32_t kStatusBufferNotMultiple = nQVTARNR100::kStatusTransferSizeNotMultiple;
inline constexpr int32_t kStatusNoRate = nQVTARNR100::kStatusValueUnset;

inline constexpr uint32_t kHeldDeviceWordID = 0x22C7;
inline constexpr uint32_t kPretriggerID = 0x1419;

// The transfer condition a buffered task hands on unless it asks for another.
inline constexpr int32_t kConditionDefault = nQVTARNR100::nValues::kInputConditionNotEmpty;

}  // namespace nAIDeviceExpertValues

// The figures of one verification pass.  The scan list fills the timing
// verification's inputs, the timing expert its outputs.
struct tAIDeviceExpert::tPass {
  tAITimingVerification timing;
  tAITaskWideRecord taskWide;
  tAIAnalogTriggerRecord analogTrigger;
  tAIAnalogTriggerRecord* analogTriggerPointer = nullptr;
  uint32_t filterSwitch = 0;  // the channels' filter switch, handed to the timing expert
  bool timed = false;
  int32_t timingType = 0;
  // The transfer values as the decision settled them; the transfer commits
  // adjust them and the channels get them back.  Read from here, not from
  // the task-wide record, once the decision is made.
  tAITransferValues transfer;
};

}  // namespace nQVTARNX100
