// The AI timing experts as a generated reuse family: an expert of a product
// row (its data completed where it leaves words out, or given the tests'
// converter), of the row's own class or one named, made and initialized as
// the AI device expert does.  Its knobs are every attribute of the freshly
// initialized expert's map, and the verification's own inputs (the channel
// count, buffered or not); every sequence starts hardware timed on the
// sample clock.  A step verifies (one capture: the status, every effective
// value of the map, the route requests, the verification's outputs and the
// timing settings record) and, as "commit", commits the timing controller
// settings (a second capture: the deployed settings and the control lists
// besides); a refused verification hands on its status alone.
#pragma once

#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "module/ai/tAIConversionLevelTimingExpert.h"
#include "module/ai/tAISampleLevelTimingExpert.h"
#include "module/ai/tAITimingExpert.h"
#include "module/ai/tInputTimingSettingsStrategy.h"
#include "module/runtime/registration/tokenCast.h"
#include "testsupport/aiTimingExperts.h"
#include "testsupport/reuse/generatedReuse.h"
#include "testsupport/reuse/offeredNames.h"

namespace nQVTEST000::nAITimingReuse {

// The knobs of the verification's inputs, outside the attribute space.
inline constexpr uint32_t kChannelCountKnob = 0xF0000001u;
inline constexpr uint32_t kBufferedKnob = 0xF0000002u;

struct tCase {
  uint32_t row;
  const char* className = nullptr;  // null: the row's own
  bool testConverter = false;       // the tests' converter in place of the row's own
};

inline std::string nameOf(const tCase& c) {
  std::string name = "AI timing, row " + std::to_string(c.row);
  if (c.className != nullptr) name += std::string(", ") + c.className;
  return name + (c.testConverter ? ", the tests' converter" : "");
}

struct tObject {
  explicit tObject(const tCase& c) : product(c.row) {
    if (c.testConverter) {
      product.withTestConverter();
    } else {
      product.completed();
    }
    t.emplace(product.record, c.className != nullptr ? c.className : product.record.aiCaps->names.timingExpert);
    t->initialize();
  }
  tAITimingProduct product;
  std::optional<tAITimingExpertUnderTest> t;
  std::vector<tSetting> applied;
};

inline nQVTARNX100::tAITimingExpertOnParts* onParts(tAITimingExpertUnderTest& t) {
  nQVHUXO100::tObject* object = static_cast<nQVHUXO100::tObject*>(t.expert);
  nQVTARNX100::tAITimingExpertOnParts* e = nQVTARNR100::tokenCast<nQVTARNX100::tAISampleLevelTimingExpert>(object);
  if (e == nullptr) e = nQVTARNR100::tokenCast<nQVTARNX100::tAIConversionLevelTimingExpert>(object);
  return e;
}

inline void takeOutputs(tHandedOn& h, const nQVTARNX100::tAITimingVerification::tOutputs& out) {
  const auto f = [](const nQVTARNX100::f64k& v) {
    return v.known ? std::to_string(v.value) + " " + std::to_string(std::bit_cast<uint64_t>(v.value)) : "unknown";
  };
  h.values["out convert delay"] = f(out.convertDelay);
  h.values["out convert rate"] = f(out.convertRate);
  h.values["out rate"] = f(out.rate);
  h.values["out maximum rate"] = std::to_string(std::bit_cast<uint64_t>(out.maximumRate));
  h.values["out start count"] = std::to_string(out.startCount);
  h.values["out single point"] = std::to_string(out.singlePoint);
  h.values["out reference trigger kind"] = std::to_string(out.referenceTriggerKind);
  h.values["out line value"] = std::to_string(out.lineValue);
  h.values["out signal code"] = std::to_string(out.signalCode);
  h.values["out transfer request size"] = std::to_string(out.transferRequestSize);
}

inline tHandedOn capture(tObject& o, const nQVTRAX100::tStatus2& status, size_t routesSince, bool committed) {
  tAITimingExpertUnderTest& t = *o.t;
  nQVTARNX100::tAITimingExpert& x = *t.expert;
  tHandedOn h;
  takeStatus(h, status);
  takeValues(h, x.getAttributeMap());
  takeRouteRequests(h, routesSince);
  if (!committed) return h;
  takeDeployed(h, t.facade);
  takeControls(h, "commit", x, &nQVTARNX100::tTimingExpert::addCommitControlOperations);
  takeControls(h, "uncommit", x, &nQVTARNX100::tTimingExpert::addUncommitControlOperations);
  takeControls(h, "start", x, &nQVTARNX100::tTimingExpert::addStartControlOperations);
  takeControls(h, "stop", x, &nQVTARNX100::tTimingExpert::addStopControlOperations);
  takeControls(h, "auxiliary", x, &nQVTARNX100::tAITimingExpert::addAuxiliaryControlOperations);
  takeControls(h, "auxiliary uncommit", x, &nQVTARNX100::tAITimingExpert::addAuxiliaryUncommitControlOperations);
  return h;
}

inline std::vector<tHandedOn> run(tObject& o, const tGeneratedStep& step) {
  tAITimingExpertUnderTest& t = *o.t;
  tAITimingExpertUnderTest::tInputs in;
  std::vector<tSetting> wanted;
  for (const tSetting& s : step.settings) {
    if (s.id == kChannelCountKnob) {
      in.channelCount = std::get<uint32_t>(s.value);
    } else if (s.id == kBufferedKnob) {
      in.buffered = std::get<uint32_t>(s.value) != 0;
    } else {
      wanted.push_back(s);
    }
  }
  applyAsApplication(t.expert->getAttributeMap(), o.applied, wanted);
  std::vector<tHandedOn> phases;
  const size_t routes = nQVROVA220::routeRequests().size();
  nQVTRAX100::tStatus2 verified;
  const auto out = t.verify(verified, in);
  if (verified.isFatal()) {
    phases.emplace_back();
    takeStatus(phases.back(), verified);
    return phases;
  }
  phases.push_back(capture(o, verified, routes, false));
  takeOutputs(phases.back(), out);
  if (nQVTARNX100::tAITimingExpertOnParts* e = onParts(t)) {
    takeSettings(phases.back(), "timing settings", e->parts().strategy->settings());
  }
  if (step.action != 1) return phases;
  nQVTRAX100::tStatus2 committed;
  t.expert->commitTimingControllerSettings(0, 0, 0, 0, committed);
  phases.push_back(capture(o, committed, routes, true));
  return phases;
}

// The family of one case.  Its knobs come from a freshly initialized
// expert of the case.
inline tGeneratedFamily<tObject> family(const tCase& c) {
  tGeneratedFamily<tObject> f;
  f.name = nameOf(c);
  {
    tObject fresh(c);
    f.knobs = knobsOf(fresh.t->expert->getAttributeMap(), offeredNames(fresh.product.record));
  }
  addKnobValues(f.knobs, kChannelCountKnob, {uint32_t{1}, uint32_t{2}, uint32_t{4}, uint32_t{16}});
  addKnobValues(f.knobs, kBufferedKnob, {uint32_t{0}, uint32_t{1}});
  f.start = {{0x1347, int32_t{10388}}};
  f.makeFresh = [c] { return std::make_unique<tObject>(c); };
  f.run = run;
  weighByEffect(f);
  return f;
}

}  // namespace nQVTEST000::nAITimingReuse
