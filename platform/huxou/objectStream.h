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

 protected:
  ~iObjectWriter() = default;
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

 protected:
  ~iObjectReader() = default;
};

}  // namespace nQVHUXO100
