// The configuration database's configuration interface: one per host,
// reference-counted in the COM style (the one who receives a pointer owns
// one reference and releases it).  The store behind it is in-memory and
// starts empty; lookups of device objects, commit and revert grow here.
#pragma once

#include "platform/base/qvbase.h"
#include "platform/huxou/tGUID.h"
#include "platform/win32/winTypes.h"

namespace nQVVTS000 {

class IvtsObject;
class tVtsObjectStore;

class IvtsConfiguration {
 public:
  // Slot order of the COM base: add a reference, release one (the count
  // after the call is returned).
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;
  // An added reference to the object with that GUID.
  virtual nQVWIN000::HRESULT GetObjectByGUID(const nQVHUXO100::tGUID& guid, IvtsObject** out) = 0;
  // The in-memory store behind the configuration (stand-in access).
  virtual tVtsObjectStore& objectStore() = 0;
  // Keeps, or undoes, the changes made through the configuration's objects
  // since the last commit.
  virtual nQVWIN000::HRESULT Commit() = 0;
  virtual nQVWIN000::HRESULT Revert() = 0;

 protected:
  ~IvtsConfiguration() = default;
};

}  // namespace nQVVTS000
