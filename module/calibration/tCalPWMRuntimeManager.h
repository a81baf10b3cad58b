// The way to a board's calibration PWM source: a runtime primitive of the
// PWM supervisor, started at construction, given register words and
// switched off and removed at shutdown.
#pragma once

#include "module/calibration/runtimePrimitive.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/expertbase/settings/tCalPWMSettings.h"
#include "platform/huxou/tGUID.h"
#include "platform/joltu/tEnvironmentID.h"
#include "platform/kevau/memory.h"

namespace nQVTARNR100 {

class iCalPWMRuntimeManager : public nQVKEVA100::tHeapObject {
 public:
  virtual ~iCalPWMRuntimeManager() = default;
  virtual void initialize(nQVTRAX100::tStatus2& status) = 0;
  virtual void shutdown(nQVTRAX100::tStatus2& status) = 0;
  virtual void setPWM(uint32_t registerWord, nQVTRAX100::tStatus2& status) = 0;
};

class tCalPWMRuntimeManager final : public iCalPWMRuntimeManager {
 public:
  // Starts the primitive at once.
  tCalPWMRuntimeManager(const nQVHUXO100::tGUID& device, const nQVSTL100::tString& host,
                        const nQVTARNRLP100::tProductDescriptorRecord* record, nQVTRAX100::tStatus2& status);
  ~tCalPWMRuntimeManager() override;
  tCalPWMRuntimeManager(const tCalPWMRuntimeManager&) = delete;
  tCalPWMRuntimeManager& operator=(const tCalPWMRuntimeManager&) = delete;

  void initialize(nQVTRAX100::tStatus2& status) override;
  // Switches the source off (word 0) when started, then removes the
  // primitive by the runtime's state.
  void shutdown(nQVTRAX100::tStatus2& status) override;
  // Command 256 with the word as its only field; 0 turns the source off.
  void setPWM(uint32_t registerWord, nQVTRAX100::tStatus2& status) override;

  bool isStarted() const noexcept { return mStarted != 0; }
  uint32_t runtimePrimitiveID() const noexcept { return mPrimitive.runtimePrimitiveID; }

 private:
  nQVHUXO100::tGUID mDevice;
  nQVSTL100::tString mHost;
  const nQVTARNRLP100::tProductDescriptorRecord* mRecord;
  tRuntimePrimitive mPrimitive;
  tCalPWMSettings mSettings;
  nQVOBLA100::tEnvironmentID mEnvironment;
  uint32_t mStarted = 0;
};

}  // namespace nQVTARNR100
