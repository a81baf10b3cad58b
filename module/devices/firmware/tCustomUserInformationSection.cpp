#include "module/devices/firmware/tCustomUserInformationSection.h"

#include "module/devices/sourcePaths.h"
#include "module/runtime/status/setStatus.h"

namespace nQVTARNR100 {
namespace {

constexpr uint32_t kNotFound = 0xFFFFFFFFu;

constexpr uint32_t kLineAllocate = 31;
constexpr uint32_t kLineNoRecord = 58;
constexpr uint32_t kLineReadU16 = 73;
constexpr uint32_t kLineReadU32 = 83;
constexpr uint32_t kLineWriteU16 = 95;
constexpr uint32_t kLineWriteU32 = 107;
constexpr uint32_t kLineWrongLength = 126;

void fail(nQVTRAX100::tStatus2& status, int32_t code, uint32_t line) {
  nQVKOALA_1_0::setStatus(status, code, nSourcePaths::kCustomUserInformationSection, line);
}

}  // namespace

tCustomUserInformationSection::tCustomUserInformationSection(uint32_t size, uint32_t littleEndian,
                                                             nQVTRAX100::tStatus2& status)
    : mLittleEndian(littleEndian) {
  if (status.isFatal()) return;
  if (!mBytes.resize(size)) {
    fail(status, kStatusMemoryFull, kLineAllocate);
    return;
  }
  for (uint8_t& b : mBytes) b = 0;
}

// Bounds in 64 bits: an offset near 0xFFFFFFFF cannot wrap past the test.
bool tCustomUserInformationSection::_fits(uint32_t offset, uint32_t width, nQVTRAX100::tStatus2& status,
                                          uint32_t line) const {
  if (uint64_t{offset} + width <= mBytes.size()) return true;
  fail(status, kStatusInternalError, line);
  return false;
}

uint32_t tCustomUserInformationSection::findRecord(uint16_t tag, nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return kNotFound;
  // The walk runs in 64 bits, so an erased length (0xFFFF) steps past the
  // end instead of wrapping back into the section.
  uint64_t offset = 0;
  while (!mBytes.empty() && offset < mBytes.size()) {
    const uint16_t found = readU16(static_cast<uint32_t>(offset), status);
    if (status.isFatal()) return kNotFound;
    if (found == tag) return static_cast<uint32_t>(offset);
    const uint16_t length = readU16(static_cast<uint32_t>(offset + 2), status);
    if (status.isFatal()) return kNotFound;
    offset = offset + 2 + (uint64_t{length} + 2);
  }
  fail(status, kStatusInternalError, kLineNoRecord);
  return kNotFound;
}

uint16_t tCustomUserInformationSection::getRecordLength(uint16_t tag, nQVTRAX100::tStatus2& status) const {
  const uint32_t offset = findRecord(tag, status);
  if (status.isFatal()) return 0xFFFF;
  return readU16(offset + 2, status);
}

uint16_t tCustomUserInformationSection::readU16(uint32_t offset, nQVTRAX100::tStatus2& status) const {
  if (status.isFatal() || !_fits(offset, 2, status, kLineReadU16)) return 0xFFFF;
  const uint8_t* p = mBytes.data() + offset;
  return mLittleEndian != 0 ? static_cast<uint16_t>(p[0] | (p[1] << 8)) : static_cast<uint16_t>(p[1] | (p[0] << 8));
}

uint32_t tCustomUserInformationSection::readU32(uint32_t offset, nQVTRAX100::tStatus2& status) const {
  if (status.isFatal() || !_fits(offset, 4, status, kLineReadU32)) return 0xFFFFFFFFu;
  const uint8_t* p = mBytes.data() + offset;
  if (mLittleEndian != 0) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
  }
  return uint32_t{p[3]} | uint32_t{p[2]} << 8 | uint32_t{p[1]} << 16 | uint32_t{p[0]} << 24;
}

void tCustomUserInformationSection::writeU16(uint32_t offset, uint16_t value, nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || !_fits(offset, 2, status, kLineWriteU16)) return;
  uint8_t* p = mBytes.data() + offset;
  const uint8_t low = static_cast<uint8_t>(value);
  const uint8_t high = static_cast<uint8_t>(value >> 8);
  p[0] = mLittleEndian != 0 ? low : high;
  p[1] = mLittleEndian != 0 ? high : low;
}

void tCustomUserInformationSection::writeU32(uint32_t offset, uint32_t value, nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || !_fits(offset, 4, status, kLineWriteU32)) return;
  uint8_t* p = mBytes.data() + offset;
  for (uint32_t i = 0; i < 4; ++i) {
    const uint8_t b = static_cast<uint8_t>(value >> (8 * i));
    p[mLittleEndian != 0 ? i : 3 - i] = b;
  }
}

uint32_t tCustomUserInformationSection::_valueOffset(uint16_t tag, uint16_t width, nQVTRAX100::tStatus2& status) const {
  const uint32_t offset = findRecord(tag, status);
  const uint16_t length = readU16(offset + 2, status);
  if (status.isFatal()) return kNotFound;
  if (length != width) {
    fail(status, kStatusInternalError, kLineWrongLength);
    return kNotFound;
  }
  return offset + 4;
}

uint16_t tCustomUserInformationSection::getAutoUpdateRecord(nQVTRAX100::tStatus2& status) const {
  const uint32_t at = _valueOffset(kAutoUpdateRecordTag, 2, status);
  return status.isFatal() ? 0xFFFF : readU16(at, status);
}

void tCustomUserInformationSection::setAutoUpdateRecord(uint16_t value, nQVTRAX100::tStatus2& status) {
  const uint32_t at = _valueOffset(kAutoUpdateRecordTag, 2, status);
  writeU16(at, value, status);
}

uint32_t tCustomUserInformationSection::getFirmwareVersionRecord(nQVTRAX100::tStatus2& status) const {
  const uint32_t at = _valueOffset(kFirmwareVersionRecordTag, 4, status);
  return status.isFatal() ? 0xFFFFFFFFu : readU32(at, status);
}

void tCustomUserInformationSection::setFirmwareVersionRecord(uint32_t value, nQVTRAX100::tStatus2& status) {
  const uint32_t at = _valueOffset(kFirmwareVersionRecordTag, 4, status);
  writeU32(at, value, status);
}

}  // namespace nQVTARNR100
