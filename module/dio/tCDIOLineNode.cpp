/*
 * Passes the line number and subdevice to the platform's line node; the change flags and attribute
 * pointers start at zero and null.
 */
#include "module/dio/tCDIOLineNode.h"

namespace nQVTARNX100 {

QV_DEFINE_EXTENSION(tCDIOLineNode, nQVWIXO100::tLineNode);

tCDIOLineNode::tCDIOLineNode(uint32_t lineNumber, nQVWIXO100::tSubdeviceNode* subdevice,
                             nQVTRAX100::tStatus2& status) noexcept
    : nQVWIXO100::tLineNode(lineNumber, subdevice, status) {}

tCDIOLineNode::~tCDIOLineNode() = default;

}  // namespace nQVTARNX100
