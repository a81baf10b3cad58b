// The physical-channel suppliers of the device family: they describe every
// physical channel of a device to the hardware configuration library from
// the device's product descriptor record.
#pragma once

#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/runtime/registration/brokerClass.h"
#include "platform/kelpu/iPhysicalChannelSupplier.h"

namespace nQVTARNX100 {

class tPhysicalChannelSupplier : public nQVKELP100::iPhysicalChannelSupplier, public virtual nQVHUXO100::tObject {
 public:
  QV_BROKER_CLASS(tPhysicalChannelSupplier);

  tPhysicalChannelSupplier() noexcept = default;
  ~tPhysicalChannelSupplier() override = default;

  void supply(const nQVHUXO100::tGUID& device, nQVSTL100::tVector<nQVKELP100::tPhysicalChannelInfo>& out,
              nQVKELP100::tMHWConfiguration& configuration, nQVTRAX100::tStatus2& status) override;
  // Analog-input, internal calibration and internal sensor channels, in that order.
  virtual void supplyAIChannels(const nQVHUXO100::tGUID& device,
                                nQVSTL100::tVector<nQVKELP100::tPhysicalChannelInfo>& out,
                                nQVTRAX100::tStatus2& status);
  virtual void supplyAOChannels(const nQVHUXO100::tGUID& device,
                                nQVSTL100::tVector<nQVKELP100::tPhysicalChannelInfo>& out,
                                nQVTRAX100::tStatus2& status);
  // Ports and lines, with their digital fields.
  virtual void supplyDigitalChannels(const nQVHUXO100::tGUID& device,
                                     nQVSTL100::tVector<nQVKELP100::tPhysicalChannelInfo>& out,
                                     nQVTRAX100::tStatus2& status);
  virtual void supplyCounterChannels(const nQVHUXO100::tGUID& device,
                                     nQVSTL100::tVector<nQVKELP100::tPhysicalChannelInfo>& out,
                                     nQVTRAX100::tStatus2& status);
  // The aliases of one digital record; this class adds none.
  virtual void addDigitalAliases(const nQVTARNRLP100::tDigitalChannelRecord& record,
                                 nQVSTL100::tVector<nQVSTL100::tWString>& aliases, nQVTRAX100::tStatus2& status);

  const nQVTARNRLP100::tProductDescriptorRecord* getRecord() const noexcept { return mRecord; }

 protected:
  // The record found by the last supply (not owned).
  const nQVTARNRLP100::tProductDescriptorRecord* mRecord = nullptr;

 private:
  template <class tRecord>
  void supplyList(const tRecord* const* list, const nQVHUXO100::tGUID& device,
                  nQVSTL100::tVector<nQVKELP100::tPhysicalChannelInfo>& out, nQVTRAX100::tStatus2& status);
  // Appends and fills the common part; the new entry, or null when the
  // remaining fields must stay unset.
  nQVKELP100::tPhysicalChannelInfo* supplyCommon(const nQVTARNRLP100::tChannelRecord& record,
                                                 const nQVHUXO100::tGUID& device,
                                                 nQVSTL100::tVector<nQVKELP100::tPhysicalChannelInfo>& out,
                                                 nQVTRAX100::tStatus2& status);
  void supplyDigitalFields(const nQVTARNRLP100::tDigitalChannelRecord& record, nQVKELP100::tPhysicalChannelInfo& info,
                           nQVTRAX100::tStatus2& status);
};

// Also names every digital line "line0", "line1", ... in supply order.
class tMFXPhysicalChannelSupplier : public tPhysicalChannelSupplier {
 public:
  QV_BROKER_CLASS(tMFXPhysicalChannelSupplier);

  tMFXPhysicalChannelSupplier() noexcept = default;
  ~tMFXPhysicalChannelSupplier() override = default;

  void supply(const nQVHUXO100::tGUID& device, nQVSTL100::tVector<nQVKELP100::tPhysicalChannelInfo>& out,
              nQVKELP100::tMHWConfiguration& configuration, nQVTRAX100::tStatus2& status) override;
  void addDigitalAliases(const nQVTARNRLP100::tDigitalChannelRecord& record,
                         nQVSTL100::tVector<nQVSTL100::tWString>& aliases, nQVTRAX100::tStatus2& status) override;

 protected:
  uint32_t mLineCounter = 0;
};

}  // namespace nQVTARNX100

namespace nQVTARNRLP100 {

// The first channel record of the list kind whose name equals the name
// case-insensitively; null when none (a missing list is no error).
const tAIChannelRecord* findAIPhysicalChannel(const tPhysicalChannelDescriptor& descriptor, const char16_t* name,
                                              nQVBRISK000::tStatusRef status);
const tAOChannelRecord* findAOPhysicalChannel(const tPhysicalChannelDescriptor& descriptor, const char16_t* name,
                                              nQVBRISK000::tStatusRef status);
const tDigitalChannelRecord* findDigitalPhysicalChannel(const tPhysicalChannelDescriptor& descriptor,
                                                        const char16_t* name, nQVBRISK000::tStatusRef status);

}  // namespace nQVTARNRLP100
