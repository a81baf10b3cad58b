// The object store behind a host's configuration: device objects by GUID,
// seeded by tests and the simulated devices, changed through the objects,
// committed or reverted as a whole.
//
// Besides numbers and texts, a property can name another object, a list of
// objects or hold a byte stream; an object can have capability objects by
// class identifier and answers the class test for the class identifiers it
// was given.  Every call made through an object is logged in call order,
// and any property or query of an object can be made to fail.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/vts/vtsObject.h"

namespace nQVVTS000 {

class tVtsObjectStore;

// The store of a host's configuration (null or empty host: the local
// computer); it lives as long as the process.
QV_PLATFORM_API tVtsObjectStore& vtsStoreForHost(const char16_t* host);

// Keys of the queries that are not property reads, for failOperation and
// the call log (property reads use the property identifier).
enum class tVtsQuery : uint32_t {
  guid = 0xFFFF0001u,           // QueryGUID
  storage = 0xFFFF0002u,        // QueryStorage
  capability = 0xFFFF0003u,     // GetCapability
  classTest = 0xFFFF0004u,      // IsKindOf
  streamRead = 0xFFFF0005u,     // Read on any stream of the object
  propertyWrite = 0xFFFF0006u,  // SetPropertyBytes of any property
};
inline constexpr uint32_t keyOf(tVtsQuery q) noexcept { return static_cast<uint32_t>(q); }

// One call made through a store object.
struct tVtsCall {
  nQVHUXO100::tGUID object;
  std::string operation;  // "GetPropertyU64", "GetPropertyObjectList", "Read", ...
  uint32_t key = 0;       // property identifier or tVtsQuery key
  nQVWIN000::HRESULT result = 0;
};

class QV_PLATFORM_API tVtsObjectStore {
 public:
  explicit tVtsObjectStore(std::u16string host = {});
  ~tVtsObjectStore();
  tVtsObjectStore(const tVtsObjectStore&) = delete;
  tVtsObjectStore& operator=(const tVtsObjectStore&) = delete;

  const std::u16string& host() const noexcept;

  // Seeding: objects and properties exist at once, committed.
  void addObject(const nQVHUXO100::tGUID& guid, uint32_t classID);
  bool hasObject(const nQVHUXO100::tGUID& guid) const;
  void setProperty(const nQVHUXO100::tGUID& guid, uint32_t id, uint64_t value);
  void setStringProperty(const nQVHUXO100::tGUID& guid, uint32_t id, const std::u16string& value);
  void setObjectProperty(const nQVHUXO100::tGUID& guid, uint32_t id, const nQVHUXO100::tGUID& target);
  void setObjectListProperty(const nQVHUXO100::tGUID& guid, uint32_t id, const std::vector<nQVHUXO100::tGUID>& targets);
  void setStreamProperty(const nQVHUXO100::tGUID& guid, uint32_t id, const std::vector<uint8_t>& bytes);
  void removeProperty(const nQVHUXO100::tGUID& guid, uint32_t id);
  // The object answers GetCapability(classID) with the capability object.
  void setCapability(const nQVHUXO100::tGUID& guid, const nQVHUXO100::tGUID& classID,
                     const nQVHUXO100::tGUID& capability);
  // The object answers the class test positively for these classes.
  void setClasses(const nQVHUXO100::tGUID& guid, const std::vector<nQVHUXO100::tGUID>& classIDs);
  // Cabling: the accessory is connected to the device through the
  // connection object (in the order of the calls).
  void connectAccessory(const nQVHUXO100::tGUID& device, const nQVHUXO100::tGUID& accessory,
                        const nQVHUXO100::tGUID& connection);
  struct tCabling {
    nQVHUXO100::tGUID accessory;
    nQVHUXO100::tGUID connection;
  };
  std::vector<tCabling> accessoriesOf(const nQVHUXO100::tGUID& device) const;
  // The object's storage class (the kind of object the storage files it
  // under; 0 until set).
  void setStorageClass(const nQVHUXO100::tGUID& guid, uint32_t storageClass);
  // The first object (in GUID order) of the storage class whose text
  // property equals the value, ASCII case-insensitively; false when none.
  bool findObjectInStorageClass(uint32_t storageClass, uint32_t id, const std::u16string& value,
                                nQVHUXO100::tGUID& out) const;
  // The class identifier the object was added with; false for an unknown
  // object.
  bool classOfObject(const nQVHUXO100::tGUID& guid, uint32_t& classID) const;
  // 32-bit attributes of a class identifier, shared by its objects.
  void setClassAttribute(uint32_t classID, uint32_t attribute, int32_t value);
  void removeClassAttribute(uint32_t classID, uint32_t attribute);
  bool findClassAttribute(uint32_t classID, uint32_t attribute, int32_t& value) const;
  void removeAll();

  // The GUID of the first object (in GUID order) whose text property equals
  // the value, ASCII case-insensitively; false when none.
  bool findObjectByText(uint32_t id, const std::u16string& value, nQVHUXO100::tGUID& out) const;
  // The current bytes of a byte-stream property (empty when absent).
  std::vector<uint8_t> streamProperty(const nQVHUXO100::tGUID& guid, uint32_t id) const;

  // A new reference to the object with that GUID, or kVtsObjectNotFound.
  nQVWIN000::HRESULT findObject(const nQVHUXO100::tGUID& guid, IvtsObject** out);
  // The next n lookups fail with result (0: none).
  void failLookups(nQVWIN000::HRESULT result, uint32_t count = 1);
  // The next n calls of that property (or tVtsQuery key) of the object fail
  // with result (0: none).
  void failOperation(const nQVHUXO100::tGUID& guid, uint32_t key, nQVWIN000::HRESULT result, uint32_t count = 1);

  // The calls made through this store's objects, in order.
  std::vector<tVtsCall> calls() const;
  void clearCalls();

  // Changes made through objects since the last commit are kept or undone.
  void commit();
  void revert();
  // A commit asked for through a configuration: refused with the result
  // failCommit scripted (the changes then stay pending), else commit().
  nQVWIN000::HRESULT commitThroughConfiguration();
  void failCommit(nQVWIN000::HRESULT result, uint32_t count = 1);
  uint32_t commits() const;
  uint32_t reverts() const;

  // References held on this store's objects and streams by callers.
  int64_t outstandingReferences() const;
  // References held on one object.
  uint32_t referencesOf(const nQVHUXO100::tGUID& guid) const;

  struct tImpl;

 private:
  tImpl* mImpl;
};

// References held by callers on the objects of every store.
QV_PLATFORM_API int64_t vtsOutstandingObjectReferences();

}  // namespace nQVVTS000
