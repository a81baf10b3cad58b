// The blob updater of the family's boards: reads the constants of the
// self-calibration area from the EEPROM and writes them, as one blob, into
// the calibration capability of the device's object in the configuration
// store.
#pragma once

#include "module/calibration/iVTSCalBlobUpdater.h"
#include "module/runtime/constants/frameworkValues.h"

namespace nQVTARNR100 {

class tZCalVTSLoader : public iVTSCalBlobUpdater {
 public:
  QV_BROKER_CLASS(tZCalVTSLoader);
  void updateBlob(const nQVHUXO100::tGUID& device, const nQVSTL100::tString& host, tMFXEEPROMRuntimeManager& storage,
                  const nQVTARNRLP100::tProductDescriptorRecord& record, nQVTRAX100::tStatus2& status) override;
};

// Reads the order of a polynomial record (kind 19, zero interval) as its
// one byte.
void readPolynomialOrder(tMFXEEPROMRuntimeManager& storage, uint8_t& order, uint32_t function, uint32_t index,
                         uint32_t selector, nQVTRAX100::tStatus2& status);

}  // namespace nQVTARNR100
