// The per-port change-detection masks both change-detection stream builders
// hand to their commit: for every port of the product's port list, the
// device node's own masks of that port (kept by port number) and the bits of
// the task's lines whose change flags are set.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/stl/tVector.h"
#include "platform/traxu/tStatus2.h"
#include "platform/wixou/tLineTree.h"

namespace nQVTARNX100 {

class tCDIODeviceCapabilities;
class tCDIODeviceNode;

struct tChangeDetectionMasks {
  nQVSTL100::tVector<uint32_t> first;
  nQVSTL100::tVector<uint32_t> second;
  nQVSTL100::tVector<uint32_t> all;
};

// Fills masks with one entry per port (portCount of them); a port the
// change detection skips gets none, though the walk over the line tree
// moves past its lines.  False with the status set (at path) when the
// masks cannot be allocated (-50352), a port number lies outside the masks
// (-50150) or a line is of another class (-89000); nothing once the status
// holds an error.
bool collectChangeDetectionMasks(size_t portCount, const tCDIODeviceCapabilities& capabilities,
                                 nQVWIXO100::tLineTree& lineTree, const tCDIODeviceNode& deviceNode,
                                 tChangeDetectionMasks& masks, const char* path, nQVTRAX100::tStatus2& status);

}  // namespace nQVTARNX100
