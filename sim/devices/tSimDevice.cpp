/*
 * Plays the hardware end of a device for the driver code above it. Register writes arrive through
 * hooks on the register files and actions through runAction, whose replies tell where the status
 * areas and the ring lie. Each counted clock fills one ring entry if credit allows, steps the
 * update counter, runs AI conversions and settles a pending output update, then stores the status
 * words in those areas. Clocks come from tick, called directly, from a yield hook or from a
 * background thread. The device's state is shared under mLock, which is recursive because a fault
 * that starts inside a clock calls the public setters.
 */
#include "sim/devices/tSimDevice.h"

#include <chrono>
#include <cstring>

#include "platform/kevau/threads.h"
#include "platform/traxu/tStatus2.h"
#include "sim/devices/simDigitalLines.h"
#include "sim/devices/simHostileFaults.h"

namespace nQVSIM000 {

namespace {
// Byte offsets divided by 4, because the areas are indexed by 32-bit word.
constexpr uint32_t kInputStatusWord = (tSimDevice::kStatusOffset + 4) / 4;
constexpr uint32_t kOutputStatusWord = (tSimDevice::kStatusOffset + 4) / 4;
constexpr uint32_t kUpdateCounterWord = (tSimDevice::kStatusOffset + 8) / 4;
constexpr uint32_t kToggleWord = 1;
constexpr int32_t kBadRequest = -50150;

// Copies the smaller of the two sizes, so a short block gets a cut reply and a long one keeps its
// old tail. A null block is allowed.
void putBytes(nQVOBLA100::tFixedSizeControlParameterBlock* out, const void* data, size_t size) {
  if (out == nullptr) return;
  std::memcpy(out->getBufferPtr(), data, size < out->getSize() ? size : out->getSize());
}
}  // namespace

// ---- resource -------------------------------------------------------------

void tSimMappedIOResource::bindTo(tSimDevice* device, tRegisterFile* registerBus, tRegisterFile* secondBus) noexcept {
  mDevice = device;
  mRegisterBus = registerBus;
  mSecondBus = secondBus;
}

void tSimMappedIOResource::sendAction(uint32_t code, nQVOBLA100::tFixedSizeControlParameterBlock* /*in*/,
                                      nQVOBLA100::tFixedSizeControlParameterBlock* out, nQVTRAX100::tStatus2& status) {
  // With a status that is already fatal the action does not reach the device, so it is not
  // recorded there either.
  if (status.isFatal()) return;
  mDevice->runAction(code, out, status);
}

nQVKORAR100::iRegisterBus* tSimMappedIOResource::getSecondBus(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // Only requests made with a non-fatal status count.
  ++mBusRequests;
  return mSecondBus;
}

nQVKORAR100::iRegisterBus* tSimMappedIOResource::getRegisterBus(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  ++mBusRequests;
  return mRegisterBus;
}

void* tSimMappedIOResource::___CPPKRLDynamicCast(const void* token) {
  // The supervisor interface is answered here with a pointer to that base subobject; other tokens
  // go to the tObject cast.
  if (token == &nQVKORAR100::iMappedIOSupervisor::___classID) {
    return static_cast<nQVKORAR100::iMappedIOSupervisor*>(this);
  }
  return nQVHUXO100::tObject::___CPPKRLCast(static_cast<nQVHUXO100::tObject*>(this), token);
}
const void* tSimMappedIOResource::___CPPKRLDynamicCast(const void* token) const {
  return const_cast<tSimMappedIOResource*>(this)->___CPPKRLDynamicCast(token);
}

// ---- device ---------------------------------------------------------------

tSimDevice::tSimDevice(const tSimDeviceConfig& config)
    : mConfig(config),
      mRing(static_cast<size_t>(config.ringEntries) * (config.valuesPerSample * (config.ringWordBytes / 4u) + 1u), 0u) {
  mResources[kStreamCircuitResource].bindTo(this, &streamCircuit, &streamCircuit);
  mResources[kAIResource].bindTo(this, &ai, &aiFifo);
  // On the AO-only family the AO block's second bus is the family FPGA.
  mResources[kAOResource].bindTo(this, &ao, config.aoOnlyFamily ? &fpga : &ao);
  mResources[kDIResource].bindTo(this, &di, &di);
  mResources[kDOResource].bindTo(this, &doBlock, &doBlock);
  mResources[kOutputTimerResource].bindTo(this, &outputTimer, &outputTimer);
  mResources[kFPGAResource].bindTo(this, &fpga, &fpga);
  // The control resource has no register file of its own: its accesses reach the output timer's
  // and stream circuit's files, with their hooks and logs.
  mResources[kControlResource].bindTo(this, &outputTimer, &streamCircuit);
  _installHooks();
  // An onset of 0 applies the fault now; any other value leaves it to _tickLocked.
  mHostileOnset = hostileFault() != tHostileFault::none ? hostileFaultOnset() : 0;
  if (mHostileOnset == 0) _applyHostileFault();
}

tSimDevice::~tSimDevice() {
  // The clock thread and the yield hook both call tick on this object, so both must end before the
  // members are destroyed.
  stopBackgroundClock();
  tickOnYield(0);
}

void tSimDevice::_installHooks() {
  // A write here returns ring bytes to the device. The sum is made in 64 bits so it cannot wrap,
  // then capped at the ring's size.
  streamCircuit.onWrite(0x810, [this](uint32_t value, uint8_t) {
    std::lock_guard<std::recursive_mutex> guard(mLock);
    const uint64_t credit = static_cast<uint64_t>(mCredit) + value;
    mCredit = credit > ringBytes() ? ringBytes() : static_cast<uint32_t>(credit);
  });
  ai.onWrite(0x40, [this](uint32_t value, uint8_t) {
    std::lock_guard<std::recursive_mutex> guard(mLock);
    // Either of the two bits strobes one conversion; other values only get stored.
    if ((value & 0x40001u) != 0) _convertLocked();
  });
  ai.onRead(0x40, [this](uint8_t) {
    std::lock_guard<std::recursive_mutex> guard(mLock);
    return (mAIFifo.empty() ? 0x1000u : 0u) | mAIStatusBits;
  });
  aiFifo.onRead(0, [this](uint8_t) {
    std::lock_guard<std::recursive_mutex> guard(mLock);
    // An empty FIFO reads 0, which a sample can also be; only bit 0x1000 of the AI register 0x40
    // tells them apart.
    if (mAIFifo.empty()) return 0u;
    const uint32_t v = mAIFifo.front();
    mAIFifo.pop_front();
    return v;
  });
  for (uint32_t i = 0; i < 16; ++i) {
    ao.onWrite(4 * i, [this, i](uint32_t value, uint8_t) {
      std::lock_guard<std::recursive_mutex> guard(mLock);
      // On the AO-only family register 0 asks for an update instead of setting DAC 0.
      if (mConfig.aoOnlyFamily && i == 0) {
        mUpdatePending = true;  // taken at the next sample clock
      } else {
        mDacs[i] = value;
      }
    });
  }
  outputTimer.onWrite(0x28, [this](uint32_t value, uint8_t) {
    std::lock_guard<std::recursive_mutex> guard(mLock);
    // Acknowledge bits: 0x10000 clears status bit 0x4 and 0x20000000 clears 0x8. Held bits are put
    // back at once, so acknowledging them has no lasting effect.
    if ((value & 0x10000u) != 0) mOutputStatus &= ~0x4u;
    if ((value & 0x20000000u) != 0) mOutputStatus &= ~0x8u;
    mOutputStatus |= mHeldOutputStatus;
    _store(mOutputArea[kOutputStatusWord], mOutputStatus);
  });
  di.onRead(0, [this](uint8_t) {
    std::lock_guard<std::recursive_mutex> guard(mLock);
    return _diLinesLocked();
  });
  // A write to either offset replaces all the output lines.
  for (uint32_t offset : {0x04u, 0x1Cu}) {
    doBlock.onWrite(offset, [this](uint32_t value, uint8_t) {
      std::lock_guard<std::recursive_mutex> guard(mLock);
      mOutputLines = value;
    });
  }
  // The last of these registers is 0x30 + 4 * 63 = 0x12C, just below the toggle registers at
  // 0x130.
  for (uint32_t i = 0; i < 64; ++i) {
    fpga.onWrite(0x30 + 4 * i, [this, i](uint32_t value, uint8_t) {
      std::lock_guard<std::recursive_mutex> guard(mLock);
      mDacs[i] = value;
    });
  }
  for (uint32_t b = 0; b < 16; ++b) {
    fpga.onWrite(0x130 + 4 * b, [this](uint32_t value, uint8_t) {
      std::lock_guard<std::recursive_mutex> guard(mLock);
      if (!_acknowledgeLocked()) return;
      // Each 1 bit written flips its toggle bit: 0x0005 onto 0x0001 leaves 0x0004. Without an
      // acknowledgement the word stays as it was, which is how the driver side sees a missing
      // update.
      mToggle = static_cast<uint16_t>(mToggle ^ (value & 0xFFFFu));
      _store(mOutputArea[kToggleWord], mToggle);
    });
  }
  fpga.onWrite(0x4000, [this](uint32_t value, uint8_t) {
    std::lock_guard<std::recursive_mutex> guard(mLock);
    // Kept twice: mFpgaFifo is emptied by the next update, while the log goes on growing for
    // fpgaFifoWrites.
    mFpgaFifo.push_back(static_cast<uint16_t>(value));
    mFpgaFifoLog.push_back(static_cast<uint16_t>(value));
  });
}

size_t tSimDevice::totalAccesses() const {
  size_t n = 0;
  for (const tRegisterFile* f : registerFiles) n += f->accessCount();
  return n;
}

void tSimDevice::clearLogs() {
  for (tRegisterFile* f : registerFiles) f->clearLog();
}

void tSimDevice::setLogging(bool on) {
  for (tRegisterFile* f : registerFiles) f->setLogging(on);
}

void tSimDevice::tick(uint32_t clocks) {
  // Held over the whole batch, so no other thread's locked access falls between its clocks.
  std::lock_guard<std::recursive_mutex> guard(mLock);
  for (uint32_t i = 0; i < clocks; ++i) _tickLocked();
}

void tSimDevice::_tickLocked() {
  // A fault with an onset begins on the clock after it.
  if (mTicks.fetch_add(1) == mHostileOnset && mHostileOnset != 0) _applyHostileFault();
  // A missed clock changes no counter, ring entry or status word, though it has already advanced
  // mTicks.
  if (mMissedClocks > 0) {
    --mMissedClocks;
    return;
  }
  if (mDigitalClockRunning) mInputLines = drivenLineState(++mDigitalClocks);
  _inputClockLocked();
  // output timer
  mUpdateCount = (mUpdateCount + 1) & 0xFFu;
  if (mAIClockRunning) _convertLocked();
  // The pending test comes first so that an acknowledgement is spent only when an update waits. A
  // refused update stays pending and is tried again on the next clock.
  if (mUpdatePending && _acknowledgeLocked()) {
    mUpdatePending = false;
    mToggle = static_cast<uint16_t>(mToggle ^ 1u);
    // FIFO entries go to the DACs in order from channel 0; entries past the 64th are dropped by
    // the clear.
    for (size_t c = 0; c < mFpgaFifo.size() && c < 64; ++c) mDacs[c] = mFpgaFifo[c];
    mFpgaFifo.clear();
    _store(mOutputArea[kToggleWord], mToggle);
  }
  _store(mOutputArea[kOutputStatusWord], mOutputStatus);
  _store(mOutputArea[kUpdateCounterWord], mUpdateCount);
}

void tSimDevice::_convertLocked() {
  // A starved conversion does not advance the conversion number, so the values continue without a
  // gap afterwards.
  if (mAIStarved) return;
  ++mAIConversions;
  for (uint32_t c = 0; c < mConfig.aiChannels; ++c) mAIFifo.push_back(conversionValue(mAIConversions, c));
}

// Spends one acknowledgement from the budget: a count of 2 lets two updates through and refuses
// the third. The count 0xFFFFFFFF means no limit and is not decremented.
bool tSimDevice::_acknowledgeLocked() {
  if (mUpdateNeverAcknowledged || mUpdatesAcknowledged == 0) return false;
  if (mUpdatesAcknowledged != 0xFFFFFFFFu) --mUpdatesAcknowledged;
  return true;
}

uint32_t tSimDevice::conversionValue(uint64_t conversion, uint32_t c) const {
  if (!mConfig.analogWaveform) return sampleValue(conversion, c);
  // Scan positions past the table use the index just beyond the last waveform channel, so
  // scanChannels is not read out of bounds.
  const uint32_t channel = c < kSimAIWaveformChannels ? mConfig.scanChannels[c] : kSimAIWaveformChannels;
  const int16_t code = simAIConversionCode(channel, conversion, mConfig.sampleClockHz, mConfig.aiRangeHigh);
  // The cast through 16 bits stops sign extension: code -1 becomes 0x0000FFFF.
  return static_cast<uint16_t>(code);
}

void tSimDevice::_inputClockLocked() {
  // A tag held back on the previous clock is delivered before this clock's entry is made, so a
  // late tag comes one counted clock late.
  if (mPendingTagIndex >= 0) {
    _store(mRing[static_cast<size_t>(mPendingTagIndex)], mPendingTag);
    mPendingTagIndex = -1;
  }
  // Counts down in 24 bits: the first clock after a reset gives 0xFFFFFF. The top byte stays free
  // for the error bits that are ORed in below.
  mCount = (mCount - 1u) & 0xFFFFFFu;
  const uint32_t vps = mConfig.valuesPerSample;
  const uint32_t wordWords = mConfig.ringWordBytes / 4u;
  const uint32_t payloadWords = vps * wordWords;
  // Four values in 8-byte ring words make 8 payload words, so an entry takes 8 * 4 + 4 = 36 bytes
  // with its tag.
  const uint32_t entryBytes = payloadWords * 4u + 4u;
  if (mCredit >= entryBytes && mConfig.ringEntries > 0) {
    mCredit -= entryBytes;
    ++mSamplesMade;
    const size_t base = static_cast<size_t>(mWriteIndex) * (payloadWords + 1u);
    for (uint32_t c = 0; c < vps; ++c) {
      const size_t word = base + static_cast<size_t>(c) * wordWords;
      _store(mRing[word], mDigitalClockRunning ? _diLinesLocked() : conversionValue(mSamplesMade, c));
      // The value fills only the first 32 bits of a wider ring word; the rest gets the fixed
      // marker.
      for (uint32_t h = 1; h < wordWords; ++h) _store(mRing[word + h], kRingWordHighHalf);
    }
    // The tag is the entry's last word and is stored after the payload, so a reader that waits for
    // the tag finds the values in place. A late tag takes precedence over one that never arrives.
    if (mLateTag) {
      mPendingTagIndex = static_cast<int64_t>(base + payloadWords);
      mPendingTag = mCount;
    } else if (!mTagNeverArrives) {
      _store(mRing[base + payloadWords], mCount);
    }
    mWriteIndex = (mWriteIndex + 1u) % mConfig.ringEntries;
  } else {
    // Without credit for a whole entry the sample is lost and the write index stays. The bit then
    // remains set until _resetStreamLocked clears it, even if credit returns.
    mErrorBits |= kOverflowBit;
  }
  _store(mInputArea[kInputStatusWord], mCount | mErrorBits | mForcedErrorBits);
}

// Puts the stream back to its start with full credit. Forced error bits survive, as they belong to
// an injected fault and not to the stream.
void tSimDevice::_resetStreamLocked() {
  mCount = 0;
  // The zero test avoids a modulo by zero for a device without a ring.
  mWriteIndex = mConfig.ringEntries > 0 ? mFirstEntryIndex % mConfig.ringEntries : 0;
  mCredit = ringBytes();
  mErrorBits = 0;
  // A tag still held back from the old stream would otherwise land in the cleared ring.
  mPendingTagIndex = -1;
  for (uint32_t& w : mRing) _store(w, 0);
  _store(mInputArea[kInputStatusWord], mForcedErrorBits);
}

void tSimDevice::_yieldHook(void* self) {
  auto* device = static_cast<tSimDevice*>(self);
  device->tick(device->mTicksPerYield);
}

void tSimDevice::tickOnYield(uint32_t clocks) {
  // The old hook goes before the new one is added, so repeated calls leave at most one; 0 leaves
  // none.
  if (mTicksPerYield != 0) nQVKEVA100::removeYieldHook(&tSimDevice::_yieldHook, this);
  mTicksPerYield = clocks;
  if (clocks != 0) nQVKEVA100::addYieldHook(&tSimDevice::_yieldHook, this);
}

void tSimDevice::startBackgroundClock(uint32_t periodMicroseconds) {
  // An earlier thread must be joined first: assigning to a joinable std::thread ends the program.
  stopBackgroundClock();
  // Set before the thread starts, or its loop could see false and end at once.
  mClockRunning = true;
  mClockThread = std::thread([this, periodMicroseconds] {
    while (mClockRunning.load()) {
      tick(1);
      // The sleep comes on top of the tick's own time, so the period is a lower bound.
      std::this_thread::sleep_for(std::chrono::microseconds(periodMicroseconds));
    }
  });
}

void tSimDevice::stopBackgroundClock() {
  mClockRunning = false;
  // Must not be called with mLock held: the thread may be waiting for it in tick, and the join
  // would never return.
  if (mClockThread.joinable()) mClockThread.join();
}

// ---- faults ---------------------------------------------------------------

void tSimDevice::setInputErrorBits(uint32_t bits) {
  std::lock_guard<std::recursive_mutex> guard(mLock);
  // Only the top byte can be forced; the lower 24 bits carry the sample count.
  mForcedErrorBits = bits & 0xFF000000u;
  _store(mInputArea[kInputStatusWord], mCount | mErrorBits | mForcedErrorBits);
}
void tSimDevice::setTagNeverArrives(bool on) {
  std::lock_guard<std::recursive_mutex> guard(mLock);
  mTagNeverArrives = on;
}
void tSimDevice::setLateTag(bool on) {
  std::lock_guard<std::recursive_mutex> guard(mLock);
  mLateTag = on;
}
void tSimDevice::setMissedClocks(uint32_t clocks) {
  std::lock_guard<std::recursive_mutex> guard(mLock);
  mMissedClocks = clocks;
}
void tSimDevice::raiseOutputStatus(uint32_t bits) {
  std::lock_guard<std::recursive_mutex> guard(mLock);
  // Bits raised here last until acknowledged through output timer register 0x28, unlike those of
  // holdOutputStatus.
  mOutputStatus |= bits;
  _store(mOutputArea[kOutputStatusWord], mOutputStatus);
}
void tSimDevice::holdOutputStatus(uint32_t bits) {
  std::lock_guard<std::recursive_mutex> guard(mLock);
  // Replaces the held set. Passing 0 stops the bits from coming back, but those already up stay
  // until acknowledged.
  mHeldOutputStatus = bits;
  mOutputStatus |= bits;
  _store(mOutputArea[kOutputStatusWord], mOutputStatus);
}
void tSimDevice::setUpdateNeverAcknowledged(bool on) {
  std::lock_guard<std::recursive_mutex> guard(mLock);
  mUpdateNeverAcknowledged = on;
}
void tSimDevice::setUpdatesAcknowledged(uint32_t count) {
  std::lock_guard<std::recursive_mutex> guard(mLock);
  mUpdatesAcknowledged = count;
}
void tSimDevice::setAIClockRunning(bool on) {
  std::lock_guard<std::recursive_mutex> guard(mLock);
  mAIClockRunning = on;
}
void tSimDevice::setAIStatusBits(uint32_t bits) {
  std::lock_guard<std::recursive_mutex> guard(mLock);
  mAIStatusBits = bits;
}
void tSimDevice::setAIConversionsProduceNothing(bool on) {
  std::lock_guard<std::recursive_mutex> guard(mLock);
  mAIStarved = on;
}
void tSimDevice::setActionReply(uint32_t code, std::vector<uint8_t> bytes) {
  std::lock_guard<std::recursive_mutex> guard(mLock);
  // Replaces only the bytes of the reply; the action's own effects, such as the stream reset,
  // still happen.
  mReplies[code] = std::move(bytes);
}
void tSimDevice::setFirstEntryIndex(uint32_t index) {
  std::lock_guard<std::recursive_mutex> guard(mLock);
  // Takes effect at the next stream reserve, not in a running stream.
  mFirstEntryIndex = index;
}
void tSimDevice::setActionResult(uint32_t code, int32_t statusCode) {
  std::lock_guard<std::recursive_mutex> guard(mLock);
  mResults[code] = statusCode;
}
void tSimDevice::setAllActionsResult(int32_t statusCode) {
  std::lock_guard<std::recursive_mutex> guard(mLock);
  // Takes precedence over the results set per code; 0 lifts it.
  mAllActionsResult = statusCode;
}

// Runs under mLock when a clock starts the fault and without it from the constructor; the setters
// take the lock themselves in both cases.
void tSimDevice::_applyHostileFault() {
  switch (hostileFault()) {
    case tHostileFault::missedClock:
      // No clock counts, and a strobed conversion is missed too.
      setMissedClocks(0xFFFFFFFFu);
      setAIConversionsProduceNothing(true);
      break;
    case tHostileFault::noAck:
      // Nothing the device is asked for is acknowledged: no ring entry gets
      // its tag, no update flips the toggle word, no conversion reaches the
      // AI FIFO.
      setTagNeverArrives(true);
      setUpdateNeverAcknowledged(true);
      setAIConversionsProduceNothing(true);
      break;
    case tHostileFault::errorBits:
      // The input status word's overflow bit, the input timer's overrun
      // bit, the output status word's late and missed bits.
      setInputErrorBits(kOverflowBit);
      setAIStatusBits(0x400);
      // Both bits, 0x4 and 0x8, are held and not just raised, so the driver's acknowledgement
      // cannot clear the fault.
      holdOutputStatus(0xC);
      break;
    case tHostileFault::controlError:
      setAllActionsResult(kSimHostileControlError);
      break;
    case tHostileFault::none:
      break;
  }
}

// ---- observation ----------------------------------------------------------

std::vector<uint32_t> tSimDevice::actions() const {
  std::lock_guard<std::recursive_mutex> guard(mLock);
  return mActions;
}
uint32_t tSimDevice::actionCount(uint32_t code) const {
  std::lock_guard<std::recursive_mutex> guard(mLock);
  uint32_t n = 0;
  for (uint32_t a : mActions) n += a == code ? 1 : 0;
  return n;
}
uint32_t tSimDevice::inputStatusWord() const {
  std::lock_guard<std::recursive_mutex> guard(mLock);
  // Built from the state and not read from the input area, with the same formula the clock stores.
  return mCount | mErrorBits | mForcedErrorBits;
}
uint32_t tSimDevice::outputStatusWord() const {
  std::lock_guard<std::recursive_mutex> guard(mLock);
  return mOutputStatus;
}
uint16_t tSimDevice::toggleWord() const {
  std::lock_guard<std::recursive_mutex> guard(mLock);
  return mToggle;
}
uint32_t tSimDevice::creditBytes() const {
  std::lock_guard<std::recursive_mutex> guard(mLock);
  return mCredit;
}
uint32_t tSimDevice::dac(uint32_t channel) const {
  std::lock_guard<std::recursive_mutex> guard(mLock);
  return channel < 64 ? mDacs[channel] : 0;
}
uint32_t tSimDevice::lines() const {
  std::lock_guard<std::recursive_mutex> guard(mLock);
  return mOutputLines;
}
void tSimDevice::setDigitalClockRunning(bool on) {
  std::lock_guard<std::recursive_mutex> guard(mLock);
  mDigitalClockRunning = on;
}
void tSimDevice::setInputLines(uint32_t lines) {
  std::lock_guard<std::recursive_mutex> guard(mLock);
  // While the digital clock runs, the next counted clock overwrites these lines.
  mInputLines = lines;
}
uint32_t tSimDevice::fifoDepth() const {
  std::lock_guard<std::recursive_mutex> guard(mLock);
  return static_cast<uint32_t>(mAIFifo.size());
}
std::vector<uint16_t> tSimDevice::fpgaFifoWrites() const {
  std::lock_guard<std::recursive_mutex> guard(mLock);
  return mFpgaFifoLog;
}

// ---- actions --------------------------------------------------------------

void tSimDevice::runAction(uint32_t code, nQVOBLA100::tFixedSizeControlParameterBlock* out,
                           nQVTRAX100::tStatus2& status) {
  std::lock_guard<std::recursive_mutex> guard(mLock);
  // Recorded before any result is forced, so actions and actionCount include failed ones.
  mActions.push_back(code);
  if (mAllActionsResult != 0) {
    nQVTRAX100::recordPlatformStatus(status, mAllActionsResult, "qvkorau", "mappedIO", 0);
    return;
  }
  // A code with a forced result stops here: no stream reset, and the reply block is left
  // untouched.
  if (auto r = mResults.find(code); r != mResults.end()) {
    nQVTRAX100::recordPlatformStatus(status, r->second, "qvkorau", "mappedIO", 0);
    return;
  }
  uint8_t reply[28] = {};
  size_t size = 0;
  switch (code) {
    case nQVKORAR100::kActionStreamReserve: {
      // Reset before the reply is built, so the caller starts on a cleared ring with full credit.
      _resetStreamLocked();
      const uint64_t base = inputAreaBase();
      const uint32_t offset = kStatusOffset;
      const uint64_t ring = ringAddress();
      const uint32_t bytes = ringBytes();
      // The reply holds the area's base in bytes 0-7, the status offset in 12-15, the ring address
      // in 16-23 and its size in 24-27; bytes 8-11 stay zero.
      std::memcpy(reply, &base, 8);
      std::memcpy(reply + 12, &offset, 4);
      std::memcpy(reply + 16, &ring, 8);
      std::memcpy(reply + 24, &bytes, 4);
      size = 28;
      break;
    }
    case nQVKORAR100::kActionOutputReserve: {
      const uint64_t base = outputAreaBase();
      const uint32_t offset = kStatusOffset;
      std::memcpy(reply, &base, 8);
      std::memcpy(reply + 12, &offset, 4);
      size = 16;
      // The present values go into the area at once, so a reader has a valid toggle word to
      // compare with before the first clock.
      _store(mOutputArea[kToggleWord], mToggle);
      _store(mOutputArea[kOutputStatusWord], mOutputStatus);
      _store(mOutputArea[kUpdateCounterWord], mUpdateCount);
      break;
    }
    // These succeed without changing the device, and their reply is empty unless setActionReply
    // gave one.
    case nQVKORAR100::kActionStreamRelease:
    case nQVKORAR100::kActionInputTimeout:
    case nQVKORAR100::kActionOutputRelease:
      break;
    default:
      // An unknown code is refused before the replies are looked up, so setActionReply cannot make
      // it succeed.
      nQVTRAX100::recordPlatformStatus(status, kBadRequest, "qvkorau", "mappedIO", 0);
      return;
  }
  if (auto r = mReplies.find(code); r != mReplies.end()) {
    putBytes(out, r->second.data(), r->second.size());
    return;
  }
  putBytes(out, reply, size);
}

}  // namespace nQVSIM000
