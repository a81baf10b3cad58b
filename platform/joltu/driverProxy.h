// The driver proxies and the driver broker: the way to a device's kernel
// driver.  Each control goes to the kernel-driver endpoint registered for the
// device's (host, GUID); the simulated devices register theirs.
//
// Every call is recorded with its code, its in-block bytes and its out-block
// size.  A test can script the answer of one code of one device (a result and
// reply bytes), which then overrides the endpoint.  A device with no endpoint
// records kStatusUnknownDriverDevice; an endpoint that does not know a code
// answers kStatusUnknownDriverControl (both this stand-in's own codes).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/huxou/tGUID.h"
#include "platform/joltu/controlParameterBlocks.h"
#include "platform/stl/tString.h"
#include "platform/traxu/tStatus2.h"

namespace nQVOBLA120 {

inline constexpr int32_t kStatusUnknownDriverDevice = static_cast<int32_t>(0x80047001u);
inline constexpr int32_t kStatusUnknownDriverControl = static_cast<int32_t>(0x80047002u);

// A device's kernel driver as the stand-in reaches it.  out is zero-filled
// before the call and has exactly outSize bytes.
class QV_PLATFORM_API iKernelDriverEndpoint {
 public:
  virtual ~iKernelDriverEndpoint();
  virtual void control(uint32_t code, const uint8_t* in, size_t inSize, uint8_t* out, size_t outSize,
                       nQVTRAX100::tStatus2& status) = 0;
};

// Registers (or, with null, withdraws) the endpoint of a device on a host
// (empty, "localhost" or "127.0.0.1": the local computer; names compare
// ASCII case-insensitively).  The endpoint is not owned.
QV_PLATFORM_API void registerDriverEndpoint(std::string_view host, const nQVHUXO100::tGUID& device,
                                            iKernelDriverEndpoint* endpoint);

// The control operation all proxies and the broker share.
QV_PLATFORM_API void controlDevice(std::string_view host, const nQVHUXO100::tGUID& device, uint32_t code,
                                   const nQVOBLA100::tFixedSizeControlParameterBlock* in,
                                   nQVOBLA100::tFixedSizeControlParameterBlock* out, nQVTRAX100::tStatus2& status);

class QV_PLATFORM_API tDriverProxy : public nQVKEVA100::tHeapObject {
 public:
  // A proxy for a device of the local host, or of the named host.
  explicit tDriverProxy(const nQVHUXO100::tGUID& device);
  tDriverProxy(const nQVHUXO100::tGUID& device, std::string_view host);
  virtual ~tDriverProxy();
  tDriverProxy(const tDriverProxy&) = delete;
  tDriverProxy& operator=(const tDriverProxy&) = delete;

  // A new proxy for the same device, owned by the caller (deleted with
  // delete); null with -50352 when it cannot be allocated.
  virtual tDriverProxy* copy(nQVTRAX100::tStatus2& status) const;
  virtual void control(uint32_t code, const nQVOBLA100::tFixedSizeControlParameterBlock* in,
                       nQVOBLA100::tFixedSizeControlParameterBlock* out, nQVTRAX100::tStatus2& status);
  virtual nQVHUXO100::tGUID getDeviceGUID(nQVTRAX100::tStatus2& status) const;
  // Empty for the local host; -50352 when the copy cannot be allocated.
  virtual nQVSTL100::tString getHostname(nQVTRAX100::tStatus2& status) const;

 private:
  nQVHUXO100::tGUID mDevice;
  std::string mHost;
};

class QV_PLATFORM_API tDriverBroker {
 public:
  // The control of a device of the local host, without a proxy.
  static void controlDriver(const nQVHUXO100::tGUID& device, uint32_t code,
                            const nQVOBLA100::tFixedSizeControlParameterBlock* in,
                            nQVOBLA100::tFixedSizeControlParameterBlock* out, nQVTRAX100::tStatus2& status);
};

// ---- scripting and introspection (tests) ----------------------------------
struct tDriverCall {
  std::string host;
  nQVHUXO100::tGUID device;
  uint32_t code = 0;
  std::vector<uint8_t> in;
  size_t outSize = 0;
  int32_t result = 0;  // the status code after the call
};
QV_PLATFORM_API std::vector<tDriverCall> driverCalls();
QV_PLATFORM_API void clearDriverCalls();
// The next count controls of code on the device answer result and, when
// it is not an error, the reply bytes (copied into the out block as far as
// they fit).
QV_PLATFORM_API void scriptDriverControl(const nQVHUXO100::tGUID& device, uint32_t code, int32_t result,
                                         std::vector<uint8_t> reply = {}, uint32_t count = 0xFFFFFFFFu);
QV_PLATFORM_API void clearDriverScripts();

}  // namespace nQVOBLA120

namespace nQVOBLA100 {

// The proxy handed to driver initializers: control and device identity.
class QV_PLATFORM_API tDriverProxy : public nQVKEVA100::tHeapObject {
 public:
  explicit tDriverProxy(const nQVHUXO100::tGUID& device, std::string_view host = {});
  virtual ~tDriverProxy();
  virtual void control(uint32_t code, const tFixedSizeControlParameterBlock* in, tFixedSizeControlParameterBlock* out,
                       nQVTRAX100::tStatus2& status);
  virtual nQVHUXO100::tGUID getDeviceGUID(nQVTRAX100::tStatus2& status) const;
  // The device's host (empty for the local host).
  virtual nQVSTL100::tString getHostname(nQVTRAX100::tStatus2& status) const;

 private:
  nQVOBLA120::tDriverProxy mProxy;
};

}  // namespace nQVOBLA100
