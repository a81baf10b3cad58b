// The product descriptor record: everything the module knows about one
// product, and the lookups that find a product's record.
#pragma once

#include <cstdint>

#include "module/expertbase/caps/capsCommon.h"
#include "module/expertbase/caps/tAICaps.h"
#include "module/expertbase/caps/tAOCaps.h"
#include "module/expertbase/caps/tAuxiliaryBlock.h"
#include "module/expertbase/caps/tBusDescriptor.h"
#include "module/expertbase/caps/tCalibrationDescriptor.h"
#include "module/expertbase/caps/tDMMCaps.h"
#include "module/expertbase/caps/tDigitalCaps.h"
#include "module/expertbase/caps/tEEPROMDescriptor.h"
#include "module/expertbase/caps/tExtraCaps.h"
#include "module/expertbase/caps/tImageDescriptor.h"
#include "module/expertbase/caps/tLimitsBlock.h"
#include "module/expertbase/caps/tPhysicalChannelDescriptor.h"
#include "module/expertbase/caps/tStudentDeviceBlock.h"
#include "module/expertbase/caps/tTimebaseCaps.h"
#include "module/runtime/status/tStatus.h"
#include "platform/korau/tKORACaps.h"

namespace nQVTARNRLP100 {

inline constexpr uint32_t kProductCount = 80;

// The generation codes (tProductDescriptorRecord::generationCode).  Every
// product of the table is of the normal generation: its experts route through
// the platform routing library, its EEPROM may be programmed the first time,
// and its settings and EEPROM access live in the kernel-mode environment.
inline constexpr uint32_t kGenerationCodeNormal = 1;
// The other generation takes the readers' other paths: its settings live in
// the user-mode environment, its timing and analog-trigger settings add no
// control operations, it has no routing library, and several experts refuse
// it.
inline constexpr uint32_t kGenerationCodeOther = 2;

struct tProductDescriptorRecord {
  const char* modelName;
  uint32_t productID;
  tTag chipTag;    // "kora"
  tTag familyTag;  // " trn"
  tTag boardTag;   // "bren", "kswn", "mrlt", "dnmr" or "tovn"
  uint8_t enabledByDefault;
  uint8_t listed;
  uint32_t kindCode;
  uint32_t generationCode;  // kGenerationCodeNormal or kGenerationCodeOther
  const char* helpTopic;
  nQVKORARLP100::tKORACaps* timingASICCaps;
  const tAICaps* aiCaps;
  const tAOCaps* aoCaps;  // null without analog output
  const tDigitalCaps* digitalCaps;
  const tEEPROMDescriptor* eepromDescriptor;
  const tCalibrationDescriptor* calibrationDescriptor;
  const tPhysicalChannelDescriptor* physicalChannelDescriptor;
  const void* reserved18;
  const tLimitsBlock* limitsBlock;
  const tAuxiliaryBlock* auxiliaryBlock;
  const tImageDescriptor* imageDescriptor;
  const tExtraCaps* extraCaps;
  const tDMMCaps* dmmCaps;
  const tStudentDeviceBlock* studentDeviceBlock;
  const void* reserved25;
  const tTimebaseCaps* timebaseCaps;
  uint64_t reserved27;  // 1
  tBusDescriptor* busDescriptor;
};

// The 80 records in row order.
extern const tProductDescriptorRecord* const kProductTable[kProductCount];

// The first record with that product identifier; -223747 and null when none.
const tProductDescriptorRecord* findCapsByProductID(uint32_t productID, nQVBRISK000::tStatusRef status);
// The first record whose model name equals the name byte for byte; -223747
// and null when none.
const tProductDescriptorRecord* findCapsByProductName(const char* modelName, nQVBRISK000::tStatusRef status);

}  // namespace nQVTARNRLP100
