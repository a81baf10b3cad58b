// Static reads and writes of the timing ASIC's digital lines: the supervisor
// hands out a primitive that reads the static input register and writes the
// static output register through its shadow, so a write that changes nothing
// touches no register.
#pragma once

#include "module/expertbase/settings/tKORACDIOImmedDigSettings.h"
#include "module/regmaps/kora/tDI.h"
#include "module/regmaps/kora/tDO.h"
#include "module/runtime/registration/brokerClass.h"
#include "module/supervisors/supervision.h"
#include "platform/wirou/immedDig.h"

namespace nQVTARNP100 {

class tKORAUserImmedDigPrimitive final : public nQVWIPA100::iImmedDigPrim, public nQVKEVA100::tHeapObject {
 public:
  // Takes the maps (not owned); the DO map is null where no line is driven.
  tKORAUserImmedDigPrimitive(nQVKORA100::tDI* di, nQVKORA100::tDO* doMap) noexcept : mDI(di), mDO(doMap) {}
  uint32_t read(uint32_t mask, uint32_t* value, nQVTRAX100::tStatus2& status) override;
  // A write without the DO map is refused (-50150).
  bool write(uint32_t mask, uint32_t value, nQVTRAX100::tStatus2& status) override;
  void unsupportedOperation2(nQVTRAX100::tStatus2& status) override;
  ~tKORAUserImmedDigPrimitive() override = default;
  void setOutputShadow(uint32_t value) noexcept { mOutputShadow = value; }

 private:
  nQVKORA100::tDI* mDI;
  nQVKORA100::tDO* mDO;
  uint32_t mOutputShadow = 0;
};

}  // namespace nQVTARNP100

namespace nQVTARNR100 {

class tKORACDIOUserImmedDigSupervisor final : public nQVWIRO100::iImmedDigPrimSup,
                                              public tUserSupervisorCore,
                                              public virtual nQVHUXO100::tObject {
 public:
  QV_BROKER_CLASS(tKORACDIOUserImmedDigSupervisor);
  tKORACDIOUserImmedDigSupervisor() noexcept = default;
  ~tKORACDIOUserImmedDigSupervisor() override;
  tKORACDIOUserImmedDigSupervisor(const tKORACDIOUserImmedDigSupervisor&) = delete;
  tKORACDIOUserImmedDigSupervisor& operator=(const tKORACDIOUserImmedDigSupervisor&) = delete;

  QV_PRIMITIVE_SUPERVISOR_LIFE_CYCLE;
  nQVWIPA100::iImmedDigPrim* getPrimitive(nQVTRAX100::tStatus2& status) override;

 private:
  void _destroyPrimitive();
  bool _drivesLines() const { return mSettings.directionMode == 1 || mSettings.directionMode == 7; }

  tKORACDIOImmedDigSettings mSettings;
  nQVKORAR100::iMappedIOSupervisor* mDIResource = nullptr;
  nQVKORAR100::iMappedIOSupervisor* mDOResource = nullptr;
  nQVTARNP100::tKORAUserImmedDigPrimitive* mPrimitive = nullptr;
  nQVKORA100::tDI* mDIMap = nullptr;
  nQVKORA100::tDO* mDOMap = nullptr;
};

}  // namespace nQVTARNR100
