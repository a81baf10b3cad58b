#include "module/supervisors/hwtsp/tUserHWTSPSupervisors.h"

#include <cstring>

#include "module/supervisors/sourcePaths.h"

// Report lines.
namespace {
constexpr uint32_t kLineAutoController = 21;
constexpr uint32_t kLineOutputEvent4100 = 109;
constexpr uint32_t kLineOutputEvent4101 = 113;
constexpr uint32_t kLineWaitTimeoutNoBlock = 130;
constexpr uint32_t kLineWaitTimeoutShortBlock = 139;
constexpr uint32_t kLineAskStatusArea = 158;
constexpr uint32_t kLineRelease = 174;
constexpr uint32_t kLineInputSetSettings = 197;
constexpr uint32_t kLineInputBindNoProvider = 210;
constexpr uint32_t kLineInputBindStreamCircuitClass = 214;
constexpr uint32_t kLineInputReserve = 239;
constexpr uint32_t kLineInputRunEvent = 287;
constexpr uint32_t kLineOutputSettingsClass = 347;
constexpr uint32_t kLineOutputSettingsChannels = 352;
constexpr uint32_t kLineOutputBindNoProvider = 365;
constexpr uint32_t kLineOutputBindBlockClass = 368;
constexpr uint32_t kLineOutputBindTimerClass = 369;
constexpr uint32_t kLineOutputPrepare = 380;
constexpr uint32_t kLineOutputReserve = 396;
constexpr uint32_t kLineOutputRunEvent = 460;
}  // namespace

namespace nQVPUNT100 {

// Forwards one event to the primitive and, when the status ends in an
// error, undoes what it ran.  tActions supplies run(event, primitive,
// status) and undo(event, primitive, tracker, status).
template <class tActions, class tPrimitive>
class tAutoController {
 public:
  tAutoController(uint32_t event, tPrimitive* primitive, const tSupStateTracker& tracker, nQVTRAX100::tStatus2& status)
      : mEvent(event), mPrimitive(primitive), mTracker(tracker), mStatus(status) {
    if (status.isFatal()) return;
    if (primitive == nullptr) {
      nQVTARNR100::nQVKOALA_1_0::setStatus(status, nQVTARNR100::kStatusNullObject, nQVTARNR100::kAutoControllerPath,
                                           kLineAutoController);
      return;
    }
    mRan = tActions::run(event, primitive, status);
  }
  ~tAutoController() {
    if (mRan && mStatus.isFatal()) tActions::undo(mEvent, mPrimitive, mTracker);
  }
  tAutoController(const tAutoController&) = delete;
  tAutoController& operator=(const tAutoController&) = delete;

 private:
  uint32_t mEvent;
  tPrimitive* mPrimitive;
  const tSupStateTracker& mTracker;
  nQVTRAX100::tStatus2& mStatus;
  bool mRan = false;
};

}  // namespace nQVPUNT100

namespace nQVTARNR100 {

using nQVKOALA_1_0::setStatus;

namespace {

constexpr uint32_t kWaitEvent = 400;
constexpr uint32_t kWaitWithTimeoutEvent = 401;

// Runs a primitive's step of events 3, 4 and 4101 on a status of its own.
template <class tStep>
void runLocally(nQVTRAX100::tStatus2& status, tStep&& step) {
  nQVTRAX100::tStatus2 local;
  step(local);
  takeOver(status, local);
}

struct tInputActions {
  using tPrimitive = nQVTARNP100::tKORAInputHWTSPControllerPrimitive;
  static bool run(uint32_t event, tPrimitive* p, nQVTRAX100::tStatus2& status) {
    switch (event) {
      case 1:
        p->start(status);
        return true;
      case 2:
        p->reset(status);
        return true;
      case 3:
        runLocally(status, [&](nQVTRAX100::tStatus2& s) { p->noOperation5(s); });
        return true;
      case 4:
        runLocally(status, [&](nQVTRAX100::tStatus2& s) { p->noOperation7(s); });
        return true;
      case 4100:
        p->unsupportedOperation3(status);
        return true;
      case 4101:
        runLocally(status, [&](nQVTRAX100::tStatus2& s) { p->unsupportedOperation6(s); });
        return true;
      default:
        return false;
    }
  }
  static void undo(uint32_t event, tPrimitive* p, const nQVPUNT100::tSupStateTracker& tracker) {
    nQVTRAX100::tStatus2 local;
    if (event == 1 && tracker.isFlag5Set()) p->noOperation7(local);
    if (event == 2 && tracker.isFlag3Set()) p->noOperation5(local);
    if (event == 4100 && tracker.isFlag4Set()) p->unsupportedOperation6(local);
  }
};

template <class tPrimitiveClass>
struct tOutputActions {
  static bool run(uint32_t event, tPrimitiveClass* p, nQVTRAX100::tStatus2& status) {
    switch (event) {
      case 1:
        p->start(status);
        return true;
      case 2:
        p->resetFlags();
        return true;
      case 3:
        return true;
      case 4:
        runLocally(status, [&](nQVTRAX100::tStatus2& s) { p->stop(s); });
        return true;
      case 4100:
        setStatus(status, kStatusNotSupported, kHWTSPSupervisorPath, kLineOutputEvent4100);
        return true;
      case 4101:
        runLocally(status, [&](nQVTRAX100::tStatus2& s) {
          setStatus(s, kStatusNotSupported, kHWTSPSupervisorPath, kLineOutputEvent4101);
        });
        return true;
      default:
        return false;
    }
  }
  static void undo(uint32_t event, tPrimitiveClass* p, const nQVPUNT100::tSupStateTracker& tracker) {
    nQVTRAX100::tStatus2 local;
    if (event == 1 && tracker.isFlag5Set()) p->stop(local);
  }
};

// The time-out of event 401: -50004 without a block; a short block is
// -50150.
uint32_t readWaitTimeout(nQVOBLA100::tFixedSizeControlParameterBlock* in, nQVTRAX100::tStatus2& status) {
  if (in == nullptr) {
    setStatus(status, kStatusNullObject, kHWTSPSupervisorPath, kLineWaitTimeoutNoBlock);
    return 0;
  }
  nQVTRAX100::tStatus2 local;
  nQVOBLA100::tDelegatingControlParameterBlock cursor(in);
  const uint32_t timeout = cursor.readU32(local);
  if (local.isFatal()) {
    takeOver(status, local);
  } else if (local.getCode() == kStatusStreamOverrun) {
    setStatus(status, kStatusInternalError, kHWTSPSupervisorPath, kLineWaitTimeoutShortBlock);
  }
  return timeout;
}

struct tStatusArea {
  uint64_t base = 0;
  uint32_t offset = 0;
  uint64_t ring = 0;
  uint32_t ringBytes = 0;
};

tStatusArea askStatusArea(nQVHUXO100::tObject* control, uint32_t code, size_t replyBytes,
                          nQVTRAX100::tStatus2& status) {
  tStatusArea area;
  if (status.isFatal()) return area;
  nQVOBLA100::tFixedSizeControlParameterBlock out(replyBytes, status);
  if (status.isFatal()) return area;
  std::memset(out.getBufferPtr(), 0, replyBytes);
  sendControlAction(control, code, &out, status, kHWTSPSupervisorPath, kLineAskStatusArea);
  if (status.isFatal()) return area;
  nQVOBLA100::tDelegatingControlParameterBlock cursor(&out);
  nQVTRAX100::tStatus2 local;
  area.base = cursor.readU64(local);
  (void)cursor.readU32(local);
  area.offset = cursor.readU32(local);
  if (replyBytes >= 28) {
    area.ring = cursor.readU64(local);
    area.ringBytes = cursor.readU32(local);
  }
  return area;
}

void release(nQVHUXO100::tObject* control, uint32_t code, nQVTRAX100::tStatus2& status) {
  nQVTRAX100::tStatus2 local;
  sendControlAction(control, code, nullptr, local, kHWTSPSupervisorPath, kLineRelease);
  if (local.getCode() != kStatusAborted && local.getCode() != kStatusReleased) takeOver(status, local);
}

}  // namespace

// ---- input --------------------------------------------------------------------

template <class R>
void tInputUserHWTSPControllerSupervisor<R>::initialize(nQVOBLA100::iPrimitiveSettings* settings,
                                                        nQVOBLA100::iRunContext* runContext,
                                                        nQVTRAX100::tStatus2& status) {
  this->_step(nQVPUNT100::kEventInitialize, status, [&] {
    this->_initializeStream(runContext, status);
    setSettings(settings, status);
  });
}

template <class R>
void tInputUserHWTSPControllerSupervisor<R>::setSettings(nQVOBLA100::iPrimitiveSettings* settings,
                                                         nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  auto* given =
      castSettings<tInputHWTSPControllerSettings>(settings, status, kHWTSPSupervisorPath, kLineInputSetSettings);
  if (given == nullptr) return;
  mSettings = *given;
  if (tPrimitive* p = mCreator.primitive(); p != nullptr) p->configureFromSettings(mSettings.record, status);
  mWaitDisabled = mSettings.trailing3;
}

template <class R>
void tInputUserHWTSPControllerSupervisor<R>::bindResource(nQVOBLA100::iResourceProvider* provider,
                                                          nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  tTrackerScope scope(mTracker, nQVPUNT100::kEventBindResource, status);
  if (provider == nullptr) {
    setStatus(status, kStatusNullObject, kHWTSPSupervisorPath, kLineInputBindNoProvider);
    return;
  }
  mStreamCircuit = castMappedIO(provider->getResource(mSettings.trailing1, status), status, kHWTSPSupervisorPath,
                                kLineInputBindStreamCircuitClass);
  mControl = provider->getResource(mSettings.trailing2, status);
}

template <class R>
void tInputUserHWTSPControllerSupervisor<R>::prepare(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  tTrackerScope scope(mTracker, nQVPUNT100::kEventPrepare, status);
  tPrimitive* p = mCreator.create(status);
  if (p != nullptr) {
    p->createController(&mResolver, status);
    p->configureFromSettings(mSettings.record, status);
  }
  if (status.isFatal()) {
    nQVTRAX100::tStatus2 discarded;
    mCreator.destroy(discarded);
  }
}

template <class R>
void tInputUserHWTSPControllerSupervisor<R>::reserve(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  tTrackerScope scope(mTracker, nQVPUNT100::kEventReserve, status);
  tPrimitive* p = mCreator.primitive();
  if (p == nullptr || mStreamCircuit == nullptr) {
    setStatus(status, kStatusNullObject, kHWTSPSupervisorPath, kLineInputReserve);
    return;
  }
  const tStatusArea area = askStatusArea(mControl, nQVKORAR100::kActionStreamReserve, 28, status);
  if (status.isFatal()) return;
  (void)mStreamCircuit->getRegisterBus(status);
  nQVKORAR100::iRegisterBus* bus = mStreamCircuit->getSecondBus(status);
  p->createStreamMap(bus, area.base, area.offset, area.ring, area.ringBytes, status);
}

template <class R>
void tInputUserHWTSPControllerSupervisor<R>::unreserve(nQVTRAX100::tStatus2& status) {
  this->_step(nQVPUNT100::kEventUnreserve, status,
              [&] { release(mControl, nQVKORAR100::kActionStreamRelease, status); });
}

template <class R>
void tInputUserHWTSPControllerSupervisor<R>::unprepare(nQVTRAX100::tStatus2& status) {
  this->_unprepare(status);
}

template <class R>
void tInputUserHWTSPControllerSupervisor<R>::unbindResource(nQVTRAX100::tStatus2& status) {
  this->_step(nQVPUNT100::kEventUnbindResource, status, [&] {
    mStreamCircuit = nullptr;
    mControl = nullptr;
  });
}

template <class R>
void tInputUserHWTSPControllerSupervisor<R>::_runEvent(uint32_t event, nQVOBLA100::tFixedSizeControlParameterBlock* in,
                                                       nQVTRAX100::tStatus2& status) {
  tPrimitive* p = mCreator.primitive();
  nQVPUNT100::tAutoController<tInputActions, tPrimitive> controller(event, p, mTracker, status);
  if (status.isFatal()) return;
  if (event == kWaitWithTimeoutEvent) {
    const uint32_t timeout = readWaitTimeout(in, status);
    if (status.isFatal()) return;
    if (p->controller() != nullptr) p->controller()->waitTimeout = timeout;
  }
  if (event == kWaitEvent || event == kWaitWithTimeoutEvent) {
    if (mWaitDisabled == 0 && p->controller() != nullptr) p->controller()->waitForNextSampleClock(status);
    return;
  }
  // Every other event must be one the tracker supports, whatever the
  // actions ran for it.
  if (!mTracker.query(event)) setStatus(status, kStatusNotSupported, kHWTSPSupervisorPath, kLineInputRunEvent);
}

template <class R>
void tInputUserHWTSPControllerSupervisor<R>::handleEvent(uint32_t event,
                                                         nQVOBLA100::tFixedSizeControlParameterBlock* in,
                                                         nQVOBLA100::tFixedSizeControlParameterBlock* /*out*/,
                                                         nQVTRAX100::tStatus2& status) {
  this->_step(event, status, [&] { _runEvent(event, in, status); });
}

template <class R>
void tInputUserHWTSPControllerSupervisor<R>::abort(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (tPrimitive* p = mCreator.primitive(); p != nullptr) p->abort(status);
}

template <class R>
void tInputUserHWTSPControllerSupervisor<R>::finalize(nQVTRAX100::tStatus2& status) {
  this->_finalize(*this, status);
}

template <class R>
nQVPLOV100::iInputStream* tInputUserHWTSPControllerSupervisor<R>::getStream(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  return mCreator.primitive();
}

template <class R>
void tInputUserHWTSPControllerSupervisor<R>::waitForNextSampleClock(nQVTRAX100::tStatus2& status) {
  this->_waitForNextSampleClock(status, [&](tPrimitive* p) {
    if (p->controller() != nullptr) p->controller()->waitForNextSampleClock(status);
  });
}

// ---- output -------------------------------------------------------------------

template <class P>
void tOutputUserHWTSPControllerSupervisor<P>::initialize(nQVOBLA100::iPrimitiveSettings* settings,
                                                         nQVOBLA100::iRunContext* runContext,
                                                         nQVTRAX100::tStatus2& status) {
  this->_step(nQVPUNT100::kEventInitialize, status, [&] {
    this->_initializeStream(runContext, status);
    setSettings(settings, status);
  });
}

template <class P>
void tOutputUserHWTSPControllerSupervisor<P>::setSettings(nQVOBLA100::iPrimitiveSettings* settings,
                                                          nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  auto* given =
      castSettings<tOutputHWTSPControllerSettings>(settings, status, kHWTSPSupervisorPath, kLineOutputSettingsClass);
  if (given == nullptr) return;
  mSettings = *given;
  if (tPrimitive* p = mCreator.primitive(); p != nullptr) {
    if (mSettings.record.channels.allocationFailed()) {
      setStatus(status, kStatusMemoryFull, kHWTSPSupervisorPath, kLineOutputSettingsChannels);
    }
    p->configureFromSettings(mSettings.record, status);
  }
  mWaitDisabled = mSettings.trailing4;
}

template <class P>
void tOutputUserHWTSPControllerSupervisor<P>::bindResource(nQVOBLA100::iResourceProvider* provider,
                                                           nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  tTrackerScope scope(mTracker, nQVPUNT100::kEventBindResource, status);
  if (provider == nullptr) {
    setStatus(status, kStatusNullObject, kHWTSPSupervisorPath, kLineOutputBindNoProvider);
    return;
  }
  mBlock = castMappedIO(provider->getResource(mSettings.trailing1, status), status, kHWTSPSupervisorPath,
                        kLineOutputBindBlockClass);
  mTimer = castMappedIO(provider->getResource(mSettings.trailing2, status), status, kHWTSPSupervisorPath,
                        kLineOutputBindTimerClass);
  mControl = provider->getResource(mSettings.trailing3, status);
}

template <class P>
void tOutputUserHWTSPControllerSupervisor<P>::prepare(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  tTrackerScope scope(mTracker, nQVPUNT100::kEventPrepare, status);
  tPrimitive* p = mCreator.create(status);
  if (p != nullptr) {
    if (mSettings.record.channels.allocationFailed()) {
      setStatus(status, kStatusMemoryFull, kHWTSPSupervisorPath, kLineOutputPrepare);
    }
    p->configureFromSettings(mSettings.record, status);
  }
  if (status.isFatal()) {
    nQVTRAX100::tStatus2 discarded;
    mCreator.destroy(discarded);
  }
}

template <class P>
void tOutputUserHWTSPControllerSupervisor<P>::reserve(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  tTrackerScope scope(mTracker, nQVPUNT100::kEventReserve, status);
  tPrimitive* p = mCreator.primitive();
  if (p == nullptr || mBlock == nullptr || mTimer == nullptr) {
    setStatus(status, kStatusNullObject, kHWTSPSupervisorPath, kLineOutputReserve);
    return;
  }
  const tStatusArea area = askStatusArea(mControl, nQVKORAR100::kActionOutputReserve, 16, status);
  if (status.isFatal()) return;
  nQVKORAR100::iRegisterBus* blockBus = mBlock->getRegisterBus(status);
  nQVKORAR100::iRegisterBus* timerBus = mTimer->getRegisterBus(status);
  p->createStreamMap(blockBus, timerBus, area.base, area.offset, status);
  if constexpr (std::is_same_v<P, nQVTARNP100::tDunmarAO_HWTSPControllerPrimitive>) {
    // The family FPGA is the AO block resource's second bus; the toggle word
    // lies 4 bytes into the output status area.
    nQVKORAR100::iRegisterBus* fpgaBus = mBlock->getSecondBus(status);
    p->attachFamilyFpga(fpgaBus, area.base + 4, status);
  }
}

template <class P>
void tOutputUserHWTSPControllerSupervisor<P>::unreserve(nQVTRAX100::tStatus2& status) {
  this->_step(nQVPUNT100::kEventUnreserve, status,
              [&] { release(mControl, nQVKORAR100::kActionOutputRelease, status); });
}

template <class P>
void tOutputUserHWTSPControllerSupervisor<P>::unprepare(nQVTRAX100::tStatus2& status) {
  this->_unprepare(status);
}

template <class P>
void tOutputUserHWTSPControllerSupervisor<P>::unbindResource(nQVTRAX100::tStatus2& status) {
  this->_step(nQVPUNT100::kEventUnbindResource, status, [&] {
    mBlock = nullptr;
    mTimer = nullptr;
    mControl = nullptr;
  });
}

template <class P>
void tOutputUserHWTSPControllerSupervisor<P>::_runEvent(uint32_t event, nQVOBLA100::tFixedSizeControlParameterBlock* in,
                                                        nQVTRAX100::tStatus2& status) {
  tPrimitive* p = mCreator.primitive();
  nQVPUNT100::tAutoController<tOutputActions<P>, tPrimitive> controller(event, p, mTracker, status);
  if (status.isFatal()) return;
  if (event == kWaitWithTimeoutEvent) {
    const uint32_t timeout = readWaitTimeout(in, status);
    if (status.isFatal()) return;
    if (auto* engine = p->controller(); engine != nullptr) {
      if (timeout == kNoTimeout) {
        engine->activeDeadline = nullptr;
        engine->waitTimeout = kNoTimeout;
      } else {
        engine->activeDeadline = &engine->deadline;
        engine->waitTimeout = timeout;
      }
    }
  }
  if (event == kWaitEvent || event == kWaitWithTimeoutEvent) {
    if (mWaitDisabled == 0) p->waitAndCheck(status);
    return;
  }
  if (!mTracker.query(event)) setStatus(status, kStatusNotSupported, kHWTSPSupervisorPath, kLineOutputRunEvent);
}

template <class P>
void tOutputUserHWTSPControllerSupervisor<P>::handleEvent(uint32_t event,
                                                          nQVOBLA100::tFixedSizeControlParameterBlock* in,
                                                          nQVOBLA100::tFixedSizeControlParameterBlock* /*out*/,
                                                          nQVTRAX100::tStatus2& status) {
  this->_step(event, status, [&] { _runEvent(event, in, status); });
}

template <class P>
void tOutputUserHWTSPControllerSupervisor<P>::abort(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (tPrimitive* p = mCreator.primitive(); p != nullptr) p->requestAbort();
}

template <class P>
void tOutputUserHWTSPControllerSupervisor<P>::finalize(nQVTRAX100::tStatus2& status) {
  this->_finalize(*this, status);
}

template <class P>
nQVPLOV100::iOutputStream* tOutputUserHWTSPControllerSupervisor<P>::getStream(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  return mCreator.primitive();
}

template <class P>
void tOutputUserHWTSPControllerSupervisor<P>::waitForNextSampleClock(nQVTRAX100::tStatus2& status) {
  this->_waitForNextSampleClock(status, [&](tPrimitive* p) { p->waitAndCheck(status); });
}

}  // namespace nQVTARNR100

// ---- registration ---------------------------------------------------------------

QV_REGISTER_TEMPLATE_INSTANCE(
    nQVTARNR100::tAIHWTSPSupervisor,
    "nQVTARNR100::tInputUserHWTSPControllerSupervisor<nQVTARNP100::tKORAAI_HWTSPErrorResolver>", QV_MODULE_BASES(),
    QV_PLATFORM_BASES(nQVPLOV100::iInputStreamPrimitiveSupervisor, nQVTARNR100::iWaitForNextSampleClockSupervisor));
QV_REGISTER_TEMPLATE_INSTANCE(
    nQVTARNR100::tDIHWTSPSupervisor,
    "nQVTARNR100::tInputUserHWTSPControllerSupervisor<nQVTARNP100::tKORADI_HWTSPErrorResolver>", QV_MODULE_BASES(),
    QV_PLATFORM_BASES(nQVPLOV100::iInputStreamPrimitiveSupervisor, nQVTARNR100::iWaitForNextSampleClockSupervisor));
QV_REGISTER_TEMPLATE_INSTANCE(
    nQVTARNR100::tAOHWTSPSupervisor,
    "nQVTARNR100::tOutputUserHWTSPControllerSupervisor<nQVTARNP100::tKORAAO_HWTSPControllerPrimitive>",
    QV_MODULE_BASES(),
    QV_PLATFORM_BASES(nQVPLOV100::iOutputStreamPrimitiveSupervisor, nQVTARNR100::iWaitForNextSampleClockSupervisor));
QV_REGISTER_TEMPLATE_INSTANCE(
    nQVTARNR100::tDOHWTSPSupervisor,
    "nQVTARNR100::tOutputUserHWTSPControllerSupervisor<nQVTARNP100::tKORADO_HWTSPControllerPrimitive>",
    QV_MODULE_BASES(),
    QV_PLATFORM_BASES(nQVPLOV100::iOutputStreamPrimitiveSupervisor, nQVTARNR100::iWaitForNextSampleClockSupervisor));
QV_REGISTER_TEMPLATE_INSTANCE(
    nQVTARNR100::tDunmarAOHWTSPSupervisor,
    "nQVTARNR100::tOutputUserHWTSPControllerSupervisor<nQVTARNP100::tDunmarAO_HWTSPControllerPrimitive>",
    QV_MODULE_BASES(),
    QV_PLATFORM_BASES(nQVPLOV100::iOutputStreamPrimitiveSupervisor, nQVTARNR100::iWaitForNextSampleClockSupervisor));

namespace nQVTARNR100 {

template class tInputUserHWTSPControllerSupervisor<nQVTARNP100::tKORAAI_HWTSPErrorResolver>;
template class tInputUserHWTSPControllerSupervisor<nQVTARNP100::tKORADI_HWTSPErrorResolver>;
template class tOutputUserHWTSPControllerSupervisor<nQVTARNP100::tKORAAO_HWTSPControllerPrimitive>;
template class tOutputUserHWTSPControllerSupervisor<nQVTARNP100::tKORADO_HWTSPControllerPrimitive>;
template class tOutputUserHWTSPControllerSupervisor<nQVTARNP100::tDunmarAO_HWTSPControllerPrimitive>;

namespace {
// One instance of each supervisor class for the module's lifetime.
tAIHWTSPSupervisor sAIInstance;
tDIHWTSPSupervisor sDIInstance;
tAOHWTSPSupervisor sAOInstance;
tDOHWTSPSupervisor sDOInstance;
tDunmarAOHWTSPSupervisor sDunmarAOInstance;
}  // namespace

tAIHWTSPSupervisor& staticAIHWTSPSupervisor() { return sAIInstance; }
tDIHWTSPSupervisor& staticDIHWTSPSupervisor() { return sDIInstance; }
tAOHWTSPSupervisor& staticAOHWTSPSupervisor() { return sAOInstance; }
tDOHWTSPSupervisor& staticDOHWTSPSupervisor() { return sDOInstance; }
tDunmarAOHWTSPSupervisor& staticDunmarAOHWTSPSupervisor() { return sDunmarAOInstance; }

}  // namespace nQVTARNR100
