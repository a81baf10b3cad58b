/*
 * Builds and edits the sorted tree of subdevice and line nodes that a digital task uses.
 * initialize must run before channels are added or removed, because both look the name up in the
 * capabilities it binds, and an unbound tree reports every name as unknown. Additions go through
 * _addLine, which finds the sorted position, makes a missing subdevice node and then the line
 * node. Nodes come from and go back to the virtual hooks, except in the destructor. Errors
 * accumulate in the caller's status, and the editing operations do nothing when it is already
 * fatal.
 */
#include "platform/wixou/tLineTree.h"

#include "platform/kevau/memory.h"
#include "platform/wixou/hookLog.h"
#include "platform/wixou/tDigDeviceCapabilities.h"

namespace nQVWIXO100 {
namespace {

constexpr char kComponent[] = "qvwixou";
constexpr char kPath[] = "qvwixou\\tLineTree";
constexpr int32_t kOutOfMemory = -50352;

// Callers pass their own __LINE__, so the status names the place that failed and not this helper.
void record(nQVTRAX100::tStatus2& status, int32_t code, uint32_t line) {
  nQVTRAX100::recordPlatformStatus(status, code, kComponent, kPath, line);
}

// Allocates and constructs a node, passing status as the last constructor argument; that is why
// every node constructor takes one even if it ignores it. A constructor reports failure by making
// status fatal, and the half-made node is then deleted, so the caller gets either a usable node or
// null.
template <class T, class... tArgs>
T* makeNode(nQVTRAX100::tStatus2& status, tArgs&&... args) {
  if (status.isFatal()) return nullptr;
  int32_t code = 0;
  void* memory = nQVKEVA100::_memNewUsingCRT(sizeof(T), 0, &code);
  if (memory == nullptr) {
    record(status, kOutOfMemory, __LINE__);
    return nullptr;
  }
  T* node = new (memory) T(static_cast<tArgs&&>(args)..., status);
  if (status.isFatal()) {
    delete node;
    return nullptr;
  }
  return node;
}

}  // namespace

// Each ___classID holds its own address, which makes that address a token unique to the class. A
// token that does not match is handed on to tObject's cast. The const overload drops const only to
// share the same lookup, and its return type puts it back.
#define QV_WIXO_CASTS(T)                                                                                              \
  const void* const T::___classID = &T::___classID;                                                                   \
  void* T::___CPPKRLCast(T* object, const void* token) {                                                              \
    if (object == nullptr) return nullptr;                                                                            \
    if (token == &___classID) return object;                                                                          \
    return nQVHUXO100::tObject::___CPPKRLCast(object, token);                                                         \
  }                                                                                                                   \
  const void* T::___CPPKRLDynamicCast(const void* token) const { return ___CPPKRLCast(const_cast<T*>(this), token); } \
  void* T::___CPPKRLDynamicCast(const void* token) { return ___CPPKRLCast(this, token); }

QV_WIXO_CASTS(tDeviceNode)
QV_WIXO_CASTS(tLineNode)
QV_WIXO_CASTS(tSubdeviceNode)
QV_WIXO_CASTS(tLineTree)

tDeviceNode::tDeviceNode(nQVTRAX100::tStatus2&) noexcept {}
tDeviceNode::~tDeviceNode() = default;

tLineNode::tLineNode(uint32_t lineNumber, tSubdeviceNode* subdevice, nQVTRAX100::tStatus2&) noexcept
    : mLine(lineNumber), mSubdevice(subdevice) {}
tLineNode::~tLineNode() = default;

void tLineNode::setName(const nQVSTL100::tWString& name, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  // The name is copied aside and swapped in only on success, so a failed copy leaves the old name
  // in place.
  nQVVTXS100::tCaseInsensitiveBasicString copy;
  if (!copy.assign(name.data(), name.size())) {
    record(status, kOutOfMemory, __LINE__);
    return;
  }
  mName.swap(copy);
}

tSubdeviceNode::tSubdeviceNode(uint32_t number, uint32_t widthBytes, nQVTRAX100::tStatus2&) noexcept
    : mNumber(number), mWidthBytes(widthBytes) {}
tSubdeviceNode::~tSubdeviceNode() = default;

uint32_t tSubdeviceNode::getLineMask() const noexcept {
  uint32_t mask = 0;
  for (const tLineNode* line : mLines) mask |= 1u << (line->getLineNumber() & 31u);
  return mask;
}

tLineTree::~tLineTree() {
  // The nodes are destroyed through their own virtual destructors: the
  // factory hooks of a derived tree are no longer reachable here.
  for (tSubdeviceNode* subdevice : mSubdevices) {
    for (tLineNode* line : subdevice->mLines) delete line;
    delete subdevice;
  }
  delete mDeviceNode;
}

void tLineTree::initialize(const tDigDeviceCapabilities& capabilities, nQVTRAX100::tStatus2& status) {
  logHookCall("tLineTree::initialize");
  if (status.isFatal()) return;
  mCapabilities = &capabilities;
  // A second call rebinds the capabilities but keeps the device node already made.
  if (mDeviceNode == nullptr) {
    logHookCall("tLineTree::_createDeviceNode");
    mDeviceNode = _createDeviceNode(status);
    if (mDeviceNode == nullptr && status.isNotFatal()) record(status, kOutOfMemory, __LINE__);
  }
}

void tLineTree::addPhysicalChannel(const nQVSTL100::tWString& name, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  // Checked before the lookup, so a name that could not be allocated is reported as lack of memory
  // and not as an unknown channel.
  if (name.allocationFailed()) {
    record(status, kOutOfMemory, __LINE__);
    return;
  }
  const tDigDeviceCapabilities::tPhysicalChannel* channel =
      mCapabilities != nullptr ? mCapabilities->findPhysicalChannelByName(name) : nullptr;
  if (channel == nullptr) {
    record(status, kStatusUnknownPhysicalChannel, __LINE__);
    return;
  }
  // The nodes take the name stored in the capabilities, not the caller's spelling of it. For a
  // port, lines added before a failure stay in the tree.
  if (!channel->isPort) {
    _addLine(channel->name, channel->subdevice, channel->line, status);
    return;
  }
  for (const tDigDeviceCapabilities::tPhysicalChannel& c : mCapabilities->getPhysicalChannels()) {
    if (!c.isPort && c.subdevice == channel->subdevice) _addLine(c.name, c.subdevice, c.line, status);
    if (status.isFatal()) return;
  }
}

void tLineTree::removePhysicalChannel(const nQVSTL100::tWString& name, nQVTRAX100::tStatus2& status) {
  logHookCall("tLineTree::removePhysicalChannel");
  if (status.isFatal()) return;
  const tDigDeviceCapabilities::tPhysicalChannel* channel =
      mCapabilities != nullptr ? mCapabilities->findPhysicalChannelByName(name) : nullptr;
  if (channel == nullptr) {
    record(status, kStatusUnknownPhysicalChannel, __LINE__);
    return;
  }
  for (tSubdeviceNode* subdevice : mSubdevices) {
    if (subdevice->getSubdeviceNumber() != channel->subdevice) continue;
    nQVSTL100::tVector<tLineNode*>& lines = subdevice->mLines;
    // Runs from the back, so erasing an element does not shift those still to be visited.
    for (size_t l = lines.size(); l-- > 0;) {
      if (channel->isPort || lines[l]->getLineNumber() == channel->line) {
        logHookCall("tLineTree::_destroyLineNode");
        _destroyLineNode(lines[l]);
        lines.erase(lines.begin() + l);
      }
    }
  }
}

void tLineTree::removeSubdevices(const nQVSTL100::tVector<tSubdeviceNode*>& subdevices, nQVTRAX100::tStatus2& status) {
  logHookCall("tLineTree::removeSubdevices");
  if (status.isFatal()) return;
  for (tSubdeviceNode* gone : subdevices) {
    for (size_t s = 0; s < mSubdevices.size(); ++s) {
      // Nodes are matched by address and gone is not dereferenced until it is found here, so a
      // node listed twice is skipped the second time.
      if (mSubdevices[s] != gone) continue;
      for (tLineNode* line : gone->mLines) {
        logHookCall("tLineTree::_destroyLineNode");
        _destroyLineNode(line);
      }
      gone->mLines.clear();
      mSubdevices.erase(mSubdevices.begin() + s);
      logHookCall("tLineTree::_destroySubdeviceNode");
      _destroySubdeviceNode(gone);
      break;
    }
  }
}

void tLineTree::_addLine(const nQVSTL100::tWString& name, uint32_t subdevice, uint32_t line,
                         nQVTRAX100::tStatus2& status) {
  // s becomes the index of the first subdevice whose number is not below the wanted one: either
  // the node itself or the place to insert it.
  size_t s = 0;
  while (s < mSubdevices.size() && mSubdevices[s]->getSubdeviceNumber() < subdevice) ++s;
  if (s == mSubdevices.size() || mSubdevices[s]->getSubdeviceNumber() != subdevice) {
    // mCapabilities is not null here, since addPhysicalChannel calls this only after finding a
    // channel in it. A subdevice without a port entry gets a width of 4 bytes.
    const tDigDeviceCapabilities::tPort* port = mCapabilities->findPort(subdevice);
    // Room is reserved before the node is made, so the push_back below needs no allocation and
    // cannot strand a new node.
    if (!mSubdevices.reserve(mSubdevices.size() + 1)) {
      record(status, kOutOfMemory, __LINE__);
      return;
    }
    logHookCall("tLineTree::_createSubdeviceNode");
    tSubdeviceNode* node = _createSubdeviceNode(subdevice, port != nullptr ? port->widthBytes : 4, status);
    if (node == nullptr) return;
    mSubdevices.push_back(node);
    // Shifts the later nodes up by one to open slot s. Inserting 1 into {0, 2} has s = 1: the
    // append gives {0, 2, 1}, the shift {0, 2, 2}, and the store below {0, 1, 2}.
    for (size_t i = mSubdevices.size() - 1; i > s; --i) mSubdevices[i] = mSubdevices[i - 1];
    mSubdevices[s] = node;
  }
  tSubdeviceNode* node = mSubdevices[s];
  size_t l = 0;
  while (l < node->mLines.size() && node->mLines[l]->getLineNumber() < line) ++l;
  // The line is already present, so naming a port after one of its lines adds just the missing
  // ones.
  if (l < node->mLines.size() && node->mLines[l]->getLineNumber() == line) return;
  if (!node->mLines.reserve(node->mLines.size() + 1)) {
    record(status, kOutOfMemory, __LINE__);
    return;
  }
  logHookCall("tLineTree::_createLineNode");
  tLineNode* lineNode = _createLineNode(nullptr, line, node, status);
  if (lineNode == nullptr) return;
  lineNode->setName(name, status);
  // The node is not in the list yet, so it has to be destroyed here or nothing would own it.
  if (status.isFatal()) {
    logHookCall("tLineTree::_destroyLineNode");
    _destroyLineNode(lineNode);
    return;
  }
  node->mLines.push_back(lineNode);
  for (size_t i = node->mLines.size() - 1; i > l; --i) node->mLines[i] = node->mLines[i - 1];
  node->mLines[l] = lineNode;
}

tLineNode* tLineTree::find(const nQVSTL100::tWString& name) const noexcept {
  for (const tSubdeviceNode* subdevice : mSubdevices) {
    for (tLineNode* line : subdevice->getLines()) {
      if (sameName(line->getName().data(), line->getName().size(), name.data(), name.size())) return line;
    }
  }
  return nullptr;
}

// A family that overrides a create hook must return nodes that plain delete can destroy, because
// the tree's destructor bypasses the destroy hooks.
tDeviceNode* tLineTree::_createDeviceNode(nQVTRAX100::tStatus2& status) { return makeNode<tDeviceNode>(status); }
void tLineTree::_destroyDeviceNode(tDeviceNode* node) { delete node; }
tLineNode* tLineTree::_createLineNode(void*, uint32_t lineNumber, tSubdeviceNode* subdevice,
                                      nQVTRAX100::tStatus2& status) {
  return makeNode<tLineNode>(status, lineNumber, subdevice);
}
void tLineTree::_destroyLineNode(tLineNode* node) { delete node; }
tSubdeviceNode* tLineTree::_createSubdeviceNode(uint32_t number, uint32_t widthBytes, nQVTRAX100::tStatus2& status) {
  return makeNode<tSubdeviceNode>(status, number, widthBytes);
}
void tLineTree::_destroySubdeviceNode(tSubdeviceNode* node) { delete node; }

}  // namespace nQVWIXO100
