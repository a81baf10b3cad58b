// The digital capabilities of a device as the hardware configuration knows
// them: its identity and name, its ports (number and type), its physical
// channels (each a line of a subdevice, or a whole port) and a device word.
// Device families derive from it and add what only their product data know.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/qvbase.h"
#include "platform/huxou/tGUID.h"
#include "platform/huxou/tObject.h"
#include "platform/stl/tString.h"
#include "platform/stl/tVector.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vts/vtsObject.h"
#include "platform/vtxfu/vtxs/tCaseInsensitiveBasicString.h"

namespace nQVWIXO100 {

// What the hardware configuration holds of a digital device beyond its
// store object (the device's name is the store object's identifier).
struct tDigPortDescription {
  uint32_t number = 0;
  uint32_t type = 0;  // 1: a port that change detection does not watch
  uint32_t lineCount = 0;
  uint32_t widthBytes = 4;  // the port's width in the data stream
};

struct tDigLineDescription {
  std::u16string name;  // "port0/line3", "PFI11", or a port such as "port0"
  uint32_t subdevice = 0;
  uint32_t line = 0;
  bool isPort = false;  // names every line of the subdevice
};

struct tDigHardwareDescription {
  uint32_t deviceWord = 0;
  std::vector<tDigPortDescription> ports;
  std::vector<tDigLineDescription> lines;
};

// The hardware configuration's digital records, by device identity.
QV_PLATFORM_API void describeDigitalHardware(const nQVHUXO100::tGUID& device,
                                             const tDigHardwareDescription& description);
QV_PLATFORM_API void forgetDigitalHardware(const nQVHUXO100::tGUID& device);

inline constexpr int32_t kStatusNoDigitalHardware = -200220;

class QV_PLATFORM_API tDigDeviceCapabilities : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(tDigDeviceCapabilities* object, const void* token);
  const void* ___CPPKRLDynamicCast(const void* token) const override;
  void* ___CPPKRLDynamicCast(const void* token) override;

  struct tPort {
    uint32_t number = 0;
    uint32_t type = 0;
    uint32_t lineCount = 0;
    uint32_t widthBytes = 0;
  };
  struct tPhysicalChannel {
    nQVVTXS100::tCaseInsensitiveBasicString name;
    uint32_t subdevice = 0;
    uint32_t line = 0;
    bool isPort = false;
  };

  tDigDeviceCapabilities() noexcept = default;
  ~tDigDeviceCapabilities() override;

  // Reads the device's identity and name from its store object and its
  // ports and channels from the hardware configuration.  -200220 when the
  // configuration has no digital records of the device; -50352 when a copy
  // cannot be allocated.
  virtual void initialize(nQVVTS000::IvtsObjectEZPtr device, nQVTRAX100::tStatus2& status);

  bool isInitialized() const noexcept { return mInitialized; }
  const nQVHUXO100::tGUID& getDeviceGUID() const noexcept { return mDevice; }
  const nQVVTXS100::tCaseInsensitiveBasicString& getDeviceName() const noexcept { return mName; }
  const nQVSTL100::tVector<tPort>& getPortList() const noexcept { return mPorts; }
  const nQVSTL100::tVector<tPhysicalChannel>& getPhysicalChannels() const noexcept { return mChannels; }
  uint32_t getDeviceWord() const noexcept { return mDeviceWord; }
  // The port with that number, or null.
  const tPort* findPort(uint32_t number) const noexcept;
  // The channel of that name (case-insensitive), or null.
  const tPhysicalChannel* findPhysicalChannelByName(const nQVSTL100::tWString& name) const noexcept;

 private:
  bool mInitialized = false;
  nQVHUXO100::tGUID mDevice;
  nQVVTXS100::tCaseInsensitiveBasicString mName;
  nQVSTL100::tVector<tPort> mPorts;
  nQVSTL100::tVector<tPhysicalChannel> mChannels;
  uint32_t mDeviceWord = 0;
};

// Splits "Dev1/port0/line3" into the device identifier and the channel
// ("Dev1", "port0/line3").  A name without a slash is all device, with an
// empty channel.  -50352 when a copy cannot be allocated.
QV_PLATFORM_API void parseFullyQualifiedPhysicalChannel(const nQVSTL100::tWString& qualified,
                                                        nQVSTL100::tWString& device, nQVSTL100::tWString& channel,
                                                        nQVTRAX100::tStatus2& status);

}  // namespace nQVWIXO100
