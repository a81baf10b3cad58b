#include "module/supervisors/immediate/tInputUserImmediateTransferSupervisor.h"

#include <cstring>

#include "module/runtime/registration/tokenCast.h"
#include "module/supervisors/common.h"
#include "module/supervisors/sourcePaths.h"
#include "platform/kevau/threads.h"

// Report lines.
namespace {
constexpr uint32_t kLineReadAfterFinish = 34;
constexpr uint32_t kLineReadBadRecord = 41;
constexpr uint32_t kLineReadUnreserved = 45;
constexpr uint32_t kLineReadNoFIFOBus = 62;
constexpr uint32_t kLineReadOverflow = 98;
constexpr uint32_t kLineReadOverrun = 100;
constexpr uint32_t kLineReadTimerError = 102;
constexpr uint32_t kLineReadAborted = 120;
constexpr uint32_t kLineReadTimeoutAction = 124;
constexpr uint32_t kLineReadTimedOut = 125;
constexpr uint32_t kLineUnbufferedOperation = 131;
constexpr uint32_t kLineInitializeActionStream = 149;
constexpr uint32_t kLineSettingsClass = 159;
constexpr uint32_t kLineSettingsName = 163;
constexpr uint32_t kLineSettingsReserved = 167;
constexpr uint32_t kLineBindName = 175;
constexpr uint32_t kLineBindNoAIResource = 182;
constexpr uint32_t kLineBindAIClass = 185;
constexpr uint32_t kLineBindNoControlResource = 188;
constexpr uint32_t kLineReserveUnbound = 201;
constexpr uint32_t kLineReserveMap = 206;
constexpr uint32_t kLineEventWithoutPollMode = 241;
constexpr uint32_t kLineEventNoActionStream = 255;
constexpr uint32_t kLineEventUnsupported = 261;
}  // namespace

namespace nQVTARNR100 {

using nQVKOALA_1_0::setStatus;

QV_REGISTER_CLASS(nQVTARNR100::tInputUserImmediateTransferSupervisor,
                  "nQVTARNR100::tInputUserImmediateTransferSupervisor", QV_MODULE_BASES(),
                  (QV_PLATFORM_BASES(nQVPLOV100::iInputStream, nQVPLOV100::iInputStreamPrimitiveSupervisor)));

namespace {
constexpr uint32_t kFifoEmpty = 0x1000;
constexpr int32_t kStatusReadAfterFinish = -200278;

bool isZero(const tInt128& v) { return v.low == 0 && v.high == 0; }
}  // namespace

tInputUserImmediateTransferSupervisor::~tInputUserImmediateTransferSupervisor() { deleteMap(mMap); }

// ---- stream -----------------------------------------------------------------

uint32_t tInputUserImmediateTransferSupervisor::read(uint32_t samples, uint32_t timeoutMs, void* buffer,
                                                     uint32_t /*unused*/, nQVPLOV100::iTimingSink* sink,
                                                     nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || samples == 0) return 0;
  if (mFinished != 0 || mMisaligned != 0) {
    setStatus(status, kStatusReadAfterFinish, kImmediateTransferPath, kLineReadAfterFinish);
    return 0;
  }
  const auto& r = mSettings.record;
  const uint32_t channels = r.channelCount;
  const uint32_t width = r.valueWidth;
  if (channels == 0 || (width != 2 && width != 4)) {
    setStatus(status, kStatusInternalError, kImmediateTransferPath, kLineReadBadRecord);
    return 0;
  }
  if (mMap == nullptr || mAI == nullptr) {
    setStatus(status, kStatusNullObject, kImmediateTransferPath, kLineReadUnreserved);
    return 0;
  }
  if (sink != nullptr) {
    nQVTRAX100::tStatus2 local;
    if (r.hardwareTimed != 0) {
      if (isZero(mTimestampBase)) mTimestampBase = toInt128(nQVKEVA100::currentAbsoluteTime());
      sink->setFirstSampleTime(toFixed128(addInt128(mTimestampBase, periodTimes(r.samplePeriod, mSamplesAcquired))),
                               local);
      sink->setSamplePeriod(toFixed128(r.samplePeriod), local);
    } else {
      sink->setFirstSampleTime(nQVKEVA100::currentAbsoluteTime(), local);
      sink->setSamplePeriod(nQVPLOV100::tFixed128{}, local);
    }
    takeOver(status, local);
  }
  nQVKORAR100::iRegisterBus* fifo = mAI->getSecondBus(status);
  if (fifo == nullptr) {
    setStatus(status, kStatusNullObject, kImmediateTransferPath, kLineReadNoFIFOBus);
    return 0;
  }
  startDeadline(mDeadline, timeoutMs);
  nQVKORAR100::iRegisterBus* bus = mMap->getBus();
  nQVREGS000::tRegister& statusRegister = mMap->inTimer.tStatus_1_Register;
  const uint32_t commandOffset = mMap->inTimer.tCommand_Register.getBusOffset();
  const uint32_t strobe = r.strobeSelect == 0 ? 1u : 0x40000u;
  auto* out = static_cast<uint8_t*>(buffer);
  uint32_t samplesRead = 0;
  bool timedOut = false;
  auto stop = [&]() {
    if (remainingTime(mDeadline) == 0) timedOut = true;
    return timedOut || status.isFatal() || mAbortRequested.load(std::memory_order_relaxed) != 0;
  };
  while (samplesRead < samples && !stop()) {
    if (r.hardwareTimed == 0) bus->write32(commandOffset, strobe, &status);
    uint32_t values = 0;
    while (values < channels && !stop()) {
      statusRegister.refresh(&status);
      const uint32_t reg = statusRegister.getField(0, &status);
      if (status.isFatal()) break;
      if ((reg & kFifoEmpty) == 0) {
        if (width == 2) {
          const uint16_t v = fifo->read16(0, &status);
          std::memcpy(out, &v, 2);
        } else {
          const uint32_t v = fifo->read32(0, &status);
          std::memcpy(out, &v, 4);
        }
        out += width;
        ++values;
      } else if (r.pollMode == 2) {
        nQVKEVA100::tThreadUtility::yield();
      }
      if ((reg & 0x400) != 0) {
        setStatus(status, kStatusInputOverflow, kImmediateTransferPath, kLineReadOverflow);
      } else if ((reg & 0x800) != 0) {
        setStatus(status, kStatusInputOverrun, kImmediateTransferPath, kLineReadOverrun);
      } else if ((reg & 0x8000) != 0) {
        setStatus(status, kStatusInputTimerError, kImmediateTransferPath, kLineReadTimerError);
      }
    }
    if (values < channels) {
      // Values of this sample already left the FIFO: the next sample would
      // start mid-way, so reads fail until the acquisition is restarted.  The
      // read itself reports what stopped it (time-out, abort or error).
      if (values > 0) mMisaligned = 1;
      break;
    }
    ++mSamplesAcquired;
    ++samplesRead;
    if (r.finite != 0 && mSamplesAcquired >= r.totalSamples) {
      mFinished = 1;
      break;
    }
  }
  if (mAbortRequested.load(std::memory_order_relaxed) != 0) {
    setStatus(status, kStatusAborted, kImmediateTransferPath, kLineReadAborted);
  } else if (timedOut && samplesRead < samples) {
    nQVTRAX100::tStatus2 discarded;
    sendControlAction(mControl, nQVKORAR100::kActionInputTimeout, nullptr, discarded, kImmediateTransferPath,
                      kLineReadTimeoutAction);
    setStatus(status, kStatusTimeout, kImmediateTransferPath, kLineReadTimedOut);
  }
  return samplesRead;
}

void tInputUserImmediateTransferSupervisor::unsupportedOperation1(nQVTRAX100::tStatus2& status) {
  setStatus(status, kStatusInputNeedsBuffer, kImmediateTransferPath, kLineUnbufferedOperation);
}

// ---- supervisor ---------------------------------------------------------------

void tInputUserImmediateTransferSupervisor::initialize(nQVOBLA100::iPrimitiveSettings* settings,
                                                       nQVOBLA100::iRunContext* runContext,
                                                       nQVTRAX100::tStatus2& status) {
  _step(nQVPUNT100::kEventInitialize, status, [&] {
    _initializeStream(runContext, status);
    auto* actions = softwareActionStream(runContext, status, kImmediateTransferPath, kLineInitializeActionStream);
    if (actions == nullptr) return;
    mActions = actions;
    setSettings(settings, status);
  });
}

void tInputUserImmediateTransferSupervisor::setSettings(nQVOBLA100::iPrimitiveSettings* settings,
                                                        nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  auto* given =
      castSettings<tInputImmediateTransferSettings>(settings, status, kImmediateTransferPath, kLineSettingsClass);
  if (given == nullptr) return;
  mSettings = *given;
  if (mSettings.reference.factoryClassName.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kImmediateTransferPath, kLineSettingsName);
    return;
  }
  mSoftwareActionDisabled = mSettings.reference.softwareActionDisabled;
  if (mSettings.record.reservedMustBeZero != 0)
    setStatus(status, kStatusInternalError, kImmediateTransferPath, kLineSettingsReserved);
}

void tInputUserImmediateTransferSupervisor::bindResource(nQVOBLA100::iResourceProvider* provider,
                                                         nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  tTrackerScope scope(mTracker, nQVPUNT100::kEventBindResource, status);
  if (mSettings.reference.factoryClassName.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kImmediateTransferPath, kLineBindName);
    return;
  }
  const uint32_t aiIndex = mSettings.reference.mappedIOPrimitiveID;
  const uint32_t controlIndex = mSettings.reference.timingPrimitiveID;
  nQVHUXO100::tObject* ai =
      aiIndex != kNoIndex && provider != nullptr ? provider->getResource(aiIndex, status) : nullptr;
  if (ai == nullptr) {
    setStatus(status, kStatusInternalError, kImmediateTransferPath, kLineBindNoAIResource);
    return;
  }
  mAI = castMappedIO(ai, status, kImmediateTransferPath, kLineBindAIClass);
  if (mAI == nullptr) return;
  mControl = controlIndex != kNoIndex ? provider->getResource(controlIndex, status) : nullptr;
  if (mControl == nullptr) setStatus(status, kStatusInternalError, kImmediateTransferPath, kLineBindNoControlResource);
}

void tInputUserImmediateTransferSupervisor::prepare(nQVTRAX100::tStatus2& status) {
  _step(nQVPUNT100::kEventPrepare, status, [&] { armSoftwareActions(mActions, mSoftwareActionDisabled, status); });
}

void tInputUserImmediateTransferSupervisor::reserve(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  tTrackerScope scope(mTracker, nQVPUNT100::kEventReserve, status);
  if (mAI == nullptr) {
    setStatus(status, kStatusNullObject, kImmediateTransferPath, kLineReserveUnbound);
    return;
  }
  nQVKORAR100::iRegisterBus* bus = mAI->getRegisterBus(status);
  deleteMap(mMap);
  mMap = allocateObject<nQVKORA100::tAI>(status, kImmediateTransferPath, kLineReserveMap, bus, &status);
  if (status.isFatal()) deleteMap(mMap);
}

void tInputUserImmediateTransferSupervisor::unreserve(nQVTRAX100::tStatus2& status) {
  _step(nQVPUNT100::kEventUnreserve, status, [&] { deleteMap(mMap); });
}

void tInputUserImmediateTransferSupervisor::unprepare(nQVTRAX100::tStatus2& status) {
  _step(nQVPUNT100::kEventUnprepare, status, [&] { disarmSoftwareActions(mActions, mSoftwareActionDisabled, status); });
}

void tInputUserImmediateTransferSupervisor::unbindResource(nQVTRAX100::tStatus2& status) {
  _step(nQVPUNT100::kEventUnbindResource, status, [&] { mAI = nullptr; });
}

void tInputUserImmediateTransferSupervisor::handleEvent(uint32_t event,
                                                        nQVOBLA100::tFixedSizeControlParameterBlock* /*in*/,
                                                        nQVOBLA100::tFixedSizeControlParameterBlock* /*out*/,
                                                        nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  tTrackerScope scope(mTracker, event, status);
  switch (event) {
    case 1:
      if (mSettings.record.pollMode == 0) {
        setStatus(status, kStatusNotSupported, kImmediateTransferPath, kLineEventWithoutPollMode);
      } else {
        mAbortRequested.store(0);
      }
      break;
    case 2:
      mTimestampBase = {};
      mFinished = 0;
      mMisaligned = 0;
      mSamplesAcquired = 0;
      break;
    case 3:
      if (mSoftwareActionDisabled != 0) break;
      if (mActions == nullptr) {
        setStatus(status, kStatusNullObject, kImmediateTransferPath, kLineEventNoActionStream);
        break;
      }
      mActions->writeAction(nQVOBLA110::tSoftwareActionForIsDoneEvent{}, status);
      break;
    default:
      if (!mTracker.query(event)) setStatus(status, kStatusNotSupported, kImmediateTransferPath, kLineEventUnsupported);
      break;
  }
}

void tInputUserImmediateTransferSupervisor::abort(nQVTRAX100::tStatus2& /*status*/) { mAbortRequested.store(1); }

void tInputUserImmediateTransferSupervisor::finalize(nQVTRAX100::tStatus2& status) { _finalize(*this, status); }

nQVPLOV100::iInputStream* tInputUserImmediateTransferSupervisor::getStream(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  return this;
}

}  // namespace nQVTARNR100
