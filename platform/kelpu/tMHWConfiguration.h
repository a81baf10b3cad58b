// The hardware configuration of a host: a session over the configuration
// store through which the device family finds its devices' facts, changes
// them, and saves or reverts the changes.  Every call is logged, so tests
// can see the order of revert and finalize.
#pragma once

#include <string>
#include <vector>

#include "platform/base/qvbase.h"
#include "platform/huxou/tGUID.h"
#include "platform/stl/tString.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vts/vtsConfiguration.h"
#include "platform/vts/vtsObject.h"

namespace nQVVTS000 {
class tVtsObjectStore;
}

namespace nQVKELP100 {

// Store properties of a device object.
inline constexpr uint32_t kProductNumberProperty = 0x58C00010;

class tMHWConfiguration;

// The device part of a hardware configuration.
class QV_PLATFORM_API tDeviceConfiguration {
 public:
  // The device's product number; 0 with an error when the configuration is
  // not open, the device is unknown or the property is missing
  // (0x80040309).
  uint32_t getProductNumber(const nQVHUXO100::tGUID& device, nQVTRAX100::tStatus2& status) const;
  // A new counted reference to the device's store object, or null with an
  // error.
  nQVVTS000::IvtsObjectEZPtr getDeviceObject(const nQVHUXO100::tGUID& device, nQVTRAX100::tStatus2& status) const;

 private:
  friend class tMHWConfiguration;
  explicit tDeviceConfiguration(const tMHWConfiguration& owner) noexcept : mOwner(owner) {}
  const tMHWConfiguration& mOwner;
};

class QV_PLATFORM_API tMHWConfiguration {
 public:
  tMHWConfiguration() noexcept;
  // Finalizes a session still open.
  ~tMHWConfiguration();
  tMHWConfiguration(const tMHWConfiguration&) = delete;
  tMHWConfiguration& operator=(const tMHWConfiguration&) = delete;

  // Opens the configuration of a host (null or empty: the local computer).
  void initialize(const char16_t* host, uint32_t flags, nQVTRAX100::tStatus2& status);
  bool isOpen() const noexcept { return mStore != nullptr; }

  tDeviceConfiguration& getDeviceConfiguration() noexcept { return mDevices; }
  const tDeviceConfiguration& getDeviceConfiguration() const noexcept { return mDevices; }
  // The configuration database's configuration (not an added reference).
  nQVVTS000::IvtsConfiguration* getStorage() const noexcept { return mConfiguration; }

  // Keeps the changes made since initialize or the last save.
  void save(nQVTRAX100::tStatus2& status);
  // Undoes the changes made since initialize or the last save.
  void revert(nQVTRAX100::tStatus2& status);
  // Ends the session and gives the configuration back.
  void finalize(nQVTRAX100::tStatus2& status);

 private:
  friend class tDeviceConfiguration;
  tDeviceConfiguration mDevices;
  nQVVTS000::IvtsConfiguration* mConfiguration = nullptr;
  nQVVTS000::tVtsObjectStore* mStore = nullptr;
};

// The calls made on hardware configurations, in order ("initialize",
// "save", "revert", "finalize"), and their reset.
QV_PLATFORM_API std::vector<std::string> hardwareConfigurationCalls();
QV_PLATFORM_API void clearHardwareConfigurationCalls();
// Hardware configurations open now.
QV_PLATFORM_API int64_t openHardwareConfigurations();

}  // namespace nQVKELP100
