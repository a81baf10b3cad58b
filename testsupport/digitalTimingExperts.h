// The attributes of the clocked digital input (DI) and output (DO) timing
// experts, as complete as the experts' own attribute sets (130 and 96
// identifiers), each of the class its owner registers: the timing base, its
// reference clock and timebase sub-experts, the sample clock and export
// routes, the expert's own members and its trigger experts.  The trigger
// types are observable 32-bit attributes whose observer counts what it is
// told.  The store records every look-up, so a test sees the order in which
// an initializer asks for its identifiers.
#pragma once

#include <utility>
#include <vector>

#include "testsupport/attributeStore.h"

namespace nQVTEST000 {

namespace nDigitalTimingDetail {
using V = tValueType;

// A filter group of five: two switches, two doubles and a timebase name.
#define QV_FILTER_GROUP(b) \
  {b, V::u32}, {b + 1, V::f64}, {b + 2, V::string}, {b + 3, V::f64}, { b + 4, V::u32 }

// What both experts register alike.
// The rows keep their packed layout.
// clang-format off
inline constexpr tAttributeSpec kShared[] = {
    // The timing base: divisor, sample clock rate, the sample clock's filter
    // line and its terminal name.
    {0x18EB, V::u32}, {0x1344, V::f64}, QV_FILTER_GROUP(0x221E), {0x2F1B, V::string},
    // The reference clock sub-expert, its source route and its export route.
    {0x1315, V::f64}, {0x1316, V::string}, {0x226E, V::stringList},
    // The timebase sub-expert and its source route.
    {0x1303, V::f64}, {0x1308, V::string}, {0x18EC, V::i32},
    // The sample clock route.
    {0x1852, V::string}, {0x1301, V::i32},
    // The start trigger expert: type, export, digital edge, analog edge and
    // window, delay, terminal name.
    {0x1393, V::observableI32}, {0x584, V::stringList}, {0x1407, V::string}, {0x1404, V::i32},
    QV_FILTER_GROUP(0x2223), {0x1398, V::string}, {0x1397, V::i32}, {0x1396, V::f64}, {0x1395, V::f64},
    {0x2233, V::i32}, QV_FILTER_GROUP(0x2EE1), {0x1400, V::string}, {0x1401, V::i32}, {0x1403, V::f64},
    {0x1402, V::f64}, {0x2234, V::i32}, QV_FILTER_GROUP(0x2EFF), {0x1856, V::f64}, {0x18C8, V::i32},
    {0x2F1E, V::string},
    // The pause trigger expert: type, export, digital level, analog level and
    // window, terminal name.
    {0x1366, V::observableI32}, {0x1615, V::stringList}, {0x1379, V::string}, {0x1380, V::i32},
    QV_FILTER_GROUP(0x2228), {0x1370, V::string}, {0x1371, V::i32}, {0x1369, V::f64}, {0x1368, V::f64},
    {0x2236, V::i32}, QV_FILTER_GROUP(0x2EF0), {0x1373, V::string}, {0x1374, V::i32}, {0x1376, V::f64},
    {0x1375, V::f64}, {0x2237, V::i32}, QV_FILTER_GROUP(0x2EF5), {0x2F20, V::string},
};
// clang-format on

// The DI timing expert's own members, in the order it registers them, its
// two export routes, and its reference trigger expert.
// The rows keep their packed layout.
// clang-format off
inline constexpr tAttributeSpec kInputOnly[] = {
    {0x1310, V::u64}, {0x1300, V::i32}, {0x1347, V::i32}, {0x22C8, V::f64}, {0x2314, V::u64}, {0x2552, V::u32},
    {0x2553, V::u32}, {0x22ED, V::u32}, {0x22EE, V::u32}, {0x22EF, V::i32}, {0x2F80, V::i32},
    {0x2195, V::stringList}, {0x2196, V::stringList}, {0x2EFA, V::u32}, {0x2194, V::u32}, {0x2250, V::u32},
    {0x224F, V::i32}, {0x2554, V::f64}, {0x190F, V::u32}, {0x1663, V::stringList}, {0x2197, V::stringList},
    {0x1419, V::observableI32}, {0x590, V::stringList}, {0x1434, V::string}, {0x1430, V::i32},
    QV_FILTER_GROUP(0x2ED7), {0x1424, V::string}, {0x1423, V::i32}, {0x1422, V::f64}, {0x1421, V::f64},
    {0x2235, V::i32}, QV_FILTER_GROUP(0x2EE6), {0x1426, V::string}, {0x1427, V::i32}, {0x1429, V::f64},
    {0x1428, V::f64}, {0x1857, V::i32}, QV_FILTER_GROUP(0x2EEB), {0x1445, V::u32}, {0x2F1F, V::string},
};
// clang-format on

// The DO timing expert's own members and its sample clock export route.
// The rows keep their packed layout.
// clang-format off
inline constexpr tAttributeSpec kOutputOnly[] = {
    {0x1310, V::u64}, {0x2315, V::u64}, {0x1300, V::i32}, {0x1347, V::i32}, {0x2961, V::i32}, {0x2EFC, V::i32},
    {0x22EF, V::i32}, {0x224F, V::i32}, {0x22ED, V::u32}, {0x22EE, V::u32}, {0x2552, V::u32}, {0x2553, V::u32},
    {0x30FC, V::u32}, {0x2250, V::u32}, {0x2F80, V::i32}, {0x190F, V::u32}, {0x22C8, V::f64},
    {0x1663, V::stringList},
};
// clang-format on

#undef QV_FILTER_GROUP
}  // namespace nDigitalTimingDetail

// Identifiers each expert registers that no initializer entry sets.
inline constexpr uint32_t kDITimingWithoutEntry[] = {0x22C8, 0x2F1B, 0x2F1E, 0x2F1F, 0x2F20};
inline constexpr uint32_t kDOTimingWithoutEntry[] = {0x22C8, 0x2F1B, 0x2F1E, 0x2F20};

enum class tDigitalDirection { input, output };

// An observer that counts what it is told.
struct tCountingObserver final : nQVQATA200::iAttributeObserver {
  void notify(const nQVQATA200::iAttribute&, nQVQATA200::iAttribute&, nQVTRAX100::tStatus2&) override { ++calls; }
  int calls = 0;
};

// The attribute set of one expert; the identifiers in `missing` are left out,
// as an expert that did not build their owners would.
class tDigitalTimingAttributes {
 public:
  explicit tDigitalTimingAttributes(tDigitalDirection direction, std::vector<uint32_t> missing = {})
      : mMissing(std::move(missing)) {
    addAll(nDigitalTimingDetail::kShared);
    if (direction == tDigitalDirection::input) {
      addAll(nDigitalTimingDetail::kInputOnly);
    } else {
      addAll(nDigitalTimingDetail::kOutputOnly);
    }
    for (uint32_t id : {0x1393u, 0x1366u, 0x1419u}) {
      auto* trigger = observable(id);
      if (trigger != nullptr) trigger->setObserver(&observer);
    }
  }
  tDigitalTimingAttributes(const tDigitalTimingAttributes&) = delete;
  tDigitalTimingAttributes& operator=(const tDigitalTimingAttributes&) = delete;

  nQVQATA200::tAttributeObservable<int32_t>* observable(uint32_t id) const {
    nQVQATA200::tAttributeBase* a = store.find(id);
    if (a == nullptr) return nullptr;
    return static_cast<nQVQATA200::tAttributeObservable<int32_t>*>(
        a->___CPPKRLDynamicCast(&nQVQATA200::tAttributeObservable<int32_t>::___classID));
  }

  tAttributeStore store;
  tCountingObserver observer;

 private:
  template <size_t N>
  void addAll(const tAttributeSpec (&specs)[N]) {
    for (const tAttributeSpec& s : specs) {
      bool missing = false;
      for (uint32_t id : mMissing) missing = missing || id == s.id;
      if (!missing) store.add(s.id, s.type);
    }
  }
  std::vector<uint32_t> mMissing;
};

}  // namespace nQVTEST000
