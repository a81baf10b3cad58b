#include "module/expertbase/settings/settingsSerialization.h"

namespace nQVTARNR100 {

using nQVKOALA_1_0::mergeStatus;
using nQVKOALA_1_0::setBareCode;

nQVSTL100::tString emptyNarrowString() {
  nQVSTL100::tString s;
  s.reserve(7);
  return s;
}

nQVSTL100::tWString emptyWideString() {
  nQVSTL100::tWString s;
  s.reserve(7);
  return s;
}

bool reportAllocationFailure(bool failed, nQVTRAX100::tStatus2& status) {
  if (failed) setBareCode(status, kStatusMemoryFull);
  return failed;
}

void writeElementCount(size_t count, nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) {
  if (count > 0xFFFFFFFFu) setBareCode(status, kStatusSettingsCountTooLarge);
  writer.writeU32(static_cast<uint32_t>(count), status);
}

bool readElementCount(nQVHUXO100::iObjectReader& reader, uint32_t operationsPerElement, uint32_t& count,
                      nQVTRAX100::tStatus2& status) {
  count = 0;
  if (status.isFatal()) return false;
  const uint32_t n = reader.readU32(status);
  if (status.isFatal()) return false;
  if (static_cast<uint64_t>(n) * operationsPerElement > reader.bytesLeft()) {
    setBareCode(status, kStatusSettingsStreamInvalid);
    return false;
  }
  count = n;
  return true;
}

void writeU32Vector(const nQVSTL100::tVector<uint32_t>& values, nQVHUXO100::iObjectWriter& writer,
                    nQVTRAX100::tStatus2& status) {
  writeElementCount(values.size(), writer, status);
  for (uint32_t v : values) writer.writeU32(v, status);
}

void readU32Vector(nQVSTL100::tVector<uint32_t>& values, nQVHUXO100::iObjectReader& reader,
                   nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  values.clear();
  uint32_t count = 0;
  if (!readElementCount(reader, 1, count, status)) return;
  if (!values.reserve(count)) {
    setBareCode(status, kStatusMemoryFull);
    return;
  }
  for (uint32_t i = 0; i < count; ++i) values.push_back(reader.readU32(status));
}

void writeFixed128(const tInt128& value, nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) {
  writer.writeU32(static_cast<uint32_t>(value.high >> 32), status);
  writer.writeU32(static_cast<uint32_t>(value.high), status);
  writer.writeU32(static_cast<uint32_t>(value.low >> 32), status);
  writer.writeU32(static_cast<uint32_t>(value.low), status);
}

void readFixed128(tInt128& value, nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status) {
  const uint64_t w3 = reader.readU32(status);
  const uint64_t w2 = reader.readU32(status);
  const uint64_t w1 = reader.readU32(status);
  const uint64_t w0 = reader.readU32(status);
  value.high = (w3 << 32) | w2;
  value.low = (w1 << 32) | w0;
}

void writePhysicalValue(const nQVTARNRLP100::tPhysicalValue& value, nQVHUXO100::iObjectWriter& writer,
                        nQVTRAX100::tStatus2& status) {
  writer.writeI32(value.mantissa, status);
  writer.writeI16(value.exponent, status);
  writer.writeI16(static_cast<int16_t>(value.unitCode), status);
}

void readPhysicalValue(nQVTARNRLP100::tPhysicalValue& value, nQVHUXO100::iObjectReader& reader,
                       nQVTRAX100::tStatus2& status) {
  value.mantissa = reader.readI32(status);
  value.exponent = reader.readI16(status);
  value.unitCode = static_cast<uint16_t>(reader.readI16(status));
}

void writeInterval(const nQVTARNRLP100::tInterval& value, nQVHUXO100::iObjectWriter& writer,
                   nQVTRAX100::tStatus2& status) {
  writePhysicalValue(value.low, writer, status);
  writePhysicalValue(value.high, writer, status);
}

void readInterval(nQVTARNRLP100::tInterval& value, nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status) {
  readPhysicalValue(value.low, reader, status);
  readPhysicalValue(value.high, reader, status);
}

void readNarrowString(nQVSTL100::tString& value, nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  nQVSTL100::tString read = reader.readString(status);
  if (status.isFatal()) return;
  value = std::move(read);
}

void readWideString(nQVSTL100::tWString& value, nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  nQVSTL100::tWString read = reader.readWideString(status);
  if (status.isFatal()) return;
  value = std::move(read);
}

bool finishSettingsRead(nQVTRAX100::tStatus2& local, nQVTRAX100::tStatus2& status) {
  if (local.getCode() == kStatusStreamOverrun) {
    local.clear();
    setBareCode(local, kStatusSettingsStreamInvalid);
  }
  mergeStatus(status, local);
  return local.isFatal();
}

}  // namespace nQVTARNR100
