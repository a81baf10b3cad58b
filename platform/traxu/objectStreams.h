// The object writer and reader implementations (namespace nQVHUXO100; they
// live in the status library because they record into a status).
//
// Binary stream format (frozen here): little-endian; strings as a u32 count
// of code units followed by the units; bytes as given.  Reading past the
// end records warning 88800 and yields 0 or an empty string.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/huxou/objectStream.h"
#include "platform/traxu/tStatus2.h"

namespace nQVHUXO100 {

// Warning recorded by every overrun of a stream or a parameter block.
inline constexpr int32_t kStatusStreamOverrun = 88800;

class QV_PLATFORM_API tBinaryObjectWriter final : public iObjectWriter {
 public:
  tBinaryObjectWriter() = default;
  ~tBinaryObjectWriter() = default;
  void writeString(const nQVSTL100::tString& value, nQVTRAX100::tStatus2& status) override;
  void writeWideString(const nQVSTL100::tWString& value, nQVTRAX100::tStatus2& status) override;
  void writeI16(int16_t value, nQVTRAX100::tStatus2& status) override;
  void writeU16(uint16_t value, nQVTRAX100::tStatus2& status) override;
  void writeI32(int32_t value, nQVTRAX100::tStatus2& status) override;
  void writeU32(uint32_t value, nQVTRAX100::tStatus2& status) override;
  void writeU64(uint64_t value, nQVTRAX100::tStatus2& status) override;
  void writeU8(uint8_t value, nQVTRAX100::tStatus2& status) override;
  void writeBytes(const void* data, size_t size, nQVTRAX100::tStatus2& status) override;
  // The packed bytes of the run are the stream's bytes: appended at once.
  void writeScalarRun(const tScalarOp* ops, size_t count, const uint8_t* bytes, size_t size,
                      nQVTRAX100::tStatus2& status) override;
  // Room for size more bytes, so that the bytes of an object are stored
  // without growing by copies; growing still at least doubles, so objects
  // written one after another into one writer are not copied each time.
  void reserveBytes(size_t size) override {
    const size_t needed = mBytes.size() + size;
    if (needed > mBytes.capacity()) mBytes.reserve(needed > 2 * mBytes.capacity() ? needed : 2 * mBytes.capacity());
  }

  const std::vector<uint8_t>& bytes() const noexcept { return mBytes; }
  // The bytes handed over without a copy; the writer is left empty.
  std::vector<uint8_t> takeBytes() noexcept { return std::move(mBytes); }

 private:
  void _put(const void* data, size_t size);
  std::vector<uint8_t> mBytes;
};

class QV_PLATFORM_API tBinaryObjectReader final : public iObjectReader {
 public:
  // The reader does not copy the bytes; they must outlive it.
  tBinaryObjectReader(const uint8_t* data, size_t size) noexcept : mData(data), mSize(size) {}
  ~tBinaryObjectReader() = default;
  nQVSTL100::tString readString(nQVTRAX100::tStatus2& status) override;
  nQVSTL100::tWString readWideString(nQVTRAX100::tStatus2& status) override;
  int16_t readI16(nQVTRAX100::tStatus2& status) override;
  uint16_t readU16(nQVTRAX100::tStatus2& status) override;
  int32_t readI32(nQVTRAX100::tStatus2& status) override;
  uint32_t readU32(nQVTRAX100::tStatus2& status) override;
  uint64_t readU64(nQVTRAX100::tStatus2& status) override;
  uint8_t readU8(nQVTRAX100::tStatus2& status) override;
  void readBytes(void* data, size_t size, nQVTRAX100::tStatus2& status) override;
  uint64_t bytesLeft() const override { return mSize - mAt; }
  const uint8_t* peekBytes() const override { return mData + mAt; }
  void consumeBytes(size_t size) override { mAt += size < mSize - mAt ? size : mSize - mAt; }

 private:
  // Copies size bytes, or records the overrun and zero-fills.
  bool _take(void* to, size_t size, nQVTRAX100::tStatus2& status);
  const uint8_t* mData;
  size_t mSize;
  size_t mAt = 0;
};

// A writer that keeps the sequence of operations and their values; the
// serialized form of settings is fixed as an operation sequence.
class QV_PLATFORM_API tRecordingObjectWriter final : public iObjectWriter {
 public:
  enum class tOp : uint8_t { string, wideString, i16, u16, i32, u32, u64, u8, bytes };
  struct tRecord {
    tOp op;
    uint64_t bits;            // the integer value (sign-extended for signed ops)
    std::string text;         // narrow strings
    std::u16string wideText;  // wide strings
    std::vector<uint8_t> data;
    friend bool operator==(const tRecord&, const tRecord&) = default;
  };

  tRecordingObjectWriter() = default;
  ~tRecordingObjectWriter() = default;
  void writeString(const nQVSTL100::tString& value, nQVTRAX100::tStatus2& status) override;
  void writeWideString(const nQVSTL100::tWString& value, nQVTRAX100::tStatus2& status) override;
  void writeI16(int16_t value, nQVTRAX100::tStatus2& status) override;
  void writeU16(uint16_t value, nQVTRAX100::tStatus2& status) override;
  void writeI32(int32_t value, nQVTRAX100::tStatus2& status) override;
  void writeU32(uint32_t value, nQVTRAX100::tStatus2& status) override;
  void writeU64(uint64_t value, nQVTRAX100::tStatus2& status) override;
  void writeU8(uint8_t value, nQVTRAX100::tStatus2& status) override;
  void writeBytes(const void* data, size_t size, nQVTRAX100::tStatus2& status) override;

  const std::vector<tRecord>& records() const noexcept { return mRecords; }

 private:
  std::vector<tRecord> mRecords;
};

}  // namespace nQVHUXO100
