// Adding a settings manager's control operation: a manager contributes the
// operation with its runtime primitive only while its settings are deployed,
// and nothing once the status holds an error.
#pragma once

#include <cstdint>

#include "module/expertbase/settings/tSettingsManager.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/qata/expertInterfaces.h"

namespace nQVTARNX100 {

template <class T>
void addControl(nQVQATA200::tControlOperationAdder& adder, const tSettingsManager<T>& manager, uint32_t code,
                nQVTRAX100::tStatus2& status) {
  if (status.isNotFatal() && manager.isDeployed()) adder.add({manager.runtimePrimitiveID, code}, status);
}

}  // namespace nQVTARNX100
