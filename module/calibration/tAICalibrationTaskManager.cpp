/*
 * Acquires raw calibration samples from an AI device through a finite, sample-clocked task and
 * averages them per channel. configureTask replaces any earlier task, adds the channels that the
 * input codes or indices resolve to, sets range, coupling and timing, and verifies the result.
 * readSamples then commits, starts, reads, stops and uncommits that task, and readChannelAverages
 * reduces the interleaved samples to one mean per channel. The channel names and the sample count
 * stored during configuration shape the read, so configuration has to come first.
 */
#include "module/calibration/tAICalibrationTaskManager.h"

#include <cstring>

#include "module/calibration/calibrationSourcePaths.h"
#include "module/expertbase/channels/channelFunctions.h"
#include "module/runtime/constants/attributeIDs.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "module/runtime/status/statusDescriptions.h"
#include "platform/vtxfu/dovr/storageSessions.h"

namespace nQVTARNR100 {

using nQVKOALA_1_0::mergeStatus;
using nQVKOALA_1_0::setStatus;
using nSourcePaths::kAICalibrationTaskManager;

namespace {

// readSamples replaces this code, like an input overflow, with kCalibrationReadFailed.
constexpr int32_t kReadTimedOut = -200010;
constexpr int32_t kCalibrationReadFailed = -201188;

// The lines the manager's reports carry.
constexpr int32_t kLineConfigureWithoutTask = 354;
constexpr int32_t kLineBadCouplingSelector = 388;
// createChannels reports an out-of-memory name with this line for two or more converters, and with
// the next one otherwise.
constexpr int32_t kLineNameCopySimultaneous = 460;
constexpr int32_t kLineNameCopyDifferential = 485;
constexpr int32_t kLineNoChannelForCodes = 491;
constexpr int32_t kLineReadWithoutTask = 142;
constexpr int32_t kLineReadWithoutChannels = 147;
constexpr int32_t kLineShortRead = 206;
constexpr int32_t kLineReadFailed = 216;
// Lines of the task library's reports, on its own paths.
constexpr int32_t kLineTaskWithoutReader = 33;
constexpr int32_t kLineReaderAttributeMissing = 51;

constexpr uint32_t kAttributeCoupling = 100;
constexpr uint32_t kReaderAttribute4644 = 4644;
constexpr double kReaderAttribute4644Value = 10.0;

// Both codes must agree; the positive one is compared with the record's channel number.
bool matches(const nQVTARNRLP100::tAIChannelRecord* record, uint32_t positive, uint32_t negative) {
  return record->channelNumber == positive && record->negativeInput == negative;
}

// The first record of a null-ended list with the codes, or null.
const nQVTARNRLP100::tAIChannelRecord* findByCodes(const nQVTARNRLP100::tAIChannelRecord* const* list,
                                                   uint32_t positive, uint32_t negative) {
  // A null list counts as an empty one, so callers can pass lists that a product does not have.
  for (; list != nullptr && *list != nullptr; ++list) {
    if (matches(*list, positive, negative)) return *list;
  }
  return nullptr;
}

// The text must be non-null and end in a zero. False means that the append ran out of memory.
bool appendText(nQVSTL100::tWString& to, const char16_t* text) {
  size_t n = 0;
  while (text[n] != 0) ++n;
  return to.append(text, n);
}

}  // namespace

namespace {

// The host name widened byte by byte.
bool widen(const nQVSTL100::tString& narrow, nQVSTL100::tWString& wide) {
  for (size_t i = 0; i < narrow.size(); ++i) {
    // The step through unsigned char prevents sign extension: byte 0xE9 becomes 0x00E9, where a
    // signed char would give 0xFFE9. Each byte becomes one character, so multi-byte encodings are
    // not decoded.
    if (!wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(narrow.data()[i])))) return false;
  }
  return true;
}

}  // namespace

void createCalibrationTask(const nQVSTL100::tString& hostName, nQVDOVRAI100::tTask*& task,
                           nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  nQVSTL100::tWString host;
  if (!widen(hostName, host)) {
    setStatus(status, kStatusMemoryFull, kAICalibrationTaskManager, __LINE__);
    return;
  }
  // The task is created with an empty name; only the host is filled in from the caller.
  nQVSTL100::tWString name;
  nQVDOVRAI100::ZEPTCreateTask(task, name, nQVDOVRAI100::tConstCache::emptyStrW, nQVDOVRAI100::tConstCache::emptyStrW,
                               nullptr, host, status);
}

void readDeviceName(const nQVHUXO100::tGUID& device, const nQVSTL100::tString& hostName, nQVSTL100::tWString& name,
                    nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  nQVSTL100::tWString host;
  if (!widen(hostName, host)) {
    setStatus(status, kStatusMemoryFull, kAICalibrationTaskManager, __LINE__);
    return;
  }
  const nQVDOVR100::tURL url(host);
  nQVDOVR100::tStorageSession* session = nQVDOVR100::tStorageSessionBuilderAndBroker::getSession(url, status);
  if (session != nullptr) {
    {
      // The inner scope ends the reader before the session it was built on is released.
      nQVDOVR100::tStorageSessionReaderWithLock reader(session);
      reader.getName(device, name, status);
    }
    // The release runs on a fresh status, so a failed name lookup cannot keep the session from
    // being given back; its result is merged afterwards.
    nQVTRAX100::tStatus2 local;
    nQVDOVR100::tStorageSessionBuilderAndBroker::releaseSession(session, local);
    mergeStatus(status, local);
  }
}

// The pointer holds its own address, which gives the class an id that no other object can share
// and that needs no central numbering.
const void* const iAIRuntimeManager::___classID = &iAIRuntimeManager::___classID;

// ---- the buffer-managed base --------------------------------------------------

tBufferManagedAIRuntimeManager::~tBufferManagedAIRuntimeManager() { nQVKEVA100::_memDelete(mBuffer); }

// Fills out with one mean per channel, in raw converter codes, so out needs room for mChannelCount
// values. It stays untouched when the read fails.
void tBufferManagedAIRuntimeManager::readChannelAverages(double* out, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  // The check for zero samples also protects the division at the end.
  if (mBuffer == nullptr || mChannelCount == 0 || mSamplesPerChannel == 0 || out == nullptr) {
    setStatus(status, kStatusInternalError, kAICalibrationTaskManager, __LINE__);
    return;
  }
  readSamples(mBuffer, status);
  if (status.isFatal()) return;
  for (uint32_t k = 0; k < mChannelCount; ++k) {
    double sum = 0.0;
    for (uint32_t i = 0; i < mSamplesPerChannel; ++i) {
      // Samples are interleaved scan by scan: with 2 channels, sample 3 of channel 1 is element 3
      // * 2 + 1 = 7, at byte 14 for two-byte samples. The product is formed in size_t, which on
      // 64-bit platforms keeps large counts from wrapping at 32 bits.
      const size_t at = size_t{i} * mChannelCount + k;
      if (mSampleSize == 2) {
        uint16_t v = 0;
        // Copying the bytes avoids an aligned, typed access to what is a plain byte buffer.
        std::memcpy(&v, mBuffer + at * 2, 2);
        // The same bits 0xFFFF add -1 when samples are signed and 65535 when they are not.
        sum += mSignedSamples != 0 ? static_cast<double>(static_cast<int16_t>(v)) : static_cast<double>(v);
      } else {
        // Any sample size other than 2 is read as four bytes.
        uint32_t v = 0;
        std::memcpy(&v, mBuffer + at * 4, 4);
        sum += mSignedSamples != 0 ? static_cast<double>(static_cast<int32_t>(v)) : static_cast<double>(v);
      }
    }
    out[k] = sum / mSamplesPerChannel;
  }
}

// Changes only how the buffer is interpreted and does not resize it. The buffer must hold channels
// times samples per channel at the new size.
void tBufferManagedAIRuntimeManager::setSampleSize(uint32_t bytes, nQVTRAX100::tStatus2& status) {
  if (status.isNotFatal()) mSampleSize = bytes;
}

uint32_t tBufferManagedAIRuntimeManager::getSampleSize(nQVTRAX100::tStatus2& status) {
  return status.isFatal() ? 0 : mSampleSize;
}

// Lends out the object's own buffer, which the destructor frees, so the caller must not free it.
// With an error in the status, out keeps its old value.
void tBufferManagedAIRuntimeManager::getBuffer(void*& out, nQVTRAX100::tStatus2& status) {
  if (status.isNotFatal()) out = mBuffer;
}

// ---- the task manager -----------------------------------------------------------

tAICalibrationTaskManager::tAICalibrationTaskManager(const nQVHUXO100::tGUID& device, const nQVSTL100::tString& host,
                                                     const nQVTARNRLP100::tProductDescriptorRecord* record,
                                                     nQVTRAX100::tStatus2& status)
    : mDeviceGUID(device), mProductRecord(record) {
  // The host name is copied, but the product record is kept as a bare pointer and must outlive the
  // manager. A failed copy is reported only if the status holds no earlier error.
  if (!mHostName.assign(host.data(), host.size()) && status.isNotFatal()) {
    nQVKOALA_1_0::setBareCode(status, kStatusMemoryFull);
  }
}

tAICalibrationTaskManager::~tAICalibrationTaskManager() {
  // A fresh status is needed because destroyTask does nothing on one that holds an error.
  nQVTRAX100::tStatus2 dropped;
  destroyTask(dropped);
}

// A product without the count gives 0, which the callers treat like 1: channels are then found by
// input codes. From 2 upwards they are found by index.
uint32_t tAICalibrationTaskManager::converterCount() const noexcept {
  if (mProductRecord == nullptr || mProductRecord->aiCaps == nullptr) return 0;
  const auto& count = mProductRecord->aiCaps->calibrationRecordCount;
  return count.isGiven() ? count.value : 0;
}

void tAICalibrationTaskManager::destroyTask(nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || mTask == nullptr) return;
  nQVDOVRAI100::ZEPTDestroyTask(mTask, nullptr, status);
  // Cleared whatever the destruction reported, so the same task is never destroyed twice.
  mTask = nullptr;
}

void tAICalibrationTaskManager::configureTaskForChannel(uint32_t positive, uint32_t negative,
                                                        const nQVTARNRLP100::tInterval* range, uint32_t count,
                                                        uint32_t samplePeriod, uint32_t sampleCount,
                                                        nQVTRAX100::tStatus2& status, uint32_t selector,
                                                        uint32_t channel) {
  // The one-element list lives on the stack, which is enough because configureTask uses the
  // indices only while it runs.
  const uint32_t indices[1] = {channel};
  configureTask(positive, negative, range, count, samplePeriod, sampleCount, {indices, 1}, status, selector);
}

void tAICalibrationTaskManager::configureTask(uint32_t positive, uint32_t negative,
                                              const nQVTARNRLP100::tInterval* range, uint32_t, uint32_t samplePeriod,
                                              uint32_t sampleCount, const tChannelIndices& channels,
                                              nQVTRAX100::tStatus2& status, uint32_t selector) {
  if (status.isFatal()) return;
  if (mTask != nullptr) {
    nQVDOVRAI100::ZEPTDestroyTask(mTask, nullptr, status);
    mTask = nullptr;
  }
  // The names belong to the task just dropped. readSamples takes their number as the interleave
  // width, so leftovers would shift every sample.
  mChannelNames.clear();
  // No checks are needed between these steps, since each returns at once when the status holds an
  // error.
  createTask(status);
  createChannels(positive, negative, channels, status);
  applyTaskSettings(positive, negative, range, samplePeriod, sampleCount, selector, status);
  // The pointer is tested because task creation may have failed and left it null.
  if (mTask != nullptr) mTask->verify(status);
}

void tAICalibrationTaskManager::createTask(nQVTRAX100::tStatus2& status) {
  createCalibrationTask(mHostName, mTask, status);
}

void tAICalibrationTaskManager::getDeviceName(nQVSTL100::tWString& name, nQVTRAX100::tStatus2& status) const {
  readDeviceName(mDeviceGUID, mHostName, name, status);
}

// Looks in the calibration list first, then in the sensor list. Null means that the codes name no
// internal channel, which is an ordinary result and not an error.
const char16_t* tAICalibrationTaskManager::findInternalChannelName(uint32_t positive, uint32_t negative) const {
  const auto* channels = mProductRecord != nullptr ? mProductRecord->physicalChannelDescriptor : nullptr;
  if (channels == nullptr) return nullptr;
  const auto* found = findByCodes(channels->internalCalibrationChannels, positive, negative);
  if (found == nullptr) found = findByCodes(channels->internalSensorChannels, positive, negative);
  return found != nullptr ? found->name : nullptr;
}

const char16_t* tAICalibrationTaskManager::getPhysicalChannelName(uint32_t positive, uint32_t negative, uint32_t index,
                                                                  nQVTRAX100::tStatus2& status) const {
  const auto* channels = mProductRecord != nullptr ? mProductRecord->physicalChannelDescriptor : nullptr;
  if (status.isFatal()) return nullptr;
  // This also catches a missing product record, so the code below can use mProductRecord without
  // another test.
  if (channels == nullptr) {
    setStatus(status, kStatusNullObject, kAICalibrationTaskManager, __LINE__);
    return nullptr;
  }
  // With two or more converters only the index counts and the codes are ignored; otherwise only
  // the codes count.
  if (converterCount() >= 2) {
    // Simultaneous sampling: one converter per AI channel, in list order.
    for (uint32_t i = 0; channels->aiChannels != nullptr && channels->aiChannels[i] != nullptr; ++i) {
      if (i == index) return channels->aiChannels[i]->name;
    }
    // An index past the list would read beyond it.
    setStatus(status, kStatusInternalError, kAICalibrationTaskManager, __LINE__);
    return nullptr;
  }
  // The AI front end's own input list, when the product has one, names the
  // internal channels; without one the physical-channel lists do.  Its
  // first byte tells whether the pair offset is given (0 is an offset too).
  const auto* frontEnd = mProductRecord->aiCaps != nullptr ? mProductRecord->aiCaps->converter.frontEnd : nullptr;
  if (frontEnd != nullptr && frontEnd->inputSources.isGiven() && frontEnd->inputSources.value != nullptr) {
    // The list ends at an entry without a name. When it exists but has no match, the
    // physical-channel lists are not searched by code; only the pair rule below remains.
    for (const nQVTARNRLP100::tAIInputSource* e = frontEnd->inputSources.value; e->name != nullptr; ++e) {
      if (e->positiveInput == positive && e->negativeInput == negative) return e->name;
    }
  } else {
    const auto* found = findByCodes(channels->internalCalibrationChannels, positive, negative);
    if (found == nullptr) found = findByCodes(channels->internalSensorChannels, positive, negative);
    // The external inputs come last, so an internal channel wins if both carry the same codes.
    if (found == nullptr) found = findByCodes(channels->aiChannels, positive, negative);
    if (found != nullptr) return found->name;
  }
  // The front end's pair offset is used only if it is marked as given; otherwise it is 8. With 8,
  // positive 3 and negative 11 are taken as a pair and yield the name of channel 3.
  const uint32_t offset = frontEnd != nullptr && frontEnd->multiplexed != 0 ? frontEnd->pairRecord.pairOffset : 8;
  if (negative == positive + offset) {
    for (auto* const* list = channels->aiChannels; list != nullptr && *list != nullptr; ++list) {
      if ((*list)->channelNumber == positive) return (*list)->name;
    }
  }
  setStatus(status, kStatusInternalError, kAICalibrationTaskManager, kLineNoChannelForCodes);
  return nullptr;
}

void tAICalibrationTaskManager::createChannels(uint32_t positive, uint32_t negative, const tChannelIndices& channels,
                                               nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  nQVSTL100::tWString device;
  getDeviceName(device, status);
  const nQVSTL100::tVector<nQVSTL100::tWString> noOptions;
  for (uint32_t k = 0; k < channels.count && status.isNotFatal(); ++k) {
    const char16_t* channel = getPhysicalChannelName(positive, negative, channels.indices[k], status);
    if (channel == nullptr) return;
    nQVSTL100::tWString name;
    // Builds the full name as device, slash, channel: Dev1 and ai0 would give Dev1/ai0.
    if (!name.append(device) || !name.push_back(u'/') || !appendText(name, channel)) {
      setStatus(status, kStatusMemoryFull, kAICalibrationTaskManager,
                converterCount() >= 2 ? kLineNameCopySimultaneous : kLineNameCopyDifferential);
      return;
    }
    nQVDOVRAI100::ZEPTCreateChannel(mTask, nQVDOVRAI100::tConstCache::emptyStrW, name, nValues::kVoltage,
                                    nValues::kChannelTypeAnalogInput, 0, nQVDOVRAI100::tConstCache::emptyStrW,
                                    noOptions, status);
    // The stored names come from the same string the task was given, which keeps their number in
    // step with the task's channels.
    nQVDOVRAI100::parseColonSyntaxStringToVectorW(name, mChannelNames, status);
  }
}

void tAICalibrationTaskManager::applyTaskSettings(uint32_t positive, uint32_t negative,
                                                  const nQVTARNRLP100::tInterval* range, uint32_t samplePeriod,
                                                  uint32_t sampleCount, uint32_t selector,
                                                  nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (mTask == nullptr) {
    setStatus(status, kStatusNullObject, kAICalibrationTaskManager, kLineConfigureWithoutTask);
    return;
  }
  if (range == nullptr) {
    setStatus(status, kStatusNullObject, kAICalibrationTaskManager, __LINE__);
    return;
  }
  // Kept for readSamples, which asks for exactly this many samples and treats fewer as an error.
  mSamplesToRead = sampleCount;
  mTask->setChannelAttributeF64(nQVTARNR100::nAttributes::kRangeHigh,
                                nQVTARNRLP100::tPhysicalValue::toDouble(range->high), status);
  mTask->setChannelAttributeF64(nQVTARNR100::nAttributes::kRangeLow,
                                nQVTARNRLP100::tPhysicalValue::toDouble(range->low), status);
  // Selector 0 means DC and 1 means AC. Any other value puts an error in the status, which then
  // goes into all the calls that follow.
  int32_t coupling = nValues::kCouplingDC;
  if (selector == 1) {
    coupling = nValues::kCouplingAC;
  } else if (selector != 0) {
    setStatus(status, kStatusAttributeNotChangeable, kAICalibrationTaskManager, kLineBadCouplingSelector);
  }
  mTask->setChannelAttributeI32(kAttributeCoupling, coupling, status);
  // With several converters the channel was chosen by index, so the codes have not yet had any
  // effect. If they name an internal channel, it is set here as the input source; otherwise the
  // attribute is left alone.
  if (converterCount() > 1) {
    const char16_t* internal = findInternalChannelName(positive, negative);
    if (internal != nullptr) {
      nQVSTL100::tWString text;
      if (!appendText(text, internal)) {
        setStatus(status, kStatusMemoryFull, kAICalibrationTaskManager, __LINE__);
        return;
      }
      mTask->setChannelAttributeWString(nQVTARNR100::nAttributes::kInputSource, text, status);
    }
  }
  mTask->setTimingAttributeI32(nQVTARNR100::nAttributes::kSampleTimingType, nValues::kSampleTimingSampleClock, status);
  mTask->setTimingAttributeI32(nQVTARNR100::nAttributes::kAcquisitionType, nValues::kAcquisitionFinite, status);
  // A product without timebase data passes on 0.0 instead of raising an error here.
  const double timebase = mProductRecord != nullptr && mProductRecord->timebaseCaps != nullptr
                              ? mProductRecord->timebaseCaps->masterTimebaseRate
                              : 0.0;
  mTask->setTimingAttributeF64(nQVTARNR100::nAttributes::kTimebaseRate, timebase, status);
  // The sample period counts timebase ticks: at a 20 MHz timebase, 80 ticks give one sample every
  // 4 microseconds.
  mTask->setTimingAttributeU32(nQVTARNR100::nAttributes::kSampleClockDivisor, samplePeriod, status);
  mTask->setTimingAttributeU64(nQVTARNR100::nAttributes::kSamplesPerChannel, sampleCount, status);
}

void tAICalibrationTaskManager::setReaderAttribute4644(nQVDOVRAI100::tReader& reader, nQVTRAX100::tStatus2& status) {
  // The value cached in the task spares the lookup on repeated reads. mTask must not be null here;
  // readSamples has checked it.
  if (status.isFatal() || mTask->cachedReaderAttribute4644 == kReaderAttribute4644Value) return;
  double* attribute = reader.findAttributeF64(kReaderAttribute4644);
  if (attribute == nullptr) {
    nQVKOALA_1_0::tGenericStatusDescription description;
    nQVTARNX100::addPropertyIDReportItem(description, nReportItems::kProperty, kReaderAttribute4644);
    setStatus(status, kStatusAttributeNotChangeable, nSourcePaths::kReadPath, kLineReaderAttributeMissing,
              &description);
    return;
  }
  // Only a real change marks the task as not verified, so a value that is already right causes no
  // new verification.
  if (*attribute != kReaderAttribute4644Value) {
    *attribute = kReaderAttribute4644Value;
    mTask->setAttributeStateNotVerified();
  }
  mTask->cachedReaderAttribute4644 = kReaderAttribute4644Value;
}

// Runs one complete acquisition on the configured task. The buffer must hold the channel count
// times mSamplesToRead samples at the chosen sample size.
uint32_t tAICalibrationTaskManager::readSamples(void* buffer, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return 0;
  if (mTask == nullptr) {
    setStatus(status, kStatusNullObject, kAICalibrationTaskManager, kLineReadWithoutTask);
    return 0;
  }
  mTask->commit(status);
  mTask->start(status);
  if (status.isFatal()) return 0;
  if (mChannelNames.size() == 0) {
    setStatus(status, kStatusInternalError, kAICalibrationTaskManager, kLineReadWithoutChannels);
    return 0;
  }
  uint64_t read = 0;
  nQVDOVRAI100::tReader* reader = mTask->reader();
  // The task is already started here, so a missing reader is recorded and control still passes to
  // the stop and uncommit below.
  if (reader == nullptr) {
    setStatus(status, kStatusTaskWithoutStream, nSourcePaths::kTaskReaderPath, kLineTaskWithoutReader);
  } else {
    setReaderAttribute4644(*reader, status);
    // Sizes up to two bytes use the 16-bit format, larger ones the 32-bit format.
    const uint32_t format = mSampleSize <= 2 ? nQVPLOV100::tInterleavedInputScalingStrategy::kFormat16
                                             : nQVPLOV100::tInterleavedInputScalingStrategy::kFormat32;
    // The number of names is the interleave width, and readChannelAverages relies on the same
    // layout when it picks out a channel.
    const nQVPLOV100::tInterleavedInputScalingStrategy strategy(buffer, format,
                                                                static_cast<uint32_t>(mChannelNames.size()));
    if (status.isNotFatal()) reader->read(1, mSamplesToRead, strategy, read, 0, status);
    // A read that ends without an error but delivers fewer samples would spoil the averages, so it
    // becomes an error of its own.
    if (status.isNotFatal() && read != mSamplesToRead)
      setStatus(status, kStatusIncompleteTransfer, kAICalibrationTaskManager, kLineShortRead);
    // Timeout and overflow are reported to the calibration as one failure. The status is cleared
    // first so that the new code takes the place of the old one.
    if (status.getCode() == kReadTimedOut || status.getCode() == kStatusInputOverflow) {
      status.clear();
      setStatus(status, kCalibrationReadFailed, kAICalibrationTaskManager, kLineReadFailed);
    }
  }
  // Stop and uncommit each get a fresh status so that a failed read cannot suppress them; merging
  // afterwards still brings their errors to the caller.
  nQVTRAX100::tStatus2 stopped;
  mTask->stop(stopped);
  mergeStatus(status, stopped);
  nQVTRAX100::tStatus2 uncommitted;
  mTask->uncommit(uncommitted);
  mergeStatus(status, uncommitted);
  // The count requested came from a 32-bit value, so a full read loses nothing in the cast.
  return static_cast<uint32_t>(read);
}

double tAICalibrationTaskManager::getDeviceTemperature(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return 0.0;
  nQVSTL100::tWString device;
  getDeviceName(device, status);
  double value = 0.0;
  nQVDOVRAI100::get223B(device, value, status);
  // 0.0 is also a possible reading, so callers must look at the status to tell a failure from a
  // temperature.
  return status.isFatal() ? 0.0 : value;
}

}  // namespace nQVTARNR100
