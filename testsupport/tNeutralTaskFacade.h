// A task facade with neutral answers for test doubles: it accepts every
// identifier request, deployment and control and answers every query with
// the value of an idle task (ready, not locked, state 0, user mode).  A
// double derives from it and overrides only the operations it cares about;
// one that offers more interfaces overrides the non-const cast and hands
// every other token to castAsTask.
#pragma once

#include <cstdint>

#include "platform/stl/tString.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/qata/iTaskFacade.h"

namespace nQVTEST000 {

class tNeutralTaskFacade : public nQVQATA200::iTaskFacade {
 public:
  uint32_t reserveRuntimePrimitiveID(nQVTRAX100::tStatus2&) override { return 0; }
  void releaseRuntimePrimitiveID(uint32_t, nQVTRAX100::tStatus2&) override {}
  void addSettings(const nQVOBLA100::iPrimitiveSettings&, const nQVSTL100::tString&, const nQVOBLA100::tEnvironmentID&,
                   nQVTRAX100::tStatus2&) override {}
  void removeSettings(const uint32_t&, const nQVOBLA100::tEnvironmentID&, nQVTRAX100::tStatus2&) override {}
  void updateSettings(const nQVOBLA100::iPrimitiveSettings&, const nQVOBLA100::tEnvironmentID&, uint32_t,
                      nQVTRAX100::tStatus2&) override {}
  void control(const nQVOBLA100::tControlOperation&, nQVOBLA100::tFixedSizeControlParameterBlock*,
               nQVOBLA100::tFixedSizeControlParameterBlock*, nQVTRAX100::tStatus2&) override {}
  bool check(nQVTRAX100::tStatus2&) override { return true; }
  nQVSTL100::tWString getStorageLocation(nQVTRAX100::tStatus2&) override { return {}; }
  bool areAttributesLocked(nQVTRAX100::tStatus2&) override { return false; }
  bool isReady(nQVTRAX100::tStatus2&) override { return true; }
  uint32_t getState(nQVTRAX100::tStatus2&) override { return 0; }
  bool isKernelMode(nQVTRAX100::tStatus2&) override { return false; }

  const void* ___CPPKRLDynamicCast(const void* token) const override {
    return const_cast<tNeutralTaskFacade*>(this)->___CPPKRLDynamicCast(token);
  }
  void* ___CPPKRLDynamicCast(const void* token) override { return castAsTask(token); }

 protected:
  // The answer for the task's own interfaces and tObject.
  void* castAsTask(const void* token) {
    return nQVQATA200::iTaskFacade::___CPPKRLCast(static_cast<nQVQATA200::iTaskFacade*>(this), token);
  }
};

}  // namespace nQVTEST000
