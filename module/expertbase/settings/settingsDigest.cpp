#include "module/expertbase/settings/settingsDigest.h"

#include "module/runtime/status/setStatus.h"
#include "platform/traxu/tStatus2.h"

namespace nQVTARNR100 {
namespace {

enum tKind : uint8_t { kString = 1, kWideString, kI16, kU16, kI32, kU32, kU64, kU8, kBytes };

class tDigestWriter final : public nQVHUXO100::iObjectWriter {
 public:
  void writeString(const nQVSTL100::tString& value, nQVTRAX100::tStatus2& status) override {
    if (status.isFatal()) return;
    _add(kString, value.size());
    for (size_t i = 0; i < value.size(); ++i) _mix(static_cast<uint8_t>(value.data()[i]));
  }
  void writeWideString(const nQVSTL100::tWString& value, nQVTRAX100::tStatus2& status) override {
    if (status.isFatal()) return;
    _add(kWideString, value.size());
    for (size_t i = 0; i < value.size(); ++i) _mix(static_cast<uint16_t>(value.data()[i]));
  }
  void writeI16(int16_t value, nQVTRAX100::tStatus2& status) override {
    if (status.isNotFatal()) _add(kI16, static_cast<uint16_t>(value));
  }
  void writeU16(uint16_t value, nQVTRAX100::tStatus2& status) override {
    if (status.isNotFatal()) _add(kU16, value);
  }
  void writeI32(int32_t value, nQVTRAX100::tStatus2& status) override {
    if (status.isNotFatal()) _add(kI32, static_cast<uint32_t>(value));
  }
  void writeU32(uint32_t value, nQVTRAX100::tStatus2& status) override {
    if (status.isNotFatal()) _add(kU32, value);
  }
  void writeU64(uint64_t value, nQVTRAX100::tStatus2& status) override {
    if (status.isNotFatal()) _add(kU64, value);
  }
  void writeU8(uint8_t value, nQVTRAX100::tStatus2& status) override {
    if (status.isNotFatal()) _add(kU8, value);
  }
  void writeBytes(const void* data, size_t size, nQVTRAX100::tStatus2& status) override {
    if (status.isFatal()) return;
    _add(kBytes, size);
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) _mix(bytes[i]);
  }

  tSettingsDigest digest;

 private:
  void _add(tKind kind, uint64_t value) {
    _mix(kind);
    _mix(value);
  }
  // FNV-1a over the value's eight bytes in one lane, a multiply-xorshift
  // chain in the other.
  void _mix(uint64_t value) {
    for (int k = 0; k < 8; ++k) {
      digest.first ^= (value >> (8 * k)) & 0xFF;
      digest.first *= 0x100000001B3ull;
    }
    uint64_t x = digest.second ^ (value + 0x9E3779B97F4A7C15ull);
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    digest.second = x ^ (x >> 31);
  }
};

}  // namespace

tSettingsDigest digestOf(const nQVHUXO100::iExternalizable& settings, nQVTRAX100::tStatus2& status) {
  tDigestWriter writer;
  writer.digest.first = 0xCBF29CE484222325ull;
  writer.digest.second = 0x6A09E667F3BCC908ull;
  nQVTRAX100::tStatus2 local;  // a settings object that cannot be written leaves the digest unknown
  settings.writeExternal(writer, local);
  writer.digest.known = local.isNotFatal();
  if (local.isFatal()) nQVKOALA_1_0::mergeStatus(status, local);
  return writer.digest;
}

tSettingsDigest digestOf(const nQVHUXO100::iExternalizable& settings) {
  nQVTRAX100::tStatus2 dropped;
  return digestOf(settings, dropped);
}

}  // namespace nQVTARNR100
