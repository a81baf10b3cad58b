// The digital I/O capabilities of a product.
#pragma once

#include <cstdint>

#include "module/expertbase/caps/capsCommon.h"

namespace nQVTARNRLP100 {

// One subdevice (port) entry.
struct tDigitalPortEntry {
  tGiven<uint32_t> firstWord;
  tGiven<uint32_t> lineCount;
  tGiven<uint64_t> thirdWord;
  const char* immediateSupervisorClassName;
  uint8_t flag;
  uint8_t userMode;  // the user-mode immediate supervisor may drive the port
  const char* userModeSupervisorClassName;
  tGiven<uint64_t> flagWord;
  tGiven<uint8_t> clockedCapable;
};

struct tDigitalPortFeature {
  uint32_t kind;
  uint8_t value;
};

struct tWatchdogRecord {
  const char* className;
  double timebaseRate;
};

struct tDigitalCaps {
  // Null-terminated, indexed by subdevice number.
  tGiven<const tDigitalPortEntry* const*> ports;
  tGiven<uint32_t> secondWord;
  tGiven<uint32_t> thirdWord;
  // 2: programmable power-up states.
  tGiven<uint32_t> powerupStatesKind;
  const tDigitalPortFeature* portFeature;  // null: none
  const tWatchdogRecord* watchdog;         // null: none
};

}  // namespace nQVTARNRLP100
