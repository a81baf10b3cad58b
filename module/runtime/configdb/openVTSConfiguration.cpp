#include "module/runtime/configdb/openVTSConfiguration.h"

#include "module/runtime/status/setStatus.h"
#include "module/runtime/strings/nString.h"

namespace nQVTARNR100 {

namespace {
constexpr uint32_t kConfigurationFlags = 0x840;
constexpr uint32_t kAuxiliaryFlags = 0x40;
}  // namespace

void openVTSConfiguration(tConfigurationDatabaseLoader& loader, nQVVTS000::IvtsConfiguration*& out,
                          const char16_t* host, int32_t& status) {
  out = nullptr;
  loader.initializeConfigurationDatabase();
  if (status < 0) return;
  ::nQVBRISK000::tStatus local;
  const bool isLocal = nQVKOALA_1_0::nString::isLocalHost(host, local);
  nQVWIN000::HRESULT result = 0;
  out = loader.getConfigurationDatabase(kConfigurationFlags, isLocal ? nullptr : host, &result);
  if (result >= 0) {
    if (!loader.claimAuxiliaryRequest()) return;
    nQVWIN000::HRESULT auxiliary = 0;
    nQVVTS000::IvtsConfiguration* discarded = loader.getConfigurationDatabase(kAuxiliaryFlags, nullptr, &auxiliary);
    if (discarded != nullptr) discarded->Release();
    if (auxiliary >= 0) return;
    result = auxiliary;
  }
  nQVKOALA_1_0::setStatus(status, result);
  if (out != nullptr) out->Release();
  out = nullptr;
}

void openVTSConfiguration(nQVVTS000::IvtsConfiguration*& out, const char16_t* host, int32_t& status) {
  openVTSConfiguration(configurationDatabaseLoader(), out, host, status);
}

}  // namespace nQVTARNR100
