// The timing-ASIC library's own device attribute reflector.  Bound to a
// product's timing-ASIC capabilities, it answers the identifiers a script
// gives it: each scripted identifier writes its value and reports its code;
// an identifier without a script reports kStatusNotScripted.  Every request
// is recorded.
#pragma once

#include <vector>

#include "platform/korau/tKORACaps.h"
#include "platform/vtxfu/hobb/iDeviceAttributes.h"

namespace nQVKORAR100 {

// The code of an unscripted identifier and of an unbound reflector (this
// stand-in's own).
inline constexpr int32_t kStatusNotScripted = -200197;

class QV_PLATFORM_API tAttributeReflector final : public nQVHOBB100::iDeviceAttributes {
 public:
  static const void* const ___classID;
  const void* ___CPPKRLDynamicCast(const void* token) const override;
  void* ___CPPKRLDynamicCast(const void* token) override;

  tAttributeReflector() noexcept = default;
  ~tAttributeReflector() override;

  // Binds to the capabilities; false (and unbound) for null ones.
  bool bind(const nQVKORARLP100::tKORACaps* caps) noexcept;
  const nQVKORARLP100::tKORACaps* boundTo() const noexcept { return mCaps; }

  void getDeviceAttribute(const nQVVTXA100::tAttributeID& id, const nQVVTXS100::tCaseInsensitiveBasicString& name,
                          nQVPEVA100::iValue& value, nQVTRAX100::tStatus2& status) override;

  // Scripting: the identifier writes value (when given) and reports code.
  void script(nQVVTXA100::tAttributeID id, const nQVPEVA100::iValue* value, int32_t code);

  struct tRequest {
    nQVVTXA100::tAttributeID id;
    std::u16string name;
  };
  const std::vector<tRequest>& requests() const noexcept { return mRequests; }

 private:
  struct tScript {
    nQVVTXA100::tAttributeID id;
    const nQVPEVA100::iValue* value;
    int32_t code;
  };
  const nQVKORARLP100::tKORACaps* mCaps = nullptr;
  std::vector<tScript> mScripts;
  std::vector<tRequest> mRequests;
};

}  // namespace nQVKORAR100
