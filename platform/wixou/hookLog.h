// The counter and digital expert library calls the hooks of the family
// classes derived from its bases; every such call is logged here, in call
// order, so that a test can see which hook ran when.
#pragma once

#include <string>
#include <vector>

#include "platform/base/qvbase.h"

namespace nQVWIXO100 {

// Appends one entry ("tLineTree::_createLineNode", ...).
QV_PLATFORM_API void logHookCall(const char* name);
QV_PLATFORM_API std::vector<std::string> hookCalls();
QV_PLATFORM_API void clearHookCalls();

}  // namespace nQVWIXO100

namespace nQVWIXO100 {

// Names of lines and channels compare with ASCII case folding, as the
// library's other name tables do.
inline bool sameName(const char16_t* a, size_t aSize, const char16_t* b, size_t bSize) noexcept {
  if (aSize != bSize) return false;
  for (size_t i = 0; i < aSize; ++i) {
    char16_t x = a[i];
    char16_t y = b[i];
    if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x + 32);
    if (y >= u'A' && y <= u'Z') y = static_cast<char16_t>(y + 32);
    if (x != y) return false;
  }
  return true;
}

}  // namespace nQVWIXO100
