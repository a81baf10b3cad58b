// A stand-in's process-wide record of calls (what tests and the host read
// back).  Its growth never throws: when the system has no room for a larger
// block the record is refused and the caller reports the allocation
// failure through its status.  It grows from the C heap, not from the
// platform allocator, so a record is no allocation the module's counters or
// fault plans see.  Not locked: the owner holds its own lock.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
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

// A record's text (a name, a log line) on the C heap.  Setting it never
// throws: when the system has no room for the copy it answers false and
// keeps what it held, and the caller reports the allocation failure.
class tRecordText {
 public:
  tRecordText() noexcept = default;
  tRecordText(const tRecordText&) = delete;
  tRecordText& operator=(const tRecordText&) = delete;
  tRecordText(tRecordText&& other) noexcept
      : mText(std::exchange(other.mText, nullptr)), mSize(std::exchange(other.mSize, 0)) {}
  tRecordText& operator=(tRecordText&& other) noexcept {
    if (this != &other) {
      std::free(mText);
      mText = std::exchange(other.mText, nullptr);
      mSize = std::exchange(other.mSize, 0);
    }
    return *this;
  }
  ~tRecordText() { std::free(mText); }

  // False, with the text as it was, when there is no room for the copy.
  [[nodiscard]] bool assign(std::string_view text) noexcept {
    char* fresh = nullptr;
    if (!text.empty()) {
      fresh = static_cast<char*>(std::malloc(text.size() + 1));
      if (fresh == nullptr) {
        noteRefusal();
        return false;
      }
      std::memcpy(fresh, text.data(), text.size());
      fresh[text.size()] = '\0';
    }
    std::free(mText);
    mText = fresh;
    mSize = text.size();
    return true;
  }
  // The text printf formats; false, with the text as it was, when there is
  // no room for it (or the format is refused).
  [[nodiscard]] bool format(const char* pattern, ...) noexcept {
    va_list args;
    va_start(args, pattern);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, pattern, args);
    va_end(args);
    bool done = false;
    if (length >= 0) {
      auto* fresh = static_cast<char*>(std::malloc(static_cast<size_t>(length) + 1));
      if (fresh == nullptr) {
        noteRefusal();
      } else {
        std::vsnprintf(fresh, static_cast<size_t>(length) + 1, pattern, again);
        std::free(mText);
        mText = fresh;
        mSize = static_cast<size_t>(length);
        done = true;
      }
    }
    va_end(again);
    return done;
  }

  const char* c_str() const noexcept { return mText != nullptr ? mText : ""; }
  std::string_view view() const noexcept { return {c_str(), mSize}; }
  size_t size() const noexcept { return mSize; }
  bool empty() const noexcept { return mSize == 0; }
  // A copy for the reader (tests and the host, outside any hot path).
  std::string str() const { return std::string(view()); }

 private:
  static void noteRefusal() noexcept { nQVKEVA100::noteSystemMemoryRefusal(); }
  char* mText = nullptr;
  size_t mSize = 0;
};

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
