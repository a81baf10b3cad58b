// The student device's calibration-blob updater: runs the family's loader,
// then reads the multimeter's 19 (gain, offset) pairs from the EEPROM and
// appends them to the calibration blob the family loader wrote.
#pragma once

#include "module/calibration/iVTSCalBlobUpdater.h"

namespace nQVTARNR100 {

class tLumo_VTSLoader final : public iVTSCalBlobUpdater {
 public:
  QV_BROKER_CLASS(tLumo_VTSLoader);
  void updateBlob(const nQVHUXO100::tGUID& device, const nQVSTL100::tString& host, tMFXEEPROMRuntimeManager& storage,
                  const nQVTARNRLP100::tProductDescriptorRecord& record, nQVTRAX100::tStatus2& status) override;
};

}  // namespace nQVTARNR100
