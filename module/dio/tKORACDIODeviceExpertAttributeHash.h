// The attribute-id hash of the clocked digital device expert: one table
// read by the low byte of the identifier gives the slot, and the
// identifiers are listed in the expert's export order.
#pragma once

#include "generated/hashes/cdioDeviceAttributeIDs.h"
#include "module/expertbase/attributemap/tGeneratedAttributeHash.h"

namespace nQVTARNX100 {

class tKORACDIODeviceExpertAttributeHash final
    : public tGeneratedAttributeHash<nAttributeIDs::kKORACDIODeviceExpertSlots, tHashForm::oneLookup> {
 public:
  constexpr tKORACDIODeviceExpertAttributeHash() noexcept = default;
  const uint32_t* begin() const noexcept override { return nAttributeIDs::kKORACDIODeviceExpert.data(); }
  const uint32_t* end() const noexcept override {
    return nAttributeIDs::kKORACDIODeviceExpert.data() + nAttributeIDs::kKORACDIODeviceExpert.size();
  }
};

extern const tKORACDIODeviceExpertAttributeHash kKORACDIODeviceExpertAttributeHash;

}  // namespace nQVTARNX100
