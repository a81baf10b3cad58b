// The driver clients: the framework's way in to everything of one device
// after its bring-up.  Attached through a driver proxy, a client finds the
// product record, hands out the calibration manager (remoting for a device
// on another host, simulated for a simulated device, else ZCal), the board
// temperature object, the device attributes, the network version and, on
// the firmware-carrying families, the device firmware manager, and forwards
// four requests of the framework to the kernel driver.
//
// The five families differ only in data (tDriverClientKind): the board
// temperature sensor, whether a temperature data scaler is made, which
// power-up states kinds they accept, and whether they carry firmware.
#pragma once

#include "module/calibration/tCalibrationTemperatures.h"
#include "module/devices/tAttributeReflector.h"
#include "module/devices/tNetworkVersion.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/runtime/registration/brokerClass.h"
#include "platform/joltu/bringupInterfaces.h"
#include "platform/korau/tAttributeReflector.h"
#include "platform/vtxfu/hobb/iDeviceAttributes.h"
#include "platform/vtxfu/qata/iDigitalPowerupStatesAccessor.h"
#include "platform/vtxfu/vern/iCalibrationManager.h"

namespace nQVTARNR100 {

class tDeviceFirmwareManager;

inline constexpr char kProgPowerupDeviceExpertClassName[] = "nQVNEXU000::tProgPowerupDeviceExpert";
inline constexpr char kRemoteCalibrationManagerClassName[] = "nQVTARNR100::tZCalCalibrationManager";

enum class tBoardTemperatureKind : uint32_t { tsd814, tsh75, tsa50 };

struct tDriverClientKind {
  tDriverClientFamily family;
  tBoardTemperatureKind temperature;
  bool makesDataScaler;
  // Bit k set: power-up states kind k is accepted.
  uint32_t powerupKinds;
  bool carriesFirmware;
};

class tDriverClient : public virtual nQVOBLA120::iDriverClient,
                      public virtual nQVOBLA100::iDriverClientCompatibilityAdapter,
                      public virtual nQVVERN100::iCalibrationManagerBroker,
                      public virtual nQVQATA200::iDigitalPowerupStatesAccessor {
 public:
  void attach(nQVOBLA120::tDriverProxy& proxy, nQVTRAX100::tStatus2& status) override;
  // Control 16 unless the device is simulated.
  void notify1(nQVTRAX100::tStatus2& status) override;
  // Control 1.
  void notify2(nQVTRAX100::tStatus2& status) override;
  nQVHUXO100::tObject* getInterface(const nQVHUXO100::tClass& interfaceClass, nQVTRAX100::tStatus2& status) override;
  // Controls 2 and 3.
  void compatibilityRequest0(nQVTRAX100::tStatus2& status) override;
  void compatibilityRequest1(nQVTRAX100::tStatus2& status) override;
  nQVVERN100::iCalibrationManager* getCalibrationManager(nQVTRAX100::tStatus2& status) override;
  void releaseCalibrationManager(nQVTRAX100::tStatus2& status) override;
  void getPowerupStatesExpertClassName(nQVSTL100::tString& className, nQVTRAX100::tStatus2& status) override;

  const nQVTARNRLP100::tProductDescriptorRecord* productRecord() const noexcept { return mRecord; }
  uint32_t simulated() const noexcept { return mSimulated; }

 protected:
  explicit tDriverClient(const tDriverClientKind& kind) noexcept : mKind(kind) {}
  ~tDriverClient() override;
  tDriverClient(const tDriverClient&) = delete;
  tDriverClient& operator=(const tDriverClient&) = delete;

  // The object answering the attribute interfaces: the reflector, or the
  // firmware-carrying client itself.
  virtual nQVHUXO100::tObject* _deviceAttributesFor(const nQVHUXO100::tClass& interfaceClass);
  virtual nQVHUXO100::tObject* _firmwareInterfaceFor(const nQVHUXO100::tClass& interfaceClass,
                                                     nQVTRAX100::tStatus2& status);
  void _control(uint32_t code, nQVTRAX100::tStatus2& status);
  nQVHUXO100::tObject* _boardTemperature(nQVTRAX100::tStatus2& status);
  bool _acceptsPowerupKind() const noexcept;

  const tDriverClientKind& mKind;
  const nQVTARNRLP100::tProductDescriptorRecord* mRecord = nullptr;
  nQVHUXO100::tGUID mDevice;
  nQVOBLA120::tDriverProxy* mProxy = nullptr;
  nQVVERN110::iCalibrationManager* mCalibrationManager = nullptr;
  nQVHUXO100::tObject* mBoardTemperature = nullptr;
  tZCalCalibrationTemperatureDataScaler* mDataScaler = nullptr;
  uint32_t mSimulated = 0;
  nQVKORAR100::tAttributeReflector mTimingASICReflector;
  tAttributeReflector mReflector;
};

// The firmware-carrying families: they serve the device attributes on their
// own, the firmware attributes through their firmware manager.
class tFirmwareDriverClient : public tDriverClient,
                              public virtual nQVHOBB100::iReadableDeviceAttributes,
                              public virtual nQVHOBB100::iWriteableDeviceAttributes {
 public:
  void getDeviceAttribute(const nQVVTXA100::tAttributeID& id, const nQVVTXS100::tCaseInsensitiveBasicString& name,
                          nQVPEVA100::iValue& value, nQVTRAX100::tStatus2& status) override;
  void readDeviceAttribute(const nQVVTXA100::tAttributeID& id, const nQVVTXS100::tCaseInsensitiveBasicString& name,
                           nQVPEVA100::iValue& value, nQVTRAX100::tStatus2& status) override;
  void writeDeviceAttribute(const nQVVTXA100::tAttributeID& id, const nQVVTXS100::tCaseInsensitiveBasicString& name,
                            const nQVPEVA100::iValue& value, nQVTRAX100::tStatus2& status) override;
  void resetDeviceAttribute(const nQVVTXA100::tAttributeID& id, const nQVVTXS100::tCaseInsensitiveBasicString& name,
                            nQVTRAX100::tStatus2& status) override;

  // Creates the firmware manager on first use.
  void ensureFirmwareManager(nQVTRAX100::tStatus2& status);
  tDeviceFirmwareManager* firmwareManager() const noexcept { return mFirmwareManager; }

 protected:
  explicit tFirmwareDriverClient(const tDriverClientKind& kind) noexcept : tDriverClient(kind) {}
  ~tFirmwareDriverClient() override;

  nQVHUXO100::tObject* _deviceAttributesFor(const nQVHUXO100::tClass& interfaceClass) override;
  nQVHUXO100::tObject* _firmwareInterfaceFor(const nQVHUXO100::tClass& interfaceClass,
                                             nQVTRAX100::tStatus2& status) override;

 private:
  bool _firmwareUpdatable() const noexcept;
  void _reportNotServed(uint32_t attributeId, nQVTRAX100::tStatus2& status);

  tDeviceFirmwareManager* mFirmwareManager = nullptr;
};

#define QV_DRIVER_CLIENT_CLASS(T, Base) \
  class T final : public Base {         \
   public:                              \
    QV_BROKER_CLASS(T);                 \
    T() noexcept;                       \
    ~T() override = default;            \
  }

QV_DRIVER_CLIENT_CLASS(tKeswinDriverClient, tDriverClient);
QV_DRIVER_CLIENT_CLASS(tMarlotDriverClient, tDriverClient);
QV_DRIVER_CLIENT_CLASS(tBrenDriverClient, tDriverClient);
QV_DRIVER_CLIENT_CLASS(tDunmarDriverClient, tFirmwareDriverClient);
QV_DRIVER_CLIENT_CLASS(tTovanDriverClient, tFirmwareDriverClient);

#undef QV_DRIVER_CLIENT_CLASS

}  // namespace nQVTARNR100
