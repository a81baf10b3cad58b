#include "module/regmaps/model/tRegister.h"

#include "module/regmaps/model/registerClass.h"
#include "module/regmaps/model/tRegisterMap.h"
#include "module/runtime/status/setStatus.h"
#include "platform/korau/iRegisterBus.h"
#include "platform/traxu/tStatus2.h"

namespace nQVREGS000 {
namespace {

using nQVTRAX100::tStatus2;

constexpr int32_t kNoSuchField = nQVTARNR100::kStatusBadArgument;
constexpr int32_t kValueTooWide = nQVTARNR100::kStatusZeroSize;
constexpr int32_t kCannotRead = -50009;
constexpr int32_t kCannotWrite = -50012;
using nQVTARNR100::kStatusNullObject;
constexpr int32_t kOutOfRange = nQVTARNR100::kStatusInternalError;
constexpr uint32_t kUnsupportedRead = 0xDEADBEEFu;

// What each kind does itself; the rest is left at the defaults.
enum : uint8_t {
  kHasDirty = 1,  // the map keeps a dirty flag for it
  kFlushes = 2,
  kRefreshes = 4,
  kSetsFields = 8,
  kGetsFields = 16,
  kWriteThrough = 32,
  kReadable = 64,
};
enum class tWriteMode : uint8_t { none, shadowed, direct };
enum class tReadMode : uint8_t { none, shadow, refreshed, direct };

struct tTraits {
  uint8_t flags;
  tWriteMode write;
  tReadMode read;
};

constexpr tTraits kTraits[] = {
    // shadowedRead
    {kRefreshes | kSetsFields | kGetsFields | kReadable, tWriteMode::none, tReadMode::refreshed},
    // directRead
    {kReadable, tWriteMode::none, tReadMode::direct},
    // shadowedWrite
    {kHasDirty | kFlushes | kSetsFields | kGetsFields | kWriteThrough, tWriteMode::shadowed, tReadMode::shadow},
    // directWrite
    {kWriteThrough, tWriteMode::direct, tReadMode::none},
    // shadowedReadWrite
    {kHasDirty | kFlushes | kRefreshes | kSetsFields | kGetsFields | kWriteThrough | kReadable, tWriteMode::shadowed,
     tReadMode::refreshed},
    // directReadWrite
    {kWriteThrough | kReadable, tWriteMode::direct, tReadMode::direct},
    // shadowOnly
    {kSetsFields | kGetsFields, tWriteMode::none, tReadMode::shadow},
    // inert
    {0, tWriteMode::none, tReadMode::none},
};
static_assert(sizeof(kTraits) / sizeof(kTraits[0]) == static_cast<size_t>(tRegisterKind::inert) + 1);

inline const tTraits& traitsOf(const tRegisterClass* c) { return kTraits[static_cast<uint8_t>(c->kind)]; }
inline bool holdsError(const tStatus2* s) { return s != nullptr && s->isFatal(); }

}  // namespace

void tRegister::_report(tStatus2* status, int32_t code, uint32_t line) const {
  if (status != nullptr) {
    nQVTARNR100::nQVKOALA_1_0::setStatus(*status, code, mClass->fields.sourcePath, line);
  }
}

uint32_t tRegister::getBusOffset() const noexcept { return mMap != nullptr ? mMap->mBase + mOffset : mOffset; }

bool tRegister::isWriteThrough() const noexcept { return (traitsOf(mClass).flags & kWriteThrough) != 0; }
bool tRegister::isReadable() const noexcept { return (traitsOf(mClass).flags & kReadable) != 0; }

__attribute__((always_inline)) inline void tRegister::_write(uint32_t value, tStatus2* status) {
  nQVKORAR100::iRegisterBus* bus = mMap != nullptr ? mMap->mBus : nullptr;
  if (bus == nullptr) {
    _report(status, kStatusNullObject, __LINE__);
    return;
  }
  const uint32_t offset = mMap->mBase + mOffset;
  if (mClass->fields.width == 16) {
    bus->write16(offset, static_cast<uint16_t>(value), status);
  } else {
    bus->write32(offset, value, status);  // no 8-bit register writes (checked in the class tables)
  }
}

__attribute__((always_inline)) inline uint32_t tRegister::_read(tStatus2* status) {
  nQVKORAR100::iRegisterBus* bus = mMap != nullptr ? mMap->mBus : nullptr;
  if (bus == nullptr) {
    _report(status, kStatusNullObject, __LINE__);
    return mClass->fields.bits[0].mask;
  }
  const uint32_t offset = mMap->mBase + mOffset;
  switch (mClass->fields.width) {
    case 8:
      return bus->read8(offset, status);
    case 16:
      return bus->read16(offset, status);
    default:
      return bus->read32(offset, status);
  }
}

__attribute__((always_inline)) inline bool tRegister::_store(uint32_t index, uint32_t value, tStatus2* status) {
  if (!_validIndex(index)) {
    _report(status, kNoSuchField, __LINE__);
    return false;
  }
  const uint32_t mask = mClass->fields.bits[index].mask;
  const uint32_t shift = mClass->fields.bits[index].shift;
  if (value > (mask >> shift)) {
    _report(status, kValueTooWide, __LINE__);
    return false;
  }
  const uint32_t updated = (((value << shift) ^ mShadow) & mask) ^ mShadow;
  if ((traitsOf(mClass).flags & kHasDirty) != 0 && updated != mShadow) {
    if (mMap == nullptr) {
      _report(status, kStatusNullObject, __LINE__);
      return false;
    }
    mMap->mDirty[mId] = true;
  }
  mShadow = updated;
  return true;
}

void tRegister::_setFieldSlow(uint32_t index, uint32_t value, tStatus2* status) {
  if ((traitsOf(mClass).flags & kSetsFields) == 0) {
    _report(status, kCannotWrite, __LINE__);
    return;
  }
  if (holdsError(status)) return;
  _store(index, value, status);
}

void tRegister::_flushSlow(tStatus2* status, uint32_t force) {
  if ((traitsOf(mClass).flags & kFlushes) == 0) {
    _report(status, kCannotWrite, __LINE__);
    return;
  }
  if (holdsError(status)) return;
  if (mMap == nullptr) {
    _report(status, kStatusNullObject, __LINE__);
    return;
  }
  if (force == 0 && !mMap->mDirty[mId]) return;
  _write(mShadow, status);
  if (!holdsError(status)) mMap->mDirty[mId] = false;
}

void tRegister::writeField(uint32_t index, uint32_t value, tStatus2* status, uint32_t force) {
  const tWriteMode mode = traitsOf(mClass).write;
  if (mode == tWriteMode::none) {
    _report(status, kCannotWrite, __LINE__);
    return;
  }
  if (holdsError(status)) return;
  if (mode == tWriteMode::shadowed) {
    if (_store(index, value, status)) flush(status, force);
    return;
  }
  // Direct: the value goes into its field and every other bit is written 0,
  // which is how command and strobe fields are pulsed.
  if (!_validIndex(index)) {
    _report(status, kNoSuchField, __LINE__);
    return;
  }
  const uint32_t mask = mClass->fields.bits[index].mask;
  const uint32_t shift = mClass->fields.bits[index].shift;
  if (value > (mask >> shift)) {
    _report(status, kValueTooWide, __LINE__);
    return;
  }
  _write((value << shift) & mask, status);
}

void tRegister::refresh(tStatus2* status) {
  if ((traitsOf(mClass).flags & kRefreshes) == 0) {
    _report(status, kCannotRead, __LINE__);
    return;
  }
  if (holdsError(status)) {
    mShadow = mClass->fields.bits[0].mask;
    return;
  }
  mShadow = _read(status);
}

uint32_t tRegister::getField(uint32_t index, tStatus2* status) const {
  if ((traitsOf(mClass).flags & kGetsFields) == 0) {
    _report(status, kCannotRead, __LINE__);
    return kUnsupportedRead;
  }
  if (holdsError(status)) return kFailed;
  if (!_validIndex(index)) {
    _report(status, kNoSuchField, __LINE__);
    return mClass->fields.bits[0].mask;
  }
  return (mShadow & mClass->fields.bits[index].mask) >> mClass->fields.bits[index].shift;
}

uint32_t tRegister::readField(uint32_t index, tStatus2* status) {
  const tReadMode mode = traitsOf(mClass).read;
  switch (mode) {
    case tReadMode::none:
      _report(status, kCannotRead, __LINE__);
      return kUnsupportedRead;
    case tReadMode::shadow:
      return getField(index, status);
    case tReadMode::refreshed:
    case tReadMode::direct:
      break;
  }
  if (holdsError(status)) return kFailed;
  if (!_validIndex(index)) {
    _report(status, kNoSuchField, __LINE__);
    return mClass->fields.bits[0].mask;
  }
  if (mode == tReadMode::refreshed) {
    refresh(status);
    return getField(index, status);
  }
  const uint32_t value = _read(status);
  return (value & mClass->fields.bits[index].mask) >> mClass->fields.bits[index].shift;
}

tRegister* elementAt(tRegister* elements, uint32_t count, uint32_t index, tStatus2* status) {
  if (holdsError(status)) return nullptr;
  if (index >= count) {
    if (status != nullptr && count > 0) {
      nQVTARNR100::nQVKOALA_1_0::setStatus(*status, kOutOfRange, elements[0].getClass().fields.sourcePath, __LINE__);
    }
    return nullptr;
  }
  return &elements[index];
}

}  // namespace nQVREGS000
