// Fixtures around the analog comparator: a product whose analog-input
// capabilities name an analog trigger record of the test's choosing, the
// source context of a task channel as the analog-input experts build it (its
// range in the comparator's input units, a linear scale, the channel's name,
// the value for the settings and the coupling), and a task facade that also
// answers as the task's channel facade.
//
// Header only: the fixtures use the module's record types and nothing of
// its code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/expertbase/triggers/tAnalogTriggerSourceContext.h"
#include "platform/vtxfu/qata/channelInterfaces.h"
#include "testsupport/tFakeTaskFacade.h"

namespace nQVTEST000 {

// A product record with (or without) an analog trigger record.
class tAnalogTriggerProduct {
 public:
  // terminals: the dedicated trigger terminals, closed by a null pointer.
  explicit tAnalogTriggerProduct(const char* const* terminals = kBothTerminals, uint32_t resolutionBits = 16,
                                 double minimum = -10.0, double maximum = 10.0) {
    caps.resolutionBits = resolutionBits;
    caps.maximum = maximum;
    caps.minimum = minimum;
    caps.dedicatedTerminals = terminals;
    caps.useSourceRange = 0;
    caps.classNames = kClassNames;
    caps.furtherWord = 250000;
    ai.analogTrigger = nQVTARNRLP100::known<const nQVTARNRLP100::tAnalogTriggerCaps*>(&caps);
    record.modelName = "Test product";
    record.productID = 0x7E57C4C4;
    record.generationCode = 1;
    record.aiCaps = &ai;
  }
  tAnalogTriggerProduct(const tAnalogTriggerProduct&) = delete;
  tAnalogTriggerProduct& operator=(const tAnalogTriggerProduct&) = delete;

  // The product has no analog trigger (a null record).
  void withoutAnalogTrigger() {
    ai.analogTrigger = nQVTARNRLP100::known<const nQVTARNRLP100::tAnalogTriggerCaps*>(nullptr);
  }
  // The product data does not say which record the product has.
  void withUnknownAnalogTrigger() { ai.analogTrigger = {}; }

  static constexpr const char* kBothTerminals[] = {"APFI0", "APFI1", nullptr};
  static constexpr const char* kFirstTerminal[] = {"APFI0", nullptr};
  static constexpr const char* kClassNames[] = {"nQVTARNR100::tBaseAnalogTriggerSupervisor",
                                                "nQVTARNX100::tAnalogTriggerSubExpert",
                                                "nQVTARNX100::tAPFIAnalogTriggerSubExpert"};

  nQVTARNRLP100::tAnalogTriggerCaps caps{};
  nQVTARNRLP100::tAICaps ai{};
  nQVTARNRLP100::tProductDescriptorRecord record{};
};

// A channel's scale between the trigger's units and the comparator input:
// trigger value = gain x input + offset.  A negative gain reverses the
// order, which the scale reports through its flag.  Every call is logged.
class tLinearScaler final : public nQVQATA200::iChannelExpertScaler {
 public:
  struct tCall {
    double value;
    uint32_t selector;
    uint32_t direction;
    uint32_t option;
  };

  tLinearScaler(double gain_, double offset_) noexcept : gain(gain_), offset(offset_) {}

  double scale(double value, uint32_t selector, uint32_t direction, uint32_t option, uint32_t* flagOut,
               nQVTRAX100::tStatus2& status) override {
    calls.push_back({value, selector, direction, option});
    if (flagOut != nullptr) *flagOut = gain < 0.0 ? 1 : 0;
    if (status.isFatal()) return value;
    // Directions 0 and 2 run from the input towards the trigger's units,
    // 1 and 3 back.
    return direction == 0 || direction == 2 ? gain * value + offset : (value - offset) / gain;
  }

  double gain;
  double offset;
  std::vector<tCall> calls;
};

// The source context of a task channel.
inline nQVTARNX100::tAnalogTriggerSourceContext channelContext(
    double minimum, double maximum, nQVQATA200::iChannelExpertScaler* scaler = nullptr,
    const nQVVTXS100::tCaseInsensitiveBasicString* channel = nullptr, uint32_t channelValue = 0,
    int32_t coupling = nQVTARNR100::nValues::kCouplingDC) {
  nQVTARNX100::tAnalogTriggerSourceContext context;
  context.minimum = nQVTARNX100::f64k::of(minimum);
  context.maximum = nQVTARNX100::f64k::of(maximum);
  context.scaler = scaler;
  context.channel = channel;
  context.channelValue = channelValue;
  context.coupling = coupling;
  return context;
}

// The task's facade as the analog trigger sub-expert gets it: the settings
// side is a tFakeTaskFacade; the channel side hands out the provider the
// test set and logs the channel names asked for.
class tChannelTaskFacade final : public tFakeTaskFacade {
 public:
  tChannelTaskFacade() { offersChannelSide = true; }

  nQVQATA200::iAttributeProvider* getChannelAttributeProvider(const nQVSTL100::tWString& channelName,
                                                              nQVTRAX100::tStatus2& status) override {
    requestedChannels.emplace_back(channelName.data(), channelName.size());
    return status.isFatal() ? nullptr : provider;
  }

  // The settings side: the recording fake itself.
  tFakeTaskFacade& fake = *this;
  nQVQATA200::iAttributeProvider* provider = nullptr;
  std::vector<std::u16string> requestedChannels;
};

}  // namespace nQVTEST000
