#include "module/runtime/constants/nameConstants.h"

namespace nQVTARNX100 {

#define QV_WIDE_NAME(id, text) const nQVSTL100::tWString id(u"" text);
#define QV_NARROW_NAME(id, text) const nQVSTL100::tString id(text);
#include "module/runtime/constants/nameConstants.def"

const tNameConstant kNameConstants[] = {
#define QV_WIDE_NAME(id, text) {&id, nullptr, text},
#define QV_NARROW_NAME(id, text) {nullptr, &id, text},
#include "module/runtime/constants/nameConstants.def"
};
const size_t kNameConstantCount = sizeof kNameConstants / sizeof kNameConstants[0];

}  // namespace nQVTARNX100
