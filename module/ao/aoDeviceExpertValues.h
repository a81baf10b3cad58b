// The status codes, report lines and own values that the three source files
// of the AO device expert share, and the small helpers they all use to
// read a channel's attributes.  Only those files include it.
#pragma once

#include <cstdint>

#include "module/ao/aoDeviceFunctions.h"
#include "module/ao/tAORefactorDeviceExpert.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/registration/tokenCast.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "module/runtime/status/statusDescriptions.h"

namespace nQVTARNX100::nAODeviceExpert {

using nQVTARNR100::tokenCast;
using nQVTARNR100::nQVKOALA_1_0::mergeCode;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTARNR100::nQVKOALA_1_0::tConflictingAttributesStatusDescription;
using nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription;
using nQVTRAX100::tStatus2;
using tNames = nQVSTL100::tVector<nQVVTXS100::tCaseInsensitiveBasicString>;
namespace nValues = nQVTARNR100::nValues;
namespace nProperties = nQVTARNR100::nProperties;
namespace nReportItems = nQVTARNR100::nReportItems;

// The codes of the framework this expert reports, by their shared names.
using nQVTARNR100::kStatusAudioSoftwareTimed;
using nQVTARNR100::kStatusBufferAboveOutputLimit;
using nQVTARNR100::kStatusBufferedProgrammedIOUSB;
using nQVTARNR100::kStatusBufferedWithoutTiming;
using nQVTARNR100::kStatusChannelsDiffer;
using nQVTARNR100::kStatusChannelTwice;
using nQVTARNR100::kStatusGroundNotAllowed;
using nQVTARNR100::kStatusInternalError;
using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusMemoryMappedNotSupported;
using nQVTARNR100::kStatusNotOnThisBus;
using nQVTARNR100::kStatusNotSupported;
using nQVTARNR100::kStatusNullObject;
using nQVTARNR100::kStatusOutputNeedsBuffer;
using nQVTARNR100::kStatusPhysicalChannelNotFound;
using nQVTARNR100::kStatusRegenerationNotAllowed;
using nQVTARNR100::kStatusSinglePointBuffered;
using nQVTARNR100::kStatusTooLarge;
using nQVTARNR100::kStatusTransferSizeNotMultiple;
using nQVTARNR100::kStatusWaitModeBuffered;
using nQVTARNR100::kStatusWaitModeUnbuffered;
using nQVTARNR100::kStatusWrongInterface;
// An audio channel in one task with a channel that is not one.
inline constexpr int32_t kStatusAudioMixed = nQVTARNR100::kStatusAudioWithAnalogInput;

// Codes only this expert reports.
inline constexpr int32_t kStatusChannelOrder = -200219;
inline constexpr int32_t kStatusListNotReady = -201194;
inline constexpr int32_t kStatusFitsOnboardWithMode = -200819;
// Positive, unlike the negative codes beside it: the sign is what marks it as a warning, so it
// must not be negated to match its neighbours.
inline constexpr int32_t kStatusConditionWarning = 209803;
inline constexpr int32_t kStatusBufferedProgrammedIO = -200767;
inline constexpr int32_t kStatusUnbufferedMode = -200768;
inline constexpr int32_t kStatusUnbufferedModeSinglePoint = -200769;
inline constexpr int32_t kStatusMemoryMappedAutoUpdate = -200830;
inline constexpr int32_t kStatusMemoryMappedSinglePoint = -200995;

// Report lines of this expert's source.
inline constexpr uint32_t kLineDeviceKind = 422;
// The kLine values are fixed numbers and not __LINE__, so a report keeps the same line when code
// is moved or comments are added to the sources. Changing one changes what an error report shows,
// not where anything happens.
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
inline constexpr uint32_t kLineUSBTransferSizeOffUSB = 1449;
inline constexpr uint32_t kLineUSBTransferSizeWithoutBuffer = 1456;
inline constexpr uint32_t kLineUSBTransferCountOffUSB = 1469;
inline constexpr uint32_t kLineUSBTransferCountWithoutBuffer = 1476;
inline constexpr uint32_t kLineChannelNumbers = 1524;
// The list is not in numeric order at this entry, so read the values one by one and do not infer a
// line from its neighbours.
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

inline constexpr char kSinglePointPrimitiveName[] = "OutputHWTSPControllerPrimitive";
inline constexpr char kAOMappedIOName[] = "AOMappedIO";
inline constexpr double kWaitExpertTimeout = -10.0;

inline constexpr uint32_t kCodeFirstQuery = 259;
inline constexpr uint32_t kCodeSecondQuery = 260;

// Only the application state counts as set. An attribute that holds a usable value in another
// state, such as a default, gives false, so this tells who supplied the value and not whether
// there is one.
inline bool isSet(const nQVQATA200::tAttributeBase& attribute) {
  return attribute.getValueState() == nQVQATA200::kValueStateApplication;
}

// A null pointer becomes an empty string, so the string constructor never receives null. The copy
// can run out of memory and nothing is reported here; a caller that cares has to ask the result
// for allocationFailed().
inline nQVSTL100::tString narrow(const char* text) { return nQVSTL100::tString(text != nullptr ? text : ""); }

// Finds an attribute in the channel's map and checks its type. Null has two meanings: with status
// unchanged the channel has no such attribute, which is no error here; with kStatusWrongInterface
// the attribute exists but does not hold a T. The pointer refers to an object reached through the
// channel's map, and none of these helpers frees it.
template <class T>
nQVQATA200::tAttribute<T>* channelAttribute(tAORefactorChannelExpert& channel, uint32_t id, tStatus2& status) {
  // The lookup reports into a status that is thrown away, so that a missing attribute does not
  // fail the caller's whole operation.
  tStatus2 local;
  nQVQATA200::tAttributeBase* base = channel.map().getAttribute(id, local);
  if (base == nullptr) return nullptr;
  // The cast is checked at run time because the map hands out only the untyped base. T must be the
  // attribute's exact value type: asking for uint32_t where an int32_t is stored is a different
  // tAttribute type.
  auto* typed = tokenCast<nQVQATA200::tAttribute<T>>(base);
  // This report carries the real line of this header, so unlike the kLine constants it moves when
  // the text above it changes.
  if (typed == nullptr) setStatus(status, kStatusWrongInterface, kAORefactorDeviceExpertPath, __LINE__);
  return typed;
}

// Reads a value in one step and falls back to T{} when the attribute is missing, has another type,
// or status is already fatal. For a uint32_t that fallback is 0, which looks the same as a stored
// 0; callers that must tell them apart use channelSet or channelAttribute.
template <class T>
T channelValue(tAORefactorChannelExpert& channel, uint32_t id, tStatus2& status) {
  nQVQATA200::tAttribute<T>* a = channelAttribute<T>(channel, id, status);
  // The order of the test matters: the null check guards the dereference, and status is looked at
  // after the lookup so that a wrong type reported there also stops the read.
  return a != nullptr && status.isNotFatal() ? a->getValue(status) : T{};
}

// Gives 1 or 0 and takes no status, so a missing attribute and one the application did not set
// look alike. It needs no value type, since the value state is kept in the base class.
inline uint32_t channelSet(tAORefactorChannelExpert& channel, uint32_t id) {
  tStatus2 local;
  nQVQATA200::tAttributeBase* base = channel.map().getAttribute(id, local);
  return base != nullptr && isSet(*base) ? 1 : 0;
}

}  // namespace nQVTARNX100::nAODeviceExpert
