// A growable array over the platform allocator.  It never throws: a failed
// growth leaves the contents as they were and sets the allocation-failed
// flag, which the owner turns into -50352 where it must report it.  A length
// beyond the limit ends in the platform's fatal halt.
#pragma once

#include <cstring>
#include <initializer_list>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/kevau/halt.h"
#include "platform/kevau/memory.h"

namespace nQVSTL100 {

template <class T>
class tVector {
 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  tVector() noexcept = default;
  tVector(std::initializer_list<T> init) { assign(init.begin(), init.size()); }
  tVector(const tVector& other) { assign(other.mBegin, other.size()); }
  tVector(tVector&& other) noexcept { swap(other); }
  ~tVector() { _release(); }

  tVector& operator=(const tVector& other) {
    if (this != &other) assign(other.mBegin, other.size());
    return *this;
  }
  tVector& operator=(tVector&& other) noexcept {
    if (this != &other) {
      _release();
      swap(other);
    }
    return *this;
  }

  void swap(tVector& other) noexcept {
    std::swap(mBegin, other.mBegin);
    std::swap(mEnd, other.mEnd);
    std::swap(mAllocFailed, other.mAllocFailed);
    std::swap(mCapacityEnd, other.mCapacityEnd);
  }

  T* begin() noexcept { return mBegin; }
  T* end() noexcept { return mEnd; }
  const T* begin() const noexcept { return mBegin; }
  const T* end() const noexcept { return mEnd; }
  T* data() noexcept { return mBegin; }
  const T* data() const noexcept { return mBegin; }
  size_t size() const noexcept { return static_cast<size_t>(mEnd - mBegin); }
  size_t capacity() const noexcept { return static_cast<size_t>(mCapacityEnd - mBegin); }
  bool empty() const noexcept { return mBegin == mEnd; }
  T& operator[](size_t i) noexcept { return mBegin[i]; }
  const T& operator[](size_t i) const noexcept { return mBegin[i]; }
  T& front() noexcept { return *mBegin; }
  T& back() noexcept { return mEnd[-1]; }
  const T& back() const noexcept { return mEnd[-1]; }

  // Whether any growth of this vector has failed since the flag was cleared.
  bool allocationFailed() const noexcept { return mAllocFailed; }
  void clearAllocationFailed() noexcept { mAllocFailed = false; }

  static constexpr size_t maxSize() noexcept { return (size_t{1} << 48) / sizeof(T); }

  // Returns false (and sets the flag) when storage for n elements cannot be had.
  bool reserve(size_t n) {
    if (n <= capacity()) return true;
    if (n > maxSize()) nQVKEVA100::ssHalt("vector");
    T* fresh = static_cast<T*>(nQVKEVA100::_memNewUsingCRT(n * sizeof(T), 0, nullptr));
    if (fresh == nullptr) {
      mAllocFailed = true;
      return false;
    }
    const size_t count = size();
    for (size_t i = 0; i < count; ++i) {
      ::new (fresh + i) T(std::move(mBegin[i]));
      mBegin[i].~T();
    }
    nQVKEVA100::_memDelete(mBegin);
    mBegin = fresh;
    mEnd = fresh + count;
    mCapacityEnd = fresh + n;
    return true;
  }

  bool push_back(const T& value) {
    if (mEnd == mCapacityEnd) {
      // value may live in this vector: copy it before the storage moves.
      T copy(value);
      if (!_grow(size() + 1)) return false;
      ::new (mEnd) T(std::move(copy));
    } else {
      ::new (mEnd) T(value);
    }
    ++mEnd;
    return true;
  }
  bool push_back(T&& value) {
    if (mEnd == mCapacityEnd) {
      T moved(std::move(value));
      if (!_grow(size() + 1)) return false;
      ::new (mEnd) T(std::move(moved));
    } else {
      ::new (mEnd) T(std::move(value));
    }
    ++mEnd;
    return true;
  }
  template <class... tArgs>
  T* emplace_back(tArgs&&... args) {
    if (mEnd == mCapacityEnd && !_grow(size() + 1)) return nullptr;
    T* p = ::new (mEnd) T(std::forward<tArgs>(args)...);
    ++mEnd;
    return p;
  }

  void pop_back() noexcept {
    --mEnd;
    mEnd->~T();
  }

  // Resizes to n elements, new ones value-initialized.  False on failure.
  bool resize(size_t n) {
    if (n < size()) {
      while (size() > n) pop_back();
      return true;
    }
    if (!reserve(n)) return false;
    while (size() < n) {
      ::new (mEnd) T();
      ++mEnd;
    }
    return true;
  }
  bool resize(size_t n, const T& value) {
    if (n < size()) return resize(n);
    T copy(value);
    if (!reserve(n)) return false;
    while (size() < n) {
      ::new (mEnd) T(copy);
      ++mEnd;
    }
    return true;
  }

  bool assign(const T* first, size_t n) {
    clear();
    if (!reserve(n)) return false;
    for (size_t i = 0; i < n; ++i) ::new (mBegin + i) T(first[i]);
    mEnd = mBegin + n;
    return true;
  }

  T* erase(T* pos) {
    for (T* p = pos; p + 1 < mEnd; ++p) *p = std::move(p[1]);
    pop_back();
    return pos;
  }

  void clear() noexcept {
    while (mEnd != mBegin) pop_back();
  }

  friend bool operator==(const tVector& a, const tVector& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (!(a.mBegin[i] == b.mBegin[i])) return false;
    }
    return true;
  }

 private:
  bool _grow(size_t needed) {
    size_t cap = capacity() < 4 ? 4 : capacity() * 2;
    if (cap < needed) cap = needed;
    return reserve(cap);
  }
  void _release() noexcept {
    clear();
    // An empty vector that never had storage gives nothing back (no call).
    if (mBegin != nullptr) nQVKEVA100::_memDelete(mBegin);
    mBegin = mEnd = mCapacityEnd = nullptr;
  }

  // Layout: begin, end, allocation-failed flag, end of storage.
  T* mBegin = nullptr;
  T* mEnd = nullptr;
  bool mAllocFailed = false;
  T* mCapacityEnd = nullptr;
};

}  // namespace nQVSTL100
