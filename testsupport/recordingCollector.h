// The framework's control-operation collector for tests: it keeps every
// operation added while the status held no error, in order, and counts the
// adds it ignored.
#pragma once

#include <vector>

#include "platform/joltu/tControlOperation.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/qata/iItemAdder.h"

namespace nQVTEST000 {

class tRecordingCollector final : public nQVQATA200::iItemAdder<nQVOBLA100::tControlOperation> {
 public:
  void add(const nQVOBLA100::tControlOperation& item, nQVTRAX100::tStatus2& status) override {
    if (status.isFatal()) {
      ++ignored;
      return;
    }
    operations.push_back(item);
  }

  std::vector<nQVOBLA100::tControlOperation> operations;
  size_t ignored = 0;
};

}  // namespace nQVTEST000
