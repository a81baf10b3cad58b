// The clocked digital device expert with its channel, its timing experts
// and the stream builders it makes, as a generated family: a task over
// port-0 lines 0 to 7 of one direction, on the completed PCI Express copy
// with a clocked port or on the sim's simulated device, compiled at each
// step.  The knobs are the device expert's, the direction's timing
// expert's and the channel's attributes as their initializer lists give
// them (the channel's memory-map type among them), with the samples per
// channel and the rate drawn around their limits.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "module/dio/tKORACDIODeviceExpert.h"
#include "platform/fennu/dmaExperts.h"
#include "platform/kelpu/tMHWConfiguration.h"
#include "sim/store/simStore.h"
#include "testsupport/cdioDeviceExpert.h"
#include "testsupport/freshReuseComparison.h"
#include "testsupport/reuse/generatedReuse.h"
#include "testsupport/reuse/offeredNames.h"

namespace nQVTEST000::nReuseFamilies {

// The task's identifiers start at a value no other word of a settings
// object or a control operation takes, so that they can be told apart.
inline constexpr uint32_t kFirstCDIOIdentifier = 0x7D000001;
struct tCDIOTaskFacade : nQVTEST000::tFakeTaskFacade {
  tCDIOTaskFacade() { nextRuntimePrimitiveID = kFirstCDIOIdentifier; }
};
inline bool isCDIOIdentifier(uint64_t value) {
  return value >= kFirstCDIOIdentifier && value < kFirstCDIOIdentifier + 0x10000;
}
inline bool isCDIOTransferIdentifier(uint64_t value) {
  return value >= nQVFENNDX100::kTransferIDBase && isCDIOIdentifier(value - nQVFENNDX100::kTransferIDBase);
}

// An identifier means nothing but the settings it stamps, and a reused
// expert reserves its identifiers in another order than a fresh one: the
// capture names each identifier by the settings deployed under it (their
// class, supervisor, environment and every word that is not an identifier,
// with an ordinal among equal ones) and one deployed under none as "not
// deployed", in the deployed settings, their words, the changed flags and
// the control lists.  A DMA expert's transfer identifier is a fixed base
// plus an identifier, and is named the same way.
inline void nameCDIOIdentifiers(nQVTEST000::tHandedOn& h, const tCDIOTaskFacade& facade) {
  using nQVTEST000::narrow;
  std::map<uint32_t, std::string> names;
  std::map<std::string, uint32_t> seen;
  for (const auto& [id, snapshot] : facade.deployed()) {
    std::string name = snapshot.className + " for " + snapshot.supervisorClassName + " in " +
                       std::to_string(snapshot.environment.getKind()) + ":";
    for (const auto& r : snapshot.records) {
      if (!r.text.empty()) {
        name += " " + r.text;
      } else if (!r.wideText.empty()) {
        name += " " + narrow(r.wideText.c_str());
      } else if (!isCDIOIdentifier(r.bits) && !isCDIOTransferIdentifier(r.bits) && r.data.empty()) {
        name += " " + std::to_string(r.bits);
      }
    }
    names[id] = name + " #" + std::to_string(seen[name]++);
  }
  const auto nameOf = [&names](uint64_t id) {
    const auto found = names.find(static_cast<uint32_t>(id));
    return found != names.end() ? found->second : std::string("not deployed");
  };
  std::map<std::string, std::string> values;
  for (const auto& [key, value] : h.values) {
    const std::string prefix = "deployed in environment ";
    if (key.rfind(prefix, 0) == 0) {
      const size_t space = key.find(' ', prefix.size());
      values[key.substr(0, space + 1) + nameOf(std::stoul(key.substr(space + 1)))] = value;
    } else {
      values[key] = value;
    }
  }
  h.values = std::move(values);
  std::map<std::string, nQVTEST000::tHandedOnSnapshot> settings;
  for (auto& [key, snapshot] : h.settings) {
    for (auto& r : snapshot.records) {
      if (isCDIOIdentifier(r.bits)) {
        r.text = "identifier of " + nameOf(r.bits);
        r.bits = 0;
      } else if (isCDIOTransferIdentifier(r.bits)) {
        r.text = "transfer identifier of " + nameOf(r.bits - nQVFENNDX100::kTransferIDBase);
        r.bits = 0;
      }
    }
    const std::string prefix = "deployed ";
    settings[key.rfind(prefix, 0) == 0 ? prefix + nameOf(std::stoul(key.substr(prefix.size()))) : key] = snapshot;
  }
  h.settings = std::move(settings);
  std::map<std::string, uint32_t> changed;
  for (const auto& [key, flag] : h.changed) changed["deployed " + nameOf(std::stoul(key.substr(9)))] = flag;
  h.changed = std::move(changed);
  for (auto& [list, operations] : h.controls) {
    std::vector<nQVOBLA100::tControlOperation> named;
    for (const auto& op : operations) {
      if (isCDIOIdentifier(op.runtimePrimitiveID)) {
        h.values[list + " operation " + std::to_string(named.size())] =
            nameOf(op.runtimePrimitiveID) + " code " + std::to_string(op.code);
        named.push_back({0, op.code});
      } else {
        named.push_back(op);
      }
    }
    operations = std::move(named);
  }
}

// The product a task runs on: the PCI Express copy with a clocked port, or
// the sim's simulated device as the table gives it.
inline const nQVTEST000::tClockedPortProduct& clockedPortCopy() {
  static const nQVTEST000::tClockedPortProduct copy(7, 1e7);
  return copy;
}
inline const nQVTARNRLP100::tProductDescriptorRecord* cdioSimulatedDeviceRow() {
  for (const auto* r : nQVTARNRLP100::kProductTable) {
    if (r != nullptr && r->productID == nQVSIM000::kSimulatedDeviceProduct) return r;
  }
  return nullptr;
}

// Where a setting of a step goes.
enum class tCDIOProvider : uint32_t { device, timing, channel };

// A task over port-0 lines 0 to 7 of one direction (0 input, 1 output).
struct tCDIOObject {
  tCDIOObject(uint32_t d, bool onSim)
      : direction(d),
        task(onSim ? cdioSimulatedDeviceRow() : &clockedPortCopy().record, onSim ? nullptr : &clockedPortCopy().record,
             {0, 1, 2, 3, 4, 5, 6, 7}) {
    nQVKELP100::describeComponents(nQVTEST000::tDigitalHardware::defaultDevice(),
                                   {{nQVTEST000::tDigitalHardware::defaultDevice(), {u"port0/line0"}, ""}});
    task.initialize();
    task.addChannel(nQVTEST000::tCDIODeviceExpertTaskOn<tCDIOTaskFacade>::lines(0, 7), direction);
  }
  ~tCDIOObject() { nQVKELP100::forgetComponents(nQVTEST000::tDigitalHardware::defaultDevice()); }
  tCDIOObject(const tCDIOObject&) = delete;
  tCDIOObject& operator=(const tCDIOObject&) = delete;

  nQVTARNX100::tTimingExpert& timing() {
    return direction == 0 ? static_cast<nQVTARNX100::tTimingExpert&>(*task.expert->getInputTimingExpert())
                          : static_cast<nQVTARNX100::tTimingExpert&>(*task.expert->getOutputTimingExpert());
  }
  nQVQATA200::iAttributeProvider* provider(tCDIOProvider p) {
    if (!task.expert) return nullptr;
    switch (p) {
      case tCDIOProvider::device:
        return &nQVTARNX100::tKORACDIODeviceExpertTestAccess::map(*task.expert);
      case tCDIOProvider::timing:
        return &timing().getAttributeMap();
      case tCDIOProvider::channel:
        return task.expert->getChannelExperts().empty() ? nullptr : task.expert->getChannelExperts()[0];
    }
    return nullptr;
  }

  uint32_t direction;
  nQVTEST000::tCDIODeviceExpertTaskOn<tCDIOTaskFacade> task;
  std::vector<nQVTEST000::tSetting> applied[3];
};

// Where each knob's attribute is set: the provider its knob was read from.
using tCDIOProviders = std::map<uint32_t, tCDIOProvider>;

// What a compile hands on: the status; when it succeeded, every effective
// value of the device expert and both timing experts, the channel's
// memory-map type, the stream kind and the memory-map type of the group,
// the deployed settings (each environment's deployment named too) and the
// four control lists.

inline std::vector<nQVTEST000::tHandedOn> runCDIO(tCDIOObject& t, const nQVTEST000::tGeneratedStep& step,
                                                  const tCDIOProviders& providers) {
  using namespace nQVTEST000;
  using nQVTARNX100::tKORACDIODeviceExpert;
  using tAccess = nQVTARNX100::tKORACDIODeviceExpertTestAccess;
  std::vector<tHandedOn> phases(1);
  tHandedOn& h = phases[0];
  if (!t.task.expert || t.task.expert->getChannelExperts().empty()) {
    h.values["construction"] = std::to_string(t.task.status.getCode());
    return phases;
  }
  std::vector<tSetting> wanted[3];
  for (const tSetting& setting : step.settings) {
    const auto found = providers.find(setting.id);
    wanted[static_cast<uint32_t>(found != providers.end() ? found->second : tCDIOProvider::device)].push_back(setting);
  }
  for (uint32_t p = 0; p < 3; ++p) {
    if (!applyAsApplication(*t.provider(static_cast<tCDIOProvider>(p)), t.applied[p], wanted[p])) {
      h.values["settings " + std::to_string(p)] = "an attribute was not found";
    }
  }
  tKORACDIODeviceExpert& e = *t.task.expert;
  nQVTRAX100::tStatus2 status;
  e.compile(status);
  takeStatus(h, status);
  if (status.isFatal()) return phases;
  takeValues(h, tAccess::map(e), "device ");
  takeValues(h, e.getInputTimingExpert()->getAttributeMap(), "input timing ");
  takeValues(h, e.getOutputTimingExpert()->getAttributeMap(), "output timing ");
  takeValues(h, *e.getChannelExperts()[0], {0x296A, 0x296B}, "channel ");
  h.values["stream kind"] = std::to_string(e.getDeviceNode()->streamKind);
  h.values["memory-map type"] = std::to_string(e.getChannelGroup()->getMemMapType());
  takeDeployed(h, t.task.task);
  takeControls(h, "commit", e, &tKORACDIODeviceExpert::addCommitControlOperations);
  takeControls(h, "start", e, &tKORACDIODeviceExpert::addStartControlOperations);
  takeControls(h, "stop", e, &tKORACDIODeviceExpert::addStopControlOperations);
  takeControls(h, "uncommit", e, &tKORACDIODeviceExpert::addUncommitControlOperations);
  for (const auto& [key, snapshot] : t.task.task.deployedInEachEnvironment()) {
    h.values["deployed in environment " + std::to_string(key.second) + " " + std::to_string(key.first)] =
        snapshot.className + " for " + snapshot.supervisorClassName;
  }
  nameCDIOIdentifiers(h, t.task.task);
  return phases;
}

// What a step of a clocked digital task chooses first: the timing type,
// the sample mode, the samples per channel, the rate, the channel's
// memory-map type and the buffer sizes are drawn more often than the other
// attributes.
inline constexpr uint32_t kCDIOTaskKindKnobs[] = {0x1347, 0x1300, 0x1310, 0x1344, 0x296A, 0x296B, 0x186C, 0x186D};
inline constexpr uint32_t kCDIOTaskKindWeight = 8;

// The capacities the stream builder gives (0x2552, 0x2553) are values the
// task reads, never sets: they are no knobs.
inline constexpr uint32_t kCDIOReadOnly[] = {0x2552, 0x2553};

// The family of a direction on the copy or the sim.  Its knobs are every
// attribute of a fresh task's device expert map and of its direction's
// timing expert map, and the channel's memory-map types, as they hold them;
// every sequence starts sample-clocked.
inline nQVTEST000::tGeneratedFamily<tCDIOObject> cdioFamily(uint32_t direction, bool onSim) {
  using namespace nQVTEST000;
  tGeneratedFamily<tCDIOObject> f;
  auto providers = std::make_shared<tCDIOProviders>();
  f.name = std::string("clocked digital ") + (direction == 0 ? "input" : "output") + " task on " +
           (onSim ? "the simulated device" : "the PCI Express copy with a clocked port");
  {
    tCDIOObject fresh(direction, onSim);
    if (fresh.task.expert && !fresh.task.expert->getChannelExperts().empty()) {
      const std::vector<std::u16string> names =
          offeredNames(onSim ? *cdioSimulatedDeviceRow() : clockedPortCopy().record);
      const auto add = [&f, &providers](std::vector<tKnob> knobs, tCDIOProvider from) {
        for (tKnob& k : knobs) {
          if (findKnob(f.knobs, k.id) != nullptr) continue;
          (*providers)[k.id] = from;
          f.knobs.push_back(std::move(k));
        }
      };
      add(knobsOf(nQVTARNX100::tKORACDIODeviceExpertTestAccess::map(*fresh.task.expert), names), tCDIOProvider::device);
      add(knobsOf(fresh.timing().getAttributeMap(), names), tCDIOProvider::timing);
      add(knobsOf(*fresh.provider(tCDIOProvider::channel), {0x296A, 0x296B}, names), tCDIOProvider::channel);
    }
  }
  removeKnobs(f.knobs, {std::begin(kCDIOReadOnly), std::end(kCDIOReadOnly)});
  // Every task kind the device expert serves for the direction, whether or
  // not the row's lists name it: sample-clocked, on demand and (input)
  // change detection; finite, continuous, hardware-timed single point.
  addKnobValues(f.knobs, 0x1347, {int32_t{10388}, int32_t{10390}});
  if (direction == 0) addKnobValues(f.knobs, 0x1347, {int32_t{12504}});
  addKnobValues(f.knobs, 0x1300, {int32_t{10178}, int32_t{10123}, int32_t{12522}});
  f.actions = {"compile"};
  f.start = {{0x1347, int32_t{10388}}};
  f.makeFresh = [direction, onSim] { return std::make_unique<tCDIOObject>(direction, onSim); };
  f.run = [providers](tCDIOObject& t, const tGeneratedStep& step) { return runCDIO(t, step, *providers); };
  weighByEffect(f);
  for (uint32_t id : kCDIOTaskKindKnobs) {
    if (tKnob* k = findKnob(f.knobs, id)) k->weight = std::max(k->weight, kCDIOTaskKindWeight);
  }
  return f;
}

}  // namespace nQVTEST000::nReuseFamilies
