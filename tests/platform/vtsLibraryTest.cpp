/*
 * Checks that the vts modules load once the registry names their directory, and that the
 * configurations they hand out are reference counted and can be scripted to fail. Registry and
 * library state are shared across calls, so the test resets both first and takes the installation
 * away again at the end.
 */
#include <gtest/gtest.h>

#include "platform/vts/vtsLibrary.h"
#include "platform/win32/loader.h"
#include "platform/win32/registry.h"

namespace {

using namespace nQVWIN000;

TEST(ConfigurationDatabaseStandIn, InstalledWhereTheRegistrySays) {
  registryClear();
  nQVVTS000::resetVtsLibrary();
  EXPECT_EQ(nQVVTS000::installConfigurationDatabase(), u"");  // the registry names none
  registrySetString(nQVVTS000::kInstallKey, nQVVTS000::kCurrentInstallValue, u"D:\\Meridex\\");
  EXPECT_EQ(nQVVTS000::installConfigurationDatabase(), u"D:\\Meridex\\");

  // The case of the path differs from the registry value here, so the match has to ignore it.
  HMODULE vts = LoadLibraryExW(u"d:\\meridex\\VTS.dll", nullptr, 8);
  ASSERT_NE(vts, nullptr);
  EXPECT_NE(LoadLibraryExW(u"D:\\Meridex\\vtsutils.dll", nullptr, 8), nullptr);
  auto initialize = reinterpret_cast<nQVVTS000::tVtsInitialize>(GetProcAddress(vts, "vtsInitialize"));
  auto get = reinterpret_cast<nQVVTS000::tVtsGetConfiguration>(GetProcAddress(vts, "vtsGetConfiguration"));
  ASSERT_NE(initialize, nullptr);
  ASSERT_NE(get, nullptr);
  EXPECT_EQ(initialize(0), 0);

  nQVVTS000::IvtsConfiguration* local = nullptr;
  nQVVTS000::IvtsConfiguration* again = nullptr;
  nQVVTS000::IvtsConfiguration* remote = nullptr;
  EXPECT_EQ(get(nullptr, 0x840, &local), 0);
  EXPECT_EQ(get(u"", 0x40, &again), 0);
  EXPECT_EQ(get(u"Lab-7", 0x840, &remote), 0);
  EXPECT_EQ(local, again);  // one configuration per host
  EXPECT_NE(local, remote);
  // The first two calls gave one object but each took its own reference, hence 3 outstanding and
  // three Release calls.
  EXPECT_EQ(nQVVTS000::vtsOutstandingReferences(), 3);
  local->Release();
  again->Release();
  remote->Release();
  EXPECT_EQ(nQVVTS000::vtsOutstandingReferences(), 0);

  nQVVTS000::scriptVtsGetConfiguration(0x840, static_cast<HRESULT>(0x80040309u));
  nQVVTS000::IvtsConfiguration* none = nullptr;
  EXPECT_EQ(get(nullptr, 0x840, &none), static_cast<HRESULT>(0x80040309u));
  EXPECT_EQ(none, nullptr);
  // The refused request is recorded too: three successes and one failure make 4.
  EXPECT_EQ(nQVVTS000::vtsConfigurationRequests().size(), 4u);

  nQVVTS000::uninstallConfigurationDatabase();
  EXPECT_EQ(LoadLibraryExW(u"D:\\Meridex\\vts.dll", nullptr, 8), nullptr);
  registryClear();
}

}  // namespace
