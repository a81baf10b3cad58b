// The student device's multimeter channel: it builds the channel's scaling
// chain, the calibration polynomial of the selected range (from the
// device's calibration-data retriever, under the physical channel "dmm")
// followed by the scale factor.
#pragma once

#include "module/ai/iAICalibrationDataRetriever.h"
#include "module/dmm/tDMMChannelExpert.h"

namespace nQVTARNX100 {

class tLumo_DMMChannelExpert final : public tDMMChannelExpert {
 public:
  QV_BROKER_CLASS(tLumo_DMMChannelExpert);
  using nQVHUXO100::tObject::operator new;
  using nQVHUXO100::tObject::operator delete;

  // Format codes of the raw reading the data specification is given.
  static constexpr uint32_t kFormatSelected = 6;
  static constexpr uint32_t kFormatDefault = 9;

  tLumo_DMMChannelExpert() noexcept = default;
  // The retriever is not owned.
  tLumo_DMMChannelExpert(nQVQATA200::iTaskFacade* taskFacade, nQVQATA200::iChannelExpert* parent,
                         const nQVSTL100::tWString& channelName,
                         const nQVQATA200::tPhysicalChannelConfiguration& configuration,
                         const nQVTARNRLP100::tProductDescriptorRecord* product, iAICalibrationDataRetriever* retriever,
                         uint32_t dataFormatSelector, nQVTRAX100::tStatus2& status);
  ~tLumo_DMMChannelExpert() override = default;

  void configureInputExpression(const uint32_t& primitiveID, uint32_t& byteOffset,
                                nQVTRAX100::tStatus2& status) override;

  const nQVQUIB200::tInputDataSpecification& dataSpecification() const noexcept { return mDataSpecification; }
  iAICalibrationDataRetriever* getRetriever() const noexcept { return mRetriever; }

 private:
  iAICalibrationDataRetriever* mRetriever = nullptr;
};

}  // namespace nQVTARNX100
