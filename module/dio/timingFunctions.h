// What the clocked digital input and output timing experts share: the bus
// types and control codes they test, the rate arithmetic, the
// sample-count checks and reports, the trigger filter-line specification
// and the control operations they add under their own identifier.
#pragma once

#include <cstdint>
#include <type_traits>

#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/expertbase/channels/channelFunctions.h"
#include "module/expertbase/routes/tRouteExpert.h"
#include "module/expertbase/settings/tSettingsManager.h"
#include "module/expertbase/triggers/tTriggerExpert.h"
#include "module/expertbase/triggers/triggerFilterGroup.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/status/statusDescriptions.h"
#include "platform/kevau/memory.h"
#include "platform/korau/filterLines.h"
#include "platform/traxu/tStatus2.h"

namespace nQVTARNX100::nCDIOTiming {

inline constexpr uint32_t kUSBTransferValue = 16;

// The product's bus type, kBusTypeNone without a bus descriptor.
uint32_t busTypeOf(const nQVTARNRLP100::tProductDescriptorRecord* product) noexcept;

// floor(timebase / (largest divisor x 4294967295)); 0 without divisors.
double minimumRate(const uint32_t* divisorsBegin, const uint32_t* divisorsEnd, double timebase) noexcept;

// The highest sample clock rate the timebase t gives below the onboard
// limit m: t / ceil(t / m - 1e-7), at most t / 2.
double maximumSampleClockRate(double t, double m) noexcept;

// Whether a finite task of samples has fewer than two samples after its
// pretrigger samples, decided without forming pretrigger + 2.
constexpr bool tooFewSamples(uint64_t samples, uint64_t pretrigger) noexcept {
  return samples < 2 || samples - 2 < pretrigger;
}

// The timing-engine field of attribute 0x2F80's value: 10230 gives 0,
// 15889 gives 1, 15888 gives 2 (input); false for another value.
bool timingEngineField(int32_t value, uint32_t& field) noexcept;

// Items 43 (the identifier) and 83 (the value, 64-bit).
void addU64Attribute(nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription& description, uint32_t attributeID,
                     uint64_t value);
// An unsigned 64-bit item under key.
void addU64Item(nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription& description, int32_t key, uint64_t value);
// The items of a sample count beyond 32 bits: 43 the identifier, 36 the
// count (64-bit), 115 the largest count 0xFFFFFFFF (32-bit).
class tSampleCountDescription : public nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription {
 public:
  tSampleCountDescription(uint32_t attributeID, uint64_t samples, nQVTRAX100::tStatus2& status);
};
// 166 0x1347, 83 10390, a new line, 166 0x1300, 83 12522: an unclocked
// task with acquisition type 12522.
void addUnclockedSinglePointItems(nQVTRAX100::tStatus2Description& description, nQVTRAX100::tStatus2& status);

// The operation {id, code} added to the collector.
void addOperation(tControlOperationList& collector, uint32_t id, uint32_t code, nQVTRAX100::tStatus2& status);
// The operation {the manager's id, code}, only for settings the task
// accepted.
template <class T>
void addOperation(tControlOperationList& collector, const tSettingsManager<T>& manager, uint32_t code,
                  nQVTRAX100::tStatus2& status) {
  if (manager.isDeployed()) addOperation(collector, manager.runtimePrimitiveID, code, status);
}

// One trigger's filter line: the filter group its type selects is handed to
// the manager (not when filterOnlyWhenEnabled is set and both its switches
// are 0), the line of a trigger without type cleared (unless
// filterOnlyWhenEnabled is set); a type without a group is -50150 at line.
// digitalType is 10150 for a start or reference trigger, 10152 for a pause
// trigger; the analog type is the one beside it.
template <class tTrigger>
void specifyTriggerFilterLine(nQVKORAX100::iFilterLineManager& manager, tTrigger& trigger, int32_t digitalType,
                              uint32_t line, uint32_t filterOnlyWhenEnabled, const char* path, uint32_t reportLine,
                              nQVTRAX100::tStatus2& status) {
  nQVTRAX100::tStatus2 own;
  const int32_t type = trigger.triggerType.getValue(own);
  const int32_t analogType = digitalType == nQVTARNR100::nValues::kTriggerDigitalEdge
                                 ? nQVTARNR100::nValues::kTriggerAnalogEdge
                                 : nQVTARNR100::nValues::kTriggerAnalogLevel;
  tTriggerFilterGroup* group = nullptr;
  tTerminalAttribute* source = nullptr;
  if (own.isFatal()) {
  } else if (type == nQVTARNR100::nValues::kNone) {
    if (filterOnlyWhenEnabled == 0) manager.releaseLine(line, own);
  } else if (type == digitalType) {
    group = &trigger.filter;
    source = trigger.sourceAttribute;
  } else if (type == analogType) {
    group = &trigger.analogGroup.filter;
  } else if (type == nQVTARNR100::nValues::kTriggerAnalogWindow) {
    group = &trigger.windowGroup.filter;
  } else {
    nQVTARNR100::nQVKOALA_1_0::setStatus(own, nQVTARNR100::kStatusInternalError, path, reportLine);
  }
  if (group != nullptr) {
    const bool bothOff = group->filterEnable1.getValue(own) == 0 && group->filterEnable2.getValue(own) == 0;
    if (own.isNotFatal() && !(filterOnlyWhenEnabled != 0 && bothOff))
      manager.addSpecification(group->specification(source, line), own);
  }
  // Each trigger is reported on its own; the first report is kept.
  if (own.getCode() != 0 && (own.isFatal() ? status.isNotFatal() : status.isSuccess())) status = own;
}

// Makes the member's trigger expert on the terminal's name, reported at
// path and line (-50352 when the name cannot be copied); false, with the
// member empty and none of the trigger's attributes left in the map, once
// the status holds an error.
template <class tMember, class tDevice, class tAttributeMap>
bool makeTrigger(tMember& member, const nQVSTL100::tWString& terminal, nQVSWERVE000::iRoutingFactory& routingFactory,
                 nQVSWERVE000::iTerminalUtilities* terminalUtilities, tDevice* device, uint32_t analog,
                 tAttributeMap& attributeMap, const char* path, uint32_t line, nQVTRAX100::tStatus2& status) {
  using tTrigger = std::remove_reference_t<decltype(*member.get())>;
  if (status.isFatal()) return false;
  const tTriggerName name(terminal);
  if (name.allocationFailed()) {
    nQVTARNR100::nQVKOALA_1_0::setStatus(status, nQVTARNR100::kStatusMemoryFull, path, line);
    return false;
  }
  int32_t made = 0;
  const uint64_t mark = attributeMap.registrationMark();
  member.reset(nQVKEVA100::newObject<tTrigger>(&made, nullptr, routingFactory, terminalUtilities, device, analog, name,
                                               attributeMap, status));
  nQVTARNR100::nQVKOALA_1_0::setStatus(status, made, path, line);
  if (status.isFatal()) {
    attributeMap.unregisterSince(mark);
    member.reset();
    return false;
  }
  return true;
}

}  // namespace nQVTARNX100::nCDIOTiming
