// The user-mode supervisors of hardware-timed single-point input and
// output: one template each, instantiated on the error resolver (input) or
// on the primitive (output).  A supervisor owns its primitive from prepare
// to unprepare, binds the device resources, learns the pushed status area
// at reserve, forwards the framework's events to the primitive and serves
// the waits for the next sample clock (events 400 and 401).
#pragma once

#include "module/expertbase/settings/tInputHWTSPControllerSettings.h"
#include "module/expertbase/settings/tOutputHWTSPControllerSettings.h"
#include "module/runtime/registration/brokerClass.h"
#include "module/supervisors/hwtsp/tDunmarAO_HWTSPControllerPrimitive.h"
#include "module/supervisors/hwtsp/tKORAInputHWTSPControllerPrimitive.h"
#include "module/supervisors/hwtsp/tKORAOutputHWTSPControllerPrimitive.h"
#include "module/supervisors/supervision.h"
#include "platform/joltu/streams.h"

namespace nQVTARNR100 {

// What the input and output supervisors share: the creator of the one
// primitive, the control resource, the switch that disables the waits, and
// the steps that act on these alone.
template <class tPrimitiveClass>
class tUserHWTSPSupervisorCore : public tUserSupervisorCore {
 public:
  tPrimitiveClass* primitive() const noexcept { return mCreator.primitive(); }
  const nQVPUNT100::tSupStateTracker& tracker() const noexcept { return mTracker; }

 protected:
  // Destroys the primitive on a status of its own.
  void _unprepare(nQVTRAX100::tStatus2& status) {
    _step(nQVPUNT100::kEventUnprepare, status, [&] {
      nQVTRAX100::tStatus2 local;
      mCreator.destroy(local);
      takeOver(status, local);
    });
  }

  // Waits for the next sample clock between the run context's begin and end
  // of the wait (the end on a status of its own); no wait when the run
  // context declines it or the settings disable it.
  template <class tWait>
  void _waitForNextSampleClock(nQVTRAX100::tStatus2& status, tWait&& wait) {
    if (status.isFatal() || mRunContext == nullptr) return;
    if (mRunContext->beginSampleClockWait(status) == 0) return;
    tPrimitiveClass* p = mCreator.primitive();
    if (mWaitDisabled == 0 && !status.isFatal() && p != nullptr) wait(p);
    nQVTRAX100::tStatus2 local;
    mRunContext->endSampleClockWait(local);
    takeOver(status, local);
  }

  uint32_t mWaitDisabled = 0;
  nQVPUNT100::tSingularCreator<tPrimitiveClass> mCreator;
  nQVHUXO100::tObject* mControl = nullptr;
};

template <class tResolver>
class tInputUserHWTSPControllerSupervisor final
    : public nQVPLOV100::iInputStreamPrimitiveSupervisor,
      public iWaitForNextSampleClockSupervisor,
      public tUserHWTSPSupervisorCore<nQVTARNP100::tKORAInputHWTSPControllerPrimitive>,
      public virtual nQVHUXO100::tObject {
 public:
  QV_BROKER_CLASS(tInputUserHWTSPControllerSupervisor);
  using tPrimitive = nQVTARNP100::tKORAInputHWTSPControllerPrimitive;

  tInputUserHWTSPControllerSupervisor() noexcept = default;
  ~tInputUserHWTSPControllerSupervisor() override = default;
  tInputUserHWTSPControllerSupervisor(const tInputUserHWTSPControllerSupervisor&) = delete;
  tInputUserHWTSPControllerSupervisor& operator=(const tInputUserHWTSPControllerSupervisor&) = delete;

  QV_PRIMITIVE_SUPERVISOR_LIFE_CYCLE;
  nQVPLOV100::iInputStream* getStream(nQVTRAX100::tStatus2& status) override;
  void waitForNextSampleClock(nQVTRAX100::tStatus2& status) override;

 private:
  void _runEvent(uint32_t event, nQVOBLA100::tFixedSizeControlParameterBlock* in, nQVTRAX100::tStatus2& status);

  using tCore = tUserHWTSPSupervisorCore<tPrimitive>;
  using tCore::mControl;
  using tCore::mCreator;
  using tCore::mTracker;
  using tCore::mWaitDisabled;

  tInputHWTSPControllerSettings mSettings;
  tResolver mResolver;
  nQVKORAR100::iMappedIOSupervisor* mStreamCircuit = nullptr;
};

template <class tPrimitiveClass>
class tOutputUserHWTSPControllerSupervisor final : public nQVPLOV100::iOutputStreamPrimitiveSupervisor,
                                                   public iWaitForNextSampleClockSupervisor,
                                                   public tUserHWTSPSupervisorCore<tPrimitiveClass>,
                                                   public virtual nQVHUXO100::tObject {
 public:
  QV_BROKER_CLASS(tOutputUserHWTSPControllerSupervisor);
  using tPrimitive = tPrimitiveClass;

  tOutputUserHWTSPControllerSupervisor() noexcept = default;
  ~tOutputUserHWTSPControllerSupervisor() override = default;
  tOutputUserHWTSPControllerSupervisor(const tOutputUserHWTSPControllerSupervisor&) = delete;
  tOutputUserHWTSPControllerSupervisor& operator=(const tOutputUserHWTSPControllerSupervisor&) = delete;

  QV_PRIMITIVE_SUPERVISOR_LIFE_CYCLE;
  nQVPLOV100::iOutputStream* getStream(nQVTRAX100::tStatus2& status) override;
  void waitForNextSampleClock(nQVTRAX100::tStatus2& status) override;

 private:
  void _runEvent(uint32_t event, nQVOBLA100::tFixedSizeControlParameterBlock* in, nQVTRAX100::tStatus2& status);

  using tCore = tUserHWTSPSupervisorCore<tPrimitive>;
  using tCore::mControl;
  using tCore::mCreator;
  using tCore::mTracker;
  using tCore::mWaitDisabled;

  tOutputHWTSPControllerSettings mSettings;
  nQVKORAR100::iMappedIOSupervisor* mBlock = nullptr;
  nQVKORAR100::iMappedIOSupervisor* mTimer = nullptr;
};

using tAIHWTSPSupervisor = tInputUserHWTSPControllerSupervisor<nQVTARNP100::tKORAAI_HWTSPErrorResolver>;
using tDIHWTSPSupervisor = tInputUserHWTSPControllerSupervisor<nQVTARNP100::tKORADI_HWTSPErrorResolver>;
using tAOHWTSPSupervisor = tOutputUserHWTSPControllerSupervisor<nQVTARNP100::tKORAAO_HWTSPControllerPrimitive>;
using tDOHWTSPSupervisor = tOutputUserHWTSPControllerSupervisor<nQVTARNP100::tKORADO_HWTSPControllerPrimitive>;
using tDunmarAOHWTSPSupervisor = tOutputUserHWTSPControllerSupervisor<nQVTARNP100::tDunmarAO_HWTSPControllerPrimitive>;

// The instances made at load and destroyed at unload, one per class.
tAIHWTSPSupervisor& staticAIHWTSPSupervisor();
tDIHWTSPSupervisor& staticDIHWTSPSupervisor();
tAOHWTSPSupervisor& staticAOHWTSPSupervisor();
tDOHWTSPSupervisor& staticDOHWTSPSupervisor();
tDunmarAOHWTSPSupervisor& staticDunmarAOHWTSPSupervisor();

}  // namespace nQVTARNR100
