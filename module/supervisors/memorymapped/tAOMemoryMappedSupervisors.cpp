/*
 * Writes analog output samples straight to the channels' direct data registers, with one shared
 * life cycle and two write paths. Reserve builds the register map through a hook of the derived
 * class and collects one register per configured channel; write then sends each sample to those
 * registers in order. The timing ASIC path ends there. The other path also strobes the selected
 * banks and waits for a status word to toggle before it counts the sample, so it needs event 1 to
 * set up that word first. Bind must precede reserve, and unreserve drops the map and the register
 * list together.
 */
#include "module/supervisors/memorymapped/tAOMemoryMappedSupervisors.h"

#include <cstring>

#include "module/runtime/registration/tokenCast.h"
#include "module/supervisors/common.h"
#include "module/supervisors/sourcePaths.h"

// Report lines.
namespace {
// The shared code reports these numbers with mPath, which each derived constructor supplies, so a
// report shows which of the two classes failed.
constexpr uint32_t kLineUnbufferedOperation = 28;
constexpr uint32_t kLineInitializeActionStream = 43;
constexpr uint32_t kLineSettingsClass = 53;
constexpr uint32_t kLineSettingsChannels = 57;
constexpr uint32_t kLineBindChannels = 68;
constexpr uint32_t kLineBindNoAOResource = 74;
constexpr uint32_t kLineBindAOClass = 77;
constexpr uint32_t kLineReserveChannels = 91;
constexpr uint32_t kLineReserveUnbound = 95;
constexpr uint32_t kLineReserveChannelList = 104;
constexpr uint32_t kLineEventUnsupported = 142;
constexpr uint32_t kLineEventNoActionStream = 153;
constexpr uint32_t kLineKORAMap = 196;
constexpr uint32_t kLineKORAWriteUnreserved = 207;
constexpr uint32_t kLineKORAWriteAborted = 217;
constexpr uint32_t kLineDunmarMap = 230;
constexpr uint32_t kLineBankCount = 248;
constexpr uint32_t kLineNoBankSelected = 258;
constexpr uint32_t kLineStartReserveAction = 267;
constexpr uint32_t kLineStartPushedAddress = 273;
constexpr uint32_t kLineStartPushHelper = 277;
constexpr uint32_t kLineStopReleaseAction = 288;
constexpr uint32_t kLineDunmarWriteNotStarted = 299;
constexpr uint32_t kLineDunmarWriteTimedOut = 320;
constexpr uint32_t kLineDunmarWriteAborted = 326;
}  // namespace

namespace nQVTARNR100 {

using nQVKOALA_1_0::setStatus;

QV_REGISTER_CLASS(nQVTARNR100::tKORAAOMemoryMappedSupervisor, "nQVTARNR100::tKORAAOMemoryMappedSupervisor",
                  QV_MODULE_BASES(),
                  (QV_PLATFORM_BASES(nQVPLOV100::iOutputStream, nQVPLOV100::iOutputStreamPrimitiveSupervisor)));
QV_REGISTER_CLASS(nQVTARNR100::tDunmarAOMemoryMappedSupervisor, "nQVTARNR100::tDunmarAOMemoryMappedSupervisor",
                  QV_MODULE_BASES(),
                  (QV_PLATFORM_BASES(nQVPLOV100::iOutputStream, nQVPLOV100::iOutputStreamPrimitiveSupervisor)));

namespace {}

// ---- shared -------------------------------------------------------------------

tAOMemoryMappedSupervisorBase::~tAOMemoryMappedSupervisorBase() { deleteMap(mMap); }

void tAOMemoryMappedSupervisorBase::unsupportedOperation1(nQVTRAX100::tStatus2& status) {
  setStatus(status, kStatusOutputNeedsBuffer, mPath, kLineUnbufferedOperation);
}

void tAOMemoryMappedSupervisorBase::initialize(nQVOBLA100::iPrimitiveSettings* settings,
                                               nQVOBLA100::iRunContext* runContext, nQVTRAX100::tStatus2& status) {
  _step(nQVPUNT100::kEventInitialize, status, [&] {
    _initializeStream(runContext, status);
    // Without an action stream initialization stops here and the settings are not applied.
    auto* actions = softwareActionStream(runContext, status, mPath, kLineInitializeActionStream);
    if (actions == nullptr) return;
    mActions = actions;
    setSettings(settings, status);
  });
}

void tAOMemoryMappedSupervisorBase::setSettings(nQVOBLA100::iPrimitiveSettings* settings,
                                                nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  auto* given = castSettings<tAORefactorMemoryMappedSettings>(settings, status, mPath, kLineSettingsClass);
  if (given == nullptr) return;
  mSettings = *given;
  // The assignment copies the channel list, which needs memory. The result can only be checked
  // afterwards, and bind and reserve check it again before relying on the list.
  if (mSettings.record.channels.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, mPath, kLineSettingsChannels);
    return;
  }
  mSoftwareActionDisabled = mSettings.record.softwareActionDisabled;
}

void tAOMemoryMappedSupervisorBase::bindResource(nQVOBLA100::iResourceProvider* provider,
                                                 nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  tTrackerScope scope(mTracker, nQVPUNT100::kEventBindResource, status);
  if (mSettings.record.channels.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, mPath, kLineBindChannels);
    return;
  }
  const uint32_t index = mSettings.record.mappedIOPrimitiveID;
  // A missing ID or a null provider is treated like a resource that was not found.
  nQVHUXO100::tObject* ao = index != kNoIndex && provider != nullptr ? provider->getResource(index, status) : nullptr;
  if (ao == nullptr) {
    setStatus(status, kStatusInternalError, mPath, kLineBindNoAOResource);
    return;
  }
  mAO = castMappedIO(ao, status, mPath, kLineBindAOClass);
  // The hook runs only once the AO resource is accepted. By then the provider is known not to be
  // null, and the override that uses it does not check again.
  if (mAO != nullptr) _bindControl(provider, status);
}

void tAOMemoryMappedSupervisorBase::prepare(nQVTRAX100::tStatus2& status) {
  // Unprepare undoes this with the same stream and flag, so neither should change between the two
  // calls.
  _step(nQVPUNT100::kEventPrepare, status, [&] { armSoftwareActions(mActions, mSoftwareActionDisabled, status); });
}

void tAOMemoryMappedSupervisorBase::reserve(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  tTrackerScope scope(mTracker, nQVPUNT100::kEventReserve, status);
  if (mSettings.record.channels.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, mPath, kLineReserveChannels);
    return;
  }
  if (mAO == nullptr) {
    setStatus(status, kStatusNullObject, mPath, kLineReserveUnbound);
    return;
  }
  // A repeated reserve starts over. The register pointers come from the map, so the list has to be
  // emptied along with it.
  deleteMap(mMap);
  mChannelRegisters.clear();
  mMap = _buildMap(mAO->getRegisterBus(status), status);
  for (const uint32_t channel : mSettings.record.channels) {
    // This check also stops a failed map build from reaching _directData, which uses mMap.
    if (status.isFatal()) break;
    nQVREGS000::tRegister* reg = _directData(channel, status);
    // The list keeps the order of the settings, and that order fixes which value of a sample goes
    // to which channel.
    if (reg != nullptr && !mChannelRegisters.push_back(reg))
      setStatus(status, kStatusMemoryFull, mPath, kLineReserveChannelList);
  }
  // This comes after the map is built because the override takes its strobe register from it.
  _reserveBanks(status);
  // After a failure no map remains, so the null test in write also detects a reserve that did not
  // succeed.
  if (status.isFatal()) {
    mChannelRegisters.clear();
    deleteMap(mMap);
  }
}

void tAOMemoryMappedSupervisorBase::unreserve(nQVTRAX100::tStatus2& status) {
  _step(nQVPUNT100::kEventUnreserve, status, [&] {
    mChannelRegisters.clear();
    deleteMap(mMap);
  });
}

void tAOMemoryMappedSupervisorBase::unprepare(nQVTRAX100::tStatus2& status) {
  _step(nQVPUNT100::kEventUnprepare, status, [&] { disarmSoftwareActions(mActions, mSoftwareActionDisabled, status); });
}

void tAOMemoryMappedSupervisorBase::unbindResource(nQVTRAX100::tStatus2& status) {
  _step(nQVPUNT100::kEventUnbindResource, status, [&] { mAO = nullptr; });
}

void tAOMemoryMappedSupervisorBase::handleEvent(uint32_t event, nQVOBLA100::tFixedSizeControlParameterBlock* /*in*/,
                                                nQVOBLA100::tFixedSizeControlParameterBlock* /*out*/,
                                                nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  tTrackerScope scope(mTracker, event, status);
  // The tracker decides which events are acceptable. One that it accepts but the switch does not
  // name passes without any work.
  if (!mTracker.query(event)) {
    setStatus(status, kStatusInternalError, mPath, kLineEventUnsupported);
    return;
  }
  switch (event) {
    case 1:
      // An abort request left from an earlier run would otherwise end the first write at once.
      mAbortRequested.store(0);
      _onStart(status);
      break;
    case 3:
      // With software actions disabled, event 3 succeeds quietly, even if there is no action
      // stream.
      if (mSoftwareActionDisabled != 0) break;
      if (mActions == nullptr) {
        setStatus(status, kStatusNullObject, mPath, kLineEventNoActionStream);
        break;
      }
      mActions->writeAction(nQVOBLA110::tSoftwareActionForIsDoneEvent{}, status);
      break;
    case 4:
      _onStop(status);
      break;
    default:
      break;
  }
}

// This only raises a flag, which the write loops test between samples; the status is left alone.
void tAOMemoryMappedSupervisorBase::abort(nQVTRAX100::tStatus2& /*status*/) { mAbortRequested.store(1); }

void tAOMemoryMappedSupervisorBase::finalize(nQVTRAX100::tStatus2& status) { _finalize(*this, status); }

nQVPLOV100::iOutputStream* tAOMemoryMappedSupervisorBase::getStream(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  return this;
}

// Expects a reserved map and two bytes per channel at values. It stops at the first failed
// register write, so some channels may already hold the new sample.
void tAOMemoryMappedSupervisorBase::_writeSample(const uint8_t* values, nQVTRAX100::tStatus2& status) {
  nQVKORAR100::iRegisterBus* bus = mMap->getBus();
  const size_t count = mChannelRegisters.size();
  for (size_t c = 0; c < count && !status.isFatal(); ++c) {
    int16_t value = 0;
    // Copying the bytes avoids any demand on the alignment of the caller's buffer.
    std::memcpy(&value, values + 2 * c, 2);
    // The value is sign-extended to the register width: -2, stored as 0xFFFE, is written as
    // 0xFFFFFFFE.
    bus->write32(mChannelRegisters[c]->getBusOffset(), static_cast<uint32_t>(static_cast<int32_t>(value)), &status);
  }
}

// ---- timing ASIC ----------------------------------------------------------------

tKORAAOMemoryMappedSupervisor::tKORAAOMemoryMappedSupervisor() noexcept
    : tAOMemoryMappedSupervisorBase(kKORAMemoryMappedPath) {}

nQVREGS000::tRegisterMap* tKORAAOMemoryMappedSupervisor::_buildMap(nQVKORAR100::iRegisterBus* bus,
                                                                   nQVTRAX100::tStatus2& status) {
  return allocateObject<nQVKORA100::tAO>(status, mPath, kLineKORAMap, bus, &status);
}

nQVREGS000::tRegister* tKORAAOMemoryMappedSupervisor::_directData(uint32_t channel, nQVTRAX100::tStatus2& status) {
  // The cast holds because mMap is always built by this class's own _buildMap.
  return static_cast<nQVKORA100::tAO*>(mMap)->getDirectData(channel, &status);
}

// The timeout is not used because this path never waits for the hardware. The buffer must hold
// samples times channels 16-bit values.
uint32_t tKORAAOMemoryMappedSupervisor::write(uint32_t samples, uint32_t /*timeoutMs*/, const void* data,
                                              uint32_t /*unused*/, nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || samples == 0) return 0;
  if (mMap == nullptr) {
    setStatus(status, kStatusNullObject, mPath, kLineKORAWriteUnreserved);
    return 0;
  }
  const auto* values = static_cast<const uint8_t*>(data);
  // Samples are interleaved by channel. With 3 channels a sample takes 6 bytes, so sample 2 starts
  // at byte 12.
  const size_t sampleBytes = 2 * mChannelRegisters.size();
  uint32_t written = 0;
  while (written < samples && !status.isFatal() && !_aborted()) {
    _writeSample(values + sampleBytes * written, status);
    // A sample counts only when every register write of it succeeded.
    if (status.isFatal()) break;
    ++written;
  }
  // The count is still returned with the abort status, so the caller can tell how many samples
  // went out.
  if (_aborted()) setStatus(status, kStatusAborted, mPath, kLineKORAWriteAborted);
  return written;
}

// ---- AO-only family -------------------------------------------------------------

tDunmarAOMemoryMappedSupervisor::tDunmarAOMemoryMappedSupervisor() noexcept
    : tAOMemoryMappedSupervisorBase(kDunmarMemoryMappedPath) {}

tDunmarAOMemoryMappedSupervisor::~tDunmarAOMemoryMappedSupervisor() { freeObject(mHelper); }

nQVREGS000::tRegisterMap* tDunmarAOMemoryMappedSupervisor::_buildMap(nQVKORAR100::iRegisterBus* bus,
                                                                     nQVTRAX100::tStatus2& status) {
  return allocateObject<nQVTARNRLP100::tDunmar>(status, mPath, kLineDunmarMap, bus, &status);
}

nQVREGS000::tRegister* tDunmarAOMemoryMappedSupervisor::_directData(uint32_t channel, nQVTRAX100::tStatus2& status) {
  return static_cast<nQVTARNRLP100::tDunmar*>(mMap)->getDirectData(channel, &status);
}

void tDunmarAOMemoryMappedSupervisor::_bindControl(nQVOBLA100::iResourceProvider* provider,
                                                   nQVTRAX100::tStatus2& status) {
  // The bank resource is optional at bind time; without an ID mControl is null and bind does not
  // fail.
  mControl = mSettings.record.bankPrimitiveID != kNoIndex
                 ? provider->getResource(mSettings.record.bankPrimitiveID, status)
                 : nullptr;
}

void tDunmarAOMemoryMappedSupervisor::_reserveBanks(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  mBankMask = mSettings.record.bankMask;
  const uint32_t bankCount = mSettings.record.bankCount;
  mUpdateRegister = nullptr;
  // Checked before the loop so that the shift and the strobe lookup stay within the supported
  // banks.
  if (bankCount > kBanks) {
    setStatus(status, kStatusInternalError, mPath, kLineBankCount);
    return;
  }
  // One strobe register serves all selected banks: the lowest selected one. With mask 0b0110 and 4
  // banks it is that of bank 1, and write later puts the whole mask 0b0110 into it.
  for (uint32_t bank = 0; bank < bankCount; ++bank) {
    if ((mBankMask & (1u << bank)) != 0) {
      mUpdateRegister = static_cast<nQVTARNRLP100::tDunmar*>(mMap)->getSwUpdateStrobe(bank, &status);
      break;
    }
  }
  // Without a selected bank a write would strobe nothing and wait forever.
  if (mUpdateRegister == nullptr) setStatus(status, kStatusInternalError, mPath, kLineNoBankSelected);
}

void tDunmarAOMemoryMappedSupervisor::_onStart(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  // The output is reserved only when no helper exists. A further event 1 without a stop keeps the
  // helper and address and just renews the expected toggle state.
  if (mHelper == nullptr) {
    nQVOBLA100::tFixedSizeControlParameterBlock out(8, status);
    if (status.isFatal()) return;
    // Zeroing the block means that an answer that was never filled in reads as base 0 and is
    // rejected below.
    std::memset(out.getBufferPtr(), 0, 8);
    sendControlAction(mControl, nQVKORAR100::kActionOutputReserve, &out, status, mPath, kLineStartReserveAction);
    if (status.isFatal()) return;
    nQVOBLA100::tDelegatingControlParameterBlock cursor(&out);
    nQVTRAX100::tStatus2 local;
    const uint64_t base = cursor.readU64(local);
    // The base must be non-zero, a multiple of 4, and low enough that adding 4 does not wrap
    // around.
    if (base == 0 || (base & 3) != 0 || base + 4 < base) {
      setStatus(status, kStatusInternalError, mPath, kLineStartPushedAddress);
      return;
    }
    // The status word lies 4 bytes past the base, so a base of 0x1000 gives 0x1004.
    mPushedStatusAddress = base + 4;
    mHelper =
        allocateObject<nQVTARNP100::tDunmarStatusPushHelper>(status, mPath, kLineStartPushHelper, mPushedStatusAddress);
    if (mHelper == nullptr) return;
  }
  mHelper->toggleMask = mBankMask;
  // Each selected bank is expected to show the opposite of its present bit. With mask 0b0110 and a
  // present state of 0b0010, the expected state is 0b0100.
  mHelper->expectedToggle = static_cast<uint16_t>(mBankMask & ~mHelper->now());
}

void tDunmarAOMemoryMappedSupervisor::_onStop(nQVTRAX100::tStatus2& status) {
  mAbortRequested.store(0);
  if (mHelper == nullptr) return;
  nQVTRAX100::tStatus2 local;
  sendControlAction(mControl, nQVKORAR100::kActionOutputRelease, nullptr, local, mPath, kLineStopReleaseAction);
  // The release runs on a local status so that these two outcomes can be dropped; any other result
  // is handed to the caller's status.
  if (local.getCode() != kStatusAborted && local.getCode() != kStatusReleased) takeOver(status, local);
  mPushedStatusAddress = 0;
  // With the helper gone, write refuses to run and the next event 1 makes a new reservation.
  freeObject(mHelper);
}

uint32_t tDunmarAOMemoryMappedSupervisor::write(uint32_t samples, uint32_t timeoutMs, const void* data,
                                                uint32_t /*unused*/, nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || samples == 0) return 0;
  if (mMap == nullptr || mUpdateRegister == nullptr || mHelper == nullptr) {
    // Before event 1 there is no pushed word to wait on.
    setStatus(status, kStatusNullObject, mPath, kLineDunmarWriteNotStarted);
    return 0;
  }
  // The timer record is a member and still holds the previous call's state, so it is cleared
  // before it is used again.
  mDeadline.start = 0;
  mDeadline.accumulated = 0;
  mDeadline.running = 0;
  setTimerTimeout(mDeadline, timeoutMs, &status);
  int32_t code = 0;
  // The timer starts once, before the loop, so the timeout covers the whole call and not each
  // sample. With 100 ms and 10 samples, all ten share the 100 ms.
  startTimer(mDeadline, &code);
  nQVKORAR100::iRegisterBus* bus = mMap->getBus();
  const uint32_t strobeOffset = mUpdateRegister->getBusOffset();
  const auto* values = static_cast<const uint8_t*>(data);
  const size_t sampleBytes = 2 * mChannelRegisters.size();
  uint32_t written = 0;
  while (written < samples && !status.isFatal() && !_aborted()) {
    _writeSample(values + sampleBytes * written, status);
    // A sample whose values did not all reach their registers is neither
    // strobed nor counted.
    if (status.isFatal()) break;
    // The strobe must follow the data writes, so that every channel of the sample is in its
    // register when the update is triggered.
    bus->write32(strobeOffset, mBankMask, &status);
    if (status.isFatal()) break;
    // The state is tested once before the clock is consulted, so an update that is already
    // acknowledged counts even with no time left.
    bool acknowledged = mHelper->ready();
    while (!acknowledged && remainingTime(mDeadline) != 0) acknowledged = mHelper->ready();
    if (!acknowledged) {
      setStatus(status, kStatusTimeout, mPath, kLineDunmarWriteTimedOut);
      break;
    }
    ++written;
    // Each update toggles the status bits, so the next sample has to wait for the opposite state.
    // Without the flip, the old state would pass as its acknowledgement.
    mHelper->flip();
  }
  if (_aborted()) setStatus(status, kStatusAborted, mPath, kLineDunmarWriteAborted);
  return written;
}

}  // namespace nQVTARNR100
