// The framework's sample streams: the input stream a reader pulls samples
// from, the output stream a writer pushes samples into, the timing sink that
// receives the time stamps of a read, and the stream forms of the primitive
// supervisor (slot 11 hands out the stream).
#pragma once

#include <vector>

#include "platform/joltu/primitiveSupervision.h"

namespace nQVPLOV100 {

// A signed 128-bit value as {low, high}: time and periods in the unit of the
// platform's absolute time, fixed point with 64 fractional bits.
struct tFixed128 {
  uint64_t low = 0;
  uint64_t high = 0;
  friend bool operator==(const tFixed128&, const tFixed128&) = default;
};

class QV_PLATFORM_API iTimingSink {
 public:
  virtual ~iTimingSink();      // slot 0
  virtual void reserved1() {}  // slot 1
  virtual void reserved2() {}  // slot 2
  // The absolute time of the first sample of a read.
  virtual void setFirstSampleTime(const tFixed128& time, nQVTRAX100::tStatus2& status) = 0;  // slot 3
  virtual void setSamplePeriod(const tFixed128& period, nQVTRAX100::tStatus2& status) = 0;   // slot 4
};

// A timing sink that keeps what it is given; it can report a chosen code.
class QV_PLATFORM_API tRecordingTimingSink final : public iTimingSink {
 public:
  void setFirstSampleTime(const tFixed128& time, nQVTRAX100::tStatus2& status) override;
  void setSamplePeriod(const tFixed128& period, nQVTRAX100::tStatus2& status) override;
  std::vector<tFixed128> times;
  std::vector<tFixed128> periods;
  int32_t reportCode = 0;
};

class QV_PLATFORM_API iInputStream : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iInputStream* object, const void* token);
  // Up to `samples` samples into the buffer; the samples read.
  virtual uint32_t read(uint32_t samples, uint32_t timeoutMs, void* buffer, uint32_t unused, iTimingSink* sink,
                        nQVTRAX100::tStatus2& status) = 0;               // slot 0
  virtual void unsupportedOperation1(nQVTRAX100::tStatus2& status) = 0;  // slot 1
};

class QV_PLATFORM_API iOutputStream : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iOutputStream* object, const void* token);
  // Up to `samples` samples from the data; the samples written.
  virtual uint32_t write(uint32_t samples, uint32_t timeoutMs, const void* data, uint32_t unused,
                         nQVTRAX100::tStatus2& status) = 0;              // slot 0
  virtual void unsupportedOperation1(nQVTRAX100::tStatus2& status) = 0;  // slot 1
};

// An output stream whose samples are copied from the writer's environment
// into another one (the framework's proxies); the copy mode says when.
class QV_PLATFORM_API iCrossEnvCopyBuffer : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iCrossEnvCopyBuffer* object, const void* token);
  // 2: every write is copied through at once.
  virtual void setCopyMode(uint32_t mode, nQVTRAX100::tStatus2& status) = 0;  // slot 0
};

class QV_PLATFORM_API iInputStreamPrimitiveSupervisor : public virtual nQVOBLA100::iPrimitiveSupervisor {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iInputStreamPrimitiveSupervisor* object, const void* token);
  virtual iInputStream* getStream(nQVTRAX100::tStatus2& status) = 0;  // slot 11
};

class QV_PLATFORM_API iOutputStreamPrimitiveSupervisor : public virtual nQVOBLA100::iPrimitiveSupervisor {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iOutputStreamPrimitiveSupervisor* object, const void* token);
  virtual iOutputStream* getStream(nQVTRAX100::tStatus2& status) = 0;  // slot 11
};

}  // namespace nQVPLOV100

namespace nQVKEVA100 {
// The platform's absolute time is a calendar time: signed seconds in 64.64
// fixed point since one fixed epoch, 1970-01-01 00:00:00 UTC (leap seconds
// not counted), so a stored value names the same moment after a reboot and
// on another host.  It is read from the system's real-time clock; under an
// installed virtual clock it is that clock's counter times its resolution,
// taken as the time since the same epoch.
QV_PLATFORM_API nQVPLOV100::tFixed128 currentAbsoluteTime();
// The platform's system information; getTime is the current absolute time.
struct QV_PLATFORM_API tKEVASysInfo {
  static nQVPLOV100::tFixed128 getTime();
};
}  // namespace nQVKEVA100
