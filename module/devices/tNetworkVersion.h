// The driver's answer to the remote-procedure-call server's version
// question: the library's current version and the driver product's name.
// Each driver-client family hands out a static instance of its own.
#pragma once

#include "module/runtime/registration/brokerClass.h"
#include "platform/vtrpc/iNetworkVersion.h"

namespace nQVTARNR100 {

inline constexpr char kDriverProductName[] = "QV-Vorlo";

class tNetworkVersion final : public nQVVTRPCServer100::iNetworkVersion, public virtual nQVHUXO100::tObject {
 public:
  QV_BROKER_CLASS(tNetworkVersion);

  tNetworkVersion() noexcept = default;
  ~tNetworkVersion() override = default;

  void getVersion(uint32_t& version, int32_t* status) override;
  void getVersion2(uint32_t& version, int32_t* status) override;
  void getProductName(nQVSTL100::tString& name, int32_t* status) override;
};

// The driver-client families, each with its own static network-version
// object.
enum class tDriverClientFamily : uint32_t { keswin, marlot, bren, dunmar, tovan };

tNetworkVersion& staticNetworkVersion(tDriverClientFamily family) noexcept;

}  // namespace nQVTARNR100
