// The attribute map of an AI timing expert of a product, as complete as the
// expert's own: the timing expert base, its reference-clock and timebase
// sub-experts and routes, the start, reference and pause trigger experts and
// the AI timing expert's routes register their own attributes in it; the AI
// timing expert's own members, and the identifiers of parts the product does
// not build, come from an attribute store of stated types.  Every identifier
// of the expert's attribute hash then holds an attribute.
//
// The map is reached through a provider that records its look-ups, so a
// test sees which identifiers an initializer asked for and which it found.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

#include "module/expertbase/attributemap/attributeHashes.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/expertbase/routes/tEdgeInvertibleInputRouteExpert.h"
#include "module/expertbase/routes/tInvertibleOutputRouteExpert.h"
#include "module/expertbase/routes/tOutputRouteExpert.h"
#include "module/expertbase/routing/tROVARoutingFactory.h"
#include "module/expertbase/timing/tTimingExpert.h"
#include "module/expertbase/triggers/tPauseTriggerExpert.h"
#include "module/expertbase/triggers/tReferenceTriggerExpert.h"
#include "module/expertbase/triggers/tStartTriggerExpert.h"
#include "platform/rova2u/routingRecords.h"
#include "platform/rova2u/routingTypes.h"
#include "platform/vts/vtsStore.h"
#include "testsupport/attributeStore.h"
#include "testsupport/recordingProvider.h"
#include "testsupport/tFakeTaskFacade.h"

namespace nQVTEST000 {

// The AI timing expert's own members by the types it declares them with.
inline constexpr tAttributeSpec kAITimingMembers[] = {
    {0x190F, tValueType::u32},    {0x1300, tValueType::i32}, {0x1310, tValueType::u64}, {0x1347, tValueType::i32},
    {0x186B, tValueType::i32},    {0x22C8, tValueType::f64}, {0x2960, tValueType::i32}, {0x2F80, tValueType::i32},
    {0x3197, tValueType::string}, {0x306F, tValueType::u32}, {0x2250, tValueType::u32}, {0x224F, tValueType::i32},
    {0x2554, tValueType::f64},    {0x2314, tValueType::u64}, {0x2552, tValueType::u32}, {0x2553, tValueType::u32},
    {0x22ED, tValueType::u32},    {0x22EE, tValueType::u32}, {0x22EF, tValueType::i32},
};
// The conversion-level expert's further members: the convert clock and its
// filter line.
inline constexpr tAttributeSpec kConvertClockMembers[] = {
    {0x1335, tValueType::u32}, {0x1339, tValueType::i32},    {0x1688, tValueType::i32}, {0x1848, tValueType::f64},
    {0x1304, tValueType::i32}, {0x1317, tValueType::f64},    {0x22C9, tValueType::f64}, {0x2EDC, tValueType::u32},
    {0x2EDD, tValueType::f64}, {0x2EDE, tValueType::string}, {0x2EDF, tValueType::f64}, {0x2EE0, tValueType::u32},
};
// Identifiers of the hash that parts this fixture does not build, or that a
// product's data leaves out, would register: the reference clock and its
// export (not on every product), the 20 MHz timebase export, and three
// attributes of the analog trigger and timebase parts.
inline constexpr tAttributeSpec kOtherParts[] = {
    {0x1316, tValueType::string},     {0x1315, tValueType::f64}, {0x226E, tValueType::stringList},
    {0x1657, tValueType::stringList}, {0x1305, tValueType::u32}, {0x1343, tValueType::u32},
    {0x1495, tValueType::f64},
};

inline const uint8_t kAITimingDeviceTail[8] = {0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78};
inline const nQVHUXO100::tGUID kAITimingDevice(0x5EED0007, 0x0002, 0x0003, kAITimingDeviceTail);

class tAITimingExpertMap {
 public:
  // The map of the AI timing expert class that the product's data names.
  explicit tAITimingExpertMap(const nQVTARNRLP100::tProductDescriptorRecord& product)
      : conversionLevel(std::strstr(product.aiCaps->names.timingExpert, "ConversionLevel") != nullptr) {
    nQVROVA220::resetRoutingRecords();
    nQVROVA220::registerRoutingDevice(kAITimingDevice, u"Dev1");
    factory.createTerminalUtilities(utilities, status);
    const nQVTARNX100::iAttributeHash* hash =
        conversionLevel
            ? static_cast<const nQVTARNX100::iAttributeHash*>(&nQVTARNX100::kAIConversionLevelTimingExpertAttributeHash)
            : &nQVTARNX100::kAISampleLevelTimingExpertAttributeHash;
    timing.initialize(&facade, storedDevice(), &factory, utilities.get(), kAITimingDevice, &product, hash,
                      nQVSTL100::tWString(u"ai/SampleClock"), status);
    nQVTARNX100::tMFXAttributeMap& map = timing.getAttributeMap();
    const uint32_t analog = product.aiCaps->analogTrigger.value != nullptr ? 1 : 0;
    using tName = nQVTARNX100::tTriggerName;
    start.emplace(nullptr, factory, utilities.get(), &kAITimingDevice, analog, tName(u"ai/StartTrigger"), map, status);
    reference.emplace(nullptr, factory, utilities.get(), &kAITimingDevice, analog, tName(u"ai/ReferenceTrigger"), map,
                      status);
    pause.emplace(nullptr, factory, utilities.get(), &kAITimingDevice, analog, tName(u"ai/PauseTrigger"), map, status);
    sampleOutput.initialize(nullptr, factory, utilities.get(), &kAITimingDevice, 0x1663, map, status);
    members.add(kAITimingMembers);
    if (conversionLevel) {
      convertSource.emplace(nullptr, factory, utilities.get(), &kAITimingDevice, 0x1502, 0x1853, map, status, 1);
      convertExport.initialize(nullptr, factory, utilities.get(), &kAITimingDevice, 0x1687, map, status);
      holdComplete.emplace(nullptr, factory, utilities.get(), &kAITimingDevice, 0x18ED, 0x18EE, map, status);
      members.add(kConvertClockMembers);
    }
    for (const tAttributeSpec& s : kOtherParts) {
      if (hash->indexOf(s.id) != nQVTARNX100::kNoAttributeIndex && find(s.id) == nullptr) members.add(s.id, s.type);
    }
    for (nQVQATA200::tAttributeBase* a : members.all()) map.registerAttribute(a, status);
    for (const uint32_t* id = hash->begin(); id != hash->end(); ++id) {
      EXPECT_NE(find(*id), nullptr) << "identifier " << *id << " holds no attribute";
    }
    EXPECT_EQ(status.getCode(), 0);
  }
  ~tAITimingExpertMap() {
    start.reset();
    reference.reset();
    pause.reset();
    convertSource.reset();
    holdComplete.reset();
    utilities.reset();
    nQVVTS000::vtsStoreForHost(nullptr).removeAll();
    nQVROVA220::clearRoutingDevices();
    nQVROVA220::clearRoutingFailures();
  }
  tAITimingExpertMap(const tAITimingExpertMap&) = delete;
  tAITimingExpertMap& operator=(const tAITimingExpertMap&) = delete;

  nQVQATA200::tAttributeBase* find(uint32_t id) {
    nQVTRAX100::tStatus2 s;
    return timing.getAttributeMap().getAttribute(id, s);
  }
  template <class T>
  nQVQATA200::tAttribute<T>* as(uint32_t id) {
    nQVQATA200::tAttributeBase* a = find(id);
    if (a == nullptr) return nullptr;
    return static_cast<nQVQATA200::tAttribute<T>*>(a->___CPPKRLDynamicCast(&nQVQATA200::tAttribute<T>::___classID));
  }

  const bool conversionLevel;
  nQVTRAX100::tStatus2 status;
  nQVROVA220::tRoutingSettingsManager manager;
  nQVSWERVE000::tROVARoutingFactory factory{&manager, status};
  nQVSWERVE000::tOwningPointer<nQVSWERVE000::iTerminalUtilities> utilities;
  tFakeTaskFacade facade;
  nQVTARNX100::tTimingExpert timing;
  std::optional<nQVTARNX100::tStartTriggerExpert> start;
  std::optional<nQVTARNX100::tReferenceTriggerExpert> reference;
  std::optional<nQVTARNX100::tPauseTriggerExpert> pause;
  nQVTARNX100::tOutputRouteExpert sampleOutput;
  std::optional<nQVTARNX100::tEdgeInvertibleInputRouteExpert> convertSource;
  nQVTARNX100::tOutputRouteExpert convertExport;
  std::optional<nQVTARNX100::tInvertibleOutputRouteExpert> holdComplete;
  tAttributeStore members;
  tRecordingProvider provider{timing.getAttributeMap()};

 private:
  static nQVVTS000::IvtsObjectEZPtr storedDevice() {
    nQVVTS000::tVtsObjectStore& store = nQVVTS000::vtsStoreForHost(nullptr);
    store.addObject(kAITimingDevice, 1);
    store.setProperty(kAITimingDevice, 0x58C00025, uint64_t{0});
    nQVVTS000::IvtsObject* object = nullptr;
    store.findObject(kAITimingDevice, &object);
    return nQVVTS000::IvtsObjectEZPtr::adopt(object);
  }
};

}  // namespace nQVTEST000
