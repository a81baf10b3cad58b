// The device attribute reflector: answers the framework's questions about a
// device's static properties by attribute identifier, computing every answer
// from the device's product record when asked, and hands the timing-ASIC
// identifiers to the timing-ASIC library's own reflector.  The owning driver
// client binds it once; a reflector created by name stays unbound and
// answers every request with -200197.
#pragma once

#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/runtime/registration/brokerClass.h"
#include "module/runtime/status/statusCodes.h"
#include "platform/vtxfu/hobb/iDeviceAttributes.h"

namespace nQVTARNR100 {

class tAttributeReflector final : public nQVHOBB100::iDeviceAttributes {
 public:
  QV_BROKER_CLASS(tAttributeReflector);

  tAttributeReflector() noexcept = default;
  ~tAttributeReflector() override = default;

  // Binding by the driver client: the record, and the timing-ASIC
  // library's reflector when the record has timing-ASIC capabilities and
  // binding it succeeded (else null).
  void bind(const nQVTARNRLP100::tProductDescriptorRecord* record,
            nQVHOBB100::iDeviceAttributes* timingASICAttributes) noexcept {
    mRecord = record;
    mTimingASIC = timingASICAttributes;
  }

  void getDeviceAttribute(const nQVVTXA100::tAttributeID& id, const nQVVTXS100::tCaseInsensitiveBasicString& name,
                          nQVPEVA100::iValue& value, nQVTRAX100::tStatus2& status) override;

 private:
  const nQVTARNRLP100::tProductDescriptorRecord* mRecord = nullptr;
  nQVHOBB100::iDeviceAttributes* mTimingASIC = nullptr;
};

}  // namespace nQVTARNR100
