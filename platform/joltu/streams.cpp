/*
 * Gives the stream and supervisor interfaces their run-time type tokens and the casts that compare
 * against them, and reads the current absolute time as 64.64 fixed point. A cast takes an object
 * and a token and answers with a pointer or null. The time comes from the installed virtual clock
 * if there is one, otherwise from the system clock.
 */
#include "platform/joltu/streams.h"

#include <chrono>
#include <cstdint>

#include "platform/kevau/timers.h"
#include "platform/traxu/tStatus2.h"

namespace nQVOBLA100 {

// The token is the variable's own address, which is unique to the class, so identity needs no
// names or registry. The casts compare that address.
const void* const iPrimitiveSupervisor::___classID = &iPrimitiveSupervisor::___classID;
void* iPrimitiveSupervisor::___CPPKRLCast(iPrimitiveSupervisor* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &iPrimitiveSupervisor::___classID) return object;
  return nullptr;
}
iResourceProvider::~iResourceProvider() = default;
// The default answers null and leaves the status untouched, so a caller has to test the pointer.
iRuntimePrimitive* iResourceProvider::getRuntimePrimitive(uint32_t /*id*/, nQVTRAX100::tStatus2& /*status*/) {
  return nullptr;
}
const void* const iRuntimePrimitive::___classID = &iRuntimePrimitive::___classID;
void* iRuntimePrimitive::___CPPKRLCast(iRuntimePrimitive* object, const void* token) {
  if (object == nullptr) return nullptr;
  return token == &iRuntimePrimitive::___classID ? object : nullptr;
}
iRunContext::~iRunContext() = default;

}  // namespace nQVOBLA100

namespace nQVOBLA110 {
const void* const iSoftwareActionStreamWritable::___classID = &iSoftwareActionStreamWritable::___classID;
void* iSoftwareActionStreamWritable::___CPPKRLCast(iSoftwareActionStreamWritable* object, const void* token) {
  if (object == nullptr) return nullptr;
  return token == &iSoftwareActionStreamWritable::___classID ? object : nullptr;
}
}  // namespace nQVOBLA110

namespace nQVPLOV100 {

iTimingSink::~iTimingSink() = default;

void tRecordingTimingSink::setFirstSampleTime(const tFixed128& time, nQVTRAX100::tStatus2& status) {
  // The time is stored before any code is reported, so a sink set to report an error still keeps
  // what it was given.
  times.push_back(time);
  if (reportCode != 0) nQVTRAX100::recordPlatformStatus(status, reportCode, "qvjoltu", "timingSink", 0);
}
void tRecordingTimingSink::setSamplePeriod(const tFixed128& period, nQVTRAX100::tStatus2& /*status*/) {
  periods.push_back(period);
}

const void* const iInputStream::___classID = &iInputStream::___classID;
void* iInputStream::___CPPKRLCast(iInputStream* object, const void* token) {
  if (object == nullptr) return nullptr;
  return token == &iInputStream::___classID ? object : nullptr;
}
const void* const iOutputStream::___classID = &iOutputStream::___classID;
void* iOutputStream::___CPPKRLCast(iOutputStream* object, const void* token) {
  if (object == nullptr) return nullptr;
  return token == &iOutputStream::___classID ? object : nullptr;
}
const void* const iCrossEnvCopyBuffer::___classID = &iCrossEnvCopyBuffer::___classID;
void* iCrossEnvCopyBuffer::___CPPKRLCast(iCrossEnvCopyBuffer* object, const void* token) {
  if (object == nullptr) return nullptr;
  return token == &iCrossEnvCopyBuffer::___classID ? object : nullptr;
}
const void* const iInputStreamPrimitiveSupervisor::___classID = &iInputStreamPrimitiveSupervisor::___classID;
void* iInputStreamPrimitiveSupervisor::___CPPKRLCast(iInputStreamPrimitiveSupervisor* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &iInputStreamPrimitiveSupervisor::___classID) return object;
  // Any other token goes on to the base class. The call converts the object to its virtual base
  // first, so the pointer returned for the base token is the base's address, which may differ from
  // this one. The caller must turn the result back into exactly the type whose token it passed.
  return nQVOBLA100::iPrimitiveSupervisor::___CPPKRLCast(object, token);
}
const void* const iOutputStreamPrimitiveSupervisor::___classID = &iOutputStreamPrimitiveSupervisor::___classID;
void* iOutputStreamPrimitiveSupervisor::___CPPKRLCast(iOutputStreamPrimitiveSupervisor* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &iOutputStreamPrimitiveSupervisor::___classID) return object;
  return nQVOBLA100::iPrimitiveSupervisor::___CPPKRLCast(object, token);
}

}  // namespace nQVPLOV100

namespace nQVKEVA100 {
nQVPLOV100::tFixed128 currentAbsoluteTime() {
  __extension__ typedef unsigned __int128 tU128;
  if (installedVirtualClock() != nullptr) {
    // The clock's time since the epoch, in its unit, exactly: the product of
    // two 64-bit words fits 128 bits.  Units of a second or less divide into
    // seconds and a fraction, minutes and hours multiply into whole seconds.
    // A time beyond the fixed-point form's range reads as its largest value.
    const tTimerTimebaseEfficient timebase;
    int32_t status = 0;
    const tU128 counter = static_cast<tU128>(timebase.getCounterValue(&status)) * timebase.getResolutionValue(&status);
    const tTimerTimeUnit unit = timebase.getResolutionTimeUnit(&status);
    const uint64_t factor = tTimerUtility::conversionTable[kTimeUnitSecond][unit];
    constexpr uint64_t kLargestSeconds = static_cast<uint64_t>(INT64_MAX);
    // The high word stops at INT64_MAX because a set top bit would read as a negative time.
    constexpr nQVPLOV100::tFixed128 kLargestTime{UINT64_MAX, kLargestSeconds};
    if (unit > kTimeUnitSecond) {
      // Comparing with the quotient keeps the multiplication below from overflowing. With a factor
      // of 60, a counter of 90 gives 5400 whole seconds and no fraction.
      if (counter > kLargestSeconds / factor) return kLargestTime;
      return {0, static_cast<uint64_t>(counter) * factor};
    }
    const tU128 seconds = counter / factor;
    if (seconds > kLargestSeconds) return kLargestTime;
    const auto rest = static_cast<uint64_t>(counter % factor);
    // The rest is smaller than the factor, so the quotient fits 64 bits. With a factor of 1000, a
    // counter of 2500 gives 2 seconds and a rest of 500, whose fraction is 2^63, one half.
    const auto fraction = static_cast<uint64_t>((static_cast<tU128>(rest) << 64) / factor);
    return {fraction, static_cast<uint64_t>(seconds)};
  }
  // The system clock counts from the same epoch (1970-01-01 UTC).  A time
  // before the epoch is negative: whole seconds rounded down, the fraction
  // positive, as the signed fixed-point form holds it.
  const int64_t nanoseconds =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  int64_t seconds = nanoseconds / 1000000000;
  int64_t rest = nanoseconds % 1000000000;
  // Division truncates toward zero, so a time before the epoch leaves a negative rest. For -1.5 s
  // the division gives -1 and -500000000; borrowing one second makes that -2 and +500000000, which
  // is -2 + 0.5.
  if (rest < 0) {
    rest += 1000000000;
    seconds -= 1;
  }
  const auto fraction = static_cast<uint64_t>((static_cast<tU128>(rest) << 64) / 1000000000u);
  // The cast keeps the two's complement bits of negative seconds, which the signed reading of the
  // high word relies on.
  return {fraction, static_cast<uint64_t>(seconds)};
}
nQVPLOV100::tFixed128 tKEVASysInfo::getTime() { return currentAbsoluteTime(); }
}  // namespace nQVKEVA100
