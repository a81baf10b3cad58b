// An attribute provider over another that records each look-up and
// whether it found an attribute.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/qata/attributeInterfaces.h"
#include "platform/vtxfu/qata/tAttribute.h"

namespace nQVTEST000 {

// A provider over the map that records each look-up and whether it found
// an attribute; the identifiers in `hidden` it answers with none, as an
// expert without them would.
class tRecordingProvider final : public nQVQATA200::iAttributeProvider {
 public:
  explicit tRecordingProvider(nQVQATA200::iAttributeProvider& inner) noexcept : mInner(inner) {}
  nQVQATA200::tAttributeBase* getAttribute(nQVVTXA100::tAttributeID id, const char16_t*,
                                           nQVTRAX100::tStatus2& status) override {
    return getAttribute(id, status);
  }
  nQVQATA200::tAttributeBase* getAttribute(nQVVTXA100::tAttributeID id, nQVTRAX100::tStatus2& status) override {
    nQVQATA200::tAttributeBase* found = mInner.getAttribute(id, status);
    for (uint32_t h : hidden) {
      if (h == id) found = nullptr;
    }
    lookups.push_back(id);
    if (found == nullptr) missed.push_back(id);
    return found;
  }
  std::vector<uint32_t> lookups;
  std::vector<uint32_t> missed;
  std::vector<uint32_t> hidden;

 private:
  nQVQATA200::iAttributeProvider& mInner;
};

}  // namespace nQVTEST000
