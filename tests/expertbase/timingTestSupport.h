// What the timing tests share: products of the product table, what an
// application's set and a generated initializer do to an attribute, and a
// device object in the configuration store.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vts/vtsStore.h"
#include "platform/vtxfu/qata/tAttribute.h"
#include "sim/store/simStore.h"

namespace nQVTEST000 {

// The product record with that identifier (null when none).
inline const nQVTARNRLP100::tProductDescriptorRecord* productWithID(uint32_t productID) {
  for (const auto* record : nQVTARNRLP100::kProductTable) {
    if (record != nullptr && record->productID == productID) return record;
  }
  return nullptr;
}

inline constexpr uint32_t kBrenBoardID = 0x7425C4C4;    // timing ASIC, reference rates 1e7 and 2e7
inline constexpr uint32_t kBrenModuleID = 0x7428C4C4;   // timing ASIC, reference rates 1e7, 2e7 and 1e8
inline constexpr uint32_t kTovanModuleID = 0x799EC4C4;  // board tag "tovn", reference rate 1e8
inline constexpr uint32_t kStudentDeviceID = 0x755B;    // no reference clock

// The product record with that identifier, which the table holds.
inline const nQVTARNRLP100::tProductDescriptorRecord& product(uint32_t productID) {
  const auto* record = productWithID(productID);
  if (record == nullptr || record->timebaseCaps == nullptr) {
    ADD_FAILURE() << "no product " << productID;
    std::abort();
  }
  return *record;
}

// The timebase capabilities every board and module shares.
inline const nQVTARNRLP100::tTimebaseCaps& boardTimebaseCaps() { return *product(kBrenBoardID).timebaseCaps; }

using tStringAttribute = nQVQATA200::tAttribute<nQVVTXS100::tCaseInsensitiveBasicString>;

// A generated initializer's default: the three copies, value state 0.
inline void initializeString(tStringAttribute& attribute, const char16_t* value) {
  nQVTRAX100::tStatus2 status;
  attribute.initializeValue(nQVVTXS100::tCaseInsensitiveBasicString(value), status);
}
inline void initializeDouble(nQVQATA200::tAttribute<double>& attribute, double value) {
  attribute._initializeRaw64(std::bit_cast<uint64_t>(value));
}
// An application's set: value state 1.
inline void setByUser(tStringAttribute& attribute, const char16_t* value) {
  nQVTRAX100::tStatus2 status;
  attribute.setValue(1, nQVVTXS100::tCaseInsensitiveBasicString(value), status);
}
template <class T>
void setByUser(nQVQATA200::tAttribute<T>& attribute, T value) {
  nQVTRAX100::tStatus2 status;
  attribute.setValue(1, value, status);
}

// A simulated device object in the local configuration store with the
// device property the timing expert reads; the reference is the caller's.
inline nQVVTS000::IvtsObjectEZPtr storeDevice(const nQVHUXO100::tGUID& device, uint64_t property) {
  nQVSIM000::tSimDeviceRecord seeded;
  seeded.guid = device;
  seeded.simulated = property;
  return nQVSIM000::seedDevice(seeded);
}

}  // namespace nQVTEST000
