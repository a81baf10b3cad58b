// The status codes, report lines and framework values that the three source
// files of the AO device expert share, and the small helpers they all use to
// read a channel's attributes.  Only those files include it.
#pragma once

#include <cstdint>

#include "module/ao/aoDeviceFunctions.h"
#include "module/ao/tAORefactorDeviceExpert.h"
#include "module/runtime/registration/tokenCast.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "module/runtime/status/statusDescriptions.h"

namespace nQVTARNX100::nAODeviceExpert {

using nQVTARNR100::kStatusInternalError;
using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusNullObject;
using nQVTARNR100::tokenCast;
using nQVTARNR100::nQVKOALA_1_0::mergeCode;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTARNR100::nQVKOALA_1_0::tConflictingAttributesStatusDescription;
using nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription;
using nQVTRAX100::tStatus2;
using tNames = nQVSTL100::tVector<nQVVTXS100::tCaseInsensitiveBasicString>;

inline constexpr int32_t kStatusWrongType = -89000;
inline constexpr int32_t kStatusTooLarge = -50175;
inline constexpr int32_t kStatusChannelTwice = -200371;
inline constexpr int32_t kStatusChannelOrder = -200219;
inline constexpr int32_t kStatusNoSuchChannel = -200170;
inline constexpr int32_t kStatusListNotReady = -201194;
inline constexpr int32_t kStatusChannelsDiffer = -200106;
inline constexpr int32_t kStatusNoRegeneration = -200656;
inline constexpr int32_t kStatusFitsOnboardWithMode = -200819;
inline constexpr int32_t kStatusGroundNotAllowed = -200669;
inline constexpr int32_t kStatusModeWithUSB = -201026;
inline constexpr int32_t kStatusBufferAboveOnboard = -200341;
inline constexpr int32_t kStatusConditionWarning = 209803;
inline constexpr int32_t kStatusBufferWithoutTiming = -200217;
inline constexpr int32_t kStatusWaitModeBuffered = -200691;
inline constexpr int32_t kStatusWaitModeUnbuffered = -200923;
inline constexpr int32_t kStatusBufferedProgrammedIO = -200767;
inline constexpr int32_t kStatusMemoryMappedBus = -200169;
inline constexpr int32_t kStatusUSBWordWithoutBuffer = -200454;
inline constexpr int32_t kStatusUSBWordOffUSB = -201262;
inline constexpr int32_t kStatusModeInterrupts = -50256;
inline constexpr int32_t kStatusBufferNotMultiple = -200877;
inline constexpr int32_t kStatusUnbufferedMode = -200768;
inline constexpr int32_t kStatusUnbufferedModeSinglePoint = -200769;
inline constexpr int32_t kStatusSinglePointBuffer = -200690;
inline constexpr int32_t kStatusAudioSoftwareTimed = -201087;
inline constexpr int32_t kStatusAudioMixed = -200713;
inline constexpr int32_t kStatusMemoryMappedAutoUpdate = -200830;
inline constexpr int32_t kStatusMemoryMappedSinglePoint = -200995;

// Report lines of this expert's source.
inline constexpr uint32_t kLineDeviceKind = 422;
inline constexpr uint32_t kLineChannelTwice = 668;
inline constexpr uint32_t kLineChannelOrder = 684;
inline constexpr uint32_t kLineChannelList = 742;
inline constexpr uint32_t kLineChannelsDiffer = 915;
inline constexpr uint32_t kLineNoRegeneration = 927;
inline constexpr uint32_t kLineFitsOnboardWithMode = 933;
inline constexpr uint32_t kLineGroundNotAllowed = 1002;
inline constexpr uint32_t kLineAudioSoftwareTimed = 1014;
inline constexpr uint32_t kLineModeWithUSB = 1078;
inline constexpr uint32_t kLineBufferAboveOnboard = 1123;
inline constexpr uint32_t kLineTotalSamples = 1140;
inline constexpr uint32_t kLineConditionWarning = 1158;
inline constexpr uint32_t kLineBufferWithoutTiming = 1175;
inline constexpr uint32_t kLineBufferedProgrammedIO = 1297;
inline constexpr uint32_t kLineMemoryMappedBus = 1313;
inline constexpr uint32_t kLineConditionProduct = 1420;
inline constexpr uint32_t kLine2A8FOffUSB = 1449;
inline constexpr uint32_t kLine2A8FWithoutBuffer = 1456;
inline constexpr uint32_t kLine3001OffUSB = 1469;
inline constexpr uint32_t kLine3001WithoutBuffer = 1476;
inline constexpr uint32_t kLineChannelNumbers = 1524;
inline constexpr uint32_t kLineAudioMixed = 1860;
inline constexpr uint32_t kLineBufferNotMultiple = 1590;
inline constexpr uint32_t kLineModeInterrupts = 1912;
inline constexpr uint32_t kLineUnbufferedModeSinglePoint = 1935;
inline constexpr uint32_t kLineUnbufferedMode = 1943;
inline constexpr uint32_t kLineSinglePointBuffer = 1953;
inline constexpr uint32_t kLineMemoryMappedAutoUpdate = 1995;
inline constexpr uint32_t kLineMemoryMappedSinglePoint = 2009;
inline constexpr uint32_t kLineWaitModeBuffered = 2350;
inline constexpr uint32_t kLineWaitModeUnbuffered = 2401;
inline constexpr uint32_t kLineNoSuchChannel = 3029;
inline constexpr uint32_t kLineFirstQueryChannels = 3165;
inline constexpr uint32_t kLineSecondQueryChannels = 3200;
inline constexpr uint32_t kLineUnknownAttribute = 3205;

inline constexpr uint32_t kSimulatedProperty = 0x58C00025;
inline constexpr uint32_t kProductIDProperty = 0x58C00010;
inline constexpr uint32_t kStorageFlagAttribute = 0x2ECF;
inline constexpr uint32_t kBusUSB = 4;
inline constexpr uint32_t kBusUSBOther = 9;
inline constexpr uint32_t kDeviceKindOther = 2;
inline constexpr uint32_t kDeviceKindFamily = 1;
inline constexpr char kSinglePointPrimitiveName[] = "OutputHWTSPControllerPrimitive";
inline constexpr char kAOMappedIOName[] = "AOMappedIO";
inline constexpr double kWaitExpertTimeout = -10.0;

inline constexpr int32_t kModeDMA = 10054;
inline constexpr int32_t kModeInterrupts = 10204;
inline constexpr int32_t kModeProgrammedIO = 10264;
inline constexpr int32_t kModeUSBBulk = 12590;
inline constexpr int32_t kConditionEmpty = 10235;
inline constexpr int32_t kConditionHalfEmpty = 10239;
inline constexpr int32_t kConditionNotFull = 10242;
inline constexpr int32_t kSampleClock = 10388;
inline constexpr int32_t kSoftwareTimed = 10390;
inline constexpr int32_t kSinglePointMode = 12522;
inline constexpr int32_t kContinuous = 10123;
inline constexpr int32_t kRegenerationAllowed = 10097;
inline constexpr int32_t kRegenerationForbidden = 10158;

inline constexpr uint32_t kCodeCommit = 1;
inline constexpr uint32_t kCodeStart = 2;
inline constexpr uint32_t kCodeStop = 3;
inline constexpr uint32_t kCodeUncommit = 4;
inline constexpr uint32_t kCodeAuxiliary = 4100;
inline constexpr uint32_t kCodeAuxiliaryUncommit = 4101;
inline constexpr uint32_t kCodeFirstQuery = 259;
inline constexpr uint32_t kCodeSecondQuery = 260;

inline constexpr int32_t kItemDevice = 1;
inline constexpr int32_t kItemProperty = 43;
inline constexpr int32_t kItemPhysicalChannel = 30;
inline constexpr int32_t kItemChannel = 69;
inline constexpr int32_t kItemBufferSize = 84;
inline constexpr int32_t kItemFIFOSamples = 263;
inline constexpr int32_t kItemAttribute = 166;
inline constexpr int32_t kItemValue = 36;

inline bool isSet(const nQVQATA200::tAttributeBase& attribute) {
  return attribute.getValueState() == nQVQATA200::kValueStateApplication;
}

inline nQVSTL100::tString narrow(const char* text) { return nQVSTL100::tString(text != nullptr ? text : ""); }

template <class T>
nQVQATA200::tAttribute<T>* channelAttribute(tAORefactorChannelExpert& channel, uint32_t id, tStatus2& status) {
  tStatus2 local;
  nQVQATA200::tAttributeBase* base = channel.map().getAttribute(id, local);
  if (base == nullptr) return nullptr;
  auto* typed = tokenCast<nQVQATA200::tAttribute<T>>(base);
  if (typed == nullptr) setStatus(status, kStatusWrongType, kAORefactorDeviceExpertPath, __LINE__);
  return typed;
}

template <class T>
T channelValue(tAORefactorChannelExpert& channel, uint32_t id, tStatus2& status) {
  nQVQATA200::tAttribute<T>* a = channelAttribute<T>(channel, id, status);
  return a != nullptr && status.isNotFatal() ? a->getValue(status) : T{};
}

inline uint32_t channelSet(tAORefactorChannelExpert& channel, uint32_t id) {
  tStatus2 local;
  nQVQATA200::tAttributeBase* base = channel.map().getAttribute(id, local);
  return base != nullptr && isSet(*base) ? 1 : 0;
}

}  // namespace nQVTARNX100::nAODeviceExpert
