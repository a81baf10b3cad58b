// The AO calibration-data retrievers: identity codes, range pairs of the
// calibrated channels, the bounds check and the offset voltage, the
// simulated device's nominal values, channel numbers beyond the records, and
// the store's references.  Both ZCal classes behave alike.
#include "module/ai/tZCalAOCalibrationDataRetriever.h"

#include "calibrationFixtures.h"
#include "testPrelude.h"

namespace {

using nQVSIM000::tCalibrationBlobBuilder;
using nQVTARNX100::iAOCalibrationDataRetriever;
using nQVTEST000::tCalibratedProduct;
using nQVTEST000::tStoreTest;
using tCoefficients = nQVSTL100::tVector<double>;

constexpr const char* kZCalClasses[] = {"nQVTARNX100::tZCalAOCalibrationDataRetriever",
                                        "nQVTARNX100::tDunmarZCalAOCalibrationDataRetriever"};
// A pair number is the place of a range in the blob and not the code a caller passes. Code 0 reads
// pair 3, code 1 reads pair 2, and code 5 reads pair 1.
constexpr uint32_t kPair10V = 3;
constexpr uint32_t kPair5V = 2;

std::vector<double> values(const tCoefficients& c) { return {c.begin(), c.end()}; }

// The base class expects no outstanding store references at the end, so each test has to destroy
// its retriever before it returns.
class AOCalibrationRetriever : public tStoreTest {
 protected:
  // The retriever is initialized before it loads, and the nominal values are written after both
  // steps, so loading cannot replace them. It is returned even when loading failed; the caller
  // reads the failure from the status and still has to destroy the object.
  iAOCalibrationDataRetriever* loaded(const char* cls, const nQVTARNRLP100::tProductDescriptorRecord* product,
                                      nQVVTS000::IvtsObjectEZPtr device, tStatus2& status) {
    iAOCalibrationDataRetriever* r = nQVTEST000::createByName<iAOCalibrationDataRetriever>(cls);
    r->initialize(std::move(device), product, status);
    r->loadCalibrationData(status);
    r->nominalGain = 3200.0;
    r->nominalOffset = 10.0;
    r->offsetVoltage = 0.5;
    return r;
  }
  // Each request starts with an empty vector, so an empty result proves that nothing was appended.
  static tCoefficients request(iAOCalibrationDataRetriever& r, uint32_t code, uint32_t channel, tStatus2& status) {
    tCoefficients c;
    r.getScalingCoefficients(c, code, channel, status);
    return c;
  }
};

TEST_F(AOCalibrationRetriever, IdentityCodesThenACalibratedRangeDecideGainAndOffset) {
  // The product and the blob are built with the same counts, one AI record and two AO channels, so
  // that the layout the product states matches the bytes of the blob.
  const tCalibratedProduct product(1, 2);
  tCalibrationBlobBuilder blob(1, 2);
  blob.aoPair(1, kPair10V, 3300.0f, 12.0f).aoPair(1, kPair5V, 5000.0f, -2.0f);
  for (const char* cls : kZCalClasses) {
    SCOPED_TRACE(cls);
    tStatus2 status;
    iAOCalibrationDataRetriever* r =
        loaded(cls, &product.record, nQVTEST000::seedCalibratedDevice(blob.bytes()), status);
    ASSERT_THAT(status, IsClean());

    // For these codes the coefficients are the identity and the scaling is left to the gain and
    // offset getters. The offset voltage is taken out there: 10 - 0.5 * 3200 = -1590.
    for (uint32_t code : {2u, 3u, 4u, 8u, 71u}) {
      EXPECT_EQ(values(request(*r, code, 1, status)), (std::vector<double>{0.0, 1.0})) << code;
      EXPECT_EQ(r->getGain(status), 3200.0);
      EXPECT_EQ(r->getOffset(status), 10.0 - 0.5 * 3200.0);
    }

    // Code 0 (10 V): offset and gain within bounds; the offset voltage is
    // taken out through the gain.
    EXPECT_EQ(values(request(*r, 0, 1, status)), (std::vector<double>{12.0 - 3300.0 * 0.5, 3300.0}));
    EXPECT_THAT(status, IsClean());
    // The getters answer for the latest request. After a calibrated code they return 1 and 0,
    // because the coefficients already carry the scaling and applying it again would count it
    // twice.
    EXPECT_EQ(r->getGain(status), 1.0);
    EXPECT_EQ(r->getOffset(status), 0.0);

    // Code 1 (5 V): the gain 5000 lies within the 5 V bounds.
    EXPECT_EQ(values(request(*r, 1, 1, status)), (std::vector<double>{-2.0 - 5000.0 * 0.5, 5000.0}));
    EXPECT_THAT(status, IsClean());
    nQVTEST000::destroy(r);
  }
}

TEST_F(AOCalibrationRetriever, OutOfBoundsValuesBecomeNominalWithAWarning) {
  const tCalibratedProduct product(1, 2);
  tCalibrationBlobBuilder blob(1, 2);
  // The gain of 5000 is above the 10 V maximum of 4915.2 and becomes 3244.4, but the offset of 7
  // is in range and stays. Gain and offset are judged separately, and the result is 7 - 1622.2 =
  // -1615.2.
  blob.aoPair(0, kPair10V, 5000.0f, 7.0f);
  // A NaN compares false with both limits, so a check that only asks whether a value is too large
  // or too small would let it pass. The offset of 2000 exceeds 1000, so here both values become
  // nominal.
  blob.aoPair(1, kPair10V, std::numeric_limits<float>::quiet_NaN(), 2000.0f);
  for (const char* cls : kZCalClasses) {
    SCOPED_TRACE(cls);
    tStatus2 status;
    iAOCalibrationDataRetriever* r =
        loaded(cls, &product.record, nQVTEST000::seedCalibratedDevice(blob.bytes()), status);
    EXPECT_EQ(values(request(*r, 0, 0, status)), (std::vector<double>{7.0 - 3244.4 * 0.5, 3244.4}));
    EXPECT_THAT(status, HasCode(200042));
    // The first status already holds the warning, so a new one is needed to show that channel 1
    // raises it by itself.
    tStatus2 second;
    EXPECT_EQ(values(request(*r, 0, 1, second)), (std::vector<double>{0.0 - 3244.4 * 0.5, 3244.4}));
    EXPECT_THAT(second, HasCode(200042));
    nQVTEST000::destroy(r);
  }
}

TEST_F(AOCalibrationRetriever, CodesAndChannelsWithoutCalibrationAppendNothing) {
  const tCalibratedProduct product(1, 2);
  tCalibrationBlobBuilder blob(1, 2);
  struct tCase {
    const char* what;
    uint32_t code;
    uint32_t channel;
    int32_t status;
    uint32_t line;
  };
  // The product has channels 0 and 1, so 2 is the first one refused and 0xFFFFFFFF covers the far
  // end of the type. The place each report names in the retriever's source is compared too, so
  // moving those checks means changing this table.
  const tCase cases[] = {
      {"code without a range pair", 7, 0, -200157, 145}, {"code beyond the table", 72, 0, -200157, 145},
      {"channel at the count", 0, 2, -200157, 150},      {"channel far beyond", 0, 0xFFFFFFFF, -200157, 150},
      {"pair not in the code list", 5, 0, -50150, 164},  // appended unchecked, the offset voltage still applies
  };
  tStatus2 status;
  iAOCalibrationDataRetriever* r =
      loaded(kZCalClasses[0], &product.record, nQVTEST000::seedCalibratedDevice(blob.bytes()), status);
  for (const tCase& c : cases) {
    tStatus2 s;
    const tCoefficients got = request(*r, c.code, c.channel, s);
    EXPECT_EQ(s.getCode(), c.status) << c.what;
    EXPECT_EQ(s.getLine(), c.line) << c.what;
    // Only the -200157 cases must leave the vector empty. The unlisted pair is reported as well
    // but still yields its coefficients, with the offset 0 - 16222 * 0.5 = -8111.
    if (c.status == -200157) {
      EXPECT_TRUE(got.empty()) << c.what;
    } else {
      // Pair 1 (2 V) of the default blob: gain 16222, offset 0.
      EXPECT_EQ(values(got), (std::vector<double>{0.0 - 16222.0 * 0.5, 16222.0})) << c.what;
    }
  }
  nQVTEST000::destroy(r);
}

TEST_F(AOCalibrationRetriever, AShortBlobLeavesNoRecords) {
  const tCalibratedProduct product(1, 2);
  tStatus2 status;
  // The requested size works out to 60 * 4 - 4 = 236 bytes, one 4-byte word less than the 240 of
  // the full product.
  iAOCalibrationDataRetriever* r =
      loaded(kZCalClasses[1], &product.record,
             nQVTEST000::seedCalibratedDevice(tCalibrationBlobBuilder(1, 2).bytes((34 + 2 * 13) * 4 - 4)), status);
  EXPECT_THAT(status, AllOf(HasCode(-200157), AtFile("source/qvmfxx/ao/tDunmarZCalAOCalibrationDataRetriever")));
  // After the failed load even channel 0 lies beyond the records, so it is refused at the same
  // place as a channel number that is too high.
  tStatus2 later;
  EXPECT_TRUE(request(*r, 0, 0, later).empty());
  EXPECT_THAT(later, HasCode(-200157));
  EXPECT_EQ(later.getLine(), 150u);
  nQVTEST000::destroy(r);
}

TEST_F(AOCalibrationRetriever, ASimulatedDeviceGetsTheNominalValuesOfItsCodeList) {
  for (const nQVTARNRLP100::tProductDescriptorRecord* product :
       {nQVTEST000::productRow(36), static_cast<const nQVTARNRLP100::tProductDescriptorRecord*>(nullptr)}) {
    const tCalibratedProduct fixture(1, 2);
    // The null entry of the list stands for the fixture product. The fixture is built inside the
    // loop because the retriever points at its record until it is destroyed below.
    if (product == nullptr) product = &fixture.record;
    tStatus2 status;
    iAOCalibrationDataRetriever* r =
        loaded(kZCalClasses[0], product, nQVSIM000::seedSimulatedDevice(nQVTEST000::kCalibratedDevice), status);
    ASSERT_THAT(status, IsClean());
    // Channel 9 does not exist on the fixture's two-channel product and is still answered, and the
    // offset stays 0 although an offset voltage of 0.5 is set.
    EXPECT_EQ(values(request(*r, 0, 9, status)), (std::vector<double>{0.0, 3244.4}));
    EXPECT_THAT(status, IsClean());
    tStatus2 unlisted;
    EXPECT_TRUE(request(*r, 6, 0, unlisted).empty());
    EXPECT_THAT(unlisted, HasCode(-50150));
    nQVTEST000::destroy(r);
  }
}

TEST_F(AOCalibrationRetriever, InitializeIsAcceptedOnceAndPassesTheStoredStatusOn) {
  const tCalibratedProduct product(1, 2);
  nQVSIM000::tSimDeviceRecord device;
  device.guid = nQVTEST000::kCalibratedDevice;
  device.simulated = 0;
  // The positive code kept with the device must come out of initialize unchanged.
  device.storedStatus = 200046;
  tStatus2 status;
  iAOCalibrationDataRetriever* r = nQVTEST000::createByName<iAOCalibrationDataRetriever>(kZCalClasses[0]);
  r->initialize(nQVSIM000::seedDevice(device), &product.record, status);
  EXPECT_THAT(status, HasCode(200046));
  // The first status holds the stored warning, so the refusal of the second call is read from a
  // new one.
  tStatus2 again;
  r->initialize(nQVSIM000::seedDevice(device), &product.record, again);
  EXPECT_THAT(again, HasCode(-50256));
  nQVTEST000::destroy(r);
}

TEST_F(AOCalibrationRetriever, TheDummyGivesIdentityCoefficientsAndTheNominalScaling) {
  iAOCalibrationDataRetriever* r =
      nQVTEST000::createByName<iAOCalibrationDataRetriever>("nQVTARNX100::tDummyAOCalibrationDataRetriever");
  tStatus2 status;
  // The dummy needs no product record and does not check the channel, so null and channel 99 are
  // both accepted.
  r->initialize(nQVSIM000::seedSimulatedDevice(nQVTEST000::kCalibratedDevice), nullptr, status);
  r->loadCalibrationData(status);
  r->nominalGain = 3200.0;
  r->nominalOffset = 5.0;
  EXPECT_EQ(values(request(*r, 0, 99, status)), (std::vector<double>{0.0, 1.0}));
  EXPECT_EQ(r->getGain(status), 3200.0);
  EXPECT_EQ(r->getOffset(status), 5.0);
  EXPECT_THAT(status, IsClean());
  nQVTEST000::destroy(r);
}

TEST_F(AOCalibrationRetriever, EveryAllocationFailureIsReportedAndLeavesNothingBehind) {
  const tCalibratedProduct product(1, 2);
  // This handle is held for the whole test and accounts for the one outstanding reference expected
  // after each run.
  nQVVTS000::IvtsObjectEZPtr device = nQVTEST000::seedCalibratedDevice(tCalibrationBlobBuilder(1, 2).bytes());
  tStatus2 status;
  std::vector<double> got;
  // The body runs once per failing allocation, so it first clears what the last run left. It
  // creates the object directly because createByName expects success, and it records the creation
  // code before the null check so that a failed creation is reported too.
  const auto body = [&] {
    status = tStatus2();
    got.clear();
    int32_t code = 0;
    const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName(kZCalClasses[0], code);
    iAOCalibrationDataRetriever* r = nQVTARNR100::createInstanceAs<iAOCalibrationDataRetriever>(cls, code);
    nQVTARNR100::nQVKOALA_1_0::setBareCode(status, code);
    if (r == nullptr) return;
    r->initialize(device, &product.record, status);
    r->loadCalibrationData(status);
    tCoefficients c;
    r->getScalingCoefficients(c, 0, 1, status);
    got = values(c);
    code = 0;
    nQVTARNR100::destroyThroughClass(r, code);
  };
  const nQVTEST000::tSweepSummary summary = nQVTEST000::sweepAllocationFailures(
      [] {},
      [&] {
        body();
        EXPECT_EQ(nQVTEST000::localStore().outstandingReferences(), 1);
        const nQVTEST000::tSweepOutcome<std::vector<double>> outcome{status.getCode(), got};
        status = tStatus2();  // its report is the run's, not a leak
        return outcome;
      });
  EXPECT_EQ(summary.cleanCode, 0);
  // A sweep that met no allocation would pass without testing anything.
  EXPECT_GT(summary.allocations, 0u);
}

TEST(AOCalibrationRetrieverClasses, TheInterfaceIsAbstractAndEachClassAnswersOnlyForItself) {
  int32_t code = 0;
  const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName("nQVTARNX100::iAOCalibrationDataRetriever", code);
  ASSERT_EQ(code, 0);
  // The interface can be found by name, but creating an instance must give null and an error code.
  EXPECT_EQ(cls.newInstance(code), nullptr);
  EXPECT_EQ(code, -88306);

  auto* dunmar = nQVTEST000::createByName<iAOCalibrationDataRetriever>(kZCalClasses[1]);
  ASSERT_NE(dunmar, nullptr);
  // The two classes give the same results, yet an object of one must not pass for the other, so
  // the cast to the sibling's identifier yields null.
  EXPECT_EQ(dunmar->___CPPKRLDynamicCast(&nQVTARNX100::tZCalAOCalibrationDataRetriever::___classID), nullptr);
  EXPECT_NE(dunmar->___CPPKRLDynamicCast(&nQVTARNX100::tDunmarZCalAOCalibrationDataRetriever::___classID), nullptr);
  nQVTEST000::destroy(dunmar);
}

}  // namespace
