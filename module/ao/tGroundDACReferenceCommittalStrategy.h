// Commits attribute 0x130 of the AO channel experts: connecting a channel's
// DAC reference to ground (non-zero) or not (zero) is one control operation,
// without parameter blocks, to the runtime primitive of the device's DAC
// settings.  The AO device expert holds one strategy, fills its fields when
// it initializes, refreshes the permission at each verification and
// installs it on each of its channels.
#pragma once

#include <cstdint>

#include "platform/joltu/tControlOperation.h"
#include "platform/kevau/memory.h"
#include "platform/vtxfu/qata/attributeInterfaces.h"
#include "platform/vtxfu/qata/iTaskFacade.h"

namespace nQVTARNX100 {

class tGroundDACReferenceCommittalStrategy final : public virtual nQVQATA200::iAttributeCommittalStrategy,
                                                   public nQVKEVA100::tHeapObject {
 public:
  static constexpr uint32_t kConnectCode = 257;
  static constexpr uint32_t kDisconnectCode = 258;

  tGroundDACReferenceCommittalStrategy() noexcept = default;
  ~tGroundDACReferenceCommittalStrategy() override = default;

  // 1 when the status holds no error on return, 0 otherwise (also when
  // nothing is done: an earlier error, or an attribute other than 0x130).
  uint32_t commit(nQVQATA200::iAttribute& attribute, nQVTRAX100::tStatus2& status) override;

  // Set by the device expert.
  uint32_t primitiveID = 0xFFFFFFFF;
  uint32_t connectCode = kConnectCode;
  uint32_t disconnectCode = kDisconnectCode;
  nQVQATA200::iTaskFacade* taskFacade = nullptr;  // not owned
  nQVOBLA100::tControlOperation controlIdentifier{0xFFFFFFFF, 0};
  uint32_t groundAllowed = 0;
  uint32_t lastCommittedValue = 0;
  uint32_t currentValue = 0;
  // 1 forces the next commit to send even when the value is unchanged.
  uint32_t pending = 1;
};

}  // namespace nQVTARNX100
