#include "module/dio/tKORACDIOInputStreamSettingsBuilder.h"

#include "module/ai/aiDeviceExpertFunctions.h"
#include "module/ai/deviceExpertUtilities.h"
#include "module/dio/dioStatus.h"
#include "module/dio/sourcePaths.h"
#include "module/dio/streamBuilderSupport.h"
#include "module/dio/tCDIODeviceCapabilities.h"
#include "module/dio/tCDIODeviceNode.h"
#include "module/dio/tCDIOLineNode.h"
#include "module/dio/timingFunctions.h"
#include "module/runtime/registration/createInstanceAs.h"
#include "module/runtime/registration/tokenCast.h"
#include "platform/joltu/identifiers.h"
#include "platform/wirou/digStreamSettings.h"

namespace nQVTARNX100 {

using nQVTARNR100::tKORACDIOImmedDigSettings;
using nQVTARNR100::nQVKOALA_1_0::mergeStatus;
using nQVTARNR100::nQVKOALA_1_0::setStatus;

namespace {

constexpr char kChangeDetectionSupervisor[] = "nQVTARNR100::tKORAChangeDetectionSupervisor";
constexpr char kImmediateSupervisor[] = "nQVTARNR100::tInputImmediateTransferSupervisor";
constexpr char kImmediatePrimitiveFactory[] = "nQVTARNR100::tInputImmediateTransferPrimitiveFactory";
constexpr uint32_t kFiniteAcquisition = 10178;
constexpr char kFamilyPrimitiveName[] = "KORAImmedDigPrim";
constexpr char kChangeDetectionPrimitiveName[] = "ChangeDetectionPrim";
constexpr uint32_t kChangeDetectionStream = 2;
constexpr uint32_t kHardwareTimedSinglePoint = 12522;
constexpr uint32_t kPortSkippedByChangeDetection = 1;
constexpr int32_t kStatusUnbufferedUSBStream = -201025;

const char* const kPath = kKORACDIOInputStreamBuilderPath;

bool zeros(nQVSTL100::tVector<uint32_t>& masks, size_t n) {
  if (!masks.reserve(n)) return false;
  for (size_t i = 0; i < n; ++i) masks.push_back(0);
  return true;
}

nQVWIRO110::tImmedDigSettings& immediatePart(tKORACDIOImmedDigSettings& settings) { return settings; }

uint32_t maskOf(const nQVSTL100::tVector<uint32_t>& masks, size_t port) noexcept {
  return port < masks.size() ? masks[port] : 0u;
}

}  // namespace

QV_REGISTER_CLASS(tKORACDIOInputStreamSettingsBuilder, "nQVTARNX100::tKORACDIOInputStreamSettingsBuilder",
                  QV_MODULE_BASES(), QV_PLATFORM_BASES(nQVWIXO100::iDigStreamBuilder));

tKORACDIOInputStreamSettingsBuilder::tKORACDIOInputStreamSettingsBuilder() noexcept = default;

tKORACDIOInputStreamSettingsBuilder::~tKORACDIOInputStreamSettingsBuilder() {
  for (tImmedDigSettingsHolder* h : mHolders) nQVKEVA100::deleteObject(h);
  for (tKORACDIOImmedDigSettings* s : mPortSettings) nQVWIXO100::destroyByClass(s);
  nQVTRAX100::tStatus2 local;
  nQVQUIB200::tStreamFlavorFactory::destroyStreamFlavor(mStreamFlavor, local);
}

bool tKORACDIOInputStreamSettingsBuilder::_isUSB() const noexcept { return nStreamBuilder::isUSB(mCapabilities); }

uint32_t tKORACDIOInputStreamSettingsBuilder::getRawDataWidth(nQVTRAX100::tStatus2& status) {
  return nStreamBuilder::rawDataWidth(mCapabilities, status);
}

void tKORACDIOInputStreamSettingsBuilder::getTerminals(nQVQUIB200::tTerminalAdder& collector, uint32_t& count,
                                                       nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  count = 1;
  mTerminalChanged = 0;
  collector.add(mTerminal, status);
}

void tKORACDIOInputStreamSettingsBuilder::build(nQVQATA200::iTaskFacade* task, nQVWIXO100::iDigControlProviderExpert*,
                                                nQVWIXO100::tDigDeviceCapabilities* capabilities,
                                                nQVWIXO100::tLineTree* lineTree,
                                                nQVWIXO100::tChannelGroup* channelGroup,
                                                nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (task == nullptr || lineTree == nullptr) {
    setStatus(status, kStatusMissingObject, kPath, __LINE__);
    return;
  }
  mTask = task;
  mLineTree = lineTree;
  mDeviceNode = dioCast<tCDIODeviceNode>(lineTree->getDeviceNodeRef(), status, kPath, __LINE__);
  if (mDeviceNode == nullptr) return;
  mCapabilities = dioCast<tCDIODeviceCapabilities>(capabilities, status, kPath, __LINE__);
  if (mCapabilities == nullptr) return;
  mChannelGroup = channelGroup;
  const size_t n = mCapabilities->getPortList().size();
  if (!mPortSettings.reserve(n) || !mHolders.reserve(n)) {
    setStatus(status, kStatusOutOfMemory, kPath, __LINE__);
    return;
  }
  int32_t code = 0;
  for (size_t i = mPortSettings.size(); i < n; ++i) {
    tKORACDIOImmedDigSettings* settings = nQVTARNR100::createInstanceAs<tKORACDIOImmedDigSettings>(
        nQVTARNR100::classOf<tKORACDIOImmedDigSettings>(), status);
    if (settings == nullptr) return;
    mPortSettings.push_back(settings);
    tImmedDigSettingsHolder* holder = nQVKEVA100::newObject<tImmedDigSettingsHolder>(&code);
    if (holder == nullptr) {
      setStatus(status, kStatusOutOfMemory, kPath, __LINE__);
      return;
    }
    mHolders.push_back(holder);
  }
  if (mStreamFlavor == nullptr) {
    mStreamFlavor = nQVQUIB200::tStreamFlavorFactory::createInputStreamFlavor(status);
    if (mStreamFlavor == nullptr) {
      if (status.isNotFatal()) setStatus(status, kStatusOutOfMemory, kPath, __LINE__);
      return;
    }
  }
  if (!_isUSB()) {
    mImmediate.initialize(*mTask, mKernelEnvironment, nQVSTL100::tString(kImmediateSupervisor), status);
    if (status.isFatal()) return;
    setPrimitiveFactoryName(mImmediate.settings.reference, nQVSTL100::tString(kImmediatePrimitiveFactory), status);
    if (status.isFatal()) return;
    mImmediate.settings.reference.field2 = timingControllerPrimitiveID;
  }
  mChangeDetection.initialize(*mTask, mKernelEnvironment, nQVSTL100::tString(kChangeDetectionSupervisor), status);
  if (status.isFatal()) return;
  mChangeDetection.settings.record.field1 = 0;
  const nQVHUXO100::tGUID& device = mCapabilities->getDeviceGUID();
  for (size_t i = 0; i < mPortSettings.size(); ++i) {
    const nQVOBLA100::tGeneralIdentifier identifier(
        device, nQVSTL100::tString(i == 0 ? kFamilyPrimitiveName : nQVWIRO100::kImmedDigPrimName),
        static_cast<int32_t>(i), status);
    if (status.isFatal()) return;
    const nQVSTL100::tString supervisor = mCapabilities->getSupervisorName(static_cast<uint32_t>(i), status);
    mHolders[i]->initialize(mPortSettings[i], *mTask, mKernelEnvironment, supervisor, status);
    if (status.isFatal()) return;
    mPortSettings[i]->resourceID = identifier;
    if (mPortSettings[i]->resourceID.allocationFailed()) {
      setStatus(status, kStatusOutOfMemory, kPath, __LINE__);
      return;
    }
  }
  _chooseMemMapType(status);
}

void tKORACDIOInputStreamSettingsBuilder::_chooseMemMapType(nQVTRAX100::tStatus2& status) {
  if (mDeviceNode != nullptr && mCapabilities != nullptr)
    nStreamBuilder::chooseMemMapType(mTask, mChannelGroup, *mDeviceNode, *mCapabilities, status);
}

void tKORACDIOInputStreamSettingsBuilder::commit(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (mDeviceNode == nullptr) {
    setStatus(status, kStatusMissingObject, kPath, __LINE__);
    return;
  }
  if (mDeviceNode->streamKind == kChangeDetectionStream) {
    _buildChangeDetectionMasks(status);
    if (status.isFatal()) return;
  }
  if (mDeviceNode->acquisitionType == kHardwareTimedSinglePoint) {
    _commitSinglePoint(status);
    return;
  }
  if (mDeviceNode->bufferSize == 0) {
    if (_isUSB()) {
      setStatus(status, kStatusUnbufferedUSBStream, kPath, __LINE__);
      return;
    }
    _commitImmediate(status);
  }
}

void tKORACDIOInputStreamSettingsBuilder::_commitImmediate(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  nQVTARNR100::tInputImmediateTransferRecord& r = mImmediate.settings.record;
  r.field1 = 2;
  r.field2 = 1;
  r.field3 = 4;
  r.field4 = mDeviceNode->acquisitionType == kFiniteAcquisition ? 1u : 0u;
  r.field5 = mDeviceNode->samplesPerChannel;
  r.field6 = 1;
  toFixedPoint64x64(1.0 / mDeviceNode->sampleClockRate, r.field7);
  _updateTerminal(mKernelEnvironment, getRawDataWidth(status), mImmediate.runtimePrimitiveID, mStreamFlavor, status);
  mImmediate.commit(status, 0);
  if (status.isNotFatal() && mChannelGroup != nullptr) mChannelGroup->setInputStreamID(mImmediate.runtimePrimitiveID);
}

void tKORACDIOInputStreamSettingsBuilder::_commitSinglePoint(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  mImmediate.remove(status);
  if (status.isFatal()) return;
  const bool userMode = mChannelGroup != nullptr && mChannelGroup->getMemMapType() == 0;
  const uint32_t primitiveID = userMode ? userHWTSPPrimitiveID : kernelHWTSPPrimitiveID;
  _updateTerminal(userMode ? mUserEnvironment : mKernelEnvironment, getRawDataWidth(status), primitiveID,
                  mStreamFlavor, status);
  if (status.isNotFatal() && mChannelGroup != nullptr) mChannelGroup->setInputStreamID(primitiveID);
}

void tKORACDIOInputStreamSettingsBuilder::_buildChangeDetectionMasks(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const size_t n = mCapabilities->getPortList().size();
  nQVSTL100::tVector<uint32_t> first;
  nQVSTL100::tVector<uint32_t> second;
  nQVSTL100::tVector<uint32_t> all;
  if (!zeros(first, n) || !zeros(second, n) || !zeros(all, n)) {
    setStatus(status, kStatusOutOfMemory, kPath, __LINE__);
    return;
  }
  nQVWIXO100::tSubdeviceIterator subdevice = mLineTree->subdevices();
  for (const nQVWIXO100::tDigDeviceCapabilities::tPort& entry : mCapabilities->getPortList()) {
    const uint32_t port = entry.number;
    if (entry.type == kPortSkippedByChangeDetection) {
      // Its lines get no mask, but the walk moves past them, so the lines
      // of the ports after it still reach theirs.
      if (!subdevice.atEnd() && subdevice->getSubdeviceNumber() == port) ++subdevice;
      continue;
    }
    // A port number outside the port list would index past the masks.
    if (port >= n) {
      setStatus(status, kStatusInvalidIndex, kPath, __LINE__);
      return;
    }
    // The device node keeps these lists by port number.
    const uint32_t outsideFirst = portMask(mDeviceNode->firstPortMasks, port);
    const uint32_t outsideSecond = portMask(mDeviceNode->secondPortMasks, port);
    first[port] |= outsideFirst;
    all[port] |= outsideFirst;
    second[port] |= outsideSecond;
    all[port] |= outsideSecond;
    if (subdevice.atEnd() || subdevice->getSubdeviceNumber() != port) continue;
    for (nQVWIXO100::tLineNode* base : subdevice->getLines()) {
      const tCDIOLineNode* line = dioCast<tCDIOLineNode>(base, status, kPath, __LINE__);
      if (line == nullptr) return;
      const uint32_t bit = 1u << (line->getLineNumber() & 31u);
      if (line->firstChangeFlag != 0) first[port] |= bit;
      if (line->secondChangeFlag != 0) second[port] |= bit;
    }
    ++subdevice;
  }
  commitChangeDetection(first, second, all, status);
}

void tKORACDIOInputStreamSettingsBuilder::commitChangeDetection(const nQVSTL100::tVector<uint32_t>& firstMasks,
                                                                const nQVSTL100::tVector<uint32_t>& secondMasks,
                                                                const nQVSTL100::tVector<uint32_t>& unionMasks,
                                                                nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  nQVTARNR100::tKORAChangeDetectionSettings& cd = mChangeDetection.settings;
  const nQVOBLA100::tGeneralIdentifier identifier(mCapabilities->getDeviceGUID(),
                                                  nQVSTL100::tString(kChangeDetectionPrimitiveName), 0, status);
  if (status.isFatal()) return;
  cd.trailing1 = mDeviceNode->copyOf2250;  // the device node's copy of attribute 0x2250
  cd.resourceID = identifier;
  if (cd.resourceID.allocationFailed()) {
    setStatus(status, kStatusOutOfMemory, kPath, __LINE__);
    return;
  }
  cd.record.field4 = maskOf(firstMasks, 0);
  cd.record.field5 = maskOf(secondMasks, 0);
  cd.record.field6 = static_cast<uint16_t>(maskOf(firstMasks, 1) & 0xFFFFu);
  cd.record.field7 = static_cast<uint16_t>(maskOf(secondMasks, 1) & 0xFFFFu);
  mChangeDetection.commit(status, 1);
  if (status.isFatal()) return;
  mDeviceNode->changeDetectionPrimitiveID = mChangeDetection.runtimePrimitiveID;
  mDeviceNode->changeDetectionDeployed = 1;
  if (mDeviceNode->changeDetectionPortSettingsEnable == 0) {
    for (tImmedDigSettingsHolder* holder : mHolders) holder->withdraw(status);
    return;
  }
  for (size_t port = 0; port < mPortSettings.size() && port < mHolders.size(); ++port) {
    tKORACDIOImmedDigSettings& settings = *mPortSettings[port];
    nQVWIRO110::tImmedDigSettings& immediate = immediatePart(settings);
    immediate.lineMask = maskOf(unionMasks, port);
    immediate.directionMode = 0;
    immediate.field2 = 0;
    immediate.field3 = 0;
    settings.field1 = laneWidth;
    settings.field2 = laneIndex;
    mHolders[port]->commit(status);
    if (status.isFatal()) return;
  }
}

void tKORACDIOInputStreamSettingsBuilder::_updateTerminal(const nQVOBLA100::tEnvironmentID& environment,
                                                          uint32_t rawDataWidth, uint32_t primitiveID,
                                                          const nQVQUIB200::iStreamFlavor* flavor,
                                                          nQVTRAX100::tStatus2& status) {
  nStreamBuilder::updateTerminal(mTerminal, mTerminalChanged, environment, rawDataWidth, primitiveID, flavor, status);
}

void tKORACDIOInputStreamSettingsBuilder::remove(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const auto step = [&status](auto&& withdraw) {
    nQVTRAX100::tStatus2 local;
    withdraw(local);
    mergeStatus(status, local);
  };
  step([&](nQVTRAX100::tStatus2& s) { mImmediate.remove(s); });
  step([&](nQVTRAX100::tStatus2& s) { mChangeDetection.remove(s); });
  for (size_t i = mHolders.size(); i-- > 0;) {
    step([&](nQVTRAX100::tStatus2& s) { mHolders[i]->withdraw(s); });
  }
  if (mDeviceNode != nullptr) {
    mDeviceNode->changeDetectionPrimitiveID = kNoPrimitiveID;
    mDeviceNode->changeDetectionDeployed = 0;
  }
}

void tKORACDIOInputStreamSettingsBuilder::addCommitControlOperations(nQVWIXO100::tControlOperationCollector& collector,
                                                                     nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (mImmediate.isDeployed()) collector.add({mImmediate.runtimePrimitiveID, 1}, status);
  for (const tImmedDigSettingsHolder* h : mHolders) {
    if (status.isNotFatal() && h->isDeployed()) collector.add({h->getRuntimePrimitiveID(), 1}, status);
  }
  if (status.isNotFatal() && mChangeDetection.isDeployed())
    collector.add({mChangeDetection.runtimePrimitiveID, 1}, status);
}

void tKORACDIOInputStreamSettingsBuilder::addStartControlOperations(nQVWIXO100::tControlOperationCollector& collector,
                                                                    nQVTRAX100::tStatus2& status) {
  if (status.isNotFatal() && mChangeDetection.isDeployed())
    collector.add({mChangeDetection.runtimePrimitiveID, 2}, status);
  if (status.isNotFatal() && mImmediate.isDeployed()) collector.add({mImmediate.runtimePrimitiveID, 2}, status);
}

void tKORACDIOInputStreamSettingsBuilder::addStopControlOperations(nQVWIXO100::tControlOperationCollector& collector,
                                                                   nQVTRAX100::tStatus2& status) {
  if (status.isNotFatal() && mChangeDetection.isDeployed())
    collector.add({mChangeDetection.runtimePrimitiveID, 3}, status);
}

void tKORACDIOInputStreamSettingsBuilder::addUncommitControlOperations(
    nQVWIXO100::tControlOperationCollector& collector, nQVTRAX100::tStatus2& status) {
  if (status.isNotFatal() && mChangeDetection.isDeployed())
    collector.add({mChangeDetection.runtimePrimitiveID, 4}, status);
  if (status.isNotFatal() && mImmediate.isDeployed()) collector.add({mImmediate.runtimePrimitiveID, 4}, status);
}

}  // namespace nQVTARNX100
