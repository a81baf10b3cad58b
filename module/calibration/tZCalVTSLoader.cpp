/*
 * Builds one calibration blob in memory from constants held in a device's EEPROM, then writes it
 * into that device's calibration capability in the configuration store. Word counts come from the
 * product descriptor and are checked first, since the reader writes through a bare pointer without
 * bounds checks of its own. The reader then fills AI rows followed by AO channels, moving a shared
 * word cursor, so the order of its calls is the layout of the blob. A single status runs through
 * the whole update: once it is fatal the remaining reads do nothing and the store is not opened.
 */
#include "module/calibration/tZCalVTSLoader.h"

#include <cstring>
#include <iterator>

#include "module/calibration/calibrationConstantKinds.h"
#include "module/calibration/calibrationSourcePaths.h"
#include "module/expertbase/caps/calibrationBlobWords.h"
#include "module/runtime/configdb/openVTSConfiguration.h"
#include "module/runtime/constants/capabilityClasses.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/strings/nString.h"
#include "platform/kelpu/tMHWConfiguration.h"
#include "platform/kevau/memory.h"
#include "platform/vts/vtsObject.h"
#include "platform/vtxfu/dovr/storageSessions.h"

QV_REGISTER_CLASS(nQVTARNR100::tZCalVTSLoader, "nQVTARNR100::tZCalVTSLoader",
                  QV_MODULE_BASES(nQVTARNR100::iVTSCalBlobUpdater), QV_PLATFORM_BASES());

namespace nQVTARNR100 {

namespace {

using nQVKOALA_1_0::setStatus;
using nSourcePaths::kZCalVTSLoader;

// The lines the update's reports carry.
constexpr int32_t kLineNoCalibrationCapability = 288;
// Both numbers are fixed where other reports use __LINE__, so these two keep their value when the
// code around them moves.
constexpr int32_t kLineNoBlobProperty = 295;

constexpr uint32_t kAISelectors = 4;
constexpr uint32_t kAOSelector = 1;

// A symmetric range ±(mantissa · 10^exponent) V.
struct tRange {
  // {200, -3} stands for ±0.2 V and {5, 0} for ±5 V.
  int32_t mantissa;
  int16_t exponent;
};
// The order of the entries fixes where each gain/offset pair lands in the blob. The assertions
// below check only the total size, so swapping two entries would still compile but move their
// constants.
constexpr tRange kAIRanges[] = {{100, -3}, {200, -3}, {500, -3}, {1, 0}, {2, 0}, {5, 0}, {10, 0}};
constexpr tRange kAORanges[] = {{1, 0}, {2, 0}, {5, 0}, {10, 0}};
constexpr uint32_t kPolynomialWords = 5;
// An AI row is 4 · 5 polynomial words plus 2 · 7 range words, 34 in all; an AO channel is 5 + 2 ·
// 4 = 13. Adding a range or a selector must go together with the blob word constants.
static_assert(kAISelectors * kPolynomialWords + 2 * std::size(kAIRanges) == nQVTARNRLP100::kAIRowBlobWords);
static_assert(kPolynomialWords + 2 * std::size(kAORanges) == nQVTARNRLP100::kAOChannelBlobWords);

// {200, -3} becomes {-200, -3, 1, 200, -3, 1}: lower bound first, then upper, both with the same
// exponent.
constexpr tConstantInterval intervalOf(const tRange& r) {
  return {-r.mantissa, r.exponent, 1, r.mantissa, r.exponent, 1};
}

// A store result as a status: the missing-entry result is -50401, any
// other failure is its own code.
bool storeResult(nQVWIN000::HRESULT hr, nQVTRAX100::tStatus2& status, uint32_t line) {
  // Any non-negative result counts as success and leaves the status untouched. The callers here
  // ignore the returned bool and test the status instead.
  if (hr >= 0) return true;
  setStatus(status, hr == nQVVTS000::kVtsPropertyNotFound ? kStatusPropertyMissing : hr, kZCalVTSLoader, line);
  return false;
}

// Fills the blob's words from the EEPROM, one constant per request; stops
// at the first failing read.
class tBlobReader {
 public:
  // Keeps references to the storage and status and does not own the words, so all three must
  // outlive the reader.
  tBlobReader(tMFXEEPROMRuntimeManager& storage, uint32_t* words, nQVTRAX100::tStatus2& status)
      : mStorage(storage), mWords(words), mStatus(status) {}

  // {order, c0, c1, c2, c3} under the zero interval.
  void polynomial(uint32_t function, uint32_t index, uint32_t selector) {
    uint8_t order = 0;
    readPolynomialOrder(mStorage, order, function, index, selector, mStatus);
    // The five words are claimed before any coefficient is read, so the cursor moves by the same
    // amount whether or not the reads succeed.
    const uint32_t at = mNext;
    mNext += kPolynomialWords;
    if (mStatus.isNotFatal()) mWords[at] = order;
    const tConstantInterval zero{0, 0, 1, 0, 0, 1};
    // Read c3, c2, c1, c0 in turn; the record holds them from c0 up.
    for (const uint32_t kind : {kConstantThirdOrder, kConstantSecondOrder, kConstantGain, kConstantOffset}) {
      // The subtraction relies on the four kinds being consecutive numbers with the offset kind
      // highest: offset gives at + 1 (c0), gain at + 2, and third order at + 4 (c3). Renumbering
      // the kinds would scatter the coefficients.
      constant(at + 1 + (kConstantOffset - kind), kind, function, index, zero, selector);
    }
  }
  // {gain, offset} under the range's interval, selector 0.
  void rangePair(uint32_t function, uint32_t index, const tRange& range) {
    const uint32_t at = mNext;
    mNext += 2;
    constant(at, kConstantGain, function, index, intervalOf(range), 0);
    constant(at + 1, kConstantOffset, function, index, intervalOf(range), 0);
  }
  void skipTo(uint32_t word) { mNext = word; }

 private:
  void constant(uint32_t word, uint32_t kind, uint32_t function, uint32_t index, const tConstantInterval& interval,
                uint32_t selector) {
    // Turns every read after a failure into a no-op, which lets the callers loop on without
    // testing the status after each constant.
    if (mStatus.isFatal()) return;
    uint8_t value[4] = {};
    mStorage.readCalibrationConstant(value, kind, function, index, interval, selector, mStatus);
    // The four bytes are copied unconverted, so the word keeps the bit pattern the EEPROM read
    // delivered.
    if (mStatus.isNotFatal()) std::memcpy(&mWords[word], value, 4);
  }

  tMFXEEPROMRuntimeManager& mStorage;
  uint32_t* mWords;
  nQVTRAX100::tStatus2& mStatus;
  uint32_t mNext = 0;
};

// The counts of the blob, checked before anything is read: both word
// counts must be known, the AI part exactly 34 words per row and the AO
// part large enough for every channel, so no row or channel lands outside
// the blob.
bool checkedWords(const nQVTARNRLP100::tProductDescriptorRecord& record, nQVTARNRLP100::tCalibrationBlobWords& w,
                  nQVTRAX100::tStatus2& status) {
  w = nQVTARNRLP100::calibrationBlobWords(record);
  const bool known = w.aiRows.isGiven() && w.aiWords.isGiven() && w.aoWords.isGiven();
  // Products and sums are widened to 64 bits so that large counts cannot wrap and pass. Two rows
  // need exactly 68 AI words; two channels need at least 26 AO words, and any surplus stays zero
  // in the blob. The last test keeps the byte size within 32 bits.
  if (!known || static_cast<uint64_t>(w.aiRows.value) * nQVTARNRLP100::kAIRowBlobWords != w.aiWords.value ||
      static_cast<uint64_t>(w.aoChannels) * nQVTARNRLP100::kAOChannelBlobWords > w.aoWords.value ||
      (static_cast<uint64_t>(w.aiWords.value) + w.aoWords.value) * 4 > 0xFFFFFFFFu) {
    setStatus(status, kStatusInternalError, kZCalVTSLoader, __LINE__);
    return false;
  }
  return true;
}

// Writes the blob into the device's calibration capability and commits the
// host's configuration, or reverts it when anything failed.
void storeBlob(const nQVHUXO100::tGUID& device, const nQVSTL100::tString& host, const uint8_t* blob, uint32_t bytes,
               nQVTRAX100::tStatus2& status) {
  // Converted before the session is obtained, so a failed conversion can return with nothing to
  // release.
  nQVSTL100::tWString wideHost;
  nQVKOALA_1_0::nString::toWideString(host, wideHost, status);
  if (status.isFatal()) return;
  const nQVDOVR100::tURL url(wideHost);
  nQVDOVR100::tStorageSession* session = nQVDOVR100::tStorageSessionBuilderAndBroker::getSession(url, status);
  {
    // The inner scope ends the writer's lock before the session is released below.
    nQVDOVR100::tStorageSessionWriterWithLock writer(session);
    nQVVTS000::IvtsConfiguration* configuration = nullptr;
    if (status.isNotFatal()) {
      int32_t code = 0;
      openVTSConfiguration(configuration, host.empty() ? nullptr : wideHost.c_str(), code);
      nQVKOALA_1_0::setBareCode(status, code);
      if (status.isNotFatal() && configuration == nullptr)
        setStatus(status, kStatusNullObject, kZCalVTSLoader, __LINE__);
    }
    if (configuration != nullptr) {
      nQVVTS000::IvtsObjectEZPtr deviceObject;
      if (status.isNotFatal()) {
        nQVVTS000::IvtsObject* raw = nullptr;
        const nQVWIN000::HRESULT hr = configuration->GetObjectByGUID(device, &raw);
        // Adopted before the result is examined, so a returned pointer is owned on the failure
        // path as well.
        deviceObject = nQVVTS000::IvtsObjectEZPtr::adopt(raw);
        storeResult(hr, status, __LINE__);
      }
      nQVVTS000::IvtsObjectEZPtr capability;
      if (status.isNotFatal()) {
        if (!nQVKELP100::tMHWConfiguration::getCapabilityByCLSID(deviceObject, kCalibrationCapabilityClass,
                                                                 capability)) {
          setStatus(status, kStatusNotFound, kZCalVTSLoader, kLineNoCalibrationCapability);
        } else if (!capability) {
          setStatus(status, kStatusNullObject, kZCalVTSLoader, __LINE__);
        }
      }
      nQVVTS000::IvtsStream* property = nullptr;
      if (status.isNotFatal()) {
        // The stream is only a probe for whether the property exists; the data goes through
        // SetPropertyBytes. A missing property is reported here as not found, unlike the code
        // storeResult would give it.
        const nQVWIN000::HRESULT hr = capability->GetPropertyStream(nProperties::kCalibrationBlob, &property);
        if (hr == nQVVTS000::kVtsPropertyNotFound) {
          setStatus(status, kStatusNotFound, kZCalVTSLoader, kLineNoBlobProperty);
        } else {
          storeResult(hr, status, __LINE__);
        }
      }
      if (status.isNotFatal()) {
        storeResult(capability->SetPropertyBytes(nProperties::kCalibrationBlob, blob, bytes), status, __LINE__);
      }
      if (status.isNotFatal()) storeResult(configuration->Commit(), status, __LINE__);
      // Also reached when opening reported an error yet returned a configuration, and when Commit
      // itself failed.
      if (status.isFatal()) configuration->Revert();
      // Everything obtained from the configuration is let go before the configuration itself.
      if (property != nullptr) property->Release();
      capability.reset();
      deviceObject.reset();
      configuration->Release();
    }
  }
  // A separate status takes the outcome of the release, so it cannot alter the result of the
  // update.
  nQVTRAX100::tStatus2 dropped;
  nQVDOVR100::tStorageSessionBuilderAndBroker::releaseSession(session, dropped);
}

}  // namespace

void readPolynomialOrder(tMFXEEPROMRuntimeManager& storage, uint8_t& order, uint32_t function, uint32_t index,
                         uint32_t selector, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  // Three words fill bytes 0 to 11. Each interval bound then takes eight bytes, a 4-byte mantissa,
  // a 2-byte exponent and a 2-byte unit, which puts the units at 12 + 6 = 18 and 20 + 6 = 26. The
  // tail fills bytes 28 to 35.
  uint8_t in[36] = {};
  const uint32_t words[] = {kConstantOrder, function, index};
  std::memcpy(in, words, sizeof words);
  const uint16_t volts = 1;
  std::memcpy(in + 18, &volts, 2);  // zero interval: {0, 0, 1} twice
  std::memcpy(in + 26, &volts, 2);
  const uint32_t tail[] = {selector, 1};
  std::memcpy(in + 28, tail, sizeof tail);
  storage.sendCommand(276, in, sizeof in, &order, 1, status);
}

// With 2 AI rows, 2 channels and 26 AO words the blob has 94 words, or 376 bytes: row 1 starts at
// word 34, the AO part at 68 and channel 1 at 81. Within a row the four polynomials come first,
// then the range pairs.
void tZCalVTSLoader::updateBlob(const nQVHUXO100::tGUID& device, const nQVSTL100::tString& host,
                                tMFXEEPROMRuntimeManager& storage,
                                const nQVTARNRLP100::tProductDescriptorRecord& record, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  nQVTARNRLP100::tCalibrationBlobWords w;
  if (!checkedWords(record, w, status)) return;
  // Must precede the reads, which name no area themselves.
  storage.selectArea(nQVTARNR100::nValues::kEEPROMSelfCalibrationArea, status);
  if (status.isFatal()) return;
  // Cannot overflow, because checkedWords has already bounded this product.
  const uint32_t bytes = (w.aiWords.value + w.aoWords.value) * 4;
  int32_t code = 0;
  void* memory = bytes > 0 ? nQVKEVA100::_memNewUsingCRT(bytes, 0, &code) : nullptr;
  if (bytes > 0 && memory == nullptr) {
    setStatus(status, kStatusMemoryFull, kZCalVTSLoader, __LINE__);
    return;
  }
  std::memset(memory, 0, bytes);
  uint32_t* words = static_cast<uint32_t*>(memory);

  tBlobReader reader(storage, words, status);
  for (uint32_t row = 0; row < w.aiRows.value && status.isNotFatal(); ++row) {
    for (uint32_t selector = 1; selector <= kAISelectors; ++selector) reader.polynomial(kFunctionAI, row, selector);
    for (const tRange& range : kAIRanges) reader.rangePair(kFunctionAI, row, range);
  }
  // Ties the start of the AO part to the checked word count; after a full AI pass the cursor
  // already stands there.
  reader.skipTo(w.aiWords.value);
  for (uint32_t channel = 0; channel < w.aoChannels && status.isNotFatal(); ++channel) {
    reader.polynomial(kFunctionAO, channel, kAOSelector);
    for (const tRange& range : kAORanges) reader.rangePair(kFunctionAO, channel, range);
  }
  // A partly read blob is never stored, so a failed read leaves the stored one as it was.
  if (status.isNotFatal()) storeBlob(device, host, static_cast<const uint8_t*>(memory), bytes, status);
  // Runs on success and failure alike once the buffer exists; there must be no return between the
  // allocation and this line that skips it.
  nQVKEVA100::_memDelete(memory);
}

}  // namespace nQVTARNR100
