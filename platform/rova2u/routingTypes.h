// Common types of the routing library: the strings it takes (terminal names
// are case-insensitive UTF-16, groups and device-local terminals narrow), its
// own status codes, and the device-name table through which terminal names
// are qualified and resolved.
//
// Terminal names (frozen here): a fully qualified name is "/" + device name +
// "/" + local name; a name without a leading "/" is local to the default
// device.  Device names and terminal names compare ASCII case-insensitively.
#pragma once

#include "platform/huxou/tGUID.h"
#include "platform/stl/tString.h"
#include "platform/stl/tVector.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/vtxs/tCaseInsensitiveBasicString.h"

namespace nQVROVA220 {

using tWide = nQVVTXS100::tCaseInsensitiveBasicString;
using tNarrow = nQVSTL100::tString;

// The routing library's own codes (not codes the module reports).
inline constexpr int32_t kStatusUnknownDevice = -88390;    // no device with that GUID or name
inline constexpr int32_t kStatusBadTerminalName = -88391;  // "/" without a device or terminal part
inline constexpr char kRoutingComponent[] = "qvrova2u";
inline constexpr char kRoutingSourcePath[] = "qvrova2u/routing";

// ---- device names ---------------------------------------------------------
// The names of the devices whose terminals the library resolves.  A second
// registration of a GUID renames the device.
QV_PLATFORM_API void registerRoutingDevice(const nQVHUXO100::tGUID& device, const char16_t* name);
QV_PLATFORM_API void unregisterRoutingDevice(const nQVHUXO100::tGUID& device);
QV_PLATFORM_API void clearRoutingDevices();

}  // namespace nQVROVA220
