// The reference-clock sub-experts as generated families: a sub-expert of a
// class (the plain one, the timing-ASIC one, the "tovn" boards' one) on a
// product's timebase capabilities, on its own map and task.  The knobs are
// its two attributes: the source from the reference clocks and terminals
// the devices offer, the onboard clock, "None", empty and one terminal the
// routing lacks; the rate from the product's list of reference rates, the
// default, and one no list entry matches.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "module/expertbase/timing/tRefClkSubExpert.h"
#include "testsupport/freshReuseComparison.h"
#include "testsupport/reuse/families/routedSubExpert.h"
#include "testsupport/reuse/generatedReuse.h"
#include "testsupport/reuse/offeredNames.h"
#include "testsupport/tFakeTaskFacade.h"

namespace nQVTEST000::nReuseFamilies {

enum class tRefClkClass { plain, kora, tovan };

struct tRefClkObject : tRoutedSubExpertBase {
  tRefClkObject(tRefClkClass kind, const nQVTARNRLP100::tProductDescriptorRecord& product)
      : tRoutedSubExpertBase({nQVTARNX100::tRefClkSubExpert::kRateID, nQVTARNX100::tRefClkSubExpert::kSourceID}) {
    facade.nextRuntimePrimitiveID = 31;
    map.initialize(&facade, &hash, status);
    switch (kind) {
      case tRefClkClass::plain:
        expert.reset(nQVKEVA100::newObject<nQVTARNX100::tRefClkSubExpert>(
            nullptr, nullptr, &factory, utilities.get(), &kRoutedDevice, product.timebaseCaps, map, status));
        break;
      case tRefClkClass::kora:
        expert.reset(nQVKEVA100::newObject<nQVTARNX100::tKORARefClkSubExpert>(
            nullptr, &facade, &factory, utilities.get(), &kRoutedDevice, &product, map, status));
        break;
      case tRefClkClass::tovan:
        expert.reset(nQVKEVA100::newObject<nQVTARNX100::tTovanRefClkSubExpert>(
            nullptr, &facade, &factory, utilities.get(), &kRoutedDevice, &product, map, status));
        break;
    }
    if (!expert) return;
    // As the generated initializer leaves it.
    nQVTRAX100::tStatus2 s;
    expert->sourceRoute()->getSourceTerminal().initializeValue(nQVVTXS100::tCaseInsensitiveBasicString(u"None"), s);
    expert->rate()._initializeRaw64(std::bit_cast<uint64_t>(1e7));
  }
  ~tRefClkObject() { expert.reset(); }
  tRefClkObject(const tRefClkObject&) = delete;
  tRefClkObject& operator=(const tRefClkObject&) = delete;

  nQVTEST000::tFakeTaskFacade facade;
  std::unique_ptr<nQVTARNX100::tRefClkSubExpert> expert;
  std::vector<nQVTEST000::tSetting> applied;
};

// What a verification hands on: the status; then both values, the routes
// compiled, the deployed settings and the commit, uncommit, start and stop
// lists.
inline std::vector<nQVTEST000::tHandedOn> runRefClk(tRefClkObject& o, const nQVTEST000::tGeneratedStep& step) {
  using namespace nQVTEST000;
  using nQVTARNX100::tRefClkSubExpert;
  std::vector<tHandedOn> phases(1);
  tHandedOn& h = phases[0];
  if (!o.expert) {
    h.values["construction"] = std::to_string(o.status.getCode());
    return phases;
  }
  if (!applyAsApplication(o.map, o.applied, step.settings)) h.values["settings"] = "an attribute was not found";
  const size_t routes = nQVROVA220::routeRequests().size();
  nQVTRAX100::tStatus2 status;
  o.expert->verify(status);
  takeStatus(h, status);
  if (status.isFatal()) return phases;
  takeValues(h, o.map);
  takeRouteRequests(h, routes);
  takeDeployed(h, o.facade);
  takeControls(h, "commit", *o.expert, &tRefClkSubExpert::addCommitControlOperations);
  takeControls(h, "uncommit", *o.expert, &tRefClkSubExpert::addUncommitControlOperations);
  takeControls(h, "start", *o.expert, &tRefClkSubExpert::addStartControlOperations);
  takeControls(h, "stop", *o.expert, &tRefClkSubExpert::addStopControlOperations);
  return phases;
}

inline const char* nameOf(tRefClkClass kind) {
  switch (kind) {
    case tRefClkClass::plain:
      return "plain";
    case tRefClkClass::kora:
      return "timing-ASIC";
    case tRefClkClass::tovan:
      return "tovn";
  }
  return "?";
}

// The family of a class on a product.  Its knobs are the sub-expert's two
// attributes as a fresh one holds them, the source drawn from the names the
// product offers, and besides the reference and backplane clocks the
// devices offer, "None" and empty, and for the rate each of the product's
// reference rates, the default and one no list entry matches.
inline nQVTEST000::tGeneratedFamily<tRefClkObject> refClkFamily(
    tRefClkClass kind, const nQVTARNRLP100::tProductDescriptorRecord& product) {
  using namespace nQVTEST000;
  using nQVTARNX100::tRefClkSubExpert;
  tGeneratedFamily<tRefClkObject> f;
  f.name =
      std::string("reference-clock sub-expert (") + nameOf(kind) + "), " + attributeName("product ", product.productID);
  std::vector<std::u16string> names = offeredNames(product);
  for (const char16_t* n :
       {u"None", u"", u"PXI_Clk10", u"PXIe_Clk100", u"10MHzRefClock", u"20MHzRefClock", u"100MHzRefClock"}) {
    names.emplace_back(n);
  }
  {
    tRefClkObject fresh(kind, product);
    if (fresh.expert) f.knobs = knobsOf(fresh.map, names);
  }
  const nQVTARNRLP100::tTimebaseCaps& caps = *product.timebaseCaps;
  addKnobValues(f.knobs, tRefClkSubExpert::kRateID, {1e7, 3e7});
  if (caps.referenceClockRates.isGiven() && caps.referenceClockRateCount.isGiven()) {
    for (uint64_t i = 0; i < caps.referenceClockRateCount.value; ++i) {
      addKnobValues(f.knobs, tRefClkSubExpert::kRateID, {caps.referenceClockRates.value[i]});
    }
  }
  f.actions = {"verify"};
  f.makeFresh = [kind, &product] { return std::make_unique<tRefClkObject>(kind, product); };
  f.run = runRefClk;
  weighByEffect(f);
  return f;
}

}  // namespace nQVTEST000::nReuseFamilies
