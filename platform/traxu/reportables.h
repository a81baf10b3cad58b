// Report-item values.  Each reportable holds its own copy of its value or
// list; storage comes from the platform allocator, and a failed allocation
// records -50352 in the status the reportable was built with (by the
// platform's precedence rules) and leaves the reportable empty.
#pragma once

#include "platform/huxou/tGUID.h"
#include "platform/kevau/memory.h"
#include "platform/stl/tString.h"
#include "platform/stl/tVector.h"
#include "platform/traxu/tStatus2.h"

namespace nQVTRAX100 {

enum class tReportableKind : uint8_t { propertyID, enumProperty, u32, u64, f64, wideString, guid };

// The common holder of every reportable; the named classes below only build it.
class QV_PLATFORM_API iVariantReportable : public nQVKEVA100::tHeapObject {
 public:
  virtual ~iVariantReportable();

  tReportableKind kind() const noexcept { return mKind; }
  // The attribute a property-id or enumeration reportable belongs to.
  uint32_t propertyID() const noexcept { return mPropertyID; }
  bool isList() const noexcept { return mIsList; }
  size_t count() const noexcept;
  // Numeric values by position (enumeration values as i32, u32, u64, f64).
  int32_t i32At(size_t i) const noexcept { return static_cast<int32_t>(_bitsAt(i)); }
  uint32_t u32At(size_t i) const noexcept { return static_cast<uint32_t>(_bitsAt(i)); }
  uint64_t u64At(size_t i) const noexcept { return _bitsAt(i); }
  double f64At(size_t i) const noexcept;
  const nQVSTL100::tWString& wstringAt(size_t i) const noexcept { return mStrings[i]; }
  const uint8_t* guidBytes() const noexcept { return mGuid; }

  // An owned copy, or null with -50352 recorded in status.
  iVariantReportable* clone(tStatus2& status) const;
  // Renders the value(s) as narrow text; returns the length written.
  size_t toString(char* buffer, size_t size) const;

  // Rebuilds a reportable from its parts (used by deserialization).
  iVariantReportable(tReportableKind kind, uint32_t propertyID, bool isList) noexcept;
  bool _appendBits(uint64_t bits, tStatus2& status);
  bool _appendString(const char16_t* text, size_t length, tStatus2& status);
  void _setGuid(const uint8_t* bytes) noexcept;

 private:
  uint64_t _bitsAt(size_t i) const noexcept { return mIsList ? mList[i] : mSingle; }

  tReportableKind mKind;
  bool mIsList;
  bool mHasSingle = false;
  uint32_t mPropertyID;
  uint64_t mSingle = 0;
  nQVSTL100::tVector<uint64_t> mList;
  nQVSTL100::tVector<nQVSTL100::tWString> mStrings;
  uint8_t mGuid[16] = {};
};

class QV_PLATFORM_API tPropertyIDReportable : public iVariantReportable {
 public:
  tPropertyIDReportable(uint32_t propertyID, tStatus2& status);
};

class QV_PLATFORM_API tEnumPropertyReportable : public iVariantReportable {
 public:
  tEnumPropertyReportable(uint32_t propertyID, int32_t value, tStatus2& status);
  tEnumPropertyReportable(uint32_t propertyID, const nQVSTL100::tVector<int32_t>& values, tStatus2& status);
};

template <class T>
class tIntrinsicTypeReportable;

template <>
class QV_PLATFORM_API tIntrinsicTypeReportable<uint32_t> : public iVariantReportable {
 public:
  tIntrinsicTypeReportable(uint32_t value, tStatus2& status);
  tIntrinsicTypeReportable(const nQVSTL100::tVector<uint32_t>& values, tStatus2& status);
};
template <>
class QV_PLATFORM_API tIntrinsicTypeReportable<uint64_t> : public iVariantReportable {
 public:
  tIntrinsicTypeReportable(uint64_t value, tStatus2& status);
  tIntrinsicTypeReportable(const nQVSTL100::tVector<uint64_t>& values, tStatus2& status);
};
template <>
class QV_PLATFORM_API tIntrinsicTypeReportable<double> : public iVariantReportable {
 public:
  tIntrinsicTypeReportable(double value, tStatus2& status);
  tIntrinsicTypeReportable(const nQVSTL100::tVector<double>& values, tStatus2& status);
};
template <>
class QV_PLATFORM_API tIntrinsicTypeReportable<nQVSTL100::tWString> : public iVariantReportable {
 public:
  tIntrinsicTypeReportable(const nQVSTL100::tWString& value, tStatus2& status);
  tIntrinsicTypeReportable(const char16_t* value, tStatus2& status);
  tIntrinsicTypeReportable(const nQVSTL100::tVector<nQVSTL100::tWString>& values, tStatus2& status);
};

class QV_PLATFORM_API tGUIDReportable : public iVariantReportable {
 public:
  tGUIDReportable(const nQVHUXO100::tGUID& guid, tStatus2& status);
};

}  // namespace nQVTRAX100
