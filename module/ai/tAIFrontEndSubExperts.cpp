/*
 * Turns the requested front-end attributes of one analog-input channel into plain numbers: a
 * filter setting, a coupling flag, a wire count and a bridge index. In each class initialize
 * registers the attributes with the map and keeps the product data needed later, so it has to run
 * before the fill and verify methods, which otherwise see null capabilities. Results go out
 * through reference parameters and failures through the status; a status that is already fatal
 * makes a method return at once. The classes share no state with each other. Comparisons between
 * channels, and between coupling and input source, work on variables and attributes that the
 * caller passes in.
 */
#include "module/ai/tAIFrontEndSubExperts.h"

#include "module/ai/aiAttributeValues.h"
#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/caps/capabilitySearches.h"
#include "module/expertbase/caps/tConnectorCaps.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusDescriptions.h"

namespace nQVTARNX100 {
namespace {

namespace nValues = nQVTARNR100::nValues;

using nQVTARNR100::kStatusBadArgument;
using nQVTARNR100::kStatusChannelsDiffer;
using nQVTARNR100::kStatusInternalError;
using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusValueOutOfRange;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTRAX100::tStatus2;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;

// Reported by the bridge's verify when coupling and input source were both set and name different
// inputs.
constexpr int32_t kStatusCouplingContradicts = -201125;

constexpr char kFilterPath[] = "source/qvmfxx/ai/tAIFilterSubExpert";
constexpr char kCouplingPath[] = "source/qvmfxx/ai/tAICouplingSubExpert";
constexpr char kResistancePath[] = "source/qvmfxx/ai/tAIResistanceSubExpert";
constexpr char kBridgePath[] = "source/qvmfxx/ai/tAIBridgeSubExpert";

// Report lines.
constexpr uint32_t kLineFilterMismatch = 147;
// These numbers go to setStatus beside the path of the class that reports, so a number only
// identifies a place together with its path.
constexpr uint32_t kLineCouplingValue = 88;
constexpr uint32_t kLineWireCount = 107;
constexpr uint32_t kLineWireList = 112;
constexpr uint32_t kLineBridgeContradiction = 103;
constexpr uint32_t kLineBridgeInputSource = 131;

// The two input sources that verify can pair with a coupling: this one goes with ground coupling,
// the external one with DC.
constexpr char16_t kGroundSource[] = u"_aignd_vs_aignd";
constexpr char16_t kExternalSource[] = u"_external_channel";

// Gives null if any link from the product to its front end is missing, so callers test one pointer
// instead of three.
const nQVTARNRLP100::tFrontEndCaps* frontEndOf(const nQVTARNRLP100::tProductDescriptorRecord* product) {
  if (product == nullptr || product->aiCaps == nullptr) return nullptr;
  return product->aiCaps->converter.frontEnd;
}

void setInputSource(nQVQATA200::tAttribute<tCIString>& source, const char16_t* value, tStatus2& status) {
  source.updateValue(tCIString(value), status);
}

}  // namespace

// The fallback 4 also stands for "no bridge record" in verify and for a fatal status in
// getConfigurationIndex, so a new configuration needs an index other than 4.
uint32_t bridgeConfigurationIndex(int32_t configuration) noexcept {
  switch (configuration) {
    case 10182:
      return 0;
    case 10187:
      return 1;
    case nValues::kBridgeUnitsOhms:
      return 2;
    case 10228:
      return 3;
    default:
      return 4;
  }
}

// ---- filter -----------------------------------------------------------------

void tAIFilterSubExpert::initialize(tMFXAttributeMap& map, const nQVTARNRLP100::tProductDescriptorRecord* productRecord,
                                    tStatus2& status) {
  if (status.isFatal()) return;
  mFrontEnd = frontEndOf(productRecord);
  // The count stays 0 unless both the front end and its table exist. fillFilterSetting relies on
  // this: its loop uses mFrontEnd without a null test.
  mCutOffCount = mFrontEnd != nullptr && mFrontEnd->cutOffTable != nullptr ? mFrontEnd->cutOffCount : 0;
  map.registerAttribute(&mEnable, status);
  map.registerAttribute(&mCutOff, status);
}

// Setting 0 means the filter is off, so table positions are handed out one-based. The cut-off
// attribute is read only when the filter is enabled.
void tAIFilterSubExpert::fillFilterSetting(uint32_t& settingOut, uint32_t& enableOut, tStatus2& status) {
  if (status.isFatal()) return;
  const uint32_t enable = mEnable.getValue(status);
  enableOut = enable;
  if (enable == 0) {
    settingOut = 0;
    return;
  }
  const double cutOff = mCutOff.getValue(status);
  if (status.isFatal()) return;
  for (uint32_t i = 0; i < mCutOffCount; ++i) {
    // Takes the first entry at or above the request, which is the closest such entry only if the
    // table ascends. With entries 1000, 4000 and 10000 and a request of 3000, entry 1 matches and
    // the setting is 2.
    if (mFrontEnd->cutOffTable[i] >= cutOff) {
      settingOut = i + 1;
      return;
    }
  }
}

// Called once per channel, with isFirst nonzero for the first. That call stores its enable in the
// caller's sharedEnable and later calls compare theirs with it, so calling a later channel first
// would compare against whatever the variable held.
void tAIFilterSubExpert::crossCheckFilter(uint32_t isFirst, uint32_t& anySetOut, uint32_t& sharedEnable,
                                          tStatus2& status) {
  if (status.isFatal()) return;
  // Only ever raises the flag, so the caller has to clear it before the first channel. It comes
  // before the multiplexed test so that channels of other front ends are counted too.
  if (mEnable.getValueState() != 0) anySetOut = 1;
  // The enables have to agree only where the front end is multiplexed; elsewhere each channel may
  // differ.
  if (mFrontEnd == nullptr || mFrontEnd->multiplexed == 0) return;
  const uint32_t enable = mEnable.getEffectiveValue();
  if (isFirst != 0) {
    sharedEnable = enable;
    return;
  }
  if (enable == sharedEnable) return;
  nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription description;
  description.addEnumOrNumberAttribute(mEnable.id(), static_cast<int32_t>(enable));
  setStatus(status, kStatusChannelsDiffer, kFilterPath, kLineFilterMismatch, &description);
}

// ---- coupling ---------------------------------------------------------------

void tAICouplingSubExpert::initialize(tMFXAttributeMap& map,
                                      const nQVTARNRLP100::tProductDescriptorRecord* productRecord, tStatus2& status) {
  if (status.isFatal()) return;
  mProduct = productRecord;
  map.registerAttribute(&mCoupling, status);
}

// Only AC and DC have a record value. Any other coupling, ground included, is reported as an
// internal error and leaves couplingOut unwritten.
void tAICouplingSubExpert::fillCoupling(uint32_t& couplingOut, tStatus2& status) {
  if (status.isFatal()) return;
  const int32_t coupling = mCoupling.getValue(status);
  if (status.isFatal()) return;
  if (coupling == nValues::kCouplingAC) {
    couplingOut = 1;
  } else if (coupling == nValues::kCouplingDC) {
    couplingOut = 0;
  } else {
    setStatus(status, kStatusInternalError, kCouplingPath, kLineCouplingValue);
  }
}

// ---- resistance -------------------------------------------------------------

void tAIResistanceSubExpert::initialize(tMFXAttributeMap& map,
                                        const nQVTARNRLP100::tProductDescriptorRecord* productRecord,
                                        tStatus2& status) {
  if (status.isFatal()) return;
  mProduct = productRecord;
  map.registerAttribute(&mConfiguration, status);
}

// Accepts the requested wire count only if the capabilities support it for this measurement type.
// It never substitutes a near count: a request for 3 where 2 and 4 are supported fails, and the
// error lists 2 and 4.
void tAIResistanceSubExpert::verifyResistanceConfiguration(uint32_t& configurationOut, uint32_t measurementType,
                                                           tStatus2& status) {
  if (status.isFatal()) return;
  const nQVTARNRLP100::tFrontEndCaps* frontEnd = frontEndOf(mProduct);
  const nQVTARNRLP100::tAIResistanceCaps* caps = frontEnd != nullptr ? frontEnd->resistance : nullptr;
  const int32_t wires = mConfiguration.getRequestedValue();
  const uint32_t index =
      nQVTARNRLP100::findMeasurementTypeIndex(measurementType, nQVBRISK000::tStatusRef::forStatus2(status));
  if (status.isFatal()) return;
  // Queries use a throwaway status, so a count that is refused, or a query that fails, does not
  // make the caller's status fatal while the other counts are tried.
  auto supported = [&](uint32_t count) {
    nQVBRISK000::tStatus local;
    return nQVTARNRLP100::isResistanceConfigurationSupported(caps, count, index,
                                                             nQVBRISK000::tStatusRef::forRecord(local));
  };
  // The bounds are tested before the cast, so a negative request cannot turn into a huge unsigned
  // count.
  if (wires >= 2 && wires <= 4 && supported(static_cast<uint32_t>(wires))) {
    configurationOut = static_cast<uint32_t>(wires);
    return;
  }
  nQVSTL100::tVector<int32_t> allowed;
  for (uint32_t count = 2; count <= 4; ++count) {
    if (supported(count)) allowed.push_back(static_cast<int32_t>(count));
  }
  // The vector records a failed push_back instead of throwing, so one test after the loop covers
  // all the pushes.
  if (allowed.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kResistancePath, kLineWireList);
    return;
  }
  nQVTARNR100::nQVKOALA_1_0::tDiscreteRangeErrorDescription<int32_t> description(wires, mConfiguration.id(), allowed,
                                                                                 status);
  setStatus(status, kStatusValueOutOfRange, kResistancePath, kLineWireCount, &description);
}

// ---- bridge -----------------------------------------------------------------

tAIBridgeSubExpert::tAIBridgeSubExpert() noexcept
    : mBridgeType(0x982), mConfiguration(0x87), mValue(0x94), mShuntCalSelect(0x21D5), mShuntResistance(0x17EC) {}

void tAIBridgeSubExpert::initialize(tMFXAttributeMap& map, const nQVTARNRLP100::tProductDescriptorRecord* productRecord,
                                    tStatus2& status) {
  if (status.isFatal()) return;
  const nQVTARNRLP100::tFrontEndCaps* frontEnd = frontEndOf(productRecord);
  mBridge = frontEnd != nullptr ? frontEnd->bridge : nullptr;
  // The attributes have different value types, so the list is spelled out with the common base
  // pointer. They are registered even if the front end has no bridge record.
  for (nQVQATA200::tAttributeBase* attribute : std::initializer_list<nQVQATA200::tAttributeBase*>{
           &mBridgeType, &mConfiguration, &mValue, &mShuntCalSelect, &mShuntResistance}) {
    map.registerAttribute(attribute, status);
  }
}

uint32_t tAIBridgeSubExpert::getConfigurationIndex(tStatus2& status) const {
  if (status.isFatal()) return 4;
  return bridgeConfigurationIndex(mConfiguration.getRequestedValue());
}

// Brings coupling and input source into agreement: if one is set the other is derived from it, if
// both are set they are checked, and if neither is set the external source with DC coupling is
// used. The index and value are written before this check, so after a failure those two outputs
// may be filled while groundFlagOut is not.
void tAIBridgeSubExpert::verify(uint32_t& indexOut, uint32_t& valueOut, uint32_t& groundFlagOut,
                                nQVQATA200::tAttribute<tCIString>& inputSource,
                                nQVQATA200::tAttribute<int32_t>& coupling, tStatus2& status) {
  if (status.isFatal()) return;
  // Without a bridge record the outputs get neutral values, and the caller's coupling and input
  // source stay untouched.
  if (mBridge == nullptr) {
    indexOut = 4;
    valueOut = 0;
    groundFlagOut = 0;
    return;
  }
  valueOut = mValue.getEffectiveValue();
  indexOut = getConfigurationIndex(status);
  const bool couplingSet = coupling.getValueState() != 0;
  const bool sourceSet = inputSource.getValueState() != 0;
  const tCIString& source = inputSource.getEffectiveValue();
  if (couplingSet && sourceSet) {
    const int32_t c = coupling.getEffectiveValue();
    // Ground coupling needs the ground source and DC needs the external one. DC together with
    // "_aignd_vs_aignd", for example, ends in the contradiction status.
    if ((c == nValues::kCouplingGround && !(source == kGroundSource)) ||
        (c == nValues::kCouplingDC && !(source == kExternalSource))) {
      setStatus(status, kStatusCouplingContradicts, kBridgePath, kLineBridgeContradiction);
      return;
    }
  } else if (couplingSet) {
    // Any set coupling other than ground leads to the external source.
    setInputSource(inputSource,
                   coupling.getEffectiveValue() == nValues::kCouplingGround ? kGroundSource : kExternalSource, status);
  } else if (sourceSet) {
    if (source == kGroundSource) {
      setEffectiveValue(coupling, nValues::kCouplingGround, status);
    } else if (source == kExternalSource) {
      setEffectiveValue(coupling, nValues::kCouplingDC, status);
    } else {
      // With no coupling set, a source that is neither of the two known strings gives nothing to
      // derive a coupling from.
      setStatus(status, kStatusBadArgument, kBridgePath, kLineBridgeInputSource);
      return;
    }
  } else {
    setInputSource(inputSource, kExternalSource, status);
    setEffectiveValue(coupling, nValues::kCouplingDC, status);
  }
  // Read back from the attribute after the branches above, so the flag is right whether the
  // coupling was given or derived.
  groundFlagOut = coupling.getEffectiveValue() == nValues::kCouplingGround ? 1 : 0;
}

}  // namespace nQVTARNX100
