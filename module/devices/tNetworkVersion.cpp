#include "module/devices/tNetworkVersion.h"

#include "module/devices/versionExports.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"

namespace nQVTARNR100 {

QV_REGISTER_CLASS(nQVTARNR100::tNetworkVersion, "nQVTARNR100::tNetworkVersion", QV_MODULE_BASES(),
                  QV_PLATFORM_BASES(nQVVTRPCServer100::iNetworkVersion));

namespace {

bool holdsError(const int32_t* status) { return status != nullptr && *status < 0; }

// One object per driver-client family, built at load and destroyed at
// unload; never created or destroyed through the broker.
tNetworkVersion gKeswin;
tNetworkVersion gMarlot;
tNetworkVersion gBren;
tNetworkVersion gDunmar;
tNetworkVersion gTovan;

}  // namespace

void tNetworkVersion::getVersion(uint32_t& version, int32_t* status) {
  if (!holdsError(status)) version = kCurrentVersion;
}

void tNetworkVersion::getVersion2(uint32_t& version, int32_t* status) { getVersion(version, status); }

void tNetworkVersion::getProductName(nQVSTL100::tString& name, int32_t* status) {
  int32_t local = status != nullptr ? *status : 0;
  if (name.allocationFailed()) nQVKOALA_1_0::setStatus(local, kStatusMemoryFull);
  if (local >= 0 && !name.assign(kDriverProductName)) nQVKOALA_1_0::setStatus(local, kStatusMemoryFull);
  if (status != nullptr) *status = local;
}

tNetworkVersion& staticNetworkVersion(tDriverClientFamily family) noexcept {
  switch (family) {
    case tDriverClientFamily::keswin:
      return gKeswin;
    case tDriverClientFamily::marlot:
      return gMarlot;
    case tDriverClientFamily::bren:
      return gBren;
    case tDriverClientFamily::dunmar:
      return gDunmar;
    case tDriverClientFamily::tovan:
      break;
  }
  return gTovan;
}

}  // namespace nQVTARNR100
