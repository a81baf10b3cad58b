// A collector of items for tests (control operations, for example): it keeps
// what was added and, apart, what was offered with an error in the status
// (which a collector ignores).
#pragma once

#include <vector>

#include "platform/vtxfu/qata/iItemAdder.h"

namespace nQVTEST000 {

template <class T>
class tRecordingCollector final : public nQVQATA200::iItemAdder<T> {
 public:
  void add(const T& item, nQVTRAX100::tStatus2& status) override {
    if (status.isFatal()) {
      ignored.push_back(item);
      return;
    }
    items.push_back(item);
  }
  std::vector<T> items;
  std::vector<T> ignored;
};

}  // namespace nQVTEST000
