/*
 * Runs the digital part of a device for a task: it creates the parts, adds channels, and on
 * compile turns the line tree into settings deployed to the task. tDigDeviceExpert owns the
 * capabilities, line tree, channel group, builders and control provider, and passes them on as
 * borrowed pointers. initialize comes first, then createChannel, then compile, which may run
 * again. The immediate settings builder keeps one entry per subdevice and digests its settings to
 * tell the task whether a redeployment changed anything. The control provider forwards commit,
 * start, stop and uncommit to the stream builder. Failures travel in a tStatus2 that later steps
 * test before working.
 */
#include "platform/wixou/tDigDeviceExpert.h"

#include <new>
#include <string>

#include "platform/joltu/identifiers.h"
#include "platform/wirou/digStreamSettings.h"
#include "platform/wixou/hookLog.h"

namespace nQVWIXO100 {
namespace {

constexpr char kComponent[] = "qvwixou";
constexpr char kPath[] = "qvwixou\\tDigDeviceExpert";
// Also the fallback when a creation hook returns null without setting a status, since the null
// alone would not tell the caller that something failed.
constexpr int32_t kOutOfMemory = -50352;
// Stands both for a null argument to the settings builder's initialize and for calling compile or
// createChannel before initialize has succeeded.
constexpr int32_t kMissingObject = -50004;
// Used when an object made through its class record does not answer to the class token asked of
// it.
constexpr int32_t kWrongClass = -89000;
// The supervisor named for kernel-mode deployments unless a family's
// _populateIDAndAdditionalSettings returns another name.
constexpr char kLibrarySupervisor[] = "nQVWIRO110::tImmedDigSup";

// The line is a parameter so that __LINE__ expands at the place of the failure and not in here.
void record(nQVTRAX100::tStatus2& status, int32_t code, uint32_t line) {
  nQVTRAX100::recordPlatformStatus(status, code, kComponent, kPath, line);
}

// Builds a T in memory from the platform allocator. A failed allocation gives null and leaves the
// status untouched, because the allocator's code stays local; the callers therefore record
// kOutOfMemory themselves when they get null with a status that is not fatal.
template <class T, class... tArgs>
T* make(nQVTRAX100::tStatus2& status, tArgs&&... args) {
  if (status.isFatal()) return nullptr;
  int32_t code = 0;
  void* p = nQVKEVA100::_memNewUsingCRT(sizeof(T), 0, &code);
  if (p == nullptr) return nullptr;
  return ::new (p) T(static_cast<tArgs&&>(args)...);
}

// Digests the settings as they serialize (FNV-1a over each value, tagged
// with its kind, strings and byte runs with their length), keeping and
// allocating nothing.
class tDigestWriter final : public nQVHUXO100::iObjectWriter {
 public:
  void writeString(const nQVSTL100::tString& value, nQVTRAX100::tStatus2& status) override {
    if (status.isFatal()) return;
    // Kind and length go in before the characters, so that neighbouring strings cannot run
    // together: "ab" then "c" digests differently from "a" then "bc" although the characters are
    // the same.
    _add(1, value.size());
    for (size_t i = 0; i < value.size(); ++i) _mix(static_cast<uint8_t>(value.data()[i]));
  }
  void writeWideString(const nQVSTL100::tWString& value, nQVTRAX100::tStatus2& status) override {
    if (status.isFatal()) return;
    _add(2, value.size());
    for (size_t i = 0; i < value.size(); ++i) _mix(static_cast<uint16_t>(value.data()[i]));
  }
  void writeI16(int16_t value, nQVTRAX100::tStatus2& status) override {
    // The cast to the unsigned type of the same width keeps the sign from spreading: -1 is mixed
    // as 0xFFFF, not as sixty-four set bits. The kind tag 3 still sets it apart from a writeU16 of
    // 0xFFFF, which carries tag 4.
    if (status.isNotFatal()) _add(3, static_cast<uint16_t>(value));
  }
  void writeU16(uint16_t value, nQVTRAX100::tStatus2& status) override {
    if (status.isNotFatal()) _add(4, value);
  }
  void writeI32(int32_t value, nQVTRAX100::tStatus2& status) override {
    if (status.isNotFatal()) _add(5, static_cast<uint32_t>(value));
  }
  void writeU32(uint32_t value, nQVTRAX100::tStatus2& status) override {
    if (status.isNotFatal()) _add(6, value);
  }
  void writeU64(uint64_t value, nQVTRAX100::tStatus2& status) override {
    if (status.isNotFatal()) _add(7, value);
  }
  void writeU8(uint8_t value, nQVTRAX100::tStatus2& status) override {
    if (status.isNotFatal()) _add(8, value);
  }
  void writeBytes(const void* data, size_t size, nQVTRAX100::tStatus2& status) override {
    if (status.isFatal()) return;
    // The size is mixed even when it is 0, so an empty run still changes the digest and is not the
    // same as no run at all.
    _add(9, size);
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) _mix(bytes[i]);
  }

  // The usual 64-bit FNV-1a starting value; a new writer is needed for each digest, since nothing
  // resets it.
  uint64_t digest = 0xCBF29CE484222325ull;

 private:
  void _add(uint8_t kind, uint64_t v) {
    _mix(kind);
    _mix(v);
  }
  // Feeds all eight bytes, lowest first, whatever the width of the value, so the result does not
  // depend on the machine's byte order. 0x0102 goes in as 02, 01 and six zero bytes; a zero byte
  // leaves the xor unchanged but still multiplies, so it counts.
  void _mix(uint64_t v) {
    for (int k = 0; k < 8; ++k) {
      digest ^= (v >> (8 * k)) & 0xFF;
      digest *= 0x100000001B3ull;
    }
  }
};

// Serializes the settings into a digest without failing the caller: a write error stays in the
// local status and turns the second member to 0, which marks the digest as unknown. Otherwise that
// member is 1.
tImmedDigSettingsBuilder::tSettingsDigest digestOf(const nQVOBLA100::iPrimitiveSettings& settings) {
  tDigestWriter writer;
  nQVTRAX100::tStatus2 local;  // settings that cannot be written leave the digest unknown
  settings.writeExternal(writer, local);
  return {writer.digest, local.isNotFatal() ? 1u : 0u};
}

// The library's control provider: the stream builder's operations.
class tDigControlProviderExpert final : public virtual iDigControlProviderExpert {
 public:
  // Keeps a reference to the expert rather than to a stream builder, because the provider is made
  // in the expert's initialize and the stream builder not before its first compile. The operations
  // below ask for the builder at the time of the call and add nothing while there is none.
  explicit tDigControlProviderExpert(const tDigDeviceExpert& expert) noexcept : mExpert(expert) {}
  const void* ___CPPKRLDynamicCast(const void* token) const override {
    return iDigControlProviderExpert::___CPPKRLCast(const_cast<tDigControlProviderExpert*>(this), token);
  }
  void* ___CPPKRLDynamicCast(const void* token) override {
    return iDigControlProviderExpert::___CPPKRLCast(this, token);
  }
  void addCommitControlOperations(tControlOperationCollector& c, nQVTRAX100::tStatus2& s) override {
    if (iDigStreamBuilder* b = mExpert.getStreamBuilder()) b->addCommitControlOperations(c, s);
  }
  void addStartControlOperations(tControlOperationCollector& c, nQVTRAX100::tStatus2& s) override {
    if (iDigStreamBuilder* b = mExpert.getStreamBuilder()) b->addStartControlOperations(c, s);
  }
  void addStopControlOperations(tControlOperationCollector& c, nQVTRAX100::tStatus2& s) override {
    if (iDigStreamBuilder* b = mExpert.getStreamBuilder()) b->addStopControlOperations(c, s);
  }
  void addUncommitControlOperations(tControlOperationCollector& c, nQVTRAX100::tStatus2& s) override {
    if (iDigStreamBuilder* b = mExpert.getStreamBuilder()) b->addUncommitControlOperations(c, s);
  }
  // The registration is kept; the library's own provider collects only the
  // stream builder's operations.
  void addControlProviderExpert(nQVQATA200::iControlProviderExpert* expert, uint32_t first, uint32_t second,
                                nQVTRAX100::tStatus2& s) override {
    const std::string call =
        "tDigControlProviderExpert::addControlProviderExpert " + std::to_string(first) + " " + std::to_string(second);
    // Logged before the status test, so the call shows up in the log even when a fatal status
    // makes it do nothing.
    logHookCall(call.c_str());
    if (s.isFatal()) return;
    // One registration is held at a time, so a later one replaces it. The pointer is borrowed; the
    // provider never deletes it.
    mRegistered = expert;
    mFirst = first;
    mSecond = second;
  }
  void clearControlProviderExperts(nQVTRAX100::tStatus2& s) override {
    logHookCall("tDigControlProviderExpert::clearControlProviderExperts");
    if (s.isFatal()) return;
    mRegistered = nullptr;
    mFirst = 0;
    mSecond = 0;
  }

 private:
  const tDigDeviceExpert& mExpert;
  nQVQATA200::iControlProviderExpert* mRegistered = nullptr;
  uint32_t mFirst = 0;
  uint32_t mSecond = 0;
};

// The deleting half of the stream settings builder's class record. It does nothing when the status
// coming in is already negative, so a caller must pass a fresh one to have the object deleted.
void destroyBuilderObject(nQVHUXO100::tObject* object, int32_t& status) {
  if (status < 0 || object == nullptr) return;
  delete object;
}

}  // namespace

// Frees an object the way its class asks: through the class record if it has one, otherwise with a
// plain delete by way of the virtual destructor. Null is accepted. The tClass is copied out first,
// so the record is still at hand while the object goes away.
void destroyByClass(nQVHUXO100::tObject* object) noexcept {
  if (object == nullptr) return;
  int32_t code = 0;
  const nQVHUXO100::tClass cls = object->getClass(code);
  if (cls.record == nullptr) {
    delete object;
    return;
  }
  // getClass may have left an error in the code, and a delete function such as
  // destroyBuilderObject skips its work on a negative one, which would leave the object alive.
  code = 0;
  cls.deleteInstance(object, code);
}

// ---- interfaces ----------------------------------------------------------------

const void* const iDigControlProviderExpert::___classID = &iDigControlProviderExpert::___classID;
// Compares the token with this class's identity, which is the address of its own ___classID, and
// hands an unmatched token to the base class. The pointer returned is the one of the matching
// base, since a void pointer can no longer be adjusted by the receiver.
void* iDigControlProviderExpert::___CPPKRLCast(iDigControlProviderExpert* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &___classID) return object;
  return nQVHUXO100::tObject::___CPPKRLCast(object, token);
}

const void* const iDigStreamBuilder::___classID = &iDigStreamBuilder::___classID;
void* iDigStreamBuilder::___CPPKRLCast(iDigStreamBuilder* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &___classID) return object;
  return nQVQUIB200::iTerminalProviderExpert::___CPPKRLCast(object, token);
}
void iDigStreamBuilder::reserved(nQVTRAX100::tStatus2&) {}
// The default only logs; a builder that holds something per subdevice has to override this to let
// go of it.
void iDigStreamBuilder::removeUnusedSubdevice(tSubdeviceNode*, nQVTRAX100::tStatus2&) {
  logHookCall("iDigStreamBuilder::removeUnusedSubdevice");
}
// Default route to getTerminals. The count is dropped and a change is reported at every call, even
// when no terminal was added.
void iDigStreamBuilder::provideTerminals(nQVQUIB200::tTerminalAdder& adder, uint32_t& terminalsChanged,
                                         nQVTRAX100::tStatus2& status) {
  uint32_t count = 0;
  getTerminals(adder, count, status);
  terminalsChanged = 1;
}

// ---- tDigStreamSettingsBuilder ----------------------------------------------------

const void* const tDigStreamSettingsBuilder::___classID = &tDigStreamSettingsBuilder::___classID;
// Ties the class name to its create and delete functions and its token, so that newInstance and
// destroyByClass can handle the builder without knowing its type.
nQVHUXO100::tClassImplementation tDigStreamSettingsBuilder::___myClassImplementation(
    "nQVWIXO100::tDigStreamSettingsBuilder", &tDigStreamSettingsBuilder::createInstance, &destroyBuilderObject,
    &tDigStreamSettingsBuilder::___classID);

// Returns the tObject base because that is the type class records work with; _createStreamBuilder
// gets back to the interface through ___CPPKRLDynamicCast.
nQVHUXO100::tObject* tDigStreamSettingsBuilder::createInstance(int32_t& status) {
  if (status < 0) return nullptr;
  void* p = nQVKEVA100::_memNewUsingCRT(sizeof(tDigStreamSettingsBuilder), 0, &status);
  if (p == nullptr) return nullptr;
  return static_cast<nQVHUXO100::tObject*>(::new (p) tDigStreamSettingsBuilder());
}
const void* tDigStreamSettingsBuilder::___CPPKRLDynamicCast(const void* token) const {
  return const_cast<tDigStreamSettingsBuilder*>(this)->___CPPKRLDynamicCast(token);
}
void* tDigStreamSettingsBuilder::___CPPKRLDynamicCast(const void* token) {
  if (token == &___classID) return this;
  return iDigStreamBuilder::___CPPKRLCast(this, token);
}
// Fills in the class record on the first call with a status that is not negative. Until then the
// record is null, and destroyByClass falls back to a plain delete.
nQVHUXO100::tClass tDigStreamSettingsBuilder::getClass(int32_t& status) {
  nQVHUXO100::tClass& slot = getTObjectClass(status);
  if (slot.record == nullptr && status >= 0) slot.record = &___myClassImplementation;
  return slot;
}
tDigStreamSettingsBuilder::~tDigStreamSettingsBuilder() = default;

// The library's builder has no terminals of its own and says so with a count of 0.
void tDigStreamSettingsBuilder::getTerminals(nQVQUIB200::tTerminalAdder&, uint32_t& count, nQVTRAX100::tStatus2&) {
  logHookCall("tDigStreamSettingsBuilder::getTerminals");
  count = 0;
}
// Only remembers the borrowed objects, which must outlive the builder's use of them; the control
// provider and the capabilities are not kept. A fatal status leaves the pointers of an earlier
// build in place.
void tDigStreamSettingsBuilder::build(nQVQATA200::iTaskFacade* task, iDigControlProviderExpert*,
                                      tDigDeviceCapabilities*, tLineTree* lineTree, tChannelGroup* channelGroup,
                                      nQVTRAX100::tStatus2& status) {
  logHookCall("tDigStreamSettingsBuilder::build");
  if (status.isFatal()) return;
  mTask = task;
  mLineTree = lineTree;
  mChannelGroup = channelGroup;
}
void tDigStreamSettingsBuilder::commit(nQVTRAX100::tStatus2&) { logHookCall("tDigStreamSettingsBuilder::commit"); }
void tDigStreamSettingsBuilder::remove(nQVTRAX100::tStatus2&) { logHookCall("tDigStreamSettingsBuilder::remove"); }
// These four add nothing, so with the library's own stream builder the control provider
// contributes no operations.
void tDigStreamSettingsBuilder::addCommitControlOperations(tControlOperationCollector&, nQVTRAX100::tStatus2&) {}
void tDigStreamSettingsBuilder::addStartControlOperations(tControlOperationCollector&, nQVTRAX100::tStatus2&) {}
void tDigStreamSettingsBuilder::addStopControlOperations(tControlOperationCollector&, nQVTRAX100::tStatus2&) {}
void tDigStreamSettingsBuilder::addUncommitControlOperations(tControlOperationCollector&, nQVTRAX100::tStatus2&) {}

// ---- tImmedDigSettingsBuilder -------------------------------------------------------

const void* const tImmedDigSettingsBuilder::___classID = &tImmedDigSettingsBuilder::___classID;
void* tImmedDigSettingsBuilder::___CPPKRLCast(tImmedDigSettingsBuilder* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &___classID) return object;
  return nQVHUXO100::tObject::___CPPKRLCast(object, token);
}
const void* tImmedDigSettingsBuilder::___CPPKRLDynamicCast(const void* token) const {
  return ___CPPKRLCast(const_cast<tImmedDigSettingsBuilder*>(this), token);
}
void* tImmedDigSettingsBuilder::___CPPKRLDynamicCast(const void* token) { return ___CPPKRLCast(this, token); }

// Gives back the reserved primitive IDs and destroys the settings objects, so the task must still
// exist at this point. Deployments are not withdrawn here; that is the work of
// removeAllSettingsFromRuntime. An entry with the ID 0xFFFFFFFF has nothing to release.
tImmedDigSettingsBuilder::~tImmedDigSettingsBuilder() {
  for (tSubdeviceSettings& entry : mEntries) {
    if (entry.runtimePrimitiveID != 0xFFFFFFFF && mTask != nullptr) {
      // A fresh status for each entry, so that one failed release does not keep the remaining IDs
      // from being returned.
      nQVTRAX100::tStatus2 local;
      mTask->releaseRuntimePrimitiveID(entry.runtimePrimitiveID, local);
    }
    if (entry.settings != nullptr) destroyByClass(entry.settings);
  }
}

void tImmedDigSettingsBuilder::initialize(nQVQATA200::iTaskFacade* task, iDigControlProviderExpert* controlProvider,
                                          tDigDeviceCapabilities* capabilities, tLineTree* lineTree,
                                          tChannelGroup* channelGroup, const nQVSTL100::tString& primitiveName,
                                          nQVTRAX100::tStatus2& status) {
  logHookCall("tImmedDigSettingsBuilder::initialize");
  if (status.isFatal()) return;
  // The control provider is left out of the test and may be null; the other four are needed by
  // compile or by the lines below.
  if (task == nullptr || capabilities == nullptr || lineTree == nullptr || channelGroup == nullptr) {
    record(status, kMissingObject, __LINE__);
    return;
  }
  // The name is copied before any pointer is stored, so running out of memory leaves the builder
  // uninitialized. allocationFailed catches a string that was already incomplete when the caller
  // passed it.
  if (primitiveName.allocationFailed() || !mPrimitiveName.assign(primitiveName.data(), primitiveName.size())) {
    record(status, kOutOfMemory, __LINE__);
    return;
  }
  mTask = task;
  mControlProvider = controlProvider;
  mCapabilities = capabilities;
  mLineTree = lineTree;
  mChannelGroup = channelGroup;
  // Copied now, so the capabilities must have been initialized before this builder.
  mDevice = capabilities->getDeviceGUID();
  mInitialized = true;
  logHookCall("tImmedDigSettingsBuilder::_setupControlProviderExpert");
  // Comes last so that a family's override finds the task, tree and channel group already set.
  _setupControlProviderExpert(status);
}

// Brings the task in line with the line tree: for each subdevice it finds or creates the entry,
// refreshes the settings, and adds or updates them for kernel mode and, if asked, for user mode.
// It stops at the first failure, leaving the subdevices before it deployed. Entries whose
// subdevice is no longer in the tree are not visited; removeSubdevice withdraws those.
void tImmedDigSettingsBuilder::compile(nQVTRAX100::tStatus2& status) {
  logHookCall("tImmedDigSettingsBuilder::compile");
  if (status.isFatal()) return;
  if (!mInitialized) {
    record(status, kMissingObject, __LINE__);
    return;
  }
  for (tSubdeviceIterator s = mLineTree->subdevices(); !s.atEnd(); ++s) {
    tSubdeviceNode& node = **s;
    tSubdeviceSettings* entry = nullptr;
    for (tSubdeviceSettings& e : mEntries) {
      if (e.subdevice == node.getSubdeviceNumber()) entry = &e;
    }
    if (entry == nullptr) {
      // Room is made before the settings and the ID are acquired, so the push_back below has its
      // place and cannot strand them.
      if (!mEntries.reserve(mEntries.size() + 1)) {
        record(status, kOutOfMemory, __LINE__);
        return;
      }
      logHookCall("tImmedDigSettingsBuilder::_createNewSettings");
      nQVWIRO110::tImmedDigSettings* settings = _createNewSettings(node.getSubdeviceNumber(), status);
      if (settings == nullptr) {
        if (status.isNotFatal()) record(status, kOutOfMemory, __LINE__);
        return;
      }
      const uint32_t id = mTask->reserveRuntimePrimitiveID(status);
      if (status.isFatal()) {
        // The entry does not own the settings yet, so the destructor would not find them.
        destroyByClass(settings);
        return;
      }
      tSubdeviceSettings fresh;
      fresh.subdevice = node.getSubdeviceNumber();
      fresh.settings = settings;
      fresh.runtimePrimitiveID = id;
      // Stored before setRuntimePrimitiveID is called, so that if that call fails the destructor
      // still releases both ID and settings. Such a failure is caught by the status test after the
      // populate hook.
      mEntries.push_back(fresh);
      // Taken only now, because growing the vector may move the entries.
      entry = &mEntries[mEntries.size() - 1];
      static_cast<nQVOBLA100::iPrimitiveSettings&>(*settings).setRuntimePrimitiveID(id, status);
    }
    // Done for known entries too, so a node that appears again for the same subdevice gets the ID
    // reserved the first time.
    node.setImmediatePrimitiveID(entry->runtimePrimitiveID);
    // A new copy for each subdevice, since the hook receives it by non-const reference and may
    // change it; mPrimitiveName stays as initialize set it.
    nQVSTL100::tString primitiveName;
    if (!primitiveName.assign(mPrimitiveName.data(), mPrimitiveName.size())) {
      record(status, kOutOfMemory, __LINE__);
      return;
    }
    entry->settings->lineMask = node.getLineMask();
    // The library's own direction modes: 1 drives the lines (static
    // output), 0 reads them; a family's hook may choose a mode of its own.
    entry->settings->directionMode = getDirection() == 1 ? 1u : 0u;
    // Stays 0 unless a family's hook sets it; the library's version leaves it alone, so it deploys
    // for kernel mode only.
    uint32_t userMode = 0;
    logHookCall("tImmedDigSettingsBuilder::_populateIDAndAdditionalSettings");
    const nQVSTL100::tString supervisor = _populateIDAndAdditionalSettings(*entry->settings, node, node.getLines(),
                                                                           mDevice, primitiveName, userMode, status);
    if (status.isFatal()) return;
    if (supervisor.allocationFailed()) {
      record(status, kOutOfMemory, __LINE__);
      return;
    }
    // Each environment's deployment is added once the task accepts it and
    // updated afterwards, changed exactly when the settings differ from
    // what was last deployed there.
    const nQVOBLA100::iPrimitiveSettings& settings = *entry->settings;
    // Taken after the hook, so that whatever the hook changed in the serialized settings counts as
    // a change.
    const tSettingsDigest digest = digestOf(settings);
    const nQVOBLA100::tEnvironmentID kernel(nQVOBLA100::tEnvironmentID::kKernelMode, 0);
    if (entry->deployed == 0) {
      mTask->addSettings(settings, supervisor, kernel, status);
      if (status.isFatal()) return;
      entry->deployed = 1;
      entry->deployedDigest = digest;
    } else {
      // The third argument is the changed flag. The first compile adds; a second with the same
      // settings passes 0; a third after a serialized value has changed passes 1. A digest that
      // sameAs does not accept as equal leads to 1.
      mTask->updateSettings(settings, kernel, digest.sameAs(entry->deployedDigest) ? 0 : 1, status);
      // Remembered only when the update succeeded, so after a failure the next compile still
      // compares with the last settings the task accepted.
      if (status.isNotFatal()) entry->deployedDigest = digest;
    }
    if (userMode == 1) {
      logHookCall("tImmedDigSettingsBuilder::_getUserModeSupervisorName");
      const nQVSTL100::tString userModeName = _getUserModeSupervisorName(status);
      // Also catches a failed kernel-mode update, which is not tested right after its call.
      if (status.isFatal()) return;
      // A subdevice without a user-mode supervisor has nothing to deploy
      // for user mode.
      if (userModeName.empty()) continue;
      const nQVOBLA100::tEnvironmentID user(nQVOBLA100::tEnvironmentID::kUserMode, 0);
      if (entry->userModeDeployed == 0) {
        mTask->addSettings(settings, userModeName, user, status);
        if (status.isFatal()) return;
        // User mode has its own flag and digest because the two environments can get out of step:
        // if the kernel-mode add succeeds and this one fails, the next compile updates the first
        // and adds the second.
        entry->userModeDeployed = 1;
        entry->userModeDeployedDigest = digest;
      } else {
        mTask->updateSettings(settings, user, digest.sameAs(entry->userModeDeployedDigest) ? 0 : 1, status);
        if (status.isNotFatal()) entry->userModeDeployedDigest = digest;
      }
    } else if (entry->userModeDeployed == 1) {
      // A task no longer in user mode takes back what an earlier compile
      // deployed for the user-mode supervisor.
      mTask->removeSettings(entry->runtimePrimitiveID,
                            nQVOBLA100::tEnvironmentID(nQVOBLA100::tEnvironmentID::kUserMode, 0), status);
      // Back to 0, so a later compile that returns to user mode adds the settings anew instead of
      // updating something the task no longer has.
      entry->userModeDeployed = 0;
      entry->userModeDeployedDigest = tSettingsDigest{};
    }
    if (status.isFatal()) return;
  }
}

// Takes the entry's settings back from the environments where they are deployed. The entry itself
// survives with its settings object and ID, so when the subdevice returns, compile adds it again
// under the same ID. mTask must not be null; both callers test it.
void tImmedDigSettingsBuilder::_withdraw(tSubdeviceSettings& entry, nQVTRAX100::tStatus2& status) {
  if (entry.deployed == 1) {
    mTask->removeSettings(entry.runtimePrimitiveID,
                          nQVOBLA100::tEnvironmentID(nQVOBLA100::tEnvironmentID::kKernelMode, 0), status);
    entry.deployed = 0;
    entry.deployedDigest = tSettingsDigest{};
  }
  if (entry.userModeDeployed == 1) {
    mTask->removeSettings(entry.runtimePrimitiveID,
                          nQVOBLA100::tEnvironmentID(nQVOBLA100::tEnvironmentID::kUserMode, 0), status);
    entry.userModeDeployed = 0;
    entry.userModeDeployedDigest = tSettingsDigest{};
  }
}

// Does nothing for a null node, for a number without an entry, or before initialize has stored the
// task.
void tImmedDigSettingsBuilder::removeSubdevice(tSubdeviceNode* subdevice, nQVTRAX100::tStatus2& status) {
  logHookCall("tImmedDigSettingsBuilder::removeSubdevice");
  if (status.isFatal() || subdevice == nullptr || mTask == nullptr) return;
  for (tSubdeviceSettings& e : mEntries) {
    if (e.subdevice == subdevice->getSubdeviceNumber()) _withdraw(e, status);
  }
}

void tImmedDigSettingsBuilder::removeAllSettingsFromRuntime(nQVTRAX100::tStatus2& status) {
  logHookCall("tImmedDigSettingsBuilder::removeAllSettingsFromRuntime");
  if (status.isFatal() || mTask == nullptr) return;
  for (tSubdeviceSettings& e : mEntries) _withdraw(e, status);
}

// The subdevice number is unused here and is there for families whose settings depend on it. The
// object is made through the class record, and a null result always comes with a recorded status,
// unless the status was fatal on entry.
nQVWIRO110::tImmedDigSettings* tImmedDigSettingsBuilder::_createNewSettings(uint32_t, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  int32_t code = 0;
  nQVHUXO100::tObject* object =
      nQVHUXO100::tClass{&nQVWIRO110::tImmedDigSettings::___myClassImplementation, 0}.newInstance(code);
  if (object == nullptr) {
    // Prefers the code newInstance reported; kOutOfMemory stands in when it returned null without
    // a negative code.
    record(status, code < 0 ? code : kOutOfMemory, __LINE__);
    return nullptr;
  }
  auto* settings = static_cast<nQVWIRO110::tImmedDigSettings*>(
      object->___CPPKRLDynamicCast(&nQVWIRO110::tImmedDigSettings::___classID));
  if (settings == nullptr) {
    // The object is destroyed through its tObject pointer, as the cast gave no other one. Null
    // then goes back to compile along with the recorded status.
    destroyByClass(object);
    record(status, kWrongClass, __LINE__);
  }
  return settings;
}

// Names the resource by device, primitive name and subdevice number, so two subdevices of one
// device differ by the number. The lines and the user-mode flag are unused here. On failure an
// empty string is returned, so the caller has to test the status before using the name.
nQVSTL100::tString tImmedDigSettingsBuilder::_populateIDAndAdditionalSettings(
    nQVWIRO110::tImmedDigSettings& settings, tSubdeviceNode& subdevice, const nQVSTL100::tVector<tLineNode*>&,
    const nQVHUXO100::tGUID& device, nQVSTL100::tString& primitiveName, uint32_t&, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nQVSTL100::tString();
  nQVOBLA100::tGeneralIdentifier identifier(device, primitiveName, static_cast<int32_t>(subdevice.getSubdeviceNumber()),
                                            status);
  if (status.isFatal()) return nQVSTL100::tString();
  settings.resourceID = identifier;
  // The assignment cannot return an error, so a copy that ran out of memory shows only in this
  // flag.
  if (settings.resourceID.allocationFailed()) {
    record(status, kOutOfMemory, __LINE__);
    return nQVSTL100::tString();
  }
  nQVSTL100::tString name;
  if (!name.assign(kLibrarySupervisor)) record(status, kOutOfMemory, __LINE__);
  return name;
}

// An empty name tells compile that there is no user-mode supervisor, and it goes on to the next
// subdevice.
nQVSTL100::tString tImmedDigSettingsBuilder::_getUserModeSupervisorName(nQVTRAX100::tStatus2&) {
  return nQVSTL100::tString();
}

void tImmedDigSettingsBuilder::_setupControlProviderExpert(nQVTRAX100::tStatus2&) {}

// ---- tDigDeviceExpert --------------------------------------------------------------

const void* const tDigDeviceExpert::___classID = &tDigDeviceExpert::___classID;
void* tDigDeviceExpert::___CPPKRLCast(tDigDeviceExpert* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &___classID) return object;
  return nQVHUXO100::tObject::___CPPKRLCast(object, token);
}
const void* tDigDeviceExpert::___CPPKRLDynamicCast(const void* token) const {
  return ___CPPKRLCast(const_cast<tDigDeviceExpert*>(this), token);
}
void* tDigDeviceExpert::___CPPKRLDynamicCast(const void* token) { return ___CPPKRLCast(this, token); }

tDigDeviceExpert::~tDigDeviceExpert() { _destroyParts(); }

// Destroys users before what they use: builders and channels hold pointers to the control
// provider, channel group, line tree or capabilities, which therefore go later. Parts that were
// never created are skipped, so this also cleans up after an initialize that stopped halfway. When
// it runs from the destructor the derived part is already gone, so the _destroy hooks reached are
// this class's own.
void tDigDeviceExpert::_destroyParts() noexcept {
  // The class record is found through the tObject base, so the builder is deleted by the function
  // that belongs to its class.
  if (mStreamBuilder != nullptr) destroyByClass(mStreamBuilder->___HUXOGetTObject());
  mStreamBuilder = nullptr;
  for (tDigChannelExpert* channel : mChannels) destroyByClass(channel->___HUXOGetTObject());
  mChannels.clear();
  if (mImmedBuilder != nullptr) {
    logHookCall("tDigDeviceExpert::_destroyImmedSettingsBuilder");
    tImmedDigSettingsBuilder* builder = mImmedBuilder;
    mImmedBuilder = nullptr;
    _destroyImmedSettingsBuilder(builder);
  }
  delete mControlProvider;
  mControlProvider = nullptr;
  if (mChannelGroup != nullptr) {
    logHookCall("tDigDeviceExpert::_destroyChannelGroup");
    _destroyChannelGroup(mChannelGroup);
    mChannelGroup = nullptr;
  }
  if (mLineTree != nullptr) {
    logHookCall("tDigDeviceExpert::_destroyLineTree");
    _destroyLineTree(mLineTree);
    mLineTree = nullptr;
  }
  if (mCapabilities != nullptr) {
    logHookCall("tDigDeviceExpert::_destroyCapabilities");
    _destroyCapabilities(mCapabilities);
    mCapabilities = nullptr;
  }
}

// Creates the parts in the order of their dependencies. On failure it returns at once and keeps
// what exists so far for the destructor; mInitialized stays false, so createChannel and compile
// refuse to work.
void tDigDeviceExpert::initialize(nQVQATA200::iTaskFacade& task, nQVVTS000::IvtsObjectEZPtr device,
                                  nQVTRAX100::tStatus2& status) {
  logHookCall("tDigDeviceExpert::initialize");
  if (status.isFatal()) return;
  mTask = &task;
  mDevice = device;
  logHookCall("tDigDeviceExpert::_createLineTree");
  mLineTree = _createLineTree(status);
  if (mLineTree == nullptr) {
    if (status.isNotFatal()) record(status, kOutOfMemory, __LINE__);
    return;
  }
  logHookCall("tDigDeviceExpert::_createCapabilities");
  mCapabilities = _createCapabilities(status);
  if (mCapabilities == nullptr) {
    if (status.isNotFatal()) record(status, kOutOfMemory, __LINE__);
    return;
  }
  // Must come before the line tree's initialize, which takes the capabilities as its source.
  mCapabilities->initialize(mDevice, status);
  if (status.isFatal()) return;
  mLineTree->initialize(*mCapabilities, status);
  if (status.isFatal()) return;
  logHookCall("tDigDeviceExpert::_createChannelGroup");
  mChannelGroup = _createChannelGroup(status);
  if (mChannelGroup == nullptr) {
    if (status.isNotFatal()) record(status, kOutOfMemory, __LINE__);
    return;
  }
  logHookCall("tDigDeviceExpert::_createImmedSettingsBuilder");
  mImmedBuilder = _createImmedSettingsBuilder(status);
  // Only the status is tested, because null is a valid answer here: it means the device has no
  // immediate settings, and compile skips that step.
  if (status.isFatal()) return;
  logHookCall("tDigDeviceExpert::_createControlProviderExpert");
  mControlProvider = _createControlProviderExpert(status);
  if (mControlProvider == nullptr) {
    if (status.isNotFatal()) record(status, kOutOfMemory, __LINE__);
    return;
  }
  // The immediate settings builder is ready from here on, so what it
  // reserves (the runtime primitives of its settings) is known before the
  // first compile builds on it.
  if (mImmedBuilder != nullptr) {
    nQVSTL100::tString primitiveName;
    if (!primitiveName.assign(_primitiveName())) {
      record(status, kOutOfMemory, __LINE__);
      return;
    }
    mImmedBuilder->initialize(mTask, mControlProvider, mCapabilities, mLineTree, mChannelGroup, primitiveName, status);
    if (status.isFatal()) return;
  }
  // Set last, so it vouches for all the parts that createChannel and compile use without further
  // null tests.
  mInitialized = true;
}

// Creates a channel, lets it register with the line tree and takes ownership once that has
// succeeded. A channel that fails is destroyed and the list stays as it was.
void tDigDeviceExpert::createChannel(const nQVSTL100::tWString& name, const tDigChannelConfiguration& configuration,
                                     nQVTRAX100::tStatus2& status) {
  logHookCall("tDigDeviceExpert::createChannel");
  if (status.isFatal()) return;
  if (!mInitialized) {
    record(status, kMissingObject, __LINE__);
    return;
  }
  // Reserved up front, so that adding the finished channel to the list cannot fail after it has
  // been initialized.
  if (!mChannels.reserve(mChannels.size() + 1)) {
    record(status, kOutOfMemory, __LINE__);
    return;
  }
  logHookCall("tDigDeviceExpert::_createChannelExpert");
  tDigChannelExpert* channel = _createChannelExpert(status);
  if (channel == nullptr) {
    if (status.isNotFatal()) record(status, kOutOfMemory, __LINE__);
    return;
  }
  channel->initialize(mTask, mCapabilities, nullptr, mLineTree, name, configuration, this, status);
  if (status.isFatal()) {
    // Not in the list yet, so _destroyParts would never reach it.
    destroyByClass(channel->___HUXOGetTObject());
    return;
  }
  mChannels.push_back(channel);
  // The first channel decides the direction of the group: channelType 0 gives 0, any other type
  // gives 1. Later channels do not change it.
  if (mChannels.size() == 1) mChannelGroup->setDirection(configuration.channelType == 0 ? 0u : 1u);
}

// Works from the channels to the group, then to the immediate settings and last to the stream,
// since the later steps read the line tree and group that the earlier ones have completed. It can
// be called again; builders are kept between calls.
void tDigDeviceExpert::compile(nQVTRAX100::tStatus2& status) {
  logHookCall("tDigDeviceExpert::compile");
  if (status.isFatal()) return;
  if (!mInitialized) {
    record(status, kMissingObject, __LINE__);
    return;
  }
  for (tDigChannelExpert* channel : mChannels) {
    channel->compile(status);
    if (status.isFatal()) return;
  }
  mChannelGroup->initialize(mCapabilities, mChannels, mLineTree, status);
  mChannelGroup->compile(status);
  mChannelGroup->setCoercedAndMarkVerified(status);
  // One test covers the three group calls above, which pass the same status along.
  if (status.isFatal()) return;
  if (mImmedBuilder != nullptr) {
    // initialize has normally done this already; the branch serves a builder that does not report
    // itself ready. Its failure needs no test of its own, because the builder's compile returns at
    // once on a fatal status.
    if (!mImmedBuilder->isInitialized()) {
      nQVSTL100::tString primitiveName;
      if (!primitiveName.assign(_primitiveName())) {
        record(status, kOutOfMemory, __LINE__);
        return;
      }
      mImmedBuilder->initialize(mTask, mControlProvider, mCapabilities, mLineTree, mChannelGroup, primitiveName,
                                status);
    }
    mImmedBuilder->compile(status);
    if (status.isFatal()) return;
  }
  // Created on the first compile and then reused. A hook may return null without an error, meaning
  // no stream; it is then asked again at the next compile.
  if (mStreamBuilder == nullptr) {
    logHookCall("tDigDeviceExpert::_createStreamBuilder");
    mStreamBuilder = _createStreamBuilder(status);
    if (status.isFatal()) return;
  }
  if (mStreamBuilder != nullptr) {
    mStreamBuilder->build(mTask, mControlProvider, mCapabilities, mLineTree, mChannelGroup, status);
    // Called without a test in between, so a builder's commit has to look at the status itself if
    // its build can fail.
    mStreamBuilder->commit(status);
  }
}

tDigDeviceCapabilities* tDigDeviceExpert::_createCapabilities(nQVTRAX100::tStatus2& status) {
  return make<tDigDeviceCapabilities>(status);
}
void tDigDeviceExpert::_destroyCapabilities(tDigDeviceCapabilities* capabilities) { delete capabilities; }
// No immediate settings by default; a family that supports them returns its own builder, and the
// expert then initializes, compiles and destroys it.
tImmedDigSettingsBuilder* tDigDeviceExpert::_createImmedSettingsBuilder(nQVTRAX100::tStatus2&) { return nullptr; }
void tDigDeviceExpert::_destroyImmedSettingsBuilder(tImmedDigSettingsBuilder* builder) { delete builder; }

// Makes the builder through its class record rather than with make, so that destroyByClass later
// finds the matching delete function. An object that does not offer the iDigStreamBuilder
// interface is destroyed and reported as kWrongClass.
iDigStreamBuilder* tDigDeviceExpert::_createStreamBuilder(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  int32_t code = 0;
  nQVHUXO100::tObject* object = tDigStreamSettingsBuilder::staticGetClass().newInstance(code);
  if (object == nullptr) {
    record(status, code < 0 ? code : kOutOfMemory, __LINE__);
    return nullptr;
  }
  auto* builder = static_cast<iDigStreamBuilder*>(object->___CPPKRLDynamicCast(&iDigStreamBuilder::___classID));
  if (builder == nullptr) {
    destroyByClass(object);
    record(status, kWrongClass, __LINE__);
  }
  return builder;
}

tDigChannelExpert* tDigDeviceExpert::_createChannelExpert(nQVTRAX100::tStatus2& status) {
  return make<tDigChannelExpert>(status);
}
// Hands over the expert itself so that the provider can look up the stream builder later. The
// expert deletes the provider in _destroyParts, so the reference stays valid for as long as the
// provider lives.
iDigControlProviderExpert* tDigDeviceExpert::_createControlProviderExpert(nQVTRAX100::tStatus2& status) {
  return make<tDigControlProviderExpert>(status, *this);
}
tLineTree* tDigDeviceExpert::_createLineTree(nQVTRAX100::tStatus2& status) { return make<tLineTree>(status); }
void tDigDeviceExpert::_destroyLineTree(tLineTree* lineTree) { delete lineTree; }
tChannelGroup* tDigDeviceExpert::_createChannelGroup(nQVTRAX100::tStatus2& status) {
  return make<tChannelGroup>(status);
}
void tDigDeviceExpert::_destroyChannelGroup(tChannelGroup* channelGroup) { delete channelGroup; }
// Becomes part of each subdevice's resource identifier, so a family that overrides it changes how
// its resources are named.
const char* tDigDeviceExpert::_primitiveName() const noexcept { return nQVWIRO100::kImmedDigPrimName; }

}  // namespace nQVWIXO100
