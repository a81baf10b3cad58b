// A UTF-16 string compared case-insensitively.  The comparison, the case
// folding of one unit and the search are the module's (its case folding);
// this header only declares them, so no stand-in may call them.
#pragma once

#include "platform/stl/tString.h"

namespace nQVVTXS100 {

// Three-way comparison of two UTF-16 strings [a, aEnd) and [b, bEnd) under
// the module's case folding: -1, 0 or 1.
struct tLocaleConsideringWideStringComparitor {
  static int32_t compare(const char16_t* a, const char16_t* aEnd, const char16_t* b, const char16_t* bEnd) noexcept;
};

// The case folding of one UTF-16 unit: writes 1 to 3 units into out and
// returns how many.
struct tLocaleConsideringWideStringCaseForcer {
  static uint32_t foldCase(char16_t unit, char16_t out[3]) noexcept;
};

class tCaseInsensitiveBasicString : public nQVSTL100::tWString {
 public:
  using nQVSTL100::tBasicString<char16_t>::tBasicString;
  using nQVSTL100::tWString::find;
  tCaseInsensitiveBasicString() noexcept = default;
  tCaseInsensitiveBasicString(const nQVSTL100::tWString& s) : nQVSTL100::tWString(s) {}                 // NOLINT
  tCaseInsensitiveBasicString(nQVSTL100::tWString&& s) noexcept : nQVSTL100::tWString(std::move(s)) {}  // NOLINT

  const nQVSTL100::tWString& plain() const noexcept { return *this; }

  // The index (in units from text) of the first case-insensitive match of
  // the pattern at or after start, or -1.
  static int64_t find(const char16_t* text, size_t length, size_t start, const char16_t* pattern,
                      size_t patternLength) noexcept;
  int64_t find(const nQVSTL100::tWString& pattern, size_t start = 0) const noexcept {
    return find(data(), size(), start, pattern.data(), pattern.size());
  }

  int32_t compare(const nQVSTL100::tWString& other) const noexcept {
    return tLocaleConsideringWideStringComparitor::compare(data(), data() + size(), other.data(),
                                                           other.data() + other.size());
  }
  // Equality with a plain string or a literal is case-insensitive too (the
  // plain string's own operators would compare exactly).
  friend bool operator==(const tCaseInsensitiveBasicString& a, const tCaseInsensitiveBasicString& b) {
    return a.compare(b) == 0;
  }
  friend bool operator==(const tCaseInsensitiveBasicString& a, const nQVSTL100::tWString& b) {
    return a.compare(b) == 0;
  }
  friend bool operator==(const tCaseInsensitiveBasicString& a, const char16_t* b) {
    const char16_t* bEnd = b + nQVSTL100::tWString::lengthOf(b);  // null: the empty string
    return tLocaleConsideringWideStringComparitor::compare(a.data(), a.data() + a.size(), b, bEnd) == 0;
  }
  friend bool operator<(const tCaseInsensitiveBasicString& a, const tCaseInsensitiveBasicString& b) {
    return a.compare(b) < 0;
  }
};

}  // namespace nQVVTXS100
