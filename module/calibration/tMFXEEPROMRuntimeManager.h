// The library's way to a device's EEPROM: a calibration storage that
// creates an EEPROM runtime, served by the supervisor the product's EEPROM
// descriptor names, and sends it numbered commands.
#pragma once

#include "module/calibration/runtimePrimitive.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/expertbase/settings/tEEPROMSettings.h"
#include "module/runtime/registration/brokerClass.h"
#include "platform/huxou/tGUID.h"
#include "platform/joltu/driverProxy.h"
#include "platform/joltu/tEnvironmentID.h"
#include "platform/vtxfu/vern/iCalibrationStorage.h"

namespace nQVTARNR100 {

// The key range interval of a calibration constant, as sent: low then high,
// each {i32 mantissa, i16 decimal exponent, u16 unit code}.
struct tConstantInterval {
  int32_t lowMantissa = 0;
  int16_t lowExponent = 0;
  uint16_t lowUnit = 1;
  int32_t highMantissa = 0;
  int16_t highExponent = 0;
  uint16_t highUnit = 1;
};

class tMFXEEPROMRuntimeManager : public nQVVERN110::iCalibrationStorage, public virtual nQVHUXO100::tObject {
 public:
  QV_BROKER_CLASS(tMFXEEPROMRuntimeManager);
  tMFXEEPROMRuntimeManager() = default;
  ~tMFXEEPROMRuntimeManager() override;
  tMFXEEPROMRuntimeManager(const tMFXEEPROMRuntimeManager&) = delete;
  tMFXEEPROMRuntimeManager& operator=(const tMFXEEPROMRuntimeManager&) = delete;

  void open(nQVTRAX100::tStatus2& status) override;
  void shutdown(nQVTRAX100::tStatus2& status) override;
  void selectArea(uint32_t area, nQVTRAX100::tStatus2& status) override;
  uint32_t getSelectedArea(nQVTRAX100::tStatus2& status) override;
  void* queryExtension(nQVTRAX100::tStatus2& status) override;
  void beginReadSession(nQVTRAX100::tStatus2& status) override;
  void beginWriteSession(nQVTRAX100::tStatus2& status) override;
  void endSession(nQVTRAX100::tStatus2& status) override;
  void commitWrites(nQVTRAX100::tStatus2& status) override;
  void sendCommand270(nQVTRAX100::tStatus2& status) override;
  void sendCommand271(nQVTRAX100::tStatus2& status) override;
  void reserved11(nQVTRAX100::tStatus2& status) override;
  void reserved12(nQVTRAX100::tStatus2& status) override;
  void reserved13(nQVTRAX100::tStatus2& status) override;
  void reserved14(nQVTRAX100::tStatus2& status) override;
  void onDataTransferred(uint32_t address, const uint8_t* data, uint32_t count, nQVTRAX100::tStatus2& status) override;

  void initialize(nQVOBLA100::tDriverProxy* proxy, nQVTRAX100::tStatus2& status);
  void _initialize(const nQVHUXO100::tGUID& device, const nQVSTL100::tString& host,
                   const nQVTARNRLP100::tProductDescriptorRecord* record, nQVTRAX100::tStatus2& status);
  void _createRuntime(uint32_t mode, const nQVSTL100::tWString& password, nQVTRAX100::tStatus2& status);
  void getSectionInfo(int32_t section, uint32_t& size, uint32_t& address, nQVTRAX100::tStatus2& status);
  void readCalibrationConstant(uint8_t (&value)[4], uint32_t kind, uint32_t function, uint32_t rangeIndex,
                               const tConstantInterval& interval, uint32_t selector, nQVTRAX100::tStatus2& status);
  void writeStringItem(uint32_t item, const nQVSTL100::tWString& text, nQVTRAX100::tStatus2& status);
  nQVSTL100::tWString readStringItem(uint32_t item, nQVTRAX100::tStatus2& status);

  // A command with an in block of inSize bytes (filled from in) and an out
  // block of outSize bytes (copied to out).  No block when the size is 0.
  void sendCommand(uint32_t code, const uint8_t* in, size_t inSize, uint8_t* out, size_t outSize,
                   nQVTRAX100::tStatus2& status);

  bool isAttached() const noexcept { return mAttached != 0; }
  bool hasRuntime() const noexcept { return mPrimitive.runtime != nullptr; }
  uint32_t runtimePrimitiveID() const noexcept { return mPrimitive.runtimePrimitiveID; }
  const nQVTARNRLP100::tProductDescriptorRecord* productRecord() const noexcept { return mRecord; }

 private:
  nQVHUXO100::tGUID mDevice;
  nQVSTL100::tString mHost;
  tRuntimePrimitive mPrimitive;
  tEEPROMSettings mSettings;
  nQVOBLA100::tEnvironmentID mEnvironment;
  uint32_t mAttached = 0;
  const nQVTARNRLP100::tProductDescriptorRecord* mRecord = nullptr;
};

// A scope over an open manager: ends the session and shuts the manager down
// when it ends, each step on a local status merged into the scope's.
struct tEEPROMAccessScope {
  tMFXEEPROMRuntimeManager* manager = nullptr;
  nQVTRAX100::tStatus2* status = nullptr;
  uint32_t opened = 0;
  uint32_t session = 0;
  ~tEEPROMAccessScope();
};

}  // namespace nQVTARNR100
