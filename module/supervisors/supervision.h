// The pieces every user-mode supervisor shares: the declaration of its life
// cycle, the creator of its one primitive, the interface of the wait for the
// next sample clock, the unwinding of the life cycle at finalize and the
// tracker notifications around each operation.
#pragma once

#include <type_traits>

#include "module/runtime/registration/tokenCast.h"
#include "module/runtime/supervision/tSupStateTracker.h"
#include "module/supervisors/common.h"
#include "platform/joltu/primitiveSupervision.h"
#include "platform/joltu/tPrimitiveSettings.h"
#include "platform/korau/iMappedIOSupervisor.h"

namespace nQVTARNR100 {

// The library's own interface of supervisors that wait for the next sample
// clock.
class iWaitForNextSampleClockSupervisor {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iWaitForNextSampleClockSupervisor* object, const void* token) {
    return object != nullptr && token == &___classID ? object : nullptr;
  }
  virtual void waitForNextSampleClock(nQVTRAX100::tStatus2& status) = 0;  // slot 0

 protected:
  ~iWaitForNextSampleClockSupervisor() = default;
};

// Sends the events the tracker's state still owes before finalize: in state
// 70 event 3, in 60 or 70 event 4101, in 50, 60 or 70 event 4, each only
// when the tracker supports it and each on a status of its own that is
// merged into the caller's.
void unwindSupervisor(const nQVPUNT100::iStateTracker& tracker, nQVOBLA100::iPrimitiveSupervisor& supervisor,
                      nQVTRAX100::tStatus2& status);

// Marks events 1, 2, 3 and 4 supported and 4100 and 4101 not.
void markStreamEventsSupported(nQVPUNT100::tSupStateTracker& tracker, nQVTRAX100::tStatus2& status);

// Casts a resource to the mapped-I/O supervisor (-89000 when it is none).
nQVKORAR100::iMappedIOSupervisor* castMappedIO(nQVHUXO100::tObject* resource, nQVTRAX100::tStatus2& status,
                                               const char* file, uint32_t line);

// Sends an action to the control resource.
void sendControlAction(nQVHUXO100::tObject* control, uint32_t code, nQVOBLA100::tFixedSizeControlParameterBlock* out,
                       nQVTRAX100::tStatus2& status, const char* file, uint32_t line);

// Casts settings by class identity (-89000 when they are of another class).
template <class tSettings>
tSettings* castSettings(nQVOBLA100::iPrimitiveSettings* settings, nQVTRAX100::tStatus2& status, const char* file,
                        uint32_t line) {
  auto* cast = tokenCast<tSettings>(static_cast<nQVHUXO100::tObject*>(settings));
  if (cast == nullptr) nQVKOALA_1_0::setStatus(status, kStatusWrongInterface, file, line);
  return static_cast<tSettings*>(cast);
}

// The tracker notifications around one operation.
class tTrackerScope {
 public:
  tTrackerScope(nQVPUNT100::tSupStateTracker& tracker, uint32_t event, nQVTRAX100::tStatus2& status)
      : mTracker(tracker), mEvent(event), mStatus(status) {
    mTracker.validateEvent(event, status);
  }
  ~tTrackerScope() { mTracker.onEvent(mEvent, mStatus); }
  tTrackerScope(const tTrackerScope&) = delete;
  tTrackerScope& operator=(const tTrackerScope&) = delete;

 private:
  nQVPUNT100::tSupStateTracker& mTracker;
  uint32_t mEvent;
  nQVTRAX100::tStatus2& mStatus;
};

// The software-action stream of a run context (-89000 at file and line when
// it has none).
nQVOBLA110::iSoftwareActionStreamWritable* softwareActionStream(nQVOBLA100::iRunContext* runContext,
                                                                nQVTRAX100::tStatus2& status, const char* file,
                                                                uint32_t line);

// Arms the software action of prepare and disarms it at unprepare (on a
// status of its own), unless the settings disable it.
void armSoftwareActions(nQVOBLA110::iSoftwareActionStreamWritable* actions, uint32_t disabled,
                        nQVTRAX100::tStatus2& status);
void disarmSoftwareActions(nQVOBLA110::iSoftwareActionStreamWritable* actions, uint32_t disabled,
                           nQVTRAX100::tStatus2& status);

// What every user-mode supervisor holds: the tracker of its life cycle and
// the run context it was initialized with, and the steps around them.
class tUserSupervisorCore {
 protected:
  tUserSupervisorCore() noexcept = default;
  ~tUserSupervisorCore() = default;

  // Runs one step of the life cycle inside its tracker notifications; a
  // fatal status runs nothing.
  template <class tStep>
  void _step(uint32_t event, nQVTRAX100::tStatus2& status, tStep&& step) {
    if (status.isFatal()) return;
    tTrackerScope scope(mTracker, event, status);
    step();
  }
  // The start of initialize for a stream: events 1 to 4 supported and the
  // run context kept.
  void _initializeStream(nQVOBLA100::iRunContext* runContext, nQVTRAX100::tStatus2& status) {
    markStreamEventsSupported(mTracker, status);
    mRunContext = runContext;
  }
  // Sends the events the life cycle still owes, then finalizes.
  void _finalize(nQVOBLA100::iPrimitiveSupervisor& self, nQVTRAX100::tStatus2& status) {
    if (status.isFatal()) return;
    unwindSupervisor(mTracker, self, status);
    tTrackerScope scope(mTracker, nQVPUNT100::kEventFinalize, status);
  }

  nQVPUNT100::tSupStateTracker mTracker;
  nQVOBLA100::iRunContext* mRunContext = nullptr;
};

}  // namespace nQVTARNR100

namespace nQVPUNT100 {

class iReserver : public nQVKEVA100::tHeapObject {
 public:
  virtual ~iReserver() = default;  // slot 0
};

// Creates and destroys the one primitive of a supervisor.
template <class tPrimitive>
class tSingularCreator final : public iReserver {
 public:
  tSingularCreator() noexcept = default;
  ~tSingularCreator() override = default;
  tSingularCreator(const tSingularCreator&) = delete;
  tSingularCreator& operator=(const tSingularCreator&) = delete;

  // slot 1
  tPrimitive* create(nQVTRAX100::tStatus2& status) {
    if (status.isFatal()) return nullptr;
    int32_t code = 0;
    void* p = nQVKEVA100::_memNewUsingCRT(sizeof(tPrimitive), mAllocationFlag, &code);
    if (p == nullptr) {
      nQVTARNR100::nQVKOALA_1_0::setBareCode(status, code < 0 ? code : nQVTARNR100::kStatusMemoryFull);
      return nullptr;
    }
    if constexpr (std::is_constructible_v<tPrimitive, nQVTRAX100::tStatus2&>) {
      mPrimitive = ::new (p) tPrimitive(status);
    } else {
      mPrimitive = ::new (p) tPrimitive();
    }
    return mPrimitive;
  }
  // slot 2
  void destroy(nQVTRAX100::tStatus2& /*status*/) {
    if (mPrimitive != nullptr) delete mPrimitive;
    mPrimitive = nullptr;
  }
  tPrimitive* primitive() const noexcept { return mPrimitive; }

 private:
  tPrimitive* mPrimitive = nullptr;
  uint32_t mAllocationFlag = 0;
};

}  // namespace nQVPUNT100

// Declares the life cycle of a primitive supervisor, the operations through
// which the framework drives every user-mode supervisor from initialize to
// finalize, in the access in force where it stands.  Each supervisor
// declares the getter of its stream or primitive beside it:
//     QV_PRIMITIVE_SUPERVISOR_LIFE_CYCLE;
//     nQVPLOV100::iInputStream* getStream(nQVTRAX100::tStatus2& status) override;
#define QV_PRIMITIVE_SUPERVISOR_LIFE_CYCLE                                                                   \
  void initialize(nQVOBLA100::iPrimitiveSettings* settings, nQVOBLA100::iRunContext* runContext,             \
                  nQVTRAX100::tStatus2& status) override;                                                    \
  void setSettings(nQVOBLA100::iPrimitiveSettings* settings, nQVTRAX100::tStatus2& status) override;         \
  void bindResource(nQVOBLA100::iResourceProvider* provider, nQVTRAX100::tStatus2& status) override;         \
  void prepare(nQVTRAX100::tStatus2& status) override;                                                       \
  void reserve(nQVTRAX100::tStatus2& status) override;                                                       \
  void unreserve(nQVTRAX100::tStatus2& status) override;                                                     \
  void unprepare(nQVTRAX100::tStatus2& status) override;                                                     \
  void unbindResource(nQVTRAX100::tStatus2& status) override;                                                \
  void handleEvent(uint32_t event, nQVOBLA100::tFixedSizeControlParameterBlock* in,                          \
                   nQVOBLA100::tFixedSizeControlParameterBlock* out, nQVTRAX100::tStatus2& status) override; \
  void abort(nQVTRAX100::tStatus2& status) override;                                                         \
  void finalize(nQVTRAX100::tStatus2& status) override
