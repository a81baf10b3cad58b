/*
 * Produces the polynomial coefficients that scale AI readings for one input range and appends them
 * to the caller's vector. initialize fills mState, loadCalibrationData turns the device's
 * calibration words into mRecords, and getScalingCoefficients reads from these. For a simulated
 * device the load does nothing, and the coefficients come from the ADC resolution and the width of
 * the range. For a real one a coefficient set is combined with the gain and offset of the range,
 * and its first two terms are then held to the product's limits.
 */
#include "module/ai/tZCalAICalibrationDataRetriever.h"

#include <cmath>

#include "module/ai/aiSourcePaths.h"
#include "module/expertbase/caps/capabilitySearches.h"
#include "module/expertbase/caps/tPhysicalValue.h"
#include "module/runtime/status/setStatus.h"
#include "platform/kevau/memory.h"

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::kStatusInternalError;
using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusNullObject;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTARNRLP100::tInterval;
using nQVTARNRLP100::tPhysicalValue;
using nQVTRAX100::tStatus2;

constexpr const char* kPath = kZCalAICalibrationDataRetrieverPath;

constexpr int32_t kStatusNoCalibration = nQVTARNR100::kStatusInvalidData;
constexpr int32_t kStatusUnknownSimulatedRange = -201054;
// This code and the next accompany usable data: a stored count or coefficient was replaced by one
// derived from the product record.
constexpr int32_t kWarningCoefficientCount = 200016;
constexpr int32_t kWarningOutOfBounds = 200041;

// Reported lines.
constexpr uint32_t kLineNoProductRecord = 60;
constexpr uint32_t kLineNoCalibrationData = 63;
constexpr uint32_t kLineInconsistentLayout = 72;
constexpr uint32_t kLineNoRecords = 80;
constexpr uint32_t kLineCountDiffers = 95;
constexpr uint32_t kLineRecordsAllocation = 101;
constexpr uint32_t kLineRangeNotListed = 152;
constexpr uint32_t kLineNoConverter = 160;
constexpr uint32_t kLineUnknownRange = 166;
constexpr uint32_t kLineAppendFailed = 175;
constexpr uint32_t kLineBadSelector = 184;
constexpr uint32_t kLineBadRange = 190;
constexpr uint32_t kLineNameFailed = 198;
constexpr uint32_t kLineRecordBeyondCount = 202;
constexpr uint32_t kLineBoundsRangeNotListed = 232;
constexpr uint32_t kLineOutOfBounds = 245;
constexpr uint32_t kLineNoDigitName = 260;

// The seven input ranges in volts (unit code 1), in range-index order, and
// the spans a simulated device scales over.
constexpr tInterval kInputRanges[] = {
    {{-100, -3, nQVTARNRLP100::kUnitVolts}, {100, -3, nQVTARNRLP100::kUnitVolts}},
    {{-200, -3, nQVTARNRLP100::kUnitVolts}, {200, -3, nQVTARNRLP100::kUnitVolts}},
    {{-500, -3, nQVTARNRLP100::kUnitVolts}, {500, -3, nQVTARNRLP100::kUnitVolts}},
    {{-1, 0, nQVTARNRLP100::kUnitVolts}, {1, 0, nQVTARNRLP100::kUnitVolts}},
    {{-2, 0, nQVTARNRLP100::kUnitVolts}, {2, 0, nQVTARNRLP100::kUnitVolts}},
    {{-5, 0, nQVTARNRLP100::kUnitVolts}, {5, 0, nQVTARNRLP100::kUnitVolts}},
    {{-10, 0, nQVTARNRLP100::kUnitVolts}, {10, 0, nQVTARNRLP100::kUnitVolts}},
};
// Full width of the range at the same index above: -0.1 to 0.1 V gives 0.2, -10 to 10 V gives 20.
// The result of _getRangeIndex selects from this table and from a record's ranges, so the order of
// all three must agree.
constexpr double kSimulatedSpans[] = {0.2, 0.4, 1.0, 2.0, 4.0, 10.0, 20.0};
static_assert(std::size(kInputRanges) == tZCalAICalibrationDataRetriever::kRangeCount);
static_assert(std::size(kSimulatedSpans) == tZCalAICalibrationDataRetriever::kRangeCount);

// The coefficient words of a set hold c0..c3.
constexpr uint32_t kMaxPolynomialOrder = 3;

// Folds a missing product, descriptor or set of limits into a single null result.
const nQVTARNRLP100::tCalibrationLimits* limitsOf(const nQVTARNRLP100::tProductDescriptorRecord* product) {
  if (product == nullptr || product->calibrationDescriptor == nullptr) return nullptr;
  const auto& limits = product->calibrationDescriptor->calibrationLimits;
  return limits.isGiven() ? limits.value : nullptr;
}

// Releases the coefficient arrays before the block that holds their pointers. Null arrays are
// skipped, so a partly filled set can be freed too, provided every record was constructed first.
void freeRecords(tZCalAICalibrationDataRetriever::tRecord* records, uint32_t count) {
  if (records == nullptr) return;
  for (uint32_t r = 0; r < count; ++r) {
    for (auto& set : records[r].sets) {
      if (set.coefficients != nullptr) nQVKEVA100::_memDelete(set.coefficients);
    }
  }
  nQVKEVA100::_memDelete(records);
}

// Written as a negated inside test so that a NaN counts as outside. A value equal to a bound is
// inside.
bool outside(double value, double lower, double upper) { return !(value >= lower && value <= upper); }

}  // namespace

QV_REGISTER_CLASS(tZCalAICalibrationDataRetriever, "nQVTARNX100::tZCalAICalibrationDataRetriever",
                  QV_MODULE_BASES(iAICalibrationDataRetriever), QV_PLATFORM_BASES());

tZCalAICalibrationDataRetriever::~tZCalAICalibrationDataRetriever() { freeRecords(mRecords, mRecordCount); }

void tZCalAICalibrationDataRetriever::initialize(nQVVTS000::IvtsObjectEZPtr device,
                                                 const nQVTARNRLP100::tProductDescriptorRecord* product,
                                                 tStatus2& status) {
  initializeZCalDevice(mState, device, product, kPath, status);
  // The inherited productRecord follows the one in mState. The parameter is called product here,
  // unlike in the header, which lets this name reach the member.
  productRecord = mState.productRecord;
}

void tZCalAICalibrationDataRetriever::loadCalibrationData(tStatus2& status) {
  if (status.isFatal() || mState.simulated != 0) return;
  const nQVTARNRLP100::tProductDescriptorRecord* product = mState.productRecord;
  if (product == nullptr) {
    setStatus(status, kStatusNullObject, kPath, kLineNoProductRecord);
    return;
  }
  const nQVTARNRLP100::tCalibrationDescriptor* descriptor = product->calibrationDescriptor;
  const nQVTARNRLP100::tCalibrationLimits* limits = limitsOf(product);
  if (descriptor == nullptr || product->aiCaps == nullptr || limits == nullptr) {
    setStatus(status, kStatusNullObject, kPath, kLineNoCalibrationData);
    return;
  }
  // Facts the product data may not give, and a layout that must hold before
  // any word is read: every record lies inside the AI part, and a set's
  // coefficients inside the set's words.
  const auto& recordCount = product->aiCaps->calibrationRecordCount;
  const auto& aiWords = descriptor->aiWords;
  // The product is formed in 64 bits so a large record count cannot wrap around and pass the test.
  // Two records, for instance, need 68 words.
  if (!recordCount.isGiven() || !aiWords.isGiven() || recordCount.value == 0 ||
      uint64_t{recordCount.value} * kRecordWords > aiWords.value || limits->aiCoefficientCount > kMaxPolynomialOrder) {
    setStatus(status, kStatusInternalError, kPath, kLineInconsistentLayout);
    return;
  }
  tBlobWords blob;
  // Reading comes before any allocation, so a failed read has nothing to release and leaves the
  // loaded records alone.
  if (!readCalibrationBlob(mState.device, aiWords.value, blob, kPath, status)) return;

  const uint32_t count = recordCount.value;
  int32_t code = 0;
  auto* fresh = static_cast<tRecord*>(nQVKEVA100::_memNewUsingCRT(sizeof(tRecord) * count, 0, &code));
  if (fresh == nullptr) {
    setStatus(status, kStatusMemoryFull, kPath, kLineNoRecords);
    return;
  }
  // Every record is constructed before the first coefficient allocation. If a later one fails,
  // freeRecords walks the whole block and must find null pointers in the sets not reached.
  for (uint32_t r = 0; r < count; ++r) ::new (&fresh[r]) tRecord();
  const uint32_t expected = limits->aiCoefficientCount;
  bool failed = false;
  for (uint32_t r = 0; r < count && !failed; ++r) {
    // A record is four sets of five words, each a count and up to four floats, then seven gain and
    // offset pairs from word 20: 4 * 5 + 7 * 2 = 34. In record 1, set 2 has its count at word 34 +
    // 10 = 44 and its coefficients from 45, and range 6 has its gain at 34 + 32 = 66 and its
    // offset at 67.
    const uint64_t base = uint64_t{r} * kRecordWords;
    for (uint32_t j = 0; j < kCoefficientSets && !failed; ++j) {
      uint32_t n = blob.words()[base + 5 * j];
      // The stored count is used only when it equals the product's, which keeps the reads inside
      // the set's five words. With 3 expected and 7 stored, a set in use is read with order 3 and
      // a warning, while an unused set shrinks to its constant term without one.
      if (n != expected) {
        if (j < limits->aiCoefficientSetsInUse) {
          n = expected;
          setStatus(status, kWarningCoefficientCount, kPath, kLineCountDiffers);
        } else {
          n = 0;
        }
      }
      int32_t allocation = 0;
      // A polynomial of order n has n + 1 terms, so even order 0 allocates one value.
      auto* c = static_cast<double*>(nQVKEVA100::_memNewUsingCRT(sizeof(double) * (n + 1), 0, &allocation));
      if (c == nullptr) {
        failed = true;
        break;
      }
      for (uint32_t k = 0; k <= n; ++k) c[k] = static_cast<double>(blob.wordAsFloat(base + 5 * j + 1 + k));
      fresh[r].sets[j].count = n;
      fresh[r].sets[j].coefficients = c;
    }
    for (uint32_t g = 0; g < kRangeCount; ++g) {
      fresh[r].ranges[g].gain = blob.wordAsFloat(base + 20 + 2 * g);
      fresh[r].ranges[g].offset = blob.wordAsFloat(base + 21 + 2 * g);
    }
  }
  if (failed) {
    // A half-filled set of records never replaces the loaded ones.
    freeRecords(fresh, count);
    setStatus(status, kStatusMemoryFull, kPath, kLineRecordsAllocation);
    return;
  }
  freeRecords(mRecords, mRecordCount);
  // Pointer and count change together: the destructor frees by the count, and the index check in
  // _appendCalibrated relies on it.
  mRecords = fresh;
  mRecordCount = count;
}

// Coefficients are appended, so whatever the vector held before stays in front of them. A fatal
// status on entry leaves the vector untouched.
void tZCalAICalibrationDataRetriever::getScalingCoefficients(nQVSTL100::tVector<double>& coefficients,
                                                             const tInterval* range, uint32_t setSelector,
                                                             nQVSTL100::tWString physicalChannelName,
                                                             tStatus2& status) {
  if (status.isFatal()) return;
  if (mState.simulated != 0) {
    _appendSimulated(coefficients, range, status);
  } else {
    _appendCalibrated(coefficients, range, setSelector, physicalChannelName, status);
  }
}

void tZCalAICalibrationDataRetriever::_appendSimulated(nQVSTL100::tVector<double>& coefficients, const tInterval* range,
                                                       tStatus2& status) {
  const nQVTARNRLP100::tProductDescriptorRecord* product = mState.productRecord;
  // A null range is no list question: it is the unknown range below.
  if (range != nullptr) {
    // A range must appear in the product's own limits before the general table of seven is
    // consulted.
    const auto* listed =
        nQVTARNRLP100::findCalibrationRange(limitsOf(product), range, nQVBRISK000::tStatusRef::forStatus2(status));
    if (status.isFatal()) return;
    if (listed == nullptr) {
      setStatus(status, kStatusInternalError, kPath, kLineRangeNotListed);
      return;
    }
  }
  const nQVTARNRLP100::tFrontEndADCRecord* adc =
      product != nullptr && product->aiCaps != nullptr ? product->aiCaps->converter.frontEndADC : nullptr;
  if (adc == nullptr) {
    setStatus(status, kStatusNullObject, kPath, kLineNoConverter);
    return;
  }
  const int32_t index = _getRangeIndex(range, status);
  double span = 0.0;
  // An unknown range is reported but does not return: span stays 0, and an offset and a gain of 0
  // are still appended.
  if (index < 0) {
    setStatus(status, kStatusUnknownSimulatedRange, kPath, kLineUnknownRange);
  } else {
    span = kSimulatedSpans[index];
  }
  const uint32_t bits = adc->resolutionBits;
  // A 16-bit converter gives 65536 - 2 = 65534, so the range of -10 to 10 V gets a gain of 20 /
  // 65534, about 0.000305 V per code. One bit would give a divisor of 0, which the gain expression
  // below turns into a gain of 0.
  const auto divisor = static_cast<int32_t>(bits >= 32 ? uint32_t{0xFFFFFFFE} : (uint32_t{1} << bits) - 2);
  nominalOffset = 0.0;
  nominalGain = divisor != 0 ? span / static_cast<double>(divisor) : 0.0;
  if (!coefficients.push_back(nominalOffset) || !coefficients.push_back(nominalGain)) {
    setStatus(status, kStatusMemoryFull, kPath, kLineAppendFailed);
  }
}

void tZCalAICalibrationDataRetriever::_appendCalibrated(nQVSTL100::tVector<double>& coefficients,
                                                        const tInterval* range, uint32_t setSelector,
                                                        const nQVSTL100::tWString& name, tStatus2& status) {
  // Selectors count from 1, so 1 to 4 address sets 0 to 3. Selector 0 must be refused here,
  // because the subtraction below would wrap.
  if (setSelector < 1 || setSelector > kCoefficientSets) {
    setStatus(status, kStatusNoCalibration, kPath, kLineBadSelector);
    return;
  }
  const int32_t g = _getRangeIndex(range, status);
  if (status.isFatal()) return;
  if (g < 0) {
    setStatus(status, kStatusNoCalibration, kPath, kLineBadRange);
    return;
  }
  uint32_t index = 0;
  // The channel name matters only when there is a choice of records. With a single record its text
  // is not looked at, and a failed copy of it does no harm.
  if (mRecordCount != 1 && name.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kPath, kLineNameFailed);
    return;
  }
  if (mRecordCount != 1) {
    uint32_t width = 0;
    // The number at the end of the name is the record index, so a name ending in "ai3" reads
    // record 3. A name that ends in no digit falls back to record 0.
    if (!_parseTrailingNumber(name, index, width, status)) index = 0;
  }
  // Without loaded records, or with a channel number beyond them, there is
  // nothing to read.
  if (mRecords == nullptr || index >= mRecordCount) {
    setStatus(status, kStatusNoCalibration, kPath, kLineRecordBeyondCount);
    return;
  }
  const tCoefficientSet& set = mRecords[index].sets[setSelector - 1];
  const double gain = mRecords[index].ranges[g].gain;
  const double offset = mRecords[index].ranges[g].offset;
  // Marks where this call's terms begin, since the bounds check must not touch earlier entries.
  const size_t first = coefficients.size();
  for (uint32_t k = 0; k <= set.count; ++k) {
    const double c = set.coefficients != nullptr ? set.coefficients[k] : 0.0;
    // The range adjustment applies to the whole polynomial, gain * p(x) + offset, so each term
    // takes the gain and only the constant one the offset. With gain 2, offset 0.5 and a set of
    // 0.1 and 3, the results are 0.7 and 6. An offset override puts nominalOffset in place of the
    // constant term.
    const double value = k == 0 ? (offsetOverride != 0 ? nominalOffset : gain * c + offset) : gain * c;
    if (!coefficients.push_back(value)) {
      setStatus(status, kStatusMemoryFull, kPath, kLineAppendFailed);
      return;
    }
  }
  _checkCoefficients(coefficients, first, range, status);
}

void tZCalAICalibrationDataRetriever::_checkCoefficients(nQVSTL100::tVector<double>& coefficients, size_t first,
                                                         const tInterval* range, tStatus2& status) {
  if (status.isFatal()) return;
  // Only the constant and linear terms have bounds. With an offset override the check starts at
  // the linear term, so the override value is left as it is.
  for (size_t k = offsetOverride != 0 ? 1 : 0; k <= 1 && first + k < coefficients.size(); ++k) {
    const auto* entry = nQVTARNRLP100::findCalibrationRange(limitsOf(mState.productRecord), range,
                                                            nQVBRISK000::tStatusRef::forStatus2(status));
    if (status.isFatal()) return;
    if (entry == nullptr || entry->bounds == nullptr) {
      setStatus(status, kStatusInternalError, kPath, kLineBoundsRangeNotListed);
      return;
    }
    const nQVTARNRLP100::tCalibrationBounds& b = *entry->bounds;
    const double lower = k == 0 ? b.offsetLower : b.gainLower;
    const double upper = k == 0 ? b.offsetUpper : b.gainUpper;
    const double nominal = k == 0 ? b.offsetNominal : b.gainNominal;
    double& value = coefficients[first + k];
    if (!outside(value, lower, upper)) continue;
    value = nominal;
    // The higher terms belong to the curve that was just rejected, so they are cleared whichever
    // of the two terms failed. If the gain of 0.01, 9, 0.2, 0.1 is out of bounds, the result is
    // 0.01, the nominal gain, 0, 0.
    for (size_t higher = 2; higher <= 3 && first + higher < coefficients.size(); ++higher) {
      coefficients[first + higher] = 0.0;
    }
    setStatus(status, kWarningOutOfBounds, kPath, kLineOutOfBounds);
  }
}

// A result of -1 also covers a comparison that failed, and only the status tells that apart from
// an unlisted range.
int32_t tZCalAICalibrationDataRetriever::_getRangeIndex(const tInterval* range, tStatus2& status) {
  if (range == nullptr) return -1;
  for (uint32_t g = 0; g < kRangeCount; ++g) {
    if (tInterval::isEqual(kInputRanges[g], *range, status)) return static_cast<int32_t>(g);
    if (status.isFatal()) return -1;
  }
  return -1;
}

bool tZCalAICalibrationDataRetriever::_parseTrailingNumber(const nQVSTL100::tWString& name, uint32_t& number,
                                                           uint32_t& width, tStatus2& status) {
  const auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
  size_t end = name.size();
  size_t start = end;
  while (start > 0 && isDigit(name.data()[start - 1])) --start;
  // Reached by an empty name as well as by one made up entirely of digits.
  if (start == 0) {
    setStatus(status, kStatusInternalError, kPath, kLineNoDigitName);
    return false;
  }
  const size_t length = end - start;
  if (length == 0) {
    number = 0;
    return false;
  }
  size_t zeros = 0;
  while (zeros < length && name.data()[start + zeros] == u'0') ++zeros;
  // An all-zero text keeps its last zero as the number. "ai000" gives number 0 and width 3,
  // "ai007" gives 7 and width 3, and "ai0" gives 0 and width 0.
  if (zeros == length) zeros = length - 1;
  width = zeros > 0 ? static_cast<uint32_t>(length) : 0;
  // Nine digits reach at most 999999999, which fits 32 bits, whereas ten could overflow the sum
  // below. By this point width has already been set.
  if (length - zeros >= 10) {
    number = 0;
    return false;
  }
  uint32_t value = 0;
  for (size_t i = start + zeros; i < end; ++i) value = value * 10 + static_cast<uint32_t>(name.data()[i] - u'0');
  number = value;
  return true;
}

}  // namespace nQVTARNX100
