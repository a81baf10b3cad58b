#include "platform/win32/unicode.h"

#include <iterator>

// The conversions are utfcpp's: its validation, then its conversion of the
// text it has checked (its throwing forms are not for a build without
// exceptions).
#include "utf8/core.h"
#include "utf8/unchecked.h"

namespace nQVWIN000 {

bool utf8ToUtf16(std::string_view in, std::u16string& out, size_t* invalidAt) {
  out.clear();
  const auto invalid = utf8::find_invalid(in.begin(), in.end());
  if (invalid != in.end()) {
    if (invalidAt != nullptr) *invalidAt = static_cast<size_t>(invalid - in.begin());
    return false;
  }
  out.reserve(in.size());
  utf8::unchecked::utf8to16(in.begin(), in.end(), std::back_inserter(out));
  return true;
}

bool utf16ToUtf8(std::u16string_view in, std::string& out) {
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    if (utf8::internal::is_lead_surrogate(in[i])) {
      if (i + 1 == in.size() || !utf8::internal::is_trail_surrogate(in[i + 1])) return false;
      ++i;
    } else if (utf8::internal::is_trail_surrogate(in[i])) {
      return false;
    }
  }
  out.reserve(in.size());
  utf8::unchecked::utf16to8(in.begin(), in.end(), std::back_inserter(out));
  return true;
}

}  // namespace nQVWIN000
