// The auto-zero mode of an analog-input channel: kept consistent across the
// task, turned into the mode index the digitizer programs, and forced to "no
// auto-zero" on the internal channels.
#pragma once

#include <cstdint>

#include "platform/kevau/memory.h"

#include "module/ai/tAITerminalSubExpert.h"
#include "module/expertbase/attributemap/tMFXAttributeMap.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "platform/vtxfu/qata/channelInterfaces.h"
#include "platform/vtxfu/qata/tAttribute.h"

namespace nQVTARNX100 {

inline constexpr int32_t kAutoZeroNone = 10230;
inline constexpr int32_t kAutoZeroEverySample = 10244;
inline constexpr int32_t kAutoZeroOnce = 10164;

class tAIAutoZeroSubExpert : public nQVQATA200::iAttributeObserver, public nQVKEVA100::tHeapObject {
 public:
  tAIAutoZeroSubExpert() noexcept;
  ~tAIAutoZeroSubExpert() override = default;
  tAIAutoZeroSubExpert(const tAIAutoZeroSubExpert&) = delete;
  tAIAutoZeroSubExpert& operator=(const tAIAutoZeroSubExpert&) = delete;

  void initialize(const nQVTARNRLP100::tProductDescriptorRecord* productRecord, tMFXAttributeMap& map,
                  const nQVSTL100::tWString* deviceIdentifier, nQVQATA200::iTaskFacade* taskContext,
                  const nQVSTL100::tWString* channelName, tAITerminalSubExpert* terminal,
                  nQVTRAX100::tStatus2& status);
  void verifyModeConsistency(uint32_t& isFirst, uint32_t& storedMode, nQVTRAX100::tStatus2& status);
  uint32_t getModeIndex(nQVTRAX100::tStatus2& status);
  void notify(const nQVQATA200::iAttribute& previous, nQVQATA200::iAttribute& attribute,
              nQVTRAX100::tStatus2& status) override;
  void applyMode(nQVTRAX100::tStatus2& status);

  nQVQATA200::tAttributeObservable<int32_t>& mode() noexcept { return mMode; }
  bool usesConversion() const noexcept;

 private:
  bool _isInternalChannel() const;

  const nQVTARNRLP100::tProductDescriptorRecord* mProduct = nullptr;
  const nQVSTL100::tWString* mDeviceIdentifier = nullptr;
  nQVQATA200::iChannelTaskFacade* mTaskFacade = nullptr;
  const nQVSTL100::tWString* mChannelName = nullptr;
  tAITerminalSubExpert* mTerminal = nullptr;
  nQVQATA200::tAttributeObservable<int32_t> mMode;
  nQVQATA200::tAttribute<nQVVTXS100::tCaseInsensitiveBasicString> mZeroChannelName;
};

}  // namespace nQVTARNX100
