// The AO timing expert as a generated family: an expert of a product row
// (given the maximum-rate divisor the product data leave out), verified at
// each step with the step's channels and samples, its timing settings
// committed as the device expert commits them.  The knobs are every
// attribute of a fresh expert's map, and the verification's own inputs
// (the channel count, the total samples); every sequence starts hardware
// timed on the sample clock.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testsupport/aoTimingExperts.h"
#include "testsupport/freshReuseComparison.h"
#include "testsupport/reuse/generatedReuse.h"
#include "testsupport/reuse/offeredNames.h"

namespace nQVTEST000::nReuseFamilies {

// The knobs of the verification's inputs, outside the attribute space.
inline constexpr uint32_t kAOChannelCountKnob = 0xF0000011u;
inline constexpr uint32_t kAOTotalSamplesKnob = 0xF0000012u;

struct tAOTimingObject {
  explicit tAOTimingObject(uint32_t row) : product(row) {
    product.withMaximumRateDivisor(30);
    t.emplace(product.record);
    t->initialize();
  }
  tAOTimingProduct product;
  std::optional<tAOTimingExpertUnderTest> t;
  std::vector<tSetting> applied;
};

// What a verification hands on: the status, every effective value, the
// routes, the verification's outputs and, hardware timed, the timing
// settings; the commit (a second phase) its status, the deployed settings
// and the control lists.  A refused verification hands on its status alone.
inline std::vector<tHandedOn> runAOTiming(tAOTimingObject& o, const tGeneratedStep& step) {
  tAOTimingExpertUnderTest& t = *o.t;
  nQVTARNX100::tAORefactorTimingExpert& x = *t.expert;
  std::vector<uint32_t> channels = {0};
  uint32_t totalSamples = 1000;
  std::vector<tSetting> wanted;
  for (const tSetting& s : step.settings) {
    if (s.id == kAOChannelCountKnob) {
      channels.clear();
      for (uint32_t c = 0; c < std::get<uint32_t>(s.value); ++c) channels.push_back(c);
    } else if (s.id == kAOTotalSamplesKnob) {
      totalSamples = std::get<uint32_t>(s.value);
    } else {
      wanted.push_back(s);
    }
  }
  std::vector<tHandedOn> phases(1);
  if (!applyAsApplication(x.getAttributeMap(), o.applied, wanted)) {
    phases[0].values["settings"] = "an attribute was not found";
  }
  const size_t routes = nQVROVA220::routeRequests().size();
  nQVTRAX100::tStatus2 verified;
  const auto out = t.verify(verified, channels, totalSamples);
  takeStatus(phases[0], verified);
  if (verified.isFatal()) return phases;
  takeValues(phases[0], x.getAttributeMap());
  takeRouteRequests(phases[0], routes);
  phases[0].values["out hardware timed"] = std::to_string(out.hardwareTimed);
  phases[0].values["out auto update"] = std::to_string(out.autoUpdate);
  if (out.hardwareTimed != 0) takeSettings(phases[0], "timing settings", x.timingSettings().settings);
  nQVTRAX100::tStatus2 committed;
  if (x.isHardwareTimed() != 0) x.timingSettings().commit(committed);
  phases.emplace_back();
  takeStatus(phases[1], committed);
  takeDeployed(phases[1], t.facade);
  using tBase = nQVTARNX100::tTimingExpert;
  using tAO = nQVTARNX100::tAORefactorTimingExpert;
  takeControls(phases[1], "commit", x, &tBase::addCommitControlOperations);
  takeControls(phases[1], "uncommit", x, &tBase::addUncommitControlOperations);
  takeControls(phases[1], "start", x, &tBase::addStartControlOperations);
  takeControls(phases[1], "stop", x, &tBase::addStopControlOperations);
  takeControls(phases[1], "auxiliary", x, &tAO::addAuxiliaryControlOperations);
  takeControls(phases[1], "auxiliary uncommit", x, &tAO::addAuxiliaryUncommitControlOperations);
  return phases;
}

inline tGeneratedFamily<tAOTimingObject> aoTimingFamily(uint32_t row) {
  tGeneratedFamily<tAOTimingObject> f;
  f.name = "AO timing, row " + std::to_string(row);
  {
    tAOTimingObject fresh(row);
    f.knobs = knobsOf(fresh.t->expert->getAttributeMap(), offeredNames(fresh.product.record));
  }
  addKnobValues(f.knobs, kAOChannelCountKnob, {uint32_t{1}, uint32_t{2}, uint32_t{4}});
  addKnobValues(f.knobs, kAOTotalSamplesKnob, {uint32_t{0}, uint32_t{1}, uint32_t{1000}, uint32_t{0xFFFFFFFF}});
  f.actions = {"verify and commit"};
  f.start = {{0x1347, int32_t{10388}}};
  f.makeFresh = [row] { return std::make_unique<tAOTimingObject>(row); };
  f.run = runAOTiming;
  weighByEffect(f);
  return f;
}

}  // namespace nQVTEST000::nReuseFamilies
