/*
 * Ties each multimeter range to a fixed position in a list of 19 and keeps one gain and offset
 * pair per position. rangeToIndex turns an interval into that position, and getPair and setPair
 * take it as their index. The stream methods write and read the valid word and then the pairs in
 * the same order, so a change to one needs the same change in the other. Stream calls run on a
 * local status, which takeLocal judges before anything reaches the caller's status.
 */
#include "module/dmm/tLumo_DMMUserCalData.h"

#include <bit>

#include "module/dmm/dmmSourcePaths.h"
#include "module/expertbase/caps/tPhysicalValue.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"

namespace nQVTARNR100 {
namespace {

using nQVKOALA_1_0::setStatus;
using nQVTARNRLP100::tInterval;

// Report lines.
constexpr uint32_t kLineSetPair = 145;
constexpr uint32_t kLineGetPair = 158;
constexpr uint32_t kLineNoRange = 201;
constexpr uint32_t kLineStream = 230;

constexpr uint16_t kAmperes = 2, kVoltsRms = 3, kAmperesRms = 4, kOhms = 5;

// symmetric(200, -3, unit) spans -200 x 10^-3 to 200 x 10^-3, that is -0.2 to 0.2 of the unit.
constexpr tInterval symmetric(int32_t mantissa, int16_t exponent, uint16_t unit) {
  return {{-mantissa, exponent, unit}, {mantissa, exponent, unit}};
}
constexpr tInterval fromZero(int32_t mantissa, int16_t exponent) {
  return {{0, 0, kOhms}, {mantissa, exponent, kOhms}};
}

// The local word of one write or read: a negative answer becomes the
// status; the overrun warning ends the operation with -50150.
bool takeLocal(const nQVTRAX100::tStatus2& local, nQVTRAX100::tStatus2& status) {
  // The overrun is a warning, so the fatal test below would let it pass; it has to be looked for
  // first. Any other warning counts as success and is not handed on.
  if (local.getCode() == kStatusStreamOverrun) {
    setStatus(status, kStatusInternalError, kLumoDMMUserCalDataPath, kLineStream);
    return false;
  }
  if (local.isFatal()) {
    nQVKOALA_1_0::mergeStatus(status, local);
    return false;
  }
  return true;
}

// Two physical values of one unit with the same decimal value, whatever
// their exponents: the mantissa with the larger exponent is scaled down to
// the other's.  (Exponent alignment in steps of 1000 cannot bring, say,
// 2000 x 10^-4 and 200 x 10^-3 together, yet they name the same range.)
bool sameValue(const nQVTARNRLP100::tPhysicalValue& a, const nQVTARNRLP100::tPhysicalValue& b) {
  if (a.unitCode != b.unitCode) return false;
  const bool aLower = a.exponent < b.exponent;
  const nQVTARNRLP100::tPhysicalValue& fine = aLower ? a : b;
  const nQVTARNRLP100::tPhysicalValue& coarse = aLower ? b : a;
  const int32_t steps = static_cast<int32_t>(coarse.exponent) - static_cast<int32_t>(fine.exponent);
  // |mantissa| < 2^31 < 10^10, so beyond nine steps only zeros agree.
  if (steps > 9) return fine.mantissa == 0 && coarse.mantissa == 0;
  // For 2000 x 10^-4 against 200 x 10^-3 there is one step: 200 becomes 2000 and the two agree.
  // With nine steps at most the product stays below 2^31 x 10^9, about 2.1 x 10^18, which int64_t
  // can hold.
  int64_t scaled = coarse.mantissa;
  for (int32_t k = 0; k < steps; ++k) scaled *= 10;
  return scaled == fine.mantissa;
}

bool sameInterval(const tInterval& a, const tInterval& b) {
  return sameValue(a.low, b.low) && sameValue(a.high, b.high);
}

}  // namespace

// The position in this list is the key to the stored pairs, so reordering the rows would give
// existing calibration data to the wrong ranges. The count in the header sizes the pair array too.
const tInterval kDMMCalibrationRanges[kDMMCalibrationRangeCount] = {
    symmetric(2, 0, nQVTARNRLP100::kUnitVolts),
    symmetric(20, 0, nQVTARNRLP100::kUnitVolts),
    symmetric(60, 0, nQVTARNRLP100::kUnitVolts),
    symmetric(200, -3, nQVTARNRLP100::kUnitVolts),
    symmetric(2, 0, kVoltsRms),
    symmetric(20, 0, kVoltsRms),
    symmetric(200, -3, kVoltsRms),
    symmetric(20, -3, kAmperes),
    symmetric(200, -3, kAmperes),
    symmetric(1, 0, kAmperes),
    symmetric(20, -3, kAmperesRms),
    symmetric(200, -3, kAmperesRms),
    symmetric(1, 0, kAmperesRms),
    fromZero(200, 0),
    fromZero(2, 3),
    fromZero(20, 3),
    fromZero(200, 3),
    fromZero(2, 6),
    fromZero(20, 6),
};
// This interval equals none of the rows above, so rangeToIndex would refuse it; code that may hold
// it has to test for it first.
const tInterval kDMMZeroInterval = {{0, 0, nQVTARNRLP100::kUnitVolts}, {0, 0, nQVTARNRLP100::kUnitVolts}};

uint32_t tLumo_DMMUserCalData::rangeToIndex(const tInterval* range, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return 0;
  if (range != nullptr) {
    for (uint32_t i = 0; i < kDMMCalibrationRangeCount; ++i) {
      if (sameInterval(kDMMCalibrationRanges[i], *range)) return i;
    }
  }
  // The 0 returned below is also the index of the 2 V range, so a caller must look at the status
  // before using the result.
  setStatus(status, kStatusInvalidData, kLumoDMMUserCalDataPath, kLineNoRange);
  return 0;
}

tLumo_DMMUserCalData::tPair tLumo_DMMUserCalData::getPair(uint32_t index, nQVTRAX100::tStatus2& status) const {
  if (index >= kDMMCalibrationRangeCount) {
    setStatus(status, kStatusInternalError, kLumoDMMUserCalDataPath, kLineGetPair);
    return {};
  }
  return pairs[index];
}

void tLumo_DMMUserCalData::setPair(uint32_t index, const tPair& pair, nQVTRAX100::tStatus2& status) {
  if (index >= kDMMCalibrationRangeCount) {
    setStatus(status, kStatusInternalError, kLumoDMMUserCalDataPath, kLineSetPair);
    return;
  }
  pairs[index] = pair;
}

void tLumo_DMMUserCalData::reset() noexcept {
  valid = 0;
  for (tPair& p : pairs) p = {};
}

void tLumo_DMMUserCalData::writeExternal(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return;
  nQVTRAX100::tStatus2 local;
  writer.writeU32(valid, local);
  if (!takeLocal(local, status)) return;
  for (const tPair& p : pairs) {
    if (status.isFatal()) return;
    nQVTRAX100::tStatus2 pairStatus;
    writer.writeU64(std::bit_cast<uint64_t>(p.gain), pairStatus);
    writer.writeU64(std::bit_cast<uint64_t>(p.offset), pairStatus);
    if (!takeLocal(pairStatus, status)) return;
  }
}

void tLumo_DMMUserCalData::readExternal(nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  // Cleared first and set again only after the last pair has arrived, so a read that stops halfway
  // never leaves mixed pairs marked as valid.
  valid = 0;
  nQVTRAX100::tStatus2 local;
  const uint32_t stored = reader.readU32(local);
  if (!takeLocal(local, status)) {
    reset();
    return;
  }
  for (tPair& p : pairs) {
    nQVTRAX100::tStatus2 pairStatus;
    const uint64_t gain = reader.readU64(pairStatus);
    const uint64_t offset = reader.readU64(pairStatus);
    if (!takeLocal(pairStatus, status)) {
      reset();
      return;
    }
    p.gain = std::bit_cast<double>(gain);
    p.offset = std::bit_cast<double>(offset);
  }
  // Any stored word other than zero becomes 1.
  valid = stored != 0 ? 1 : 0;
}

}  // namespace nQVTARNR100
