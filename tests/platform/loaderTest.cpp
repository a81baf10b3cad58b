#include <gtest/gtest.h>

#include <string>

#include "platform/kevau/sync.h"
#include "platform/win32/criticalSection.h"
#include "platform/win32/files.h"
#include "platform/win32/lastError.h"
#include "platform/win32/loader.h"

namespace {

// Only the address of this function matters: the tests compare it with what GetProcAddress returns
// and do not call it.
int fakeExport() { return 42; }

TEST(Loader, FakeModulesAnswerByCaseInsensitivePath) {
  nQVWIN000::registerFakeModule(u"C:\\Program Files\\X\\vts.dll",
                                {{"vtsInitialize", reinterpret_cast<void*>(&fakeExport)}});
  // The path differs from the registered one in case alone, and must still find the same module.
  nQVWIN000::HMODULE m = nQVWIN000::LoadLibraryExW(u"c:\\program files\\x\\VTS.DLL", nullptr, 0);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(nQVWIN000::GetProcAddress(m, "vtsInitialize"), reinterpret_cast<void*>(&fakeExport));
  EXPECT_EQ(nQVWIN000::GetProcAddress(m, "vtsMissing"), nullptr);
  // The last error is read directly after the failed lookup, since another call could replace it.
  EXPECT_EQ(nQVWIN000::GetLastError(), nQVWIN000::ERROR_PROC_NOT_FOUND);
  EXPECT_EQ(nQVWIN000::fakeModuleLoadCount(u"C:\\Program Files\\X\\vts.dll"), 1u);
  EXPECT_EQ(nQVWIN000::FreeLibrary(m), nQVWIN000::TRUE);
  nQVWIN000::unregisterFakeModule(u"C:\\Program Files\\X\\vts.dll");

  EXPECT_EQ(nQVWIN000::LoadLibraryExW(u"/no/such/library.so", nullptr, 0), nullptr);
  EXPECT_EQ(nQVWIN000::GetLastError(), nQVWIN000::ERROR_MOD_NOT_FOUND);
}

// A path that is not valid UTF-16 names no module: two different broken
// names must not both stand for one replaced spelling, and the file
// stand-in opens no file for one.
TEST(Loader, APathWithALoneSurrogateNamesNoModuleAndNoFile) {
  // Each array holds half a surrogate pair, 0xD800 in one and 0xDC00 in the other. They are
  // spelled out unit by unit because a string literal cannot name a lone surrogate, and so they
  // need their own terminating 0.
  const char16_t lead[] = {u'C', u':', u'\\', u'a', char16_t{0xD800}, u'.', u'd', u'l', u'l', 0};
  const char16_t trail[] = {u'C', u':', u'\\', u'a', char16_t{0xDC00}, u'.', u'd', u'l', u'l', 0};
  nQVWIN000::registerFakeModule(lead, {{"vtsInitialize", reinterpret_cast<void*>(&fakeExport)}});
  // If both halves were converted to the same replacement character, this load would find the
  // module registered under the other name.
  EXPECT_EQ(nQVWIN000::LoadLibraryExW(trail, nullptr, 0), nullptr);
  EXPECT_EQ(nQVWIN000::GetLastError(), nQVWIN000::ERROR_INVALID_PARAMETER);
  // Even the exact spelling that was registered loads nothing.
  EXPECT_EQ(nQVWIN000::LoadLibraryExW(lead, nullptr, 0), nullptr);
  nQVWIN000::unregisterFakeModule(lead);
  EXPECT_EQ(nQVWIN000::sandboxPathOf(trail), "");
  EXPECT_EQ(nQVWIN000::_wfopen(trail, u"rb"), nullptr);
  // A pair is one character, and a name beyond ASCII is kept as it is.
  const char16_t pair[] = {u'C', u':', u'\\', char16_t{0xD83D}, char16_t{0xDE00}, u'\u00F6', 0};
  // The last 7 bytes are the slash that replaces the backslash, four UTF-8 bytes for the pair and
  // two for the accented letter. The front of the path depends on where the sandbox lies, so it is
  // not compared.
  EXPECT_EQ(nQVWIN000::sandboxPathOf(pair).substr(nQVWIN000::sandboxPathOf(pair).size() - 7),
            "/\xF0\x9F\x98\x80\xC3\xB6");
}

// A path as long as the buffer is cut to fit its terminator, and the
// shortage is reported; one unit more and it fits whole.
TEST(Loader, ModuleFileNameIsCutToTheBuffer) {
  const char16_t path[] = u"C:\\M\\vts.dll";
  const std::string narrow = "C:\\M\\vts.dll";
  nQVWIN000::registerFakeModule(path, {});
  nQVWIN000::HMODULE m = nQVWIN000::LoadLibraryExW(path, nullptr, 0);
  ASSERT_NE(m, nullptr);
  const auto size = static_cast<nQVWIN000::DWORD>(narrow.size());
  // The path has 12 characters and the buffer 16. The filler shows how far the call writes: with
  // size 12 it leaves 11 characters, the terminator and four fillers, with size 13 the whole path,
  // the terminator and three.
  std::string buffer(narrow.size() + 4, '#');
  nQVWIN000::SetLastError(0);
  EXPECT_EQ(nQVWIN000::GetModuleFileNameA(m, buffer.data(), size), size - 1);
  EXPECT_EQ(nQVWIN000::GetLastError(), nQVWIN000::ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(buffer, narrow.substr(0, size - 1) + std::string(1, '\0') + "####");
  buffer.assign(narrow.size() + 4, '#');
  // The earlier shortage is cleared, so that the 0 expected below belongs to the second call.
  nQVWIN000::SetLastError(0);
  EXPECT_EQ(nQVWIN000::GetModuleFileNameA(m, buffer.data(), size + 1), size);
  EXPECT_EQ(nQVWIN000::GetLastError(), 0u);
  EXPECT_EQ(buffer, narrow + std::string(1, '\0') + "###");
  EXPECT_EQ(nQVWIN000::FreeLibrary(m), nQVWIN000::TRUE);
  nQVWIN000::unregisterFakeModule(path);
}

TEST(Loader, ModuleFileNameCanBeMadeToFail) {
  char name[260];
  // A null module stands for the running program, so no fake module is needed.
  EXPECT_GT(nQVWIN000::GetModuleFileNameA(nullptr, name, sizeof name), 0u);
  nQVWIN000::setGetModuleFileNameFails(true);
  EXPECT_EQ(nQVWIN000::GetModuleFileNameA(nullptr, name, sizeof name), 0u);
  // The switch is turned off again, or later tests in the same process would see the failure.
  nQVWIN000::setGetModuleFileNameFails(false);
}

TEST(Sync, OpensReentrantLocksAndInjectsFailures) {
  int32_t status = 0;
  nQVKEVA100::iSync* sync = nQVKEVA100::syncOpen(nQVKEVA100::kReentrantLockParam, &status);
  ASSERT_NE(sync, nullptr);
  EXPECT_TRUE(sync->acquire(nQVKEVA100::kWaitForever, &status));
  // With a lock that is not re-entrant, this second acquire on the same thread would time out
  // after 10. Two releases balance the two acquires.
  EXPECT_TRUE(sync->acquire(10, &status));  // re-entrant
  sync->release(&status);
  sync->release(&status);
  nQVKEVA100::setSyncAcquireTimesOut(true);
  // Nobody holds the lock at this point, so the timeout comes from the switch alone.
  EXPECT_FALSE(sync->acquire(10, &status));
  EXPECT_EQ(status, nQVKEVA100::kStatusSyncTimeout);
  nQVKEVA100::setSyncAcquireTimesOut(false);
  nQVKEVA100::syncClose(sync, nullptr);

  nQVKEVA100::failNextSyncOpens(-50103, 1);
  // status still carries the timeout code, and is cleared so that the open starts without an
  // error.
  status = 0;
  EXPECT_EQ(nQVKEVA100::syncOpen(nQVKEVA100::kReentrantLockParam, &status), nullptr);
  EXPECT_EQ(status, -50103);
}

TEST(CriticalSection, IsReentrantAndCounted) {
  // The count is compared with its value at the start, since other sections may be live in the
  // process.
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
