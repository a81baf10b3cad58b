// The attribute map of an AO timing expert of a product, as complete as the
// expert's own: the timing expert base with its reference-clock and timebase
// sub-experts and routes, the start and pause trigger experts and the
// sample-clock export route register their own attributes in it; the AO
// timing expert's 19 members, and the identifiers of parts that no product
// builds, come from an attribute store of stated types.  Every identifier of
// the expert's attribute hash then holds an attribute.
//
// The map is reached through a recording provider (aiTimingExpertMap.h), so a
// test sees which identifiers an initializer asked for and which it found.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "testsupport/aiTimingExpertMap.h"

namespace nQVTEST000 {

// The AO timing expert's own members by the types it declares them with.
inline constexpr tAttributeSpec kAOTimingMembers[] = {
    {0x190F, tValueType::u32}, {0x2F80, tValueType::i32}, {0x1310, tValueType::u64}, {0x1300, tValueType::i32},
    {0x1347, tValueType::i32}, {0x22C8, tValueType::f64}, {0x21A0, tValueType::u32}, {0x2315, tValueType::u64},
    {0x2552, tValueType::u32}, {0x2553, tValueType::u32}, {0x30FC, tValueType::u32}, {0x2961, tValueType::i32},
    {0x2EFC, tValueType::i32}, {0x22ED, tValueType::u32}, {0x22EE, tValueType::u32}, {0x22EF, tValueType::i32},
    {0x306F, tValueType::u32}, {0x2250, tValueType::u32}, {0x224F, tValueType::i32},
};
// Identifiers of the hash that parts this fixture does not build would
// register: the reference clock and its export (not on the student device),
// the 20 MHz timebase export, and keys of parts the AO timing expert lacks.
inline constexpr tAttributeSpec kAOOtherParts[] = {
    {0x1316, tValueType::string},     {0x1315, tValueType::f64}, {0x226E, tValueType::stringList},
    {0x1657, tValueType::stringList}, {0x1305, tValueType::u32}, {0x1343, tValueType::u32},
    {0x1495, tValueType::f64},        {0x2554, tValueType::f64}, {0x2960, tValueType::i32},
};

inline const uint8_t kAOTimingDeviceTail[8] = {0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88};
inline const nQVHUXO100::tGUID kAOTimingDevice(0x5EED0008, 0x0002, 0x0003, kAOTimingDeviceTail);

class tAOTimingExpertMap {
 public:
  explicit tAOTimingExpertMap(const nQVTARNRLP100::tProductDescriptorRecord& product) {
    nQVROVA220::resetRoutingRecords();
    nQVROVA220::registerRoutingDevice(kAOTimingDevice, u"Dev1");
    factory.createTerminalUtilities(utilities, status);
    const nQVTARNX100::iAttributeHash* hash = &nQVTARNX100::kAORefactorTimingExpertAttributeHash;
    timing.initialize(&facade, storedDevice(), &factory, utilities.get(), kAOTimingDevice, &product, hash,
                      nQVSTL100::tWString(u"ao/SampleClock"), status);
    nQVTARNX100::tMFXAttributeMap& map = timing.getAttributeMap();
    sampleOutput.initialize(nullptr, factory, utilities.get(), &kAOTimingDevice, 0x1663, map, status);
    members.add(kAOTimingMembers);
    const uint32_t analog = product.aiCaps != nullptr && product.aiCaps->analogTrigger.value != nullptr ? 1 : 0;
    using tName = nQVTARNX100::tTriggerName;
    start.emplace(nullptr, factory, utilities.get(), &kAOTimingDevice, analog, tName(u"ao/StartTrigger"), map, status);
    pause.emplace(nullptr, factory, utilities.get(), &kAOTimingDevice, analog, tName(u"ao/PauseTrigger"), map, status);
    for (const tAttributeSpec& s : kAOOtherParts) {
      if (find(s.id) == nullptr) members.add(s.id, s.type);
    }
    for (nQVQATA200::tAttributeBase* a : members.all()) map.registerAttribute(a, status);
    for (const uint32_t* id = hash->begin(); id != hash->end(); ++id) {
      EXPECT_NE(find(*id), nullptr) << "identifier " << *id << " holds no attribute";
    }
    EXPECT_EQ(status.getCode(), 0);
  }
  ~tAOTimingExpertMap() {
    start.reset();
    pause.reset();
    utilities.reset();
    nQVVTS000::vtsStoreForHost(nullptr).removeAll();
    nQVROVA220::clearRoutingDevices();
    nQVROVA220::clearRoutingFailures();
  }
  tAOTimingExpertMap(const tAOTimingExpertMap&) = delete;
  tAOTimingExpertMap& operator=(const tAOTimingExpertMap&) = delete;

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

  nQVTRAX100::tStatus2 status;
  nQVROVA220::tRoutingSettingsManager manager;
  nQVSWERVE000::tROVARoutingFactory factory{&manager, status};
  nQVSWERVE000::tOwningPointer<nQVSWERVE000::iTerminalUtilities> utilities;
  tFakeTaskFacade facade;
  nQVTARNX100::tTimingExpert timing;
  nQVTARNX100::tOutputRouteExpert sampleOutput;
  std::optional<nQVTARNX100::tStartTriggerExpert> start;
  std::optional<nQVTARNX100::tPauseTriggerExpert> pause;
  tAttributeStore members;
  tRecordingProvider provider{timing.getAttributeMap()};

 private:
  static nQVVTS000::IvtsObjectEZPtr storedDevice() {
    nQVVTS000::tVtsObjectStore& store = nQVVTS000::vtsStoreForHost(nullptr);
    store.addObject(kAOTimingDevice, 1);
    store.setProperty(kAOTimingDevice, 0x58C00025, uint64_t{0});
    nQVVTS000::IvtsObject* object = nullptr;
    store.findObject(kAOTimingDevice, &object);
    return nQVVTS000::IvtsObjectEZPtr::adopt(object);
  }
};

}  // namespace nQVTEST000
