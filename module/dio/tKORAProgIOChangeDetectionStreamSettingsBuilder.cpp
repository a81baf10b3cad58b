/*
 * Turns a digital change detection task into deployed settings: per-port latched settings,
 * per-port stream settings that refer to them, a combining stage when several ports take part, and
 * the change detection settings on top. Building creates the per-port objects and gives them
 * identifiers. Committing deploys the stream part, then fills the change detection record from the
 * device node and the line masks, and writes the resulting identifier back to that node. The
 * stream is offered to the caller as one terminal carrying the change detection primitive, its
 * width and its flavor. Building has to come before committing, and removal withdraws what was
 * deployed and resets the node.
 */
#include "module/dio/tKORAProgIOChangeDetectionStreamSettingsBuilder.h"

#include "module/dio/changeDetectionMasks.h"
#include "module/dio/dioStatus.h"
#include "module/dio/sourcePaths.h"
#include "module/dio/tCDIODeviceCapabilities.h"
#include "module/dio/tCDIODeviceNode.h"
#include "module/dio/tCDIOLineNode.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/registration/createInstanceAs.h"
#include "module/runtime/registration/tokenCast.h"
#include "platform/joltu/identifiers.h"

namespace nQVTARNX100 {

using nQVTARNR100::tKORACDIOImmedDigSettings;
using nQVTARNR100::tokenCast;
using nQVTARNR100::nQVKOALA_1_0::mergeStatus;
using nQVTARNR100::nQVKOALA_1_0::setStatus;

namespace {

namespace nValues = nQVTARNR100::nValues;
namespace nControlOperations = nQVTARNR100::nControlOperations;

// These names are passed on as plain text when the settings are initialized, so the compiler does
// not notice a misspelling.
constexpr char kChangeDetectionSupervisor[] = "nQVTARNR100::tKORAProgIOChangeDetectionSupervisor";
constexpr char kCombiningSupervisor[] = "nQVWIRO100::tDigCombiningReaderSup";
constexpr char kLatchedSupervisor[] = "nQVWIRO110::tImmedDigSup";
constexpr char kFamilyPrimitiveName[] = "KORAImmedDigPrim";
constexpr char kLatchedPrimitiveName[] = "ImmedDigLatchedPrim";
constexpr char kChangeDetectionPrimitiveName[] = "ChangeDetectionPrim";
// The two modes share a value but go into different settings: this one into each port's stream
// settings, the next into the combining settings.
constexpr uint32_t kReaderMode = 4;
constexpr uint32_t kCombiningMode = 4;

const char* const kPath = kProgIOChangeDetectionBuilderPath;

// Maps the framework's wait mode to the index stored in the change detection record. An unlisted
// value gets 0, the same index as blocking.
uint32_t waitModeIndex(uint32_t waitMode) noexcept {
  switch (waitMode) {
    case nValues::kWaitModeBlock:
      return 0;
    case nValues::kWaitModePoll:
      return 1;
    case nValues::kWaitModeYield:
      return 2;
    case nValues::kWaitModeSleep:
      return 3;
    default:
      return 0;
  }
}

// Appends n zeros and does not clear first, so it expects an empty vector: one that held 2 entries
// would end with n + 2. False means the reservation failed and nothing was appended.
bool zeros(nQVSTL100::tVector<uint32_t>& masks, size_t n) {
  if (!masks.reserve(n)) return false;
  for (size_t i = 0; i < n; ++i) masks.push_back(0);
  return true;
}

// The immediate digital part of a family settings object.
nQVWIRO110::tImmedDigSettings& immediatePart(tKORACDIOImmedDigSettings& settings) { return settings; }

}  // namespace

// The quoted class name is separate text from the class token above it, so a rename has to change
// both.
QV_REGISTER_CLASS(tKORAProgIOChangeDetectionStreamSettingsBuilder,
                  "nQVTARNX100::tKORAProgIOChangeDetectionStreamSettingsBuilder", QV_MODULE_BASES(),
                  QV_PLATFORM_BASES(nQVWIXO100::iDigStreamBuilder));

tKORAProgIOChangeDetectionStreamSettingsBuilder::tKORAProgIOChangeDetectionStreamSettingsBuilder() noexcept = default;

// Holders go before the settings objects, because each holder was initialized with a pointer to
// one. The settings were created through the class registry and are therefore destroyed by class,
// not with deleteObject. A destructor has no status to report to, so the local one is dropped.
tKORAProgIOChangeDetectionStreamSettingsBuilder::~tKORAProgIOChangeDetectionStreamSettingsBuilder() {
  nQVTRAX100::tStatus2 local;
  nQVQUIB200::tStreamFlavorFactory::destroyStreamFlavor(mStreamFlavor, local);
  for (tImmedDigSettingsHolder* h : mLatchedHolders) nQVKEVA100::deleteObject(h);
  for (tKORACDIOImmedDigSettings* s : mLatchedSettings) nQVWIXO100::destroyByClass(s);
  for (tImmedDigSettingsHolder* h : mReaderHolders) nQVKEVA100::deleteObject(h);
  for (tKORACDIOImmedDigSettings* s : mReaderSettings) nQVWIXO100::destroyByClass(s);
  for (tStreamManager* m : mStreamManagers) nQVKEVA100::deleteObject(m);
}

// Checks a port number from the line tree before it is used as an index. The settings lists need
// no check of their own: build appends a settings object before its holder, so they are never
// shorter than the holder lists.
bool tKORAProgIOChangeDetectionStreamSettingsBuilder::_portInRange(uint32_t port, nQVTRAX100::tStatus2& status) const {
  if (port < mStreamManagers.size() && port < mReaderHolders.size() && port < mLatchedHolders.size()) return true;
  setStatus(status, kStatusInvalidIndex, kPath, __LINE__);
  return false;
}

// Hands out the single terminal and clears the change flag, so that a later _updateTerminal with
// the same values can return early. On a fatal status the count is left as the caller set it.
void tKORAProgIOChangeDetectionStreamSettingsBuilder::getTerminals(nQVQUIB200::tTerminalAdder& collector,
                                                                   uint32_t& count, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  collector.add(mTerminal, status);
  mTerminalChanged = 0;
  count = 1;
}

// Can be called again: the creation loops start at the current list size and add only what is
// missing. With 2 stream managers present and 3 ports in the capabilities, only index 2 is
// created. The settings are then initialized again in either case.
void tKORAProgIOChangeDetectionStreamSettingsBuilder::build(nQVQATA200::iTaskFacade* task,
                                                            nQVWIXO100::iDigControlProviderExpert*,
                                                            nQVWIXO100::tDigDeviceCapabilities* capabilities,
                                                            nQVWIXO100::tLineTree* lineTree,
                                                            nQVWIXO100::tChannelGroup* channelGroup,
                                                            nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  // A list remembers a failed allocation, so a builder that ran out of memory earlier is refused
  // here before it is used further.
  if (mLatchedSettings.allocationFailed() || mReaderSettings.allocationFailed() || mStreamManagers.allocationFailed() ||
      mCombiningList.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kPath, __LINE__);
    return;
  }
  if (task == nullptr || lineTree == nullptr) {
    setStatus(status, kStatusNullObject, kPath, __LINE__);
    return;
  }
  mTask = task;
  mLineTree = lineTree;
  mChannelGroup = channelGroup;
  // The line tree hands out a general device node reference, while the commit steps read and write
  // fields of the concrete node class. A node of another class ends the build here.
  mDeviceNode = tokenCast<tCDIODeviceNode>(lineTree->getDeviceNodeRef(), status, kPath, __LINE__);
  if (mDeviceNode == nullptr) return;
  mCapabilities = tokenCast<tCDIODeviceCapabilities>(capabilities, status, kPath, __LINE__);
  if (mCapabilities == nullptr) return;
  const size_t n = mCapabilities->getPortList().size();
  // Room for all ports is reserved before anything is created, so the push_back calls below need
  // no failure check and no new object is lost on the way into its list.
  if (!mStreamManagers.reserve(n) || !mReaderSettings.reserve(n) || !mReaderHolders.reserve(n) ||
      !mLatchedSettings.reserve(n) || !mLatchedHolders.reserve(n)) {
    setStatus(status, kStatusMemoryFull, kPath, __LINE__);
    return;
  }
  int32_t code = 0;
  for (size_t i = mStreamManagers.size(); i < n; ++i) {
    tStreamManager* manager = nQVKEVA100::newObject<tStreamManager>(&code);
    if (manager == nullptr) {
      setStatus(status, kStatusMemoryFull, kPath, __LINE__);
      return;
    }
    mStreamManagers.push_back(manager);
  }
  for (size_t i = mReaderSettings.size(); i < n; ++i) {
    tKORACDIOImmedDigSettings* settings = _createReaderPortSettings(status);
    if (settings == nullptr) return;
    // The settings object is stored before its holder is created. If the holder allocation fails,
    // the destructor still finds the settings and frees them.
    mReaderSettings.push_back(settings);
    tImmedDigSettingsHolder* holder = nQVKEVA100::newObject<tImmedDigSettingsHolder>(&code);
    if (holder == nullptr) {
      setStatus(status, kStatusMemoryFull, kPath, __LINE__);
      return;
    }
    mReaderHolders.push_back(holder);
  }
  for (size_t i = mLatchedSettings.size(); i < n; ++i) {
    tKORACDIOImmedDigSettings* settings = _createLatchedPortSettings(status);
    if (settings == nullptr) return;
    mLatchedSettings.push_back(settings);
    tImmedDigSettingsHolder* holder = nQVKEVA100::newObject<tImmedDigSettingsHolder>(&code);
    if (holder == nullptr) {
      setStatus(status, kStatusMemoryFull, kPath, __LINE__);
      return;
    }
    mLatchedHolders.push_back(holder);
  }
  // The flavor is created once and kept, since _updateTerminal compares it by pointer and a new
  // one would count as a change. A null result without a fatal status is reported as memory full.
  if (mStreamFlavor == nullptr) {
    mStreamFlavor = nQVQUIB200::tStreamFlavorFactory::createInputStreamFlavor(status);
    if (mStreamFlavor == nullptr) {
      if (status.isNotFatal()) setStatus(status, kStatusMemoryFull, kPath, __LINE__);
      return;
    }
  }
  _initializeSettings(status);
}

tKORACDIOImmedDigSettings* tKORAProgIOChangeDetectionStreamSettingsBuilder::_createReaderPortSettings(
    nQVTRAX100::tStatus2& status) {
  return nQVTARNR100::createInstanceAs<tKORACDIOImmedDigSettings>(nQVTARNR100::classOf<tKORACDIOImmedDigSettings>(),
                                                                  status);
}

// Latched and reader settings are objects of the same class. They differ in the identifier and
// supervisor name that _initializeSettings gives them.
tKORACDIOImmedDigSettings* tKORAProgIOChangeDetectionStreamSettingsBuilder::_createLatchedPortSettings(
    nQVTRAX100::tStatus2& status) {
  return _createReaderPortSettings(status);
}

// Gives each settings object its task, environment, supervisor and, for the per-port ones, its
// identifier. Nothing is committed here. The first fatal status ends the method, leaving the
// remaining objects uninitialized.
void tKORAProgIOChangeDetectionStreamSettingsBuilder::_initializeSettings(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const nQVHUXO100::tGUID& device = mCapabilities->getDeviceGUID();
  mChangeDetection.initialize(*mTask, mKernelEnvironment, nQVSTL100::tString(kChangeDetectionSupervisor), status);
  if (status.isFatal()) return;
  mChangeDetection.settings.record.reserved1 = 1;
  for (tStreamManager* manager : mStreamManagers) {
    manager->initialize(*mTask, mKernelEnvironment, nQVSTL100::tString(nQVWIRO100::kImmedDigReaderSupName), status);
    if (status.isFatal()) return;
  }
  for (size_t i = 0; i < mReaderSettings.size(); ++i) {
    // The port index is the instance number, and only port 0 uses the family name. Port 0 becomes
    // KORAImmedDigPrim with 0, while port 2 becomes the general immediate digital name with 2.
    const nQVOBLA100::tGeneralIdentifier identifier(
        device, nQVSTL100::tString(i == 0 ? kFamilyPrimitiveName : nQVWIRO100::kImmedDigPrimName),
        static_cast<int32_t>(i), status);
    if (status.isFatal()) return;
    mReaderSettings[i]->resourceID = identifier;
    // The assignment above copies the identifier without taking a status, so a failed copy shows
    // only when the target is asked.
    if (mReaderSettings[i]->resourceID.allocationFailed()) {
      setStatus(status, kStatusMemoryFull, kPath, __LINE__);
      return;
    }
    // The reader's supervisor comes from the capabilities and may depend on the port, unlike the
    // latched settings below, which share one fixed name.
    const nQVSTL100::tString supervisor = mCapabilities->getSupervisorName(static_cast<uint32_t>(i), status);
    mReaderHolders[i]->initialize(mReaderSettings[i], *mTask, mKernelEnvironment, supervisor, status);
    if (status.isFatal()) return;
  }
  mCombining.initialize(*mTask, mKernelEnvironment, nQVSTL100::tString(kCombiningSupervisor), status);
  if (status.isFatal()) return;
  // Readers are initialized for every port in the list, latched settings only for ports in the
  // line tree. The port number is the index, not the position in the tree: a tree holding just
  // port 2 initializes entry 2 and leaves 0 and 1 alone.
  for (nQVWIXO100::tSubdeviceIterator s = mLineTree->subdevices(); !s.atEnd(); ++s) {
    const uint32_t port = s->getSubdeviceNumber();
    if (!_portInRange(port, status)) return;
    const nQVOBLA100::tGeneralIdentifier identifier(device, nQVSTL100::tString(kLatchedPrimitiveName),
                                                    static_cast<int32_t>(port), status);
    if (status.isFatal()) return;
    mLatchedSettings[port]->resourceID = identifier;
    if (mLatchedSettings[port]->resourceID.allocationFailed()) {
      setStatus(status, kStatusMemoryFull, kPath, __LINE__);
      return;
    }
    mLatchedHolders[port]->initialize(mLatchedSettings[port], *mTask, mKernelEnvironment,
                                      nQVSTL100::tString(kLatchedSupervisor), status);
    if (status.isFatal()) return;
  }
}

// The order matters: _commitStream writes the stream source and the total byte count into the
// change detection settings, and the second step deploys those settings. The other way round, the
// deployed record would hold the values of an earlier commit.
void tKORAProgIOChangeDetectionStreamSettingsBuilder::commit(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  _commitStream(status);
  _buildChangeDetectionMasks(status);
}

void tKORAProgIOChangeDetectionStreamSettingsBuilder::_commitStream(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (mDeviceNode == nullptr) {
    setStatus(status, kStatusNullObject, kPath, __LINE__);
    return;
  }
  // Streams of an earlier commit go first, for all ports. The loop below commits only ports now in
  // the line tree, so a port that has left it would otherwise stay deployed.
  for (tStreamManager* manager : mStreamManagers) manager->remove(status);
  if (status.isFatal()) return;
  mCombiningList.clear();
  nQVSTL100::tVector<uint32_t> masks;
  if (!zeros(masks, mStreamManagers.size())) {
    setStatus(status, kStatusMemoryFull, kPath, __LINE__);
    return;
  }
  // A stream needs a source: a line tree without ports is refused before
  // anything names one.
  if (mLineTree->subdeviceCount() == 0) {
    setStatus(status, kStatusInvalidIndex, kPath, __LINE__);
    return;
  }
  uint32_t total = 0;
  // This value means that no source has been found yet. The first port in tree order replaces it,
  // and a single-port stream uses that port's identifier directly.
  uint32_t firstSource = kNoRuntimePrimitiveID;
  for (nQVWIXO100::tSubdeviceIterator s = mLineTree->subdevices(); !s.atEnd(); ++s) {
    const uint32_t port = s->getSubdeviceNumber();
    if (!_portInRange(port, status)) return;
    masks[port] = s->getLineMask();
    tStreamManager& manager = *mStreamManagers[port];
    manager.settings.lineMask = s->getLineMask();
    // The latched identifier is read here although the latched settings are committed only in the
    // next loop, so the holder must already have it from initialization.
    manager.settings.latchedPrimitiveID = mLatchedHolders[port]->getRuntimePrimitiveID();
    manager.settings.portWidthBytes = s->getPortWidthBytes();
    manager.settings.mode = kReaderMode;
    manager.commit(status);
    if (status.isFatal()) return;
    if (firstSource == kNoRuntimePrimitiveID) firstSource = manager.runtimePrimitiveID;
    // Each entry pairs a port stream with its byte count, in tree order. Ports of 1 and 2 bytes
    // give two entries and a total of 3.
    if (!mCombiningList.push_back({manager.runtimePrimitiveID, s->getByteCount()})) {
      setStatus(status, kStatusMemoryFull, kPath, __LINE__);
      return;
    }
    total += s->getByteCount();
  }
  for (size_t port = 0; port < masks.size(); ++port) {
    // A zero mask marks a port outside the line tree or one without lines. Skipping it also keeps
    // holders that were never initialized from being committed.
    if (masks[port] == 0) continue;
    nQVWIRO110::tImmedDigSettings& latched = immediatePart(*mLatchedSettings[port]);
    latched.lineMask = masks[port];
    latched.field2 = 0;
    latched.field3 = 0;
    latched.directionMode = 0;
    mLatchedHolders[port]->commit(status);
    if (status.isFatal()) return;
  }
  nQVTARNR100::tKORAChangeDetectionSettings& cd = mChangeDetection.settings;
  // An empty tree was refused above, so this branch means exactly one port. It needs no combining:
  // the change detection settings name that port's stream, and combining settings from an earlier
  // commit are withdrawn.
  if (mLineTree->subdeviceCount() <= 1) {
    cd.trailing2 = firstSource;  // the primitive identifier of the stream's source
    mCombining.remove(status);
  } else {
    cd.trailing2 = mCombining.runtimePrimitiveID;
    // The combining settings carry a status of their own. An error recorded there is passed on
    // before any entries are written.
    if (mCombining.settings.ownStatus() < 0) {
      setStatus(status, mCombining.settings.ownStatus(), kPath, __LINE__);
      return;
    }
    mCombining.settings.setEntries(mCombiningList, status);
    if (status.isFatal()) return;
    mCombining.settings.mode = kCombiningMode;
    mCombining.commit(status);
  }
  if (status.isFatal()) return;
  cd.record.totalByteCount = total;
  // The terminal shows the change detection primitive, not the port streams or the combining
  // stage. Its width is the byte total of all ports in the tree.
  _updateTerminal(mKernelEnvironment, total, mChangeDetection.runtimePrimitiveID, mStreamFlavor, status);
  // The channel group is optional, as build accepts null for it. It learns the stream identifier
  // only when everything before has succeeded.
  if (status.isNotFatal() && mChannelGroup != nullptr)
    mChannelGroup->setInputStreamID(mChangeDetection.runtimePrimitiveID);
}

// Collects the first, second and combined line masks per port and deploys them. If collecting
// fails, the change detection settings are not committed.
void tKORAProgIOChangeDetectionStreamSettingsBuilder::_buildChangeDetectionMasks(nQVTRAX100::tStatus2& status) {
  tChangeDetectionMasks masks;
  if (!collectChangeDetectionMasks(mStreamManagers.size(), *mCapabilities, *mLineTree, *mDeviceNode, masks, kPath,
                                   status))
    return;
  commitChangeDetection(masks.first, masks.second, masks.all, status);
}

// Fills and deploys the change detection settings from the masks and the device node's timing
// values. The source identifier and byte count are not set here; they must already be in place
// from _commitStream.
void tKORAProgIOChangeDetectionStreamSettingsBuilder::commitChangeDetection(
    const nQVSTL100::tVector<uint32_t>& firstMasks, const nQVSTL100::tVector<uint32_t>& secondMasks,
    const nQVSTL100::tVector<uint32_t>& unionMasks, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  nQVTARNR100::tKORAChangeDetectionSettings& cd = mChangeDetection.settings;
  const nQVOBLA100::tGeneralIdentifier identifier(mCapabilities->getDeviceGUID(),
                                                  nQVSTL100::tString(kChangeDetectionPrimitiveName), 0, status);
  if (status.isFatal()) return;
  cd.resourceID = identifier;
  if (cd.resourceID.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kPath, __LINE__);
    return;
  }
  cd.trailing1 = mDeviceNode->lineValueCopy;  // the device node's copy of attribute 0x2250
  // A mask list may be shorter than the port number asked for; a missing entry then counts as no
  // lines selected.
  const auto maskOf = [](const nQVSTL100::tVector<uint32_t>& masks, size_t port) {
    return port < masks.size() ? masks[port] : 0u;
  };
  cd.record.waitModeIndex = static_cast<int32_t>(waitModeIndex(mDeviceNode->waitMode));
  cd.record.waitTime = mDeviceNode->waitTimeMilliseconds;
  cd.record.port0FirstMask = maskOf(firstMasks, 0);
  cd.record.port0SecondMask = maskOf(secondMasks, 0);
  // The record keeps 16 bits for port 1, so higher bits are cut off: 0x00010003 is stored as
  // 0x0003. Port 0 is stored without this cut, and ports from 2 up have no mask in this record.
  cd.record.port1FirstMask = static_cast<uint16_t>(maskOf(firstMasks, 1) & 0xFFFFu);
  cd.record.port1SecondMask = static_cast<uint16_t>(maskOf(secondMasks, 1) & 0xFFFFu);
  // Only the finite type sets this flag. The sample count below is copied for the other types too.
  cd.record.finiteAcquisition = mDeviceNode->acquisitionType == nValues::kAcquisitionFinite ? 1u : 0u;
  cd.record.samplesPerChannel = mDeviceNode->samplesPerChannel;
  mChangeDetection.commit(status);
  if (status.isFatal()) return;
  // The node gets the identifier only after a successful commit, so a failed one does not announce
  // a primitive that was not deployed. The remove method sets both fields back.
  mDeviceNode->changeDetectionPrimitiveID = mChangeDetection.runtimePrimitiveID;
  mDeviceNode->changeDetectionDeployed = 1;
  // With the port settings switched off, the readers are withdrawn, which also clears away those
  // deployed by an earlier commit while the switch was on.
  if (mDeviceNode->changeDetectionPortSettingsEnable == 0) {
    for (tImmedDigSettingsHolder* holder : mReaderHolders) holder->withdraw(status);
    return;
  }
  for (size_t port = 0; port < mReaderSettings.size(); ++port) {
    tKORACDIOImmedDigSettings& reader = *mReaderSettings[port];
    nQVWIRO110::tImmedDigSettings& immediate = immediatePart(reader);
    // The reader takes the combined mask, covering lines from either of the two change masks. A
    // port without an entry gets 0 and is still committed.
    immediate.lineMask = maskOf(unionMasks, port);
    immediate.directionMode = 0;
    immediate.field2 = 0;
    immediate.field3 = 0;
    reader.laneWidth = laneWidth;
    reader.laneIndex = laneIndex;
    mReaderHolders[port]->commit(status);
    if (status.isFatal()) return;
  }
}

// Updates the terminal and raises the change flag when a value differs. For example, a width going
// from 1 to 3 raises it. While an earlier change has not been fetched through getTerminals, the
// early return is not taken and the flag stays raised even for equal values.
void tKORAProgIOChangeDetectionStreamSettingsBuilder::_updateTerminal(const nQVOBLA100::tEnvironmentID& environment,
                                                                      uint32_t rawDataWidth, uint32_t primitiveID,
                                                                      const nQVQUIB200::iStreamFlavor* flavor,
                                                                      nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (mTerminalChanged == 0 && mTerminal.getEnvironment() == environment &&
      mTerminal.getRawDataWidth() == rawDataWidth && mTerminal.getPrimitiveID() == primitiveID &&
      mTerminal.getStreamFlavor() == flavor) {
    return;
  }
  mTerminalChanged = 1;
  mTerminal.setEnvironment(environment, status);
  mTerminal.setRawDataWidth(rawDataWidth);
  mTerminal.setPrimitiveID(primitiveID);
  mTerminal.setStreamFlavor(flavor);
}

// Withdraws everything this builder deployed, the per-port lists from the last entry to the first.
// The objects stay allocated for the destructor or a later commit.
void tKORAProgIOChangeDetectionStreamSettingsBuilder::remove(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  // Each step runs with a fresh status that is merged afterwards. With a shared one, a fatal error
  // in the first withdrawal could keep the later ones from running.
  const auto step = [&status](auto&& withdraw) {
    nQVTRAX100::tStatus2 local;
    withdraw(local);
    mergeStatus(status, local);
  };
  // Testing before decrementing lets the unsigned index stop correctly: size 3 visits 2, 1, 0, and
  // an empty list is not entered.
  for (size_t i = mLatchedHolders.size(); i-- > 0;) {
    step([&](nQVTRAX100::tStatus2& s) { mLatchedHolders[i]->withdraw(s); });
  }
  for (size_t i = mReaderHolders.size(); i-- > 0;) {
    step([&](nQVTRAX100::tStatus2& s) { mReaderHolders[i]->withdraw(s); });
  }
  step([&](nQVTRAX100::tStatus2& s) { mChangeDetection.remove(s); });
  // The per-port stream settings and the combining settings go too: a
  // builder that is replaced after remove would otherwise leave them
  // deployed under identifiers it gives back.
  for (size_t i = mStreamManagers.size(); i-- > 0;) {
    step([&](nQVTRAX100::tStatus2& s) { mStreamManagers[i]->remove(s); });
  }
  step([&](nQVTRAX100::tStatus2& s) { mCombining.remove(s); });
  // The node is reset even if a withdrawal above failed, so it no longer names this primitive. It
  // is null when build has not got as far as setting it.
  if (mDeviceNode != nullptr) {
    mDeviceNode->changeDetectionPrimitiveID = kNoRuntimePrimitiveID;
    mDeviceNode->changeDetectionDeployed = 0;
  }
}

// Adds commit operations for the deployed readers, then the latched settings, then change
// detection last. Holders that are not deployed are passed over. The port streams and the
// combining stage get no operation here.
void tKORAProgIOChangeDetectionStreamSettingsBuilder::addCommitControlOperations(
    nQVWIXO100::tControlOperationCollector& collector, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  for (const tImmedDigSettingsHolder* h : mReaderHolders) {
    if (h->isDeployed()) collector.add({h->getRuntimePrimitiveID(), nControlOperations::kCommit}, status);
  }
  for (const tImmedDigSettingsHolder* h : mLatchedHolders) {
    if (h->isDeployed()) collector.add({h->getRuntimePrimitiveID(), nControlOperations::kCommit}, status);
  }
  if (mChangeDetection.isDeployed())
    collector.add({mChangeDetection.runtimePrimitiveID, nControlOperations::kCommit}, status);
}

// Only the change detection primitive is started; the per-port primitives get no start operation.
// Nothing is added if it is not deployed.
void tKORAProgIOChangeDetectionStreamSettingsBuilder::addStartControlOperations(
    nQVWIXO100::tControlOperationCollector& collector, nQVTRAX100::tStatus2& status) {
  if (status.isNotFatal() && mChangeDetection.isDeployed())
    collector.add({mChangeDetection.runtimePrimitiveID, nControlOperations::kStart}, status);
}

// The counterpart of the start operation, under the same conditions and for the same single
// primitive.
void tKORAProgIOChangeDetectionStreamSettingsBuilder::addStopControlOperations(
    nQVWIXO100::tControlOperationCollector& collector, nQVTRAX100::tStatus2& status) {
  if (status.isNotFatal() && mChangeDetection.isDeployed())
    collector.add({mChangeDetection.runtimePrimitiveID, nControlOperations::kStop}, status);
}

// Needs the deployed state and identifier, so it has to be called before remove withdraws the
// change detection settings.
void tKORAProgIOChangeDetectionStreamSettingsBuilder::addUncommitControlOperations(
    nQVWIXO100::tControlOperationCollector& collector, nQVTRAX100::tStatus2& status) {
  if (status.isNotFatal() && mChangeDetection.isDeployed())
    collector.add({mChangeDetection.runtimePrimitiveID, nControlOperations::kUncommit}, status);
}

}  // namespace nQVTARNX100
