// The common base of the library's local calibration managers: binding to
// a device (directly or through a driver proxy), interface queries, whether
// self-calibration is supported, and turning a calibration context into an
// external adjustment.  Every other framework operation it answers reports
// -200445.
#pragma once

#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/runtime/registration/brokerClass.h"
#include "platform/vtxfu/vern/iCalibrationManager.h"

namespace nQVTARNR100 {

class tBaseMFXCalibrationManager : public nQVVERN110::iCalibrationManager,
                                   public nQVVERN110::iCalibrationDataCollector,
                                   public nQVVERN110::iCalibrationDataPointStrategy {
 public:
  QV_BROKER_CLASS(tBaseMFXCalibrationManager);

  // Keeps the record, then binds without a driver proxy.
  virtual void initialize(const nQVHUXO100::tGUID& device, const nQVSTL100::tString& host,
                          const nQVTARNRLP100::tProductDescriptorRecord* record, nQVTRAX100::tStatus2& status);  // 0
  virtual void _initialize(const nQVHUXO100::tGUID& device, const nQVSTL100::tString& host,
                           const nQVTARNRLP100::tProductDescriptorRecord* record, nQVOBLA120::tDriverProxy* proxy,
                           nQVTRAX100::tStatus2& status) = 0;                    // 1
  virtual void adjust(double referenceValue, nQVTRAX100::tStatus2& status) = 0;  // 2

  // Reads the product number through the proxy (driver control 11), looks
  // its record up and binds with the proxy's device and host.
  void initializeFromProxy(nQVOBLA120::tDriverProxy* proxy, nQVTRAX100::tStatus2& status) override;
  // The object for the data collector and data-point strategy interfaces.
  nQVHUXO100::tObject* queryInterface(const void* classToken, nQVTRAX100::tStatus2& status) override;
  bool isSelfCalibrationSupported() override;
  void selfCalibrate(nQVTRAX100::tStatus2& status) override;

  void collectorOperation0(nQVTRAX100::tStatus2& status) override;
  void collectWithContext(const nQVVERN110::tCalibrationContext& context, nQVTRAX100::tStatus2& status) override;
  void collectorOperation3(nQVTRAX100::tStatus2& status) override;
  // A reference-value adjustment of this product's procedure goes to
  // adjust; any other context reports -200445.
  void adjustWithContext(const nQVVERN110::tCalibrationContext& context, nQVTRAX100::tStatus2& status) override;
  void collectorOperation5(nQVTRAX100::tStatus2& status) override;
  void collectorOperation6(nQVTRAX100::tStatus2& status) override;
  void collectorOperation7(nQVTRAX100::tStatus2& status) override;
  void dataPointsForContext(const nQVVERN110::tCalibrationContext& context, nQVPEVA100::iValue*& value,
                            nQVTRAX100::tStatus2& status) override;

 protected:
  // -200445 from this class's source.
  static void reportUnsupported(nQVTRAX100::tStatus2& status);
  const nQVTARNRLP100::tCalibrationDescriptor* calibrationDescriptor() const noexcept {
    return mProductRecord != nullptr ? mProductRecord->calibrationDescriptor : nullptr;
  }

  const nQVTARNRLP100::tProductDescriptorRecord* mProductRecord = nullptr;
};

}  // namespace nQVTARNR100
