// A UTF-16 string compared case-insensitively.  The comparison and the case
// forcing are the module's (its case folding); this header only declares
// them, so no stand-in may call them.
#pragma once

#include "platform/stl/tString.h"

namespace nQVVTXS100 {

// Three-way comparison of two UTF-16 strings under the module's case
// folding: negative, 0 or positive.
struct tLocaleConsideringWideStringComparitor {
  static int32_t compare(const char16_t* a, size_t aLength, const char16_t* b, size_t bLength);
};

// Forces a string to its folded case in place.
struct tLocaleConsideringWideStringCaseForcer {
  static void foldCase(nQVSTL100::tWString& s);
};

class tCaseInsensitiveBasicString : public nQVSTL100::tWString {
 public:
  using nQVSTL100::tBasicString<char16_t>::tBasicString;
  tCaseInsensitiveBasicString() noexcept = default;
  tCaseInsensitiveBasicString(const nQVSTL100::tWString& s) : nQVSTL100::tWString(s) {}  // NOLINT
  tCaseInsensitiveBasicString(nQVSTL100::tWString&& s) noexcept : nQVSTL100::tWString(std::move(s)) {}  // NOLINT

  const nQVSTL100::tWString& plain() const noexcept { return *this; }

  int32_t compare(const tCaseInsensitiveBasicString& other) const {
    return tLocaleConsideringWideStringComparitor::compare(data(), size(), other.data(), other.size());
  }
  friend bool operator==(const tCaseInsensitiveBasicString& a, const tCaseInsensitiveBasicString& b) {
    return a.compare(b) == 0;
  }
  friend bool operator<(const tCaseInsensitiveBasicString& a, const tCaseInsensitiveBasicString& b) {
    return a.compare(b) < 0;
  }
};

}  // namespace nQVVTXS100
