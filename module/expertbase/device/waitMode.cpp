/*
 * Settles a task's wait mode at commit: it defaults the mode when none is set, refuses modes that
 * the buffering or the transfer rules out, and hands the others to the DMA expert as a strategy,
 * with a timeout for sleep. commitWaitMode drives this from two records, a rule with the
 * identifiers, error codes and policies, and a task with the current values. The two strategy
 * classes give input and output DMA experts one interface, so the decision is written once.
 */
#include "module/expertbase/device/waitMode.h"
#include "module/runtime/constants/attributeIDs.h"

#include <cmath>

#include "module/expertbase/attributes/attributeValues.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusDescriptions.h"

namespace nReportItems = nQVTARNR100::nReportItems;
namespace nValues = nQVTARNR100::nValues;

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTARNR100::nQVKOALA_1_0::tConflictingAttributesStatusDescription;
using nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription;
using nQVTRAX100::tStatus2;

// The DMA expert's strategy of a wait mode; 0 for a mode it has none for.
constexpr uint32_t kStrategyPoll = 4;
constexpr uint32_t kStrategyYield = 2;
constexpr uint32_t kStrategySleep = 3;

void addEnumValue(tGenericStatusDescription& description, int32_t key, uint32_t attributeID, int32_t value) {
  nQVTARNR100::nQVKOALA_1_0::addEnumValueReportItem(key, attributeID, value, description, description.itemStatus);
}

// An attribute with its 64-bit value: the property identifier, then the value.
void addU64Attribute(tGenericStatusDescription& description, uint32_t attributeID, uint64_t value) {
  nQVTRAX100::tPropertyIDReportable property(attributeID, description.itemStatus);
  description.addReportItem(nReportItems::kProperty, property, description.itemStatus);
  nQVTRAX100::tIntrinsicTypeReportable<uint64_t> reportable(value, description.itemStatus);
  description.addReportItem(nReportItems::kAttributeValue, reportable, description.itemStatus);
}

// Reports the refusal in one of two forms chosen by the rule: the rejected value with its allowed
// alternatives, or a list of the attributes that conflict. The caller has already decided that the
// mode is refused.
void refuseUnbuffered(const tWaitModeRule& rule, const tWaitModeTask& task, int32_t mode, tStatus2& status) {
  if (rule.unbufferedRefusal == tUnbufferedWaitRefusal::kIntervalOnly) {
    // The wait mode with its value and the modes a task without a buffer
    // may have, then what makes the task unbuffered: its timing type, its
    // transfer mechanism and its buffer size.
    tGenericStatusDescription description;
    addEnumValue(description, nReportItems::kValue, rule.waitModeID, mode);
    for (const int32_t allowed : {nValues::kWaitModeBlock, nValues::kWaitModePoll, nValues::kWaitModeYield}) {
      addEnumValue(description, nReportItems::kAllowedEnumValues, rule.waitModeID, allowed);
    }
    description.addEnumAttribute(nQVTARNR100::nAttributes::kSampleTimingType, task.timing->sampleTimingType(status));
    description.addEnumAttribute(rule.mechanismID, task.mechanism);
    addU64Attribute(description, rule.bufferSizeID, task.bufferSize);
    // Reading the sample timing type can fail. That error then stands, and the refusal is not
    // reported on top of it.
    if (status.isFatal()) return;
    setStatus(status, rule.unbufferedCode, rule.path, rule.unbufferedLine, &description);
    return;
  }
  tConflictingAttributesStatusDescription description;
  description.addConflictingEnumAttribute(rule.waitModeID, mode);
  description.addConflictingEnumAttribute(nQVTARNR100::nAttributes::kSampleTimingType,
                                          task.timing->sampleTimingType(status));
  description.addConflictingEnumAttribute(nQVTARNR100::nAttributes::kAcquisitionType,
                                          task.timing->acquisitionType(status));
  description.addConflictingU64Attribute(rule.bufferSizeID, task.bufferSize);
  description.addConflictingEnumAttribute(rule.mechanismID, task.mechanism);
  setStatus(status, rule.unbufferedCode, rule.path, rule.unbufferedLine, &description);
}

}  // namespace

void tInputDMAWaitStrategy::setWaitStrategy(uint32_t strategy, tStatus2& status) {
  mExpert.setWaitStrategy(strategy, status);
}
void tInputDMAWaitStrategy::setWaitTimeout(uint32_t milliseconds, tStatus2& status) {
  mExpert.setWaitTimeout(milliseconds, status);
}

// The output expert has other method names for the same two settings; the strategy number and the
// milliseconds pass through unchanged.
void tOutputDMAWaitStrategy::setWaitStrategy(uint32_t strategy, tStatus2& status) {
  mExpert.setWaitModeCode(strategy, status);
}
void tOutputDMAWaitStrategy::setWaitTimeout(uint32_t milliseconds, tStatus2& status) {
  mExpert.setWaitTime(milliseconds, status);
}

// Drops the fraction and clamps to the range of uint32_t: 0.0015 s gives 1, 0.0005 s gives 0, and
// 5,000,000 s gives 0xFFFFFFFF. Negative and NaN input gives 0. The tests must come before the
// cast, because converting an out-of-range double to an unsigned integer is undefined.
uint32_t saturatingMilliseconds(double seconds, tStatus2&) {
  const double milliseconds = std::trunc(seconds * 1000.0);
  if (milliseconds <= 0.0 || std::isnan(milliseconds)) return 0;
  if (milliseconds >= 4294967295.0) return 0xFFFFFFFFu;
  return static_cast<uint32_t>(milliseconds);
}

void commitWaitMode(const tWaitModeRule& rule, const tWaitModeTask& task, tStatus2& status) {
  if (status.isFatal()) return;
  // Converted before the mode is looked at, so an error from the conversion stops the commit even
  // for a mode that uses no timeout.
  const uint32_t intervalMs = rule.milliseconds(task.requestedInterval, status);
  if (status.isFatal()) return;
  nQVQATA200::tAttributeEnum<nQVVTXA100::tWaitMode>& waitMode = *task.waitMode;
  const uint32_t state = waitMode.getValueState();
  // Under driverValueIsSet any nonzero value state counts as a chosen mode; otherwise only a value
  // set by the application does.
  const bool set = rule.driverValueIsSet ? state != 0 : state == nQVQATA200::kValueStateApplication;
  const bool dmaStrategy = task.usbTransfer && task.dmaWait && task.strategy != nullptr;
  // With no mode chosen, sleep becomes the effective value. An unbuffered task gets it only if the
  // rule asks for it, and its DMA strategy is left alone.
  if (!set) {
    if (!task.buffered && !rule.defaultWhenUnbuffered) return;
    if (task.buffered && dmaStrategy) {
      task.strategy->setWaitStrategy(kStrategySleep, status);
      task.strategy->setWaitTimeout(intervalMs, status);
    }
    setEffectiveValue<int32_t>(waitMode, nValues::kWaitModeSleep, status);
    return;
  }
  const int32_t mode = waitMode.getValue(status);
  if (status.isFatal()) return;
  if (!task.buffered) {
    // Sleep is refused for an unbuffered task under either policy, while kAnySetMode refuses every
    // other set mode too. A mode that passes returns below without setting a strategy.
    if (rule.unbufferedRefusal == tUnbufferedWaitRefusal::kAnySetMode || mode == nValues::kWaitModeSleep) {
      refuseUnbuffered(rule, task, mode, status);
    }
    return;
  }
  if (!task.usbTransfer) return;
  // This test precedes the dmaStrategy check so that block is refused even when there is no
  // strategy object to configure.
  if (mode == nValues::kWaitModeBlock) {
    tConflictingAttributesStatusDescription description;
    description.addConflictingEnumAttribute(rule.waitModeID, mode);
    description.addConflictingEnumAttribute(nQVTARNR100::nAttributes::kSampleTimingType,
                                            task.timing->sampleTimingType(status));
    description.addConflictingEnumAttribute(rule.mechanismID, task.mechanism);
    description.addConflictingU64Attribute(rule.bufferSizeID, task.bufferSize);
    setStatus(status, rule.bufferedCode, rule.path, rule.bufferedLine, &description);
    return;
  }
  if (!dmaStrategy) return;
  const uint32_t strategy = mode == nValues::kWaitModePoll    ? kStrategyPoll
                            : mode == nValues::kWaitModeYield ? kStrategyYield
                            : mode == nValues::kWaitModeSleep ? kStrategySleep
                                                              : 0;
  // A mode without a strategy leaves the expert's setting untouched. Only sleep adds a timeout: if
  // the rule converts with saturatingMilliseconds, an interval of 0.25 s arrives as strategy 3,
  // then timeout 250.
  if (strategy != 0) task.strategy->setWaitStrategy(strategy, status);
  if (mode == nValues::kWaitModeSleep) task.strategy->setWaitTimeout(intervalMs, status);
}

}  // namespace nQVTARNX100
