// The configuration database's configuration interface: one per host,
// reference-counted in the COM style (the one who receives a pointer owns
// one reference and releases it).  The store behind it is in-memory and
// starts empty; lookups of device objects, commit and revert grow here.
#pragma once

#include "platform/base/qvbase.h"

namespace nQVVTS000 {

class IvtsConfiguration {
 public:
  // Slot order of the COM base: add a reference, release one (the count
  // after the call is returned).
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;

 protected:
  ~IvtsConfiguration() = default;
};

}  // namespace nQVVTS000
