/*
 * Decides which excitation option of the product's table a channel uses, and reports a request the
 * table cannot meet. initialize has to run first, since it finds the table through the product
 * record. chooseExcitation then narrows the table to the options allowed for the channel, matches
 * the requested source, unit and value against them, and leaves the result in mChosen, in the
 * effective value and in the interval sub-expert's linear correction. A successful choice is
 * remembered with its key and reused while key and attributes stay the same. crossCheckExcitation
 * runs after the choice and compares mChosen between channels through a pointer the caller carries
 * from one channel to the next.
 */
#include "module/ai/tAIExcitationSubExpert.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "module/ai/aiAttributeValues.h"
#include "module/ai/tAITerminalSubExpert.h"
#include "module/expertbase/attributes/attributeValues.h"
#include "module/runtime/constants/attributeIDs.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusDescriptions.h"
#include "platform/traxu/reportables.h"

namespace nQVTARNX100 {
namespace {

namespace nReportItems = nQVTARNR100::nReportItems;
namespace nValues = nQVTARNR100::nValues;

using nQVTARNR100::kStatusInternalError;
using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusValueOutOfRange;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTRAX100::tStatus2;

constexpr int32_t kStatusExcitationNotWritten = -201127;
constexpr int32_t kStatusExcitationsDiffer = -200257;
constexpr char kExcitationPath[] = "source/qvmfxx/ai/tAIExcitationSubExpert";

// Report lines.
constexpr uint32_t kLineVoltageOrCurrent = 139;
constexpr uint32_t kLineExcitationNotWritten = 304;
constexpr uint32_t kLineExcitationsDiffer = 369;
constexpr uint32_t kLineSourceKind = 451;
constexpr uint32_t kLineSource = 462;
constexpr uint32_t kLineUnitKind = 487;
constexpr uint32_t kLineVoltageOrCurrentAllowed = 502;
constexpr uint32_t kLineValue = 533;
constexpr uint32_t kLineAllowedSet = 560;

// These match the kind field of the table's options. kDefaultOption has kind 0, which is none of
// them, so it cannot be mistaken for a real choice.
constexpr uint32_t kKindInternal = 1;
constexpr uint32_t kKindExternal = 2;
constexpr uint32_t kKindNone = 3;
// An absolute margin, in the unit of the value compared, so that a request a rounding error away
// from a table value still meets it.
constexpr double kTolerance = 1e-9;

}  // namespace

// These three are recognised by address as well as by content: a threshold pointing to
// kDefaultOption counts as no threshold, and crossCheckExcitation compares option pointers.
const nQVTARNRLP100::tAIExcitationOption tAIExcitationSubExpert::kDefaultOption = {0, {0, 0, 1}};
const nQVTARNRLP100::tAIExcitationOption tAIExcitationSubExpert::kExternalOption = {2, {0, 0, 1}};
const nQVTARNRLP100::tAIExcitationOption tAIExcitationSubExpert::kNoneOption = {3, {0, 0, 1}};

tAIExcitationSubExpert::tAIExcitationSubExpert() noexcept
    : mSource(0x17F4),
      mValue(0x17F5),
      mValueOverride(0x1883),
      mVoltageOrCurrent(nQVTARNR100::nAttributes::kExcitationVoltageOrCurrent),
      mDCorAC(0x17FB),
      mBridgeExcitationSwitch(0x17FC) {}

// A product record that is null or has no AI capabilities leaves mExcitation null, which the later
// methods take as a front end without excitation options.
void tAIExcitationSubExpert::initialize(tMFXAttributeMap& map,
                                        const nQVTARNRLP100::tProductDescriptorRecord* productRecord,
                                        tStatus2& status) {
  if (status.isFatal()) return;
  mProduct = productRecord;
  const nQVTARNRLP100::tFrontEndCaps* frontEnd = productRecord != nullptr && productRecord->aiCaps != nullptr
                                                     ? productRecord->aiCaps->converter.frontEnd
                                                     : nullptr;
  mExcitation = frontEnd != nullptr ? frontEnd->excitation : nullptr;
  for (nQVQATA200::tAttributeBase* attribute : std::initializer_list<nQVQATA200::tAttributeBase*>{
           &mSource, &mValue, &mValueOverride, &mVoltageOrCurrent, &mDCorAC, &mBridgeExcitationSwitch}) {
    map.registerAttribute(attribute, status);
    if (status.isFatal()) return;
  }
}

// The same six attributes are listed in initialize, here and in _markVerified, and the lists must
// stay in step. One missing here could change without a new choice being made; one missing in
// _markVerified could keep this false and force a new choice on every call.
bool tAIExcitationSubExpert::_attributesVerified() const noexcept {
  return nAIValues::isVerified(mSource) && nAIValues::isVerified(mValue) && nAIValues::isVerified(mValueOverride) &&
         nAIValues::isVerified(mVoltageOrCurrent) && nAIValues::isVerified(mDCorAC) &&
         nAIValues::isVerified(mBridgeExcitationSwitch);
}

// Drops the remembered key before a new choice. If that choice fails, _markVerified is not
// reached, and a later call with the earlier key must not take the old result as still valid,
// since mChosen no longer holds it.
void tAIExcitationSubExpert::_startFresh() {
  mChosen = &kDefaultOption;
  mLastChoice = {};
}

void tAIExcitationSubExpert::chooseExcitation(uint32_t measurementClass, tAIIntervalSubExpert& interval,
                                              const nQVTARNRLP100::tAIChannelRecord& physicalChannelRecord,
                                              uint32_t measurementTypeIndex, tStatus2& status) {
  if (status.isFatal()) return;
  const tChoiceKey key{true, measurementClass, measurementTypeIndex, physicalChannelRecord.channelNumber,
                       physicalChannelRecord.negativeInput};
  // Nothing is written on this path: mChosen, the effective value and the linear correction stand
  // from the earlier call.
  if (_attributesVerified() && key == mLastChoice) return;
  _startFresh();
  const nQVTARNRLP100::tFrontEndCaps* frontEnd =
      mProduct != nullptr && mProduct->aiCaps != nullptr ? mProduct->aiCaps->converter.frontEnd : nullptr;
  const nQVTARNRLP100::tAICurrentInputRecord* current = frontEnd != nullptr ? frontEnd->currentInput : nullptr;
  // A current measurement on a front end with its own current input takes its correction from the
  // input's conversion factor, so the option table is not consulted even if there is one.
  if (current != nullptr && measurementClass == kMeasurementCurrent) {
    if (current->voltageFlag == 0) {
      interval.setLinearCorrection(1, current->conversionFactor, current->conversionFactor);
    } else {
      interval.setLinearCorrection(0, 0.0, 0.0);
    }
  } else if (mExcitation == nullptr || mExcitation->optionTable == nullptr) {
    interval.setLinearCorrection(0, 0.0, 0.0);
  } else {
    _chooseFromTable(measurementClass, interval, physicalChannelRecord, measurementTypeIndex, key, status);
    return;
  }
  // Reached by current inputs and by front ends without a table. Both end with the "none" option
  // and an effective value of zero, whatever was requested.
  mChosen = &kNoneOption;
  setEffectiveValue(mValue, 0.0, status);
  _markVerified(key);
}

void tAIExcitationSubExpert::_markVerified(const tChoiceKey& key) {
  mLastChoice = key;
  for (nQVQATA200::tAttributeBase* attribute : std::initializer_list<nQVQATA200::tAttributeBase*>{
           &mSource, &mValue, &mValueOverride, &mVoltageOrCurrent, &mDCorAC, &mBridgeExcitationSwitch}) {
    nAIValues::markVerified(*attribute);
  }
}

// Starts from every option in the table and lets each matching rule take one away. A rule with
// keyKind 1 and key 8, for example, removes its option for a channel whose negative input is 8.
// Both table lists end with a null pointer, and the result may be empty.
void tAIExcitationSubExpert::_collectAllowedOptions(tOptionSet& set,
                                                    const nQVTARNRLP100::tAIChannelRecord& physicalChannelRecord,
                                                    uint32_t measurementTypeIndex, tStatus2& status) const {
  set.clear();
  if (mExcitation == nullptr || mExcitation->optionTable == nullptr) return;
  const nQVTARNRLP100::tAIExcitationOptionTable& table = *mExcitation->optionTable;
  for (const nQVTARNRLP100::tAIExcitationOption* const* o = table.options; o != nullptr && *o != nullptr; ++o) {
    set.push_back(*o);
  }
  if (set.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kExcitationPath, kLineAllowedSet);
    set.clear();
    return;
  }
  // Ordered by identity, as the choice among equal values depends on it.
  std::sort(set.begin(), set.end(), std::less<const nQVTARNRLP100::tAIExcitationOption*>());
  for (const nQVTARNRLP100::tAIExcitationRule* const* r = table.rules; r != nullptr && *r != nullptr; ++r) {
    const nQVTARNRLP100::tAIExcitationRule& rule = **r;
    const int64_t key = rule.keyKind == 0   ? int64_t{physicalChannelRecord.channelNumber}
                        : rule.keyKind == 1 ? int64_t{physicalChannelRecord.negativeInput}
                                            : int64_t{measurementTypeIndex};
    if (key != rule.key) continue;
    // Compacts the set in place; the write position cannot overtake the read position. Removing B
    // from A, B, C writes A and C to the front and cuts the size to 2.
    const nQVTARNRLP100::tAIExcitationOption** kept = set.begin();
    for (const nQVTARNRLP100::tAIExcitationOption* option : set) {
      if (option != rule.option) *kept++ = option;
    }
    set.resize(static_cast<size_t>(kept - set.begin()));
  }
}

namespace {

// Returns the first match in the set's address order, or null when no option of that kind is
// allowed.
const nQVTARNRLP100::tAIExcitationOption* findKind(const tAIExcitationSubExpert::tOptionSet& set, uint32_t kind) {
  for (const nQVTARNRLP100::tAIExcitationOption* option : set) {
    if (option->kind == kind) return option;
  }
  return nullptr;
}

double valueOf(const nQVTARNRLP100::tAIExcitationOption& option) {
  return nQVTARNRLP100::tPhysicalValue::toDouble(option.value);
}

}  // namespace

// Settles unit, allowed options, upper limit, source and finally the option. Each error path
// returns before _markVerified, so the next call goes through the whole choice again and reports
// the error again.
void tAIExcitationSubExpert::_chooseFromTable(uint32_t measurementClass, tAIIntervalSubExpert& interval,
                                              const nQVTARNRLP100::tAIChannelRecord& physicalChannelRecord,
                                              uint32_t measurementTypeIndex, const tChoiceKey& key, tStatus2& status) {
  const uint32_t flag = measurementClass == kMeasurementResistive || measurementClass == kMeasurementBridge ? 1 : 0;
  const double requestedGain = mValue.getRequestedValue();
  // The value in use is not known yet, so the third argument just repeats the present gain; the
  // call near the end replaces both once an option is chosen.
  interval.setLinearCorrection(flag, requestedGain, interval.linearCorrectionGain());
  double v = requestedGain;
  const int32_t voltageOrCurrent = mVoltageOrCurrent.getRequestedValue();
  // Uses the unit codes of the option values, 1 for voltage and 2 for current, so the two can be
  // compared directly. 0 marks a request that is neither.
  const uint16_t unit = voltageOrCurrent == nValues::kVoltage ? 1 : voltageOrCurrent == nValues::kCurrent ? 2 : 0;
  if (unit == 0) {
    setStatus(status, kStatusInternalError, kExcitationPath, kLineVoltageOrCurrent);
    return;
  }
  tOptionSet allowed;
  _collectAllowedOptions(allowed, physicalChannelRecord, measurementTypeIndex, status);
  if (status.isFatal()) return;
  // With one option left and value state 0, that option's value replaces the request in the
  // search. requestedGain keeps the requested value for the correction below.
  if (allowed.size() == 1 && mValue.getValueState() == 0) v = valueOf(*allowed[0]);
  const nQVTARNRLP100::tAIExcitationOptionTable& table = *mExcitation->optionTable;
  // The table's own maximum for the unit takes precedence; without one, the largest value among
  // the allowed options is the limit.
  const nQVTARNRLP100::tAIExcitationMaximum* maximumRecord = unit == 1 ? table.voltageMaximum : table.currentMaximum;
  double maximum = 0.0;
  if (maximumRecord != nullptr && maximumRecord->hasMaximum != 0) {
    maximum = nQVTARNRLP100::tPhysicalValue::toDouble(maximumRecord->maximum);
  } else {
    for (const nQVTARNRLP100::tAIExcitationOption* option : allowed) {
      if (valueOf(*option) > maximum) maximum = valueOf(*option);
    }
  }

  const nQVTARNRLP100::tAIExcitationOption* chosen = nullptr;
  const int32_t source = mSource.getRequestedValue();
  const auto isInternalOfUnit = [&](const nQVTARNRLP100::tAIExcitationOption* o) {
    return o->kind == kKindInternal && o->value.unitCode == unit;
  };
  // An external or "none" request whose kind is not allowed matches no branch here and ends in the
  // last else, which reports the source. An external excitation keeps v as it is, because there is
  // no table value to round it to.
  if (source == nValues::kSourceExternal && findKind(allowed, kKindExternal) != nullptr) {
    chosen = findKind(allowed, kKindExternal);
  } else if (source == nValues::kNone && findKind(allowed, kKindNone) != nullptr) {
    chosen = findKind(allowed, kKindNone);
    v = 0.0;
  } else if (source == nValues::kSourceInternal) {
    bool anyInternal = false;
    for (const auto* o : allowed) anyInternal = anyInternal || isInternalOfUnit(o);
    // A channel left with just the "none" option may still ask for the internal source, provided
    // the value is zero; the next test then selects that option.
    const bool onlyNone = allowed.size() == 1 && allowed[0]->kind == kKindNone;
    if (!anyInternal && !onlyNone) {
      _reportVoltageOrCurrent(allowed, status);
      return;
    }
    // An internal source of zero is the same as no excitation, so it needs the "none" option to be
    // allowed.
    if (std::fabs(v) < kTolerance) {
      chosen = findKind(allowed, kKindNone);
      if (chosen == nullptr) {
        _reportValue(allowed, unit, status);
        return;
      }
      v = 0.0;
    } else if (v <= -kTolerance || v >= maximum + kTolerance) {
      _reportValue(allowed, unit, status);
      return;
    } else {
      // Requests normally round down to an available value, but currents from the threshold
      // upwards round up. With 2, 4 and 10 mA and a threshold of 4 mA, 5 mA becomes 10 mA while 3
      // mA becomes 2 mA. Among equal values the last in address order wins, in both searches.
      const nQVTARNRLP100::tAIExcitationOption* threshold = table.currentRoundUpThreshold;
      if (unit == 2 && threshold != nullptr && threshold != &kDefaultOption && v >= valueOf(*threshold) - kTolerance) {
        for (const auto* o : allowed) {
          if (isInternalOfUnit(o) && valueOf(*o) >= v - kTolerance &&
              (chosen == nullptr || valueOf(*o) <= valueOf(*chosen))) {
            chosen = o;
          }
        }
      }
      // Also the fallback when rounding up found nothing: if the maximum is 20 mA but the largest
      // option is 10 mA, a request of 15 mA gets 10 mA.
      if (chosen == nullptr) {
        for (const auto* o : allowed) {
          if (isInternalOfUnit(o) && valueOf(*o) <= v + kTolerance && valueOf(*o) >= 0.0 &&
              (chosen == nullptr || valueOf(*o) >= valueOf(*chosen))) {
            chosen = o;
          }
        }
      }
      // The request is above zero but below the smallest internal option, such as 1 mA where the
      // options begin at 2 mA.
      if (chosen == nullptr) {
        _reportValue(allowed, unit, status);
        return;
      }
      v = valueOf(*chosen);
    }
  } else {
    _reportSource(allowed, status);
    return;
  }
  mChosen = chosen;
  setEffectiveValue(mValue, v, status);
  // Concerns a switch explicitly set to 0 on a bridge measurement; an unset switch passes. mChosen
  // and the effective value are already written at this point, but the choice is not marked as
  // verified.
  if (measurementClass == kMeasurementBridge && nAIValues::isSet(mBridgeExcitationSwitch) &&
      mBridgeExcitationSwitch.getRequestedValue() == 0) {
    setStatus(status, kStatusExcitationNotWritten, kExcitationPath, kLineExcitationNotWritten);
    return;
  }
  // An override serves as both gains. Otherwise the correction gets the requested and the chosen
  // value: a bridge asking for 3.0 V where 2.5 V is the nearest option below passes 1, 3.0 and
  // 2.5.
  if (nAIValues::isSet(mValueOverride)) {
    const double override = mValueOverride.getValue(status);
    interval.setLinearCorrection(flag, override, override);
  } else {
    interval.setLinearCorrection(flag, requestedGain, v);
  }
  // Reading the override can fail, and a choice made with such a value must not be remembered.
  if (status.isFatal()) return;
  _markVerified(key);
}

// Turns the allowed options back into source values the user could have requested.
void tAIExcitationSubExpert::_reportSource(const tOptionSet& allowed, tStatus2& status) {
  nQVSTL100::tVector<int32_t> values;
  for (const auto* o : allowed) {
    if (o->kind == kKindInternal) {
      values.push_back(nValues::kSourceInternal);
    } else if (o->kind == kKindExternal) {
      values.push_back(nValues::kSourceExternal);
    } else if (o->kind == kKindNone) {
      // The "none" option allows two sources, because _chooseFromTable also selects it for an
      // internal source with a value of zero.
      values.push_back(nValues::kSourceInternal);
      values.push_back(nValues::kNone);
    } else {
      setStatus(status, kStatusInternalError, kExcitationPath, kLineSourceKind);
      return;
    }
  }
  _reportDiscrete<int32_t>(mSource.getRequestedValue(), mSource.id(), values, kLineSource, status);
}

void tAIExcitationSubExpert::_reportVoltageOrCurrent(const tOptionSet& allowed, tStatus2& status) {
  nQVSTL100::tVector<int32_t> values;
  for (const auto* o : allowed) {
    // External and "none" options are matched by kind alone, so they put no limit on voltage or
    // current.
    if (o->kind != kKindInternal) continue;
    if (o->value.unitCode == 1) {
      values.push_back(nValues::kVoltage);
    } else if (o->value.unitCode == 2) {
      values.push_back(nValues::kCurrent);
    } else {
      setStatus(status, kStatusInternalError, kExcitationPath, kLineUnitKind);
      return;
    }
  }
  _reportDiscrete<int32_t>(mVoltageOrCurrent.getRequestedValue(), mVoltageOrCurrent.id(), values,
                           kLineVoltageOrCurrentAllowed, status);
}

// Lists the values in the requested unit, plus zero where a "none" option of value zero is
// allowed, since a zero request selects that one.
void tAIExcitationSubExpert::_reportValue(const tOptionSet& allowed, uint16_t unit, tStatus2& status) {
  nQVSTL100::tVector<double> values;
  for (const auto* o : allowed) {
    if (o->kind == kKindInternal && o->value.unitCode == unit) {
      values.push_back(valueOf(*o));
    } else if (o->kind == kKindNone && o->value.unitCode == 1 && valueOf(*o) == 0.0) {
      values.push_back(0.0);
    }
  }
  _reportDiscrete<double>(mValue.getRequestedValue(), mValue.id(), values, kLineValue, status);
}

// Shared end of the three report methods. It sorts the caller's vector in place, and its first
// check covers the push_back calls the callers left unchecked.
template <class T>
void tAIExcitationSubExpert::_reportDiscrete(const T& requested, uint32_t id, nQVSTL100::tVector<T>& values,
                                             uint32_t line, tStatus2& status) {
  if (values.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kExcitationPath, kLineAllowedSet);
    return;
  }
  std::sort(values.begin(), values.end());
  // A separate status keeps a failure to build the description apart from the error being
  // reported. If building fails, a memory error without a description is reported instead.
  tStatus2 built;
  nQVTARNR100::nQVKOALA_1_0::tDiscreteRangeErrorDescription<T> description(requested, id, values, built);
  setStatus(status, built.isFatal() ? kStatusMemoryFull : kStatusValueOutOfRange, kExcitationPath, line,
            built.isFatal() ? nullptr : &description);
}

// The caller passes the same sharedOption for each channel and a nonzero isFirst for the first
// one, which stores its option there. chooseExcitation must have run for the channel before, as
// mChosen is what gets stored or compared.
void tAIExcitationSubExpert::crossCheckExcitation(uint32_t isFirst, const void*& sharedOption, tStatus2& status) {
  if (status.isFatal()) return;
  // With independent channels each one just stores its own option, and no comparison takes place.
  if (isFirst != 0 || (mExcitation != nullptr && mExcitation->independentChannels != 0)) {
    sharedOption = mChosen;
    return;
  }
  // Agreement is judged by address. The comparisons of kind, value and unit further down merely
  // select which attributes the description names.
  if (mExcitation == nullptr || sharedOption == mChosen) return;
  // Channels of a front end with one excitation for all must agree.
  const auto* shared = static_cast<const nQVTARNRLP100::tAIExcitationOption*>(sharedOption);
  tStatus2 built;
  nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription description;
  // A header, then one line per differing attribute: its identifier and
  // what this channel asked for.
  nQVTRAX100::tIntrinsicTypeReportable<uint32_t> header(0, built);
  description.addReportItem(nReportItems::kHeader, header, built);
  const auto addAttribute = [&](uint32_t id) {
    description.addNewline(built);
    nQVTRAX100::tPropertyIDReportable attribute(id, built);
    description.addReportItem(nReportItems::kAttribute, attribute, built);
  };
  // A null shared option counts as different in every respect, so source, value and unit are all
  // listed. The margin of 1e-7 is wider than kTolerance.
  if (shared == nullptr || shared->kind != mChosen->kind || std::fabs(valueOf(*shared) - valueOf(*mChosen)) >= 1e-7) {
    addAttribute(mSource.id());
    nQVTARNR100::nQVKOALA_1_0::addEnumValueReportItem(nReportItems::kAttributeValue, mSource.id(),
                                                      mSource.getRequestedValue(), description, built);
    addAttribute(mValue.id());
    nQVTARNR100::nQVKOALA_1_0::addDoubleValueReportItem(nReportItems::kAttributeValue, mValue.getRequestedValue(),
                                                        description, built);
  }
  if (shared == nullptr || shared->value.unitCode != mChosen->value.unitCode) {
    addAttribute(mVoltageOrCurrent.id());
    nQVTARNR100::nQVKOALA_1_0::addEnumValueReportItem(nReportItems::kAttributeValue, mVoltageOrCurrent.id(),
                                                      mVoltageOrCurrent.getRequestedValue(), description, built);
  }
  // The disagreement is reported even if the description could not be built; it then goes out
  // without one.
  setStatus(status, kStatusExcitationsDiffer, kExcitationPath, kLineExcitationsDiffer,
            built.isFatal() ? nullptr : &description);
}

}  // namespace nQVTARNX100
