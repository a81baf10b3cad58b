// A stand-in's process-wide record of calls (what tests and the host read
// back).  Its growth never throws: when the system has no room for a larger
// block the record is refused and the caller reports the allocation
// failure through its status.  It grows from the C heap, not from the
// platform allocator, so a record is no allocation the module's counters or
// fault plans see.  Not locked: the owner holds its own lock.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/kevau/memory.h"

namespace nQVBASE000 {

// Whether the C heap has a block of that size now; a refusal is noted.  A
// record's small parts (a copy of a few bytes) are checked with it before
// they are made: the block just given back is the one the copy then takes.
inline bool heapHasRoomFor(size_t bytes) noexcept {
  void* probe = std::malloc(bytes == 0 ? 1 : bytes);
  if (probe == nullptr) {
    nQVKEVA100::noteSystemMemoryRefusal();
    return false;
  }
  std::free(probe);
  return true;
}

template <class T>
class tRecordLog {
  static_assert(std::is_nothrow_move_constructible_v<T>, "records move without allocating");

 public:
  tRecordLog() = default;
  tRecordLog(const tRecordLog&) = delete;
  tRecordLog& operator=(const tRecordLog&) = delete;
  ~tRecordLog() {
    clear();
    std::free(mItems);
  }

  // False, with the log as it was, when there is no room for the record.
  [[nodiscard]] bool append(T&& item) noexcept {
    if (mSize == mCapacity && !grow()) return false;
    ::new (mItems + mSize) T(std::move(item));
    ++mSize;
    return true;
  }

  void clear() noexcept {
    for (size_t i = 0; i < mSize; ++i) mItems[i].~T();
    mSize = 0;
  }

  size_t size() const noexcept { return mSize; }
  const T* begin() const noexcept { return mItems; }
  const T* end() const noexcept { return mItems + mSize; }
  // A copy for the reader (tests and the host, outside any hot path).
  std::vector<T> copy() const { return std::vector<T>(begin(), end()); }

 private:
  bool grow() noexcept {
    const size_t capacity = mCapacity == 0 ? 16 : mCapacity * 2;
    if (capacity > SIZE_MAX / sizeof(T)) return false;
    auto* fresh = static_cast<T*>(std::malloc(capacity * sizeof(T)));
    if (fresh == nullptr) {
      nQVKEVA100::noteSystemMemoryRefusal();
      return false;
    }
    for (size_t i = 0; i < mSize; ++i) {
      ::new (fresh + i) T(std::move(mItems[i]));
      mItems[i].~T();
    }
    std::free(mItems);
    mItems = fresh;
    mCapacity = capacity;
    return true;
  }

  T* mItems = nullptr;
  size_t mSize = 0;
  size_t mCapacity = 0;
};

}  // namespace nQVBASE000
