#include "module/runtime/strings/nString.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "module/runtime/sourcePaths.h"
#include "module/runtime/status/setStatus.h"
#include "platform/win32/codePages.h"
#include "platform/win32/lastError.h"

namespace nQVKOALA_1_0::nString {

using nQVBRISK000::tStatus;

namespace {

constexpr int32_t kLengthTooLarge = -52005;
constexpr int32_t kBufferTooSmall = -52019;
constexpr int32_t kCannotConvertToWide = -200811;
constexpr int32_t kCannotConvertToNarrow = -200810;
constexpr size_t kMaxLength = 0x7FFFFFFF;

#define QV_REPORT(status, code)                                                           \
  nQVBRISK000::setStatusWithLocation(status, code, nQVTARNR100::nQVKOALA_1_0::kComponent, \
                                     nQVTARNR100::nSourcePaths::kString, __LINE__)

inline bool holdsError(const tStatus& s) { return s.code < 0; }

// Shortens, or extends with zero units; false when it cannot grow.
template <class C>
bool resizeZeroFilled(nQVSTL100::tBasicString<C>& s, size_t n) {
  if (n <= s.size()) {
    s.truncate(n);
    return true;
  }
  if (!s.reserve(n)) return false;
  while (s.size() < n) s.push_back(C{});  // within the reserved storage
  return true;
}

// The system's conversion with an output of `capacity` units: the number of
// units written, or 0 with the reason in the last error.
int32_t systemToWide(uint32_t codePage, const char* source, int32_t length, char16_t* out, int32_t capacity) {
  return nQVWIN000::MultiByteToWideChar(codePage, 0, source, length, out, capacity);
}
int32_t systemToNarrow(uint32_t codePage, const char16_t* source, int32_t length, char* out, int32_t capacity) {
  return nQVWIN000::WideCharToMultiByte(codePage, 0, source, length, out, capacity, nullptr, nullptr);
}

// Converts length units into an output of capacity units.
template <class tFrom, class tTo>
int32_t countedConversion(int32_t (*convert)(uint32_t, const tFrom*, int32_t, tTo*, int32_t), int32_t failureCode,
                          uint32_t codePage, const tFrom* source, size_t length, tTo* out, size_t capacity,
                          tStatus& status) {
  if (holdsError(status)) return 0;
  if (length > kMaxLength || capacity > kMaxLength) {
    QV_REPORT(status, kLengthTooLarge);
    return 0;
  }
  if (length == 0) return 0;
  if (capacity == 0) {
    QV_REPORT(status, kBufferTooSmall);
    return 0;
  }
  const int32_t written = convert(codePage, source, static_cast<int32_t>(length), out, static_cast<int32_t>(capacity));
  if (written != 0) return written;
  if (nQVWIN000::GetLastError() == nQVWIN000::ERROR_INSUFFICIENT_BUFFER) {
    QV_REPORT(status, kBufferTooSmall);
    return static_cast<int32_t>(capacity);
  }
  QV_REPORT(status, failureCode);
  return 0;
}

// The sizing call, the resize and the counted conversion of both directions.
template <class tFrom, class tTo>
void convertCodePage(int32_t (*convert)(uint32_t, const tFrom*, int32_t, tTo*, int32_t), int32_t failureCode,
                     const tFrom* source, size_t length, nQVSTL100::tBasicString<tTo>& out, tStatus& status) {
  if (holdsError(status)) return;
  if (length == 0) {
    out.clear();
    return;
  }
  const uint32_t codePage = codePageFor(0);
  int32_t needed = 0;
  if (length > kMaxLength) {
    QV_REPORT(status, kLengthTooLarge);
  } else {
    needed = convert(codePage, source, static_cast<int32_t>(length), nullptr, 0);
    if (needed == 0) {
      QV_REPORT(status,
                nQVWIN000::GetLastError() == nQVWIN000::ERROR_INSUFFICIENT_BUFFER ? kBufferTooSmall : failureCode);
    }
  }
  if (!holdsError(status) && !resizeZeroFilled(out, static_cast<size_t>(needed))) {
    QV_REPORT(status, nQVTARNR100::kStatusMemoryFull);
  }
  if (!holdsError(status)) {
    countedConversion(convert, failureCode, codePage, source, length, out.data(), out.size(), status);
  }
}

// Copies length units, each converted by f, into out resized to length.
template <class tFrom, class tTo, class tFn>
void copyUnits(const tFrom* source, size_t length, nQVSTL100::tBasicString<tTo>& out, tStatus& status, tFn f) {
  if (holdsError(status)) return;
  if (length == 0) {
    out.clear();
    return;
  }
  if (!resizeZeroFilled(out, length)) {
    QV_REPORT(status, nQVTARNR100::kStatusMemoryFull);
    return;
  }
  for (size_t i = 0; i < length; ++i) out[i] = f(source[i]);
}

// ---- wide formatting ---------------------------------------------------

// Output into the caller's buffer; remembers whether it overflowed.
struct tWideOutput {
  char16_t* buffer;
  size_t count;
  size_t at = 0;
  bool overflow = false;
  void put(char16_t c) {
    if (at + 1 < count) {
      buffer[at] = c;
    } else {
      overflow = true;
    }
    ++at;
  }
};

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Pads and writes a string of n units read by unitAt(i).
template <class tUnitAt>
void putPadded(tWideOutput& o, size_t n, size_t width, bool left, tUnitAt unitAt) {
  if (!left) {
    for (size_t i = n; i < width; ++i) o.put(u' ');
  }
  for (size_t i = 0; i < n; ++i) o.put(unitAt(i));
  if (left) {
    for (size_t i = n; i < width; ++i) o.put(u' ');
  }
}

// One conversion with a specification assembled from the caller's format
// (only flag, width and precision characters and a known conversion).
template <class T>
int formatWithSpec(char* text, size_t size, const char* spec, int width, int precision, T value) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  return std::snprintf(text, size, spec, width, precision, value);
#pragma GCC diagnostic pop
}

int32_t formatWideList(char16_t* buffer, size_t count, const char16_t* format, va_list args) {
  if (buffer == nullptr || count == 0 || format == nullptr) return -1;
  tWideOutput o{buffer, count};
  for (const char16_t* f = format; *f != 0; ++f) {
    if (*f != u'%') {
      o.put(*f);
      continue;
    }
    ++f;
    // flags, width, precision, length
    char spec[32] = "%";
    size_t s = 1;
    bool left = false;
    while (*f == u'-' || *f == u'+' || *f == u' ' || *f == u'#' || *f == u'0') {
      if (*f == u'-') left = true;
      spec[s++] = static_cast<char>(*f++);
      if (s > 8) return -1;
    }
    int width = 0;
    if (*f == u'*') {
      width = va_arg(args, int);
      if (width < 0) {
        left = true;
        width = -width;
        spec[s++] = '-';
      }
      ++f;
    } else {
      while (isDigit(*f)) {
        if (width > 100000) return -1;
        width = width * 10 + (*f++ - u'0');
      }
    }
    int precision = -1;
    if (*f == u'.') {
      ++f;
      precision = 0;
      if (*f == u'*') {
        precision = va_arg(args, int);
        ++f;
      } else {
        while (isDigit(*f)) {
          if (precision > 100000) return -1;
          precision = precision * 10 + (*f++ - u'0');
        }
      }
    }
    enum class tSize { normal, shortSize, wide, wide64, sizeT } size = tSize::normal;
    bool narrowText = false;
    if (*f == u'h') {
      size = tSize::shortSize;
      narrowText = true;
      ++f;
      if (*f == u'h') ++f;
    } else if (*f == u'l') {
      size = tSize::wide;
      ++f;
      if (*f == u'l') {
        size = tSize::wide64;
        ++f;
      }
    } else if (*f == u'I' && f[1] == u'6' && f[2] == u'4') {
      size = tSize::wide64;
      f += 3;
    } else if (*f == u'I' && f[1] == u'3' && f[2] == u'2') {
      size = tSize::wide;
      f += 3;
    } else if (*f == u'z' || *f == u'I') {
      size = tSize::sizeT;
      ++f;
    }
    const char16_t conversion = *f;
    if (conversion == 0) return -1;
    char text[128];
    int n = -1;
    switch (conversion) {
      case u'%':
        o.put(u'%');
        continue;
      case u's':
      case u'S': {
        const bool narrow = narrowText || conversion == u'S';
        const size_t limit = precision < 0 ? static_cast<size_t>(-1) : static_cast<size_t>(precision);
        const auto w = static_cast<size_t>(width);
        if (narrow) {
          const char* str = va_arg(args, const char*);
          if (str == nullptr) str = "(null)";
          size_t len = 0;
          while (len < limit && str[len] != 0) ++len;
          putPadded(o, len, w, left,
                    [&](size_t i) { return static_cast<char16_t>(static_cast<unsigned char>(str[i])); });
        } else {
          const char16_t* str = va_arg(args, const char16_t*);
          if (str == nullptr) str = u"(null)";
          size_t len = 0;
          while (len < limit && str[len] != 0) ++len;
          putPadded(o, len, w, left, [&](size_t i) { return str[i]; });
        }
        continue;
      }
      case u'c':
      case u'C': {
        const auto c = static_cast<char16_t>(va_arg(args, int));
        const char16_t unit = narrowText || conversion == u'C' ? static_cast<char16_t>(c & 0xFF) : c;
        putPadded(o, 1, static_cast<size_t>(width), left, [&](size_t) { return unit; });
        continue;
      }
      case u'd':
      case u'i':
      case u'u':
      case u'o':
      case u'x':
      case u'X': {
        const bool isSigned = conversion == u'd' || conversion == u'i';
        const char* length = isSigned             ? PRId64
                             : conversion == u'u' ? PRIu64
                             : conversion == u'o' ? PRIo64
                             : conversion == u'x' ? PRIx64
                                                  : PRIX64;
        std::snprintf(spec + s, sizeof spec - s, "*.*%s", length);
        int64_t value = 0;
        if (size == tSize::wide64) {
          value = va_arg(args, int64_t);
        } else if (size == tSize::sizeT) {
          value = static_cast<int64_t>(va_arg(args, size_t));
        } else {
          const int raw = va_arg(args, int);
          if (size == tSize::shortSize) {
            value = isSigned ? static_cast<int16_t>(raw) : static_cast<uint16_t>(raw);
          } else {
            value = isSigned ? raw : static_cast<int64_t>(static_cast<uint32_t>(raw));
          }
        }
        n = formatWithSpec(text, sizeof text, spec, width, precision, value);
        break;
      }
      case u'f':
      case u'F':
      case u'e':
      case u'E':
      case u'g':
      case u'G':
      case u'a':
      case u'A':
        std::snprintf(spec + s, sizeof spec - s, "*.*%c", static_cast<char>(conversion));
        n = formatWithSpec(text, sizeof text, spec, width, precision, va_arg(args, double));
        break;
      case u'p':
        n = std::snprintf(text, sizeof text, "%016" PRIX64,
                          static_cast<uint64_t>(reinterpret_cast<uintptr_t>(va_arg(args, void*))));
        break;
      default:
        return -1;
    }
    if (n < 0 || static_cast<size_t>(n) >= sizeof text) return -1;
    for (int i = 0; i < n; ++i) o.put(static_cast<char16_t>(static_cast<unsigned char>(text[i])));
  }
  const size_t end = o.at < count ? o.at : count - 1;
  buffer[end] = 0;
  return o.overflow ? -1 : static_cast<int32_t>(o.at);
}

inline bool isBlank(unsigned char c) { return c == ' ' || (c >= 9 && c <= 13); }

// The value of a digit character; kNoDigit for any other character, which
// no radix accepts (a radix read from the text can exceed 36).
constexpr uint32_t kNoDigit = 0xFFFFFFFFu;
inline uint32_t digitValue(unsigned char c) {
  if (c >= '0' && c <= '9') return static_cast<uint32_t>(c - '0');
  if (c >= 'a' && c <= 'z') return static_cast<uint32_t>(c - 'a' + 10);
  if (c >= 'A' && c <= 'Z') return static_cast<uint32_t>(c - 'A' + 10);
  return kNoDigit;
}

// Accumulates digits below radix, wrapping at 32 bits.
inline uint32_t scanDigits(const unsigned char*& p, uint32_t radix) {
  uint32_t value = 0;
  for (uint32_t d; (d = digitValue(*p)) < radix; ++p) value = value * radix + d;
  return value;
}

template <class C>
bool isLocalName(const C* host) {
  static constexpr char kLocalhost[] = "localhost";
  static constexpr char kLoopback[] = "127.0.0.1";
  if (host == nullptr || host[0] == 0) return true;
  auto equals = [host](const char* name) {
    size_t i = 0;
    for (; name[i] != 0; ++i) {
      if (host[i] != static_cast<C>(name[i])) return false;
    }
    return host[i] == 0;
  };
  return equals(kLocalhost) || equals(kLoopback);
}

}  // namespace

uint32_t codePageFor(uint32_t index) {
  switch (index) {
    case 0:
      return 0;
    case 1:
    case 2:
    case 3:
      return 1252;
    case 4:
      return 932;
    case 5:
      return 949;
    case 6:
      return 936;
    default:
      return 65535;
  }
}

void multiByteToWide(const char* source, size_t length, nQVSTL100::tWString& out, tStatus& status) {
  convertCodePage(systemToWide, kCannotConvertToWide, source, length, out, status);
}

void wideToMultiByte(const char16_t* source, size_t length, nQVSTL100::tString& out, tStatus& status) {
  convertCodePage(systemToNarrow, kCannotConvertToNarrow, source, length, out, status);
}

void wideToBytes(const char16_t* source, size_t length, nQVSTL100::tString& out, tStatus& status) {
  copyUnits(source, length, out, status, [](char16_t u) { return static_cast<char>(u & 0xFF); });
}

void bytesToWide(const char* source, size_t length, nQVSTL100::tWString& out, tStatus& status) {
  copyUnits(source, length, out, status,
            [](char c) { return static_cast<char16_t>(static_cast<int16_t>(static_cast<signed char>(c))); });
}

void toWideString(const nQVSTL100::tString& source, nQVSTL100::tWString& out, nQVTRAX100::tStatus2& status) {
  nQVBRISK000::runWithStatusRecord(status, [&](tStatus& r) { multiByteToWide(source.data(), source.size(), out, r); });
}

void toNarrowString(const nQVSTL100::tWString& source, nQVSTL100::tString& out, nQVTRAX100::tStatus2& status) {
  nQVBRISK000::runWithStatusRecord(status, [&](tStatus& r) { wideToBytes(source.data(), source.size(), out, r); });
}

int32_t formatWide(char16_t* buffer, size_t count, const char16_t* format, ...) {
  va_list args;
  va_start(args, format);
  const int32_t n = formatWideList(buffer, count, format, args);
  va_end(args);
  return n;
}

int32_t formatNarrow(char* buffer, size_t count, const char* format, ...) {
  if (buffer == nullptr || count == 0 || format == nullptr) return -1;
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buffer, count, format, args);
  va_end(args);
  return n < 0 || static_cast<size_t>(n) >= count ? -1 : n;
}

char* u32ToDecimal(char* buffer, uint32_t value) {
  char digits[10];
  size_t n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  for (size_t i = 0; i < n; ++i) buffer[i] = digits[n - 1 - i];
  buffer[n] = 0;
  return buffer + n;
}

uint32_t parseUnsignedInt(const char* text) {
  if (text == nullptr) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (isBlank(*p)) ++p;
  uint32_t radix = 10;
  if (p[0] == '0' && p[1] == 'x') {
    radix = 16;
    p += 2;
  }
  uint32_t value = scanDigits(p, radix);
  if (radix == 10 && *p == '#') {
    ++p;
    value = scanDigits(p, value);
  }
  return value;
}

int32_t parseInt(const char* text) {
  if (text == nullptr) return 0;
  while (isBlank(static_cast<unsigned char>(*text))) ++text;
  if (*text == '-') return static_cast<int32_t>(0u - parseUnsignedInt(text + 1));
  return static_cast<int32_t>(parseUnsignedInt(text));
}

bool isLocalHost(const char* host, tStatus& status) { return !holdsError(status) && isLocalName(host); }

bool isLocalHost(const char16_t* host, tStatus& status) { return !holdsError(status) && isLocalName(host); }

bool isDeviceHostLocal(const nQVSTL100::tString& host, nQVTRAX100::tStatus2& status) {
  bool local = false;
  nQVBRISK000::runWithStatusRecord(status, [&](tStatus& r) { local = isLocalHost(host.c_str(), r); });
  return local;
}

}  // namespace nQVKOALA_1_0::nString
