/*
 * Makes and runs a scaler that treats its inner scaler's value as a resistance and corrects it for
 * leakage. The factory owns the inner scaler from the moment it is passed in, then hands it to the
 * new object, whose destructor frees it through the same destroy call.
 */
#include "platform/joltu/scalers.h"

namespace nQVPLOV100 {
namespace {

class tResistanceWithLeakageScaler final : public iScaler {
 public:
  tResistanceWithLeakageScaler(double leakage, iScaler* inner) noexcept : mLeakage(leakage), mInner(inner) {}
  ~tResistanceWithLeakageScaler() override { tScalerFactory::destroyScaler(mInner); }
  tResistanceWithLeakageScaler(const tResistanceWithLeakageScaler&) = delete;
  tResistanceWithLeakageScaler& operator=(const tResistanceWithLeakageScaler&) = delete;

  double scale(double raw, nQVTRAX100::tStatus2& status) const override {
    if (status.isFatal()) return raw;
    const double r = mInner->scale(raw, status);
    if (status.isFatal()) return raw;
    // With leakage 0.001 and an inner value of 100, this gives 100 / (1 - 0.1), about 111.1.
    return tScalerFactory::correctForLeakage(mLeakage, r);
  }

 private:
  double mLeakage;
  iScaler* mInner;  // owned
};

}  // namespace

iScaler::~iScaler() = default;

iScaler* tScalerFactory::createInputResistanceWithLeakageScaler(double leakage, iScaler* inner,
                                                                nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || inner == nullptr) {
    if (status.isNotFatal()) nQVTRAX100::recordPlatformStatus(status, -50004, "qvjoltu", "scalers", 0);
    destroyScaler(inner);
    return nullptr;
  }
  int32_t code = 0;
  auto* scaler = nQVKEVA100::newObject<tResistanceWithLeakageScaler>(&code, leakage, inner);
  if (scaler == nullptr) {
    // No object took the inner scaler over, so it has to be freed here or it would leak.
    destroyScaler(inner);
    nQVTRAX100::recordPlatformStatus(status, -50352, "qvjoltu", "scalers", 0);
  }
  return scaler;
}

void tScalerFactory::destroyScaler(iScaler* scaler) noexcept { nQVKEVA100::deleteObject(scaler); }

}  // namespace nQVPLOV100
