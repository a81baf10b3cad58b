// Interfaces the family's other run-time components implement outside this
// library; the library registers them by name, as abstract classes.
#pragma once

#include "module/runtime/registration/brokerClass.h"

namespace nQVTARNR100 {

class iInputTimingControllerSupervisor : public virtual nQVHUXO100::tObject {
 public:
  QV_BROKER_CLASS(iInputTimingControllerSupervisor);
  ~iInputTimingControllerSupervisor() override = default;

 protected:
  iInputTimingControllerSupervisor() noexcept = default;
};

}  // namespace nQVTARNR100

namespace nQVTARNP100 {

class iInputImmediateTransferPrimitiveFactory : public virtual nQVHUXO100::tObject {
 public:
  QV_BROKER_CLASS(iInputImmediateTransferPrimitiveFactory);
  ~iInputImmediateTransferPrimitiveFactory() override = default;

 protected:
  iInputImmediateTransferPrimitiveFactory() noexcept = default;
};

}  // namespace nQVTARNP100
