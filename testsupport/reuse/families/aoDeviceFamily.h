// The AO device expert with its two channel experts and its timing expert
// as a generated family: a task of two channels on a completed row (the
// PCI Express board with the FIFO transfer, the AO-only board with banked
// DACs, the sim's simulated device), real or simulated, analysed and
// compiled at each step.  The knobs are every attribute of a fresh task's
// device expert, timing expert and first channel (a channel setting is
// written to both channels); every sequence starts sample-clocked.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "testsupport/aoChannelFixtures.h"
#include "testsupport/aoDeviceExpert.h"
#include "testsupport/aoDeviceExpertAccess.h"
#include "testsupport/freshReuseComparison.h"
#include "testsupport/reuse/generatedReuse.h"
#include "testsupport/reuse/offeredNames.h"

namespace nQVTEST000::nReuseFamilies {

enum class tAOProvider : uint32_t { device, timing, channels };
using tAOProviders = std::map<uint32_t, tAOProvider>;

struct tAOTaskObject {
  tAOTaskObject(const tAOBoardProduct& product, uint64_t simulated) : task(product) {
    task.initialize(2, simulated);
    task.host.facade().checkAnswer = true;
  }
  bool made() const { return task.expert != nullptr && task.expert->channelCount() == 2; }
  nQVQATA200::iAttributeProvider& device() {
    return const_cast<nQVTARNX100::tMFXAttributeMap&>(
        nQVTARNX100::tAORefactorDeviceExpertTestAccess::attributeMap(*task.expert));
  }
  nQVQATA200::iAttributeProvider& timing() { return task.expert->getTimingExpert()->getAttributeMap(); }

  tAOBoardTask task;
  std::vector<tSetting> appliedDevice;
  std::vector<tSetting> appliedTiming;
  std::vector<tSetting> appliedChannels[2];
};

// The name the filter-line manager's operations are compared by: the
// platform numbers its primitive across every task of the process.
inline constexpr uint32_t kAOFilterLineManager = 0xF17E11E5;

// What a compile hands on: the status; when it succeeded, every effective
// value of the device, timing and channel experts, the wait expert, the
// terminals the task writes through, the deployed settings and the four
// control lists.
inline std::vector<tHandedOn> runAOTask(tAOTaskObject& o, const tGeneratedStep& step, const tAOProviders& providers) {
  using tExpert = nQVTARNX100::tAORefactorDeviceExpert;
  std::vector<tHandedOn> phases(1);
  tHandedOn& h = phases[0];
  if (!o.made()) {
    h.values["construction"] = std::to_string(o.task.status.getCode());
    return phases;
  }
  std::vector<tSetting> wanted[3];
  for (const tSetting& s : step.settings) {
    const auto found = providers.find(s.id);
    wanted[static_cast<uint32_t>(found != providers.end() ? found->second : tAOProvider::device)].push_back(s);
  }
  bool found = applyAsApplication(o.device(), o.appliedDevice, wanted[0]);
  found = applyAsApplication(o.timing(), o.appliedTiming, wanted[1]) && found;
  for (size_t i = 0; i < 2; ++i) {
    found = applyAsApplication(o.task.expert->channel(i)->map(), o.appliedChannels[i], wanted[2]) && found;
  }
  if (!found) h.values["settings"] = "an attribute was not found";
  o.task.status.clear();
  o.task.compile();
  takeStatus(h, o.task.status);
  if (o.task.status.isFatal()) return phases;
  tExpert& e = *o.task.expert;
  takeValues(h, nQVTARNX100::tAORefactorDeviceExpertTestAccess::attributeMap(e), "device ");
  takeValues(h, e.getTimingExpert()->getAttributeMap(), "timing ");
  for (size_t i = 0; i < e.channelCount(); ++i)
    takeValues(h, e.channel(i)->map(), ("ao" + std::to_string(i) + " ").c_str());
  const nQVTARNX100::tWaitForNextSampleClockExpert* wait = e.waitExpert();
  h.values["wait expert"] = wait == nullptr
                                ? std::string("none")
                                : std::to_string(wait->getWaitOperation().runtimePrimitiveID) + " " +
                                      std::to_string(wait->getWaitWithTimeoutOperation().runtimePrimitiveID);
  tRecordingCollector<nQVQUIB200::tTerminal> terminals;
  uint32_t terminalsChanged = 0;
  nQVTRAX100::tStatus2 provided;
  e.provideTerminals(terminals, terminalsChanged, provided);
  std::string text = std::to_string(provided.getCode());
  for (const nQVQUIB200::tTerminal& t : terminals.items) {
    text += " {" + std::to_string(t.getEnvironment().getKind()) + " " + std::to_string(t.getRawDataWidth()) + " " +
            std::to_string(t.getPrimitiveID()) + " " + std::to_string(t.getMasking()) + " " +
            (t.getStreamFlavor() != nullptr ? "flavor" : "no flavor") + "}";
  }
  h.values["terminals"] = text;
  takeDeployed(h, o.task.host.facade());
  takeControls(h, "commit", e, &tExpert::addCommitControlOperations);
  takeControls(h, "start", e, &tExpert::addStartControlOperations);
  takeControls(h, "stop", e, &tExpert::addStopControlOperations);
  takeControls(h, "uncommit", e, &tExpert::addUncommitControlOperations);
  if (nQVKORAX100::iFilterLineManager* lines = e.getTimingExpert()->getFilterLineManager(); lines != nullptr) {
    std::set<uint32_t> own;
    using tLines = nQVKORAX100::iFilterLineManager;
    for (auto add : {&tLines::addCommitControlOperations, &tLines::addStartControlOperations,
                     &tLines::addStopControlOperations, &tLines::addUncommitControlOperations}) {
      tRecordingCollector<nQVOBLA100::tControlOperation> collector;
      nQVTRAX100::tStatus2 s;
      (lines->*add)(collector, s);
      for (const auto& op : collector.items) own.insert(op.runtimePrimitiveID);
    }
    for (auto& [name, list] : h.controls) {
      for (auto& op : list) {
        if (own.count(op.runtimePrimitiveID) != 0) op.runtimePrimitiveID = kAOFilterLineManager;
      }
    }
  }
  return phases;
}

// What a step of an AO task chooses first: the timing type, the sample
// mode, the rate, the buffer size, the regeneration, the transfer
// mechanism and the channel's mapped writes are drawn more often.
inline constexpr uint32_t kAOTaskKindKnobs[] = {0x1347, 0x1300, 0x1344, 0x186D, 0x1453, 0x134, 0x188F, 0x183A};
inline constexpr uint32_t kAOTaskKindWeight = 8;

inline tGeneratedFamily<tAOTaskObject> aoTaskFamily(const char* name, const tAOBoardProduct& product,
                                                    uint64_t simulated) {
  tGeneratedFamily<tAOTaskObject> f;
  auto providers = std::make_shared<tAOProviders>();
  f.name = std::string("AO task on ") + name;
  {
    tAOTaskObject fresh(product, simulated);
    if (fresh.made()) {
      const std::vector<std::u16string> names = offeredNames(product.record());
      const auto add = [&f, &providers](std::vector<tKnob> knobs, tAOProvider from) {
        for (tKnob& k : knobs) {
          if (findKnob(f.knobs, k.id) != nullptr) continue;
          (*providers)[k.id] = from;
          f.knobs.push_back(std::move(k));
        }
      };
      add(knobsOf(nQVTARNX100::tAORefactorDeviceExpertTestAccess::attributeMap(*fresh.task.expert), names),
          tAOProvider::device);
      add(knobsOf(fresh.task.expert->getTimingExpert()->getAttributeMap(), names), tAOProvider::timing);
      add(knobsOf(fresh.task.expert->channel(0)->map(), names), tAOProvider::channels);
    }
  }
  addKnobValues(f.knobs, 0x1300, {int32_t{10178}, int32_t{10123}, int32_t{12522}});
  f.actions = {"compile"};
  f.start = {{0x1347, int32_t{10388}}};
  f.makeFresh = [&product, simulated] { return std::make_unique<tAOTaskObject>(product, simulated); };
  f.run = [providers](tAOTaskObject& o, const tGeneratedStep& step) { return runAOTask(o, step, *providers); };
  weighByEffect(f);
  for (uint32_t id : kAOTaskKindKnobs) {
    if (tKnob* k = findKnob(f.knobs, id)) k->weight = std::max(k->weight, kAOTaskKindWeight);
  }
  return f;
}

// The products the AO task families run on.
inline const tAOBoardProduct& aoFifoBoard() {
  static const tAOBoardProduct kBoard(7, tAOBoardKind::fifo);
  return kBoard;
}
inline const tAOBoardProduct& aoBankedBoard() {
  static const tAOBoardProduct kBanked(7, tAOBoardKind::banked);
  return kBanked;
}
inline const tAOBoardProduct& aoSimulatedDevice() {
  static const tAOBoardProduct kSimulated(simulatedDeviceRow());
  return kSimulated;
}

}  // namespace nQVTEST000::nReuseFamilies
