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
#include "platform/stl/tVector.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vts/vtsConfiguration.h"
#include "platform/vts/vtsObject.h"

namespace nQVVTS000 {
class tVtsObjectStore;
}

namespace nQVKELP100 {

// Store properties of a device object.
inline constexpr uint32_t kProductNumberProperty = 0x58C00010;
// The device's name in the configuration ("Dev1"), a text property.  The
// identifier is this stand-in's own.
inline constexpr uint32_t kDeviceIdentifierProperty = 0x10C00001;

class tMHWConfiguration;
struct _tComponentInfo;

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
  // The device's name; an error leaves name unchanged (missing property:
  // 0x80040309; a name that cannot be stored: -50352).
  void getDeviceIdentifier(const nQVHUXO100::tGUID& device, nQVSTL100::tWString& name,
                           nQVTRAX100::tStatus2& status) const;
  // The GUID of the device whose name equals the name (ASCII
  // case-insensitively); 0x80040302 when no device has it.
  void getDeviceGuidByDeviceIdentifier(const nQVSTL100::tWString& name, nQVHUXO100::tGUID& device,
                                       nQVTRAX100::tStatus2& status) const;
  // Appends, for each accessory cabled to the device, the accessory and
  // the connection object between them, in two parallel vectors.
  void getConnectedAccessoriesForDevice(const nQVHUXO100::tGUID& device,
                                        nQVSTL100::tVector<nQVHUXO100::tGUID>& accessories,
                                        nQVSTL100::tVector<nQVHUXO100::tGUID>& connections,
                                        nQVTRAX100::tStatus2& status) const;
  // Appends the components behind a channel part of the device: a channel
  // part names physical channels, exactly or as the port in front of them
  // ("port0" names "port0/line3"), several separated by commas.  Each
  // component of the device (describeComponents) that serves a named
  // channel is appended with the names it serves, in its own order.
  // -50352 when the list cannot grow.
  void getComponentList(const nQVHUXO100::tGUID& device, const nQVSTL100::tWString& channelPart,
                        nQVSTL100::tVector<_tComponentInfo>& components, nQVTRAX100::tStatus2& status) const;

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
  // Opens the session over a configuration the caller has (a device
  // object's storage).  A configuration other than the one held replaces
  // it, the old session being finalized; the session takes a reference of
  // its own, the caller keeps and releases its own.
  void initialize2(nQVVTS000::IvtsConfiguration* store, nQVTRAX100::tStatus2& status);
  bool isOpen() const noexcept { return mStore != nullptr; }
  // Asks to be told of changes others make to the configuration (logged;
  // this store has no other writers to report).
  void enableVTSChangeDetection(nQVTRAX100::tStatus2& status);

  tDeviceConfiguration& getDeviceConfiguration() noexcept { return mDevices; }
  const tDeviceConfiguration& getDeviceConfiguration() const noexcept { return mDevices; }
  // The configuration database's configuration (not an added reference).
  nQVVTS000::IvtsConfiguration* getStorage() const noexcept { return mConfiguration; }

  // The capability object of a device object by the capability's class
  // identifier.  False when it is not found: no device object, the device
  // has none of that class, or the store refuses; otherwise true with a
  // counted reference in capability (null only when the store answers
  // success without an object).
  static bool getCapabilityByCLSID(const nQVVTS000::IvtsObjectEZPtr& device, const nQVHUXO100::tGUID& classID,
                                   nQVVTS000::IvtsObjectEZPtr& capability);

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

// One component of a physical channel: the device or an accessory in front
// of it, the physical channel names it serves and the class name of the
// device expert that serves it.
struct _tComponentInfo {
  nQVHUXO100::tGUID identity;
  nQVSTL100::tVector<nQVSTL100::tWString> physicalChannels;
  nQVSTL100::tString expertClassName;
};

// What the configuration holds of the components of a device, by device
// (the device itself and the accessories in front of it).
struct tComponentDescription {
  nQVHUXO100::tGUID identity;
  std::vector<std::u16string> physicalChannels;
  std::string expertClassName;
};
QV_PLATFORM_API void describeComponents(const nQVHUXO100::tGUID& device, std::vector<tComponentDescription> components);
QV_PLATFORM_API void forgetComponents(const nQVHUXO100::tGUID& device);

// The interface through which the library asks a device family which
// components stand behind a physical channel (the channel's own device
// first, then accessories).
class QV_PLATFORM_API iParentPhysicalChannelMapper : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iParentPhysicalChannelMapper* object, const void* token);

  // Appends the components of the parent's physical channel.
  virtual void getChildComponents(tMHWConfiguration& configuration, const _tComponentInfo& parent,
                                  nQVSTL100::tVector<_tComponentInfo>& components, nQVTRAX100::tStatus2& status) = 0;
};

// The calls made on hardware configurations, in order ("initialize",
// "initialize2", "save", "revert", "finalize", "getDeviceIdentifier",
// "getCapabilityByCLSID", "getConnectedAccessoriesForDevice",
// "enableVTSChangeDetection", "getDeviceGuidByDeviceIdentifier"), and their
// reset.
QV_PLATFORM_API std::vector<std::string> hardwareConfigurationCalls();
QV_PLATFORM_API void clearHardwareConfigurationCalls();
// Hardware configurations open now.
QV_PLATFORM_API int64_t openHardwareConfigurations();

}  // namespace nQVKELP100
