// A numbered control operation addressed to a runtime primitive:
// {runtime primitive identifier, code}; {0xFFFFFFFF, 0} stands for none.
#pragma once

#include "platform/base/qvbase.h"

namespace nQVOBLA100 {

struct tControlOperation {
  uint32_t runtimePrimitiveID = 0xFFFFFFFF;
  uint32_t code = 0;

  bool isNone() const noexcept { return runtimePrimitiveID == 0xFFFFFFFF && code == 0; }
  friend bool operator==(const tControlOperation&, const tControlOperation&) = default;
};
static_assert(sizeof(tControlOperation) == 8);

}  // namespace nQVOBLA100
