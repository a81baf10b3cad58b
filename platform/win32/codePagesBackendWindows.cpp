// The code-page front's backend on Windows: the system's conversions, with
// best fit switched off where the code page allows flags (the system's
// Windows-1252 would otherwise write look-alikes, 'A' for U+0100).
#ifdef _WIN32

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/win32/codePagesBackend.h"

namespace nQVWIN000Backend {

int32_t toWide(uint32_t codePage, uint32_t flags, const char* source, int32_t sourceLength, char16_t* out,
               int32_t outLength) {
  return MultiByteToWideChar(codePage, flags, source, sourceLength, reinterpret_cast<wchar_t*>(out), outLength);
}

int32_t toNarrow(uint32_t codePage, const char16_t* source, int32_t sourceLength, char* out, int32_t outLength,
                 const char* defaultChar, int32_t* usedDefaultChar) {
  // UTF-7 and UTF-8 take no flags (and have no best fit).
  const DWORD flags = codePage == CP_UTF7 || codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
  BOOL used = FALSE;
  const int n = WideCharToMultiByte(codePage, flags, reinterpret_cast<const wchar_t*>(source), sourceLength, out,
                                    outLength, defaultChar, usedDefaultChar != nullptr ? &used : nullptr);
  if (usedDefaultChar != nullptr) *usedDefaultChar = used;
  return n;
}

}  // namespace nQVWIN000Backend

#endif
