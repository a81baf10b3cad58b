// The task API of the attribute framework as far as calibration uses it: a
// task with analog-input channels created by physical name, channel and
// timing attributes set by id, the verify/commit/start/stop/uncommit life
// cycle, and a reader that fills a caller's buffer with raw codes,
// interleaved by channel.
//
// The task has no timing engine of its own: a read asks the analog source
// registered for the channel's device for one code per sample, so what a
// read returns is whatever the simulated device's analog model answers for
// that channel and range.  Tests can script a read to come back short or to
// fail, and make any step of the life cycle fail.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/qvbase.h"
#include "platform/stl/tString.h"
#include "platform/stl/tVector.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/vtxs/tCaseInsensitiveBasicString.h"

namespace nQVPLOV100 {

// Where a read puts its codes: sample i of channel k lands at element
// i x channelCount + k of the buffer, as a signed 16-bit code (scaled data
// format 5) or a signed 32-bit code (format 6).
class QV_PLATFORM_API tInterleavedInputScalingStrategy {
 public:
  static constexpr uint32_t kFormat16 = 5;
  static constexpr uint32_t kFormat32 = 6;
  tInterleavedInputScalingStrategy(void* buffer, uint32_t format, uint32_t channelCount) noexcept
      : mBuffer(buffer), mFormat(format), mChannelCount(channelCount) {}
  uint32_t format() const noexcept { return mFormat; }
  uint32_t channelCount() const noexcept { return mChannelCount; }
  // Puts one channel's run of codes, starting at its first sample, with a
  // stride of the channel count.
  void scale(uint32_t channel, uint64_t firstSample, const int32_t* codes, uint64_t count) const noexcept;

 private:
  void* mBuffer;
  uint32_t mFormat;
  uint32_t mChannelCount;
};

}  // namespace nQVPLOV100

namespace nQVDOVRAI100 {

// What a simulated device answers for its analog channels.  The channel is
// the part of the physical name after the device ("ai3",
// "_calref_vs_aignd"); low and high are the range in volts.
class iAnalogSignalSource {
 public:
  virtual int32_t readCode(const std::u16string& channel, double low, double high, uint32_t sampleIndex,
                           int32_t& status) = 0;
  virtual double deviceTemperature() = 0;
  // Puts a raw DAC code on an output channel ("ao3").
  virtual void writeCode(const std::u16string& channel, int32_t code, int32_t& status) = 0;

 protected:
  ~iAnalogSignalSource() = default;
};

// Registers the source of a device name (case-insensitive); null withdraws it.
QV_PLATFORM_API void registerAnalogSource(const std::u16string& deviceName, iAnalogSignalSource* source);

class tTask;

class QV_PLATFORM_API tReader {
 public:
  explicit tReader(tTask& task) noexcept : mTask(task) {}
  // The reader's double attribute of that id, or null when it has none.
  double* findAttributeF64(uint32_t id) noexcept;
  // Reads count samples of every channel of the task into the strategy's
  // buffer; read gets the number of samples per channel that arrived.
  void read(uint32_t mode, uint64_t count, const nQVPLOV100::tInterleavedInputScalingStrategy& strategy, uint64_t& read,
            uint32_t flags, nQVTRAX100::tStatus2& status);

 private:
  tTask& mTask;
  double mAttribute4644 = 0.0;
};

// The output side of a task with an AO channel: each write puts one raw
// code on every channel.
class QV_PLATFORM_API tWriter {
 public:
  explicit tWriter(tTask& task) noexcept : mTask(task) {}
  double* findAttributeF64(uint32_t id) noexcept;
  void write(uint32_t samples, const uint16_t* codes, uint32_t& written, nQVTRAX100::tStatus2& status);

 private:
  tTask& mTask;
  double mAttribute5217 = 0.0;
};

class QV_PLATFORM_API tTask {
 public:
  tTask(std::u16string host) : mHost(std::move(host)), mReader(*this), mWriter(*this) {}
  virtual ~tTask();
  tTask(const tTask&) = delete;
  tTask& operator=(const tTask&) = delete;

  virtual void verify(nQVTRAX100::tStatus2& status);    // 2
  virtual void commit(nQVTRAX100::tStatus2& status);    // 4
  virtual void start(nQVTRAX100::tStatus2& status);     // 5
  virtual void stop(nQVTRAX100::tStatus2& status);      // 6
  virtual void uncommit(nQVTRAX100::tStatus2& status);  // 7
  // Null when a test took the reader away.
  tReader* reader() noexcept;
  // Null unless the task has an output channel.
  tWriter* writer() noexcept;
  double cachedWriterAttribute5217 = 0.0;

  // Channel attributes of every channel of the task; return whether a
  // value changed.  A set on a task without channels is -200478.
  bool setChannelAttributeF64(uint32_t id, double value, nQVTRAX100::tStatus2& status);  // 6165/6166, 6190/6189
  bool setChannelAttributeI32(uint32_t id, int32_t value, nQVTRAX100::tStatus2& status);
  bool setChannelAttributeWString(uint32_t id, const nQVSTL100::tWString& value, nQVTRAX100::tStatus2& status);
  // Timing attributes of the task.
  bool setTimingAttributeI32(uint32_t id, int32_t value, nQVTRAX100::tStatus2& status);
  bool setTimingAttributeF64(uint32_t id, double value, nQVTRAX100::tStatus2& status);
  bool setTimingAttributeU32(uint32_t id, uint32_t value, nQVTRAX100::tStatus2& status);
  bool setTimingAttributeU64(uint32_t id, uint64_t value, nQVTRAX100::tStatus2& status);
  // Marks the attributes not verified (logged as "notVerified").
  void setAttributeStateNotVerified();
  // The reader attribute the task caches (the last value set with commit).
  double cachedReaderAttribute4644 = 0.0;

  struct tChannel {
    std::u16string physicalName;  // "Dev1/ai3"
    std::u16string device;
    std::u16string channel;
    double high = 0.0;
    double low = 0.0;
    std::u16string internalChannel;  // attribute 8600; empty: the physical channel
    bool output = false;             // channel type 10102
  };
  const std::vector<tChannel>& channels() const noexcept { return mChannels; }
  void addChannel(tChannel channel) { mChannels.push_back(std::move(channel)); }
  const std::u16string& host() const noexcept { return mHost; }

 private:
  friend class tReader;
  friend class tWriter;
  bool step(const char* name, nQVTRAX100::tStatus2& status);
  std::u16string mHost;
  std::vector<tChannel> mChannels;
  tReader mReader;
  tWriter mWriter;
};

struct tConstCache {
  QV_PLATFORM_API static const nQVSTL100::tWString emptyStrW;
};

// Creates a task on the host; name is the task's name in and out (an empty
// one gets a generated "_unnamedTask<N>").
QV_PLATFORM_API void ZEPTCreateTask(tTask*& task, nQVSTL100::tWString& name, const nQVSTL100::tWString& first,
                                    const nQVSTL100::tWString& second, void* registrar, const nQVSTL100::tWString& host,
                                    nQVTRAX100::tStatus2& status);
// Creates a channel on the physical channel "<device>/<channel>".  A device
// without a registered analog source, or a name without a device, is
// -200220; the task is left as it was.
QV_PLATFORM_API void ZEPTCreateChannel(tTask* task, const nQVSTL100::tWString& name,
                                       const nQVSTL100::tWString& physicalName, int32_t units, int32_t channelType,
                                       int32_t lineGrouping, const nQVSTL100::tWString& scale,
                                       const nQVSTL100::tVector<nQVSTL100::tWString>& options,
                                       nQVTRAX100::tStatus2& status);
// Destroys the task (null: nothing).
QV_PLATFORM_API void ZEPTDestroyTask(tTask* task, void* registrar, nQVTRAX100::tStatus2& status);
// Appends the names a colon list stands for: "Dev1/ai0:2" gives Dev1/ai0,
// Dev1/ai1, Dev1/ai2; a name without a range is appended as it is.
QV_PLATFORM_API void parseColonSyntaxStringToVectorW(const nQVSTL100::tWString& names,
                                                     nQVSTL100::tVector<nQVVTXS100::tCaseInsensitiveBasicString>& out,
                                                     nQVTRAX100::tStatus2& status);
// Device attribute 0x223B, the board temperature of the named device.
QV_PLATFORM_API void get223B(const nQVSTL100::tWString& deviceName, double& value, nQVTRAX100::tStatus2& status);

// ---- scripting and introspection (tests) ----------------------------------
// Every engine call made on a status without an error, in order: "createTask <host>", "createChannel Dev1/ai3",
// "channel 6165 f64 10", "timing 4880 u64 1000", "verify", "commit",
// "start", "read 1000", "write 1 <code>", "stop", "uncommit", "reader 4644 10",
// "notVerified", "destroyTask".
QV_PLATFORM_API std::vector<std::string> taskEngineLog();
// Forgets the log kept so far (scripts and failures stay).
QV_PLATFORM_API void clearTaskEngineLog();
// Tasks created and not destroyed.
QV_PLATFORM_API int64_t liveTasks();
// The next read delivers at most count samples per channel, then reports code.
QV_PLATFORM_API void scriptNextRead(uint64_t count, int32_t code);
// The next call of a step ("createTask", "createChannel", "verify", "commit",
// "start", "stop", "uncommit", "read") reports code and does nothing else.
QV_PLATFORM_API void failNextTaskStep(const std::string& step, int32_t code);
// The next task created has no reader.
QV_PLATFORM_API void removeReaderOfNextTask();
QV_PLATFORM_API void resetTaskEngine();

}  // namespace nQVDOVRAI100
