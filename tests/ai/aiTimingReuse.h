// The AI timing experts as a family of the reused-against-fresh comparison:
// an expert of a product row completed with the tests' converter, driven through steps that each name
// every setting they hold.  Each step verifies (one capture) and, when the
// verification succeeds, commits the timing controller settings (a second
// capture); a refused verification hands on its status alone.  A capture holds the status, every effective value of the
// expert's map, the verification's outputs, the timing settings record and
// the route requests of the step; the commit's also the settings deployed to
// the task facade and the commit, uncommit, start, stop and auxiliary
// control lists.
#pragma once

#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "module/ai/tAITimingExpert.h"
#include "module/ai/tInputTimingSettingsStrategy.h"
#include "testsupport/aiTimingExperts.h"
#include "testsupport/freshReuseComparison.h"

namespace nQVTESTAIREUSE {

using nQVTEST000::tSetting;

struct tStep {
  const char* what;
  std::vector<tSetting> settings;
  uint32_t channels = 1;
  bool buffered = false;
};

struct tExpert {
  explicit tExpert(uint32_t row, const char* className) : product(row) {
    product.withTestConverter();
    t.emplace(product.record, className != nullptr ? className : product.record.aiCaps->names.timingExpert);
    t->initialize();
    EXPECT_EQ(t->status.getCode(), 0);
  }
  nQVTEST000::tAITimingProduct product;
  std::optional<nQVTEST000::tAITimingExpertUnderTest> t;
  // What the application has set, as the last step left it.
  std::vector<tSetting> applied;
};

inline void takeOutputs(nQVTEST000::tHandedOn& h, const nQVTARNX100::tAITimingVerification::tOutputs& out) {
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

// What a verification hands on; a commit hands on the deployed settings
// and the control lists besides.
inline nQVTEST000::tHandedOn capture(tExpert& e, const tStatus2& status, size_t routesSince, bool committed) {
  nQVTEST000::tAITimingExpertUnderTest& t = *e.t;
  nQVTARNX100::tAITimingExpert& x = *t.expert;
  nQVTEST000::tHandedOn h;
  nQVTEST000::takeStatus(h, status);
  nQVTEST000::takeValues(h, x.getAttributeMap());
  nQVTEST000::takeRouteRequests(h, routesSince);
  if (!committed) return h;
  nQVTEST000::takeDeployed(h, t.facade);
  nQVTEST000::takeControls(h, "commit", x, &nQVTARNX100::tTimingExpert::addCommitControlOperations);
  nQVTEST000::takeControls(h, "uncommit", x, &nQVTARNX100::tTimingExpert::addUncommitControlOperations);
  nQVTEST000::takeControls(h, "start", x, &nQVTARNX100::tTimingExpert::addStartControlOperations);
  nQVTEST000::takeControls(h, "stop", x, &nQVTARNX100::tTimingExpert::addStopControlOperations);
  nQVTEST000::takeControls(h, "auxiliary", x, &nQVTARNX100::tAITimingExpert::addAuxiliaryControlOperations);
  nQVTEST000::takeControls(h, "auxiliary uncommit", x,
                           &nQVTARNX100::tAITimingExpert::addAuxiliaryUncommitControlOperations);
  return h;
}

// The family on one row (the product's own class, or the one named), with
// the base settings every step starts from.  The settings record comes from
// record(expert).
template <class tRecordOf>
nQVTEST000::tReuseFamily<tExpert, tStep> family(uint32_t row, const char* className, std::vector<tSetting> base,
                                                tRecordOf record) {
  nQVTEST000::tReuseFamily<tExpert, tStep> f;
  f.makeFresh = [row, className] { return std::make_unique<tExpert>(row, className); };
  f.run = [base, record](tExpert& e, const tStep& step) {
    nQVTEST000::tAITimingExpertUnderTest& t = *e.t;
    std::vector<tSetting> wanted = base;
    wanted.insert(wanted.end(), step.settings.begin(), step.settings.end());
    EXPECT_TRUE(nQVTEST000::applyAsApplication(t.expert->getAttributeMap(), e.applied, wanted)) << step.what;
    std::vector<nQVTEST000::tHandedOn> phases;
    nQVTEST000::tAITimingExpertUnderTest::tInputs in;
    in.channelCount = step.channels;
    in.buffered = step.buffered;
    const size_t routes = nQVROVA220::routeRequests().size();
    tStatus2 verified;
    const auto out = t.verify(verified, in);
    // A refused verification hands on its status alone: nothing of it is
    // committed.
    if (verified.isFatal()) {
      phases.emplace_back();
      nQVTEST000::takeStatus(phases.back(), verified);
      return phases;
    }
    phases.push_back(capture(e, verified, routes, false));
    takeOutputs(phases.back(), out);
    nQVTEST000::takeSettings(phases.back(), "timing settings", record(t));
    tStatus2 committed;
    t.expert->commitTimingControllerSettings(0, 0, 0, 0, committed);
    phases.push_back(capture(e, committed, routes, true));
    return phases;
  };
  return f;
}

}  // namespace nQVTESTAIREUSE
