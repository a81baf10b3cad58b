// The object writer and reader interfaces through which objects serialize
// themselves.  Every operation does nothing once the status holds an error.
// The binary and recording implementations live with the status library
// (platform/traxu/objectStreams.h), because they record into a status.
#pragma once

#include "platform/base/qvbase.h"
#include "platform/stl/tString.h"

namespace nQVTRAX100 {
class tStatus2;
}

namespace nQVHUXO100 {

// The fixed-size writes and reads, for runs of them handed over in one step.
enum class tScalarOp : uint8_t { i16, u16, i32, u32, u64, u8 };

class QV_PLATFORM_API iObjectWriter {
 public:
  virtual void writeString(const nQVSTL100::tString& value, nQVTRAX100::tStatus2& status) = 0;
  virtual void writeWideString(const nQVSTL100::tWString& value, nQVTRAX100::tStatus2& status) = 0;
  virtual void writeI16(int16_t value, nQVTRAX100::tStatus2& status) = 0;
  virtual void writeU16(uint16_t value, nQVTRAX100::tStatus2& status) = 0;
  virtual void writeI32(int32_t value, nQVTRAX100::tStatus2& status) = 0;
  virtual void writeU32(uint32_t value, nQVTRAX100::tStatus2& status) = 0;
  virtual void writeU64(uint64_t value, nQVTRAX100::tStatus2& status) = 0;
  virtual void writeU8(uint8_t value, nQVTRAX100::tStatus2& status) = 0;
  virtual void writeBytes(const void* data, size_t size, nQVTRAX100::tStatus2& status) = 0;
  // A run of fixed-size writes in stream order: ops[i] names the write, and
  // bytes holds the values one after the other, little-endian, each in its
  // own width (size bytes in all).  The same as making the writes one by
  // one, which is what this default does.
  // A hint that about size more bytes are about to be written, so that a
  // writer that keeps its bytes can make room for them at once; it writes
  // nothing and records nothing.
  virtual void reserveBytes(size_t size) { static_cast<void>(size); }
  virtual void writeScalarRun(const tScalarOp* ops, size_t count, const uint8_t* bytes, size_t size,
                              nQVTRAX100::tStatus2& status) {
    static_cast<void>(size);
    for (size_t i = 0; i < count; ++i) {
      switch (ops[i]) {
        case tScalarOp::i16:
          writeI16(static_cast<int16_t>(_take<uint16_t>(bytes)), status);
          break;
        case tScalarOp::u16:
          writeU16(_take<uint16_t>(bytes), status);
          break;
        case tScalarOp::i32:
          writeI32(static_cast<int32_t>(_take<uint32_t>(bytes)), status);
          break;
        case tScalarOp::u32:
          writeU32(_take<uint32_t>(bytes), status);
          break;
        case tScalarOp::u64:
          writeU64(_take<uint64_t>(bytes), status);
          break;
        case tScalarOp::u8:
          writeU8(_take<uint8_t>(bytes), status);
          break;
      }
    }
  }

 protected:
  ~iObjectWriter() = default;

 private:
  template <class T>
  static T _take(const uint8_t*& bytes) {
    T v = 0;
    for (size_t k = 0; k < sizeof(T); ++k) v = static_cast<T>(v | static_cast<T>(static_cast<T>(bytes[k]) << (8 * k)));
    bytes += sizeof(T);
    return v;
  }
};

class QV_PLATFORM_API iObjectReader {
 public:
  virtual nQVSTL100::tString readString(nQVTRAX100::tStatus2& status) = 0;
  virtual nQVSTL100::tWString readWideString(nQVTRAX100::tStatus2& status) = 0;
  virtual int16_t readI16(nQVTRAX100::tStatus2& status) = 0;
  virtual uint16_t readU16(nQVTRAX100::tStatus2& status) = 0;
  virtual int32_t readI32(nQVTRAX100::tStatus2& status) = 0;
  virtual uint32_t readU32(nQVTRAX100::tStatus2& status) = 0;
  virtual uint64_t readU64(nQVTRAX100::tStatus2& status) = 0;
  virtual uint8_t readU8(nQVTRAX100::tStatus2& status) = 0;
  virtual void readBytes(void* data, size_t size, nQVTRAX100::tStatus2& status) = 0;
  // Bytes not yet read, so a reader of counts can bound them before it
  // allocates.
  virtual uint64_t bytesLeft() const = 0;
  // The bytes not yet read (bytesLeft() of them), for a caller that decodes
  // fixed-size values in place and then consumes what it decoded; null when
  // the reader has no such view, and then every value goes through the
  // reads above.
  virtual const uint8_t* peekBytes() const { return nullptr; }
  virtual void consumeBytes(size_t size) { static_cast<void>(size); }

 protected:
  ~iObjectReader() = default;
};

}  // namespace nQVHUXO100
