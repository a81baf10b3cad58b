/*
 * Supplies the platform's line tree with this family's device and line nodes. Creation runs
 * through makeNode, which yields either a finished node or null with an error in the status, and
 * both destroy hooks end in destroyNode.
 */
#include "module/dio/tCDIOLineTree.h"

#include "module/dio/dioStatus.h"
#include "module/dio/sourcePaths.h"
#include "platform/kevau/memory.h"

namespace nQVTARNX100 {

using nQVTARNR100::nQVKOALA_1_0::setStatus;

namespace {

// A node made with the platform allocator; null (and nothing kept) when the
// status holds an error, the allocation fails or the constructor reports.
template <class T, class... tArgs>
T* makeNode(nQVTRAX100::tStatus2& status, tArgs... args) {
  if (status.isFatal()) return nullptr;
  int32_t code = 0;
  void* memory = nQVKEVA100::_memNewUsingCRT(sizeof(T), 0, &code);
  if (memory == nullptr) {
    setStatus(status, kStatusMemoryFull, kCDIOLineTreePath, __LINE__);
    return nullptr;
  }
  // The status is passed last, so a node class used here must take it as its final constructor
  // parameter.
  T* node = new (memory) T(args..., status);
  if (status.isFatal()) {
    // The constructor reports through the status, so a whole object exists at this point and has
    // to be destroyed before null is returned.
    delete node;
    return nullptr;
  }
  return node;
}

}  // namespace

// Deleting null does nothing, so callers need no check of their own.
void destroyNode(nQVHUXO100::tObject* object) noexcept { delete object; }

tCDIOLineTree::~tCDIOLineTree() = default;

nQVWIXO100::tDeviceNode* tCDIOLineTree::_createDeviceNode(nQVTRAX100::tStatus2& status) {
  return makeNode<tCDIODeviceNode>(status);
}

void tCDIOLineTree::_destroyDeviceNode(nQVWIXO100::tDeviceNode* node) { destroyNode(node); }

nQVWIXO100::tLineNode* tCDIOLineTree::_createLineNode(void*, uint32_t lineNumber, nQVWIXO100::tSubdeviceNode* subdevice,
                                                      nQVTRAX100::tStatus2& status) {
  return makeNode<tCDIOLineNode>(status, lineNumber, subdevice);
}

void tCDIOLineTree::_destroyLineNode(nQVWIXO100::tLineNode* node) { destroyNode(node); }

}  // namespace nQVTARNX100
