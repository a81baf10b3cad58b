/*
 * Supplies the offset and gain that scale AO values for a range code and channel. The two ZCal
 * classes share one implementation, which loads pairs from the device's calibration words, takes
 * nominal values for a simulated device, and answers some range codes with identity coefficients.
 * initialize and loadCalibrationData come before getScalingCoefficients, whose last call also
 * decides, through mIdentity, what getOffset and getGain return. The dummy class loads nothing and
 * appends identity coefficients for every code.
 */
#include "module/ai/tZCalAOCalibrationDataRetriever.h"

#include "module/ai/aiSourcePaths.h"
#include "module/expertbase/caps/capabilitySearches.h"
#include "module/runtime/status/setStatus.h"
#include "platform/kevau/memory.h"

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::kStatusInternalError;
using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusNullObject;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTRAX100::tStatus2;

constexpr char kDunmarPath[] = "source/qvmfxx/ao/tDunmarZCalAOCalibrationDataRetriever";
constexpr char kDummyPath[] = "source/qvmfxx/ao/tDummyAOCalibrationDataRetriever";

constexpr int32_t kStatusNoCalibration = nQVTARNR100::kStatusInvalidData;
constexpr int32_t kWarningOutOfBounds = 200042;

// Reported lines.
constexpr uint32_t kLineNoProductRecord = 61;
constexpr uint32_t kLineNoCalibrationData = 66;
constexpr uint32_t kLineInconsistentLayout = 74;
constexpr uint32_t kLineNoRecords = 84;
constexpr uint32_t kLineAppendFailed = 130;
constexpr uint32_t kLineCodeNotListed = 136;
constexpr uint32_t kLineNoRangePair = 145;
constexpr uint32_t kLineChannelBeyondCount = 150;
constexpr uint32_t kLineBoundsCodeNotListed = 164;
constexpr uint32_t kLineOutOfBounds = 175;

// Range codes served with identity coefficients: 2 to 4 and 8 to 71.
bool isIdentityCode(uint32_t code) { return (code >= 2 && code <= 4) || (code >= 8 && code <= 71); }

// A NaN fails the comparison and so counts as outside, which gets it replaced by the nominal
// value.
bool outside(double value, double lower, double upper) { return !(value >= lower && value <= upper); }

const nQVTARNRLP100::tCalibrationLimits* limitsOf(const nQVTARNRLP100::tProductDescriptorRecord* product) {
  if (product == nullptr || product->calibrationDescriptor == nullptr) return nullptr;
  const auto& limits = product->calibrationDescriptor->calibrationLimits;
  return limits.isGiven() ? limits.value : nullptr;
}

// The constant term goes in first, then the linear one. If the second push fails, the first value
// stays in the vector.
bool append(nQVSTL100::tVector<double>& coefficients, double a, double b) {
  return coefficients.push_back(a) && coefficients.push_back(b);
}

}  // namespace

QV_REGISTER_ABSTRACT_CLASS(iAOCalibrationDataRetriever, "nQVTARNX100::iAOCalibrationDataRetriever", QV_MODULE_BASES(),
                           QV_PLATFORM_BASES());
QV_REGISTER_CLASS(tZCalAOCalibrationDataRetriever, "nQVTARNX100::tZCalAOCalibrationDataRetriever",
                  QV_MODULE_BASES(iAOCalibrationDataRetriever), QV_PLATFORM_BASES());
QV_REGISTER_CLASS(tDunmarZCalAOCalibrationDataRetriever, "nQVTARNX100::tDunmarZCalAOCalibrationDataRetriever",
                  QV_MODULE_BASES(iAOCalibrationDataRetriever), QV_PLATFORM_BASES());
QV_REGISTER_CLASS(tDummyAOCalibrationDataRetriever, "nQVTARNX100::tDummyAOCalibrationDataRetriever",
                  QV_MODULE_BASES(iAOCalibrationDataRetriever), QV_PLATFORM_BASES());

// The shared implementation asks for this path when it sets a status, so an error names the
// concrete class it came from.
const char* tZCalAOCalibrationDataRetriever::sourcePath() const noexcept { return kZCalAOCalibrationDataRetrieverPath; }
const char* tDunmarZCalAOCalibrationDataRetriever::sourcePath() const noexcept { return kDunmarPath; }

// ---- the ZCal classes -------------------------------------------------------------

tZCalAORetrieverImplementation::~tZCalAORetrieverImplementation() {
  if (mRecords != nullptr) nQVKEVA100::_memDelete(mRecords);
}

void tZCalAORetrieverImplementation::initialize(nQVVTS000::IvtsObjectEZPtr device,
                                                const nQVTARNRLP100::tProductDescriptorRecord* product,
                                                tStatus2& status) {
  initializeZCalDevice(mState, device, product, sourcePath(), status);
}

void tZCalAORetrieverImplementation::loadCalibrationData(tStatus2& status) {
  // A simulated device returns without an error and without records; getScalingCoefficients does
  // not need them in that case.
  if (status.isFatal() || mState.simulated != 0) return;
  const nQVTARNRLP100::tProductDescriptorRecord* product = mState.productRecord;
  if (product == nullptr) {
    setStatus(status, kStatusNullObject, sourcePath(), kLineNoProductRecord);
    return;
  }
  const nQVTARNRLP100::tCalibrationDescriptor* descriptor = product->calibrationDescriptor;
  if (descriptor == nullptr || product->aoCaps == nullptr) {
    setStatus(status, kStatusNullObject, sourcePath(), kLineNoCalibrationData);
    return;
  }
  // Every channel's words must lie inside the AO part.
  const uint32_t channels = product->aoCaps->channelCount;
  // The 64-bit product keeps a large channel count from wrapping past the test. Both word counts
  // are required, because the AO part is located by the length of the AI part.
  if (!descriptor->aiWords.isGiven() || !descriptor->aoWords.isGiven() ||
      uint64_t{channels} * kChannelWords > descriptor->aoWords.value) {
    setStatus(status, kStatusInternalError, sourcePath(), kLineInconsistentLayout);
    return;
  }
  const uint64_t aiWords = descriptor->aiWords.value;
  tBlobWords blob;
  // The AO words follow the AI words in the blob, so the read has to span both parts although only
  // the second is used.
  if (!readCalibrationBlob(mState.device, aiWords + descriptor->aoWords.value, blob, sourcePath(), status)) return;

  int32_t code = 0;
  // With no channels, room for one record is still requested, so a null result means that memory
  // ran out and not that the size was zero.
  auto* fresh =
      static_cast<tRecord*>(nQVKEVA100::_memNewUsingCRT(sizeof(tRecord) * (channels == 0 ? 1 : channels), 0, &code));
  if (fresh == nullptr) {
    setStatus(status, kStatusMemoryFull, sourcePath(), kLineNoRecords);
    return;
  }
  for (uint32_t i = 0; i < channels; ++i) {
    ::new (&fresh[i]) tRecord();
    const uint64_t base = aiWords + uint64_t{i} * kChannelWords;
    for (uint32_t m = 0; m < kRangePairs; ++m) {
      // Within a channel, pair m has its gain at word 5 + 2 * m and its offset in the next one, so
      // pair 3 sits at words 11 and 12. The five words before the pairs are not read here.
      fresh[i].pairs[m].gain = static_cast<double>(blob.wordAsFloat(base + 5 + 2 * m));
      fresh[i].pairs[m].offset = static_cast<double>(blob.wordAsFloat(base + 6 + 2 * m));
    }
  }
  // The old records go only after the new ones are complete, so the failures above leave them in
  // use.
  if (mRecords != nullptr) nQVKEVA100::_memDelete(mRecords);
  mRecords = fresh;
  mRecordCount = channels;
}

// The pairs are stored in the reverse order of the range codes: 0, 1, 5 and 6 select pairs 3, 2, 1
// and 0. Of the remaining codes, getScalingCoefficients serves 2 to 4 and 8 to 71 before it asks
// here, which leaves 7 and those above 71 to end in an error.
int32_t tZCalAORetrieverImplementation::rangePairOf(uint32_t rangeCode) noexcept {
  switch (rangeCode) {
    case 0:
      return 3;
    case 1:
      return 2;
    case 5:
      return 1;
    case 6:
      return 0;
    default:
      return -1;
  }
}

void tZCalAORetrieverImplementation::getScalingCoefficients(nQVSTL100::tVector<double>& coefficients,
                                                            uint32_t rangeCode, uint32_t channelIndex,
                                                            tStatus2& status) {
  if (status.isFatal()) return;
  const char* path = sourcePath();
  if (isIdentityCode(rangeCode)) {
    // Remembered for getOffset and getGain: the appended pair is a plain 0 and 1, so the nominal
    // scaling has to come from those two methods.
    mIdentity = 1;
    if (!append(coefficients, 0.0, 1.0)) setStatus(status, kStatusMemoryFull, path, kLineAppendFailed);
    return;
  }
  // Cleared before the checks below, so a call that fails also ends the identity state of an
  // earlier one.
  mIdentity = 0;
  const nQVTARNRLP100::tCalibrationLimits* limits = limitsOf(mState.productRecord);
  const auto code = static_cast<int32_t>(rangeCode);
  if (mState.simulated != 0) {
    const auto* entry =
        nQVTARNRLP100::findCalibrationRangeByID(limits, code, nQVBRISK000::tStatusRef::forStatus2(status));
    if (status.isFatal()) return;
    if (entry == nullptr || entry->bounds == nullptr) {
      setStatus(status, kStatusInternalError, path, kLineCodeNotListed);
      return;
    }
    if (!append(coefficients, entry->bounds->offsetNominal, entry->bounds->gainNominal)) {
      setStatus(status, kStatusMemoryFull, path, kLineAppendFailed);
    }
    return;
  }
  const int32_t m = rangePairOf(rangeCode);
  if (m < 0) {
    setStatus(status, kStatusNoCalibration, path, kLineNoRangePair);
    return;
  }
  // Without loaded records, or for a channel beyond them, there is nothing
  // to read.
  if (mRecords == nullptr || channelIndex >= mRecordCount) {
    setStatus(status, kStatusNoCalibration, path, kLineChannelBeyondCount);
    return;
  }
  const size_t first = coefficients.size();
  // The stored pair names its gain first, but the vector takes the offset first.
  const tRangePair& pair = mRecords[channelIndex].pairs[m];
  if (!append(coefficients, pair.offset, pair.gain)) {
    setStatus(status, kStatusMemoryFull, path, kLineAppendFailed);
    return;
  }
  const auto* entry =
      nQVTARNRLP100::findCalibrationRangeByID(limits, code, nQVBRISK000::tStatusRef::forStatus2(status));
  // The pair is already in the vector here. A missing bounds entry is reported, yet the pair stays
  // and still gets the adjustment at the end.
  if (status.isNotFatal() && (entry == nullptr || entry->bounds == nullptr)) {
    setStatus(status, kStatusInternalError, path, kLineBoundsCodeNotListed);
  } else if (entry != nullptr && entry->bounds != nullptr) {
    const nQVTARNRLP100::tCalibrationBounds& b = *entry->bounds;
    double& offset = coefficients[first];
    double& gain = coefficients[first + 1];
    bool replaced = false;
    // Offset and gain are judged separately, so a bad offset does not discard a good gain. One
    // warning covers both.
    if (outside(offset, b.offsetLower, b.offsetUpper)) {
      offset = b.offsetNominal;
      replaced = true;
    }
    if (outside(gain, b.gainLower, b.gainUpper)) {
      gain = b.gainNominal;
      replaced = true;
    }
    if (replaced) setStatus(status, kWarningOutOfBounds, path, kLineOutOfBounds);
  }
  // Shifts the line so that offsetVoltage is taken off the input: offset + gain * (x -
  // offsetVoltage). With offset 0.01, gain 2 and offsetVoltage 0.5 the constant term becomes 0.01
  // - 1 = -0.99. This must follow the bounds check, which judges the unshifted offset and may
  // replace the gain used here.
  coefficients[first] = coefficients[first] - coefficients[first + 1] * offsetVoltage;
}

double tZCalAORetrieverImplementation::getOffset(tStatus2& status) {
  // Outside the identity state the offset is already part of the appended coefficients, so 0 keeps
  // it from being counted twice. In that state, nominalOffset 0, nominalGain 2 and offsetVoltage
  // 0.5 give -1.
  if (status.isFatal() || mIdentity == 0) return 0.0;
  return nominalOffset - offsetVoltage * nominalGain;
}

double tZCalAORetrieverImplementation::getGain(tStatus2& status) {
  if (status.isFatal()) return 0.0;
  // A gain of 1 is neutral next to coefficients that already carry the gain. A fatal status gives
  // 0 instead.
  return mIdentity == 0 ? 1.0 : nominalGain;
}

// ---- the dummy ----------------------------------------------------------------------

void tDummyAOCalibrationDataRetriever::initialize(nQVVTS000::IvtsObjectEZPtr /*device*/,
                                                  const nQVTARNRLP100::tProductDescriptorRecord* /*productRecord*/,
                                                  tStatus2& /*status*/) {}

void tDummyAOCalibrationDataRetriever::loadCalibrationData(tStatus2& /*status*/) {}

// The member is returned as it stands, without the offsetVoltage term the ZCal classes apply.
double tDummyAOCalibrationDataRetriever::getOffset(tStatus2& /*status*/) { return nominalOffset; }

double tDummyAOCalibrationDataRetriever::getGain(tStatus2& /*status*/) { return nominalGain; }

void tDummyAOCalibrationDataRetriever::getScalingCoefficients(nQVSTL100::tVector<double>& coefficients,
                                                              uint32_t /*rangeCode*/, uint32_t /*channelIndex*/,
                                                              tStatus2& status) {
  // The status on entry is not consulted, so the pair is appended even after an earlier failure.
  if (!append(coefficients, 0.0, 1.0)) setStatus(status, kStatusMemoryFull, kDummyPath, kLineAppendFailed);
}

}  // namespace nQVTARNX100
