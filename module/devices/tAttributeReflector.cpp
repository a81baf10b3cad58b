#include "module/devices/tAttributeReflector.h"

#include <algorithm>

#include "module/expertbase/caps/tAIFrontEndIntervalConstraintAlgorithm.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "platform/vtxfu/peva/tListValue.h"

namespace nQVTARNR100 {

QV_REGISTER_CLASS(nQVTARNR100::tAttributeReflector, "nQVTARNR100::tAttributeReflector", QV_MODULE_BASES(),
                  QV_PLATFORM_BASES(nQVHOBB100::iDeviceAttributes));

namespace {

using nQVTARNRLP100::tProductDescriptorRecord;
using nQVTRAX100::tStatus2;

constexpr char kPath[] = "source\\qvmfxr\\tAttributeReflector";

// Lines of the reports.
constexpr uint32_t kLineNotHandled = 207;
constexpr uint32_t kLineNoTimingASIC = 934;
constexpr uint32_t kLineNoFrontEndRules = 1333;
constexpr uint32_t kLineNoAIChannel = 1726;
constexpr uint32_t kLineNoAOChannel = 1750;
constexpr uint32_t kLineNoDigitalChannel = 1833;
constexpr uint32_t kLineDigitalUsageMissing = 1869;
constexpr uint32_t kLineNoClockedUsage = 1954;
constexpr uint32_t kLineNoDigitalPort = 1973;
constexpr uint32_t kLineNotAPortWithUsage = 1989;

// Terminal configurations and usages of the channel records.
constexpr uint32_t kTerminalConfigurationEnd = 5;
constexpr uint32_t kUsageEnd = 41;
constexpr uint32_t kUsageClockedInput = 39;
constexpr uint32_t kUsageClockedOutput = 40;

void report(tStatus2& status, int32_t code, uint32_t line) { nQVKOALA_1_0::setStatus(status, code, kPath, line); }

void notSupported(tStatus2& status, uint32_t line) { report(status, kStatusAttributeNotSupported, line); }

template <class T>
void write(nQVPEVA100::iValue& value, T v, tStatus2& status) {
  value.assign(nQVPEVA100::tValue<T>(v), status);
}

// A list built as far as its allocations allow, then written.
template <class E>
struct tList {
  nQVPEVA100::tListValue<E> list;
  bool failed = false;
  void add(const E& e) {
    if (!failed && !list.append(e)) failed = true;
  }
  void writeTo(nQVPEVA100::iValue& value, tStatus2& status) {
    if (failed) report(status, kStatusMemoryFull, __LINE__);
    value.assign(list, status);
  }
};

bool equalNames(const char16_t* a, const nQVVTXS100::tCaseInsensitiveBasicString& b) {
  if (a == nullptr) return false;
  const char16_t* aEnd = a;
  while (*aEnd != u'\0') ++aEnd;
  return nQVVTXS100::tLocaleConsideringWideStringComparitor::compare(a, aEnd, b.c_str(), b.c_str() + b.size()) == 0;
}

bool listHolds(const uint32_t* list, uint32_t end, uint32_t code) {
  for (; list != nullptr && *list != end; ++list) {
    if (*list == code) return true;
  }
  return false;
}

template <class R>
const R* findNamed(const R* const* list, const nQVVTXS100::tCaseInsensitiveBasicString& name) {
  for (; list != nullptr && *list != nullptr; ++list) {
    if (equalNames((*list)->name, name)) return *list;
  }
  return nullptr;
}

// The base rate over a divisor, when the timebase is there and the divisor
// is given and not 0.
bool rateOver(const tProductDescriptorRecord& r, const nQVTARNRLP100::tGiven<uint32_t>& divisor, double& rate) {
  if (r.timebaseCaps == nullptr || !divisor.isGiven() || divisor.value == 0) return false;
  rate = r.timebaseCaps->masterTimebaseRate / divisor.value;
  return true;
}

// ---- the request being answered --------------------------------------------

struct tRequest {
  const tProductDescriptorRecord& r;
  nQVVTXA100::tAttributeID id;
  const nQVVTXS100::tCaseInsensitiveBasicString& name;
  nQVPEVA100::iValue& value;
  tStatus2& status;

  const nQVTARNRLP100::tPhysicalChannelDescriptor* channels() const { return r.physicalChannelDescriptor; }
};

// ---- timebase, bus and product data -------------------------------------------

// True when the identifier belongs here (then it is answered or refused).
bool answerProductAttribute(tRequest& q) {
  const nQVTARNRLP100::tTimebaseCaps* tb = q.r.timebaseCaps;
  switch (q.id) {
    case 9020:
      if (q.r.busDescriptor == nullptr) return notSupported(q.status, kLineNotHandled), true;
      write<uint32_t>(q.value, q.r.busDescriptor->busValue, q.status);
      return true;
    case 10628: {
      const bool extension =
          q.r.aiCaps != nullptr && q.r.aiCaps->extensionBlock.isGiven() && q.r.aiCaps->extensionBlock.value != nullptr;
      write<uint32_t>(q.value, extension ? 1 : 0, q.status);
      return true;
    }
    case 10629: {
      const auto* d = q.channels();
      const bool routable = d != nullptr && d->routableRegistrarClassName != nullptr &&
                            d->routableRegistrarClassName[0] != '\0' && q.r.studentDeviceBlock == nullptr;
      write<uint32_t>(q.value, routable ? 1 : 0, q.status);
      return true;
    }
    case 10739:  // the divisors are named when the names are given
      if (tb == nullptr) return notSupported(q.status, kLineNotHandled), true;
      write<uint32_t>(q.value, tb->timebaseNames != nullptr ? 1 : 0, q.status);
      return true;
    case 10740: {
      if (tb != nullptr && tb->timebaseNames != nullptr && tb->timebaseDivisors != nullptr) {
        static constexpr char16_t kMaster[] = u"MasterTimebase";
        for (uint32_t i = 0; tb->timebaseDivisors[i] != 0 && tb->timebaseNames[i] != nullptr; ++i) {
          if (std::u16string_view(tb->timebaseNames[i]) == kMaster) {
            write<double>(q.value, tb->masterTimebaseRate / tb->timebaseDivisors[i], q.status);
            return true;
          }
        }
      }
      notSupported(q.status, kLineNotHandled);
      return true;
    }
    case 10741:  // a second rate exists when it is given (not 0)
      if (tb == nullptr) return notSupported(q.status, kLineNotHandled), true;
      write<uint32_t>(q.value, tb->secondRate != 0.0 ? 1 : 0, q.status);
      return true;
    case 10742:
      if (tb == nullptr || tb->secondRate == 0.0) return notSupported(q.status, kLineNotHandled), true;
      write<double>(q.value, tb->secondRate, q.status);
      return true;
    case 10743:
      if (tb == nullptr) return notSupported(q.status, kLineNotHandled), true;
      write<uint32_t>(q.value, 0, q.status);
      return true;
    case 12319:
      write<uint32_t>(q.value, 0, q.status);
      return true;
    default:
      return false;
  }
}

// ---- analog input ----------------------------------------------------------------

const nQVTARNRLP100::tAIChannelRecord* namedAIChannel(tRequest& q) {
  const auto* d = q.channels();
  const nQVTARNRLP100::tAIChannelRecord* found = nullptr;
  if (d != nullptr) {
    found = findNamed(d->aiChannels, q.name);
    if (found == nullptr) found = findNamed(d->internalSensorChannels, q.name);
    if (found == nullptr) found = findNamed(d->internalCalibrationChannels, q.name);
  }
  if (found == nullptr) notSupported(q.status, kLineNoAIChannel);
  return found;
}

// The front-end intervals and their rules, when the product states rules.
const nQVTARNRLP100::tFrontEndIntervalCaps* frontEndRules(const nQVTARNRLP100::tAICaps& ai) {
  const nQVTARNRLP100::tFrontEndCaps* frontEnd = ai.converter.frontEnd;
  const nQVTARNRLP100::tFrontEndIntervalCaps* table = frontEnd != nullptr ? frontEnd->constraintTable : nullptr;
  if (table == nullptr || table->rules == nullptr || table->rules[0] == nullptr) return nullptr;
  return table;
}

// The ranges a channel may take: the front-end intervals narrowed by the
// rules for the channel's two input numbers.
void channelRanges(const nQVTARNRLP100::tFrontEndIntervalCaps& rules, const nQVTARNRLP100::tAIChannelRecord& channel,
                   nQVTARNRLP100::tAIFrontEndIntervalConstraintAlgorithm& algorithm, tStatus2& status) {
  algorithm.capabilities = &rules;
  algorithm.name = u"_external_channel";
  algorithm.s0 = 4;
  algorithm.s1 = channel.channelNumber;
  algorithm.s2 = channel.negativeInput;
  algorithm.s3 = 5;
  algorithm.s4 = 41;
  algorithm.computeAllowedIntervals(nQVBRISK000::tStatusRef::forStatus2(status));
}

bool usedByAnAIChannel(const tProductDescriptorRecord& r, uint32_t usage) {
  const auto* d = r.physicalChannelDescriptor;
  for (const auto* const* c = d != nullptr ? d->aiChannels : nullptr; c != nullptr && *c != nullptr; ++c) {
    if (listHolds((*c)->usageIndexes, kUsageEnd, usage)) return true;
  }
  return false;
}

// The unit's limits that clamp its range ends, when the product has them.
bool unitLimits(const nQVTARNRLP100::tFrontEndCaps& frontEnd, uint32_t unit, double& low, double& high) {
  switch (unit) {
    case 1:
      low = frontEnd.minimumInput;
      high = frontEnd.maximumInput;
      return true;
    case 2:
      if (frontEnd.currentInput == nullptr) return false;
      low = frontEnd.currentInput->minimum;
      high = frontEnd.currentInput->maximum;
      return true;
    case 5:
      if (frontEnd.resistance == nullptr) return false;
      low = frontEnd.resistance->minimum;
      high = frontEnd.resistance->maximum;
      return true;
    default:
      return false;
  }
}

// The ranges of one unit over every AI channel, each range once: those
// whose low end is not negative first, then those with a negative low end,
// narrowest first within each, as low and high ends.
void writeAIRangeList(tRequest& q, uint32_t unit) {
  const nQVTARNRLP100::tAICaps& ai = *q.r.aiCaps;
  const nQVTARNRLP100::tFrontEndIntervalCaps* rules = frontEndRules(ai);
  if (rules == nullptr) {
    report(q.status, kStatusNullName, kLineNoFrontEndRules);
    return;
  }
  nQVSTL100::tVector<const nQVTARNRLP100::tInterval*> collected;
  bool failed = false;
  const auto* d = q.channels();
  for (const auto* const* c = d != nullptr ? d->aiChannels : nullptr;
       c != nullptr && *c != nullptr && q.status.isNotFatal() && !failed; ++c) {
    nQVTARNRLP100::tAIFrontEndIntervalConstraintAlgorithm algorithm;
    channelRanges(*rules, **c, algorithm, q.status);
    for (const nQVTARNRLP100::tInterval* range : algorithm.allowed) {
      if (range == nullptr || range->high.unitCode != unit) continue;
      if (std::find(collected.begin(), collected.end(), range) != collected.end()) continue;
      if (!collected.push_back(range)) failed = true;
    }
  }
  if (q.status.isFatal()) return;
  const nQVTARNRLP100::tSpanCriterion criterion{0.0, 1e-15, unit};
  // A stable insertion sort (the lists are short, and it needs no memory),
  // then the reverse order.
  for (size_t i = 1; i < collected.size(); ++i) {
    const nQVTARNRLP100::tInterval* moving = collected[i];
    size_t j = i;
    for (; j > 0 && nQVTARNRLP100::lessBipolarFirst(criterion, moving, collected[j - 1]); --j) {
      collected[j] = collected[j - 1];
    }
    collected[j] = moving;
  }
  std::reverse(collected.begin(), collected.end());
  double lowLimit = 0.0;
  double highLimit = 0.0;
  const bool clamp = unitLimits(*ai.converter.frontEnd, unit, lowLimit, highLimit);
  tList<double> list;
  list.failed = failed;
  for (const nQVTARNRLP100::tInterval* range : collected) {
    double low = nQVTARNRLP100::tPhysicalValue::toDouble(range->low);
    double high = nQVTARNRLP100::tPhysicalValue::toDouble(range->high);
    if (clamp) {
      low = std::max(low, lowLimit);
      high = std::min(high, highLimit);
    }
    list.add(low);
    list.add(high);
  }
  list.writeTo(q.value, q.status);
}

// The high (or low) ends of the named AI channel's ranges, in the order
// the rules leave them, unfiltered.
void writeNamedChannelEnds(tRequest& q, bool highEnds) {
  const nQVTARNRLP100::tAIChannelRecord* channel = namedAIChannel(q);
  if (channel == nullptr) return;
  tList<double> list;
  if (const nQVTARNRLP100::tFrontEndIntervalCaps* rules = frontEndRules(*q.r.aiCaps)) {
    nQVTARNRLP100::tAIFrontEndIntervalConstraintAlgorithm algorithm;
    channelRanges(*rules, *channel, algorithm, q.status);
    if (q.status.isFatal()) return;
    for (const nQVTARNRLP100::tInterval* range : algorithm.allowed) {
      if (range != nullptr) list.add(nQVTARNRLP100::tPhysicalValue::toDouble(highEnds ? range->high : range->low));
    }
  }
  list.writeTo(q.value, q.status);
}

const nQVTARNRLP100::tExtraCapsListEntry* auxiliaryListEntry(const tProductDescriptorRecord& r) {
  if (r.extraCaps == nullptr || !r.extraCaps->listEntry.isGiven()) return nullptr;
  return r.extraCaps->listEntry.value;
}

bool answerAIAttribute(tRequest& q) {
  const nQVTARNRLP100::tAICaps& ai = *q.r.aiCaps;
  const nQVTARNRLP100::tTimebaseCaps* tb = q.r.timebaseCaps;
  const nQVTARNRLP100::tFrontEndADCRecord* adc = ai.converter.frontEndADC;
  const uint32_t converters = ai.calibrationRecordCount.isGiven() ? ai.calibrationRecordCount.value : 1;
  double rate = 0.0;
  switch (q.id) {
    case 9016: {
      const auto* entry = auxiliaryListEntry(q.r);
      if (entry == nullptr || entry->values == nullptr) return false;
      tList<double> list;
      for (const double* v = entry->values; *v != 0.0; ++v) list.add(*v);
      list.writeTo(q.value, q.status);
      return true;
    }
    case 9017:  // the sample memory in samples
      if (!ai.fifo.fifoDepth.isGiven() || ai.fifo.bytesPerSample == 0) return false;
      write<double>(q.value, static_cast<double>(ai.fifo.fifoDepth.value / ai.fifo.bytesPerSample), q.status);
      return true;
    case 9018:
      write<uint32_t>(q.value, q.r.studentDeviceBlock != nullptr ? 1 : 0, q.status);
      return true;
    case 9019:
      tList<nQVVTXS100::tCaseInsensitiveBasicString>().writeTo(q.value, q.status);
      return true;
    case 9021:
      write<double>(q.value, 0.0, q.status);
      if (rateOver(q.r, ai.converter.singleChannelConvertTicks, rate)) write<double>(q.value, rate, q.status);
      return true;
    case 9025:
      write<int32_t>(q.value, 0, q.status);
      if (tb != nullptr && adc != nullptr) write<int32_t>(q.value, static_cast<int32_t>(adc->resolutionBits), q.status);
      return true;
    case 9026: {
      const nQVTARNRLP100::tAIChannelRecord* channel = namedAIChannel(q);
      if (channel == nullptr) return true;
      tList<int32_t> list;
      static constexpr struct {
        uint32_t configuration;
        int32_t code;
      } kConfigurations[] = {{2, nValues::kTerminalReferencedSingleEnded},
                             {3, nValues::kTerminalNonReferencedSingleEnded},
                             {0, nValues::kTerminalDifferential},
                             {1, nValues::kTerminalPseudoDifferential}};
      for (const auto& c : kConfigurations) {
        if (listHolds(channel->terminalConfigurationIndexes, kTerminalConfigurationEnd, c.configuration)) {
          list.add(c.code);
        }
      }
      list.writeTo(q.value, q.status);
      return true;
    }
    case 9038: {
      const auto* entry = auxiliaryListEntry(q.r);
      if (entry == nullptr || entry->value == 0.0) return false;
      write<double>(q.value, entry->value, q.status);
      return true;
    }
    case 9043: {
      tList<int32_t> list;
      if (ai.transferFlags.isGiven() && ai.transferFlags.value != nullptr) {
        const uint8_t* flags = ai.transferFlags.value;
        const bool usb = q.r.busDescriptor != nullptr && q.r.busDescriptor->busType == nQVTARNRLP100::kBusTypeUSB;
        if (flags[0] != 0) list.add(usb ? nValues::kTransferMechanismUSBBulk : nValues::kTransferMechanismDMA);
        if (flags[8] != 0) list.add(nValues::kTransferMechanismInterrupts);
        if (flags[9] != 0) list.add(nValues::kTransferMechanismProgrammedIO);
      }
      list.writeTo(q.value, q.status);
      return true;
    }
    case 10630: {
      tList<int32_t> list;
      static constexpr struct {
        uint32_t flag;
        int32_t code;
      } kUsages[] = {{2, 12489}, {1, 12490}, {0, 12491}};
      for (const auto& u : kUsages) {
        if (ai.triggerUsageFlags[u.flag].isGiven() && ai.triggerUsageFlags[u.flag].value != 0) list.add(u.code);
      }
      list.writeTo(q.value, q.status);
      return true;
    }
    case 10636:
      if (!rateOver(q.r, ai.converter.singleChannelConvertTicks, rate)) return false;
      write<double>(q.value, rate, q.status);
      return true;
    case 10637:
      if (!rateOver(q.r, ai.converter.multiChannelConvertTicks, rate)) return false;
      write<double>(q.value, rate, q.status);
      return true;
    case 10638: {
      if (tb == nullptr || ai.timing.sampleClockDivisorMaximum == 0) return false;
      rate = tb->masterTimebaseRate / ai.timing.sampleClockDivisorMaximum;
      if (converters > 1 && adc != nullptr && adc->maximumDivisor.isGiven() && adc->maximumDivisor.value != 0) {
        const double converterRate = tb->masterTimebaseRate / adc->maximumDivisor.value;
        if (converterRate > rate) rate = converterRate;
      }
      write<double>(q.value, rate, q.status);
      return true;
    }
    case 10639:
      write<uint32_t>(q.value, converters > 1 ? 1 : 0, q.status);
      return true;
    case 9022:
    case 9023:
      writeNamedChannelEnds(q, q.id == 9022);
      return true;
    case 10640:
    case 10641:
    case 10774:
    case 12240: {
      const uint32_t usage = q.id == 10640 ? 8 : (q.id == 10641 ? 0 : (q.id == 10774 ? 10 : 18));
      if (!usedByAnAIChannel(q.r, usage)) return false;
      writeAIRangeList(q, q.id == 10640 ? 1 : (q.id == 10641 ? 2 : 65534));
      return true;
    }
    case 10773:
      if (!usedByAnAIChannel(q.r, 2) || ai.converter.frontEnd == nullptr ||
          ai.converter.frontEnd->resistance == nullptr) {
        return false;
      }
      writeAIRangeList(q, 5);
      return true;
    case 12252: {
      tList<int32_t> list;
      list.add(nValues::kAcquisitionFinite);
      list.add(nValues::kAcquisitionContinuous);
      if (ai.extraUsage.isGiven() && ai.extraUsage.value != 0) list.add(nValues::kAcquisitionHardwareTimedSinglePoint);
      list.writeTo(q.value, q.status);
      return true;
    }
    default:
      return false;
  }
}

// ---- analog output ----------------------------------------------------------------

template <class T>
bool isSet(const nQVTARNRLP100::tGiven<T>& flag) {
  return flag.isGiven() && flag.value != 0;
}

bool usedByAnAOChannel(const tProductDescriptorRecord& r, uint32_t usage) {
  const auto* d = r.physicalChannelDescriptor;
  for (const auto* const* c = d != nullptr ? d->aoChannels : nullptr; c != nullptr && *c != nullptr; ++c) {
    if (listHolds((*c)->usageIndexes, kUsageEnd, usage)) return true;
  }
  return false;
}

// The high (or low) end of the output range: bipolar when the product has
// it, else unipolar when it has that.
bool outputRangeEnd(const nQVTARNRLP100::tAOCaps& ao, bool high, double& end) {
  const nQVTARNRLP100::tGiven<double>& bipolarEnd = high ? ao.bipolarHigh : ao.bipolarLow;
  if (isSet(ao.bipolar) && bipolarEnd.isGiven()) {
    end = bipolarEnd.value;
    return true;
  }
  if (ao.unipolarCapable != 0 && (!high || ao.unipolarHigh.isGiven())) {
    end = high ? ao.unipolarHigh.value : ao.unipolarLow;
    return true;
  }
  return false;
}

bool answerAOAttribute(tRequest& q) {
  const nQVTARNRLP100::tAOCaps& ao = *q.r.aoCaps;
  double rate = 0.0;
  switch (q.id) {
    case 9027:
      write<double>(q.value, static_cast<double>(ao.fifoSize), q.status);
      return true;
    case 9028: {
      tList<int32_t> list;
      list.add(nValues::kSampleTimingOnDemand);
      if (rateOver(q.r, ao.maximumRateDivisor, rate)) list.add(nValues::kSampleTimingSampleClock);
      list.writeTo(q.value, q.status);
      return true;
    }
    case 9029:
      write<double>(q.value, 0.0, q.status);
      if (rateOver(q.r, ao.maximumRateDivisor, rate)) write<double>(q.value, rate, q.status);
      return true;
    case 9030:
      write<int32_t>(q.value, static_cast<int32_t>(ao.resolutionBits), q.status);
      return true;
    case 9031: {
      tList<double> list;
      if (ao.internalOffsets != nullptr) {
        for (uint32_t i = 0; i < ao.internalOffsetCount; ++i) list.add(ao.internalOffsets[i]);
      }
      list.writeTo(q.value, q.status);
      return true;
    }
    case 9044: {
      tList<int32_t> list;
      list.add(nValues::kTransferMechanismProgrammedIO);
      if (ao.transferChannels.isGiven() && ao.transferChannels.value > 0) {
        list.add(nValues::kTransferMechanismInterrupts);
        if (q.r.busDescriptor != nullptr && q.r.busDescriptor->busType == nQVTARNRLP100::kBusTypeUSB) {
          list.add(nValues::kTransferMechanismUSBBulk);
        } else if (q.r.busDescriptor != nullptr && q.r.busDescriptor->transferResourceWord > 0) {
          list.add(nValues::kTransferMechanismDMA);
        }
      }
      list.writeTo(q.value, q.status);
      return true;
    }
    case 9045:
    case 9046: {
      write<double>(q.value, 0.0, q.status);
      double end = 0.0;
      if (outputRangeEnd(ao, q.id == 9045, end)) write<double>(q.value, end, q.status);
      return true;
    }
    case 10631: {
      tList<int32_t> list;
      if (isSet(ao.usageFlags[1])) list.add(12491);
      if (isSet(ao.usageFlags[2])) list.add(12489);
      list.writeTo(q.value, q.status);
      return true;
    }
    case 10651: {
      const bool references = ao.internalReferences.isGiven() && ao.internalReferences.value != nullptr &&
                              ao.internalReferenceCount.isGiven() && ao.internalReferenceCount.value > 0;
      if (!usedByAnAOChannel(q.r, 21) || !references) return false;
      tList<double> list;
      const double* v = ao.internalReferences.value;
      const uint32_t n = ao.internalReferenceCount.value;
      if (ao.unipolarCapable != 0) {
        for (uint32_t i = 0; i < n; ++i) {
          list.add(0.0);
          list.add(v[i]);
        }
      }
      if (isSet(ao.bipolar)) {
        for (uint32_t i = 0; i < n; ++i) {
          list.add(-v[i]);
          list.add(v[i]);
        }
      }
      list.writeTo(q.value, q.status);
      return true;
    }
    case 12253: {
      if (!rateOver(q.r, ao.maximumRateDivisor, rate)) return false;
      tList<int32_t> list;
      list.add(nValues::kAcquisitionFinite);
      list.add(nValues::kAcquisitionContinuous);
      if (isSet(ao.usageFlags[0])) list.add(nValues::kAcquisitionHardwareTimedSinglePoint);
      list.writeTo(q.value, q.status);
      return true;
    }
    case 9032: {
      tList<double> list;
      if (ao.internalReferences.isGiven() && ao.internalReferences.value != nullptr &&
          ao.internalReferenceCount.isGiven()) {
        for (uint32_t i = 0; i < ao.internalReferenceCount.value; ++i) list.add(ao.internalReferences.value[i]);
      }
      list.writeTo(q.value, q.status);
      return true;
    }
    case 9039:
      if (q.r.extraCaps == nullptr || q.r.extraCaps->productConstant == nullptr ||
          q.r.extraCaps->productConstant->value == 0.0) {
        return false;
      }
      write<double>(q.value, q.r.extraCaps->productConstant->value, q.status);
      return true;
    case 10646:
      write<uint32_t>(q.value, rateOver(q.r, ao.maximumRateDivisor, rate) ? 1 : 0, q.status);
      return true;
    case 10647:
      if (!rateOver(q.r, ao.maximumRateDivisor, rate)) return false;
      write<double>(q.value, rate, q.status);
      return true;
    case 10648:  // the largest update divisor gives the lowest rate
      if (!rateOver(q.r, ao.maximumUpdateDivisor, rate)) return false;
      write<double>(q.value, rate, q.status);
      return true;
    case 10659: {
      const auto* d = q.channels();
      if (d == nullptr || findNamed(d->aoChannels, q.name) == nullptr) {
        notSupported(q.status, kLineNoAOChannel);
        return true;
      }
      tList<int32_t> list;
      list.add(nValues::kTerminalReferencedSingleEnded);
      list.writeTo(q.value, q.status);
      return true;
    }
    default:
      return false;
  }
}

// ---- digital ------------------------------------------------------------------------

bool portIsClocked(const tProductDescriptorRecord& r, uint32_t port) {
  const nQVTARNRLP100::tDigitalCaps* digital = r.digitalCaps;
  if (digital == nullptr || !digital->ports.isGiven() || digital->ports.value == nullptr) return false;
  for (uint32_t i = 0; digital->ports.value[i] != nullptr; ++i) {
    if (i == port) {
      const auto& flag = digital->ports.value[i]->clockedCapable;
      return flag.isGiven() && flag.value != 0;
    }
  }
  return false;
}

// Whether the named digital entry has the usage on a clocked port.
bool namedDigitalUsage(tRequest& q, uint32_t usage) {
  const auto* d = q.channels();
  const nQVTARNRLP100::tDigitalChannelRecord* entry = d != nullptr ? findNamed(d->digitalChannels, q.name) : nullptr;
  if (entry == nullptr) {
    notSupported(q.status, kLineNoDigitalChannel);
    return false;
  }
  if (!listHolds(entry->usageIndexes, kUsageEnd, usage)) {
    notSupported(q.status, kLineDigitalUsageMissing);
    return false;
  }
  return q.status.isNotFatal() && portIsClocked(q.r, entry->portNumber);
}

// The line count of the named port that has the usage.
bool namedPortLineCount(tRequest& q, uint32_t usage, uint32_t& count) {
  const auto* d = q.channels();
  const nQVTARNRLP100::tDigitalChannelRecord* entry = d != nullptr ? findNamed(d->digitalChannels, q.name) : nullptr;
  if (entry == nullptr) {
    notSupported(q.status, kLineNoDigitalPort);
    return false;
  }
  if (entry->portFlag == 0 || !listHolds(entry->usageIndexes, kUsageEnd, usage)) {
    notSupported(q.status, kLineNotAPortWithUsage);
    return false;
  }
  count = 0;
  for (const auto* const* line = entry->expansion; line != nullptr && *line != nullptr; ++line) ++count;
  return true;
}

const nQVTARNRLP100::tExtraCapsFlagEntry* auxiliaryFlagEntry(const tProductDescriptorRecord& r) {
  if (r.extraCaps == nullptr || !r.extraCaps->flagEntry.isGiven()) return nullptr;
  return r.extraCaps->flagEntry.value;
}

bool answerDigitalAttribute(tRequest& q) {
  uint32_t count = 0;
  switch (q.id) {
    case 9033:
    case 9034:
    case 9050: {
      const auto* entry = auxiliaryFlagEntry(q.r);
      if (entry == nullptr) return false;
      write<uint32_t>(q.value, entry->flags[q.id == 9033 ? 0 : (q.id == 9034 ? 1 : 2)], q.status);
      return true;
    }
    case 9040:
    case 9041: {
      const auto* entry = auxiliaryFlagEntry(q.r);
      if (entry == nullptr) return false;
      write<double>(q.value, q.id == 9040 ? entry->firstValue : entry->secondValue, q.status);
      return true;
    }
    case 10660:
    case 10663:
      if (namedPortLineCount(q, q.id == 10660 ? kUsageClockedInput : kUsageClockedOutput, count)) {
        write<uint32_t>(q.value, count, q.status);
      }
      return true;
    case 10661:
    case 10664: {
      const bool clocked = namedDigitalUsage(q, q.id == 10661 ? kUsageClockedInput : kUsageClockedOutput);
      if (q.status.isNotFatal()) write<uint32_t>(q.value, clocked ? 1 : 0, q.status);
      return true;
    }
    case 10662:
      write<uint32_t>(q.value, q.r.studentDeviceBlock == nullptr ? 1 : 0, q.status);
      return true;
    case 12256:
    case 12257: {
      // The product data hold no digital timing block, so no extra usage.
      const bool clocked = namedDigitalUsage(q, q.id == 12256 ? kUsageClockedInput : kUsageClockedOutput);
      if (q.status.isFatal()) return true;
      if (!clocked) return false;
      tList<int32_t> list;
      list.add(nValues::kAcquisitionFinite);
      list.add(nValues::kAcquisitionContinuous);
      list.writeTo(q.value, q.status);
      return true;
    }
    case 12362:
    case 12363:
      namedDigitalUsage(q, q.id == 12362 ? kUsageClockedInput : kUsageClockedOutput);
      if (q.status.isNotFatal()) write<uint32_t>(q.value, 0, q.status);
      return true;
    default:
      return false;
  }
}

// ---- delegation to the timing-ASIC reflector ------------------------------------------

bool isDelegated(nQVVTXA100::tAttributeID id) {
  static constexpr nQVVTXA100::tAttributeID kDelegated[] = {9035,  9036,  9506,  10634, 10635, 10654, 10655,
                                                            10656, 10657, 10658, 12123, 12138, 12254, 12255};
  for (nQVVTXA100::tAttributeID d : kDelegated) {
    if (d == id) return true;
  }
  return false;
}

bool answerDelegated(tRequest& q, nQVHOBB100::iDeviceAttributes* timingASIC) {
  if (q.id == 9042) {
    if (q.r.extraCaps == nullptr || !q.r.extraCaps->thirdEntry.isGiven() ||
        q.r.extraCaps->thirdEntry.value == nullptr) {
      return false;
    }
    write<double>(q.value, q.r.extraCaps->thirdEntry.value->value, q.status);
    return true;
  }
  if (!isDelegated(q.id)) return false;
  if (timingASIC == nullptr) {
    notSupported(q.status, kLineNoTimingASIC);
    return false;
  }
  tStatus2 own;  // what the timing-ASIC reflector reports stays with it
  timingASIC->getDeviceAttribute(q.id, q.name, q.value, own);
  if ((q.id == 10634 || q.id == 10635) && q.r.studentDeviceBlock != nullptr) {
    tList<int32_t>().writeTo(q.value, q.status);
  }
  return true;
}

}  // namespace

void tAttributeReflector::getDeviceAttribute(const nQVVTXA100::tAttributeID& id,
                                             const nQVVTXS100::tCaseInsensitiveBasicString& name,
                                             nQVPEVA100::iValue& value, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (mRecord == nullptr) {
    notSupported(status, kLineNotHandled);
    return;
  }
  tRequest q{*mRecord, id, name, value, status};
  if (answerProductAttribute(q)) return;

  bool handled = false;
  if (!handled && status.isNotFatal() && mRecord->aiCaps != nullptr) handled = answerAIAttribute(q);
  if (!handled && status.isNotFatal() && mRecord->aoCaps != nullptr) handled = answerAOAttribute(q);
  if (!handled && status.isNotFatal() && mRecord->digitalCaps != nullptr) handled = answerDigitalAttribute(q);
  if (!handled && status.isNotFatal()) handled = answerDelegated(q, mTimingASIC);
  if (!handled && status.isNotFatal()) notSupported(status, kLineNotHandled);
}

}  // namespace nQVTARNR100
