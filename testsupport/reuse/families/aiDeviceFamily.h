// The AI device expert and its channel experts as generated reuse families:
// a task of two channels ("ai0", "ai1") on the copy of a bus's first AI row
// (the PCI Express boards, the PXI Express modules, the USB products:
// testsupport/aiDeviceExpertBoards.h), optionally with an excitation table on
// its front end (no row has one), or on the simulated device's own row.  A
// step compiles the task as the framework does (channels, timing, compile)
// and captures the status, every effective value of the device, timing and
// channel experts, the deployed settings, the task's four control lists and
// the buffer size the DMA expert chose.  A refused compile hands on its
// status alone.
//
// The device family's knobs are the device expert's and the timing expert's
// attributes, with the buffer sizes the tests use; the channel family's are
// ai0's attributes, with the excitation table's values when there is one.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "module/ai/tAIChannelExpert.h"
#include "module/ai/tAIDeviceExpert.h"
#include "module/runtime/registration/ownership.h"
#include "module/runtime/registration/tokenCast.h"
#include "platform/rova2u/routingRecords.h"
#include "platform/vts/vtsStore.h"
#include "sim/store/simStore.h"
#include "sim/task/tHostTask.h"
#include "testsupport/aiDeviceExpertBoards.h"
#include "testsupport/reuse/generatedReuse.h"
#include "testsupport/reuse/offeredNames.h"

namespace nQVTEST000::nAIDeviceReuse {

inline const uint8_t kTail[8] = {0xB0, 0xA2, 0x71, 0xCE, 0, 0, 0, 81};
inline const nQVHUXO100::tGUID kDevice(0x5EEDB0A2, 0x0081, 0x0005, kTail);

// The excitation options of the table a copy may be given: 2 V, 10 V,
// 50 uA, 200 uA, none and external, rounding up from 100 uA.
inline constexpr nQVTARNRLP100::tAIExcitationOption kTwoVolts{1, {2, 0, 1}};
inline constexpr nQVTARNRLP100::tAIExcitationOption kTenVolts{1, {10, 0, 1}};
inline constexpr nQVTARNRLP100::tAIExcitationOption kSmallCurrent{1, {50, -6, 2}};
inline constexpr nQVTARNRLP100::tAIExcitationOption kLargeCurrent{1, {200, -6, 2}};
inline constexpr nQVTARNRLP100::tAIExcitationOption kNone{3, {0, 0, 1}};
inline constexpr nQVTARNRLP100::tAIExcitationOption kExternal{2, {0, 0, 1}};
inline constexpr nQVTARNRLP100::tAIExcitationOption kRoundUpAt{1, {100, -6, 2}};
inline constexpr nQVTARNRLP100::tAIExcitationMaximum kNoMaximum{0, {0, 0, 1}};
inline const nQVTARNRLP100::tAIExcitationOption* const kOptions[] = {
    &kTwoVolts, &kTenVolts, &kSmallCurrent, &kLargeCurrent, &kNone, &kExternal, nullptr};
inline const nQVTARNRLP100::tAIExcitationOptionTable kTable{&kNoMaximum, &kRoundUpAt, &kNoMaximum, kOptions, nullptr};
// The values the table's options and threshold give.
inline const std::vector<tSettingValue> kExcitationValues = {2.0, 10.0, 5e-5, 2e-4, 1e-4, 1.5e-4, 3.0};
// Buffer sizes the tests give a task.
inline const std::vector<tSettingValue> kBufferSizes = {uint64_t{0}, uint64_t{2}, uint64_t{1000}, uint64_t{5000},
                                                        uint64_t{100000}};

struct tCase {
  uint32_t busType = 0;  // 0: the simulated device's own row
  bool excitation = false;
};

inline std::string nameOf(const tCase& c, const char* what) {
  std::string name = std::string(what) + (c.busType == 0 ? ", the simulated device"
                                                         : ", the first row of bus " + std::to_string(c.busType));
  return name + (c.excitation ? ", with an excitation table" : "");
}

// An attribute provider over one of the task's experts.
template <class tGet>
struct tProvider final : nQVQATA200::iAttributeProvider {
  explicit tProvider(tGet g) : get(std::move(g)) {}
  nQVQATA200::iAttribute* getAttribute(nQVVTXA100::tAttributeID id, const char16_t*,
                                       nQVTRAX100::tStatus2& status) override {
    return getAttribute(id, status);
  }
  nQVQATA200::iAttribute* getAttribute(nQVVTXA100::tAttributeID id, nQVTRAX100::tStatus2& status) override {
    return nQVTARNR100::tokenCast<nQVQATA200::tAttributeBase>(get(id, status));
  }
  tGet get;
};

struct tObject {
  explicit tObject(const tCase& c) {
    if (c.busType != 0) {
      board = std::make_unique<tAIBoardRow>(c.busType);
      if (c.excitation) {
        excitation = {&kTable, 0};
        board->fixture->frontEnd.excitation = &excitation;
      }
    }
    nQVROVA220::resetRoutingRecords();
    nQVROVA220::registerRoutingDevice(kDevice, u"Dev1");
    int32_t code = 0;
    object = nQVHUXO100::tClass::forName("nQVTARNX100::tAIDeviceExpert", code).newInstance(code);
    expert = nQVTARNR100::tokenCast<nQVTARNX100::tAIDeviceExpert>(object);
    configurations.reserve(4);
    if (board) {
      nQVSIM000::tSimDeviceRecord seeded;
      seeded.guid = kDevice;
      seeded.productNumber = board->record().productID;
      seeded.simulated = 0;
      nQVTARNX100::tAIDeviceExpertTestAccess::initializeOn(*expert, &host.facade(), nQVSIM000::seedDevice(seeded),
                                                           board->record(), status);
    } else {
      expert->initialize(&host.facade(), nQVSIM000::seedSimulatedDevice(kDevice), status);
    }
    host.addControlProvider(expert);
    for (const char16_t* name : {u"ai0", u"ai1"}) {
      configurations.push_back(makeConfiguration({name}));
      channels.push_back(expert->createChannel(
          nQVSTL100::tWString(name), nQVQATA200::tPhysicalChannelConfigurationItr(&configurations.back()), status));
    }
  }
  ~tObject() {
    int32_t code = 0;
    if (object != nullptr) nQVTARNR100::destroyThroughClass(object, code);
    nQVVTS000::vtsStoreForHost(nullptr).removeAll();
    nQVROVA220::clearRoutingDevices();
  }
  tObject(const tObject&) = delete;
  tObject& operator=(const tObject&) = delete;

  const nQVTARNRLP100::tProductDescriptorRecord& record() const { return *expert->getCaps(); }

  std::unique_ptr<tAIBoardRow> board;
  nQVTARNRLP100::tAIExcitationRecord excitation{};
  nQVSIM000::tHostTask host;
  nQVHUXO100::tObject* object = nullptr;
  nQVTARNX100::tAIDeviceExpert* expert = nullptr;
  std::vector<nQVQATA200::tPhysicalChannelConfiguration> configurations;
  std::vector<nQVQATA200::iChannelExpert*> channels;
  nQVTRAX100::tStatus2 status;
  // What the application holds, by expert.
  std::vector<tSetting> deviceHeld, timingHeld, channelHeld;
};

inline auto deviceProvider(tObject& o) {
  return tProvider([&o](uint32_t id, nQVTRAX100::tStatus2& s) { return o.expert->queryDeviceAttributePtr(id, s); });
}
inline auto channelProvider(tObject& o) {
  return tProvider([&o](uint32_t id, nQVTRAX100::tStatus2& s) { return o.channels[0]->getAttribute(id, s); });
}

inline std::vector<uint32_t> deviceIDs(tObject& o) {
  tRecordingCollector<nQVVTXA100::tAttributeID> ids;
  nQVTRAX100::tStatus2 s;
  static_cast<nQVQATA200::iDeviceExpertAccessor&>(*o.expert).enumerateAttributeIDs(ids, s);
  return {ids.items.begin(), ids.items.end()};
}
inline std::vector<uint32_t> channelIDs(tObject& o) {
  tRecordingCollector<nQVVTXA100::tAttributeID> ids;
  nQVTRAX100::tStatus2 s;
  o.channels[0]->enumerateAttributeIDs(ids, s);
  return {ids.items.begin(), ids.items.end()};
}

inline tHandedOn capture(tObject& o, const nQVTRAX100::tStatus2& status) {
  tHandedOn h;
  takeStatus(h, status);
  if (status.isFatal()) return h;
  nQVTARNX100::tAIDeviceExpert& e = *o.expert;
  nQVQATA200::iDeviceExpertAccessor& accessor = e;
  takeEnumeratedValues(
      h, "device ", [&](auto& adder, nQVTRAX100::tStatus2& s) { accessor.enumerateAttributeIDs(adder, s); },
      [&](uint32_t id, nQVTRAX100::tStatus2& s) { return accessor.queryDeviceAttributePtr(id, s); });
  takeValues(h, e.getTimingExpert()->getAttributeMap(), "timing ");
  for (size_t k = 0; k < o.channels.size(); ++k) {
    nQVQATA200::iChannelExpert* c = o.channels[k];
    const std::string prefix = "ai" + std::to_string(k) + " ";
    takeEnumeratedValues(
        h, prefix.c_str(), [&](auto& adder, nQVTRAX100::tStatus2& s) { c->enumerateAttributeIDs(adder, s); },
        [&](uint32_t id, nQVTRAX100::tStatus2& s) { return c->getAttribute(id, s); });
  }
  takeDeployed(h, o.host.facade());
  nQVTRAX100::tStatus2 s;
  const nQVSIM000::tControlOperationLists lists = o.host.collectControlOperations(s);
  h.controls["commit"] = lists.commit;
  h.controls["start"] = lists.start;
  h.controls["stop"] = lists.stop;
  h.controls["uncommit"] = lists.uncommit;
  h.values["status of the control lists"] = std::to_string(s.getCode());
  if (const auto* dma = e.inputDMAExpert()) h.values["DMA buffer size"] = std::to_string(dma->getChosenBufferSize());
  return h;
}

// The family over the attributes of the experts `targets` names: "d" the
// device expert, "t" its timing expert, "c" the first channel.  Each
// setting goes to the first of them that has its attribute.
inline tGeneratedFamily<tObject> family(const tCase& c, const char* what, const std::string& targets) {
  tGeneratedFamily<tObject> f;
  f.name = nameOf(c, what);
  f.actions = {"compile"};
  auto deviceSet = std::make_shared<std::set<uint32_t>>();
  auto timingSet = std::make_shared<std::set<uint32_t>>();
  {
    tObject fresh(c);
    const std::vector<std::u16string> names = offeredNames(fresh.record());
    const auto add = [&f](std::vector<tKnob> knobs) {
      for (tKnob& k : knobs) {
        if (findKnob(f.knobs, k.id) == nullptr) f.knobs.push_back(std::move(k));
      }
    };
    for (uint32_t id : deviceIDs(fresh)) deviceSet->insert(id);
    tRecordingCollector<nQVVTXA100::tAttributeID> ids;
    nQVTRAX100::tStatus2 s;
    fresh.expert->getTimingExpert()->getAttributeMap().enumerateRegisteredIDs(ids, s);
    for (uint32_t id : ids.items) timingSet->insert(id);
    if (targets.find('d') != std::string::npos) {
      auto provider = deviceProvider(fresh);
      add(knobsOf(provider, deviceIDs(fresh), names));
      addKnobValues(f.knobs, 0x186C, kBufferSizes);
    }
    if (targets.find('t') != std::string::npos) add(knobsOf(fresh.expert->getTimingExpert()->getAttributeMap(), names));
    if (targets.find('c') != std::string::npos) {
      auto provider = channelProvider(fresh);
      add(knobsOf(provider, channelIDs(fresh), names));
      if (c.excitation) addKnobValues(f.knobs, 0x17F5, kExcitationValues);
    }
  }
  f.makeFresh = [c] { return std::make_unique<tObject>(c); };
  f.run = [deviceSet, timingSet](tObject& o, const tGeneratedStep& step) {
    std::vector<tSetting> device, timing, channel;
    for (const tSetting& s : step.settings) {
      if (deviceSet->count(s.id) != 0) {
        device.push_back(s);
      } else if (timingSet->count(s.id) != 0) {
        timing.push_back(s);
      } else {
        channel.push_back(s);
      }
    }
    auto d = deviceProvider(o);
    auto ch = channelProvider(o);
    applyAsApplication(d, o.deviceHeld, device);
    applyAsApplication(o.expert->getTimingExpert()->getAttributeMap(), o.timingHeld, timing);
    applyAsApplication(ch, o.channelHeld, channel);
    nQVTRAX100::tStatus2 status;
    o.expert->analyzeChannels(status);
    o.expert->analyzeTiming(status);
    o.expert->compile(status);
    return std::vector<tHandedOn>{capture(o, status)};
  };
  return f;
}

// The device expert: its own and its timing expert's attributes, every
// sequence starting hardware timed.
inline tGeneratedFamily<tObject> deviceFamily(const tCase& c) {
  tGeneratedFamily<tObject> f = family(c, "AI device expert", "dt");
  f.start = {{0x1347, int32_t{10388}}};
  weighByEffect(f);
  return f;
}

// The channel expert: ai0's attributes.
inline tGeneratedFamily<tObject> channelFamily(const tCase& c) {
  tGeneratedFamily<tObject> f = family(c, "AI channel expert", "c");
  weighByEffect(f);
  return f;
}

}  // namespace nQVTEST000::nAIDeviceReuse
