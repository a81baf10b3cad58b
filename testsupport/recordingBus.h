// A register bus for tests: it logs every access (read or write, width,
// offset, value), answers reads from scripted values and fails chosen
// accesses on request.
//
//   tRecordingBus bus;
//   bus.setReadValue(0x04, 0x1234);        // every read at 0x04 answers 0x1234
//   bus.queueReads(0x08, {1, 2, 3});       // the next three reads at 0x08
//   bus.failAt(0x04, -50150);              // the next access at 0x04 fails
//   ... EXPECT_EQ(bus.log, (tAccessLog{W32(0x04, 7), R16(0x08, 1)}));
//
// A read answers, in this order: the next queued value of its offset, the
// offset's sticky value, 0; truncated to the access width.  A failed access
// is logged like any other, records its code into a non-null status by the
// usual precedence and, for a read, returns all ones of the width.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <map>
#include <ostream>
#include <vector>

#include "platform/korau/iRegisterBus.h"
#include "platform/traxu/tStatus2.h"
#include "sim/devices/tBusAccess.h"

namespace nQVTEST000 {

using nQVSIM000::PrintTo;
using nQVSIM000::R16;
using nQVSIM000::R32;
using nQVSIM000::R8;
using nQVSIM000::tAccessLog;
using nQVSIM000::tBusAccess;
using nQVSIM000::W16;
using nQVSIM000::W32;

class tRecordingBus final : public nQVKORAR100::iRegisterBus {
 public:
  // The code the bus records by default when an access fails.
  static constexpr int32_t kDefaultFailure = -50150;

  tAccessLog log;

  void setReadValue(uint32_t offset, uint32_t value) { mSticky[offset] = value; }
  void queueReads(uint32_t offset, std::initializer_list<uint32_t> values) {
    for (uint32_t v : values) mQueued[offset].push_back(v);
  }
  // The next `count` accesses at `offset` fail with `code`.
  void failAt(uint32_t offset, int32_t code = kDefaultFailure, uint32_t count = 1) {
    mFailures[offset] = {code, count};
  }
  // The next `count` accesses at any offset fail with `code`.
  void failNext(int32_t code = kDefaultFailure, uint32_t count = 1) { mFailAny = {code, count}; }

  uint8_t read8(uint32_t offset, nQVTRAX100::tStatus2* status) override {
    return static_cast<uint8_t>(_read(8, offset, status));
  }
  uint16_t read16(uint32_t offset, nQVTRAX100::tStatus2* status) override {
    return static_cast<uint16_t>(_read(16, offset, status));
  }
  uint32_t read32(uint32_t offset, nQVTRAX100::tStatus2* status) override { return _read(32, offset, status); }
  void write16(uint32_t offset, uint16_t value, nQVTRAX100::tStatus2* status) override {
    log.push_back({'w', 16, offset, value});
    _fails(offset, status);
  }
  void write32(uint32_t offset, uint32_t value, nQVTRAX100::tStatus2* status) override {
    log.push_back({'w', 32, offset, value});
    _fails(offset, status);
  }

 private:
  struct tFailure {
    int32_t code = 0;
    uint32_t count = 0;
  };

  static uint32_t _widthMask(uint8_t width) { return width == 32 ? 0xFFFFFFFFu : (1u << width) - 1u; }

  uint32_t _read(uint8_t width, uint32_t offset, nQVTRAX100::tStatus2* status) {
    uint32_t value = 0;
    auto q = mQueued.find(offset);
    if (q != mQueued.end() && !q->second.empty()) {
      value = q->second.front();
      q->second.pop_front();
    } else if (auto s = mSticky.find(offset); s != mSticky.end()) {
      value = s->second;
    }
    if (_fails(offset, status)) value = 0xFFFFFFFFu;
    value &= _widthMask(width);
    log.push_back({'r', width, offset, value});
    return value;
  }

  bool _fails(uint32_t offset, nQVTRAX100::tStatus2* status) {
    tFailure* f = nullptr;
    if (auto it = mFailures.find(offset); it != mFailures.end() && it->second.count > 0) {
      f = &it->second;
    } else if (mFailAny.count > 0) {
      f = &mFailAny;
    }
    if (f == nullptr) return false;
    --f->count;
    if (status != nullptr) {
      nQVTRAX100::recordPlatformStatus(*status, f->code, "qvkorau", "recordingBus", 0);
    }
    return true;
  }

  std::map<uint32_t, uint32_t> mSticky;
  std::map<uint32_t, std::deque<uint32_t>> mQueued;
  std::map<uint32_t, tFailure> mFailures;
  tFailure mFailAny;
};

}  // namespace nQVTEST000
