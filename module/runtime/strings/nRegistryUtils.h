// Reading a text value from HKEY_LOCAL_MACHINE into a wide string.
#pragma once

#include "module/runtime/status/tStatus.h"
#include "platform/stl/tString.h"

namespace nQVKOALA_1_0::nRegistryUtils {

// The value's text without its trailing terminators (embedded ones stay).
// Only REG_SZ and REG_EXPAND_SZ values are text.  -50204 when the key cannot
// be opened (out unchanged) or the value cannot be read as text (out
// empty); -50352 when out cannot grow.
void readRegistryString(const char16_t* subkey, const char16_t* valueName, nQVSTL100::tWString& out,
                        nQVBRISK000::tStatus& status);

}  // namespace nQVKOALA_1_0::nRegistryUtils

namespace nQVTARNR100::nQVKOALA_1_0 {
namespace nRegistryUtils = ::nQVKOALA_1_0::nRegistryUtils;
}  // namespace nQVTARNR100::nQVKOALA_1_0
