/*
 * Puts raw 16-bit codes on a device's analog outputs for calibration, through a runtime that hosts
 * the device's primitives. initialize creates the runtime and an empty table with one slot per
 * output channel. configure fills a slot on first use, deploys the channel's primitives, starts
 * the runtime if needed and enables the DAC. write then sends codes through a stream obtained from
 * the channel's proxy, so it has to follow configure. Progress is kept as a number per channel and
 * as the highest number reached by the whole manager, from which release decides how much to undo.
 */
#include "module/calibration/tAORefactorRuntimeManager.h"

#include "module/calibration/calibrationSourcePaths.h"
#include "module/calibration/runtimePrimitive.h"
#include "module/runtime/registration/createInstanceAs.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "module/runtime/strings/nString.h"

QV_REGISTER_CLASS(nQVTARNR100::tAORefactorRuntimeManager, "nQVTARNR100::tAORefactorRuntimeManager",
                  QV_MODULE_BASES(nQVTARNR100::iAORuntimeManager), QV_PLATFORM_BASES());

namespace nQVTARNR100 {
namespace {

using nQVKOALA_1_0::mergeStatus;
using nQVKOALA_1_0::setStatus;
using nSourcePaths::kAORefactorRuntimeManager;

// These values are handed to setStatus as the line argument, where other calls pass __LINE__, so
// the reported number does not follow the position of the statement.
constexpr uint32_t kLineConfigureWithoutRuntime = 138;
constexpr uint32_t kLineWriteWithoutRuntime = 252;
constexpr uint32_t kLineReleaseWithoutRuntime = 309;
constexpr uint32_t kLineTeardownState = 497;
constexpr uint32_t kLineProxyName = 513;
constexpr uint32_t kLineStartRefused = 615;

constexpr int32_t kStatusStartRefusedByRuntime = -88708;
constexpr int32_t kStatusRuntimeStartFailed = nQVTARNR100::kStatusDeviceNotUsable;
// Equals -1 converted to uint32_t, which is why teardown casts the queried state before comparing.
constexpr uint32_t kRuntimeStateUnknown = 0xFFFFFFFF;
// Marks an absent primitive reference in the transfer settings; teardown also skips any ID with
// this value.
constexpr uint32_t kNoPrimitive = 0xFFFFFFFF;

// Runtime commands of the DAC primitive.
constexpr uint32_t kDACEnable = 1;
constexpr uint32_t kDACDisable = 4;

constexpr char kProxyNamePrefix[] = "nQVTARNR100::tAORefactorRuntimeManager::";
constexpr char kDACIdentifierName[] = "AO_DAC";

// The last word of a DAC entry.
constexpr int32_t kDACEntryLastWord = 7;

// "<prefix><channel>::<device GUID>"; false when it ran out of memory.
bool buildProxyName(uint32_t channel, const nQVHUXO100::tGUID& device, nQVSTL100::tString& name) {
  char digits[10];
  size_t n = 0;
  do {
    digits[n++] = static_cast<char>('0' + channel % 10);
    channel /= 10;
  } while (channel != 0);
  char number[10];
  for (size_t i = 0; i < n; ++i) number[i] = digits[n - 1 - i];
  char guid[39];
  device.toString(guid);
  // number has no terminator, so its length must be passed; guid is appended as a terminated
  // string. The && chain stops at the first append that fails.
  return name.append(kProxyNamePrefix) && name.append(number, n) && name.append("::") && name.append(guid);
}

}  // namespace

// Also runs for an entry that createChannelEntry gives up halfway. A destructor has no caller to
// report to, so the status is discarded.
tAORefactorRuntimeManager::tChannelEntry::~tChannelEntry() {
  nQVTRAX100::tStatus2 dropped;
  nQVOBLA100::tRuntimeSpecificationChangeListFactory::destroyChangeList(changeList, dropped);
}

// The runtime has to go before the entries, because release and teardown read the primitive IDs
// and states stored in them.
tAORefactorRuntimeManager::~tAORefactorRuntimeManager() {
  if (mRuntime != nullptr) {
    nQVTRAX100::tStatus2 dropped;
    release(dropped);
  }
  for (tChannelEntry*& entry : mEntries) {
    delete entry;
    entry = nullptr;
  }
  // A fresh status, so that an error from release is not carried into this call.
  nQVTRAX100::tStatus2 dropped;
  nQVOBLA100::tRuntimeSpecificationChangeListFactory::destroyChangeList(mChangeList, dropped);
}

// Returns 0 both for a channel outside the table and for one that has no entry yet; an existing
// entry starts at 1.
uint32_t tAORefactorRuntimeManager::channelState(uint32_t channel) const noexcept {
  return channel < channelCount() && mEntries[channel] != nullptr ? mEntries[channel]->state : 0;
}

// The host name is copied, but the product record is kept as a pointer and read again by later
// configure calls, so it must outlive this object. The members are set before createRuntime, which
// uses the host name and the record.
void tAORefactorRuntimeManager::initialize(const nQVHUXO100::tGUID& device, const nQVSTL100::tString& host,
                                           const nQVTARNRLP100::tProductDescriptorRecord* record,
                                           nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  mDeviceGUID = device;
  if (!mHostName.assign(host.data(), host.size())) {
    setStatus(status, kStatusMemoryFull, kAORefactorRuntimeManager, __LINE__);
    return;
  }
  mProductRecord = record;
  mState = 0;
  mCallerEnvironment = nQVOBLA100::tEnvironmentID(nQVOBLA100::tEnvironmentID::kUserMode, 0);
  mDeviceEnvironment = nQVOBLA100::tEnvironmentID(nQVOBLA100::tEnvironmentID::kKernelMode, 0);
  createRuntime(status);
}

// State 1 is set only when both the runtime and the table exist. If the table cannot be allocated,
// the runtime is destroyed again with a separate status, so the memory error stays the one
// reported, and the state remains 0.
void tAORefactorRuntimeManager::createRuntime(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (mProductRecord == nullptr || mProductRecord->aoCaps == nullptr) {
    // A product without analog output has no channel to calibrate.
    setStatus(status, kStatusInternalError, kAORefactorRuntimeManager, __LINE__);
    return;
  }
  mRuntime = nQVOBLA110::tRuntimeFactory::createRuntime(mHostName, status);
  if (status.isFatal()) return;
  if (!mEntries.resize(mProductRecord->aoCaps->channelCount) || mEntries.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kAORefactorRuntimeManager, __LINE__);
    nQVTRAX100::tStatus2 destroyed;
    nQVOBLA110::tRuntimeFactory::destroyRuntime(mRuntime, destroyed);
    return;
  }
  // Null means that the channel has not been configured; configure, write, release and teardown
  // all test for it.
  for (tChannelEntry*& entry : mEntries) entry = nullptr;
  mState = 1;
}

// Reads the record without checking it, relying on createRuntime having refused a product without
// aoCaps. A missing name yields null and a fatal status, so callers must test the status before
// they use the result.
const char* tAORefactorRuntimeManager::className(uint32_t index, nQVTRAX100::tStatus2& status) const {
  const char* name = mProductRecord->aoCaps->classNames[index];
  if (name == nullptr && status.isNotFatal())
    setStatus(status, kStatusInternalError, kAORefactorRuntimeManager, __LINE__);
  return name;
}

void tAORefactorRuntimeManager::sendControl(uint32_t id, uint32_t code, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  mRuntime->control(nQVOBLA100::tControlOperation{id, code}, nullptr, nullptr, status);
}

// Records progress: 1 entry created, 2 changes applied, 3 runtime reserved, 4 runtime started, 5
// DAC enabled. The entry takes the new value even if it is lower, while mState only grows.
// Reconfiguring an enabled channel moves its entry from 5 back to 2 and up again, but mState stays
// 5, so teardown still knows that the runtime must be stopped.
void tAORefactorRuntimeManager::raiseState(tChannelEntry& entry, uint32_t state) noexcept {
  entry.state = state;
  if (mState < state) mState = state;
}

// Works for the first configuration of a channel and for later ones. The unnamed argument is
// ignored. Helpers return at once on a fatal status, so the last two calls need no check between
// them.
void tAORefactorRuntimeManager::configure(uint32_t channel, uint32_t a2, uint32_t a3, uint32_t a4, uint32_t a5,
                                          uint32_t, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (mRuntime == nullptr) {
    setStatus(status, kStatusInternalError, kAORefactorRuntimeManager, kLineConfigureWithoutRuntime);
    return;
  }
  // One entry per AO channel of the product: a channel beyond them has none.
  if (channel >= channelCount()) {
    setStatus(status, kStatusInternalError, kAORefactorRuntimeManager, __LINE__);
    return;
  }
  if (mEntries[channel] == nullptr) createChannelEntry(channel, status);
  if (status.isFatal()) return;
  tChannelEntry& entry = *mEntries[channel];
  entry.dacEntry.deviceWord = static_cast<int32_t>(a2);
  entry.dacEntry.bipolar = static_cast<int32_t>(a3);
  entry.dacEntry.dacSwitch = static_cast<int32_t>(a4);
  entry.dacEntry.referenceCode = static_cast<int32_t>(a5);

  tAORefactorDACSettings& dac = *entry.dacSettings;
  dac.checkState(status);
  if (status.isFatal()) return;
  // Clearing first leaves exactly one entry in the settings, so a new configuration replaces the
  // previous one.
  dac.entries.clear();
  dac.modified = 1;
  dac.addEntry(entry.dacEntry, status);
  if (status.isFatal()) return;

  // At state 5 the primitives are deployed and the DAC is enabled: it is disabled first, and its
  // settings go in as an update instead of a second add. The transfer settings are left out
  // because they do not change after createChannelEntry. applyAndStart enables the DAC again.
  if (entry.state >= 5) {
    sendControl(entry.dacID, kDACDisable, status);
    if (status.isNotFatal()) entry.changeList->update(dac, status);
  } else {
    const char* dacSupervisor = className(nQVTARNRLP100::kAODACSupervisor, status);
    const char* immedSupervisor = className(nQVTARNRLP100::kAOImmedTransferSupervisor, status);
    if (status.isFatal()) return;
    entry.changeList->add(dac, dacSupervisor, mDeviceEnvironment, status);
    entry.changeList->add(*entry.immedTransferSettings, immedSupervisor, mDeviceEnvironment, status);
  }
  if (entry.outputStream == nullptr) deployProxies(entry, channel, status);
  applyAndStart(entry, status);
}

// Builds the entry in a local owner and stores it in the table only at the end. Any earlier return
// deletes it and leaves the slot null, so the next configure starts over.
void tAORefactorRuntimeManager::createChannelEntry(uint32_t channel, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  int32_t code = 0;
  tHeapObjectPtr<tChannelEntry> entry(nQVKEVA100::newObject<tChannelEntry>(&code));
  if (!entry) {
    setStatus(status, kStatusMemoryFull, kAORefactorRuntimeManager, __LINE__);
    return;
  }
  const nQVSTL100::tString name(kDACIdentifierName);
  if (name.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kAORefactorRuntimeManager, __LINE__);
    return;
  }
  entry->identifier = nQVOBLA100::tGeneralIdentifier(mDeviceGUID, name, static_cast<int32_t>(channel), status);
  if (status.isNotFatal() && entry->identifier.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kAORefactorRuntimeManager, __LINE__);
  }
  if (status.isFatal()) return;
  entry->changeList = nQVOBLA100::tRuntimeSpecificationChangeListFactory::createChangeList(status);
  entry->dacID = mRuntime->newRuntimePrimitiveID(status);
  entry->immedTransferID = mRuntime->newRuntimePrimitiveID(status);
  entry->dacSettings.reset(createInstanceAs<tAORefactorDACSettings>(classOf<tAORefactorDACSettings>(), status));
  entry->immedTransferSettings.reset(
      createInstanceAs<tAOImmedTransferSettings>(classOf<tAOImmedTransferSettings>(), status));
  // This check must come before the settings are dereferenced, since creating either of them may
  // have failed.
  if (status.isFatal()) return;

  // configure overwrites deviceWord, bipolar, dacSwitch and referenceCode right after this; the
  // channel index, offsetCode and the resource ID keep the values given here.
  entry->dacEntry.channelIndex = channel;
  entry->dacEntry.deviceWord = 0;
  entry->dacEntry.bipolar = 1;
  entry->dacEntry.dacSwitch = 0;
  entry->dacEntry.referenceCode = 0;
  entry->dacEntry.offsetCode = kDACEntryLastWord;
  entry->dacEntry.resourceID = entry->identifier;
  if (entry->dacEntry.resourceID.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kAORefactorRuntimeManager, __LINE__);
    return;
  }
  entry->dacSettings->setRuntimePrimitiveID(entry->dacID, status);

  tAOImmedTransferSettings& immed = *entry->immedTransferSettings;
  immed.mode = 2;
  immed.autoUpdate = 0;
  immed.enable = 0;
  immed.bankMask = 0;
  // The reference to the DAC primitive the transfers go to.
  const char* factory = className(nQVTARNRLP100::kAOImmedTransferPrimitiveFactory, status);
  if (status.isFatal()) return;
  // Ties the two primitives together by ID, which is why dacID has to be allocated before these
  // settings are filled.
  immed.target.dacPrimitiveID = entry->dacID;
  immed.target.reserved6 = kNoPrimitive;
  if (!immed.target.factoryClassName.assign(factory)) {
    setStatus(status, kStatusMemoryFull, kAORefactorRuntimeManager, __LINE__);
    return;
  }
  immed.target.simulated = 0;
  immed.target.reserved9 = kNoPrimitive;
  immed.target.bankPrimitiveID = kNoPrimitive;
  immed.setRuntimePrimitiveID(entry->immedTransferID, status);
  if (status.isFatal()) return;

  entry->state = 1;
  mEntries[channel] = entry.release();
  if (mState == 0) mState = 1;
}

// Deploys the two ends of the channel's output stream: a proxy on the caller's side, where write
// gets its stream, and a dispatcher in the device environment that feeds the transfer primitive.
// Both ends carry the same name. A local host gets the user-kernel pair, any other host the
// network pair.
void tAORefactorRuntimeManager::deployProxies(tChannelEntry& entry, uint32_t channel, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  nQVSTL100::tString name;
  if (!buildProxyName(channel, mDeviceGUID, name)) {
    setStatus(status, kStatusMemoryFull, kAORefactorRuntimeManager, kLineProxyName);
    return;
  }
  entry.dispatcherID = mRuntime->newRuntimePrimitiveID(status);
  entry.proxyID = mRuntime->newRuntimePrimitiveID(status);
  if (status.isFatal()) return;
  if (nQVKOALA_1_0::nString::isDeviceHostLocal(mHostName, status)) {
    entry.userKernelProxy.setRuntimePrimitiveID(entry.proxyID, status);
    entry.userKernelDispatcher.setRuntimePrimitiveID(entry.dispatcherID, status);
    entry.userKernelDispatcher.setFedPrimitiveID(entry.immedTransferID, status);
    entry.userKernelProxy.setName(name, status);
    entry.userKernelDispatcher.setName(name, status);
    entry.changeList->add(
        entry.userKernelDispatcher,
        nQVFENNRL100::tUserKernelProxyPrimitiveSettings::getOutputStreamDispatcherPrimitiveSupervisorClassName(),
        mDeviceEnvironment, status);
    entry.changeList->add(
        entry.userKernelProxy,
        nQVFENNRL100::tUserKernelProxyPrimitiveSettings::getOutputStreamProxyPrimitiveSupervisorClassName(),
        mCallerEnvironment, status);
    return;
  }
  // The host check can also come back false because it failed, so its status is tested before the
  // network pair is set up.
  if (status.isFatal()) return;
  entry.networkProxy.setRuntimePrimitiveID(entry.proxyID, status);
  entry.networkDispatcher.setRuntimePrimitiveID(entry.dispatcherID, status);
  entry.networkDispatcher.setFedPrimitiveID(entry.immedTransferID, status);
  for (nQVPLOV100::tNetworkProxyPrimitiveSettings* s : {&entry.networkProxy, &entry.networkDispatcher}) {
    s->setHostName(mHostName, status);
    s->setConnectionWord(2, status);
    s->setName(name, status);
  }
  entry.changeList->add(
      entry.networkDispatcher,
      nQVPLOV100::tNetworkProxyPrimitiveSettings::getOutputStreamNetworkDispatcherPrimitiveSupervisorClassName(),
      mDeviceEnvironment, status);
  // The network proxy is placed in an environment of its own, not in mCallerEnvironment.
  const nQVOBLA100::tEnvironmentID networkCaller(nQVOBLA100::tEnvironmentID::kUserMode, 10);
  entry.changeList->add(
      entry.networkProxy,
      nQVPLOV100::tNetworkProxyPrimitiveSettings::getOutputStreamNetworkProxyPrimitiveSupervisorClassName(),
      networkCaller, status);
}

// Each step records its state only after it succeeded, so a failure leaves the number that
// teardown needs: a failed start leaves a newly started manager at 3, which is unreserved but not
// stopped.
void tAORefactorRuntimeManager::applyAndStart(tChannelEntry& entry, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  mRuntime->apply(*entry.changeList, status);
  // The list is emptied whatever the apply did, so that a later configure
  // does not deploy the same changes twice.
  nQVTRAX100::tStatus2 cleared;
  entry.changeList->clear(cleared);
  mergeStatus(status, cleared);
  if (status.isFatal()) return;
  raiseState(entry, 2);
  if (queryRuntimeState(*mRuntime) == 1) {
    mRuntime->reserve(status);
    if (status.isFatal()) return;
    raiseState(entry, 3);
  }
  // The state is queried again because reserve may have changed it, so a new runtime can pass
  // through both steps in one call. When another channel has already started the runtime and it
  // reports neither 1 nor 2, both steps are skipped.
  if (queryRuntimeState(*mRuntime) == 2) {
    nQVTRAX100::tStatus2 started;
    mRuntime->start(started);
    // This one code is translated to kStatusRuntimeStartFailed; any other result of start is
    // merged unchanged.
    if (started.getCode() == kStatusStartRefusedByRuntime) {
      setStatus(status, kStatusRuntimeStartFailed, kAORefactorRuntimeManager, kLineStartRefused);
    } else {
      mergeStatus(status, started);
    }
    if (status.isFatal()) return;
  }
  // Recorded before the enable: if that fails, the entry stays at 4, release sends it no disable,
  // and teardown still stops the runtime.
  raiseState(entry, 4);
  sendControl(entry.dacID, kDACEnable, status);
  if (status.isFatal()) return;
  raiseState(entry, 5);
}

// A channel beyond the table is an error, but a channel without an entry is skipped with the
// status unchanged.
void tAORefactorRuntimeManager::write(uint32_t channel, uint16_t code, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (mRuntime == nullptr) {
    setStatus(status, kStatusInternalError, kAORefactorRuntimeManager, kLineWriteWithoutRuntime);
    return;
  }
  if (channel >= channelCount()) {
    setStatus(status, kStatusInternalError, kAORefactorRuntimeManager, __LINE__);
    return;
  }
  tChannelEntry* entry = mEntries[channel];
  if (entry == nullptr) return;
  // The stream is looked up on the first write, since the proxy's supervisor can be asked for only
  // after configure has applied the changes. It is then kept for later writes, and a null stream
  // is reported instead of stored.
  if (entry->outputStream == nullptr) {
    nQVHUXO100::tObject* object = mRuntime->getPrimitiveSupervisor(entry->proxyID, status);
    if (status.isFatal()) return;
    auto* supervisor = tokenCast<nQVPLOV100::iOutputStreamPrimitiveSupervisor>(object, status);
    if (supervisor == nullptr) return;
    nQVPLOV100::iOutputStream* stream = supervisor->getStream(status);
    if (status.isFatal()) return;
    if (stream == nullptr) {
      nQVKOALA_1_0::setBareCode(status, kStatusWrongInterface);
      return;
    }
    entry->outputStream = stream;
  }
  // The copy-buffer interface is optional; a stream without it is written to directly.
  if (auto* copyBuffer = tokenCast<nQVPLOV100::iCrossEnvCopyBuffer>(entry->outputStream)) {
    copyBuffer->setCopyMode(2, status);
  }
  entry->outputStream->write(1, 0, &code, 0, status);
}

// Needs a runtime and reports an error without one, so the destructor tests for it first. Only
// channels at state 5 are sent a disable.
void tAORefactorRuntimeManager::release(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (mRuntime == nullptr) {
    setStatus(status, kStatusInternalError, kAORefactorRuntimeManager, kLineReleaseWithoutRuntime);
    return;
  }
  for (tChannelEntry* entry : mEntries) {
    if (entry == nullptr || entry->state != 5) continue;
    sendControl(entry->dacID, kDACDisable, status);
    entry->state = 4;
  }
  // teardown gets its own status, so it runs in full even when a disable has failed.
  nQVTRAX100::tStatus2 local;
  teardown(local);
  mergeStatus(status, local);
}

// Does nothing and leaves the status untouched; the runtime is taken down by release.
void tAORefactorRuntimeManager::finish(nQVTRAX100::tStatus2&) {}

void tAORefactorRuntimeManager::teardown(nQVTRAX100::tStatus2& status) {
  // A runtime in this state is treated as reserved but not running, whatever was recorded: with
  // mState 5 it is only unreserved, not stopped.
  if (mRuntime != nullptr && static_cast<uint32_t>(queryRuntimeState(*mRuntime)) == kRuntimeStateUnknown) {
    mState = 3;
  }
  // Runs one runtime operation with a fresh status and merges the result, so a failed stop does
  // not keep unreserve from being called.
  const auto step = [&](void (nQVOBLA110::iRuntime::*operation)(nQVTRAX100::tStatus2&)) {
    nQVTRAX100::tStatus2 local;
    (mRuntime->*operation)(local);
    mergeStatus(status, local);
  };
  // mState is the highest state any channel reached. If channel 0 got to 5 and channel 1 failed
  // while applying, the runtime is stopped and unreserved, and the primitives of both channels are
  // removed below.
  switch (mState) {
    case 0:
      return;
    case 1:
    case 2:
      // Never reserved (state 2: applied, but reserving failed): nothing to
      // stop or unreserve; the primitives and the runtime still go.
      break;
    case 3:
      step(&nQVOBLA110::iRuntime::unreserve);
      break;
    case 4:
    case 5:
      step(&nQVOBLA110::iRuntime::stop);
      step(&nQVOBLA110::iRuntime::unreserve);
      break;
    default:
      if (status.isNotFatal()) setStatus(status, kStatusInternalError, kAORefactorRuntimeManager, kLineTeardownState);
      mState = 0;
      return;
  }
  for (tChannelEntry* entry : mEntries) {
    if (entry == nullptr) continue;
    for (uint32_t id : {entry->proxyID, entry->dispatcherID, entry->dacID, entry->immedTransferID}) {
      if (id == kNoPrimitive) continue;
      nQVTRAX100::tStatus2 local;
      mRuntime->removeRuntimePrimitive(id, local);
      mergeStatus(status, local);
    }
  }
  nQVTRAX100::tStatus2 destroyed;
  nQVOBLA110::tRuntimeFactory::destroyRuntime(mRuntime, destroyed);
  mergeStatus(status, destroyed);
  mState = 0;
}

}  // namespace nQVTARNR100
