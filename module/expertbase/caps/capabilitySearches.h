// Searches over the capability data: resistance wiring, calibration ranges,
// multimeter ranges and the binary searches over sorted record arrays.
#pragma once

#include <cstddef>
#include <cstdint>

#include "module/expertbase/caps/tAIResistanceCaps.h"
#include "module/expertbase/caps/tCalibrationDescriptor.h"
#include "module/expertbase/caps/tDMMCaps.h"
#include "module/expertbase/caps/tPhysicalChannelDescriptor.h"
#include "module/runtime/status/tStatus.h"

namespace nQVTARNRLP100 {

bool isResistanceWireCountSupported(const tAIResistanceCaps& caps, uint32_t wireCount, nQVBRISK000::tStatusRef status);
bool isRTDWireCountSupported(const tAIResistanceCaps& caps, uint32_t wireCount, nQVBRISK000::tStatusRef status);
// Connector index 2 tests the resistance mask, 5 the RTD mask.
bool isResistanceConfigurationSupported(const tAIResistanceCaps* caps, uint32_t wireCount, uint32_t connectorIndex,
                                        nQVBRISK000::tStatusRef status);

// The AI limit entry whose range equals the key; null when none.
const tAIRangeLimitEntry* findCalibrationRange(const tCalibrationLimits* limits, const tInterval* key,
                                               nQVBRISK000::tStatusRef status);
// The AO limit entry with that code; null when none.
const tAOCodeLimitEntry* findCalibrationRangeByID(const tCalibrationLimits* limits, int32_t code,
                                                  nQVBRISK000::tStatusRef status);

// The first range entry equal to the key whose excitation is present exactly
// when one is asked for, copied to out.
bool findDMMRange(const tDMMCaps* caps, const tInterval* key, bool withExcitation, tDMMRangeEntry* out,
                  nQVBRISK000::tStatusRef status);

namespace nDetail {
// Bisection over [begin, end) by the record's key; T::key is compared as K.
template <class K, class T>
const T* bisect(const T* begin, const T* end, K key) noexcept {
  if (begin == nullptr || end <= begin) return nullptr;
  size_t lo = 0;
  size_t hi = static_cast<size_t>(end - begin) - 1;
  while (true) {
    const size_t mid = lo + (hi - lo) / 2;
    const K midKey = static_cast<K>(begin[mid].key);
    if (midKey == key) return begin + mid;
    if (key > midKey) {
      lo = mid + 1;
      if (lo > hi) return nullptr;
    } else {
      if (mid == lo) return nullptr;
      hi = mid - 1;
    }
  }
}
}  // namespace nDetail

// Records of two 64-bit words whose first holds a u32 key, sorted ascending.
template <class T>
const T* findSortedEntry16(const tRecordRange<T>& range, uint32_t key) noexcept {
  static_assert(sizeof(T) == 16);
  return nDetail::bisect<uint32_t>(range.begin, range.end, key);
}

// Records of three 64-bit words whose first holds an i32 key, sorted ascending.
template <class T>
const T* findSortedEntry24(const tRecordRange<T>& range, int32_t key) noexcept {
  static_assert(sizeof(T) == 24);
  return nDetail::bisect<int32_t>(range.begin, range.end, key);
}

}  // namespace nQVTARNRLP100
