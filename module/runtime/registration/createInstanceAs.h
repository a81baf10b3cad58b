// createInstanceAs over a platform status.
#pragma once

#include "module/runtime/registration/brokerClass.h"
#include "module/runtime/status/setStatus.h"

namespace nQVTARNR100 {

template <class T>
T* createInstanceAs(const nQVHUXO100::tClass& cls, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  int32_t code = 0;
  T* object = createInstanceAs<T>(cls, code);
  nQVKOALA_1_0::setBareCode(status, code);
  return object;
}

}  // namespace nQVTARNR100
