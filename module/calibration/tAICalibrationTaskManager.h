// Measurement of internal signals and analog inputs with the device's own
// AI front end: an ordinary AI task of the framework's task API whose
// channels are the internal or physical channels the product's data name
// for a pair of calibration input codes.  Reads return the raw ADC codes,
// interleaved by channel.
#pragma once

#include <cstdint>

#include "module/expertbase/caps/tPhysicalValue.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "platform/huxou/tGUID.h"
#include "platform/kevau/memory.h"
#include "platform/stl/tString.h"
#include "platform/stl/tVector.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/dovrai/taskEngine.h"
#include "platform/vtxfu/vtxs/tCaseInsensitiveBasicString.h"

namespace nQVTARNR100 {

// The device's name ("Dev1") from the configuration storage of its host.
void readDeviceName(const nQVHUXO100::tGUID& device, const nQVSTL100::tString& host, nQVSTL100::tWString& name,
                    nQVTRAX100::tStatus2& status);
// A task with an empty name on the host, as the calibration creates them.
void createCalibrationTask(const nQVSTL100::tString& host, nQVDOVRAI100::tTask*& task, nQVTRAX100::tStatus2& status);

// The channel indices of one configuration (position k reads index k).
struct tChannelIndices {
  const uint32_t* indices = nullptr;
  uint32_t count = 0;
};

class iAIRuntimeManager : public nQVKEVA100::tHeapObject {
 public:
  static const void* const ___classID;
  virtual ~iAIRuntimeManager() = default;
  virtual void* ___castLocal(const void* token) noexcept { return token == &___classID ? this : nullptr; }
  virtual void configureTask(uint32_t positive, uint32_t negative, const nQVTARNRLP100::tInterval* range,
                             uint32_t count, uint32_t samplePeriod, uint32_t sampleCount,
                             const tChannelIndices& channels, nQVTRAX100::tStatus2& status, uint32_t selector) = 0;
  virtual void configureTaskForChannel(uint32_t positive, uint32_t negative, const nQVTARNRLP100::tInterval* range,
                                       uint32_t count, uint32_t samplePeriod, uint32_t sampleCount,
                                       nQVTRAX100::tStatus2& status, uint32_t selector, uint32_t channel) = 0;
  virtual uint32_t readSamples(void* buffer, nQVTRAX100::tStatus2& status) = 0;
  virtual void readChannelAverages(double* out, nQVTRAX100::tStatus2& status) = 0;
  virtual void destroyTask(nQVTRAX100::tStatus2& status) = 0;
  virtual void setSampleSize(uint32_t bytes, nQVTRAX100::tStatus2& status) = 0;
  virtual uint32_t getSampleSize(nQVTRAX100::tStatus2& status) = 0;
  virtual void getBuffer(void*& out, nQVTRAX100::tStatus2& status) = 0;
};

// The sample size and an own buffer of interleaved samples with its
// geometry.  Nothing fills the buffer unless a caller gives it one.
class tBufferManagedAIRuntimeManager : public iAIRuntimeManager {
 public:
  ~tBufferManagedAIRuntimeManager() override;
  // Reads into the own buffer and averages each channel's samples; -50150
  // when no buffer and geometry were given.
  void readChannelAverages(double* out, nQVTRAX100::tStatus2& status) override;
  void setSampleSize(uint32_t bytes, nQVTRAX100::tStatus2& status) override;
  uint32_t getSampleSize(nQVTRAX100::tStatus2& status) override;
  void getBuffer(void*& out, nQVTRAX100::tStatus2& status) override;

 protected:
  uint32_t mSampleSize = 0;
  uint32_t mSamplesPerChannel = 0;
  uint32_t mChannelCount = 0;
  uint8_t mSignedSamples = 0;
  uint8_t* mBuffer = nullptr;
};

class tAICalibrationTaskManager final : public tBufferManagedAIRuntimeManager {
 public:
  tAICalibrationTaskManager(const nQVHUXO100::tGUID& device, const nQVSTL100::tString& host,
                            const nQVTARNRLP100::tProductDescriptorRecord* record, nQVTRAX100::tStatus2& status);
  ~tAICalibrationTaskManager() override;
  tAICalibrationTaskManager(const tAICalibrationTaskManager&) = delete;
  tAICalibrationTaskManager& operator=(const tAICalibrationTaskManager&) = delete;

  // Replaces any task by a new, verified one with one channel per index.
  // The count argument is not used.  Selector 0 or 1; others are -200452.
  void configureTask(uint32_t positive, uint32_t negative, const nQVTARNRLP100::tInterval* range, uint32_t count,
                     uint32_t samplePeriod, uint32_t sampleCount, const tChannelIndices& channels,
                     nQVTRAX100::tStatus2& status, uint32_t selector) override;
  void configureTaskForChannel(uint32_t positive, uint32_t negative, const nQVTARNRLP100::tInterval* range,
                               uint32_t count, uint32_t samplePeriod, uint32_t sampleCount,
                               nQVTRAX100::tStatus2& status, uint32_t selector, uint32_t channel) override;
  // Commits and starts the task, reads the configured number of samples of
  // every channel into the buffer, stops and uncommits it.  Returns the
  // samples read per channel; fewer than configured is -200697.
  uint32_t readSamples(void* buffer, nQVTRAX100::tStatus2& status) override;
  void destroyTask(nQVTRAX100::tStatus2& status) override;
  // The board temperature the device reports; 0.0 when it cannot be read.
  double getDeviceTemperature(nQVTRAX100::tStatus2& status);

  bool hasTask() const noexcept { return mTask != nullptr; }
  const nQVSTL100::tVector<nQVVTXS100::tCaseInsensitiveBasicString>& channelNames() const noexcept {
    return mChannelNames;
  }

 private:
  void createTask(nQVTRAX100::tStatus2& status);
  void createChannels(uint32_t positive, uint32_t negative, const tChannelIndices& channels,
                      nQVTRAX100::tStatus2& status);
  void applyTaskSettings(uint32_t positive, uint32_t negative, const nQVTARNRLP100::tInterval* range,
                         uint32_t samplePeriod, uint32_t sampleCount, uint32_t selector, nQVTRAX100::tStatus2& status);
  void getDeviceName(nQVSTL100::tWString& name, nQVTRAX100::tStatus2& status) const;
  const char16_t* getPhysicalChannelName(uint32_t positive, uint32_t negative, uint32_t index,
                                         nQVTRAX100::tStatus2& status) const;
  const char16_t* findInternalChannelName(uint32_t positive, uint32_t negative) const;
  void setReaderAttribute4644(nQVDOVRAI100::tReader& reader, nQVTRAX100::tStatus2& status);
  uint32_t converterCount() const noexcept;

  nQVHUXO100::tGUID mDeviceGUID;
  nQVSTL100::tString mHostName;
  const nQVTARNRLP100::tProductDescriptorRecord* mProductRecord;
  uint32_t mSamplesToRead = 0;
  nQVDOVRAI100::tTask* mTask = nullptr;
  nQVSTL100::tVector<nQVVTXS100::tCaseInsensitiveBasicString> mChannelNames;
};

}  // namespace nQVTARNR100
