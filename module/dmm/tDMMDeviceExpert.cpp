/*
 * Keeps the device-side state of a multimeter task: the device handle with its product record and
 * GUID, one channel expert, the sample timing type, and one terminal. initialize must run first,
 * since it stores the device that the GUID query reads and hands the task facade to the timing
 * attribute. Later, _updateTerminal records the terminal's settings and getTerminals passes them
 * to the framework, the two sharing mTerminalChanged. A method given a status that is already
 * fatal does nothing, so calls can be chained and the first fatal error stops the rest.
 */
#include "module/dmm/tDMMDeviceExpert.h"
#include "module/runtime/constants/attributeIDs.h"

#include "module/dmm/dmmSourcePaths.h"
#include "module/expertbase/device/interfaceQuery.h"
#include "module/expertbase/timing/timingFunctions.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/registration/tokenCast.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "platform/vtxfu/vtxs/tCaseInsensitiveBasicString.h"

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusNullObject;
using nQVTARNR100::kStatusPropertyMissing;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTRAX100::tStatus2;

constexpr const char* kPath = nQVTARNR100::kDMMDeviceExpertPath;

// Report lines.
constexpr uint32_t kLineDependents = 121;
constexpr uint32_t kLineNoDevice = 96;
constexpr uint32_t kLineGUID = 102;
constexpr uint32_t kLineChannelName = 166;

constexpr int32_t kResultNoSuchProperty = static_cast<int32_t>(0x80040309u);

}  // namespace

QV_REGISTER_ABSTRACT_CLASS(tDMMDeviceExpert, "nQVTARNX100::tDMMDeviceExpert", QV_MODULE_BASES(),
                           (QV_PLATFORM_BASES(nQVQATA200::iDeviceExpert, nQVQATA200::iTimingExpert,
                                              nQVQUIB200::iTerminalProviderExpert, nQVQATA200::iControlProviderExpert,
                                              nQVQATA200::iSupportedSyncStrategies)));

// The timing attribute starts out marked as initialized, before any task facade is attached to it.
tDMMDeviceExpert::tDMMDeviceExpert() noexcept { mSampleTimingType.setValueState(nQVQATA200::kValueStateInitialized); }

// The channel expert is owned here and deleted directly, while the stream flavor goes back through
// its factory. A destructor has no caller's status, so errors from that release end in a local
// one.
tDMMDeviceExpert::~tDMMDeviceExpert() {
  tStatus2 discarded;
  nQVQUIB200::tStreamFlavorFactory::destroyStreamFlavor(mStreamFlavor, discarded);
  mStreamFlavor = nullptr;
  delete mChannel;
  mChannel = nullptr;
}

// One pointer answers for all four interfaces, and any other interface gets null with the status
// left unchanged. The inner cast picks the path through iTimingExpert to the tObject base.
nQVHUXO100::tObject* tDMMDeviceExpert::queryInterface(const nQVHUXO100::tClass& interfaceClass, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (asksFor<nQVQUIB200::iTerminalProviderExpert>(interfaceClass, "nQVQUIB200::iTerminalProviderExpert") ||
      asksFor<nQVQATA200::iControlProviderExpert>(interfaceClass, "nQVQATA200::iControlProviderExpert") ||
      asksFor<nQVQATA200::iTimingExpert>(interfaceClass, "nQVQATA200::iTimingExpert") ||
      asksFor<nQVQATA200::iSupportedSyncStrategies>(interfaceClass, "nQVQATA200::iSupportedSyncStrategies")) {
    return static_cast<nQVHUXO100::tObject*>(static_cast<nQVQATA200::iTimingExpert*>(this));
  }
  return nullptr;
}

void tDMMDeviceExpert::_queryDeviceGUID(nQVHUXO100::tGUID& guid, tStatus2& status) const {
  if (status.isFatal()) return;
  if (!mDevice) {
    setStatus(status, kStatusNullObject, kPath, kLineNoDevice);
    return;
  }
  const int32_t hr = mDevice->QueryGUID(&guid);
  // This code is negative as a signed 32-bit value, so it must be tested before the general hr < 0
  // branch, which would otherwise report it unchanged. Any other negative result is passed on as
  // it is.
  if (hr == kResultNoSuchProperty) {
    setStatus(status, kStatusPropertyMissing, kPath, kLineGUID);
  } else if (hr < 0) {
    setStatus(status, hr, kPath, kLineGUID);
  }
}

void tDMMDeviceExpert::initialize(nQVQATA200::iTaskFacade* taskFacade, nQVVTS000::IvtsObjectEZPtr device,
                                  tStatus2& status) {
  if (status.isFatal()) return;
  mTaskFacade = taskFacade;
  mSampleTimingType.setTaskFacade(taskFacade);
  mDevice = device;
  int32_t code = 0;
  const uint64_t productID = readDeviceProperty(mDevice, nQVTARNR100::nProperties::kProductID, code);
  nQVTARNR100::nQVKOALA_1_0::setBareCode(status, code);
  // The product is looked up only if the property read left no fatal error; otherwise mProduct
  // keeps its earlier value and the GUID query below returns at once.
  if (status.isNotFatal()) {
    mProduct = nQVTARNRLP100::findCapsByProductID(static_cast<uint32_t>(productID),
                                                  nQVBRISK000::tStatusRef::forStatus2(status));
  }
  _queryDeviceGUID(mDeviceGUID, status);
}

void tDMMDeviceExpert::setPeer(nQVQATA200::iDeviceExpert* peer, tStatus2& status) {
  if (status.isNotFatal()) mPeer = peer;
}

void tDMMDeviceExpert::addDependent(nQVHUXO100::tObject* dependent, tStatus2& status) {
  if (status.isFatal()) return;
  // Duplicates are not filtered: a dependent added twice is listed twice.
  if (!mDependents.push_back(dependent)) setStatus(status, kStatusMemoryFull, kPath, kLineDependents);
}

void tDMMDeviceExpert::destroyChannelExpert(const nQVSTL100::tWString& name, tStatus2& status) {
  if (status.isFatal()) return;
  if (name.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kPath, kLineChannelName);
    return;
  }
  // The comparison is the locale-aware one, not a byte comparison. A name that does not match is
  // no error: the call returns with the channel and the peer untouched.
  if (nQVVTXS100::tLocaleConsideringWideStringComparitor::compare(name.data(), name.data() + name.size(),
                                                                  mChannelName.data(),
                                                                  mChannelName.data() + mChannelName.size()) != 0) {
    return;
  }
  delete mChannel;
  mChannel = nullptr;
  // The peer is told after the local expert is gone, and also when there was none, because
  // deleting null does nothing.
  if (mPeer != nullptr) mPeer->disableChannel(name, status);
}

// ---- timing -------------------------------------------------------------------

nQVHUXO100::tObject* tDMMDeviceExpert::getAttribute(nQVVTXA100::tAttributeID id, tStatus2& status) {
  // Only the sample timing type is served; another identifier gives null without an error.
  if (status.isFatal() || id != nQVTARNR100::nAttributes::kSampleTimingType) return nullptr;
  return static_cast<nQVHUXO100::tObject*>(&mSampleTimingType);
}

nQVQATA200::iAttribute* tDMMDeviceExpert::tTimingAttributeProvider::getAttribute(nQVVTXA100::tAttributeID id,
                                                                                 tStatus2& status) {
  if (status.isFatal() || id != nQVTARNR100::nAttributes::kSampleTimingType) return nullptr;
  // Returns the owner's own attribute, so both lookups reach the same object.
  return &mOwner.mSampleTimingType;
}

void tDMMDeviceExpert::exportUserDesiredValues(nQVHUXO100::iObjectWriter& writer, tStatus2& status) {
  if (status.isNotFatal()) mSampleTimingType.exportUserDesiredValue(writer, status);
}

// ---- terminal and synchronization ---------------------------------------------

void tDMMDeviceExpert::getTerminals(nQVQUIB200::tTerminalAdder& adder, uint32_t& changed, tStatus2& status) {
  if (status.isFatal()) return;
  adder.add(mTerminal, status);
  // Handing the terminal over settles the pending change, so the next _updateTerminal compares
  // again before writing.
  mTerminalChanged = 0;
  changed = 1;
}

void tDMMDeviceExpert::getSupportedSyncStrategies(nQVQATA200::tSyncStrategyNameAdder& collector, tStatus2& status) {
  if (status.isFatal()) return;
  const nQVSTL100::tString name("nQVKASK100::tSorba2SyncStrategy");
  if (name.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kPath, kLineDependents);
    return;
  }
  collector.add(name, status);
}

void tDMMDeviceExpert::_updateTerminal(const nQVOBLA100::tEnvironmentID& environment, uint32_t primitiveID,
                                       const nQVQUIB200::iStreamFlavor* flavor, tStatus2& status) {
  if (status.isFatal()) return;
  // While a change is pending the comparison is skipped and all four settings are rewritten. For
  // example, with the flag at 0 and primitive 3 stored, a call with 4 sets the flag to 1 and
  // writes; a repeat with 4 writes again until getTerminals clears the flag, after which an equal
  // call leaves the terminal alone. The flavor is compared by address, so a different object
  // counts as a change.
  if (mTerminalChanged == 0) {
    const bool same = mTerminal.getEnvironment() == environment && mTerminal.getRawDataWidth() == kRawDataWidth &&
                      mTerminal.getPrimitiveID() == primitiveID && mTerminal.getStreamFlavor() == flavor;
    if (!same) mTerminalChanged = 1;
  }
  if (mTerminalChanged == 1) {
    mTerminal.setEnvironment(environment, status);
    mTerminal.setRawDataWidth(kRawDataWidth);
    mTerminal.setPrimitiveID(primitiveID);
    mTerminal.setStreamFlavor(flavor);
  }
}

}  // namespace nQVTARNX100
