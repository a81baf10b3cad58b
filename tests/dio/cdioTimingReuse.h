// The clocked digital timing experts (input and output) as a family of the
// reused-against-fresh comparison: an expert of a product, driven through
// steps that each name every setting they hold; each step's verification
// and commit (one call) is one capture: the status, every effective value,
// the routes, the settings deployed to the task and the control lists.  A
// refused step hands on its status alone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "testsupport/cdioTimingExperts.h"
#include "testsupport/freshReuseComparison.h"

namespace nQVTESTCDIOREUSE {

struct tStep {
  const char* what;
  std::vector<nQVTEST000::tSetting> settings;
  uint64_t bufferSize = 1000;
};

template <class tExpert>
struct tObject {
  tObject(const nQVTARNRLP100::tProductDescriptorRecord& product, const char* className) : t(product, className) {
    t.initialize();
    EXPECT_EQ(t.status.getCode(), 0);
  }
  nQVTEST000::tCDIOTimingExpertUnderTest<tExpert> t;
  std::vector<nQVTEST000::tSetting> applied;
};

template <class tExpert>
nQVTEST000::tReuseFamily<tObject<tExpert>, tStep> family(const nQVTARNRLP100::tProductDescriptorRecord& product,
                                                         const char* className) {
  nQVTEST000::tReuseFamily<tObject<tExpert>, tStep> f;
  f.makeFresh = [&product, className] { return std::make_unique<tObject<tExpert>>(product, className); };
  f.run = [](tObject<tExpert>& o, const tStep& step) {
    tExpert& x = *o.t.expert;
    EXPECT_TRUE(nQVTEST000::applyAsApplication(x.getAttributeMap(), o.applied, step.settings)) << step.what;
    std::vector<nQVTEST000::tHandedOn> phases(1);
    nQVTEST000::tHandedOn& h = phases[0];
    const size_t routes = nQVROVA220::routeRequests().size();
    nQVTRAX100::tStatus2 status;
    x.verifyAndCommit(step.bufferSize, status);
    nQVTEST000::takeStatus(h, status);
    if (status.isFatal()) return phases;
    nQVTEST000::takeValues(h, x.getAttributeMap());
    nQVTEST000::takeRouteRequests(h, routes);
    nQVTEST000::takeDeployed(h, o.t.parts.task);
    nQVTEST000::takeControls(h, "commit", x, &tExpert::addCommitControlOperations);
    nQVTEST000::takeControls(h, "uncommit", x, &tExpert::addUncommitControlOperations);
    nQVTEST000::takeControls(h, "start", x, &tExpert::addStartControlOperations);
    nQVTEST000::takeControls(h, "stop", x, &tExpert::addStopControlOperations);
    return phases;
  };
  return f;
}

// The task kinds of a clocked digital task.
struct tKind {
  const char* what;
  std::vector<nQVTEST000::tSetting> settings;
};
inline const tKind kFinite = {"finite", {{0x1347, int32_t{10388}}, {0x1300, int32_t{10178}}, {0x1344, 1000.0}}};
inline const tKind kContinuous = {"continuous", {{0x1347, int32_t{10388}}, {0x1300, int32_t{10123}}, {0x1344, 1000.0}}};
inline const tKind kSinglePoint = {"hardware-timed single point",
                                   {{0x1347, int32_t{10388}}, {0x1300, int32_t{12522}}, {0x1344, 1000.0}}};
inline const tKind kSoftware = {"software-timed", {{0x1347, int32_t{10390}}}};
inline const tKind kChangeDetection = {"change detection", {{0x1347, int32_t{12504}}, {0x1300, int32_t{10123}}}};

// The steps of the kinds in an order in which every ordered pair of two
// different kinds follows once.
inline std::vector<tStep> everyPairOf(const std::vector<tKind>& kinds) {
  std::vector<tStep> steps;
  for (const tKind& k : nQVTEST000::everyOrderedPair(kinds)) steps.push_back({k.what, k.settings, 1000});
  return steps;
}

}  // namespace nQVTESTCDIOREUSE
