// Scalers: evaluable conversions of a raw input value that the framework
// builds from a channel's input expressions.  A scaler owns the scalers it
// is built around.
#pragma once

#include "platform/kevau/memory.h"
#include "platform/traxu/tStatus2.h"

namespace nQVPLOV100 {

class QV_PLATFORM_API iScaler : public nQVKEVA100::tHeapObject {
 public:
  virtual ~iScaler();
  // The converted value; the value unchanged when the status holds an error.
  virtual double scale(double raw, nQVTRAX100::tStatus2& status) const = 0;
};

class QV_PLATFORM_API tScalerFactory {
 public:
  // A resistance measured in parallel with a leakage conductance (siemens),
  // corrected for it: R / (1 - leakage * R), where R is the inner scaler's
  // value.  The scaler takes the inner one over (also when it fails);
  // null with -50352 when it cannot be made, null when the status already
  // holds an error or there is no inner scaler (-50004).
  static iScaler* createInputResistanceWithLeakageScaler(double leakage, iScaler* inner, nQVTRAX100::tStatus2& status);
  static void destroyScaler(iScaler* scaler) noexcept;
  // The correction that scaler applies to one resistance.
  static double correctForLeakage(double leakage, double resistance) noexcept {
    return resistance / (1.0 - leakage * resistance);
  }
};

}  // namespace nQVPLOV100
