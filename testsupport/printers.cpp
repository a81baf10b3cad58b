#include "testsupport/printers.h"

#include <cstdio>

namespace nQVTEST000 {
std::string narrow(const char16_t* s) {
  std::string out;
  // A null pointer gives an empty string.
  for (; s != nullptr && *s != 0; ++s) {
    if (*s < 0x80) {
      out.push_back(static_cast<char>(*s));
    } else {
      char text[12];
      std::snprintf(text, sizeof text, "\\u%04X", static_cast<unsigned>(*s));
      out += text;
    }
  }
  return out;
}
}  // namespace nQVTEST000

namespace nQVSTL100 {
void PrintTo(const tWString& s, std::ostream* os) { *os << "u\"" << nQVTEST000::narrow(s) << "\""; }
// Bytes are written unescaped, up to the first zero.
void PrintTo(const tString& s, std::ostream* os) { *os << "\"" << s.c_str() << "\""; }
}  // namespace nQVSTL100
