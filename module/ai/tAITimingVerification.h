// One verification of an AI task's timing: what the AI device expert hands
// the timing expert (the scan list's figures and the channels' transfer
// choices) and what the timing expert hands back (the rates it settled on,
// the counts and codes the transfer commits need).  The device expert fills
// the inputs, calls tAITimingExpert::verifyTiming with the record and reads
// the outputs; the starting values of the outputs are what the device
// expert works with when the verification leaves a slot unwritten.
#pragma once

#include <cstdint>

#include "module/expertbase/toolbox/f64k.h"
#include "module/runtime/constants/frameworkValues.h"

namespace nQVTARNX100 {

class tAIDigitizerSubExpert;
struct tAIAnalogTriggerRecord;

struct tAITimingVerification {
  struct tInputs {
    // A buffer is asked for or may be chosen; to the settings strategy.
    bool buffered = false;
    uint32_t channelCount = 0;
    // 0 none, 1 synchronous-scanning protocols, 3 track-and-hold.
    uint32_t syncScanMode = 0;
    // The shortest convert period synchronous scanning needs; 0 for none.
    double syncConvertPeriod = 0.0;
    // The two track-and-hold times; the second, when not 0, is also the
    // default convert delay.
    double holdTimeA = 0.0;
    double holdTimeB = 0.0;
    // The channel an analog trigger takes its source from; null for none.
    const tAIAnalogTriggerRecord* analogTrigger = nullptr;
    // How often the scan list repeats; to the settings strategy.
    uint32_t repeatCount = 0;
    // The channels' data transfer condition (0x188B) and mechanism (0x1821).
    uint32_t transferCondition = static_cast<uint32_t>(nQVTARNR100::nValues::kInputConditionNotEmpty);
    uint32_t transferMechanism = static_cast<uint32_t>(nQVTARNR100::nValues::kTransferMechanismProgrammedIO);
    tAIDigitizerSubExpert* digitizer = nullptr;
  };
  struct tOutputs {
    // The convert delay in seconds and the convert clock rate; without a
    // value on a sample-level expert.
    f64k convertDelay;
    f64k convertRate;
    // The sample rate the verification works with.
    f64k rate;
    double maximumRate = 0.0;
    // The start count (0x190F).
    uint32_t startCount = 0;
    // 1 for hardware-timed single-point acquisition.
    uint32_t singlePoint = 0;
    uint32_t referenceTriggerKind = static_cast<uint32_t>(nQVTARNR100::nValues::kReferenceTriggerKindNone);
    // The timing settings' line value (0x2250, 0xFFFFFFFF for none) and the
    // signal code 0x224F maps to (0, 1 or 2).
    uint32_t lineValue = 0xFFFFFFFF;
    uint32_t signalCode = 0;
    // Samples per transfer request (0x2314).
    uint64_t transferRequestSize = 0;
  };

  tInputs inputs;
  tOutputs outputs;
};

}  // namespace nQVTARNX100
