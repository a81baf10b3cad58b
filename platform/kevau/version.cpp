#include "platform/kevau/version.h"

#include <cstdio>

namespace nQVKEVA100 {

void tSSVersion::toString(char* text) const noexcept {
  std::snprintf(text, kTextSize, "%u.%u.%u%c%u", getMajor(), getMinor(), getUpdate(),
                static_cast<char>('a' + getPhase()), getBuild());
}

}  // namespace nQVKEVA100
