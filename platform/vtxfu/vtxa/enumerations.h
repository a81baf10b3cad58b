// The enumeration types of attribute values.  Each is a distinct 32-bit type
// with no named values: the numbers are the framework's, and attributes of
// these types hold them as plain 32-bit signed values.
#pragma once

#include "platform/base/qvbase.h"

namespace nQVVTXA100 {

enum tAcquisitionType : int32_t {};
enum tActiveLevel : int32_t {};
enum tAINativeUnits : int32_t {};
enum tBridgeConfiguration : int32_t {};
enum tChannelType : int32_t {};
enum tCJCCapability : int32_t {};
enum tCoupling : int32_t {};
enum tCurrentUnits : int32_t {};
enum tDataJustification : int32_t {};
enum tDataTransferActiveTransferMode : int32_t {};
enum tDigitalWidthUnits : int32_t {};
enum tEdge : int32_t {};
enum tExcitationDCorAC : int32_t {};
enum tExcitationSource : int32_t {};
enum tExcitationVoltageOrCurrent : int32_t {};
enum tExportAction : int32_t {};
enum tInputDataTransferCondition : int32_t {};
enum tLevel : int32_t {};
enum tMFXAIConvertTimebaseSource : int32_t {};
enum tOutputDataTransferCondition : int32_t {};
enum tOverflowBehavior : int32_t {};
enum tOverwriteMode : int32_t {};
enum tPolarity : int32_t {};
enum tRegenerationMode : int32_t {};
enum tResistanceConfiguration : int32_t {};
enum tResolutionType : int32_t {};
enum tSampleTimingType : int32_t {};
enum tShuntCalSelect : int32_t {};
enum tSignal : int32_t {};
enum tSlope : int32_t {};
enum tSourceSelection : int32_t {};
enum tStrainGageBridgeType : int32_t {};
enum tTerminalConfiguration : int32_t {};
enum tUnderflowBehavior : int32_t {};
enum tUsageTypeAI : int32_t {};
enum tUsageTypeAO : int32_t {};
enum tVoltageUnits : int32_t {};
enum tWaitMode : int32_t {};
enum tWindowTriggerCondition1 : int32_t {};
enum tWindowTriggerCondition2 : int32_t {};

}  // namespace nQVVTXA100

// Every enumeration type above, for the explicit instantiations of the
// enumeration attribute: X(type) once per type.
// clang-format off
#define QV_FOR_EACH_ATTRIBUTE_ENUMERATION(X)                                                     \
  X(tAcquisitionType) X(tActiveLevel) X(tAINativeUnits) X(tBridgeConfiguration) X(tChannelType)  \
  X(tCJCCapability) X(tCoupling) X(tCurrentUnits) X(tDataJustification)                          \
  X(tDataTransferActiveTransferMode) X(tDigitalWidthUnits) X(tEdge) X(tExcitationDCorAC)         \
  X(tExcitationSource) X(tExcitationVoltageOrCurrent) X(tExportAction)                           \
  X(tInputDataTransferCondition) X(tLevel) X(tMFXAIConvertTimebaseSource)                        \
  X(tOutputDataTransferCondition) X(tOverflowBehavior) X(tOverwriteMode) X(tPolarity)            \
  X(tRegenerationMode) X(tResistanceConfiguration) X(tResolutionType) X(tSampleTimingType)       \
  X(tShuntCalSelect) X(tSignal) X(tSlope) X(tSourceSelection) X(tStrainGageBridgeType)           \
  X(tTerminalConfiguration) X(tUnderflowBehavior) X(tUsageTypeAI) X(tUsageTypeAO)                \
  X(tVoltageUnits) X(tWaitMode) X(tWindowTriggerCondition1) X(tWindowTriggerCondition2)
// clang-format on
