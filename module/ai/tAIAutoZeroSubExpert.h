// The auto-zero mode of an analog-input channel: kept consistent across the
// task, turned into the mode index the digitizer programs, and forced to "no
// auto-zero" on the internal channels.  On a front end that converts
// auto-zero itself, mode 10164 subtracts the reading of the device's
// internal zero channel, which the channel creates or joins as a user.
#pragma once

#include <cstdint>

#include "platform/kevau/memory.h"

#include "module/ai/tAITerminalSubExpert.h"
#include "module/expertbase/attributemap/tMFXAttributeMap.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "platform/vtxfu/qata/channelInterfaces.h"
#include "platform/vtxfu/qata/tAttribute.h"
#include "platform/vtxfu/quib/scaleExpressions.h"

namespace nQVTARNX100 {

class tAIAutoZeroSubExpert : public nQVQATA200::iAttributeObserver, public nQVKEVA100::tHeapObject {
 public:
  tAIAutoZeroSubExpert() noexcept;
  // Withdraws the channel as a user of its zero channel.
  ~tAIAutoZeroSubExpert() override;
  tAIAutoZeroSubExpert(const tAIAutoZeroSubExpert&) = delete;
  tAIAutoZeroSubExpert& operator=(const tAIAutoZeroSubExpert&) = delete;

  void initialize(const nQVTARNRLP100::tProductDescriptorRecord* productRecord, tMFXAttributeMap& map,
                  const nQVSTL100::tWString* deviceIdentifier, nQVQATA200::iTaskFacade* taskContext,
                  const nQVSTL100::tWString* channelName, tAITerminalSubExpert* terminal, nQVTRAX100::tStatus2& status);
  void verifyModeConsistency(uint32_t& isFirst, uint32_t& storedMode, nQVTRAX100::tStatus2& status);
  uint32_t getModeIndex(nQVTRAX100::tStatus2& status);
  void notify(const nQVQATA200::iAttribute& previous, nQVQATA200::iAttribute& attribute,
              nQVTRAX100::tStatus2& status) override;
  void applyMode(nQVTRAX100::tStatus2& status);
  // Withdraws the channel as a user of its zero channel and forgets it.
  void removeInternalChannel(nQVTRAX100::tStatus2& status);
  // With mode 10164 the subtract expression takes expression as its
  // minuend and takes its place; its subtrahend follows the zero channel's
  // chain, whose change is reported through changed.
  void wrapInputExpression(const nQVQUIB200::iInputExpression*& expression, nQVTRAX100::tStatus2& status);
  void updateSubtrahend(uint32_t& changed, nQVTRAX100::tStatus2& status);
  nQVQATA200::iChannelExpert* internalChannel() const noexcept { return mInternal; }
  nQVQATA200::tAttribute<nQVVTXS100::tCaseInsensitiveBasicString>& zeroChannelName() noexcept {
    return mZeroChannelName;
  }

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
  nQVQATA200::iChannelExpert* mInternal = nullptr;  // not owned: the task's channel
  nQVQUIB200::tInputSubtractExpression mSubtract;

  void _setZeroChannelName(const nQVVTXS100::tCaseInsensitiveBasicString& name, nQVTRAX100::tStatus2& status);
};

}  // namespace nQVTARNX100
