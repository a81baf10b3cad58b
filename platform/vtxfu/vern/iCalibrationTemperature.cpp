/*
 * Identifies the temperature interface by its token's own address, the same token staticGetClass
 * passes on.
 */
#include "platform/vtxfu/vern/iCalibrationTemperature.h"

namespace nQVVERN100 {

const void* const iCalibrationTemperature::___classID = &iCalibrationTemperature::___classID;

void* iCalibrationTemperature::___CPPKRLCast(iCalibrationTemperature* object, const void* token) {
  return token == &___classID ? object : nullptr;
}

}  // namespace nQVVERN100
