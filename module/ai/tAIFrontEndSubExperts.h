// The small members of an analog-input channel that each own one front-end
// setting and turn it into a field of the channel's front-end record: the
// lowpass filter, the input coupling, the resistance wiring and the bridge.
#pragma once

#include <cstdint>

#include "platform/kevau/memory.h"

#include "module/expertbase/attributemap/tMFXAttributeMap.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/runtime/constants/attributeIDs.h"
#include "platform/vtxfu/qata/tAttribute.h"

namespace nQVTARNX100 {

// Maps an enable and a cut-off frequency to a position in the front end's cut-off table. Until
// initialize has run there is no front end and the count is 0.
class tAIFilterSubExpert : public nQVKEVA100::tHeapObject {
 public:
  tAIFilterSubExpert() noexcept : mEnable(0x1802), mCutOff(nQVTARNR100::nAttributes::kFilterCutOff) {}
  virtual ~tAIFilterSubExpert() = default;

  void initialize(tMFXAttributeMap& map, const nQVTARNRLP100::tProductDescriptorRecord* productRecord,
                  nQVTRAX100::tStatus2& status);
  // Reports the enable separately from the setting, which is 0 for a disabled filter and a
  // one-based table position otherwise.
  void fillFilterSetting(uint32_t& settingOut, uint32_t& enableOut, nQVTRAX100::tStatus2& status);
  // The caller owns anySetOut and sharedEnable and passes the same two variables for every channel
  // of one check.
  void crossCheckFilter(uint32_t isFirst, uint32_t& anySetOut, uint32_t& sharedEnable, nQVTRAX100::tStatus2& status);
  uint32_t getCutOffCount() const noexcept { return mCutOffCount; }
  nQVQATA200::tAttribute<uint32_t>& enable() noexcept { return mEnable; }
  nQVQATA200::tAttribute<double>& cutOff() noexcept { return mCutOff; }

 private:
  // Points into the product record and is not owned, so the record has to outlive this object.
  const nQVTARNRLP100::tFrontEndCaps* mFrontEnd = nullptr;
  nQVQATA200::tAttribute<uint32_t> mEnable;
  nQVQATA200::tAttribute<double> mCutOff;
  // Nonzero only if mFrontEnd and its cut-off table are both non-null.
  uint32_t mCutOffCount = 0;
};

// Narrows the coupling attribute, which can hold more values, to the two states that the record's
// flag can express.
class tAICouplingSubExpert : public nQVKEVA100::tHeapObject {
 public:
  tAICouplingSubExpert() noexcept : mCoupling(0x64) {}
  virtual ~tAICouplingSubExpert() = default;

  void initialize(tMFXAttributeMap& map, const nQVTARNRLP100::tProductDescriptorRecord* productRecord,
                  nQVTRAX100::tStatus2& status);
  // The record's coupling flag: 1 for AC (10045), 0 for DC (10050).
  void fillCoupling(uint32_t& couplingOut, nQVTRAX100::tStatus2& status);
  nQVQATA200::tAttributeEnum<nQVVTXA100::tCoupling>& coupling() noexcept { return mCoupling; }

 private:
  const nQVTARNRLP100::tProductDescriptorRecord* mProduct = nullptr;
  nQVQATA200::tAttributeEnum<nQVVTXA100::tCoupling> mCoupling;
};

// Checks a requested wire count against the product. The product pointer is kept rather than the
// capabilities, which are looked up again on each verification.
class tAIResistanceSubExpert : public nQVKEVA100::tHeapObject {
 public:
  tAIResistanceSubExpert() noexcept : mConfiguration(nQVTARNR100::nAttributes::kResistanceConfiguration) {}
  virtual ~tAIResistanceSubExpert() = default;

  void initialize(tMFXAttributeMap& map, const nQVTARNRLP100::tProductDescriptorRecord* productRecord,
                  nQVTRAX100::tStatus2& status);
  // Writes configurationOut only on success, with a value from 2 to 4.
  void verifyResistanceConfiguration(uint32_t& configurationOut, uint32_t measurementType,
                                     nQVTRAX100::tStatus2& status);
  nQVQATA200::tAttributeEnum<nQVVTXA100::tResistanceConfiguration>& configuration() noexcept { return mConfiguration; }

 private:
  const nQVTARNRLP100::tProductDescriptorRecord* mProduct = nullptr;
  nQVQATA200::tAttributeEnum<nQVVTXA100::tResistanceConfiguration> mConfiguration;
};

// Registers five bridge attributes, but verify reads only the configuration and mValue. The
// attributes it may change are the caller's.
class tAIBridgeSubExpert : public nQVKEVA100::tHeapObject {
 public:
  tAIBridgeSubExpert() noexcept;
  virtual ~tAIBridgeSubExpert() = default;

  void initialize(tMFXAttributeMap& map, const nQVTARNRLP100::tProductDescriptorRecord* productRecord,
                  nQVTRAX100::tStatus2& status);
  // Works from the requested value, not the effective one, and gives 4 if the status is already
  // fatal.
  uint32_t getConfigurationIndex(nQVTRAX100::tStatus2& status) const;
  // inputSource and coupling are both input and output: whichever is unset receives an effective
  // value that matches the other.
  void verify(uint32_t& indexOut, uint32_t& valueOut, uint32_t& groundFlagOut,
              nQVQATA200::tAttribute<nQVVTXS100::tCaseInsensitiveBasicString>& inputSource,
              nQVQATA200::tAttribute<int32_t>& coupling, nQVTRAX100::tStatus2& status);
  nQVQATA200::tAttributeEnum<nQVVTXA100::tBridgeConfiguration>& configuration() noexcept { return mConfiguration; }

 private:
  // Null if the front end has no bridge record; verify takes that as "no bridge" and not as an
  // error.
  const nQVTARNRLP100::tAIBridgeRecord* mBridge = nullptr;
  nQVQATA200::tAttributeEnum<nQVVTXA100::tStrainGageBridgeType> mBridgeType;
  nQVQATA200::tAttributeEnum<nQVVTXA100::tBridgeConfiguration> mConfiguration;
  nQVQATA200::tAttribute<uint32_t> mValue;
  nQVQATA200::tAttributeEnum<nQVVTXA100::tShuntCalSelect> mShuntCalSelect;
  nQVQATA200::tAttribute<double> mShuntResistance;
};

// The bridge configuration index of a requested 0x87 value: 10182 0, 10187
// 1, 10270 2, 10228 3, anything else 4.
uint32_t bridgeConfigurationIndex(int32_t configuration) noexcept;

}  // namespace nQVTARNX100
