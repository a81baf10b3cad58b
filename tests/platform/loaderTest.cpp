#include <gtest/gtest.h>

#include "platform/kevau/sync.h"
#include "platform/win32/criticalSection.h"
#include "platform/win32/lastError.h"
#include "platform/win32/loader.h"

namespace {

int fakeExport() { return 42; }

TEST(Loader, FakeModulesAnswerByCaseInsensitivePath) {
  nQVWIN000::registerFakeModule(u"C:\\Program Files\\X\\vts.dll",
                                {{"vtsInitialize", reinterpret_cast<void*>(&fakeExport)}});
  nQVWIN000::HMODULE m = nQVWIN000::LoadLibraryExW(u"c:\\program files\\x\\VTS.DLL", nullptr, 0);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(nQVWIN000::GetProcAddress(m, "vtsInitialize"), reinterpret_cast<void*>(&fakeExport));
  EXPECT_EQ(nQVWIN000::GetProcAddress(m, "vtsMissing"), nullptr);
  EXPECT_EQ(nQVWIN000::GetLastError(), nQVWIN000::ERROR_PROC_NOT_FOUND);
  EXPECT_EQ(nQVWIN000::fakeModuleLoadCount(u"C:\\Program Files\\X\\vts.dll"), 1u);
  EXPECT_EQ(nQVWIN000::FreeLibrary(m), nQVWIN000::TRUE);
  nQVWIN000::unregisterFakeModule(u"C:\\Program Files\\X\\vts.dll");

  EXPECT_EQ(nQVWIN000::LoadLibraryExW(u"/no/such/library.so", nullptr, 0), nullptr);
  EXPECT_EQ(nQVWIN000::GetLastError(), nQVWIN000::ERROR_MOD_NOT_FOUND);
}

TEST(Loader, ModuleFileNameCanBeMadeToFail) {
  char name[260];
  EXPECT_GT(nQVWIN000::GetModuleFileNameA(nullptr, name, sizeof name), 0u);
  nQVWIN000::setGetModuleFileNameFails(true);
  EXPECT_EQ(nQVWIN000::GetModuleFileNameA(nullptr, name, sizeof name), 0u);
  nQVWIN000::setGetModuleFileNameFails(false);
}

TEST(Sync, OpensReentrantLocksAndInjectsFailures) {
  int32_t status = 0;
  nQVKEVA100::iSync* sync = nQVKEVA100::syncOpen(nQVKEVA100::kReentrantLockParam, &status);
  ASSERT_NE(sync, nullptr);
  EXPECT_TRUE(sync->acquire(nQVKEVA100::kWaitForever, &status));
  EXPECT_TRUE(sync->acquire(10, &status));  // re-entrant
  sync->release(&status);
  sync->release(&status);
  nQVKEVA100::setSyncAcquireTimesOut(true);
  EXPECT_FALSE(sync->acquire(10, &status));
  EXPECT_EQ(status, nQVKEVA100::kStatusSyncTimeout);
  nQVKEVA100::setSyncAcquireTimesOut(false);
  nQVKEVA100::syncClose(sync, nullptr);

  nQVKEVA100::failNextSyncOpens(-50103, 1);
  status = 0;
  EXPECT_EQ(nQVKEVA100::syncOpen(nQVKEVA100::kReentrantLockParam, &status), nullptr);
  EXPECT_EQ(status, -50103);
}

TEST(CriticalSection, IsReentrantAndCounted) {
  const int64_t live = nQVWIN000::liveCriticalSections();
  nQVWIN000::CRITICAL_SECTION cs;
  nQVWIN000::InitializeCriticalSection(&cs);
  nQVWIN000::EnterCriticalSection(&cs);
  nQVWIN000::EnterCriticalSection(&cs);
  nQVWIN000::LeaveCriticalSection(&cs);
  nQVWIN000::LeaveCriticalSection(&cs);
  EXPECT_EQ(nQVWIN000::liveCriticalSections(), live + 1);
  nQVWIN000::DeleteCriticalSection(&cs);
  EXPECT_EQ(nQVWIN000::liveCriticalSections(), live);
}

}  // namespace
