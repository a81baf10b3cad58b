/*
 * Puts a per-thread fault injector in front of the backend's code-page conversions: each
 * conversion first asks whether it must fail, then turns CP_ACP into 1252 and hands its arguments
 * on.
 */
#include "platform/win32/codePages.h"

#include "platform/win32/codePagesBackend.h"
#include "platform/win32/lastError.h"

namespace nQVWIN000 {
namespace {

thread_local uint32_t tSkipCount = 0;
thread_local uint32_t tFailCount = 0;
thread_local DWORD tFailError = 0;

// With a count of 2 and a skip of 1, the first call passes, the next two fail and the fourth
// passes again.
bool injectedFailure() {
  if (tFailCount == 0) return false;
  if (tSkipCount > 0) {
    --tSkipCount;
    return false;
  }
  --tFailCount;
  SetLastError(tFailError);
  return true;
}

// The ANSI code page is Windows-1252 on every system.
uint32_t effective(uint32_t codePage) { return codePage == CP_ACP ? kAnsiCodePage : codePage; }

}  // namespace

void failNextCodePageConversions(DWORD error, uint32_t count, uint32_t skip) {
  tFailError = error;
  tFailCount = count;
  tSkipCount = skip;
}

int32_t MultiByteToWideChar(uint32_t codePage, DWORD flags, const char* source, int32_t sourceLength, char16_t* out,
                            int32_t outLength) {
  if (injectedFailure()) return 0;
  return nQVWIN000Backend::toWide(effective(codePage), flags, source, sourceLength, out, outLength);
}

// The flags go no further, since the backend's toNarrow takes none and keeps best fit off itself.
int32_t WideCharToMultiByte(uint32_t codePage, DWORD /*flags*/, const char16_t* source, int32_t sourceLength, char* out,
                            int32_t outLength, const char* defaultChar, BOOL* usedDefaultChar) {
  if (injectedFailure()) return 0;
  return nQVWIN000Backend::toNarrow(effective(codePage), source, sourceLength, out, outLength, defaultChar,
                                    usedDefaultChar);
}

}  // namespace nQVWIN000
