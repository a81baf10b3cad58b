#include "module/regmaps/model/tRegisterMap.h"

#include "platform/kevau/sync.h"
#include "platform/traxu/tStatus2.h"

namespace nQVREGS000 {

void closeLockGroups(tRegisterGroup* groups, uint32_t count) noexcept {
  for (uint32_t g = count; g-- > 0;) {
    if (groups[g].lock != nullptr) nQVKEVA100::syncClose(groups[g].lock, nullptr);
    groups[g].lock = nullptr;
  }
}

bool tRegisterMap::_holdsError(const nQVTRAX100::tStatus2* status) noexcept {
  return status != nullptr && status->isFatal();
}

void tRegisterMap::_construct(tRegister* const* members, uint8_t* dirty, tRegister** table, tRegisterGroup* groups,
                              nQVKORAR100::iRegisterBus* bus) noexcept {
  mDirty = dirty;
  mTable = table;
  mGroups = groups;
  for (uint32_t i = 0; i < mClass->registerCount; ++i) {
    mDirty[i] = 0;
    mTable[i] = nullptr;
  }
  uint32_t id = 0;
  for (uint32_t k = 0; k < mClass->classCount; ++k) {
    const tRegisterClass& c = mClass->classes[k];
    const bool element = c.elementCount != 0;
    const uint32_t n = element ? c.elementCount : 1;
    for (uint32_t i = 0; i < n; ++i, ++id) {
      tRegister& r = *members[id];
      r.mClass = &c;
      r.mMap = nullptr;
      r.mGroup = nullptr;
      r.mShadow = 0;
      // A single register's offset and id are constants of its class; an
      // element gets its own when the map is bound.
      r.mOffset = element ? kNoOffset : c.offset;
      r.mId = element ? kNoOffset : id;
    }
  }
  for (uint32_t g = 0; g < mClass->groupCount; ++g) {
    mGroups[g].number = 0;
    mGroups[g].first[0] = nullptr;
    mGroups[g].first[1] = nullptr;
    mGroups[g].lock = nQVKEVA100::syncOpen(nQVKEVA100::kReentrantLockParam, nullptr);
  }
  mBus = bus;
}

void tRegisterMap::_initializeRegisters(tRegister* const* members, nQVTRAX100::tStatus2* status) noexcept {
  const uint32_t count = mClass->registerCount;
  // Element offsets and ids.
  for (uint32_t k = 0, id = 0; k < mClass->classCount; ++k) {
    const tRegisterClass& c = mClass->classes[k];
    if (c.elementCount == 0) {
      ++id;
      continue;
    }
    for (uint32_t i = 0; i < c.elementCount; ++i, ++id) {
      members[id]->mOffset = c.offset + c.stride * i;
      members[id]->mId = id;
    }
  }
  for (uint32_t id = 0; id < count; ++id) members[id]->mMap = this;
  // Lock groups: numbered in record order, pointed at the first element of
  // every array they guard; every element points at its group.
  for (uint32_t g = 0; g < mClass->groupCount; ++g) {
    const tLockGroupClass& gc = mClass->groups[g];
    mGroups[g].number = g + 1;
    for (uint32_t a = 0; a < gc.arrayCount; ++a) {
      const uint32_t k = gc.arrays[a];
      const uint32_t first = firstIdOf(mClass->classes, k);
      mGroups[g].first[a] = members[first];
      for (uint32_t i = 0; i < mClass->classes[k].elementCount; ++i) members[first + i]->mGroup = &mGroups[g];
    }
  }
  for (uint32_t id = 0; id < count; ++id) {
    mTable[id] = members[id];
    mDirty[id] = 0;
  }
  // Reset step.
  for (uint32_t id = 0; id < count; ++id) {
    const tReset& reset = members[id]->mClass->reset;
    if (reset.actions == 0 || _holdsError(status)) continue;
    if ((reset.actions & tReset::kStoreValue) != 0) members[id]->mShadow = reset.value;
    if ((reset.actions & tReset::kMarkDirty) != 0) mDirty[id] = 1;
  }
}

}  // namespace nQVREGS000
