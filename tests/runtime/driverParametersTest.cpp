#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module/runtime/driverparams/driverParameters.h"
#include "platform/win32/registry.h"
#include "tests/runtime/testPrelude.h"
#include "testsupport/allocFaults.h"
#include "testsupport/failureSweep.h"
#include "testsupport/printers.h"
#include "testsupport/statusMatchers.h"

namespace {

using namespace nQVWIN000;
using nQVPUNT100::tGlobalDriverParametersImpl;
using nQVPUNT100::tRegistryDriverParametersDataProvider;

constexpr char kProviderPath[] =
    "dep_mirror\\deps\\qvpunt\\includes\\qvpunt\\impl\\tregistrydriverparametersdataprovider";
constexpr char16_t kKey[] = u"SYSTEM\\CurrentControlSet\\Services\\qvtarnrk\\Parameters";

class DriverParameters : public ::testing::Test {
 protected:
  void SetUp() override { registryClear(); }
  void TearDown() override {
    registryClear();
    EXPECT_EQ(openRegistryKeys(), 0);
  }
};

TEST_F(DriverParameters, KeyPathOfAComponent) {
  const struct {
    const char* component;
    std::u16string path;  // empty: -50003 at line 63
  } cases[] = {
      {"qvtarnru", u"SYSTEM\\CurrentControlSet\\Services\\qvtarnrk\\Parameters"},
      {"qvtarnrk", u"SYSTEM\\CurrentControlSet\\Services\\qvtarnrk\\Parameters"},
      {"qvtarnrU", u"SYSTEM\\CurrentControlSet\\Services\\qvtarnrUk\\Parameters"},
      {"qvtarnrK", u"SYSTEM\\CurrentControlSet\\Services\\qvtarnrKk\\Parameters"},
      {"u", u"SYSTEM\\CurrentControlSet\\Services\\k\\Parameters"},
      {"dr\xE9v", u"SYSTEM\\CurrentControlSet\\Services\\dr\u00E9vk\\Parameters"},  // byte by byte
      {"", u""},
  };
  const tRegistryDriverParametersDataProvider provider;
  for (const auto& c : cases) {
    tStatus2 status;
    nQVSTL100::tWString path(u"unchanged");
    provider.buildParametersKeyPath(c.component, path, status);
    if (c.path.empty()) {
      EXPECT_THAT(status, HasCode(-50003)) << c.component;
      EXPECT_THAT(status, At(kProviderPath, 63));
      EXPECT_EQ(path, u"unchanged");
    } else {
      EXPECT_EQ(status.getCode(), 0) << c.component;
      EXPECT_EQ(std::u16string(path.c_str()), c.path) << c.component;
    }
  }
}

TEST_F(DriverParameters, RegistryReadsAndTheirFailures) {
  struct tCase {
    const char* what;
    void (*seed)();
    bool found;
    uint32_t value;
    int32_t code;
    uint32_t line;
  };
  const tCase cases[] = {
      {"no key", [] {}, false, 0, 0, 0},
      {"no value", [] { registryCreateKey(kKey); }, false, 0, 0, 0},
      {"a DWORD", [] { registrySetDword(kKey, u"DisableAutoUpdate", 7); }, true, 7, 0, 0},
      {"a DWORD, name in other case", [] { registrySetDword(kKey, u"disableautoupdate", 3); }, true, 3, 0, 0},
      {"key denied",
       [] {
         registrySetDword(kKey, u"DisableAutoUpdate", 1);
         registryDenyAccess(kKey, true);
       },
       false, 0, -50202, 194},
      {"query fails",
       [] {
         registrySetDword(kKey, u"DisableAutoUpdate", 1);
         registryFailQuery(kKey, u"DisableAutoUpdate", static_cast<LONG>(ERROR_ACCESS_DENIED));
       },
       false, 0, -50202, 213},
      {"a QWORD (larger than 4 bytes)",
       [] {
         const uint64_t v = 1;
         registrySetValue(kKey, u"DisableAutoUpdate", REG_QWORD, &v, 8);
       },
       false, 0, -50202, 213},
      {"a long string", [] { registrySetString(kKey, u"DisableAutoUpdate", u"abc"); }, false, 0, -50202, 213},
      {"a 4-byte string", [] { registrySetString(kKey, u"DisableAutoUpdate", u"1"); }, false, 0, -50150, 217},
      {"4 bytes of binary",
       [] {
         const uint32_t v = 1;
         registrySetValue(kKey, u"DisableAutoUpdate", REG_BINARY, &v, 4);
       },
       false, 0, -50150, 217},
      {"a 2-byte DWORD",
       [] {
         const uint16_t v = 1;
         registrySetValue(kKey, u"DisableAutoUpdate", REG_DWORD, &v, 2);
       },
       false, 0, -50150, 217},
  };
  for (const tCase& c : cases) {
    registryClear();
    c.seed();
    tRegistryDriverParametersDataProvider provider;
    tStatus2 status;
    uint32_t value = 0xDEAD;
    EXPECT_EQ(provider.readDriverParameter("qvtarnru", u"DisableAutoUpdate", &value, status), c.found) << c.what;
    EXPECT_EQ(value, c.value) << c.what;
    EXPECT_EQ(status.getCode(), c.code) << c.what;
    if (c.code != 0) {
      EXPECT_THAT(status, At(kProviderPath, c.line)) << c.what;
    }
  }
}

TEST_F(DriverParameters, NothingIsReadWhenTheStatusHoldsAnError) {
  registrySetDword(kKey, u"DisableAutoUpdate", 1);
  tRegistryDriverParametersDataProvider provider;
  tStatus2 status;
  status._setBareCode(-1);
  uint32_t value = 9;
  EXPECT_FALSE(provider.readDriverParameter("qvtarnru", u"DisableAutoUpdate", &value, status));
  EXPECT_EQ(value, 9u);
  EXPECT_EQ(status.getCode(), -1);
}

// A provider that answers from a script and counts the reads.
class tScriptedProvider : public nQVPUNT100::iGlobalDriverParametersDataProvider {
 public:
  bool readDriverParameter(const char* component, const char16_t* name, uint32_t* value, tStatus2& status) override {
    reads.push_back(nQVTEST000::narrow(name));
    EXPECT_STREQ(component, "qvtarnru");
    *value = 0;
    if (failWith != 0) {
      status._allocateImplementationObject(failWith, "qvtarnru", "p", 1, nullptr);
      return false;
    }
    if (!exists) return false;
    *value = answer;
    return true;
  }
  std::vector<std::string> reads;
  bool exists = true;
  uint32_t answer = 0;
  int32_t failWith = 0;
};

uint32_t query(tGlobalDriverParametersImpl& cache, const char16_t* name, bool force, tStatus2& status) {
  uint32_t value = 0xDEAD;
  cache.getGlobalDriverParameter(nQVSTL100::tWString(name), value, status, force);
  return value;
}

TEST_F(DriverParameters, TheCacheAnswersUntilAForcedReread) {
  tScriptedProvider provider;
  tGlobalDriverParametersImpl cache(&provider);
  tStatus2 status;
  provider.answer = 1;
  EXPECT_EQ(query(cache, u"OverrideDisabledDevices", false, status), 1u);
  provider.answer = 2;
  EXPECT_EQ(query(cache, u"OverrideDisabledDevices", false, status), 1u);  // cached
  EXPECT_EQ(query(cache, u"overridedisableddevices", false, status), 2u);  // another entry
  EXPECT_EQ(query(cache, u"OverrideDisabledDevices", true, status), 2u);   // forced
  provider.exists = false;
  EXPECT_EQ(query(cache, u"OverrideDisabledDevices", true, status), 0u);  // gone: 0, cached
  EXPECT_EQ(query(cache, u"OverrideDisabledDevices", false, status), 0u);
  EXPECT_EQ(query(cache, u"Override", false, status), 0u);  // a proper prefix orders first
  EXPECT_EQ(query(cache, u"Override", false, status), 0u);
  EXPECT_EQ(status.getCode(), 0);
  EXPECT_EQ(provider.reads,
            (std::vector<std::string>{"OverrideDisabledDevices", "overridedisableddevices", "OverrideDisabledDevices",
                                      "OverrideDisabledDevices", "Override"}));
}

TEST_F(DriverParameters, AFailedReadIsNotCachedAndAnErrorStopsTheQuery) {
  tScriptedProvider provider;
  tGlobalDriverParametersImpl cache(&provider);
  provider.failWith = -50202;
  tStatus2 failed;
  EXPECT_EQ(query(cache, u"DisableAutoUpdate", false, failed), 0u);
  EXPECT_THAT(failed, HasCode(-50202));
  provider.failWith = 0;
  provider.answer = 5;
  tStatus2 status;
  EXPECT_EQ(query(cache, u"DisableAutoUpdate", false, status), 5u);  // read again
  EXPECT_EQ(provider.reads.size(), 2u);
  EXPECT_EQ(query(cache, u"DisableAutoUpdate", false, failed), 0xDEADu);  // error present: untouched
  EXPECT_EQ(provider.reads.size(), 2u);
}

TEST_F(DriverParameters, ACacheEntryThatCannotBeStoredReportsMemoryFull) {
  tScriptedProvider provider;
  provider.answer = 4;
  const nQVSTL100::tWString name(u"DisableAutoUpdate");
  const auto summary = nQVTEST000::sweepAllocationFailures([&] {
    tGlobalDriverParametersImpl cache(&provider);
    tStatus2 status;
    uint32_t value = 0;
    cache.getGlobalDriverParameter(name, value, status, false);
    EXPECT_EQ(value, 4u);  // the value read is returned all the same
    return nQVTEST000::tSweepOutcome<uint32_t>{status.getCode(), value};
  });
  EXPECT_GT(summary.allocations, 0u);
  EXPECT_EQ(summary.reported, summary.allocations);
}

TEST_F(DriverParameters, TheProcessCacheReadsTheParametersKey) {
  // OverrideDisabledDevices is asked without, DisableAutoUpdate with re-reading.
  registrySetDword(kKey, nQVPUNT100::kOverrideDisabledDevices, 1);
  registrySetDword(kKey, nQVPUNT100::kDisableAutoUpdate, 1);
  tStatus2 status;
  uint32_t overrideValue = 0;
  uint32_t disable = 0;
  nQVPUNT100::getGlobalDriverParameter(nQVSTL100::tWString(nQVPUNT100::kOverrideDisabledDevices), overrideValue, status,
                                       false);
  nQVPUNT100::getGlobalDriverParameter(nQVSTL100::tWString(nQVPUNT100::kDisableAutoUpdate), disable, status, true);
  EXPECT_EQ(overrideValue, 1u);
  EXPECT_EQ(disable, 1u);
  registrySetDword(kKey, nQVPUNT100::kOverrideDisabledDevices, 0);
  registrySetDword(kKey, nQVPUNT100::kDisableAutoUpdate, 0);
  nQVPUNT100::getGlobalDriverParameter(nQVSTL100::tWString(nQVPUNT100::kOverrideDisabledDevices), overrideValue, status,
                                       false);
  nQVPUNT100::getGlobalDriverParameter(nQVSTL100::tWString(nQVPUNT100::kDisableAutoUpdate), disable, status, true);
  EXPECT_EQ(overrideValue, 1u);  // the first answer stays
  EXPECT_EQ(disable, 0u);        // the change takes effect
  EXPECT_EQ(status.getCode(), 0);
}

}  // namespace
