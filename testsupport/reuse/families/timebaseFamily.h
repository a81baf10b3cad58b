// The fixed-frequency timebase sub-expert as a generated family: one
// sub-expert of the boards' timebase capabilities on its own map, verified
// as each of its parents asks (the onboard clock with the divisor a parent
// gives, the master timebase, the route cleared).  The knobs are its three
// attributes: the source from the product's timebase names, the onboard
// clock, an external terminal and one name the product lacks; the rate from
// the product's divisors and between them; the edge.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "module/expertbase/routes/tEdgeInvertibleInputRouteExpert.h"
#include "module/expertbase/timing/tFixedFreqTimebaseSubExpert.h"
#include "module/runtime/constants/frameworkValues.h"
#include "testsupport/freshReuseComparison.h"
#include "testsupport/reuse/families/routedSubExpert.h"
#include "testsupport/reuse/generatedReuse.h"
#include "testsupport/reuse/offeredNames.h"
#include "testsupport/tRecordingCollector.h"

namespace nQVTEST000::nReuseFamilies {

struct tTimebaseObject : tRoutedSubExpertBase {
  explicit tTimebaseObject(const nQVTARNRLP100::tTimebaseCaps& timebaseCaps)
      : tRoutedSubExpertBase({4867, 4872, nQVTARNX100::tFixedFreqTimebaseSubExpert::kTimebaseEdgeID}),
        caps(timebaseCaps) {
    map.initialize(nullptr, &hash, status);
    expert.initialize(nullptr, &factory, utilities.get(), &kRoutedDevice, &caps, map, status);
    // As the generated initializer leaves it.
    nQVTRAX100::tStatus2 s;
    expert.sourceRoute()->getSourceTerminal().initializeValue(
        nQVVTXS100::tCaseInsensitiveBasicString(caps.timebaseNames[0]), s);
    expert.timebaseRate()._initializeRaw64(std::bit_cast<uint64_t>(caps.masterTimebaseRate));
    expert.sourceRoute()->getEdge()._initializeRaw32(static_cast<uint32_t>(nQVTARNR100::nValues::kSlopeRising));
  }
  const nQVTARNRLP100::tTimebaseCaps& caps;
  nQVTARNX100::tFixedFreqTimebaseSubExpert expert;
  std::vector<nQVTEST000::tSetting> applied;
};

// The kinds of verification the timing experts ask of their timebase.
struct tTimebaseVerification {
  const char* what;
  uint32_t defaultDivisor;
  uint32_t useMasterTimebase;
  uint32_t clearRoute;
};
inline const tTimebaseVerification kTimebaseVerifications[] = {
    {"verify onboard (default divisor 1)", 1, 0, 0},
    {"verify onboard (default divisor 1000)", 1000, 0, 0},
    {"verify with the master timebase", 1, 1, 0},
    {"verify with the route cleared", 1, 0, 1},
};

// What a verification hands on: the status; then the three values, whether
// the rate is known and what getRate, getSourceRate and the onboard-clock
// question answer, the routes compiled, and the commit and uncommit lists.
inline std::vector<nQVTEST000::tHandedOn> runTimebase(tTimebaseObject& o, const nQVTEST000::tGeneratedStep& step) {
  using namespace nQVTEST000;
  std::vector<tHandedOn> phases(1);
  tHandedOn& h = phases[0];
  if (!applyAsApplication(o.map, o.applied, step.settings)) h.values["settings"] = "an attribute was not found";
  const tTimebaseVerification& v = kTimebaseVerifications[step.action];
  const size_t routes = nQVROVA220::routeRequests().size();
  nQVTRAX100::tStatus2 status;
  o.expert.verify(v.defaultDivisor, nQVTARNX100::tTerminalName(u"ai/SampleClockTimebase"), status, v.useMasterTimebase,
                  v.clearRoute);
  takeStatus(h, status);
  if (status.isFatal()) return phases;
  takeValues(h, o.map);
  h.values["rate valid"] = std::to_string(o.expert.isRateValid());
  nQVTRAX100::tStatus2 s;
  nQVTARNX100::f64k rate;
  o.expert.getRate(rate, s);
  h.values["getRate"] = rate.known ? std::to_string(rate.value) : std::string("unknown");
  nQVTARNX100::f64k source;
  o.expert.getSourceRate(source, s);
  h.values["getSourceRate"] = source.known ? std::to_string(source.value) : std::string("unknown");
  h.values["onboard source"] = std::to_string(o.expert.isTimebaseSourceDefault(s));
  h.values["status of the questions"] = std::to_string(s.getCode());
  takeRouteRequests(h, routes);
  takeControls(h, "commit", o.expert, &nQVTARNX100::tFixedFreqTimebaseSubExpert::addCommitControlOperations);
  takeControls(h, "uncommit", o.expert, &nQVTARNX100::tFixedFreqTimebaseSubExpert::addUncommitControlOperations);
  return phases;
}

// The family on a product's timebase capabilities.  Its knobs are the
// sub-expert's three attributes as a fresh one holds them, the source
// drawn from the names the product offers and the edge from its list, and
// besides, for the rate, each rate the product's divisors give and one a
// little off it, for the source each timebase name qualified.
inline nQVTEST000::tGeneratedFamily<tTimebaseObject> timebaseFamily(
    const nQVTARNRLP100::tProductDescriptorRecord& product) {
  using namespace nQVTEST000;
  const nQVTARNRLP100::tTimebaseCaps& caps = *product.timebaseCaps;
  tGeneratedFamily<tTimebaseObject> f;
  f.name = "fixed-frequency timebase sub-expert, " + attributeName("product ", product.productID);
  {
    tTimebaseObject fresh(caps);
    f.knobs = knobsOf(fresh.map, offeredNames(product));
  }
  addKnobValues(f.knobs, nQVTARNX100::tFixedFreqTimebaseSubExpert::kTimebaseEdgeID,
                {int32_t{nQVTARNR100::nValues::kSlopeRising}, int32_t{nQVTARNR100::nValues::kEdgeFalling}});
  for (size_t i = 0; caps.timebaseNames[i] != nullptr && caps.timebaseDivisors[i] != 0; ++i) {
    const double rate = caps.masterTimebaseRate / caps.timebaseDivisors[i];
    addKnobValues(f.knobs, 4867, {rate, rate * (1 + 1e-12)});
    addKnobValues(f.knobs, 4872, {u"/Dev1/" + std::u16string(caps.timebaseNames[i])});
  }
  f.actions.clear();
  for (const tTimebaseVerification& v : kTimebaseVerifications) f.actions.push_back(v.what);
  f.makeFresh = [&caps] { return std::make_unique<tTimebaseObject>(caps); };
  f.run = runTimebase;
  weighByEffect(f);
  return f;
}

}  // namespace nQVTEST000::nReuseFamilies
