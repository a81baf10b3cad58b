#include "platform/traxu/reportables.h"

#include <cstdio>
#include <cstring>

namespace nQVTRAX100 {
namespace {

constexpr const char* kComponent = "qvtraxu";
constexpr const char* kFile = "qvtraxu\\reportables";

void memoryFull(tStatus2& status, uint32_t line) {
  recordPlatformStatus(status, nQVKEVA100::kStatusMemoryFull, kComponent, kFile, line);
}

template <class T>
uint64_t toBits(T v) {
  if constexpr (std::is_same_v<T, double>) {
    return std::bit_cast<uint64_t>(v);
  } else if constexpr (std::is_signed_v<T>) {
    return static_cast<uint64_t>(static_cast<int64_t>(v));
  } else {
    return static_cast<uint64_t>(v);
  }
}

template <class T>
void appendList(iVariantReportable& r, const nQVSTL100::tVector<T>& values, tStatus2& status) {
  for (const T& v : values) {
    if (!r._appendBits(toBits(v), status)) return;
  }
}

}  // namespace

iVariantReportable::iVariantReportable(tReportableKind kind, uint32_t propertyID, bool isList) noexcept
    : mKind(kind), mIsList(isList), mPropertyID(propertyID) {}

iVariantReportable::~iVariantReportable() = default;

size_t iVariantReportable::count() const noexcept {
  switch (mKind) {
    case tReportableKind::propertyID:
    case tReportableKind::guid:
      return 1;
    case tReportableKind::wideString:
      return mStrings.size();
    default:
      return mIsList ? mList.size() : (mHasSingle ? 1 : 0);
  }
}

double iVariantReportable::f64At(size_t i) const noexcept { return std::bit_cast<double>(_bitsAt(i)); }

bool iVariantReportable::_appendBits(uint64_t bits, tStatus2& status) {
  if (!mIsList) {
    mSingle = bits;
    mHasSingle = true;
    return true;
  }
  if (!mList.push_back(bits)) {
    memoryFull(status, 60);
    return false;
  }
  return true;
}

bool iVariantReportable::_appendString(const char16_t* text, size_t length, tStatus2& status) {
  nQVSTL100::tWString s;
  if (!s.assign(text, length) || !mStrings.push_back(std::move(s))) {
    memoryFull(status, 70);
    return false;
  }
  return true;
}

void iVariantReportable::_setGuid(const uint8_t* bytes) noexcept { std::memcpy(mGuid, bytes, 16); }

iVariantReportable* iVariantReportable::clone(tStatus2& status) const {
  void* p = nQVKEVA100::_memNewUsingCRT(sizeof(iVariantReportable), 0, nullptr);
  if (p == nullptr) {
    memoryFull(status, 80);
    return nullptr;
  }
  auto* copy = ::new (p) iVariantReportable(mKind, mPropertyID, mIsList);
  copy->mSingle = mSingle;
  copy->mHasSingle = mHasSingle;
  std::memcpy(copy->mGuid, mGuid, 16);
  bool ok = copy->mList.assign(mList.data(), mList.size());
  if (ok) {
    for (const nQVSTL100::tWString& s : mStrings) {
      nQVSTL100::tWString c(s);
      if (c.allocationFailed() || !copy->mStrings.push_back(std::move(c))) {
        ok = false;
        break;
      }
    }
  }
  if (!ok) {
    delete copy;
    memoryFull(status, 95);
    return nullptr;
  }
  return copy;
}

size_t iVariantReportable::toString(char* buffer, size_t size) const {
  if (buffer == nullptr || size == 0) return 0;
  size_t at = 0;
  buffer[0] = 0;
  auto put = [&](const char* text) {
    while (*text != 0 && at + 1 < size) buffer[at++] = *text++;
    buffer[at] = 0;
  };
  char one[48];
  const size_t n = count();
  for (size_t i = 0; i < n; ++i) {
    if (i > 0) put(", ");
    one[0] = 0;
    switch (mKind) {
      case tReportableKind::propertyID:
        std::snprintf(one, sizeof one, "0x%X", mPropertyID);
        break;
      case tReportableKind::enumProperty:
        std::snprintf(one, sizeof one, "%d", i32At(i));
        break;
      case tReportableKind::u32:
        std::snprintf(one, sizeof one, "%u", u32At(i));
        break;
      case tReportableKind::u64:
        std::snprintf(one, sizeof one, "%llu", static_cast<unsigned long long>(u64At(i)));
        break;
      case tReportableKind::f64:
        std::snprintf(one, sizeof one, "%.17g", f64At(i));
        break;
      case tReportableKind::wideString:
        for (char16_t c : mStrings[i]) {
          const char ch[2] = {c < 0x80 ? static_cast<char>(c) : '?', 0};
          put(ch);
        }
        break;
      case tReportableKind::guid: {
        char text[39];
        nQVHUXO100::tGUID::fromBytes(mGuid).toString(text);
        put(text);
        break;
      }
    }
    put(one);
  }
  return at;
}

tPropertyIDReportable::tPropertyIDReportable(uint32_t propertyID, tStatus2& /*status*/)
    : iVariantReportable(tReportableKind::propertyID, propertyID, false) {}

tEnumPropertyReportable::tEnumPropertyReportable(uint32_t propertyID, int32_t value, tStatus2& status)
    : iVariantReportable(tReportableKind::enumProperty, propertyID, false) {
  _appendBits(toBits(value), status);
}
tEnumPropertyReportable::tEnumPropertyReportable(uint32_t propertyID, const nQVSTL100::tVector<int32_t>& values,
                                                 tStatus2& status)
    : iVariantReportable(tReportableKind::enumProperty, propertyID, true) {
  appendList(*this, values, status);
}

tIntrinsicTypeReportable<uint32_t>::tIntrinsicTypeReportable(uint32_t value, tStatus2& status)
    : iVariantReportable(tReportableKind::u32, 0, false) {
  _appendBits(value, status);
}
tIntrinsicTypeReportable<uint32_t>::tIntrinsicTypeReportable(const nQVSTL100::tVector<uint32_t>& values,
                                                             tStatus2& status)
    : iVariantReportable(tReportableKind::u32, 0, true) {
  appendList(*this, values, status);
}

tIntrinsicTypeReportable<uint64_t>::tIntrinsicTypeReportable(uint64_t value, tStatus2& status)
    : iVariantReportable(tReportableKind::u64, 0, false) {
  _appendBits(value, status);
}
tIntrinsicTypeReportable<uint64_t>::tIntrinsicTypeReportable(const nQVSTL100::tVector<uint64_t>& values,
                                                             tStatus2& status)
    : iVariantReportable(tReportableKind::u64, 0, true) {
  appendList(*this, values, status);
}

tIntrinsicTypeReportable<double>::tIntrinsicTypeReportable(double value, tStatus2& status)
    : iVariantReportable(tReportableKind::f64, 0, false) {
  _appendBits(toBits(value), status);
}
tIntrinsicTypeReportable<double>::tIntrinsicTypeReportable(const nQVSTL100::tVector<double>& values, tStatus2& status)
    : iVariantReportable(tReportableKind::f64, 0, true) {
  appendList(*this, values, status);
}

tIntrinsicTypeReportable<nQVSTL100::tWString>::tIntrinsicTypeReportable(const nQVSTL100::tWString& value,
                                                                        tStatus2& status)
    : iVariantReportable(tReportableKind::wideString, 0, false) {
  _appendString(value.data(), value.size(), status);
}
tIntrinsicTypeReportable<nQVSTL100::tWString>::tIntrinsicTypeReportable(const char16_t* value, tStatus2& status)
    : iVariantReportable(tReportableKind::wideString, 0, false) {
  _appendString(value, nQVSTL100::tWString::lengthOf(value), status);
}
tIntrinsicTypeReportable<nQVSTL100::tWString>::tIntrinsicTypeReportable(
    const nQVSTL100::tVector<nQVSTL100::tWString>& values, tStatus2& status)
    : iVariantReportable(tReportableKind::wideString, 0, true) {
  for (const nQVSTL100::tWString& v : values) {
    if (!_appendString(v.data(), v.size(), status)) return;
  }
}

tGUIDReportable::tGUIDReportable(const nQVHUXO100::tGUID& guid, tStatus2& /*status*/)
    : iVariantReportable(tReportableKind::guid, 0, false) {
  _setGuid(guid.bytes());
}

}  // namespace nQVTRAX100
