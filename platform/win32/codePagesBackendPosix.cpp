// The code-page front's backend on Linux: Windows-1252 only; any other
// code page is refused with ERROR_INVALID_PARAMETER.
#ifndef _WIN32

#include "platform/win32/codePagesBackend.h"
#include "platform/win32/lastErrorBackend.h"

namespace nQVWIN000Backend {
namespace {

constexpr uint32_t kWindows1252 = 1252;
constexpr uint32_t kInsufficientBuffer = 122;
constexpr uint32_t kInvalidParameter = 87;

// Windows-1252 bytes 0x80 to 0x9F; the rest is Latin-1.
constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The unsigned parameter keeps bytes from 0x80 up positive: 0x80 takes entry 0, U+20AC, while 0xE9
// lies past the table's range and stays U+00E9.
char16_t toUnit(unsigned char b) { return b >= 0x80 && b <= 0x9F ? kHigh[b - 0x80] : b; }

// The byte of a unit, or -1 when Windows-1252 has none.
int toByte(char16_t u) {
  // Units 0x80 to 0x9F are not their own bytes and must be looked up: U+0081 sits at index 1 and
  // gives 0x81, but U+0080 is in no entry and gives -1.
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
  for (int i = 0; i < 32; ++i) {
    if (kHigh[i] == u) return 0x80 + i;
  }
  return -1;
}

template <class C>
int32_t lengthOf(const C* s, int32_t length) {
  if (length >= 0) return length;
  int32_t n = 0;
  while (s[n] != 0) ++n;
  // The terminator counts, so "abc" with length -1 gives 4 and the output ends in a zero; an
  // explicit length adds none.
  return n + 1;
}

// Must pass before lengthOf reads the source. A null output is accepted only with size 0, the
// length query.
template <class C, class D>
bool badArguments(uint32_t codePage, const C* source, int32_t sourceLength, const D* out, int32_t outLength) {
  return codePage != kWindows1252 || source == nullptr || sourceLength == 0 || sourceLength < -1 || outLength < 0 ||
         (outLength > 0 && out == nullptr);
}

}  // namespace

int32_t toWide(uint32_t codePage, uint32_t /*flags*/, const char* source, int32_t sourceLength, char16_t* out,
               int32_t outLength) {
  if (badArguments(codePage, source, sourceLength, out, outLength)) {
    setLastError(kInvalidParameter);
    return 0;
  }
  const int32_t n = lengthOf(source, sourceLength);
  if (outLength == 0) return n;
  // Checked before the loop, so a buffer that is too small is left untouched.
  if (outLength < n) {
    setLastError(kInsufficientBuffer);
    return 0;
  }
  for (int32_t i = 0; i < n; ++i) out[i] = toUnit(static_cast<unsigned char>(source[i]));
  return n;
}

int32_t toNarrow(uint32_t codePage, const char16_t* source, int32_t sourceLength, char* out, int32_t outLength,
                 const char* defaultChar, int32_t* usedDefaultChar) {
  if (badArguments(codePage, source, sourceLength, out, outLength)) {
    setLastError(kInvalidParameter);
    return 0;
  }
  const int32_t n = lengthOf(source, sourceLength);
  // Cleared before the length query returns, so a query reports 0 whatever the text holds.
  if (usedDefaultChar != nullptr) *usedDefaultChar = 0;
  if (outLength == 0) return n;
  if (outLength < n) {
    setLastError(kInsufficientBuffer);
    return 0;
  }
  const char fallback = defaultChar != nullptr ? *defaultChar : '?';
  // Units are converted one at a time, so a surrogate pair becomes two default characters and n
  // holds for the output too.
  for (int32_t i = 0; i < n; ++i) {
    const int b = toByte(source[i]);
    if (b < 0 && usedDefaultChar != nullptr) *usedDefaultChar = 1;
    out[i] = b < 0 ? fallback : static_cast<char>(b);
  }
  return n;
}

}  // namespace nQVWIN000Backend

#endif
