// What the AI digitizer tests build on: a device of the configuration store
// with a recording task facade, a product fixture, a scripted AI timing
// expert and the digitizer built over them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "module/ai/tAIDigitizerSubExpert.h"
#include "testsupport/aiChannelFixtures.h"
#include "testsupport/scriptedAITimingExpert.h"
#include "testsupport/tChannelTaskFacade.h"

namespace nQVTEST000 {

// One device of a task: the facade, the product and the digitizer, and the
// results of the last compilation.
struct tDigitizerTask {
  explicit tDigitizerTask(const nQVTARNRLP100::tProductDescriptorRecord& row) : product(&row) {
    nQVTRAX100::tStatus2 status;
    digitizer.emplace(&facade, digitizerDevice(), &row, &deviceName, status);
    constructed = status;
    // Channels the task makes on its own (the internal zero channel) are
    // channels of this device.
    facade.creator = [this](const nQVQATA200::tLocalChannelSpecification& specification,
                            nQVTRAX100::tStatus2& result) -> nQVQATA200::iChannelExpert* {
      nQVQATA200::tPhysicalChannelConfiguration configuration;
      configuration.setPhysicalChannelNames(specification.getPhysicalChannelNames(), result);
      configuration.setEndpointDeviceIdentifier(specification.getEndpointDeviceIdentifier(), result);
      return digitizer->createChannelExpert(specification.getName(), configuration, retriever, nullptr, result);
    };
  }

  nQVTARNX100::tAIChannelExpert* add(const char16_t* name, const char16_t* physical, nQVTRAX100::tStatus2& status) {
    const nQVQATA200::tPhysicalChannelConfiguration configuration = makeConfiguration({physical});
    return digitizer->createChannelExpert(nQVSTL100::tWString(name), configuration, retriever, nullptr, status);
  }
  nQVTARNX100::tAIChannelExpert* add(const char16_t* physical, nQVTRAX100::tStatus2& status) {
    return add(physical, physical, status);
  }

  void compile(nQVTRAX100::tStatus2& status) {
    nQVTARNX100::tAIAnalogTriggerRecord* record = &triggerRecord;
    digitizer->compileScanList(channelCount, syncMode, syncPeriod, holdA, holdB, taskWide, &timing, timing.startSource,
                               timing.referenceSource, timing.pauseSource, &record, repeatCount, filterSwitch, status);
    triggerRecordHanded = record;
  }

  const nQVTARNRLP100::tProductDescriptorRecord* product;
  tChannelTaskFacade facade;
  nQVSTL100::tWString deviceName{u"Dev1"};
  // Handed to every channel the task makes.
  nQVTARNX100::iAICalibrationDataRetriever* retriever = nullptr;
  tScriptedAITimingExpert timing;
  nQVTRAX100::tStatus2 constructed;
  std::optional<nQVTARNX100::tAIDigitizerSubExpert> digitizer;

  uint32_t channelCount = 0;
  uint32_t syncMode = 0;
  double syncPeriod = 0.0;
  double holdA = 0.0;
  double holdB = 0.0;
  nQVTARNX100::tAITaskWideRecord taskWide;
  nQVTARNX100::tAIAnalogTriggerRecord triggerRecord;
  nQVTARNX100::tAIAnalogTriggerRecord* triggerRecordHanded = nullptr;
  uint32_t repeatCount = 0;
  uint32_t filterSwitch = 0;
};

}  // namespace nQVTEST000
