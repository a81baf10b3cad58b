/*
 * Delivers multimeter readings as a stream of doubles. For each value, read sends one control
 * request to the meter's primitive and _decodeReading turns the returned frame of range, digits,
 * function character and flags into a number, calibrated if the settings ask for it. initialize
 * has to store the settings before bindResource can look up the primitive they name, and read
 * needs that primitive until unbindResource drops it. abort raises a flag that read tests between
 * values and that handleEvent lowers again.
 */
#include "module/dmm/tMX981DMMUserSupervisor.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "module/dmm/dmmSourcePaths.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/registration/tokenCast.h"
#include "module/runtime/status/statusCodes.h"

namespace nQVTARNR100 {

using nQVKOALA_1_0::setStatus;

QV_REGISTER_CLASS(nQVTARNR100::tMX981DMMUserSupervisor, "nQVTARNR100::tMX981DMMUserSupervisor", QV_MODULE_BASES(),
                  (QV_PLATFORM_BASES(nQVPLOV100::iInputStream, nQVPLOV100::iInputStreamPrimitiveSupervisor)));

namespace {

constexpr const char* kPath = kMX981DMMUserSupervisorPath;

constexpr int32_t kStatusMeterTimedOut = -225202;
constexpr int32_t kWarningNoReading = 200005;

// Report lines.
constexpr uint32_t kLineSettings = 141;
constexpr uint32_t kLineNullPrimitive = 162;
constexpr uint32_t kLineUnsupportedEvent = 192;
constexpr uint32_t kLineNoPrimitive = 271;
constexpr uint32_t kLineTimedOut = 295;
constexpr uint32_t kLineTimebase = 331;
constexpr uint32_t kLineUnknownFunction = 486;
constexpr uint32_t kLineUncalibratedRange = 504;
constexpr uint32_t kLineNoCalibrationRange = 513;
constexpr uint32_t kLineOverrange = 537;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Bits of the frame's flag byte.
constexpr uint8_t kFlagOverrange = 0x01;
constexpr uint8_t kFlagNegative = 0x04;

using nQVTARNRLP100::tInterval;
// Table entries are compared with this pointer by address, so a row without calibration must use
// kZero and not another interval of equal value.
const tInterval* const kZero = &kDMMZeroInterval;
// Points into the shared list, so rangeToIndex finds the interval again and returns the same
// index.
const tInterval* calibrationRange(uint32_t index) { return &kDMMCalibrationRanges[index]; }

// What one function of the meter does with the digits of each range
// number: the factor, and the calibration range for the DC and for the rms
// usage types (null: the function has none).
struct tFunctionRow {
  uint8_t character;
  uint32_t ranges;
  double factors[6];
  const tInterval* dc[6];
  const tInterval* rms[6];
  // The fourth digit is left out (the "5" function).
  bool withoutFourthDigit;
};

// An entry has three possible meanings once calibration is on: an interval selects a pair, kZero
// gives NaN with a warning, and nullptr gives an internal error. Entries past a row's range count
// are zero-filled by the language and are not reached, because _decodeReading refuses such range
// numbers.
const tFunctionRow kFunctionRows[] = {
    {'0', 2, {1.0, 10.0}, {calibrationRange(9), kZero}, {calibrationRange(12), kZero}, false},
    {'1', 1, {1.0}, {nullptr}, {nullptr}, false},
    {'3',
     6,
     {100.0, 1e3, 1e4, 1e5, 1e6, 1e7},
     {calibrationRange(13), calibrationRange(14), calibrationRange(15), calibrationRange(16), calibrationRange(17),
      calibrationRange(18)},
     {calibrationRange(13), calibrationRange(14), calibrationRange(15), calibrationRange(16), calibrationRange(17),
      calibrationRange(18)},
     false},
    {'5', 1, {100.0}, {nullptr}, {nullptr}, true},
    {';',
     5,
     {1.0, 10.0, 100.0, 1000.0, 0.1},
     {calibrationRange(0), calibrationRange(1), calibrationRange(2), kZero, calibrationRange(3)},
     {calibrationRange(4), calibrationRange(5), kZero, kZero, calibrationRange(6)},
     false},
    {'=', 2, {100.0 * 1e-6, 1000.0 * 1e-6}, {nullptr, nullptr}, {nullptr, nullptr}, false},
    {'?',
     2,
     {10.0 * 0.001, 100.0 * 0.001},
     {calibrationRange(7), calibrationRange(8)},
     {calibrationRange(10), calibrationRange(11)},
     false},
};

const tFunctionRow* findFunction(uint8_t character) {
  for (const tFunctionRow& row : kFunctionRows) {
    if (row.character == character) return &row;
  }
  return nullptr;
}

// Usage types other than these two take the dc column.
bool isRmsUsage(int32_t usageType) {
  return usageType == nValues::kUsageVoltageACRMS || usageType == nValues::kUsageCurrentACRMS;
}

}  // namespace

// ---- decoding ---------------------------------------------------------------

void tMX981DMMUserSupervisor::_decodeReading(const uint8_t (&frame)[kFrameBytes], double& value,
                                             nQVTRAX100::tStatus2& status) const {
  value = 0.0;
  // The low four bits of an ASCII digit are its value: '2' is 0x32 and gives 2.
  const uint32_t r = frame[0] & 0x0Fu;
  bool digitsValid = true;
  double d[4];
  for (uint32_t k = 0; k < 4; ++k) {
    const uint8_t byte = frame[1 + k];
    if (byte < '0' || byte > '9') digitsValid = false;
    d[k] = static_cast<double>(byte - '0');
  }
  // The decimal point sits behind the first digit, so the digits 1, 2, 3, 4 give 1.234. Regrouping
  // the sum could change the last bits of the result.
  const double x = ((d[1] * 0.1 + d[0]) + d[2] * 0.01) + d[3] * 0.001;
  value = x;

  const tFunctionRow* row = findFunction(frame[5]);
  // A range number beyond the function's row, or a byte that is no digit,
  // is a frame this supervisor cannot read: it is refused like an unknown
  // function, and a frame with a broken digit yields no value at all.
  if (row != nullptr && r >= row->ranges) row = nullptr;
  const tInterval* range = nullptr;
  if (row == nullptr || !digitsValid) {
    if (!digitsValid) value = kNaN;
    setStatus(status, kStatusNotSupported, kPath, kLineUnknownFunction);
  } else {
    // For ';' with range number 4 the digits 1.234 become 0.1234, which belongs to the 200 mV
    // range. For '3' with range number 1 they become 1234 ohm, in the 2 kohm range. Function '5'
    // drops the last digit first, so 1.234 gives 123.
    value = row->withoutFourthDigit ? (x - d[3] * 0.001) * row->factors[r] : x * row->factors[r];
    range = isRmsUsage(mSettings.reading.usageType) ? row->rms[r] : row->dc[r];
  }
  const bool known = row != nullptr && digitsValid;
  const uint8_t flags = frame[6];
  // The sign goes on before the calibration, because the offset must be added to the signed value:
  // -1.5 with gain 1.01 and offset 0.002 gives -1.513.
  if ((flags & kFlagNegative) != 0) value = -value;

  if (mSettings.reading.applyCalibration != 0) {
    if (range == kZero) {
      value = kNaN;
      // The warning is set only on a clean status, so a code that is already there is not
      // replaced.
      if (known && status.getCode() == 0) setStatus(status, kWarningNoReading, kPath, kLineUncalibratedRange);
      return;
    }
    if (range == nullptr) {
      setStatus(status, kStatusInternalError, kPath, kLineNoCalibrationRange);
      return;
    }
    // The index comes from the same list the pairs are stored by, which ties the table's choice of
    // range to the right pair.
    const uint32_t index = tLumo_DMMUserCalData::rangeToIndex(range, status);
    if (status.isFatal()) return;
    const tLumo_DMMUserCalData::tPair pair = mSettings.reading.calibration.getPair(index, status);
    if (status.isFatal()) return;
    value = pair.gain * value + pair.offset;
  }
  // Tested after the calibration so that NaN is the final value and no scaled overrange reading
  // gets out. This is a warning and not an error, so a read goes on to its next value.
  if (known && (flags & kFlagOverrange) != 0) {
    value = kNaN;
    if (status.getCode() == 0) setStatus(status, kWarningNoReading, kPath, kLineOverrange);
  }
}

// ---- stream -----------------------------------------------------------------

uint32_t tMX981DMMUserSupervisor::read(uint32_t count, uint32_t timeoutMs, void* buffer, uint32_t /*unused*/,
                                       nQVPLOV100::iTimingSink* sink, nQVTRAX100::tStatus2& status) {
  // Returns the number of passes made, and a failed pass counts too. If the third of five requests
  // fails, the result is 3 and the third value is NaN. Leaving the loop before a request, on an
  // abort or a passed deadline, adds nothing to the count.
  if (status.isFatal()) return 0;
  if (sink != nullptr) {
    // The meter has no sample clock: every value shares the start time.
    sink->setFirstSampleTime(nQVKEVA100::tKEVASysInfo::getTime(), status);
    sink->setSamplePeriod(nQVPLOV100::tFixed128{}, status);
  }
  const bool bounded = timeoutMs != kNoTimeout;
  tTimerRecord timer;
  int32_t code = 0;
  if (bounded) setTimerTimeout(timer, timeoutMs, &status);
  startTimer(timer, &code);
  setStatus(status, code, kPath, kLineTimebase);

  auto* values = static_cast<double*>(buffer);
  uint32_t passes = 0;
  for (uint32_t i = 0; i < count; ++i) {
    // The abort flag is looked at only between passes, so a request under way first runs to its
    // own end. Relaxed order is enough because the flag announces no other data.
    if (status.isFatal() || mAbortRequested.load(std::memory_order_relaxed) != 0) break;
    if (mPrimitive == nullptr) {
      setStatus(status, kStatusNullObject, kPath, kLineNoPrimitive);
      break;
    }
    uint32_t remaining = kNoTimeout;
    if (bounded) {
      int32_t elapsedCode = 0;
      const uint64_t elapsed = getElapsedTime(timer, nQVKEVA100::kTimeUnitMillisecond, &elapsedCode);
      // A deadline that has passed is the time-out itself, never a wait
      // that wraps around to almost fifty days.
      if (elapsed > timeoutMs) {
        setStatus(status, kStatusTimeout, kPath, kLineTimedOut);
        break;
      }
      // The time-out covers the whole call and not each value: with 1000 ms given and 400 ms gone,
      // the next request may take 600 ms. At exactly 1000 ms the request is still sent, with 0 ms
      // left.
      remaining = static_cast<uint32_t>(timeoutMs - elapsed);
    }
    double value = kNaN;
    {
      // Both blocks are made anew for each pass, so writing and reading start at the beginning
      // again.
      nQVOBLA100::tFixedSizeControlParameterBlock in(4, status);
      nQVOBLA100::tFixedSizeControlParameterBlock out(kFrameBytes, status);
      nQVOBLA100::tDelegatingControlParameterBlock writer(&in);
      writer.writeU32(remaining, status);
      if (status.isNotFatal()) mPrimitive->control(kReadingControl, &in, &out, status);
      if (status.getCode() == kStatusMeterTimedOut) {
        // The meter's own time-out code is cleared first so that the general time-out can take its
        // place; callers then see one code for both kinds of time-out.
        status.clear();
        setStatus(status, kStatusTimeout, kPath, kLineTimedOut);
      }
      uint8_t frame[kFrameBytes] = {};
      nQVOBLA100::tDelegatingControlParameterBlock reader(&out);
      for (uint32_t b = 0; b < kFrameBytes && status.isNotFatal(); ++b) frame[b] = reader.readU8(status);
      if (status.isNotFatal()) _decodeReading(frame, value, status);
      // A pass that failed hands out no value, not a plausible one.
      if (status.isFatal()) value = kNaN;
    }
    // Without a buffer the requests are still made and counted, and the values are dropped.
    if (values != nullptr) values[i] = value;
    ++passes;
  }

  int32_t stopCode = 0;
  // Only the code of this last timer query matters. It reveals a time base that ran backwards,
  // which is reported if nothing else has been.
  static_cast<void>(getElapsedTime(timer, nQVKEVA100::kTimeUnitMillisecond, &stopCode));
  if (stopCode == kStatusTimebaseBackwards && status.getCode() == 0) {
    setStatus(status, kStatusTimebaseBackwards, kPath, kLineTimebase);
  }
  return passes;
}

void tMX981DMMUserSupervisor::unsupportedOperation1(nQVTRAX100::tStatus2& /*status*/) {}

// ---- supervisor ---------------------------------------------------------------

void tMX981DMMUserSupervisor::initialize(nQVOBLA100::iPrimitiveSettings* settings, nQVOBLA100::iRunContext* runContext,
                                         nQVTRAX100::tStatus2& status) {
  _step(nQVPUNT100::kEventInitialize, status, [&] {
    // The settings stored here supply the primitive ID that bindResource looks up later.
    _initializeStream(runContext, status);
    setSettings(settings, status);
  });
}

void tMX981DMMUserSupervisor::setSettings(nQVOBLA100::iPrimitiveSettings* settings, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  // A null pointer and settings of another class end in the same error, and the stored settings
  // stay as they were.
  auto* given =
      settings != nullptr ? tokenCast<tLumo_DMMUserSettings>(static_cast<nQVHUXO100::tObject*>(settings)) : nullptr;
  if (given == nullptr) {
    setStatus(status, kStatusWrongInterface, kPath, kLineSettings);
    return;
  }
  // The settings are copied, calibration pairs included, so the caller's object is not referred to
  // afterwards.
  mSettings = *given;
}

void tMX981DMMUserSupervisor::bindResource(nQVOBLA100::iResourceProvider* provider, nQVTRAX100::tStatus2& status) {
  _step(nQVPUNT100::kEventBindResource, status, [&] {
    // The pointer is borrowed: this class clears it in unbindResource but does not delete the
    // primitive.
    mPrimitive =
        provider != nullptr ? provider->getRuntimePrimitive(mSettings.reading.dmmPrimitiveID, status) : nullptr;
    // Reads would have nothing to send their requests to.
    if (mPrimitive == nullptr) setStatus(status, kStatusNullObject, kPath, kLineNullPrimitive);
  });
}

void tMX981DMMUserSupervisor::prepare(nQVTRAX100::tStatus2& status) {
  // This step and the three after it have no work of their own and only pass their event to _step.
  _step(nQVPUNT100::kEventPrepare, status, [] {});
}
void tMX981DMMUserSupervisor::reserve(nQVTRAX100::tStatus2& status) {
  _step(nQVPUNT100::kEventReserve, status, [] {});
}
void tMX981DMMUserSupervisor::unreserve(nQVTRAX100::tStatus2& status) {
  _step(nQVPUNT100::kEventUnreserve, status, [] {});
}
void tMX981DMMUserSupervisor::unprepare(nQVTRAX100::tStatus2& status) {
  _step(nQVPUNT100::kEventUnprepare, status, [] {});
}
void tMX981DMMUserSupervisor::unbindResource(nQVTRAX100::tStatus2& status) {
  // From here on read ends with the null-object status until a primitive is bound again.
  _step(nQVPUNT100::kEventUnbindResource, status, [&] { mPrimitive = nullptr; });
}

void tMX981DMMUserSupervisor::handleEvent(uint32_t event, nQVOBLA100::tFixedSizeControlParameterBlock* /*in*/,
                                          nQVOBLA100::tFixedSizeControlParameterBlock* /*out*/,
                                          nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  // Event 2 lowers an earlier abort, since otherwise the next read would stop before its first
  // value. This happens before the tracker is asked whether it knows the event.
  if (event == 2) mAbortRequested.store(0, std::memory_order_relaxed);
  if (!mTracker.query(event)) setStatus(status, kStatusNotSupported, kPath, kLineUnsupportedEvent);
  if (status.isNotFatal()) mTracker.validateEvent(event, status);
  mTracker.onEvent(event, status);
}

void tMX981DMMUserSupervisor::abort(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  // The flag stays up after the current read has ended, so later reads return 0 values until event
  // 2 arrives.
  mAbortRequested.store(1, std::memory_order_relaxed);
}

void tMX981DMMUserSupervisor::finalize(nQVTRAX100::tStatus2& status) { _finalize(*this, status); }

nQVPLOV100::iInputStream* tMX981DMMUserSupervisor::getStream(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // The supervisor is its own input stream, so the returned pointer is good only as long as the
  // supervisor exists.
  return this;
}

}  // namespace nQVTARNR100
