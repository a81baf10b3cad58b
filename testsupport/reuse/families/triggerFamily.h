// The start, reference and pause triggers with their analog comparator as
// generated families: a trigger on an analog-input timing expert's map,
// sample-clock timed, with the comparator sub-expert of a product with an
// analog trigger, verified as its timing expert verifies it, then the
// comparator committed.  The knobs are every attribute the trigger and
// the comparator register, the sources drawn from the product's analog
// trigger terminals and the terminals every device offers.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "module/expertbase/triggers/tPauseTriggerExpert.h"
#include "module/expertbase/triggers/tReferenceTriggerExpert.h"
#include "module/expertbase/triggers/tStartTriggerExpert.h"
#include "tests/expertbase/triggerTestSupport.h"
#include "testsupport/reuse/generatedReuse.h"
#include "testsupport/reuse/offeredNames.h"

namespace nQVTEST000::nReuseFamilies {

using tTriggerText = nQVVTXS100::tCaseInsensitiveBasicString;

// How a trigger of the class is made with the defaults its initializer
// writes, and how its timing expert verifies it (adding what the trigger
// hands out beside its map).
template <class tTrigger>
struct tTriggerKind {
  const char* name;
  std::function<std::unique_ptr<nQVTESTTRIG::tTriggerObject<tTrigger>>()> make;
  std::function<void(nQVTESTTRIG::tTriggerObject<tTrigger>&, tHandedOn&, nQVTRAX100::tStatus2&)> verify;
};

inline const tTriggerText kStartTriggerTerminal(u"ai/StartTrigger");
inline const tTriggerText kReferenceTriggerTerminal(u"ai/ReferenceTrigger");
inline const tTriggerText kPauseTriggerTerminal(u"ai/PauseTrigger");

inline tTriggerKind<nQVTARNX100::tStartTriggerExpert> startTriggerKind() {
  using tObject = nQVTESTTRIG::tTriggerObject<nQVTARNX100::tStartTriggerExpert>;
  using nQVTESTTRIG::setDefault;
  namespace nValues = nQVTARNR100::nValues;
  return {"start trigger",
          [] {
            auto o = std::make_unique<tObject>(kStartTriggerTerminal, 1);
            setDefault(o->trigger->delay, 0.0);
            setDefault(o->trigger->delayUnits, nValues::kDelayInSeconds);
            setDefault(o->trigger->analogGroup.source, tTriggerText(u"APFI0"));
            setDefault(o->trigger->windowGroup.source, tTriggerText(u"APFI0"));
            setDefault(*o->trigger->sourceAttribute, tTriggerText(u"PFI0"));
            return o;
          },
          [](tObject& o, tHandedOn& h, nQVTRAX100::tStatus2& status) {
            uint32_t ticks = 0xDEAD;
            o.trigger->verify(o.sampleTiming, *o.sub, nQVTARNX100::f64k::of(1e5), nQVTARNX100::f64k::of(1e8), nullptr,
                              0, 0xFFFFFFFF, ticks, nullptr, kStartTriggerTerminal, kStartTriggerTerminal, status,
                              nullptr);
            h.values["delay ticks"] = std::to_string(ticks);
          }};
}

inline tTriggerKind<nQVTARNX100::tReferenceTriggerExpert> referenceTriggerKind() {
  using tObject = nQVTESTTRIG::tTriggerObject<nQVTARNX100::tReferenceTriggerExpert>;
  using nQVTESTTRIG::setDefault;
  namespace nValues = nQVTARNR100::nValues;
  return {"reference trigger",
          [] {
            auto o = std::make_unique<tObject>(kReferenceTriggerTerminal, 1);
            setDefault(o->trigger->pretriggerSamples, 100u);
            setDefault(o->trigger->analogGroup.source, tTriggerText(u"APFI0"));
            setDefault(o->trigger->windowGroup.source, tTriggerText(u"APFI0"));
            setDefault(*o->trigger->sourceAttribute, tTriggerText(u"PFI1"));
            return o;
          },
          [](tObject& o, tHandedOn& h, nQVTRAX100::tStatus2& status) {
            nQVQATA200::tAttributeEnum<nQVVTXA100::tAcquisitionType> finite{4864};
            setDefault(finite, nValues::kAcquisitionFinite);
            o.trigger->verify(o.sampleTiming, finite, *o.sub, nullptr, kReferenceTriggerTerminal,
                              kReferenceTriggerTerminal, status, nullptr);
            h.values["pretrigger samples"] = std::to_string(o.trigger->getPretriggerSamples(status));
          }};
}

inline tTriggerKind<nQVTARNX100::tPauseTriggerExpert> pauseTriggerKind() {
  using tObject = nQVTESTTRIG::tTriggerObject<nQVTARNX100::tPauseTriggerExpert>;
  namespace nValues = nQVTARNR100::nValues;
  return {"pause trigger",
          [] {
            auto o = std::make_unique<tObject>(kPauseTriggerTerminal, 1);
            nQVTESTTRIG::setAnalogDefaults(o->trigger->analogGroup.view(), nValues::kLevelAbove);
            nQVTESTTRIG::setAnalogDefaults(o->trigger->windowGroup.view(), nValues::kWindowLeaving);
            nQVTESTTRIG::setDefault(*o->trigger->sourceAttribute, tTriggerText(u"PFI2"));
            return o;
          },
          [](tObject& o, tHandedOn&, nQVTRAX100::tStatus2& status) {
            o.trigger->verify(o.sampleTiming, *o.sub, nullptr, kPauseTriggerTerminal, kPauseTriggerTerminal, status,
                              nullptr);
          }};
}

// What a verification hands on: the status; then every value of the map,
// the routes, the comparator's deployed settings, the trigger's and the
// comparator's control lists and what the verification hands out.
template <class tTrigger>
std::vector<tHandedOn> runTrigger(const tTriggerKind<tTrigger>& kind, nQVTESTTRIG::tTriggerObject<tTrigger>& o,
                                  const tGeneratedStep& step) {
  std::vector<tHandedOn> phases(1);
  tHandedOn& h = phases[0];
  if (!applyAsApplication(o.map, o.applied, step.settings)) h.values["settings"] = "an attribute was not found";
  const size_t routes = nQVROVA220::routeRequests().size();
  nQVTRAX100::tStatus2 status;
  o.sub->resetPendingValues(status);
  kind.verify(o, h, status);
  o.sub->commit(status);
  takeStatus(h, status);
  if (status.isFatal()) return phases;
  takeValues(h, o.map);
  takeRouteRequests(h, routes);
  takeDeployed(h, o.facade.fake);
  takeControls(h, "commit", *o.trigger, &tTrigger::addCommitControlOperations);
  takeControls(h, "uncommit", *o.trigger, &tTrigger::addUncommitControlOperations);
  takeControls(h, "comparator commit", *o.sub, &nQVTARNX100::tAnalogTriggerSubExpert::addCommitControlOperations);
  return phases;
}

template <class tTrigger>
tGeneratedFamily<nQVTESTTRIG::tTriggerObject<tTrigger>> triggerFamily(const tTriggerKind<tTrigger>& kind) {
  using tObject = nQVTESTTRIG::tTriggerObject<tTrigger>;
  tGeneratedFamily<tObject> f;
  f.name = kind.name;
  {
    std::unique_ptr<tObject> fresh = kind.make();
    std::vector<std::u16string> names = offeredNames(fresh->product.record);
    for (const char16_t* n : {u"APFI0", u"APFI1", u"ai0", u"ai1"}) names.emplace_back(n);
    f.knobs = knobsOf(fresh->map, names);
  }
  f.actions = {"verify and commit the comparator"};
  f.makeFresh = kind.make;
  f.run = [kind](tObject& o, const tGeneratedStep& step) { return runTrigger(kind, o, step); };
  weighByEffect(f);
  return f;
}

}  // namespace nQVTEST000::nReuseFamilies
