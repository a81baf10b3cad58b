// Zero-terminated strings over the platform allocator: narrow (`tString`)
// and UTF-16 (`tWString`).  A failed allocation leaves the string as it was
// (or empty, for a constructor) with the allocation-failed flag set; nothing
// throws.  A length beyond the limit ends in the platform's fatal halt with
// the text "basic_string".
#pragma once

#include <compare>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/kevau/halt.h"
#include "platform/kevau/memory.h"

namespace nQVSTL100 {

template <class C>
class tBasicString {
 public:
  using value_type = C;
  static constexpr size_t npos = static_cast<size_t>(-1);

  tBasicString() noexcept = default;
  tBasicString(const C* s) { assign(s); }  // NOLINT: implicit from literals, as std::basic_string
  tBasicString(const C* s, size_t n) { assign(s, n); }
  explicit tBasicString(std::basic_string_view<C> v) { assign(v.data(), v.size()); }
  tBasicString(const tBasicString& other) { assign(other.data(), other.size()); }
  tBasicString(tBasicString&& other) noexcept { swap(other); }
  ~tBasicString() { _release(); }

  tBasicString& operator=(const tBasicString& other) {
    if (this != &other) assign(other.data(), other.size());
    return *this;
  }
  tBasicString& operator=(tBasicString&& other) noexcept {
    if (this != &other) {
      _release();
      swap(other);
    }
    return *this;
  }
  tBasicString& operator=(const C* s) {
    assign(s);
    return *this;
  }

  void swap(tBasicString& other) noexcept {
    std::swap(mData, other.mData);
    std::swap(mSize, other.mSize);
    std::swap(mCapacity, other.mCapacity);
    std::swap(mAllocFailed, other.mAllocFailed);
  }

  const C* c_str() const noexcept { return mData != nullptr ? mData : _empty(); }
  const C* data() const noexcept { return c_str(); }
  C* data() noexcept { return mData != nullptr ? mData : const_cast<C*>(_empty()); }
  size_t size() const noexcept { return mSize; }
  size_t length() const noexcept { return mSize; }
  bool empty() const noexcept { return mSize == 0; }
  size_t capacity() const noexcept { return mCapacity; }
  const C& operator[](size_t i) const noexcept { return c_str()[i]; }
  C& operator[](size_t i) noexcept { return mData[i]; }
  const C* begin() const noexcept { return c_str(); }
  const C* end() const noexcept { return c_str() + mSize; }
  std::basic_string_view<C> view() const noexcept { return {c_str(), mSize}; }

  bool allocationFailed() const noexcept { return mAllocFailed; }
  void clearAllocationFailed() noexcept { mAllocFailed = false; }
  // Carries over a failure of the string this one was made from.
  void markAllocationFailed() noexcept { mAllocFailed = true; }

  static constexpr size_t maxSize() noexcept { return (size_t{1} << 40) / sizeof(C); }

  static size_t lengthOf(const C* s) noexcept {
    size_t n = 0;
    if (s != nullptr) {
      while (s[n] != C{}) ++n;
    }
    return n;
  }

  bool assign(const C* s) { return assign(s, lengthOf(s)); }
  bool assign(const C* s, size_t n) {
    if (s == mData && mData != nullptr) {  // assigning a prefix of itself
      if (n < mSize) {
        mSize = n;
        mData[n] = C{};
      }
      return true;
    }
    if (!reserve(n)) return false;
    if (n > 0) std::memmove(mData, s, n * sizeof(C));
    mSize = n;
    if (mData != nullptr) mData[n] = C{};
    return true;
  }

  bool reserve(size_t n) {
    if (n <= mCapacity && (mData != nullptr || n == 0)) return true;
    if (n > maxSize()) nQVKEVA100::ssHalt("basic_string");
    C* fresh = static_cast<C*>(nQVKEVA100::_memNewUsingCRT((n + 1) * sizeof(C), 0, nullptr));
    if (fresh == nullptr) {
      mAllocFailed = true;
      return false;
    }
    if (mSize > 0) std::memcpy(fresh, mData, mSize * sizeof(C));
    fresh[mSize] = C{};
    nQVKEVA100::_memDelete(mData);
    mData = fresh;
    mCapacity = n;
    return true;
  }

  bool append(const C* s, size_t n) {
    if (n == 0) return true;
    if (n > maxSize() - mSize) nQVKEVA100::ssHalt("basic_string");
    const size_t total = mSize + n;
    if (total > mCapacity) {
      size_t cap = mCapacity * 2;
      if (cap < total) cap = total;
      // s may point into this string: keep the old storage until copied.
      C* fresh = static_cast<C*>(nQVKEVA100::_memNewUsingCRT((cap + 1) * sizeof(C), 0, nullptr));
      if (fresh == nullptr) {
        mAllocFailed = true;
        return false;
      }
      if (mSize > 0) std::memcpy(fresh, mData, mSize * sizeof(C));
      std::memcpy(fresh + mSize, s, n * sizeof(C));
      nQVKEVA100::_memDelete(mData);
      mData = fresh;
      mCapacity = cap;
    } else {
      std::memmove(mData + mSize, s, n * sizeof(C));
    }
    mSize = total;
    mData[mSize] = C{};
    return true;
  }
  bool append(const C* s) { return append(s, lengthOf(s)); }
  bool append(const tBasicString& s) { return append(s.data(), s.size()); }
  bool push_back(C c) { return append(&c, 1); }

  void clear() noexcept {
    mSize = 0;
    if (mData != nullptr) mData[0] = C{};
  }

  // Shortens to n units; longer values are ignored.
  void truncate(size_t n) noexcept {
    if (n < mSize) {
      mSize = n;
      mData[n] = C{};
    }
  }

  size_t find(C c, size_t from = 0) const noexcept {
    for (size_t i = from; i < mSize; ++i) {
      if (mData[i] == c) return i;
    }
    return npos;
  }

  friend bool operator==(const tBasicString& a, const tBasicString& b) noexcept { return a.view() == b.view(); }
  friend bool operator==(const tBasicString& a, const C* b) noexcept {
    return a.view() == std::basic_string_view<C>(b != nullptr ? b : _empty());
  }
  friend auto operator<=>(const tBasicString& a, const tBasicString& b) noexcept { return a.view() <=> b.view(); }

 private:
  static const C* _empty() noexcept {
    static constexpr C kEmpty[1] = {C{}};
    return kEmpty;
  }
  void _release() noexcept {
    nQVKEVA100::_memDelete(mData);
    mData = nullptr;
    mSize = mCapacity = 0;
  }

  C* mData = nullptr;
  size_t mSize = 0;
  size_t mCapacity = 0;
  bool mAllocFailed = false;
};

using tString = tBasicString<char>;
using tWString = tBasicString<char16_t>;

}  // namespace nQVSTL100
