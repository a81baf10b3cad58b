/*
 * Keeps the terminal utilities and the device for the derived chip classes and registers their
 * abstract base.
 */
#include "module/expertbase/triggers/iChipAnalogTriggerSubExpert.h"

namespace nQVTARNX100 {

void iChipAnalogTriggerSubExpert::initialize(nQVQATA200::iPrimitiveSettingsManager* /*settingsManager*/,
                                             nQVSWERVE000::iTerminalUtilities* utilities,
                                             const nQVHUXO100::tGUID* deviceGUID, nQVTRAX100::tStatus2& status) {
  // On an earlier error both pointers stay as they were, null at first, so selectSource tests
  // them.
  if (status.isFatal()) return;
  terminalUtilities = utilities;
  device = deviceGUID;
}

}  // namespace nQVTARNX100

QV_REGISTER_ABSTRACT_CLASS(nQVTARNX100::iChipAnalogTriggerSubExpert, "nQVTARNX100::iChipAnalogTriggerSubExpert",
                           QV_MODULE_BASES(), QV_PLATFORM_BASES());
