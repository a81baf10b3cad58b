// The in-memory view of the device EEPROM's custom user information
// section: tagged records {u16 tag, u16 length, length value bytes} from
// offset 0 on, no header, no terminator.  Records are found by tag and their
// values read and written in place; the caller writes the bytes back.
#pragma once

#include "platform/stl/tVector.h"
#include "platform/traxu/tStatus2.h"

namespace nQVTARNR100 {

inline constexpr uint16_t kAutoUpdateRecordTag = 0x5541;
inline constexpr uint16_t kFirmwareVersionRecordTag = 0x5356;

class tCustomUserInformationSection {
 public:
  // A zero-filled section of the given size (-50352 when it cannot be held).
  tCustomUserInformationSection(uint32_t size, uint32_t littleEndian, nQVTRAX100::tStatus2& status);

  uint8_t* bytes() noexcept { return mBytes.data(); }
  const uint8_t* bytes() const noexcept { return mBytes.data(); }
  uint32_t size() const noexcept { return static_cast<uint32_t>(mBytes.size()); }

  uint32_t findRecord(uint16_t tag, nQVTRAX100::tStatus2& status) const;
  uint16_t getRecordLength(uint16_t tag, nQVTRAX100::tStatus2& status) const;
  uint16_t readU16(uint32_t offset, nQVTRAX100::tStatus2& status) const;
  uint32_t readU32(uint32_t offset, nQVTRAX100::tStatus2& status) const;
  void writeU16(uint32_t offset, uint16_t value, nQVTRAX100::tStatus2& status);
  void writeU32(uint32_t offset, uint32_t value, nQVTRAX100::tStatus2& status);

  uint16_t getAutoUpdateRecord(nQVTRAX100::tStatus2& status) const;
  void setAutoUpdateRecord(uint16_t value, nQVTRAX100::tStatus2& status);
  uint32_t getFirmwareVersionRecord(nQVTRAX100::tStatus2& status) const;
  void setFirmwareVersionRecord(uint32_t value, nQVTRAX100::tStatus2& status);

 private:
  // The offset of the tag's value when the record has that width.
  uint32_t _valueOffset(uint16_t tag, uint16_t width, nQVTRAX100::tStatus2& status) const;
  bool _fits(uint32_t offset, uint32_t width, nQVTRAX100::tStatus2& status, uint32_t line) const;

  nQVSTL100::tVector<uint8_t> mBytes;
  uint32_t mLittleEndian = 1;
};

}  // namespace nQVTARNR100
