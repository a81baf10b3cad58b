// The base of the family's EEPROM supervisors, which run outside this
// library; registered so the broker knows the name, not creatable.
#pragma once

#include "module/runtime/registration/brokerClass.h"

namespace nQVTARNR100 {

class tBaseEEPROMSupervisor : public virtual nQVHUXO100::tObject {
 public:
  QV_BROKER_CLASS(tBaseEEPROMSupervisor);
};

}  // namespace nQVTARNR100
