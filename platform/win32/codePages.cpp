#include "platform/win32/codePages.h"

#include "platform/win32/lastError.h"

namespace nQVWIN000 {
namespace {

// Windows-1252 bytes 0x80 to 0x9F; the rest is Latin-1.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t toUnit(unsigned char b) { return b >= 0x80 && b <= 0x9F ? kHigh[b - 0x80] : b; }

// The byte of a unit, or -1 when Windows-1252 has none.
int toByte(char16_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
  for (int i = 0; i < 32; ++i) {
    if (kHigh[i] == u) return 0x80 + i;
  }
  return -1;
}

thread_local uint32_t tSkipCount = 0;
thread_local uint32_t tFailCount = 0;
thread_local DWORD tFailError = 0;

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

template <class C>
int32_t lengthOf(const C* s, int32_t length) {
  if (length >= 0) return length;
  int32_t n = 0;
  while (s[n] != 0) ++n;
  return n + 1;
}

}  // namespace

void failNextCodePageConversions(DWORD error, uint32_t count, uint32_t skip) {
  tFailError = error;
  tFailCount = count;
  tSkipCount = skip;
}

int32_t MultiByteToWideChar(uint32_t codePage, DWORD /*flags*/, const char* source,
                            int32_t sourceLength, char16_t* out, int32_t outLength) {
  if (injectedFailure()) return 0;
  if ((codePage != CP_ACP && codePage != kAnsiCodePage) || source == nullptr || sourceLength == 0 ||
      sourceLength < -1 || outLength < 0 || (outLength > 0 && out == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const int32_t n = lengthOf(source, sourceLength);
  if (outLength == 0) return n;
  if (outLength < n) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  for (int32_t i = 0; i < n; ++i) out[i] = toUnit(static_cast<unsigned char>(source[i]));
  return n;
}

int32_t WideCharToMultiByte(uint32_t codePage, DWORD /*flags*/, const char16_t* source,
                            int32_t sourceLength, char* out, int32_t outLength, const char* defaultChar,
                            BOOL* usedDefaultChar) {
  if (injectedFailure()) return 0;
  if ((codePage != CP_ACP && codePage != kAnsiCodePage) || source == nullptr || sourceLength == 0 ||
      sourceLength < -1 || outLength < 0 || (outLength > 0 && out == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const int32_t n = lengthOf(source, sourceLength);
  if (usedDefaultChar != nullptr) *usedDefaultChar = FALSE;
  if (outLength == 0) return n;
  if (outLength < n) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  const char fallback = defaultChar != nullptr ? *defaultChar : '?';
  for (int32_t i = 0; i < n; ++i) {
    const int b = toByte(source[i]);
    if (b < 0 && usedDefaultChar != nullptr) *usedDefaultChar = TRUE;
    out[i] = b < 0 ? fallback : static_cast<char>(b);
  }
  return n;
}

}  // namespace nQVWIN000
