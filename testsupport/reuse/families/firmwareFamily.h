// The device firmware manager's histories as a generated family: one
// manager of the sim's firmware board, and at each step the board as the
// step arranges it (its automatic-update word, its images, a fault planned),
// then one of the manager's calls (an action started with an installed
// image or one not installed, an automatic update, an update pass on the
// thread the automatic-update attribute starts, questions only), then what
// the manager answers:
// getStatus twice, the firmware attributes, the update decision, and the
// controls the device received.  The knobs are the step's arrangement, not
// attributes: the word, the image, the fault.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "module/devices/firmware/tDeviceFirmwareManager.h"
#include "module/devices/firmware/tFirmwareAction.h"
#include "tests/devices/firmwareTestSupport.h"
#include "testsupport/freshReuseComparison.h"
#include "testsupport/reuse/generatedReuse.h"

namespace nQVTEST000::nReuseFamilies {

// The knobs of a step's arrangement, outside the attribute space.
inline constexpr uint32_t kFirmwareWordKnob = 0xF0000031u;   // the board's automatic-update word
inline constexpr uint32_t kFirmwareImageKnob = 0xF0000032u;  // 0 the target, 1 the older image, 2 none installed
inline constexpr uint32_t kFirmwareFaultKnob = 0xF0000033u;  // 0 none, 1 the flash write fails, 2 the image too large

// The sandbox and the board the managers run on, for a run of the family:
// a test's fixture, or one a fuzzer sets up once.
struct tFirmwareBench : tFirmwareBoardTest {
  void TestBody() override {}
};

struct tFirmwareObject {
  struct tDelete {
    void operator()(nQVTARNR100::tDeviceFirmwareManager* m) const { nQVKEVA100::deleteObject(m); }
  };
  explicit tFirmwareObject(tFirmwareBench& b) : bench(b) {
    bench.addBoard(0);
    bench.installImages();
    manager.reset(nQVKEVA100::newObject<nQVTARNR100::tDeviceFirmwareManager>(nullptr));
    if (manager) manager->initialize(bench.record, 0, nQVOBLA120::tDriverProxy(bench.model.guid), made);
  }
  tFirmwareBench& bench;
  std::unique_ptr<nQVTARNR100::tDeviceFirmwareManager, tDelete> manager;
  nQVTRAX100::tStatus2 made;
  // The manager's own upload wrote to the device and failed: the manager
  // keeps the failed state until an upload of its own succeeds.
  bool failedKept = false;
};

// Where the firmware attributes' values go.
struct tFirmwareValues final : nQVTARNR100::iFirmwareValueHolder {
  void setString(const nQVVTXS100::tCaseInsensitiveBasicString& v, nQVTRAX100::tStatus2&) override {
    text = std::u16string(v.c_str());
  }
  void setU32(const nQVPEVA100::tValue<uint32_t>& v, nQVTRAX100::tStatus2&) override { number = v.get(); }
  void setStringList(const nQVSTL100::tVector<nQVVTXS100::tCaseInsensitiveBasicString>& v,
                     nQVTRAX100::tStatus2&) override {
    for (const auto& item : v) list.emplace_back(item.c_str());
  }
  std::u16string text;
  uint32_t number = 99;
  std::vector<std::u16string> list;
};

inline bool eventuallyWithin(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  return done();
}

inline const char16_t* const kFirmwareImageTexts[] = {u"22.8.0m209", u"22.8.0m208", u"22.8.0m999"};

inline const char* const kFirmwareActions[] = {"an action", "an automatic update", "the automatic update enabled",
                                               "questions only"};

// The automatic-update attribute written to 1: on a device whose word said
// disabled (and which holds the older version), the write starts an update
// pass on a thread.  The pass has ended its upload once the device was reset or told
// of the failure, and its steps after the reset run under the operation
// lock, which a read of an attribute then waits for.  A pass whose image
// its checks refuse shows no such end: that arrangement writes nothing.
inline void updateThreadPass(tFirmwareBench& t, nQVTARNR100::tDeviceFirmwareManager& m, uint32_t word, uint32_t fault,
                             nQVTRAX100::tStatus2& status) {
  if (word != 0 || fault == 2) return;
  const uint32_t resets = t.board().resets;
  const size_t failed = t.board().failedUpdateCodes.size();
  m.writeAttribute(nQVTARNR100::kAutoUpdateEnabledAttribute, nQVPEVA100::tValue<uint32_t>(1), status);
  if (status.isFatal()) return;
  eventuallyWithin([&] {
    const std::lock_guard<std::mutex> lock(t.board().mutex);
    return t.board().resets > resets || t.board().failedUpdateCodes.size() > failed;
  });
  tFirmwareValues ignored;
  nQVTRAX100::tStatus2 read;
  m.readAttribute(nQVTARNR100::kCurrentFirmwareVersionAttribute, ignored, read);
}

inline std::vector<tHandedOn> runFirmware(tFirmwareObject& o, const tGeneratedStep& step) {
  using nQVTARNR100::tDeviceFirmwareManager;
  std::vector<tHandedOn> phases(1);
  tHandedOn& h = phases[0];
  if (!o.manager || o.made.isFatal()) {
    h.values["construction"] = std::to_string(o.made.getCode());
    return phases;
  }
  uint32_t word = 0;
  uint32_t image = 0;
  uint32_t fault = 0;
  for (const tSetting& s : step.settings) {
    if (s.id == kFirmwareWordKnob) word = std::get<uint32_t>(s.value);
    if (s.id == kFirmwareImageKnob) image = std::get<uint32_t>(s.value);
    if (s.id == kFirmwareFaultKnob) fault = std::get<uint32_t>(s.value);
  }
  tFirmwareBench& t = o.bench;
  tDeviceFirmwareManager& m = *o.manager;
  // A manager whose own upload wrote and failed stays failed until one of
  // its own succeeds (the state a fresh manager never has): an automatic
  // update on a sound board ends that before the step, as an application
  // recovers.
  if (o.failedKept) {
    t.addBoard(1);
    t.installImages();
    nQVTRAX100::tStatus2 recovered;
    m.autoUpdate(recovered);
    o.failedKept = m.state() == nQVTARNR100::kFirmwareStateFailed;
  }
  t.addBoard(static_cast<uint16_t>(word));
  t.installImages(fault == 2 ? t.model.flashSize + 1 : 0);
  if (fault == 1) t.board().planFault(nQVSIM000::tSimFault{nQVSIM000::tSimStep::writeFlash, 0, 1});
  const auto flashBefore = t.board().flash();
  nQVTRAX100::tStatus2 status;
  switch (step.action) {
    case 0: {
      nQVHOBB100::iFirmwareAction* action = m.createFirmwareAction(nullptr, status);
      if (action == nullptr) break;
      action->start(0, nQVSTL100::tWString(kFirmwareImageTexts[image]), status);
      if (status.isFatal()) break;
      const auto* running = nQVTARNR100::tokenCast<nQVTARNR100::tFirmwareAction>(action->___HUXOGetTObject());
      if (running != nullptr) {
        h.values["action finished"] = eventuallyWithin([&] { return running->hasFinished(); }) ? "yes" : "no";
      }
      break;
    }
    case 1:
      m.autoUpdate(status);
      break;
    case 2:
      updateThreadPass(t, m, word, fault, status);
      break;
    default:
      break;
  }
  // The progress getStatus reports is the last upload's (-1 before a
  // manager's first): it is compared after a step that reached the flash.
  const bool uploads = t.board().flash() != flashBefore || m.state() == nQVTARNR100::kFirmwareStateFailed;
  if (m.state() == nQVTARNR100::kFirmwareStateFailed) o.failedKept = true;
  takeStatus(h, status);
  for (const char* call : {"first", "second"}) {
    uint32_t state = 0;
    uint32_t progress = 0;
    nQVTRAX100::tStatus2 last;
    nQVTRAX100::tStatus2 s;
    m.getStatus(state, progress, last, s);
    const std::string name = std::string(call) + " getStatus ";
    h.values[name + "state"] = std::to_string(static_cast<int32_t>(state));
    if (uploads) h.values[name + "progress"] = std::to_string(static_cast<int32_t>(progress));
    h.values[name + "last error"] =
        std::to_string(last.getCode()) + " at " + last.getFile() + ":" + std::to_string(last.getLine());
    h.values[name + "status"] = std::to_string(s.getCode());
  }
  tFirmwareValues holder;
  nQVTRAX100::tStatus2 read;
  for (uint32_t id : {nQVTARNR100::kCurrentFirmwareVersionAttribute, nQVTARNR100::kAutoUpdateEnabledAttribute,
                      nQVTARNR100::kAvailableFirmwareVersionsAttribute}) {
    m.readAttribute(id, holder, read);
  }
  h.values["attribute status"] = std::to_string(read.getCode());
  h.values["current version"] = narrow(holder.text.c_str());
  h.values["automatic update"] = std::to_string(holder.number);
  h.values["available versions"] = std::to_string(holder.list.size());
  nQVTRAX100::tStatus2 decision;
  h.values["update needed"] = std::to_string(m.isUpdateNeeded(decision)) + " " + std::to_string(decision.getCode());
  std::string controls;
  for (uint32_t c : t.board().controls) controls += std::to_string(c) + " ";
  h.values["controls received"] = controls;
  std::string failed;
  for (int32_t c : t.board().failedUpdateCodes) failed += std::to_string(c) + " ";
  h.values["control 75 codes"] = failed;
  return phases;
}

inline tGeneratedFamily<tFirmwareObject> firmwareFamily(tFirmwareBench& bench) {
  tGeneratedFamily<tFirmwareObject> f;
  f.name = "firmware manager";
  addKnobValues(f.knobs, kFirmwareWordKnob, {uint32_t{0}, uint32_t{1}});
  addKnobValues(f.knobs, kFirmwareImageKnob, {uint32_t{0}, uint32_t{1}, uint32_t{2}});
  addKnobValues(f.knobs, kFirmwareFaultKnob, {uint32_t{0}, uint32_t{1}, uint32_t{2}});
  f.actions.assign(std::begin(kFirmwareActions), std::end(kFirmwareActions));
  f.makeFresh = [&bench] { return std::make_unique<tFirmwareObject>(bench); };
  f.run = runFirmware;
  return f;
}

}  // namespace nQVTEST000::nReuseFamilies
