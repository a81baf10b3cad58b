/*
 * Looks up the product descriptor record once, at initialization, and answers later questions
 * about the subdevices from it. The platform's part is initialized first, then the product
 * identifier is read and the record found, and a fatal status ends the sequence at any step. A
 * missing record surfaces later: getCaps reports it, while findPortEntry just returns null and
 * leaves the two name getters to turn that into an error. The names are handed out as copies.
 */
#include "module/dio/tMFXDigDeviceCapabilities.h"

#include "module/dio/dioStatus.h"
#include "module/dio/sourcePaths.h"
#include "module/expertbase/timing/timingFunctions.h"
#include "module/runtime/constants/frameworkValues.h"

namespace nQVTARNX100 {

using nQVTARNR100::nQVKOALA_1_0::setStatus;

namespace {
// The line of the report that the capabilities hold no product record.
constexpr uint32_t kLineNoRecord = 116;
}  // namespace

QV_DEFINE_EXTENSION(tMFXDigDeviceCapabilities, nQVWIXO100::tDigDeviceCapabilities);

// The record is merely pointed to, so it is let go here and not freed.
tMFXDigDeviceCapabilities::~tMFXDigDeviceCapabilities() { mRecord = nullptr; }

void tMFXDigDeviceCapabilities::initialize(nQVVTS000::IvtsObjectEZPtr device, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const nQVVTS000::IvtsObjectEZPtr held = device;
  nQVWIXO100::tDigDeviceCapabilities::initialize(held, status);
  if (status.isFatal()) return;
  int32_t code = 0;
  const uint64_t productID = readDeviceProperty(held, nQVTARNR100::nProperties::kProductID, code);
  setStatus(status, code, kMFXDigDeviceCapabilitiesPath, __LINE__);
  if (status.isFatal()) return;
  // The property is read as 64 bits but the lookup takes 32, so the cast keeps the low word.
  mRecord =
      nQVTARNRLP100::findCapsByProductID(static_cast<uint32_t>(productID), nQVBRISK000::tStatusRef::forStatus2(status));
}

const nQVTARNRLP100::tProductDescriptorRecord* tMFXDigDeviceCapabilities::getCaps(nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  if (mRecord == nullptr) {
    // The fixed line constant, unlike __LINE__, keeps this report the same when code above it
    // moves.
    setStatus(status, kStatusNullObject, kMFXDigDeviceCapabilitiesPath, kLineNoRecord);
    return nullptr;
  }
  return mRecord;
}

const nQVTARNRLP100::tDigitalPortEntry* tMFXDigDeviceCapabilities::findPortEntry(uint32_t subdevice) const noexcept {
  if (mRecord == nullptr || mRecord->digitalCaps == nullptr || !mRecord->digitalCaps->ports.isGiven()) return nullptr;
  const nQVTARNRLP100::tDigitalPortEntry* const* entries = mRecord->digitalCaps->ports.value;
  if (entries == nullptr) return nullptr;
  // The array has no count and ends with a null pointer, so it is walked rather than indexed. With
  // two entries and subdevice 5, the loop stops at entries[2] and null is returned; reading
  // entries[5] directly would run past the end.
  for (uint32_t i = 0; entries[i] != nullptr; ++i) {
    if (i == subdevice) return entries[i];
  }
  return nullptr;
}

namespace {

nQVSTL100::tString copyName(const char* name, const char* path, nQVTRAX100::tStatus2& status) {
  nQVSTL100::tString out;
  // A null name becomes an empty string with no error, so an empty answer can come with a good
  // status.
  if (!out.assign(name != nullptr ? name : "")) {
    setStatus(status, kStatusMemoryFull, path, __LINE__);
    return nQVSTL100::tString();
  }
  return out;
}

}  // namespace

nQVSTL100::tString tMFXDigDeviceCapabilities::getSupervisorName(uint32_t subdevice,
                                                                nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return nQVSTL100::tString();
  const nQVTARNRLP100::tDigitalPortEntry* entry = findPortEntry(subdevice);
  if (entry == nullptr) {
    setStatus(status, kStatusNullObject, kMFXDigDeviceCapabilitiesPath, __LINE__);
    return nQVSTL100::tString();
  }
  return copyName(entry->immediateSupervisorClassName, kMFXDigDeviceCapabilitiesPath, status);
}

nQVSTL100::tString tMFXDigDeviceCapabilities::getUserModeSupervisorName(uint32_t subdevice,
                                                                        nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return nQVSTL100::tString();
  const nQVTARNRLP100::tDigitalPortEntry* entry = findPortEntry(subdevice);
  if (entry == nullptr) {
    setStatus(status, kStatusNullObject, kMFXDigDeviceCapabilitiesPath, __LINE__);
    return nQVSTL100::tString();
  }
  return copyName(entry->userModeSupervisorClassName, kMFXDigDeviceCapabilitiesPath, status);
}

}  // namespace nQVTARNX100
