// The abstract base of every AI timing expert.  It adds to the timing
// expert base the operations through which the AI device expert drives any
// AI timing expert: building the expert, the analog parts of its triggers,
// the verification of the timing, the sample clock's and the triggers'
// figures, and the commit and control operations of the input timing
// controller settings.  The concrete experts (the conversion-level and the
// sample-level expert) own the settings strategy; the helpers here hold
// what they share in using it.
#pragma once

#include "module/ai/tAITimingVerification.h"
#include "module/ai/tInputTimingSettingsStrategy.h"
#include "module/expertbase/timing/tTimingExpert.h"
#include "module/expertbase/triggers/analogTriggerGroups.h"

namespace nQVTARNX100 {

class tAITimingExpert : public tTimingExpert {
 public:
  QV_BROKER_CLASS(tAITimingExpert);

  tAITimingExpert() noexcept = default;
  ~tAITimingExpert() override = default;

  // Holds a reference to the device object for the whole call and runs the
  // base initialize with the same arguments.
  virtual void initializeBase(nQVQATA200::iTaskFacade* taskFacade, nQVVTS000::IvtsObjectEZPtr device,
                              nQVSWERVE000::iRoutingFactory* routingFactory,
                              nQVSWERVE000::iTerminalUtilities* terminalUtilities, const nQVHUXO100::tGUID& deviceGUID,
                              const nQVTARNRLP100::tProductDescriptorRecord* product, const iAttributeHash* hash,
                              const nQVSTL100::tWString& sampleClockTerminal, nQVTRAX100::tStatus2& status);
  // Builds the expert; the AI device expert passes
  // nQVTARNX100::kNoArgument as argument.
  virtual void initializeAITiming(nQVQATA200::iTaskFacade* taskFacade, nQVVTS000::IvtsObjectEZPtr device,
                                  nQVSWERVE000::iRoutingFactory* routingFactory,
                                  nQVSWERVE000::iTerminalUtilities* terminalUtilities,
                                  const nQVHUXO100::tGUID& deviceGUID,
                                  const nQVTARNRLP100::tProductDescriptorRecord* product, uint32_t argument,
                                  nQVTRAX100::tStatus2& status) = 0;
  // The analog sources of the start, reference and pause trigger, each null
  // unless the trigger is analog and its source is a channel of the task.
  virtual void getTriggerExperts(tChannelNameAttribute** start, tChannelNameAttribute** reference,
                                 tChannelNameAttribute** pause, nQVTRAX100::tStatus2& status) = 0;
  // Verifies the timing attributes for the record's inputs and writes the
  // figures the device expert needs into its outputs.
  virtual void verifyTiming(tAITimingVerification& verification, nQVTRAX100::tStatus2& status) = 0;
  // True for sample timing 10388 with no start trigger.
  virtual bool isFreeRunningSampleClock(nQVTRAX100::tStatus2& status) = 0;
  // The identifier of the input timing controller settings.
  virtual uint32_t getTimingSettingsPrimitiveID() = 0;
  // Commits the input timing controller settings; force resets the line
  // value and the signal code first, value is kept on USB with a pretrigger.
  virtual void commitTimingControllerSettings(uint32_t unused1, uint32_t force, uint32_t unused2, uint32_t value,
                                              nQVTRAX100::tStatus2& status) = 0;
  virtual bool hasConvertClock() = 0;
  virtual int32_t getSampleTimingType(nQVTRAX100::tStatus2& status) = 0;
  virtual int32_t getSampleMode(nQVTRAX100::tStatus2& status) = 0;
  // 10230 when there is no reference trigger.
  virtual int32_t getReferenceTriggerType(nQVTRAX100::tStatus2& status) = 0;
  // 0 for a reference trigger of type 10230; -50150 without one.
  virtual uint32_t getPretriggerSamples(nQVTRAX100::tStatus2& status) = 0;
  virtual uint64_t getSamplesPerChannel(nQVTRAX100::tStatus2& status) = 0;
  virtual void addAuxiliaryControlOperations(tControlOperationList& collector, nQVTRAX100::tStatus2& status) = 0;
  virtual void addAuxiliaryUncommitControlOperations(tControlOperationList& collector,
                                                     nQVTRAX100::tStatus2& status) = 0;

 protected:
  // What both concrete experts do in commitTimingControllerSettings: the
  // pretrigger of a reference trigger other than 10230 (else 0) gates the
  // value, then the strategy commits.
  void _commitTimingControllerSettings(tInputTimingSettingsStrategy& strategy, uint32_t force, uint32_t value,
                                       nQVTRAX100::tStatus2& status);
  // The strategy's start and stop operations, for the task's start and
  // stop; auxiliary and auxiliary uncommit operations (codes 4100, 4101).
  static void _addStartControlOperations(tInputTimingSettingsStrategy& strategy, tControlOperationList& collector,
                                         nQVTRAX100::tStatus2& status);
  static void _addStopControlOperations(tInputTimingSettingsStrategy& strategy, tControlOperationList& collector,
                                        nQVTRAX100::tStatus2& status);
  static void _addAuxiliaryControlOperations(tInputTimingSettingsStrategy& strategy, tControlOperationList& collector,
                                             nQVTRAX100::tStatus2& status);
  static void _addAuxiliaryUncommitControlOperations(tInputTimingSettingsStrategy& strategy,
                                                     tControlOperationList& collector, nQVTRAX100::tStatus2& status);
};

}  // namespace nQVTARNX100
