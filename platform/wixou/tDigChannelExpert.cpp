/*
 * Builds a digital channel from a comma-separated list of physical channel names and answers
 * queries for its attributes. initialize gives each name to the line tree, then matches it against
 * the device capabilities to make one line information object per tree node; the context lookup
 * and the memory-map type read what it left behind. The attribute queries end in _ownAttribute,
 * which hands out addresses of members, so those pointers last no longer than the channel. Errors
 * travel in the status argument, and the methods that check it on entry do nothing once it is
 * fatal.
 */
#include "platform/wixou/tDigChannelExpert.h"

#include "platform/wixou/hookLog.h"
#include "platform/wixou/tDigDeviceCapabilities.h"
#include "platform/wixou/tLineTree.h"

namespace nQVWIXO100 {
namespace {

constexpr char kComponent[] = "qvwixou";
constexpr char kPath[] = "qvwixou\\tDigChannelExpert";
constexpr int32_t kOutOfMemory = -50352;

// The line comes in as an argument so that the recorded status points at the failing check and not
// at this helper.
void record(nQVTRAX100::tStatus2& status, int32_t code, uint32_t line) {
  nQVTRAX100::recordPlatformStatus(status, code, kComponent, kPath, line);
}

// Compares node addresses, not names, so it relies on the tree giving the same node each time for
// one line.
bool contains(const nQVSTL100::tVector<tDigChannelExpert::tDigLineInfo*>& infos, const tLineNode* node) {
  for (const tDigChannelExpert::tDigLineInfo* info : infos) {
    if (info->lineNode == node) return true;
  }
  return false;
}

}  // namespace

// The variable holds its own address, which gives the class a unique token; casts compare these
// addresses.
const void* const tDigChannelExpert::___classID = &tDigChannelExpert::___classID;
// Tries the class itself, then its attribute provider base, then the input provider base and last
// tObject. The static_cast matters: with several bases the address of a base part can differ from
// the object's, and a void pointer carries no type by which a caller could correct it.
void* tDigChannelExpert::___CPPKRLCast(tDigChannelExpert* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &___classID) return object;
  if (token == &nQVQATA200::iAttributeProvider::___classID) {
    return static_cast<nQVQATA200::iAttributeProvider*>(object);
  }
  if (void* found = nQVQUIB200::iInputProviderExpert::___CPPKRLCast(object, token)) return found;
  return nQVHUXO100::tObject::___CPPKRLCast(object, token);
}
// The const_cast lets both overloads share one lookup; the result goes back as a pointer to const.
const void* tDigChannelExpert::___CPPKRLDynamicCast(const void* token) const {
  return ___CPPKRLCast(const_cast<tDigChannelExpert*>(this), token);
}
void* tDigChannelExpert::___CPPKRLDynamicCast(const void* token) { return ___CPPKRLCast(this, token); }

const void* const tDigChannelExpert::tDigLineInfo::___classID = &tDigChannelExpert::tDigLineInfo::___classID;
void* tDigChannelExpert::tDigLineInfo::___CPPKRLCast(tDigLineInfo* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &___classID) return object;
  return nQVHUXO100::tObject::___CPPKRLCast(object, token);
}
const void* tDigChannelExpert::tDigLineInfo::___CPPKRLDynamicCast(const void* token) const {
  return ___CPPKRLCast(const_cast<tDigLineInfo*>(this), token);
}
void* tDigChannelExpert::tDigLineInfo::___CPPKRLDynamicCast(const void* token) { return ___CPPKRLCast(this, token); }
tDigChannelExpert::tDigLineInfo::~tDigLineInfo() = default;

tDigChannelExpert::tDigChannelExpert() noexcept = default;

// Frees the line information objects but not the tree nodes they point to. The task facade,
// capabilities, parent, line tree and device expert are plain pointers that the channel does not
// delete, either.
tDigChannelExpert::~tDigChannelExpert() {
  // The family's destroy hook is out of reach here; its line information
  // objects go through their own virtual destructors.
  for (tDigLineInfo* info : mLineInfos) delete info;
}

// The arguments are checked and the name copied before any pointer is bound. A failure in the list
// loop comes later: the bindings and the line information made so far then stay, the attributes
// are not set up, and the destructor frees the objects.
void tDigChannelExpert::initialize(nQVQATA200::iTaskFacade* taskFacade, tDigDeviceCapabilities* capabilities,
                                   tDigChannelExpert* parent, tLineTree* lineTree, const nQVSTL100::tWString& name,
                                   const tDigChannelConfiguration& configuration, tDigDeviceExpert* deviceExpert,
                                   nQVTRAX100::tStatus2& status) {
  logHookCall("tDigChannelExpert::initialize");
  if (status.isFatal()) return;
  if (capabilities == nullptr || lineTree == nullptr) {
    record(status, -50004, __LINE__);
    return;
  }
  // A string reports a failed copy through a flag, so both incoming strings are tested before
  // their text is used.
  if (name.allocationFailed() || configuration.physicalChannels.allocationFailed() ||
      !mName.assign(name.data(), name.size())) {
    record(status, kOutOfMemory, __LINE__);
    return;
  }
  mTaskFacade = taskFacade;
  mCapabilities = capabilities;
  mParent = parent;
  mLineTree = lineTree;
  mDeviceExpert = deviceExpert;
  mChannelType = configuration.channelType;

  const nQVSTL100::tWString& list = configuration.physicalChannels;
  size_t start = 0;
  // The test is <= so that an empty list, or the end after a trailing comma, still yields one
  // empty piece, which goes to the tree like any other. For "port0,PFI3" (size 10) the first piece
  // covers 0 to 5 and start becomes 6; the second covers 6 to 10, start becomes 11 and the loop
  // ends. Spaces are not trimmed.
  while (start <= list.size() && status.isNotFatal()) {
    size_t end = start;
    while (end < list.size() && list.data()[end] != u',') ++end;
    nQVSTL100::tWString piece;
    if (!piece.assign(list.data() + start, end - start)) {
      record(status, kOutOfMemory, __LINE__);
      return;
    }
    // The name must enter the tree before the search below, which looks the nodes up there and
    // skips a line that has none.
    lineTree->addPhysicalChannel(piece, status);
    if (status.isFatal()) return;
    const tDigDeviceCapabilities::tPhysicalChannel* channel = capabilities->findPhysicalChannelByName(piece);
    // Walks the whole table because a port stands for several entries. With "port0" on subdevice
    // 0, the entries port0/line0 and port0/line1 of that subdevice are taken, but not the port
    // entry itself. A line takes only its own entry, found by address, which relies on both calls
    // reaching into the same table. An unknown name takes none.
    for (const tDigDeviceCapabilities::tPhysicalChannel& c : capabilities->getPhysicalChannels()) {
      const bool named =
          channel != nullptr && (channel->isPort ? (!c.isPort && c.subdevice == channel->subdevice) : &c == channel);
      if (!named) continue;
      tLineNode* node = lineTree->find(c.name);
      // List entries may overlap: in "port0,port0/line1" the second entry finds its node already
      // held and adds nothing.
      if (node == nullptr || contains(mLineInfos, node)) continue;
      // Room is reserved before the object exists, so the push_back below need not grow the list
      // and cannot leave a new object without an owner.
      if (!mLineInfos.reserve(mLineInfos.size() + 1)) {
        record(status, kOutOfMemory, __LINE__);
        return;
      }
      logHookCall("tDigChannelExpert::_createLineInfo");
      // A virtual hook, so a family can supply its own type. Null without a fatal status counts as
      // out of memory; an error that the hook recorded is kept.
      tDigLineInfo* info = _createLineInfo(status);
      if (info == nullptr) {
        if (status.isNotFatal()) record(status, kOutOfMemory, __LINE__);
        return;
      }
      info->lineNode = node;
      mLineInfos.push_back(info);
    }
    start = end + 1;
  }

  // The raw setter takes an unsigned word, hence the cast of the signed value: channel type 1
  // stores 10153, any other type 10151.
  mDirectionAttribute.setTaskFacade(taskFacade);
  mDirectionAttribute._initializeRaw32(
      static_cast<uint32_t>(mChannelType == 1 ? kDirectionOutputValue : kDirectionInputValue));
  mDirectionResolvable = 1;
  mDirectionUnresolved = 1;
  mInputMemMap.setTaskFacade(taskFacade);
  mOutputMemMap.setTaskFacade(taskFacade);
  mStreamSwitch.setTaskFacade(taskFacade);
  // The switch gets its start value directly, while the two memory-mapping attributes get theirs
  // from a virtual hook. Called from here, the hook reaches a family's override, which a call from
  // the base constructor would not.
  mStreamSwitch._initializeRaw32(1);
  logHookCall("tDigChannelExpert::_setMemMapDefaultAndRange");
  _setMemMapDefaultAndRange(mInputMemMap, status);
  logHookCall("tDigChannelExpert::_setMemMapDefaultAndRange");
  _setMemMapDefaultAndRange(mOutputMemMap, status);
}

// The base only logs the call and leaves the status as it came.
void tDigChannelExpert::compile(nQVTRAX100::tStatus2& status) {
  logHookCall("tDigChannelExpert::compile");
  (void)status;
}

void tDigChannelExpert::setCoercedAndMarkVerified(nQVTRAX100::tStatus2& status) {
  logHookCall("tDigChannelExpert::setCoercedAndMarkVerified");
  if (status.isFatal()) return;
  mDirectionAttribute.setVerificationWord(1);
  mInputMemMap.setVerificationWord(1);
  mOutputMemMap.setVerificationWord(1);
}

// Both calls are made whatever the first one records. Input goes before output, which fixes their
// order in the written stream.
void tDigChannelExpert::exportChannelAttributes(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) {
  logHookCall("tDigChannelExpert::exportChannelAttributes");
  mInputMemMap.exportUserDesiredValue(writer, status);
  mOutputMemMap.exportUserDesiredValue(writer, status);
}

// The one place that maps identifiers to members, so a new base attribute needs a branch here to
// be found by the queries. The caller must not delete the result. An unknown identifier gives null
// and no error, so a derived class can tell "not mine" from a failure.
nQVQATA200::tAttributeBase* tDigChannelExpert::_ownAttribute(nQVVTXA100::tAttributeID id) noexcept {
  if (id == kDigChannelDirectionID) return &mDirectionAttribute;
  if (id == kInputMemMapID) return &mInputMemMap;
  if (id == kOutputMemMapID) return &mOutputMemMap;
  if (id == kDigChannelStreamSwitchID) return &mStreamSwitch;
  return nullptr;
}

// Null means either a fatal status on entry or an identifier the base does not have; the status
// tells which.
nQVQATA200::tAttributeBase* tDigChannelExpert::queryChannelAttributePtr(nQVVTXA100::tAttributeID id,
                                                                        nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  return _ownAttribute(id);
}

// The context is ignored, as the base's attributes belong to the whole channel and not to a line.
// The call is virtual, so a family's override of the shorter form answers here too.
nQVQATA200::tAttributeBase* tDigChannelExpert::queryChannelAttributePtr(nQVVTXA100::tAttributeID id,
                                                                        const nQVSTL100::tWString&,
                                                                        nQVTRAX100::tStatus2& status) {
  return queryChannelAttributePtr(id, status);
}

// Adds to the list without clearing it, so several levels can contribute to one result. An unknown
// identifier leaves the list as it is, with no error.
void tDigChannelExpert::queryChannelAttributePtr(nQVVTXA100::tAttributeID id, tAttributeList& list,
                                                 nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  nQVQATA200::tAttributeBase* own = _ownAttribute(id);
  if (own != nullptr && !list.push_back(own)) record(status, kOutOfMemory, __LINE__);
}

void tDigChannelExpert::queryChannelAttributePtr(nQVVTXA100::tAttributeID id, const nQVSTL100::tWString&,
                                                 tAttributeList& list, nQVTRAX100::tStatus2& status) {
  queryChannelAttributePtr(id, list, status);
}

// Gives the same answer as queryChannelAttributePtr in the base, but is a virtual method of its
// own, so overriding one does not change the other.
nQVQATA200::tAttributeBase* tDigChannelExpert::getAttributePtr(nQVVTXA100::tAttributeID id,
                                                               nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  return _ownAttribute(id);
}

nQVQATA200::tAttributeBase* tDigChannelExpert::getAttributePtr(nQVVTXA100::tAttributeID id, const nQVSTL100::tWString&,
                                                               nQVTRAX100::tStatus2& status) {
  return getAttributePtr(id, status);
}

// Climbs from this channel through its parents and returns the first match. The virtual cast lets
// a derived class offer its own interfaces. If the top channel has no match either, the result is
// null with no error. The parent chain must not form a loop, or the recursion would not end.
void* tDigChannelExpert::queryChannelExpertInterfaceChainToParent(const void* token, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (void* found = ___CPPKRLDynamicCast(token)) return found;
  return mParent != nullptr ? mParent->queryChannelExpertInterfaceChainToParent(token, status) : nullptr;
}

void* tDigChannelExpert::queryInterfaceViaPeer(const void* token, nQVTRAX100::tStatus2& status) {
  return queryChannelExpertInterfaceChainToParent(token, status);
}

// Allocates first and constructs in place, so a null pointer can be returned before any
// constructor runs. The code variable is not read: null alone signals the failure, and initialize
// turns it into -50352.
tDigChannelExpert::tDigLineInfo* tDigChannelExpert::_createLineInfo(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  int32_t code = 0;
  void* p = nQVKEVA100::_memNewUsingCRT(sizeof(tDigLineInfo), 0, &code);
  if (p == nullptr) return nullptr;
  return ::new (p) tDigLineInfo();
}

void tDigChannelExpert::_destroyLineInfo(tDigLineInfo* info) { delete info; }

// With this zero in place, getMemMapType answers 1 (kernel mode) until the attribute is given
// another value.
void tDigChannelExpert::_setMemMapDefaultAndRange(nQVQATA200::tAttribute<uint32_t>& attribute,
                                                  nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  attribute._initializeRaw32(0);
}

// The base has nothing to release: its attributes are members and end with the channel.
void tDigChannelExpert::_destroyLineAttributes() {}

// Collects into a local list and moves it out at the end, so a failure leaves the caller's list
// untouched and a success replaces its contents. The channel still owns the objects.
void tDigChannelExpert::_getLineInfoByContext(const nQVSTL100::tWString& context,
                                              nQVSTL100::tVector<tDigLineInfo*>& infos,
                                              nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return;
  // A name with the device in front ("Dev1/port0/line3") names the same
  // line when the device is this channel's.
  const char16_t* text = context.data();
  size_t size = context.size();
  if (mCapabilities != nullptr) {
    const auto& device = mCapabilities->getDeviceName();
    // For device "Dev1" and context "Dev1/port0/line3" (size 16), text[4] is the slash, so 5
    // characters go and "port0/line3" (size 11) remains. The size test comes first to keep that
    // index inside the text. Another device's prefix stays and is compared as part of the name.
    if (size > device.size() && text[device.size()] == u'/' &&
        sameName(text, device.size(), device.data(), device.size())) {
      text += device.size() + 1;
      size -= device.size() + 1;
    }
  }
  nQVSTL100::tVector<tDigLineInfo*> found;
  for (tDigLineInfo* info : mLineInfos) {
    // The node of a line information object starts out null, so one not yet tied to a line is
    // passed over.
    if (info->lineNode == nullptr) continue;
    const auto& name = info->lineNode->getName();
    bool named = sameName(name.data(), name.size(), text, size);
    // No line name matched, so the text may name the port. "port0" fits each line whose subdevice
    // number equals that of the port entry with this name, so one context can gather several
    // lines.
    if (!named && mCapabilities != nullptr) {
      for (const tDigDeviceCapabilities::tPhysicalChannel& c : mCapabilities->getPhysicalChannels()) {
        if (c.isPort && c.subdevice == info->lineNode->getSubdeviceNode()->getSubdeviceNumber() &&
            sameName(c.name.data(), c.name.size(), text, size)) {
          named = true;
          break;
        }
      }
    }
    if (named && !found.push_back(info)) {
      record(status, kOutOfMemory, __LINE__);
      return;
    }
  }
  if (found.empty()) {
    record(status, kStatusUnknownLineContext, __LINE__);
    return;
  }
  infos = std::move(found);
}

// The requester is ignored. The virtual getAttributePtr does the work, so a family's own
// attributes can be reached through this interface as well.
nQVQATA200::iAttribute* tDigChannelExpert::getAttribute(nQVVTXA100::tAttributeID id, const char16_t*,
                                                        nQVTRAX100::tStatus2& status) {
  return getAttributePtr(id, status);
}

nQVQATA200::iAttribute* tDigChannelExpert::getAttribute(nQVVTXA100::tAttributeID id, nQVTRAX100::tStatus2& status) {
  return getAttributePtr(id, status);
}

void tDigChannelExpert::getInputExpression(const nQVQUIB200::iInputExpression*& expression, uint32_t& flag,
                                           nQVTRAX100::tStatus2&) {
  expression = nullptr;
  flag = 0;
}

// The sense is inverted: with channel type 1 and 0x296B holding 1 the result is 0, and with 0x296B
// holding 0 it is 1. An error from getValue stays in the status while a 0 or 1 is still returned,
// so callers must check the status.
uint32_t tDigChannelExpert::getMemMapType(nQVTRAX100::tStatus2& status) {
  nQVQATA200::tAttribute<uint32_t>& attribute = getMemMapAttribute(mChannelType);
  return attribute.getValue(status) != 0 ? 0u : 1u;
}

}  // namespace nQVWIXO100
