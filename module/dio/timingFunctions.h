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
#include "module/expertbase/timing/tTimingExpert.h"
#include "module/expertbase/triggers/tTriggerExpert.h"
#include "module/expertbase/triggers/triggerFilterGroup.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "module/runtime/status/statusDescriptions.h"
#include "platform/kevau/memory.h"
#include "platform/korau/filterLines.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/qata/attributeInterfaces.h"

namespace nQVTARNX100::nCDIOTiming {

inline constexpr uint32_t kUSBTransferValue = 16;

// The product's bus type, kBusTypeNone without a bus descriptor.
uint32_t busTypeOf(const nQVTARNRLP100::tProductDescriptorRecord* product) noexcept;

// floor(timebase / (largest divisor x 4294967295)); 0 without divisors.
double minimumRate(const uint32_t* divisorsBegin, const uint32_t* divisorsEnd, double timebase) noexcept;

// The highest sample clock rate the timebase t gives below the onboard
// limit m: t / ceil(t / m - 1e-7), at most t / 2.
double maximumSampleClockRate(double t, double m) noexcept;

// The onboard sample clock limits the products with clocked digital I/O
// have: 1e6 on some, 1e7 on the others.  The data of most products do not
// say which of them is theirs (the limit is marked as not given).
inline constexpr double kPossibleOnboardRateLimits[] = {1e6, 1e7};

// The onboard sample clock limit of one direction that a verification runs
// with: the product's own, or, where its data do not give it, each limit
// the product may have.  Every step of a verification that reads the limit
// reads it through decide, giving what the step does under a limit.
// Without the product's own limit a step goes on only when it does the same
// under each possible limit; otherwise the verification is refused
// (-50150 at the caller's path and line), as it would depend on a value
// the data do not give.  A clocked task reads the limit throughout, so the
// timing experts refuse one at once (refusesClocked).
class tOnboardRateLimit {
 public:
  explicit tOnboardRateLimit(const nQVTARNRLP100::tGiven<double>& limit) noexcept
      : mGiven(limit.isGiven()), mValue(limit.value) {}

  bool isGiven() const noexcept { return mGiven; }
  // The limit a step that decide agreed on goes on with: the product's own,
  // else the first possible one (the step does the same under each).
  double value() const noexcept { return mGiven ? mValue : kPossibleOnboardRateLimits[0]; }

  // outcome = step(limit) for the product's limit; without it, step(limit)
  // of the first possible limit when every possible limit gives the same,
  // and false with -50150 recorded when they differ.
  template <class tStep, class tOutcome>
  bool decide(const tStep& step, tOutcome& outcome, const char* path, uint32_t line,
              nQVTRAX100::tStatus2& status) const {
    outcome = step(value());
    if (mGiven) return true;
    for (const double limit : kPossibleOnboardRateLimits) {
      if (!(step(limit) == outcome)) {
        nQVTARNR100::nQVKOALA_1_0::setStatus(status, nQVTARNR100::kStatusInternalError, path, line);
        return false;
      }
    }
    return true;
  }
  // A task of that sample timing type without the product's own limit:
  // -50150 unless the task is static (10390).
  bool refusesClocked(int32_t sampleTimingType, const char* path, uint32_t line, nQVTRAX100::tStatus2& status) const {
    if (mGiven || sampleTimingType == nQVTARNR100::nValues::kSampleTimingOnDemand) return false;
    nQVTARNR100::nQVKOALA_1_0::setStatus(status, nQVTARNR100::kStatusInternalError, path, line);
    return true;
  }

 private:
  bool mGiven;
  double mValue;
};

// What the maximum-rate check reports for a rate: with an external sample
// clock, -200332 above the external limit, else the warning 200036 above
// the onboard limit (only on a clean status), both naming the external
// limit; with the onboard clock, -200332 above the onboard limit, naming it.
// Code 0: nothing.
struct tRateLimitReport {
  int32_t code = 0;
  uint32_t line = 0;
  double limit = 0.0;
  bool operator==(const tRateLimitReport&) const = default;
};
// The lines an expert reports the three cases at.
struct tRateLimitLines {
  uint32_t externalAboveExternal;
  uint32_t externalAboveOnboard;
  uint32_t onboardAboveOnboard;
};
tRateLimitReport maximumRateReport(double rate, bool externalClock, double external, double onboard, bool clean,
                                   const tRateLimitLines& lines) noexcept;

// Narrows an expert's divisor cursors so that the start delay's rate stays
// within the onboard limit; the divisor chosen is the first one left.
// Without the product's limit it goes on only when each possible limit
// chooses the same divisor (-50150 at the path and line otherwise).
void narrowDivisorsForDelay(tTimingExpert& expert, const tOnboardRateLimit& limit, const f64k& delayRate,
                            double masterTimebaseRate, const uint32_t*& low, const uint32_t*& high, const char* path,
                            uint32_t line, nQVTRAX100::tStatus2& status);

// The retrieval of the maximum sample clock rate 0x22C8 of one direction,
// which follows the onboard limit: a product whose data do not give the
// limit has no such rate, and a read of it is refused (-50150 at the
// expert's path and line).  It reads the expert's product when the
// attribute is read.  It lives inside its expert; tHeapObject keeps its
// deleting destructor off the global operator delete.
class tMaximumRateRetrieval final : public nQVQATA200::iAttributeRetrievalStrategy, public nQVKEVA100::tHeapObject {
 public:
  tMaximumRateRetrieval(const nQVTARNRLP100::tProductDescriptorRecord* const& product,
                        nQVTARNRLP100::tGiven<double> nQVTARNRLP100::tLimitsBlock::*limit, const char* path,
                        uint32_t line) noexcept
      : mProduct(product), mLimit(limit), mPath(path), mLine(line) {}
  ~tMaximumRateRetrieval() override;
  void retrieve(nQVQATA200::iAttribute& attribute, nQVTRAX100::tStatus2& status) override;

 private:
  const nQVTARNRLP100::tProductDescriptorRecord* const& mProduct;
  nQVTARNRLP100::tGiven<double> nQVTARNRLP100::tLimitsBlock::*mLimit;
  const char* mPath;
  uint32_t mLine;
};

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
