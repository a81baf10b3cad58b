// Fixed-size parameter blocks of control operations and the cursor that
// fills and reads them.
//
// A block is a zero-filled byte buffer of a size fixed at construction.  The
// cursor writes and reads packed little-endian values in order and never
// touches a byte past the block's size: an operation that does not fit
// records warning 88800 (as a stream overrun does), moves the cursor to the
// end, writes nothing and reads 0.  A cursor over no block (null) behaves as
// one over an empty block.  Every operation does nothing, and reads 0, when
// the status already holds an error.
#pragma once

#include "platform/base/qvbase.h"
#include "platform/stl/tString.h"

namespace nQVTRAX100 {
class tStatus2;
}

namespace nQVOBLA100 {

inline constexpr int32_t kStatusBlockOverrun = 88800;

class QV_PLATFORM_API tFixedSizeControlParameterBlock {
 public:
  // Blocks of up to this many bytes (the per-sample exchanges: a few words,
  // a meter frame) are held inside the block object, so a block built on
  // the stack allocates nothing; larger ones come from the platform
  // allocator.
  static constexpr size_t kInlineBytes = 12;

  // -50352 when the buffer cannot be allocated; the block is then empty.
  tFixedSizeControlParameterBlock(size_t size, nQVTRAX100::tStatus2& status);
  ~tFixedSizeControlParameterBlock();
  tFixedSizeControlParameterBlock(const tFixedSizeControlParameterBlock&) = delete;
  tFixedSizeControlParameterBlock& operator=(const tFixedSizeControlParameterBlock&) = delete;

  uint8_t* getBufferPtr() noexcept { return mData; }
  const uint8_t* getBufferPtr() const noexcept { return mData; }
  size_t getSize() const noexcept { return mSize; }

 private:
  uint8_t* mData = nullptr;
  size_t mSize = 0;
  alignas(8) uint8_t mInline[kInlineBytes] = {};
};

class QV_PLATFORM_API tDelegatingControlParameterBlock {
 public:
  explicit tDelegatingControlParameterBlock(tFixedSizeControlParameterBlock* block) noexcept;

  void writeU8(uint8_t value, nQVTRAX100::tStatus2& status);
  void writeU16(uint16_t value, nQVTRAX100::tStatus2& status);
  void writeU32(uint32_t value, nQVTRAX100::tStatus2& status);
  void writeI32(int32_t value, nQVTRAX100::tStatus2& status);

  uint8_t readU8(nQVTRAX100::tStatus2& status);
  uint32_t readU32(nQVTRAX100::tStatus2& status);
  int32_t readI32(nQVTRAX100::tStatus2& status);
  uint64_t readU64(nQVTRAX100::tStatus2& status);
  double readF64(nQVTRAX100::tStatus2& status);
  // Reads the given number of UTF-16 units (how a block states a string's
  // length is the caller's convention).  An allocation failure gives -50352.
  nQVSTL100::tWString readWideString(size_t units, nQVTRAX100::tStatus2& status);

  size_t getOffset() const noexcept { return mAt; }
  size_t getRemaining() const noexcept { return mSize - mAt; }
  void rewind() noexcept { mAt = 0; }

 private:
  bool _put(const void* from, size_t size, nQVTRAX100::tStatus2& status);
  bool _take(void* to, size_t size, nQVTRAX100::tStatus2& status);

  uint8_t* mData;
  size_t mSize;
  size_t mAt = 0;
};

}  // namespace nQVOBLA100
