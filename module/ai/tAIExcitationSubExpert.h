// The excitation attributes of an analog-input channel and the choice of the
// excitation option, which hands the interval sub-expert the linear
// correction that scales the channel's range and data.
#pragma once

#include <cstdint>

#include "platform/kevau/memory.h"

#include "module/ai/tAIIntervalSubExpert.h"
#include "module/expertbase/attributemap/tMFXAttributeMap.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "platform/stl/tVector.h"
#include "platform/vtxfu/qata/tAttribute.h"

namespace nQVTARNX100 {

class tAIExcitationSubExpert : public nQVKEVA100::tHeapObject {
 public:
  tAIExcitationSubExpert() noexcept;
  virtual ~tAIExcitationSubExpert() = default;

  void initialize(tMFXAttributeMap& map, const nQVTARNRLP100::tProductDescriptorRecord* productRecord,
                  nQVTRAX100::tStatus2& status);
  // Writes the interval sub-expert's linear-correction flag and gains.  The
  // last successful choice stands, and the interval keeps its correction,
  // while every input of it is unchanged: the six excitation attributes
  // still verified, and the same measurement class, measurement type and
  // channel keys.
  void chooseExcitation(uint32_t measurementClass, tAIIntervalSubExpert& interval,
                        const nQVTARNRLP100::tAIChannelRecord& physicalChannelRecord, uint32_t measurementTypeIndex,
                        nQVTRAX100::tStatus2& status);
  void crossCheckExcitation(uint32_t isFirst, const void*& sharedOption, nQVTRAX100::tStatus2& status);
  const nQVTARNRLP100::tAIExcitationOption* getChosenOption() const noexcept { return mChosen; }
  nQVQATA200::tAttributeEnum<nQVVTXA100::tExcitationSource>& source() noexcept { return mSource; }
  nQVQATA200::tAttribute<double>& value() noexcept { return mValue; }
  nQVQATA200::tAttribute<double>& valueOverride() noexcept { return mValueOverride; }
  nQVQATA200::tAttributeEnum<nQVVTXA100::tExcitationVoltageOrCurrent>& voltageOrCurrent() noexcept {
    return mVoltageOrCurrent;
  }
  nQVQATA200::tAttribute<uint32_t>& bridgeExcitationSwitch() noexcept { return mBridgeExcitationSwitch; }

  static const nQVTARNRLP100::tAIExcitationOption kDefaultOption;
  static const nQVTARNRLP100::tAIExcitationOption kExternalOption;
  static const nQVTARNRLP100::tAIExcitationOption kNoneOption;

  // The options a channel may use: the table's, less those its rules remove.
  using tOptionSet = nQVSTL100::tVector<const nQVTARNRLP100::tAIExcitationOption*>;

 private:
  // The inputs of a choice beside the excitation attributes.
  struct tChoiceKey {
    bool made = false;
    uint32_t measurementClass = 0;
    uint32_t measurementTypeIndex = 0;
    uint32_t channelNumber = 0;
    uint32_t negativeInput = 0;
    bool operator==(const tChoiceKey&) const = default;
  };
  bool _attributesVerified() const noexcept;
  // Kept across uses: the last successful choice (mChosen, the value's
  // effective copy and the interval's correction) with its key, a cache
  // that stands only while every input of it is unchanged.  Anything else a
  // choice writes is written by each choice.
  void _startFresh();
  void _chooseFromTable(uint32_t measurementClass, tAIIntervalSubExpert& interval,
                        const nQVTARNRLP100::tAIChannelRecord& physicalChannelRecord, uint32_t measurementTypeIndex,
                        const tChoiceKey& key, nQVTRAX100::tStatus2& status);
  void _collectAllowedOptions(tOptionSet& set, const nQVTARNRLP100::tAIChannelRecord& physicalChannelRecord,
                              uint32_t measurementTypeIndex, nQVTRAX100::tStatus2& status) const;
  void _reportSource(const tOptionSet& allowed, nQVTRAX100::tStatus2& status);
  void _reportVoltageOrCurrent(const tOptionSet& allowed, nQVTRAX100::tStatus2& status);
  void _reportValue(const tOptionSet& allowed, uint16_t unit, nQVTRAX100::tStatus2& status);
  template <class T>
  void _reportDiscrete(const T& requested, uint32_t id, nQVSTL100::tVector<T>& values, uint32_t line,
                       nQVTRAX100::tStatus2& status);
  // Marks the attributes verified and keeps the key of the choice made.
  void _markVerified(const tChoiceKey& key);

  const nQVTARNRLP100::tProductDescriptorRecord* mProduct = nullptr;
  const nQVTARNRLP100::tAIExcitationRecord* mExcitation = nullptr;
  nQVQATA200::tAttributeEnum<nQVVTXA100::tExcitationSource> mSource;
  nQVQATA200::tAttribute<double> mValue;
  nQVQATA200::tAttribute<double> mValueOverride;
  nQVQATA200::tAttributeEnum<nQVVTXA100::tExcitationVoltageOrCurrent> mVoltageOrCurrent;
  nQVQATA200::tAttributeEnum<nQVVTXA100::tExcitationDCorAC> mDCorAC;
  nQVQATA200::tAttribute<uint32_t> mBridgeExcitationSwitch;
  const nQVTARNRLP100::tAIExcitationOption* mChosen = &kDefaultOption;
  // The last successful choice's key; cleared when a choice begins.
  tChoiceKey mLastChoice;
};

}  // namespace nQVTARNX100
