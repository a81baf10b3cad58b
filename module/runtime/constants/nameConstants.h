// The module's global name constants.  Each is built from its literal when
// the module loads (heap storage from the platform allocator; if that fails
// the constant stays empty with its allocation-failed flag set) and lives
// until the module unloads.  Code running in another unit's static
// initialization never reads them.
#pragma once

#include "platform/stl/tString.h"

namespace nQVTARNX100 {

#define QV_WIDE_NAME(id, text) extern const nQVSTL100::tWString id;
#define QV_NARROW_NAME(id, text) extern const nQVSTL100::tString id;
#include "module/runtime/constants/nameConstants.def"

// Every constant with its literal, for whoever needs to enumerate them.
struct tNameConstant {
  const nQVSTL100::tWString* wide;   // null for a narrow constant
  const nQVSTL100::tString* narrow;  // null for a wide constant
  const char* literal;
};
extern const tNameConstant kNameConstants[];
extern const size_t kNameConstantCount;

}  // namespace nQVTARNX100
