// The student device's multimeter as a generated family: its device expert
// with the one channel on a simulated student device, verified and
// committed at each step.  The knobs are the channel's attributes (its
// initializer lists give the measurement types, the excitation sources and
// the switches) and, for the limits and the range, whose ranges hold every
// finite value, the ends of each row of the product's range table, a value
// inside and one beyond; for the excitation value, the values the table's
// excitation rows take and one more.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "module/dmm/tLumo_DMMChannelExpert.h"
#include "module/dmm/tLumo_DMMDeviceExpert.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/runtime/constants/attributeIDs.h"
#include "tests/ai/calibrationFixtures.h"
#include "testsupport/freshReuseComparison.h"
#include "testsupport/reuse/generatedReuse.h"
#include "testsupport/tFakeTaskFacade.h"

namespace nQVTEST000::nReuseFamilies {

inline constexpr uint32_t kMeterProduct = 0x755B;
inline const nQVHUXO100::tGUID kMeterDevice(0xD0000001, 0x2, 0x3, {8, 7, 6, 5, 4, 3, 2, 1});

// The device expert with its channel on a simulated student device.
struct tMeterObject {
  tMeterObject() {
    nQVTEST000::localStore().removeAll();
    nQVSTL100::tVector<nQVSTL100::tWString> names;
    (void)names.push_back(nQVSTL100::tWString(u"dmm"));
    nQVTRAX100::tStatus2 s;
    configuration.setPhysicalChannelNames(names, s);
    nQVSIM000::tSimDeviceRecord device;
    device.guid = kMeterDevice;
    device.productNumber = kMeterProduct;
    device.simulated = 1;
    expert = nQVTEST000::createByName<nQVTARNX100::tLumo_DMMDeviceExpert>("nQVTARNX100::tLumo_DMMDeviceExpert");
    expert->initialize(&facade, nQVSIM000::seedDevice(device), s);
    expert->createChannelExpert(nQVSTL100::tWString(u"Dev1/dmm"),
                                nQVQATA200::tPhysicalChannelConfigurationItr(&configuration), s);
    channel = static_cast<nQVTARNX100::tLumo_DMMChannelExpert*>(expert->getChannelExpert());
    made = s.getCode();
  }
  ~tMeterObject() {
    nQVTEST000::destroy(expert);
    nQVTEST000::localStore().removeAll();
  }
  tMeterObject(const tMeterObject&) = delete;
  tMeterObject& operator=(const tMeterObject&) = delete;

  nQVTEST000::tFakeTaskFacade facade;
  nQVQATA200::tPhysicalChannelConfiguration configuration;
  nQVTARNX100::tLumo_DMMDeviceExpert* expert = nullptr;
  nQVTARNX100::tLumo_DMMChannelExpert* channel = nullptr;
  int32_t made = 0;
  std::vector<nQVTEST000::tSetting> applied;
};

// What a verification and commit hands on: the status; then every
// effective value of the device and channel experts, the deployed settings
// and the four control lists.
inline std::vector<nQVTEST000::tHandedOn> runMeter(tMeterObject& m, const nQVTEST000::tGeneratedStep& step) {
  using namespace nQVTEST000;
  using nQVTARNX100::tLumo_DMMDeviceExpert;
  std::vector<tHandedOn> phases(1);
  tHandedOn& h = phases[0];
  if (m.channel == nullptr) {
    h.values["construction"] = std::to_string(m.made);
    return phases;
  }
  if (!applyAsApplication(m.channel->map(), m.applied, step.settings))
    h.values["settings"] = "an attribute was not found";
  nQVTRAX100::tStatus2 status;
  m.expert->verifyAndCommit(status);
  takeStatus(h, status);
  if (status.isFatal()) return phases;
  nQVQATA200::iDeviceExpertAccessor& accessor = *m.expert;
  takeEnumeratedValues(
      h, "device ", [&](auto& adder, nQVTRAX100::tStatus2& s) { accessor.enumerateAttributeIDs(adder, s); },
      [&](uint32_t id, nQVTRAX100::tStatus2& s) { return accessor.queryDeviceAttributePtr(id, s); });
  takeValues(h, m.channel->map(), "channel ");
  takeDeployed(h, m.facade);
  takeControls(h, "commit", *m.expert, &tLumo_DMMDeviceExpert::addCommitControlOperations);
  takeControls(h, "start", *m.expert, &tLumo_DMMDeviceExpert::addStartControlOperations);
  takeControls(h, "stop", *m.expert, &tLumo_DMMDeviceExpert::addStopControlOperations);
  takeControls(h, "uncommit", *m.expert, &tLumo_DMMDeviceExpert::addUncommitControlOperations);
  return phases;
}

// The values of the range table: each row's ends, the middle of each row,
// a value a little beyond the high end, and the table's excitation values.
struct tMeterTableValues {
  std::vector<double> ends;
  std::vector<double> excitations;
};
inline tMeterTableValues meterTableValues() {
  std::set<double> ends;
  std::set<double> excitations = {0.0};
  for (const auto* record : nQVTARNRLP100::kProductTable) {
    if (record == nullptr || record->productID != kMeterProduct || record->dmmCaps == nullptr) continue;
    for (const auto* e = record->dmmCaps->rangeTable->ranges; e->range != nullptr; ++e) {
      const double low = nQVTARNRLP100::tPhysicalValue::toDouble(e->range->low);
      const double high = nQVTARNRLP100::tPhysicalValue::toDouble(e->range->high);
      ends.insert({low, high, (low + high) / 2, high * 1.5, high * 0.15});
      if (e->excitation != nullptr && e->excitation->value.isGiven()) {
        const double value = nQVTARNRLP100::tPhysicalValue::toDouble(e->excitation->value.value);
        excitations.insert({value, value * 2});
      }
    }
  }
  return {{ends.begin(), ends.end()}, {excitations.begin(), excitations.end()}};
}

// The family.  Its knobs are every attribute of a fresh channel's map as
// it holds them, and besides the range table's values for the limits and
// the range, and its excitation values for the excitation value.
inline nQVTEST000::tGeneratedFamily<tMeterObject> meterFamily() {
  using namespace nQVTEST000;
  tGeneratedFamily<tMeterObject> f;
  f.name = "multimeter";
  {
    tMeterObject fresh;
    if (fresh.channel != nullptr) f.knobs = knobsOf(fresh.channel->map(), {});
  }
  const tMeterTableValues table = meterTableValues();
  const std::vector<tSettingValue> ends(table.ends.begin(), table.ends.end());
  for (uint32_t id : {6110u, 6109u, nQVTARNR100::nAttributes::kRangeLow, nQVTARNR100::nAttributes::kRangeHigh}) {
    addKnobValues(f.knobs, id, ends);
  }
  addKnobValues(f.knobs, 6133, std::vector<tSettingValue>(table.excitations.begin(), table.excitations.end()));
  f.actions = {"verify and commit"};
  f.makeFresh = [] { return std::make_unique<tMeterObject>(); };
  f.run = runMeter;
  weighByEffect(f);
  return f;
}

}  // namespace nQVTEST000::nReuseFamilies
