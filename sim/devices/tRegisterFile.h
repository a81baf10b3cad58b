// A register file of one simulated device resource: the resource's bus.  It
// keeps a value per offset, logs every access and gives chosen offsets
// behaviour through read and write hooks (strobes, acknowledges, FIFOs).
#pragma once

#include <functional>
#include <map>
#include <mutex>

#include "platform/korau/iRegisterBus.h"
#include "sim/devices/tBusAccess.h"

namespace nQVSIM000 {

class QV_PLATFORM_API tRegisterFile final : public nQVKORAR100::iRegisterBus {
 public:
  using tWriteHook = std::function<void(uint32_t value, uint8_t width)>;
  using tReadHook = std::function<uint32_t(uint8_t width)>;

  tRegisterFile() = default;
  ~tRegisterFile() = default;
  tRegisterFile(const tRegisterFile&) = delete;
  tRegisterFile& operator=(const tRegisterFile&) = delete;

  uint8_t read8(uint32_t offset, nQVTRAX100::tStatus2* status) override;
  uint16_t read16(uint32_t offset, nQVTRAX100::tStatus2* status) override;
  uint32_t read32(uint32_t offset, nQVTRAX100::tStatus2* status) override;
  void write16(uint32_t offset, uint16_t value, nQVTRAX100::tStatus2* status) override;
  void write32(uint32_t offset, uint32_t value, nQVTRAX100::tStatus2* status) override;

  // A hook replaces the stored value for reads; a write hook runs after the
  // value is stored.
  void onRead(uint32_t offset, tReadHook hook);
  void onWrite(uint32_t offset, tWriteHook hook);
  uint32_t value(uint32_t offset) const;
  void setValue(uint32_t offset, uint32_t value);

  tAccessLog log() const;
  // Accesses since the last clearLog, also while the log is off.
  size_t accessCount() const;
  void clearLog();
  // Off: accesses are counted but not kept (long runs).
  void setLogging(bool on);
  // The next access at any offset fails with the code.
  void failNext(int32_t code);

 private:
  uint32_t _read(uint8_t width, uint32_t offset, nQVTRAX100::tStatus2* status);
  void _write(uint8_t width, uint32_t offset, uint32_t value, nQVTRAX100::tStatus2* status);
  bool _takeFailure(nQVTRAX100::tStatus2* status);

  mutable std::mutex mLock;
  std::map<uint32_t, uint32_t> mValues;
  std::map<uint32_t, tReadHook> mReadHooks;
  std::map<uint32_t, tWriteHook> mWriteHooks;
  tAccessLog mLog;
  size_t mAccesses = 0;
  bool mLogging = true;
  int32_t mFailNext = 0;
};

}  // namespace nQVSIM000
