#include "module/dio/tCDIOLineNode.h"

namespace nQVTARNX100 {

const void* const tCDIOLineNode::___classID = &tCDIOLineNode::___classID;

const void* tCDIOLineNode::___CPPKRLDynamicCast(const void* token) const {
  if (token == &___classID) return this;
  return nQVWIXO100::tLineNode::___CPPKRLDynamicCast(token);
}
void* tCDIOLineNode::___CPPKRLDynamicCast(const void* token) {
  if (token == &___classID) return this;
  return nQVWIXO100::tLineNode::___CPPKRLDynamicCast(token);
}

tCDIOLineNode::tCDIOLineNode(uint32_t lineNumber, nQVWIXO100::tSubdeviceNode* subdevice,
                             nQVTRAX100::tStatus2& status) noexcept
    : nQVWIXO100::tLineNode(lineNumber, subdevice, status) {}

tCDIOLineNode::~tCDIOLineNode() = default;

}  // namespace nQVTARNX100
