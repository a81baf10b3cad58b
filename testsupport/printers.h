// gtest printers for the module's strings, so failures are readable.
#pragma once

#include <ostream>
#include <string>

#include "platform/stl/tString.h"

namespace nQVSTL100 {
void PrintTo(const tWString& s, std::ostream* os);
void PrintTo(const tString& s, std::ostream* os);
}  // namespace nQVSTL100

namespace nQVTEST000 {
std::string narrow(const char16_t* s);
inline std::string narrow(const nQVSTL100::tWString& s) { return narrow(s.c_str()); }
}  // namespace nQVTEST000
