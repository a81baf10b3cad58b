// The part every register map shares: the bus-access object (not owned),
// the base added to every register offset, one dirty flag per register id,
// the register table by id and the lock groups.  A concrete map declares its
// registers as public members named after their register classes, holds the
// storage for its flags, table and groups, and runs the steps below from its
// constructor:
//   _construct      registers with their classes and shadow 0, array
//                   elements with offset and id all ones; locks opened (a
//                   lock that cannot be opened stays null); bus stored
//   (the caller stops here when the status holds an error: the map stays
//   unbound and must be destroyed without being used)
//   embedded maps   bound to the bus and their base, then initialized
//   _initializeRegisters   element offsets and ids, map pointers, lock group
//                   numbers and first elements, register table, cleared
//                   dirty flags, then the reset step of the class table
// Destruction closes the locks in reverse order (tLockGroups, a member of
// the concrete map) and writes nothing.
#pragma once

#include "module/regmaps/model/tRegister.h"
#include "platform/kevau/memory.h"

namespace nQVKEVA100 {
class iSync;
}
namespace nQVKORAR100 {
class iRegisterBus;
}

namespace nQVREGS000 {

// The lock of a register array (or of the read and write views of one):
// numbered 1, 2, 3 in record order once the map is bound; the lock is owned
// by the map and acquired only by the map's users.
struct tRegisterGroup {
  uint32_t number = 0;
  nQVKEVA100::iSync* lock = nullptr;
  tRegister* first[2] = {nullptr, nullptr};  // first element of each array guarded
};

// Closes the locks of `count` groups in reverse record order, skipping
// those that were never opened.
void closeLockGroups(tRegisterGroup* groups, uint32_t count) noexcept;

// The lock groups of a map; closed when the map is destroyed.
template <uint32_t N>
struct tLockGroups {
  tLockGroups() noexcept = default;
  ~tLockGroups() { closeLockGroups(records, N); }
  tLockGroups(const tLockGroups&) = delete;
  tLockGroups& operator=(const tLockGroups&) = delete;

  tRegisterGroup records[N];
};

class tRegisterMap : public nQVKEVA100::tHeapObject {
 public:
  virtual ~tRegisterMap() = default;
  tRegisterMap(const tRegisterMap&) = delete;
  tRegisterMap& operator=(const tRegisterMap&) = delete;

  nQVKORAR100::iRegisterBus* getBus() const noexcept { return mBus; }
  uint32_t getBase() const noexcept { return mBase; }
  uint32_t getRegisterCount() const noexcept { return mClass->registerCount; }
  const tMapClass& getMapClass() const noexcept { return *mClass; }
  // The register with this id; null outside the map or while unbound.
  tRegister* getRegister(uint32_t id) const noexcept { return id < mClass->registerCount ? mTable[id] : nullptr; }
  // The dirty flag of a register id; false outside the map.
  bool isDirty(uint32_t id) const noexcept { return id < mClass->registerCount && mDirty[id] != 0; }

 protected:
  explicit tRegisterMap(const tMapClass& mapClass) noexcept : mClass(&mapClass) {}

  // The concrete map hands over its registers by id and the storage of its
  // dirty flags, register table and lock groups (registerCount, registerCount
  // and groupCount entries).
  void _construct(tRegister* const* members, uint8_t* dirty, tRegister** table, tRegisterGroup* groups,
                  nQVKORAR100::iRegisterBus* bus) noexcept;
  void _initializeRegisters(tRegister* const* members, nQVTRAX100::tStatus2* status) noexcept;
  // How an embedding map hands its bus and the block's base to the block.
  void _bind(nQVKORAR100::iRegisterBus* bus, uint32_t base) noexcept {
    mBus = bus;
    mBase = base;
  }
  void _setDirty(uint32_t id, uint8_t value) noexcept { mDirty[id] = value; }
  uint8_t _dirty(uint32_t id) const noexcept { return mDirty[id]; }

  static bool _holdsError(const nQVTRAX100::tStatus2* status) noexcept;

 private:
  friend class tRegister;

  const tMapClass* mClass;
  nQVKORAR100::iRegisterBus* mBus = nullptr;
  uint32_t mBase = 0;
  uint8_t* mDirty = nullptr;
  tRegister** mTable = nullptr;
  tRegisterGroup* mGroups = nullptr;
};

}  // namespace nQVREGS000
