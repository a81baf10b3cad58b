#include "platform/traxu/objectStreams.h"

#include <cstring>

namespace nQVHUXO100 {
namespace {

constexpr const char* kComponent = "qvhuxou";
constexpr const char* kFile = "qvhuxou\\tObjectReader";

}  // namespace

// ---- binary writer --------------------------------------------------------

void tBinaryObjectWriter::_put(const void* data, size_t size) {
  const auto* p = static_cast<const uint8_t*>(data);
  mBytes.insert(mBytes.end(), p, p + size);
}

void tBinaryObjectWriter::writeString(const nQVSTL100::tString& value, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const auto n = static_cast<uint32_t>(value.size());
  _put(&n, 4);
  _put(value.data(), value.size());
}
void tBinaryObjectWriter::writeWideString(const nQVSTL100::tWString& value, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const auto n = static_cast<uint32_t>(value.size());
  _put(&n, 4);
  _put(value.data(), value.size() * 2);
}
void tBinaryObjectWriter::writeI16(int16_t v, nQVTRAX100::tStatus2& s) {
  if (!s.isFatal()) _put(&v, 2);
}
void tBinaryObjectWriter::writeU16(uint16_t v, nQVTRAX100::tStatus2& s) {
  if (!s.isFatal()) _put(&v, 2);
}
void tBinaryObjectWriter::writeI32(int32_t v, nQVTRAX100::tStatus2& s) {
  if (!s.isFatal()) _put(&v, 4);
}
void tBinaryObjectWriter::writeU32(uint32_t v, nQVTRAX100::tStatus2& s) {
  if (!s.isFatal()) _put(&v, 4);
}
void tBinaryObjectWriter::writeU64(uint64_t v, nQVTRAX100::tStatus2& s) {
  if (!s.isFatal()) _put(&v, 8);
}
void tBinaryObjectWriter::writeU8(uint8_t v, nQVTRAX100::tStatus2& s) {
  if (!s.isFatal()) _put(&v, 1);
}
void tBinaryObjectWriter::writeBytes(const void* data, size_t size, nQVTRAX100::tStatus2& s) {
  if (!s.isFatal() && size > 0) _put(data, size);
}

void tBinaryObjectWriter::writeScalarRun(const tScalarOp*, size_t, const uint8_t* bytes, size_t size,
                                         nQVTRAX100::tStatus2& s) {
  if (!s.isFatal() && size > 0) _put(bytes, size);
}

// ---- binary reader --------------------------------------------------------

bool tBinaryObjectReader::_take(void* to, size_t size, nQVTRAX100::tStatus2& status) {
  if (size > mSize - mAt) {
    mAt = mSize;
    std::memset(to, 0, size);
    nQVTRAX100::recordPlatformStatus(status, kStatusStreamOverrun, kComponent, kFile, 40);
    return false;
  }
  std::memcpy(to, mData + mAt, size);
  mAt += size;
  return true;
}

nQVSTL100::tString tBinaryObjectReader::readString(nQVTRAX100::tStatus2& status) {
  nQVSTL100::tString out;
  if (status.isFatal()) return out;
  uint32_t n = 0;
  if (!_take(&n, 4, status)) return out;
  if (n > bytesLeft()) {  // the count claims more than the stream holds
    mAt = mSize;
    nQVTRAX100::recordPlatformStatus(status, kStatusStreamOverrun, kComponent, kFile, 55);
    return out;
  }
  if (!out.assign(reinterpret_cast<const char*>(mData + mAt), n)) {
    // A string that cannot be held is a failed read, never an empty one.
    nQVTRAX100::recordPlatformStatus(status, nQVKEVA100::kStatusMemoryFull, kComponent, kFile, 57);
  }
  mAt += n;
  return out;
}

nQVSTL100::tWString tBinaryObjectReader::readWideString(nQVTRAX100::tStatus2& status) {
  nQVSTL100::tWString out;
  if (status.isFatal()) return out;
  uint32_t n = 0;
  if (!_take(&n, 4, status)) return out;
  if (static_cast<uint64_t>(n) * 2 > bytesLeft()) {
    mAt = mSize;
    nQVTRAX100::recordPlatformStatus(status, kStatusStreamOverrun, kComponent, kFile, 68);
    return out;
  }
  if (out.reserve(n)) {
    for (uint32_t i = 0; i < n; ++i) {
      char16_t c;
      std::memcpy(&c, mData + mAt + 2 * static_cast<size_t>(i), 2);
      out.push_back(c);
    }
  } else {
    nQVTRAX100::recordPlatformStatus(status, nQVKEVA100::kStatusMemoryFull, kComponent, kFile, 70);
  }
  mAt += static_cast<size_t>(n) * 2;
  return out;
}

#define QV_READ_SCALAR(name, T)                               \
  T tBinaryObjectReader::name(nQVTRAX100::tStatus2& status) { \
    T v{};                                                    \
    if (status.isFatal()) return v;                           \
    _take(&v, sizeof v, status);                              \
    return v;                                                 \
  }
QV_READ_SCALAR(readI16, int16_t)
QV_READ_SCALAR(readU16, uint16_t)
QV_READ_SCALAR(readI32, int32_t)
QV_READ_SCALAR(readU32, uint32_t)
QV_READ_SCALAR(readU64, uint64_t)
QV_READ_SCALAR(readU8, uint8_t)
#undef QV_READ_SCALAR

void tBinaryObjectReader::readBytes(void* data, size_t size, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  _take(data, size, status);
}

// ---- recording writer -----------------------------------------------------

void tRecordingObjectWriter::writeString(const nQVSTL100::tString& v, nQVTRAX100::tStatus2& s) {
  if (s.isFatal()) return;
  mRecords.push_back({tOp::string, v.size(), std::string(v.data(), v.size()), {}, {}});
}
void tRecordingObjectWriter::writeWideString(const nQVSTL100::tWString& v, nQVTRAX100::tStatus2& s) {
  if (s.isFatal()) return;
  mRecords.push_back({tOp::wideString, v.size(), {}, std::u16string(v.data(), v.size()), {}});
}
void tRecordingObjectWriter::writeI16(int16_t v, nQVTRAX100::tStatus2& s) {
  if (!s.isFatal()) mRecords.push_back({tOp::i16, static_cast<uint64_t>(static_cast<int64_t>(v)), {}, {}, {}});
}
void tRecordingObjectWriter::writeU16(uint16_t v, nQVTRAX100::tStatus2& s) {
  if (!s.isFatal()) mRecords.push_back({tOp::u16, v, {}, {}, {}});
}
void tRecordingObjectWriter::writeI32(int32_t v, nQVTRAX100::tStatus2& s) {
  if (!s.isFatal()) mRecords.push_back({tOp::i32, static_cast<uint64_t>(static_cast<int64_t>(v)), {}, {}, {}});
}
void tRecordingObjectWriter::writeU32(uint32_t v, nQVTRAX100::tStatus2& s) {
  if (!s.isFatal()) mRecords.push_back({tOp::u32, v, {}, {}, {}});
}
void tRecordingObjectWriter::writeU64(uint64_t v, nQVTRAX100::tStatus2& s) {
  if (!s.isFatal()) mRecords.push_back({tOp::u64, v, {}, {}, {}});
}
void tRecordingObjectWriter::writeU8(uint8_t v, nQVTRAX100::tStatus2& s) {
  if (!s.isFatal()) mRecords.push_back({tOp::u8, v, {}, {}, {}});
}
void tRecordingObjectWriter::writeBytes(const void* data, size_t size, nQVTRAX100::tStatus2& s) {
  if (s.isFatal()) return;
  const auto* p = static_cast<const uint8_t*>(data);
  mRecords.push_back({tOp::bytes, size, {}, {}, std::vector<uint8_t>(p, p + size)});
}

}  // namespace nQVHUXO100
