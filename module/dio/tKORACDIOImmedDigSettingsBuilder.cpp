/*
 * Extends the base immediate digital builder for clocked digital devices: it resolves the device
 * node, prepares two mapped-I/O settings managers and fills the family fields of each subdevice's
 * settings. initialize must succeed before settings are populated, because population reads the
 * node and the managers set up there. The channel group's memory-map type then steers the work:
 * type 0 deploys the mapped-I/O settings, while any other type removes them and writes the
 * no-primitive ID. Population also records the subdevice number that the later user-mode
 * supervisor lookup depends on.
 */
#include "module/dio/tKORACDIOImmedDigSettingsBuilder.h"

#include "module/dio/dioStatus.h"
#include "module/dio/sourcePaths.h"
#include "module/dio/tCDIODeviceCapabilities.h"
#include "module/dio/tCDIODeviceNode.h"
#include "module/expertbase/settings/tKORACDIOImmedDigSettings.h"
#include "module/runtime/registration/createInstanceAs.h"
#include "module/runtime/registration/tokenCast.h"
#include "platform/joltu/identifiers.h"
#include "platform/korau/pllSettings.h"
#include "platform/wirou/digStreamSettings.h"

namespace nQVTARNX100 {

using nQVTARNR100::tokenCast;
using nQVTARNR100::nQVKOALA_1_0::setStatus;

namespace {

constexpr int32_t kStatusDigitalOutputMappedIOUnavailable = -201124;
constexpr char kFamilyPrimitiveName[] = "KORAImmedDigPrim";
constexpr char kDigitalOutputResource[] = "DOMappedIO";
constexpr uint32_t kDirectionModeInput = 6;
constexpr uint32_t kDirectionModeOutput = 7;
constexpr uint32_t kDefaultLaneWidth = 4;

}  // namespace

QV_DEFINE_EXTENSION(tKORACDIOImmedDigSettingsBuilder, nQVWIXO100::tImmedDigSettingsBuilder);

tKORACDIOImmedDigSettingsBuilder::~tKORACDIOImmedDigSettingsBuilder() = default;

void tKORACDIOImmedDigSettingsBuilder::initialize(
    nQVQATA200::iTaskFacade* task, nQVWIXO100::iDigControlProviderExpert* controlProvider,
    nQVWIXO100::tDigDeviceCapabilities* capabilities, nQVWIXO100::tLineTree* lineTree,
    nQVWIXO100::tChannelGroup* channelGroup, const nQVSTL100::tString& primitiveName, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  nQVWIXO100::tImmedDigSettingsBuilder::initialize(task, controlProvider, capabilities, lineTree, channelGroup,
                                                   primitiveName, status);
  if (status.isFatal()) return;
  // A null node ends initialize before either mapped-I/O manager is set up; population tests the
  // same pointer and returns an empty name.
  mDeviceNode =
      tokenCast<tCDIODeviceNode>(lineTree->getDeviceNodeRef(), status, kCDIOImmedDigSettingsBuilderPath, __LINE__);
  if (mDeviceNode == nullptr) return;
  const uint32_t deviceWord = capabilities->getDeviceWord();
  const nQVOBLA100::tGeneralIdentifier streamCircuit(
      getDeviceGUID(), nQVSTL100::tString(nQVKORAR100::nResourceNames::kSubsystemWithStreamCircuitMappedIO), 5, status);
  mStreamCircuitMappedIO.initialize(task, streamCircuit, deviceWord, status);
  const nQVOBLA100::tGeneralIdentifier digitalOutput(getDeviceGUID(), nQVSTL100::tString(kDigitalOutputResource), 1,
                                                     status);
  // Set before the reservation, so that a reservation which fails reports
  // this resource's own code.
  mDigitalOutputMappedIO.setReservationFailureCode(kStatusDigitalOutputMappedIOUnavailable);
  mDigitalOutputMappedIO.initialize(task, digitalOutput, deviceWord, status);
}

// The base handles settings through the platform type, but population casts them to the family
// class, so this override has to create exactly that class. The subdevice number is ignored
// because the class is the same for each subdevice.
nQVWIRO110::tImmedDigSettings* tKORACDIOImmedDigSettingsBuilder::_createNewSettings(uint32_t,
                                                                                    nQVTRAX100::tStatus2& status) {
  return nQVTARNR100::createInstanceAs<nQVTARNR100::tKORACDIOImmedDigSettings>(
      nQVTARNR100::classOf<nQVTARNR100::tKORACDIOImmedDigSettings>(), status);
}

nQVSTL100::tString tKORACDIOImmedDigSettingsBuilder::_populateIDAndAdditionalSettings(
    nQVWIRO110::tImmedDigSettings& settings, nQVWIXO100::tSubdeviceNode& subdevice,
    const nQVSTL100::tVector<nQVWIXO100::tLineNode*>& lines, const nQVHUXO100::tGUID& device,
    nQVSTL100::tString& primitiveName, uint32_t& userModeAnswer, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nQVSTL100::tString();
  const tCDIODeviceCapabilities* caps =
      tokenCast<tCDIODeviceCapabilities>(getCapabilities(), status, kCDIOImmedDigSettingsBuilderPath, __LINE__);
  if (caps == nullptr || caps->getCaps(status) == nullptr) return nQVSTL100::tString();
  const uint32_t number = subdevice.getSubdeviceNumber();
  const nQVTARNRLP100::tDigitalPortEntry* entry = caps->findPortEntry(number);
  // The family primitive needs a port entry with a nonzero flag. A subdevice without an entry, or
  // with flag 0, gets the platform's plain primitive name. The choice is made before the base call
  // because the base receives primitiveName.
  const char* name = entry != nullptr && entry->flag != 0 ? kFamilyPrimitiveName : nQVWIRO100::kImmedDigPrimName;
  if (!primitiveName.assign(name)) {
    setStatus(status, kStatusMemoryFull, kCDIOImmedDigSettingsBuilderPath, __LINE__);
    return nQVSTL100::tString();
  }
  // The base writes its answer into a local, so the caller's userModeAnswer changes only in the
  // user-mode branch below.
  uint32_t baseAnswer = 0;
  nQVWIXO100::tImmedDigSettingsBuilder::_populateIDAndAdditionalSettings(settings, subdevice, lines, device,
                                                                         primitiveName, baseAnswer, status);
  if (status.isFatal()) return nQVSTL100::tString();
  auto* family =
      tokenCast<nQVTARNR100::tKORACDIOImmedDigSettings>(&settings, status, kCDIOImmedDigSettingsBuilderPath, __LINE__);
  if (family == nullptr || mDeviceNode == nullptr) return nQVSTL100::tString();
  // Stream kinds 1 and 2 keep the lane layout set on the builder and also get a direction mode:
  // direction 0 gives 6, anything else gives 7. Other kinds reset the builder's own members to
  // width 4 and index 0, so a layout from an earlier compile does not carry over.
  if (mDeviceNode->streamKind == 1 || mDeviceNode->streamKind == 2) {
    family->directionMode = getDirection() != 0 ? kDirectionModeOutput : kDirectionModeInput;
    family->laneWidth = laneWidth;
  } else {
    laneWidth = kDefaultLaneWidth;
    laneIndex = 0;
    family->laneWidth = kDefaultLaneWidth;
  }
  family->laneIndex = laneIndex;
  family->primitiveDisabled = caps->getDeviceWord();
  const uint32_t memMapType = getChannelGroup()->getMemMapType();
  family->userModeMappingFlag = memMapType == 0 ? 1u : 0u;
  if (memMapType != 0) {
    // Kernel mode names no mapped-I/O primitive, whatever an earlier
    // user-mode compile named.
    family->streamCircuitMappedIOPrimitiveID = kNoRuntimePrimitiveID;
    family->digitalOutputMappedIOPrimitiveID = kNoRuntimePrimitiveID;
    mStreamCircuitMappedIO.remove(status);
    mDigitalOutputMappedIO.remove(status);
  } else {
    userModeAnswer = 1;
    family->streamCircuitMappedIOPrimitiveID = mStreamCircuitMappedIO.getRuntimePrimitiveID();
    // The mapped-I/O settings hold only what initialize gave them, so their
    // updates are not compared with the last commit as the module's own
    // settings are: this builder deploys both with changed 1.
    mStreamCircuitMappedIO.deploy(status, 1);
    // Only direction 1 uses the digital-output resource. removeSubdevice repeats this test, so the
    // two conditions must change together.
    if (getDirection() == 1) {
      family->digitalOutputMappedIOPrimitiveID = mDigitalOutputMappedIO.getRuntimePrimitiveID();
      // Fixed at initialize as well: changed 1, by the same reasoning.
      mDigitalOutputMappedIO.deploy(status, 1);
    }
  }
  if (status.isFatal()) return nQVSTL100::tString();
  // Recorded only after the steps above succeeded. _getUserModeSupervisorName takes no subdevice
  // argument and looks the name up by this number, so it answers for the subdevice populated last.
  mCurrentSubdevice = number;
  return caps->getSupervisorName(number, status);
}

nQVSTL100::tString tKORACDIOImmedDigSettingsBuilder::_getUserModeSupervisorName(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nQVSTL100::tString();
  const tCDIODeviceCapabilities* caps =
      tokenCast<tCDIODeviceCapabilities>(getCapabilities(), status, kCDIOImmedDigSettingsBuilderPath, __LINE__);
  if (caps == nullptr) return nQVSTL100::tString();
  return caps->getUserModeSupervisorName(mCurrentSubdevice, status);
}

// Mirrors the user-mode branch of population: the mapped-I/O settings are withdrawn only for
// memory-map type 0, and the digital-output one only for direction 1. For other types population
// has already removed both, so there is nothing to do after the base's part.
void tKORACDIOImmedDigSettingsBuilder::removeSubdevice(nQVWIXO100::tSubdeviceNode* subdevice,
                                                       nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  nQVWIXO100::tImmedDigSettingsBuilder::removeSubdevice(subdevice, status);
  if (getChannelGroup() == nullptr || getChannelGroup()->getMemMapType() != 0) return;
  mStreamCircuitMappedIO.remove(status);
  if (getDirection() == 1) mDigitalOutputMappedIO.remove(status);
}

}  // namespace nQVTARNX100
