// What the trigger tests share: a trigger that describes itself with one
// marker item per aspect, the terminal utilities of the routing stand-in on
// one registered device, and attributes with a requested value.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include <vector>

#include "module/expertbase/attributemap/attributeHashes.h"
#include "module/expertbase/attributemap/tMFXAttributeMap.h"
#include "module/expertbase/routing/tROVARoutingFactory.h"
#include "module/expertbase/triggers/analogTriggerGroups.h"
#include "module/expertbase/triggers/iTriggerAttributeDescriptionSetter.h"
#include "module/expertbase/triggers/tAnalogTriggerSubExpert.h"
#include "platform/rova2u/iPrimitiveSettingsManager.h"
#include "platform/rova2u/routingRecords.h"
#include "platform/rova2u/routingTypes.h"
#include "platform/vtxfu/qata/tAttribute.h"
#include "testsupport/analogTriggerFixtures.h"
#include "testsupport/freshReuseComparison.h"

namespace nQVTESTTRIG {

// Keys of the marker items: 1000 + the aspect's place in the interface.
inline constexpr int32_t kMarkerKey = 1000;

// A trigger that describes each aspect with one item {1000 + aspect, tag}.
class tMarkerTrigger final : public nQVTARNX100::iTriggerAttributeDescriptionSetter {
 public:
  explicit tMarkerTrigger(uint32_t tag_) noexcept : tag(tag_) {}
  void describeTriggerType(nQVTARNX100::tGenericStatusDescription& d) override { mark(d, 0); }
  void describeSource(nQVTARNX100::tGenericStatusDescription& d) override { mark(d, 1); }
  void describeCondition(nQVTARNX100::tGenericStatusDescription& d) override { mark(d, 2); }
  void describeLevel(nQVTARNX100::tGenericStatusDescription& d) override { mark(d, 3); }
  void describeHysteresis(nQVTARNX100::tGenericStatusDescription& d) override { mark(d, 4); }
  void describeWindowCondition(nQVTARNX100::tGenericStatusDescription& d) override { mark(d, 5); }
  void describeWindowTop(nQVTARNX100::tGenericStatusDescription& d) override { mark(d, 6); }
  void describeWindowBottom(nQVTARNX100::tGenericStatusDescription& d) override { mark(d, 7); }
  void describeReserved(nQVTARNX100::tGenericStatusDescription&) override {}
  void describeCoupling(nQVTARNX100::tGenericStatusDescription& d) override { mark(d, 9); }

  uint32_t tag;

 private:
  void mark(nQVTARNX100::tGenericStatusDescription& d, int32_t aspect) { d.addU32ReportItem(kMarkerKey + aspect, tag); }
};

inline const uint8_t kDeviceTail[8] = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80};
inline const nQVHUXO100::tGUID kDevice(0x5EED0001, 0x0002, 0x0003, kDeviceTail);

// The routing stand-in with kDevice registered as "Dev1", and terminal
// utilities of the routing facade over it.
class tRoutingFixture {
 public:
  tRoutingFixture() {
    nQVROVA220::resetRoutingRecords();
    nQVROVA220::registerRoutingDevice(kDevice, u"Dev1");
    factory.createTerminalUtilities(utilities, status);
  }
  ~tRoutingFixture() {
    utilities.reset();
    nQVROVA220::clearRoutingDevices();
    nQVROVA220::clearRoutingFailures();
  }
  tRoutingFixture(const tRoutingFixture&) = delete;
  tRoutingFixture& operator=(const tRoutingFixture&) = delete;

  nQVTRAX100::tStatus2 status;
  nQVROVA220::tRoutingSettingsManager manager;
  nQVSWERVE000::tROVARoutingFactory factory{&manager, status};
  nQVSWERVE000::tOwningPointer<nQVSWERVE000::iTerminalUtilities> utilities;
};

// Writes a value as an application would have set it: requested and
// effective copies, value state 1.
template <class A, class V>
void setUserValue(A& attribute, const V& value) {
  attribute._requestedCopy() = value;
  attribute._effectiveCopy() = value;
  attribute.setValueState(nQVQATA200::kValueStateApplication);
}
// A read of an attribute that gives it another effective value, installed
// as its retrieval strategy for the helper's lifetime: shows whether an
// operation reads the attribute before it uses the value.
template <class A, class V>
struct tReadAs final : nQVQATA200::iAttributeRetrievalStrategy {
  tReadAs(A& a, const V& v) : attribute(a), value(v) { attribute.setRetrievalStrategy(this); }
  ~tReadAs() override { attribute.setRetrievalStrategy(nullptr); }
  tReadAs(const tReadAs&) = delete;
  tReadAs& operator=(const tReadAs&) = delete;
  void retrieve(nQVQATA200::iAttribute&, nQVTRAX100::tStatus2&) override { attribute._effectiveCopy() = value; }
  A& attribute;
  V value;
};

// Writes a default as an initializer would have: all copies, value state 0.
template <class A, class V>
void setDefault(A& attribute, const V& value) {
  attribute._defaultCopy() = value;
  attribute._requestedCopy() = value;
  attribute._effectiveCopy() = value;
  attribute.setValueState(nQVQATA200::kValueStateInitialized);
}

// The defaults an initializer writes into an analog group: the source
// "APFI0", the given condition, zero levels, DC coupling, filters off.
inline void setAnalogDefaults(const nQVTARNX100::tAnalogGroupView& group, int32_t condition) {
  setDefault(group.source, nQVVTXS100::tCaseInsensitiveBasicString(u"APFI0"));
  setDefault(group.condition, condition);
  setDefault(group.first, 0.0);
  setDefault(group.second, 0.0);
  setDefault(group.coupling, nQVTARNR100::nValues::kCouplingDC);
  setDefault(group.filter.filterEnable1, 0u);
  setDefault(group.filter.filterValue1, 0.0);
  setDefault(group.filter.filterText, nQVVTXS100::tCaseInsensitiveBasicString());
  setDefault(group.filter.filterValue2, 0.0);
  setDefault(group.filter.filterEnable2, 0u);
}

// The route requests compiled since the last call.
class tRouteLog {
 public:
  std::vector<nQVROVA220::tRouteRequest> take() {
    auto all = nQVROVA220::routeRequests();
    std::vector<nQVROVA220::tRouteRequest> fresh(all.begin() + static_cast<std::ptrdiff_t>(mSeen), all.end());
    mSeen = all.size();
    return fresh;
  }

 private:
  size_t mSeen = 0;
};

// The routes requested since the last take, as text: source, destinations
// and modifiers of each.
inline std::string describeRoutes(tRouteLog& routes) {
  std::string out;
  for (const auto& r : routes.take()) {
    for (char16_t c : r.source) out.push_back(static_cast<char>(c));
    out += "->";
    for (const auto& d : r.destinations) {
      for (char16_t c : d) out.push_back(static_cast<char>(c));
      out += ",";
    }
    out += std::to_string(r.modifiers) + ";";
  }
  return out;
}

// Triggers in an analog-input timing expert's attribute map, on the routing
// stand-in.
class tTriggerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    map.initialize(nullptr, &nQVTARNX100::kAIConversionLevelTimingExpertAttributeHash, status);
    ASSERT_EQ(status.getCode(), 0);
    ASSERT_EQ(routing.status.getCode(), 0);
  }

  tRoutingFixture routing;
  nQVTARNX100::tMFXAttributeMap map;
  nQVTRAX100::tStatus2 status;
  nQVQATA200::tAttributeEnum<nQVVTXA100::tSampleTimingType> sampleTiming{4935};
  tRouteLog routes;
};

// ---- a reused trigger against a fresh one ----------------------------------------------------

// A step: what the application writes before the verification.
struct tTriggerStep {
  const char* what;
  std::vector<nQVTEST000::tSetting> settings;
};

// A trigger with its comparator on an analog-input timing expert's map,
// sample clock timed, on its own routing stand-in; the application's values
// as the last step left them.
template <class tTrigger>
struct tTriggerObject {
  tTriggerObject(const nQVVTXS100::tCaseInsensitiveBasicString& terminal, uint32_t analogSupported) {
    nQVTRAX100::tStatus2 s;
    map.initialize(nullptr, &nQVTARNX100::kAIConversionLevelTimingExpertAttributeHash, s);
    setDefault(sampleTiming, int32_t{10388});
    sub.emplace(&facade, nQVVTS000::IvtsObjectEZPtr(), nullptr, routing.utilities.get(), kDevice, &product.record,
                0xFFFFFFFF, s);
    trigger.emplace(nullptr, routing.factory, routing.utilities.get(), &kDevice, analogSupported, terminal, map, s);
    EXPECT_EQ(s.getCode(), 0);
    setDefault(trigger->triggerType, nQVTARNR100::nValues::kNone);
  }
  tRoutingFixture routing;
  nQVTARNX100::tMFXAttributeMap map;
  nQVQATA200::tAttributeEnum<nQVVTXA100::tSampleTimingType> sampleTiming{4935};
  nQVTEST000::tAnalogTriggerProduct product;
  nQVTEST000::tChannelTaskFacade facade;
  std::optional<nQVTARNX100::tAnalogTriggerSubExpert> sub;
  std::optional<tTrigger> trigger;
  std::vector<nQVTEST000::tSetting> applied;
};

// Drives one trigger through every ordered pair of the kinds and compares
// it at every step with a fresh trigger given the same settings: the
// status, every value of the map, the routes, the comparator's settings,
// the control lists and what verify adds.  make builds an object with its
// defaults; verify verifies its trigger (after the comparator's pending
// values are reset) and adds what the trigger hands out beside its map.
// Each step must verify cleanly.
template <class tTrigger>
void expectReusedTriggerActsAsFresh(
    const std::vector<tTriggerStep>& kinds, std::function<std::unique_ptr<tTriggerObject<tTrigger>>()> make,
    std::function<void(tTriggerObject<tTrigger>&, nQVTEST000::tHandedOn&, nQVTRAX100::tStatus2&)> verify) {
  using tObject = tTriggerObject<tTrigger>;
  const std::vector<tTriggerStep> steps = nQVTEST000::everyOrderedPair(kinds);
  nQVTEST000::tReuseFamily<tObject, tTriggerStep> family;
  family.makeFresh = make;
  family.run = [&verify](tObject& o, const tTriggerStep& step) {
    EXPECT_TRUE(nQVTEST000::applyAsApplication(o.map, o.applied, step.settings)) << step.what;
    std::vector<nQVTEST000::tHandedOn> phases(1);
    nQVTEST000::tHandedOn& h = phases[0];
    const size_t routes = nQVROVA220::routeRequests().size();
    nQVTRAX100::tStatus2 status;
    o.sub->resetPendingValues(status);
    verify(o, h, status);
    o.sub->commit(status);
    nQVTEST000::takeStatus(h, status);
    if (status.isFatal()) return phases;
    nQVTEST000::takeValues(h, o.map);
    nQVTEST000::takeRouteRequests(h, routes);
    nQVTEST000::takeDeployed(h, o.facade.fake);
    nQVTEST000::takeControls(h, "commit", *o.trigger, &tTrigger::addCommitControlOperations);
    nQVTEST000::takeControls(h, "uncommit", *o.trigger, &tTrigger::addUncommitControlOperations);
    nQVTEST000::takeControls(h, "comparator commit", *o.sub,
                             &nQVTARNX100::tAnalogTriggerSubExpert::addCommitControlOperations);
    return phases;
  };
  const auto reused = nQVTEST000::expectReuseActsAsFresh(family, steps);
  ASSERT_EQ(reused.size(), steps.size());
  for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(reused[i][0].code, 0) << steps[i].what;
}

}  // namespace nQVTESTTRIG
