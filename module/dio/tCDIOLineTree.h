// The line tree of clocked digital tasks: makes this family's device and
// line nodes.
#pragma once

#include <cstdint>

#include "module/dio/tCDIODeviceNode.h"
#include "module/dio/tCDIOLineNode.h"
#include "platform/wixou/tLineTree.h"

namespace nQVTARNX100 {

class tCDIOLineTree : public nQVWIXO100::tLineTree {
 public:
  tCDIOLineTree() noexcept = default;
  ~tCDIOLineTree() override;

  nQVWIXO100::tDeviceNode* _createDeviceNode(nQVTRAX100::tStatus2& status) override;
  void _destroyDeviceNode(nQVWIXO100::tDeviceNode* node) override;
  nQVWIXO100::tLineNode* _createLineNode(void* unused, uint32_t lineNumber, nQVWIXO100::tSubdeviceNode* subdevice,
                                         nQVTRAX100::tStatus2& status) override;
  void _destroyLineNode(nQVWIXO100::tLineNode* node) override;
};

// The shared destroy hook of the family: the deleting destructor of a
// non-null object.
void destroyNode(nQVHUXO100::tObject* object) noexcept;

}  // namespace nQVTARNX100
