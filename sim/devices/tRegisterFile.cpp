/*
 * The public reads and writes of each width funnel into _read and _write, which share the value
 * map, the hook maps, the log and a one-shot failure under one mutex. Both copy the hook out under
 * the lock and call it after release, so a hook may use this same register file without deadlock.
 * A write is logged before its hook runs, a read after its hook has answered.
 */
#include "sim/devices/tRegisterFile.h"

#include "platform/traxu/tStatus2.h"

namespace nQVSIM000 {

namespace {
// Width 32 is kept apart because shifting a 32-bit 1 by 32 is undefined; width 8 gives 0xFF.
uint32_t widthMask(uint8_t width) { return width == 32 ? 0xFFFFFFFFu : (1u << width) - 1u; }
}  // namespace

uint8_t tRegisterFile::read8(uint32_t offset, nQVTRAX100::tStatus2* status) {
  return static_cast<uint8_t>(_read(8, offset, status));
}
uint16_t tRegisterFile::read16(uint32_t offset, nQVTRAX100::tStatus2* status) {
  return static_cast<uint16_t>(_read(16, offset, status));
}
uint32_t tRegisterFile::read32(uint32_t offset, nQVTRAX100::tStatus2* status) { return _read(32, offset, status); }
void tRegisterFile::write16(uint32_t offset, uint16_t value, nQVTRAX100::tStatus2* status) {
  _write(16, offset, value, status);
}
void tRegisterFile::write32(uint32_t offset, uint32_t value, nQVTRAX100::tStatus2* status) {
  _write(32, offset, value, status);
}

// The caller holds mLock. The failure is used up even when status is null.
bool tRegisterFile::_takeFailure(nQVTRAX100::tStatus2* status) {
  if (mFailNext == 0) return false;
  if (status != nullptr) nQVTRAX100::recordPlatformStatus(*status, mFailNext, "qvkorau", "registerFile", 0);
  mFailNext = 0;
  return true;
}

uint32_t tRegisterFile::_read(uint8_t width, uint32_t offset, nQVTRAX100::tStatus2* status) {
  tReadHook hook;
  uint32_t value = 0;
  bool failed = false;
  {
    std::lock_guard<std::mutex> guard(mLock);
    failed = _takeFailure(status);
    if (auto h = mReadHooks.find(offset); h != mReadHooks.end()) {
      hook = h->second;
    } else if (auto v = mValues.find(offset); v != mValues.end()) {
      value = v->second;
    }
  }
  // A failed read answers all ones, cut to the width (0xFF for read8), and skips the hook, so a
  // hook that pops a FIFO loses no entry.
  if (failed) {
    value = 0xFFFFFFFFu;
  } else if (hook) {
    value = hook(width);
  }
  value &= widthMask(width);
  std::lock_guard<std::mutex> guard(mLock);
  ++mAccesses;
  if (mLogging) mLog.push_back({'r', width, offset, value});
  return value;
}

void tRegisterFile::_write(uint8_t width, uint32_t offset, uint32_t value, nQVTRAX100::tStatus2* status) {
  tWriteHook hook;
  {
    std::lock_guard<std::mutex> guard(mLock);
    ++mAccesses;
    if (mLogging) mLog.push_back({'w', width, offset, value});
    // A failed write is still counted and logged, but neither the stored value nor the hook sees
    // it.
    if (_takeFailure(status)) return;
    mValues[offset] = value;
    if (auto h = mWriteHooks.find(offset); h != mWriteHooks.end()) hook = h->second;
  }
  if (hook) hook(value, width);
}

void tRegisterFile::onRead(uint32_t offset, tReadHook hook) {
  std::lock_guard<std::mutex> guard(mLock);
  mReadHooks[offset] = std::move(hook);
}
void tRegisterFile::onWrite(uint32_t offset, tWriteHook hook) {
  std::lock_guard<std::mutex> guard(mLock);
  mWriteHooks[offset] = std::move(hook);
}
// Gives the stored value only: no hook runs and nothing is logged or counted.
uint32_t tRegisterFile::value(uint32_t offset) const {
  std::lock_guard<std::mutex> guard(mLock);
  auto v = mValues.find(offset);
  return v == mValues.end() ? 0 : v->second;
}
void tRegisterFile::setValue(uint32_t offset, uint32_t value) {
  std::lock_guard<std::mutex> guard(mLock);
  mValues[offset] = value;
}
tAccessLog tRegisterFile::log() const {
  std::lock_guard<std::mutex> guard(mLock);
  return mLog;
}
size_t tRegisterFile::accessCount() const {
  std::lock_guard<std::mutex> guard(mLock);
  return mAccesses;
}
void tRegisterFile::clearLog() {
  std::lock_guard<std::mutex> guard(mLock);
  mLog.clear();
  mAccesses = 0;
}
void tRegisterFile::setLogging(bool on) {
  std::lock_guard<std::mutex> guard(mLock);
  mLogging = on;
}
void tRegisterFile::failNext(int32_t code) {
  std::lock_guard<std::mutex> guard(mLock);
  mFailNext = code;
}

}  // namespace nQVSIM000
