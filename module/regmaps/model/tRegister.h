// One register object of a register map.  Its behaviour follows from its
// register class (kind, width, offset, fields): a shadow where the kind has
// one, a dirty flag kept by the map for the shadowed write kinds, and the
// field operations by index (0 = the whole register).
//
// Every operation takes a status pointer last, which may be null (the work
// is done and nothing reported).  An operation does nothing when the status
// already holds an error and returns its failure value (0xFFFFFFFF for
// getField and readField); refresh then sets the shadow to all ones.  An
// operation the kind does not offer reports -50012 (write side) or -50009
// (read side; getField and readField return 0xDEADBEEF).  No operation
// allocates memory or takes a lock.
#pragma once

#include "module/regmaps/model/registerClass.h"
#include "module/regmaps/model/tRegisterMap.h"
#include "platform/korau/iRegisterBus.h"
#include "platform/traxu/tStatus2.h"

namespace nQVREGS000 {

class tRegister {
 public:
  tRegister() noexcept = default;
  tRegister(const tRegister&) = delete;
  tRegister& operator=(const tRegister&) = delete;

  // Writes the shadow when the register is dirty or force is non-zero, and
  // clears the dirty flag unless the status then holds an error.
  void flush(nQVTRAX100::tStatus2* status, uint32_t force);
  // Reads the hardware into the shadow.
  void refresh(nQVTRAX100::tStatus2* status);
  // Changes the shadow only (-50003 no such field, -50005 value too wide).
  void setField(uint32_t index, uint32_t value, nQVTRAX100::tStatus2* status);
  // Changes the register and writes it: setField then flush for the shadowed
  // kinds; the value shifted into the field, every other bit 0, for the
  // direct kinds (force ignored).
  void writeField(uint32_t index, uint32_t value, nQVTRAX100::tStatus2* status, uint32_t force);
  // The field from the shadow; never reads the hardware.
  uint32_t getField(uint32_t index, nQVTRAX100::tStatus2* status) const;
  // The field as the kind reads it: refreshed, read directly, or the shadow.
  uint32_t readField(uint32_t index, nQVTRAX100::tStatus2* status);
  // The lock group of an array element; null for a single register.
  tRegisterGroup* getGroup() const noexcept { return mGroup; }
  bool isWriteThrough() const noexcept;
  bool isReadable() const noexcept;

  // Open to the map's users, who may access an element's offset directly
  // through the map's bus-access object.
  uint32_t getOffset() const noexcept { return mOffset; }  // relative to the map's base
  uint32_t getBusOffset() const noexcept;                  // the map's base plus the offset
  uint32_t getId() const noexcept { return mId; }
  tRegisterMap* getMap() const noexcept { return mMap; }  // null until the map is bound
  const tRegisterClass& getClass() const noexcept { return *mClass; }

 private:
  friend class tRegisterMap;

  // The complete operations, for every case the inline paths leave to them.
  void _setFieldSlow(uint32_t index, uint32_t value, nQVTRAX100::tStatus2* status);
  void _flushSlow(nQVTRAX100::tStatus2* status, uint32_t force);
  bool _store(uint32_t index, uint32_t value, nQVTRAX100::tStatus2* status);
  void _write(uint32_t value, nQVTRAX100::tStatus2* status);
  uint32_t _read(nQVTRAX100::tStatus2* status);
  void _report(nQVTRAX100::tStatus2* status, int32_t code, uint32_t line) const;
  bool _validIndex(uint32_t index) const noexcept {
    return index <= mClass->fields.fieldCount && mClass->fields.bits[index].mask != 0;
  }

  const tRegisterClass* mClass = nullptr;
  tRegisterMap* mMap = nullptr;
  tRegisterGroup* mGroup = nullptr;
  uint32_t mShadow = 0;
  uint32_t mOffset = kNoOffset;
  uint32_t mId = kNoOffset;
};

// The common cases of setField and flush, inline so that a caller whose
// field index is a constant pays for the few loads and the bus call alone:
// a kind that offers the operation, a status without an error, a field that
// exists and a value that fits, a bound map with a bus.  Anything else goes
// to the complete operation, which reports exactly as before.
namespace nRegisterKinds {
constexpr uint32_t bit(tRegisterKind k) { return 1u << static_cast<uint8_t>(k); }
inline constexpr uint32_t kSetsFields = bit(tRegisterKind::shadowedRead) | bit(tRegisterKind::shadowedWrite) |
                                        bit(tRegisterKind::shadowedReadWrite) | bit(tRegisterKind::shadowOnly);
inline constexpr uint32_t kHasDirty = bit(tRegisterKind::shadowedWrite) | bit(tRegisterKind::shadowedReadWrite);
inline constexpr uint32_t kFlushes = kHasDirty;
constexpr bool has(uint32_t kinds, tRegisterKind k) { return ((kinds >> static_cast<uint8_t>(k)) & 1u) != 0; }
}  // namespace nRegisterKinds

inline void tRegister::setField(uint32_t index, uint32_t value, nQVTRAX100::tStatus2* status) {
  const tRegisterClass* c = mClass;
  const uint32_t kind = nRegisterKinds::bit(c->kind);
  if ((kind & nRegisterKinds::kSetsFields) != 0 && (status == nullptr || !status->isFatal()) &&
      index <= c->fields.fieldCount) {
    const uint32_t mask = c->fields.bits[index].mask;
    const uint32_t shift = c->fields.bits[index].shift;
    if (mask != 0 && value <= (mask >> shift)) {
      const uint32_t shadow = mShadow;
      const uint32_t updated = (((value << shift) ^ shadow) & mask) ^ shadow;
      if (updated == shadow) return;
      if ((kind & nRegisterKinds::kHasDirty) == 0) {
        mShadow = updated;
        return;
      }
      if (mMap != nullptr) {
        mMap->mDirty[mId] = true;
        mShadow = updated;
        return;
      }
    }
  }
  _setFieldSlow(index, value, status);
}

inline void tRegister::flush(nQVTRAX100::tStatus2* status, uint32_t force) {
  const tRegisterClass* c = mClass;
  tRegisterMap* map = mMap;
  if ((nRegisterKinds::bit(c->kind) & nRegisterKinds::kFlushes) != 0 && map != nullptr &&
      (status == nullptr || !status->isFatal())) {
    bool* dirty = map->mDirty + mId;
    if (force == 0 && !*dirty) return;
    // A map without a bus reports through the complete operation.
    nQVKORAR100::iRegisterBus* bus = map->mBus;
    if (bus != nullptr) {
      const uint32_t offset = map->mBase + mOffset;
      if (c->fields.width == 16) {
        bus->write16(offset, static_cast<uint16_t>(mShadow), status);
      } else {
        bus->write32(offset, mShadow, status);
      }
      if (status == nullptr || !status->isFatal()) *dirty = false;
      return;
    }
  }
  _flushSlow(status, force);
}

// Returns element `index` of an array, or null when the status holds an
// error or the index lies outside the array (-50150, reported with the
// array's source file).  Users that pick elements by numbers from settings
// go through this.
tRegister* elementAt(tRegister* elements, uint32_t count, uint32_t index, nQVTRAX100::tStatus2* status);
template <size_t N>
tRegister* elementAt(tRegister (&elements)[N], uint32_t index, nQVTRAX100::tStatus2* status) {
  return elementAt(elements, static_cast<uint32_t>(N), index, status);
}

}  // namespace nQVREGS000
