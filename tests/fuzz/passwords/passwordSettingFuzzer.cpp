// Feeds arbitrary registry values to the reader of the first-time password
// settings.  Byte 0 picks the setting (bit 0) and the value's type (bits 1
// and 2: REG_SZ, REG_EXPAND_SZ, REG_DWORD, no value), the rest is the
// value's data.  A read either gives the text of a REG_SZ value of at most
// five units (one terminator at its end dropped, no NUL inside) or refuses
// it with -50150 and a description that holds the setting's name alone; the
// password is never cut.  A crash or a sanitizer report is a finding.
//
// With QV_FUZZ_SEEDS set to a directory, the program writes a few seeds
// there and exits.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "module/runtime/driverparams/firstTimePasswords.h"
#include "platform/traxu/reportables.h"
#include "platform/traxu/tStatus2Description.h"
#include "platform/win32/registry.h"

namespace {

constexpr char16_t kParametersKey[] = u"SYSTEM\\CurrentControlSet\\Services\\qvtarnrk\\Parameters";

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "passwordSettingFuzzer: %s\n", what);
    std::abort();
  }
}

bool sameText(const nQVSTL100::tWString& a, const char16_t* b) {
  size_t n = 0;
  while (b[n] != 0) ++n;
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (a.data()[i] != b[i]) return false;
  }
  return true;
}

void writeSeeds(const char* dir) {
  const std::vector<std::vector<uint8_t>> seeds = {
      {0, 'a', 0, 'b', 0, 0, 0}, {1, 'a', 0, 'b', 0, 'c', 0, 'd', 0, 'e', 0, 'f', 0, 0, 0},
      {0, 'a', 0, 0, 0, 'b', 0}, {2, 'a', 0, 0, 0},
      {4, 1, 0, 0, 0},           {6},
  };
  int n = 0;
  for (const auto& seed : seeds) {
    const std::string path = std::string(dir) + "/seed" + std::to_string(n++);
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
      std::fwrite(seed.data(), 1, seed.size(), f);
      std::fclose(f);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* dir = std::getenv("QV_FUZZ_SEEDS")) {
    writeSeeds(dir);
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool factory = (data[0] & 1) != 0;
  const uint32_t kind = (data[0] >> 1) & 3;
  const char16_t* setting =
      factory ? nQVPUNT100::kFirstTimeFactoryPasswordSetting : nQVPUNT100::kFirstTimeExternalPasswordSetting;
  const nQVWIN000::DWORD types[] = {nQVWIN000::REG_SZ, nQVWIN000::REG_EXPAND_SZ, nQVWIN000::REG_DWORD};
  nQVWIN000::registryClear();
  if (kind < 3) nQVWIN000::registrySetValue(kParametersKey, setting, types[kind], data + 1, size - 1);

  nQVSTL100::tWString password;
  nQVTRAX100::tStatus2 status;
  nQVPUNT100::readFirstTimePassword(
      factory ? nQVPUNT100::tFirstTimePassword::factory : nQVPUNT100::tFirstTimePassword::externalCalibration, password,
      status);

  if (kind == 3) {
    check(status.isSuccess() && (password.size() == 2 || password.size() == 4), "the default was not given");
    return 0;
  }
  // What the value holds: whole units, one terminator at the end dropped.
  const size_t bytes = size - 1;
  std::vector<char16_t> units;
  for (size_t i = 0; i + 1 < bytes; i += 2) {
    units.push_back(static_cast<char16_t>(data[1 + i] | (data[2 + i] << 8)));
  }
  if (!units.empty() && units.back() == 0) units.pop_back();
  bool inner = false;
  for (const char16_t u : units) inner = inner || u == 0;
  const bool fits = kind == 0 && bytes % 2 == 0 && units.size() <= nQVPUNT100::kPasswordItemCapacity && !inner;
  if (fits) {
    check(status.isSuccess(), "a value that fits was refused");
    check(password.size() == units.size(), "the password is not the value's text");
    for (size_t i = 0; i < units.size(); ++i) check(password.data()[i] == units[i], "the password differs");
    return 0;
  }
  check(status.getCode() == -50150, "a value that does not fit was not refused with -50150");
  check(password.empty(), "a refused value changed the password");
  const nQVTRAX100::tStatus2Description* description = status.getDescription();
  check(description != nullptr && description->itemCount() == 1 && description->itemKey(0) == 3,
        "the refusal does not name the setting alone");
  const nQVTRAX100::iVariantReportable* named = description->itemValue(0);
  check(named != nullptr && named->kind() == nQVTRAX100::tReportableKind::wideString && named->count() == 1 &&
            sameText(named->wstringAt(0), setting),
        "the refusal names something other than the setting");
  return 0;
}
