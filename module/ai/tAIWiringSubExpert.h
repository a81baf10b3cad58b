// The read-only wiring attributes of an analog-input channel: where on the
// device's connectors the channel's inputs are (connector name, pin numbers,
// terminal names), computed once from the resolved input terminal codes.
#pragma once

#include <cstdint>

#include "module/expertbase/attributemap/tMFXAttributeMap.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "platform/vtxfu/qata/tAttribute.h"

namespace nQVTARNX100 {

class tAIWiringSubExpert : public nQVKEVA100::tHeapObject {
 public:
  using tStringAttribute = nQVQATA200::tAttribute<nQVVTXS100::tCaseInsensitiveBasicString>;

  tAIWiringSubExpert() noexcept;
  virtual ~tAIWiringSubExpert() = default;
  tAIWiringSubExpert(const tAIWiringSubExpert&) = delete;
  tAIWiringSubExpert& operator=(const tAIWiringSubExpert&) = delete;

  // parentProvider is the owning channel's attribute map (read for 0x17F6).
  void initialize(nQVQATA200::iAttributeProvider* parentProvider, nQVQATA200::iTaskFacade* taskContext,
                  const nQVTARNRLP100::tProductDescriptorRecord* productRecord, nQVTRAX100::tStatus2& status);
  // positive and negative are input terminal codes, 4294967295 when not
  // resolved.
  void computeWiring(uint32_t positive, uint32_t negative, uint32_t measurementClass, nQVTRAX100::tStatus2& status);

  bool isComputed() const noexcept { return mComputed != 0; }
  tMFXAttributeMap& map() noexcept { return mMap; }

 private:
  void _computeGeneral(uint32_t positive, uint32_t negative, nQVTRAX100::tStatus2& status);
  void _computeStudentDevice(uint32_t positive, uint32_t negative, uint32_t measurementClass,
                             nQVTRAX100::tStatus2& status);
  const nQVTARNRLP100::tTerminalNameEntry* _entry(int64_t key) const noexcept;

  const nQVTARNRLP100::tProductDescriptorRecord* mProduct = nullptr;
  nQVQATA200::iAttributeProvider* mParent = nullptr;
  tMFXAttributeMap mMap;
  tStringAttribute mReserved;    // 0x21C9, always empty
  tStringAttribute mPositive;    // 0x21CE
  tStringAttribute mNegative;    // 0x21CF
  tStringAttribute mConnector;   // 0x2295
  tStringAttribute mDeviceName;  // 0x21CA
  const nQVTARNRLP100::tRecordRange<nQVTARNRLP100::tTerminalNameEntry>* mTerminalNames = nullptr;
  tStringAttribute mVoltagePinA;  // 0x21D3
  tStringAttribute mVoltagePinB;  // 0x21D4
  tStringAttribute mBridgePin;    // 0x21E5
  tStringAttribute mPinA;         // 0x21D1
  tStringAttribute mPinB;         // 0x21D2
  uint32_t mComputed = 0;
};

}  // namespace nQVTARNX100
