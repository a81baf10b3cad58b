// The collector experts add items to, for example the control operations a
// task sends at commit, start, stop and uncommit.
#pragma once

#include "platform/traxu/tStatus2.h"

namespace nQVQATA200 {

template <class T>
class iItemAdder {
 public:
  virtual ~iItemAdder() = default;
  // Adds one item; does nothing when the status holds an error.
  virtual void add(const T& item, nQVTRAX100::tStatus2& status) = 0;
};

}  // namespace nQVQATA200
