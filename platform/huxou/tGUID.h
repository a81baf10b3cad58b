// A 16-byte identifier in the Windows memory layout: Data1 u32, Data2 u16,
// Data3 u16 (all little-endian) and 8 bytes.  Null by default.  Text form
// (frozen here): braced upper-case hex, "{D516205E-2FE4-3803-115B-8BEF28875D96}".
#pragma once

#include <cstring>

#include "platform/huxou/interfaces.h"

namespace nQVHUXO100 {

class QV_PLATFORM_API tGUID : public virtual tObject, public virtual iExternalizable {
 public:
  static const void* const ___classID;
  static tClassImplementation ___myClassImplementation;

  tGUID() noexcept = default;
  tGUID(uint32_t data1, uint16_t data2, uint16_t data3, const uint8_t (&data4)[8]) noexcept;
  tGUID(const tGUID& other) noexcept : tObject(), iExternalizable() { std::memcpy(mBytes, other.mBytes, 16); }
  tGUID& operator=(const tGUID& other) noexcept {
    std::memcpy(mBytes, other.mBytes, 16);
    return *this;
  }
  ~tGUID() override = default;

  // Reads 16 bytes in the memory layout.
  static tGUID fromBytes(const uint8_t* bytes) noexcept;
  const uint8_t* bytes() const noexcept { return mBytes; }
  uint32_t data1() const noexcept;
  uint16_t data2() const noexcept;
  uint16_t data3() const noexcept;
  bool isNull() const noexcept;

  // Writes the 38-character text and a terminator; needs 39 bytes.
  void toString(char (&buffer)[39]) const noexcept;

  friend bool operator==(const tGUID& a, const tGUID& b) noexcept { return std::memcmp(a.mBytes, b.mBytes, 16) == 0; }

  const void* ___CPPKRLDynamicCast(const void* token) const override;
  void* ___CPPKRLDynamicCast(const void* token) override;
  tClass getClass(int32_t& status) override;
  tObject* ___HUXOGetTObject() override { return this; }

  void writeExternal(iObjectWriter& writer, nQVTRAX100::tStatus2& status) const override;
  void readExternal(iObjectReader& reader, nQVTRAX100::tStatus2& status) override;

  static tObject* createInstance(int32_t& status);

 private:
  alignas(4) uint8_t mBytes[16] = {};
};

}  // namespace nQVHUXO100
