// The framework's collector: experts add items (control operations of
// commit, start, stop and uncommit) one at a time.  An add made with an
// error already in the status is ignored by the collector.
#pragma once

#include "platform/base/qvbase.h"

namespace nQVTRAX100 {
class tStatus2;
}

namespace nQVQATA200 {

template <class T>
class iItemAdder {
 public:
  virtual ~iItemAdder() = default;
  virtual void add(const T& item, nQVTRAX100::tStatus2& status) = 0;
};

}  // namespace nQVQATA200
