// The object store behind a host's configuration: device objects by GUID,
// seeded by tests and the simulated devices, changed through the objects,
// committed or reverted as a whole.
#pragma once

#include <cstdint>
#include <string>

#include "platform/vts/vtsObject.h"

namespace nQVVTS000 {

class tVtsObjectStore;

// The store of a host's configuration (null or empty host: the local
// computer); it lives as long as the process.
QV_PLATFORM_API tVtsObjectStore& vtsStoreForHost(const char16_t* host);

class QV_PLATFORM_API tVtsObjectStore {
 public:
  tVtsObjectStore();
  ~tVtsObjectStore();
  tVtsObjectStore(const tVtsObjectStore&) = delete;
  tVtsObjectStore& operator=(const tVtsObjectStore&) = delete;

  // Seeding: objects and properties exist at once, committed.
  void addObject(const nQVHUXO100::tGUID& guid, uint32_t classID);
  void setProperty(const nQVHUXO100::tGUID& guid, uint32_t id, uint64_t value);
  void setStringProperty(const nQVHUXO100::tGUID& guid, uint32_t id, const std::u16string& value);
  void removeProperty(const nQVHUXO100::tGUID& guid, uint32_t id);
  void removeAll();

  // A new reference to the object with that GUID, or kVtsObjectNotFound.
  nQVWIN000::HRESULT findObject(const nQVHUXO100::tGUID& guid, IvtsObject** out);
  // The next n lookups fail with result (0: none).
  void failLookups(nQVWIN000::HRESULT result, uint32_t count = 1);

  // Changes made through objects since the last commit are kept or undone.
  void commit();
  void revert();
  uint32_t commits() const;
  uint32_t reverts() const;

  // References held on this store's objects by callers.
  int64_t outstandingReferences() const;

 private:
  struct tImpl;
  tImpl* mImpl;
};

// References held by callers on the objects of every store.
QV_PLATFORM_API int64_t vtsOutstandingObjectReferences();

}  // namespace nQVVTS000
