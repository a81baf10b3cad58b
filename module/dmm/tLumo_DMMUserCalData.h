// The user calibration of the student device's multimeter: one (gain,
// offset) pair for each of its 19 calibration ranges, and the list of those
// ranges that gives each pair its calibration index.
#pragma once

#include <cstdint>

#include "module/expertbase/caps/tPhysicalValue.h"
#include "platform/huxou/objectStream.h"
#include "platform/kevau/memory.h"
#include "platform/traxu/tStatus2.h"

namespace nQVTARNR100 {

inline constexpr uint32_t kDMMCalibrationRangeCount = 19;

// The calibration ranges in calibration-index order (2, 20, 60, 0.2 V; 2,
// 20, 0.2 Vrms; 0.02, 0.2, 1 A; 0.02, 0.2, 1 Arms; 200 ohm to 20 Mohm).
extern const nQVTARNRLP100::tInterval kDMMCalibrationRanges[kDMMCalibrationRangeCount];
// [0, 0] V: a range without calibration.
extern const nQVTARNRLP100::tInterval kDMMZeroInterval;

// Polymorphic, so its deleting destructor frees through the platform
// allocator (tHeapObject).
class tLumo_DMMUserCalData : public nQVKEVA100::tHeapObject {
 public:
  struct tPair {
    double gain = 0.0;
    double offset = 0.0;
  };

  tLumo_DMMUserCalData() noexcept = default;
  virtual ~tLumo_DMMUserCalData() = default;
  tLumo_DMMUserCalData(const tLumo_DMMUserCalData&) noexcept = default;
  tLumo_DMMUserCalData& operator=(const tLumo_DMMUserCalData&) noexcept = default;

  // The calibration index of the range: the first of the 19 ranges equal to
  // it (units must match, ends compared after exponent alignment).  A null
  // range or none of them gives -200157 and 0.
  static uint32_t rangeToIndex(const nQVTARNRLP100::tInterval* range, nQVTRAX100::tStatus2& status);

  // Pair access; an index of 19 or more gives -50150 and touches nothing.
  tPair getPair(uint32_t index, nQVTRAX100::tStatus2& status) const;
  void setPair(uint32_t index, const tPair& pair, nQVTRAX100::tStatus2& status);

  // Writes valid, then gain and offset of each pair (doubles as their 64-bit
  // patterns).  A writer that answers the overrun warning gives -50150.
  virtual void writeExternal(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) const;
  // Reads what writeExternal wrote.  Data marked not valid is read in full
  // and stays not valid: a device without calibration still deploys its
  // settings.  A stream that fails or ends early leaves the data not valid
  // with every pair 0.0.
  virtual void readExternal(nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status);

  // Not valid with every pair 0.0.
  void reset() noexcept;

  uint32_t valid = 0;
  tPair pairs[kDMMCalibrationRangeCount];
};

}  // namespace nQVTARNR100
