#include "module/dio/changeDetectionMasks.h"

#include "module/dio/dioStatus.h"
#include "module/dio/tCDIODeviceCapabilities.h"
#include "module/dio/tCDIODeviceNode.h"
#include "module/dio/tCDIOLineNode.h"
#include "module/runtime/registration/tokenCast.h"

namespace nQVTARNX100 {

using nQVTARNR100::tokenCast;
using nQVTARNR100::nQVKOALA_1_0::setStatus;

namespace {

// A port entry of this type takes no part in change detection.
constexpr uint32_t kPortSkippedByChangeDetection = 1;

bool zeros(nQVSTL100::tVector<uint32_t>& masks, size_t n) {
  if (!masks.reserve(n)) return false;
  for (size_t i = 0; i < n; ++i) masks.push_back(0);
  return true;
}

}  // namespace

bool collectChangeDetectionMasks(size_t portCount, const tCDIODeviceCapabilities& capabilities,
                                 nQVWIXO100::tLineTree& lineTree, const tCDIODeviceNode& deviceNode,
                                 tChangeDetectionMasks& masks, const char* path, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return false;
  nQVSTL100::tVector<uint32_t>& first = masks.first;
  nQVSTL100::tVector<uint32_t>& second = masks.second;
  nQVSTL100::tVector<uint32_t>& all = masks.all;
  if (!zeros(first, portCount) || !zeros(second, portCount) || !zeros(all, portCount)) {
    setStatus(status, kStatusMemoryFull, path, __LINE__);
    return false;
  }
  nQVWIXO100::tSubdeviceIterator subdevice = lineTree.subdevices();
  for (const nQVWIXO100::tDigDeviceCapabilities::tPort& entry : capabilities.getPortList()) {
    const uint32_t port = entry.number;
    if (entry.type == kPortSkippedByChangeDetection) {
      // Its lines get no mask, but the walk moves past them, so the lines
      // of the ports after it still reach theirs.
      if (!subdevice.atEnd() && subdevice->getSubdeviceNumber() == port) ++subdevice;
      continue;
    }
    // A port number outside the port list would index past the masks.
    if (port >= portCount) {
      setStatus(status, kStatusInvalidIndex, path, __LINE__);
      return false;
    }
    // The device node keeps these lists by port number.
    const uint32_t outsideFirst = portMask(deviceNode.firstPortMasks, port);
    const uint32_t outsideSecond = portMask(deviceNode.secondPortMasks, port);
    first[port] |= outsideFirst;
    all[port] |= outsideFirst;
    second[port] |= outsideSecond;
    all[port] |= outsideSecond;
    if (subdevice.atEnd() || subdevice->getSubdeviceNumber() != port) continue;
    for (nQVWIXO100::tLineNode* base : subdevice->getLines()) {
      const tCDIOLineNode* line = tokenCast<tCDIOLineNode>(base, status, path, __LINE__);
      if (line == nullptr) return false;
      const uint32_t bit = 1u << (line->getLineNumber() & 31u);
      if (line->firstChangeFlag != 0) first[port] |= bit;
      if (line->secondChangeFlag != 0) second[port] |= bit;
    }
    ++subdevice;
  }
  return true;
}

}  // namespace nQVTARNX100
