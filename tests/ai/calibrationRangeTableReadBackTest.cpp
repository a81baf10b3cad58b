// The AI calibration retriever's range table read back whole: each of the
// seven input ranges takes its own range index (the calibrated path reads
// that index's adjustment from the blob) and, on a simulated device, its
// own nominal span.
#include "module/ai/tZCalAICalibrationDataRetriever.h"

#include "calibrationFixtures.h"
#include "testPrelude.h"

namespace {

using nQVTARNRLP100::tInterval;
using nQVTARNX100::iAICalibrationDataRetriever;
using nQVTEST000::volts;
using tCoefficients = nQVSTL100::tVector<double>;

constexpr char kZCal[] = "nQVTARNX100::tZCalAICalibrationDataRetriever";

struct tRangeRow {
  tInterval range;
  uint32_t index;
  double simulatedSpan;
};

// The input ranges in range-index order, with the span a simulated device
// scales each over.
constexpr tRangeRow kRanges[] = {
    {volts(100, -3), 0, 0.2}, {volts(200, -3), 1, 0.4}, {volts(500, -3), 2, 1.0}, {volts(1), 3, 2.0},
    {volts(2), 4, 4.0},       {volts(5), 5, 10.0},      {volts(10), 6, 20.0},
};

// Bounds no coefficient of these tests leaves, so none is replaced.
constexpr nQVTARNRLP100::tCalibrationBounds kWide = {1e9, 0.0, -1e9, 1e9, 0.0, -1e9};

// The calibrated product's limits list every input range.
struct tEveryRangeProduct : nQVTEST000::tCalibratedProduct {
  tEveryRangeProduct() : tCalibratedProduct(1) {
    for (size_t i = 0; i < std::size(kRanges); ++i) entries[i] = {&kRanges[i].range, &kWide};
    entries[std::size(kRanges)] = {nullptr, nullptr};
    limits.aiRanges = entries;
  }
  nQVTARNRLP100::tAIRangeLimitEntry entries[std::size(kRanges) + 1]{};
};

class AICalibrationRangeTable : public nQVTEST000::tStoreTest {
 protected:
  iAICalibrationDataRetriever* loaded(nQVVTS000::IvtsObjectEZPtr device, tStatus2& status) {
    auto* r = nQVTEST000::createByName<iAICalibrationDataRetriever>(kZCal);
    r->initialize(std::move(device), &product.record, status);
    r->loadCalibrationData(status);
    return r;
  }
  static std::vector<double> request(iAICalibrationDataRetriever& r, const tInterval& range, tStatus2& status) {
    tCoefficients c;
    r.getScalingCoefficients(c, &range, 1, nQVSTL100::tWString(u"Dev1/ai0"), status);
    return {c.begin(), c.end()};
  }
  tEveryRangeProduct product;
};

TEST_F(AICalibrationRangeTable, EachRangeReadsTheAdjustmentOfItsOwnIndex) {
  // Range index g carries the gain g + 2 and the offset g / 8 + 1, so the
  // coefficients name the index they were adjusted with.
  nQVSIM000::tCalibrationBlobBuilder blob(1, 2);
  blob.aiCoefficients(0, 0, {1.0f, 1.0f, 0.0f, 0.0f});
  for (uint32_t g = 0; g < 7; ++g) blob.aiRange(0, g, static_cast<float>(g + 2), static_cast<float>(g / 8.0 + 1));
  tStatus2 status;
  iAICalibrationDataRetriever* r = loaded(nQVTEST000::seedCalibratedDevice(blob.bytes()), status);
  ASSERT_THAT(status, IsClean());
  for (const tRangeRow& row : kRanges) {
    SCOPED_TRACE(testing::Message() << "range index " << row.index);
    const double gain = row.index + 2.0;
    const double offset = row.index / 8.0 + 1;
    EXPECT_EQ(request(*r, row.range, status), (std::vector<double>{gain + offset, gain, 0.0, 0.0}));
    EXPECT_THAT(status, IsClean());
  }
  nQVTEST000::destroy(r);
}

TEST_F(AICalibrationRangeTable, ASimulatedDeviceScalesEachRangeOverItsOwnSpan) {
  tStatus2 status;
  iAICalibrationDataRetriever* r = loaded(nQVSIM000::seedSimulatedDevice(nQVTEST000::kCalibratedDevice), status);
  ASSERT_THAT(status, IsClean());
  for (const tRangeRow& row : kRanges) {
    SCOPED_TRACE(testing::Message() << "range index " << row.index);
    EXPECT_EQ(request(*r, row.range, status), (std::vector<double>{0.0, row.simulatedSpan / 65534}));
    EXPECT_THAT(status, IsClean());
  }
  nQVTEST000::destroy(r);
}

}  // namespace
