/*
 * Plays the meter behind the runtime primitive: tests set a reading, queue raw frames or plan
 * failures, and control() answers each reading request from that state. Setters and observers take
 * the same mutex as control(), so tests may drive the model from another thread. A request passes
 * through the checks in a fixed order: block sizes, refusal of everything, the one planned
 * failure, time-out, queued frames, and last the frame built from the model's reading.
 */
#include "sim/devices/tSimMeter.h"

#include <cstring>

#include "platform/traxu/tStatus2.h"
#include "sim/devices/simHostileFaults.h"

namespace nQVSIM000 {

tSimMeter::tSimMeter() {
  switch (hostileFault()) {
    case tHostileFault::missedClock:
    case tHostileFault::noAck:
      mTimesOut = true;
      break;
    case tHostileFault::errorBits:
      mForcedOverrange = true;
      break;
    case tHostileFault::controlError:
      mRefuseAll = kSimHostileControlError;
      break;
    case tHostileFault::none:
      break;
  }
}

// Out-of-range arguments are folded, not refused: digits 12345 is kept as 2345, and range 0x12 as
// 2.
void tSimMeter::setReading(char function, uint32_t range, uint32_t digits, bool negative, bool overrange) {
  std::lock_guard<std::mutex> g(mMutex);
  mFunction = function;
  mRange = range & 0x0F;
  mDigits = digits % 10000;
  mNegative = negative;
  mOverrange = overrange;
}

tSimMeter::tFrame tSimMeter::frame() const {
  std::lock_guard<std::mutex> g(mMutex);
  tFrame f{};
  f[0] = static_cast<uint8_t>(0x30 + mRange);
  uint32_t d = mDigits;
  // Fills from the last digit backwards, so small numbers get leading zeros: 57 gives "0057".
  for (int i = 4; i >= 1; --i) {
    f[static_cast<size_t>(i)] = static_cast<uint8_t>('0' + d % 10);
    d /= 10;
  }
  f[5] = static_cast<uint8_t>(mFunction);
  // The flags add up: a negative reading in overrange gives 0x35. The forced flag is kept apart
  // from mOverrange, so setReading() cannot clear it.
  f[6] = static_cast<uint8_t>(0x30 | (mOverrange || mForcedOverrange ? 0x01 : 0) | (mNegative ? 0x04 : 0));
  f[7] = '\r';
  f[8] = '\n';
  return f;
}

void tSimMeter::queueFrame(std::vector<uint8_t> bytes) {
  std::lock_guard<std::mutex> g(mMutex);
  mQueued.push_back(std::move(bytes));
}

void tSimMeter::setTimesOut(bool on) {
  std::lock_guard<std::mutex> g(mMutex);
  mTimesOut = on;
}

void tSimMeter::failControl(uint32_t number, int32_t code) {
  std::lock_guard<std::mutex> g(mMutex);
  mFailNumber = number;
  mFailCode = code;
}

void tSimMeter::onControl(std::function<void()> action) {
  std::lock_guard<std::mutex> g(mMutex);
  mOnControl = std::move(action);
}

std::vector<uint32_t> tSimMeter::waits() const {
  std::lock_guard<std::mutex> g(mMutex);
  return mWaits;
}

uint32_t tSimMeter::controls() const {
  std::lock_guard<std::mutex> g(mMutex);
  return mControls;
}

bool tSimMeter::refusedControl(uint32_t& code) const {
  std::lock_guard<std::mutex> g(mMutex);
  code = mRefusedCode;
  return mRefused;
}

void tSimMeter::control(uint32_t code, nQVOBLA100::tFixedSizeControlParameterBlock* in,
                        nQVOBLA100::tFixedSizeControlParameterBlock* out, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  std::function<void()> action;
  {
    std::lock_guard<std::mutex> g(mMutex);
    action = mOnControl;
  }
  // Called on a copy and without the lock, so the action may call the meter's own setters. What it
  // sets already counts for this control.
  if (action) action();
  // frame() takes the non-recursive mutex itself, so it must run before the lock below.
  const tFrame modelFrame = frame();
  std::lock_guard<std::mutex> g(mMutex);
  // Counts refused and unknown controls too, which matters for the number given to failControl().
  ++mControls;
  if (code != kReadingControl || in == nullptr || in->getSize() != 4 || out == nullptr ||
      out->getSize() != kFrameBytes) {
    nQVTRAX100::recordPlatformStatus(status, kStatusUnknownControl, "qvsim", "simMeter", __LINE__);
    mRefused = true;
    mRefusedCode = code;
    return;
  }
  uint32_t wait = 0;
  std::memcpy(&wait, in->getBufferPtr(), 4);
  mWaits.push_back(wait);
  if (mRefuseAll != 0) {
    nQVTRAX100::recordPlatformStatus(status, mRefuseAll, "qvsim", "simMeter", __LINE__);
    mRefused = true;
    mRefusedCode = code;
    return;
  }
  if (mFailNumber != 0 && mControls == mFailNumber) {
    nQVTRAX100::recordPlatformStatus(status, mFailCode, "qvsim", "simMeter", __LINE__);
    // Only a negative code counts as a refusal. Any other code still ends the control without
    // filling the out block.
    if (mFailCode < 0) {
      mRefused = true;
      mRefusedCode = code;
    }
    return;
  }
  // Tested before the queue, so a timed-out control uses up no queued frame.
  if (mTimesOut) {
    nQVTRAX100::recordPlatformStatus(status, kStatusMeterTimedOut, "qvsim", "simMeter", __LINE__);
    return;
  }
  if (!mQueued.empty()) {
    const std::vector<uint8_t> bytes = std::move(mQueued.front());
    mQueued.pop_front();
    // A short frame leaves the rest of the out block as the caller passed it; bytes past the
    // eleventh are dropped.
    for (size_t i = 0; i < bytes.size() && i < kFrameBytes; ++i) out->getBufferPtr()[i] = bytes[i];
    return;
  }
  std::memcpy(out->getBufferPtr(), modelFrame.data(), kFrameBytes);
}

void* tSimMeter::___CPPKRLDynamicCast(const void* token) {
  if (token == &nQVOBLA100::iRuntimePrimitive::___classID) return static_cast<nQVOBLA100::iRuntimePrimitive*>(this);
  return nQVHUXO100::tObject::___CPPKRLCast(static_cast<nQVHUXO100::tObject*>(this), token);
}
const void* tSimMeter::___CPPKRLDynamicCast(const void* token) const {
  return const_cast<tSimMeter*>(this)->___CPPKRLDynamicCast(token);
}

}  // namespace nQVSIM000
