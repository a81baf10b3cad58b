// The single-point input controller's record at its bounds: the largest
// number of values per sample is taken, one more is refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "module/supervisors/hwtsp/tInputHWTSPErrorResolvers.h"
#include "module/supervisors/hwtsp/tKORAInputHWTSPControllerPrimitive.h"
#include "testsupport/statusMatchers.h"

namespace {

TEST(HWTSPRecordBoundary, TheLargestValuesPerSampleAreTakenAndOneMoreIsRefused) {
  constexpr uint32_t kLargest = nQVKORA100::tGrumbelInputHWTSPController::kMaxValuesPerSample;
  static_assert(kLargest == 4096);
  const struct {
    uint32_t ringWordSize;
    uint32_t valuesPerSample;
    int32_t code;
  } cases[] = {{4, kLargest, 0}, {8, kLargest, 0}, {4, kLargest + 1, -50150}, {8, kLargest + 1, -50150}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.ringWordSize) + " " + std::to_string(c.valuesPerSample));
    int32_t code = 0;
    nQVHUXO100::tObject* object = nQVTARNP100::tKORAInputHWTSPControllerPrimitive::createInstance(code);
    ASSERT_NE(object, nullptr);
    auto* primitive = static_cast<nQVTARNP100::tKORAInputHWTSPControllerPrimitive*>(
        object->___CPPKRLDynamicCast(&nQVTARNP100::tKORAInputHWTSPControllerPrimitive::___classID));
    ASSERT_NE(primitive, nullptr);
    nQVTARNP100::tKORAAI_HWTSPErrorResolver resolver;
    nQVTARNR100::tHWTSPControllerRecord record;
    record.ringWordSize = c.ringWordSize;
    record.valueWidth = 2;
    record.valuesPerSample = c.valuesPerSample;
    nQVTRAX100::tStatus2 status;
    primitive->createController(&resolver, status);
    primitive->configureFromSettings(record, status);
    EXPECT_EQ(status.getCode(), c.code);
    nQVTARNR100::destroyBrokerObject(object, code);
  }
}

}  // namespace
