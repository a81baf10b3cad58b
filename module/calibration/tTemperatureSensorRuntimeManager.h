// The way to a board's digital temperature sensor: a runtime primitive of
// the sensor's supervisor, created, read with one command and removed.
#pragma once

#include "module/calibration/runtimePrimitive.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/expertbase/settings/tTemperatureSensorSettings.h"
#include "platform/huxou/tGUID.h"
#include "platform/joltu/tEnvironmentID.h"
#include "platform/kevau/memory.h"

namespace nQVTARNR100 {

class iTemperatureRuntimeManager : public nQVKEVA100::tHeapObject {
 public:
  virtual ~iTemperatureRuntimeManager() = default;
  virtual void initialize(nQVTRAX100::tStatus2& status) = 0;
  virtual uint32_t readSensor(uint32_t& rawWord, nQVTRAX100::tStatus2& status) = 0;
  virtual void shutdown(nQVTRAX100::tStatus2& status) = 0;
};

class tTemperatureSensorRuntimeManager final : public iTemperatureRuntimeManager {
 public:
  tTemperatureSensorRuntimeManager(const nQVSTL100::tString& host, const nQVHUXO100::tGUID& device,
                                   const nQVTARNRLP100::tProductDescriptorRecord* record, nQVTRAX100::tStatus2& status);
  ~tTemperatureSensorRuntimeManager() override;
  tTemperatureSensorRuntimeManager(const tTemperatureSensorRuntimeManager&) = delete;
  tTemperatureSensorRuntimeManager& operator=(const tTemperatureSensorRuntimeManager&) = delete;

  void initialize(nQVTRAX100::tStatus2& status) override;
  // Command 256: returns the reply's first word (0 after an error); the
  // second, the sensor's raw register value, goes to rawWord.
  uint32_t readSensor(uint32_t& rawWord, nQVTRAX100::tStatus2& status) override;
  void shutdown(nQVTRAX100::tStatus2& status) override;

  bool isStarted() const noexcept { return mStarted != 0; }
  uint32_t runtimePrimitiveID() const noexcept { return mPrimitive.runtimePrimitiveID; }

 private:
  nQVHUXO100::tGUID mDevice;
  nQVSTL100::tString mHost;
  const nQVTARNRLP100::tProductDescriptorRecord* mRecord;
  tRuntimePrimitive mPrimitive;
  tTemperatureSensorSettings mSettings;
  nQVOBLA100::tEnvironmentID mEnvironment;
  uint32_t mStarted = 0;
};

}  // namespace nQVTARNR100
