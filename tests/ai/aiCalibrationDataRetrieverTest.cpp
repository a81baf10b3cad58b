// The AI calibration-data retrievers: records from the calibration blob,
// the channel's record by its name, the coefficient sets and range
// adjustments, the bounds check, the simulated device's nominal scaling,
// the store's references and allocation failures.
#include "module/ai/tDummyAICalibrationDataRetriever.h"
#include "module/ai/tZCalAICalibrationDataRetriever.h"
#include "module/runtime/constants/frameworkValues.h"

#include "calibrationFixtures.h"
#include "testPrelude.h"

namespace {

using nQVSIM000::tCalibrationBlobBuilder;
using nQVTARNX100::iAICalibrationDataRetriever;
using nQVTARNX100::tZCalAICalibrationDataRetriever;
using nQVTEST000::kRange10V;
using nQVTEST000::kRange3V;
using nQVTEST000::kRange500mV;
using nQVTEST000::kRange5V;
using nQVTEST000::tCalibratedProduct;
using nQVTEST000::tStoreTest;
using tCoefficients = nQVSTL100::tVector<double>;

// The retrievers are created by class name through the runtime's class lookup, so these strings
// must match the registered names exactly. The two paths below are matched against the source
// position recorded in a status, which tells a refusal by the retriever from one raised elsewhere
// with the same code.
constexpr char kZCal[] = "nQVTARNX100::tZCalAICalibrationDataRetriever";
constexpr char kDummy[] = "nQVTARNX100::tDummyAICalibrationDataRetriever";
constexpr char kPath[] = "source/qvmfxx/ai/tZCalAICalibrationDataRetriever";
constexpr char kDummyPath[] = "source/qvmfxx/ai/tDummyAICalibrationDataRetriever";
// Position of the +/-10 V entry as the blob builder counts ranges. It has to agree with kRange10V:
// the adjustment test writes gain 1.5 and offset 0.25 at this index and expects them back when it
// asks for kRange10V.
constexpr uint32_t kRangeIndex10V = 6;

// Copies into a standard vector so that results can be compared with ElementsAre and plain
// equality.
std::vector<double> values(const tCoefficients& c) { return {c.begin(), c.end()}; }

// A blob whose record r carries the gain 0.0003 + r * 1e-7 in set 0, so the
// gain tells which record a request read.
tCalibrationBlobBuilder recordTaggedBlob(uint32_t records, uint32_t aoChannels = 2) {
  tCalibrationBlobBuilder blob(records, aoChannels);
  for (uint32_t r = 0; r < records; ++r) {
    // The sum is formed in double and then narrowed to float, and expectations must take the same
    // route to match. Record 12, for example, carries about 0.0003012 and record 31 about
    // 0.0003031, steps that single precision still tells apart.
    blob.aiCoefficients(r, 0, {0.0f, static_cast<float>(0.0003 + r * 1e-7), 0.0f, 0.0f});
  }
  return blob;
}

// The tests here follow one path: seed a device in the simulated store, create the retriever,
// initialize it, load the records, request coefficients and destroy it. The helpers do not check
// the status between steps, so a test looks at it before relying on the next one.
class AICalibrationRetriever : public tStoreTest {
 protected:
  // A ZCal retriever initialized over the device and loaded.
  iAICalibrationDataRetriever* loaded(const nQVTARNRLP100::tProductDescriptorRecord* product,
                                      nQVVTS000::IvtsObjectEZPtr device, tStatus2& status) {
    // The caller takes over the returned retriever and must end with destroy, on the failure paths
    // too, because it is handed back whether or not initialize and the load succeeded.
    iAICalibrationDataRetriever* r = nQVTEST000::createByName<iAICalibrationDataRetriever>(kZCal);
    r->initialize(std::move(device), product, status);
    r->loadCalibrationData(status);
    return r;
  }
  static tCoefficients request(iAICalibrationDataRetriever& r, const nQVTARNRLP100::tInterval* range,
                               const char16_t* name, tStatus2& status, uint32_t selector = 1) {
    // A new container for each request, so an empty result means that this request appended
    // nothing. The selector counts from 1 while the blob's sets count from 0: selector 1 reads set
    // 0 and selector 2 reads set 1.
    tCoefficients c;
    r.getScalingCoefficients(c, range, selector, nQVSTL100::tWString(name), status);
    return c;
  }
};

TEST_F(AICalibrationRetriever, TheChannelNameSelectsTheRecordAndNumbersBeyondTheRecordsAreRefused) {
  struct tCase {
    uint32_t records;
    const char16_t* name;
    int32_t record;  // -1: refused with -200157, nothing appended
  };
  // With 16 records, ai12 reads record 12 and ai16 is refused, since the last index is 15. A name
  // without a number, or with ten digits, falls back to record 0 without an error, whereas the
  // nine digits of 999999999 still parse and are refused as too large. With a single record the
  // number is not held against the count: ai5 reads record 0.
  const tCase cases[] = {
      {16, u"Dev1/ai12", 12}, {16, u"Dev1/ai007", 7},        {16, u"Dev1/ai", 0},    {16, u"ai1234567890", 0},
      {16, u"Dev1/ai0", 0},   {1, u"Dev1/ai5", 0},           {16, u"Dev1/ai16", -1}, {32, u"Dev1/ai40", -1},
      {32, u"Dev1/ai31", 31}, {16, u"Dev1/ai999999999", -1},
  };
  for (const tCase& c : cases) {
    // The name is UTF-16, which the message stream is not given directly, so the trace shows its
    // length instead.
    SCOPED_TRACE(testing::Message() << c.records << " records, " << std::u16string(c.name).size());
    // The product states the same record count as the blob holds, so a refusal comes from the
    // channel number and not from a mismatch between the two.
    const tCalibratedProduct product(c.records);
    tStatus2 status;
    iAICalibrationDataRetriever* r =
        loaded(&product.record, nQVTEST000::seedCalibratedDevice(recordTaggedBlob(c.records).bytes()), status);
    ASSERT_THAT(status, IsClean());
    const tCoefficients got = request(*r, &kRange10V, c.name, status);
    if (c.record < 0) {
      EXPECT_THAT(status, AllOf(HasCode(-200157), AtFile(kPath)));
      EXPECT_TRUE(got.empty());
    } else {
      EXPECT_THAT(status, IsClean());
      ASSERT_EQ(got.size(), 4u);
      // Reading the gain back identifies the record. The cast repeats the narrowing done when the
      // blob was built; a plain double would differ from the stored value by more than the
      // comparison tolerates.
      EXPECT_DOUBLE_EQ(got[1], static_cast<float>(0.0003 + c.record * 1e-7));
    }
    nQVTEST000::destroy(r);
  }
}

TEST_F(AICalibrationRetriever, ANameOfDigitsOnlyUsesRecordZeroAndSkipsTheBoundsCheck) {
  const tCalibratedProduct product(16);
  tCalibrationBlobBuilder blob = recordTaggedBlob(16);
  // Record 0 is given a gain that record 12 does not have (about 0.0003012), so the value read
  // below shows which of the two was used.
  blob.aiCoefficients(0, 0, {0.0f, 0.0005f, 0.0f, 0.0f});  // outside its bounds
  tStatus2 status;
  iAICalibrationDataRetriever* r = loaded(&product.record, nQVTEST000::seedCalibratedDevice(blob.bytes()), status);
  // The digits have no non-digit before them, so they do not count as a channel number and the
  // request goes to record 0, not 12. It reports -50150 but still appends the four coefficients,
  // with the out-of-bounds gain unchanged; a properly named channel would get the nominal gain
  // instead.
  const tCoefficients got = request(*r, &kRange10V, u"12", status);
  EXPECT_THAT(status, HasCode(-50150));
  ASSERT_EQ(got.size(), 4u);
  EXPECT_DOUBLE_EQ(got[1], 0.0005f);
  nQVTEST000::destroy(r);
}

TEST_F(AICalibrationRetriever, RangeAdjustmentsApplyAndOutOfBoundsCoefficientsBecomeNominal) {
  const tCalibratedProduct product(1);
  tCalibrationBlobBuilder blob(1, 2);
  // Single-precision values with a range adjustment of G = 1.5 and O = 0.25. The offset becomes
  // 1.5 * 0.01 + 0.25 = 0.265 and the gain 1.5 * 0.0003 = 0.00045, and both pass the bounds check.
  blob.aiCoefficients(0, 0, {0.01f, 0.0003f, 1e-9f, 2e-12f}).aiRange(0, kRangeIndex10V, 1.5f, 0.25f);
  blob.aiCoefficients(0, 1, {0.5f, 0.0005f, 1e-9f, 2e-12f});  // gain outside the +/-10 V bounds
  tStatus2 status;
  iAICalibrationDataRetriever* r = loaded(&product.record, nQVTEST000::seedCalibratedDevice(blob.bytes()), status);
  ASSERT_THAT(status, IsClean());

  // Set 0: G * c0 + O, then G * ck, all within bounds.
  tCoefficients got = request(*r, &kRange10V, u"Dev1/ai0", status, 1);
  EXPECT_THAT(status, IsClean());
  ASSERT_EQ(got.size(), 4u);
  // The expected values start from the float literals because the blob stores single precision.
  // Only c0 takes the range offset; the other orders are just multiplied by the range gain.
  EXPECT_DOUBLE_EQ(got[0], 1.5 * double{0.01f} + 0.25);
  EXPECT_DOUBLE_EQ(got[1], 1.5 * double{0.0003f});
  EXPECT_DOUBLE_EQ(got[2], 1.5 * double{1e-9f});

  // Set 1 with range gain 1: the gain 0.0005 is replaced by the nominal and
  // the higher orders are cleared.
  got = request(*r, &kRange5V, u"Dev1/ai0", status, 2);
  // A positive code: the request warns but still delivers four usable coefficients. The
  // replacement gain belongs to the range asked for, so +/-5 V gives 0.0001541, half of the
  // 0.0003082 used for +/-10 V below.
  EXPECT_THAT(status, AllOf(HasCode(200041), AtFile(kPath)));
  EXPECT_THAT(values(got), ElementsAre(0.0, 0.0001541, 0.0, 0.0));  // offset 0.5 is outside +/-0.2 too

  // With the offset override the offset is the channel's own and only the
  // gain is checked.
  r->offsetOverride = 1;
  // The stored offset 0.5 must not show up in the result. The value set here comes back unchanged,
  // while the bad gain alone is enough to raise the warning again.
  r->nominalOffset = 0.125;
  // The first status already holds 200041, so a new one is needed to show that this request raises
  // the warning itself.
  tStatus2 second;
  got = request(*r, &kRange10V, u"Dev1/ai0", second, 2);
  EXPECT_THAT(second, HasCode(200041));
  EXPECT_THAT(values(got), ElementsAre(0.125, 0.0003082, 0.0, 0.0));
  nQVTEST000::destroy(r);
}

TEST_F(AICalibrationRetriever, AStoredCountOtherThanExpectedIsCorrectedInSetZeroAndClearedElsewhere) {
  const tCalibratedProduct product(1);
  tCalibrationBlobBuilder blob(1, 2);
  // Both sets claim two coefficients where four are expected. Set 0 is then used as if it held
  // four, while set 1 shrinks to a single coefficient.
  blob.aiCount(0, 0, 2).aiCount(0, 1, 2);
  tStatus2 status;
  iAICalibrationDataRetriever* r = loaded(&product.record, nQVTEST000::seedCalibratedDevice(blob.bytes()), status);
  // The mismatch is a warning raised by the load, so the retriever keeps its records and the
  // requests below can be answered.
  EXPECT_THAT(status, AllOf(HasCode(200016), AtFile(kPath)));
  tStatus2 request1;
  EXPECT_EQ(request(*r, &kRange10V, u"ai0", request1, 1).size(), 4u);
  EXPECT_EQ(request(*r, &kRange10V, u"ai0", request1, 2).size(), 1u);
  nQVTEST000::destroy(r);
}

TEST_F(AICalibrationRetriever, RequestsThatNameNoCalibrationAppendNothing) {
  const tCalibratedProduct product(1);
  tStatus2 status;
  iAICalibrationDataRetriever* r =
      loaded(&product.record, nQVTEST000::seedCalibratedDevice(recordTaggedBlob(1).bytes()), status);
  struct tCase {
    const nQVTARNRLP100::tInterval* range;
    uint32_t selector;
    uint32_t line;  // a selector outside 1..4, then a range not listed
  };
  const nQVTARNRLP100::tInterval k7V = nQVTEST000::volts(7);
  // All four refusals share one code, so the recorded position is what separates them: a selector
  // outside 1 to 4 is caught by one check, a null range or the unlisted 7 V range by another.
  const tCase cases[] = {{&kRange10V, 0, 184}, {&kRange10V, 5, 184}, {nullptr, 1, 190}, {&k7V, 1, 190}};
  for (const tCase& c : cases) {
    // A new status for each row keeps an earlier refusal from hiding what the next request does.
    // The same retriever serves all rows, so a refusal must not disturb its loaded records.
    tStatus2 s;
    EXPECT_TRUE(request(*r, c.range, u"ai0", s, c.selector).empty());
    EXPECT_THAT(s, AllOf(HasCode(-200157), At(kPath, c.line))) << c.selector;
  }
  nQVTEST000::destroy(r);
}

TEST_F(AICalibrationRetriever, AShortBlobLeavesNoRecordsAndAFailedReloadKeepsThePreviousOnes) {
  const tCalibratedProduct product(2);
  {
    tStatus2 status;
    // The size works out to 271 bytes, one less than 2 * 34 * 4 = 272. A blob that ends a single
    // byte early is already refused by the load.
    iAICalibrationDataRetriever* r =
        loaded(&product.record, nQVTEST000::seedCalibratedDevice(recordTaggedBlob(2).bytes(2 * 34 * 4 - 1)), status);
    EXPECT_THAT(status, AllOf(HasCode(-200157), AtFile(kPath)));
    // A request after the failed load finds no records.
    tStatus2 later;
    EXPECT_TRUE(request(*r, &kRange10V, u"ai1", later).empty());
    EXPECT_THAT(later, HasCode(-200157));
    nQVTEST000::destroy(r);
  }
  {
    tStatus2 status;
    iAICalibrationDataRetriever* r =
        loaded(&product.record, nQVTEST000::seedCalibratedDevice(recordTaggedBlob(2).bytes()), status);
    ASSERT_THAT(status, IsClean());
    // The fault is set after the first load has succeeded, so it hits the reload alone. Setting it
    // earlier would leave no previous records whose survival could be checked.
    nQVTEST000::localStore().failOperation(nQVSIM000::calibrationCapabilityOf(nQVTEST000::kCalibratedDevice),
                                           nQVVTS000::keyOf(nQVVTS000::tVtsQuery::streamRead),
                                           nQVVTS000::kVtsPropertyNotFound);
    tStatus2 reload;
    r->loadCalibrationData(reload);
    EXPECT_THAT(reload, HasCode(-50401));
    tStatus2 later;
    // Asking for ai1 expects record 1's gain of about 0.0003001. A reload that dropped the old
    // records before reading the new ones would fail here.
    const tCoefficients got = request(*r, &kRange10V, u"ai1", later);
    EXPECT_THAT(later, IsClean());
    ASSERT_EQ(got.size(), 4u);
    EXPECT_DOUBLE_EQ(got[1], static_cast<float>(0.0003 + 1e-7));
    nQVTEST000::destroy(r);
  }
}

TEST_F(AICalibrationRetriever, ASimulatedDeviceGetsTheNominalScalingOfItsConverter) {
  const tCalibratedProduct product(1);
  struct tCase {
    const nQVTARNRLP100::tInterval* range;
    int32_t code;
    std::vector<double> expected;
  };
  // A simulated device yields two coefficients, offset and gain, instead of four. For +/-10 V the
  // gain is 20 / 65534, about 0.00030518. This is not the 0.0003082 that replaces a bad stored
  // gain, so the two must not share a constant. The failures differ as well: -201054 comes with
  // two zeros, -50150 with nothing.
  const tCase cases[] = {
      {&kRange10V, 0, {0.0, 20.0 / 65534}}, {&kRange5V, 0, {0.0, 10.0 / 65534}},
      {&kRange3V, -201054, {0.0, 0.0}},                                  // listed, but not an input range
      {nullptr, -201054, {0.0, 0.0}},       {&kRange500mV, -50150, {}},  // not listed
  };
  for (const tCase& c : cases) {
    tStatus2 status;
    iAICalibrationDataRetriever* r =
        loaded(&product.record, nQVSIM000::seedSimulatedDevice(nQVTEST000::kCalibratedDevice), status);
    // Initialize and load are clean for a simulated device although the test supplies no
    // calibration blob, so the codes in the table come from the request.
    ASSERT_THAT(status, IsClean());
    r->offsetOverride = 1;  // the nominal path ignores it
    const tCoefficients got = request(*r, c.range, u"Dev1/ai3", status);
    EXPECT_EQ(status.getCode(), c.code);
    EXPECT_EQ(values(got), c.expected);
    if (c.code == 0) {
      // A successful request also leaves the gain in the retriever's own field, where callers can
      // read it later.
      EXPECT_EQ(r->nominalGain, c.expected[1]);
    }
    nQVTEST000::destroy(r);
  }
}

TEST_F(AICalibrationRetriever, TheSimulatedProductRowCarriesItsOwnRangeList) {
  tStatus2 status;
  // This uses a row of the real product table instead of the built test product, so it checks that
  // the table itself lists the +/-10 V range and leads to the same nominal gain.
  iAICalibrationDataRetriever* r =
      loaded(nQVTEST000::productRow(36), nQVSIM000::seedSimulatedDevice(nQVTEST000::kCalibratedDevice), status);
  const tCoefficients got = request(*r, &kRange10V, u"Dev1/ai0", status);
  EXPECT_THAT(status, IsClean());
  EXPECT_EQ(values(got), (std::vector<double>{0.0, 20.0 / 65534}));
  nQVTEST000::destroy(r);
}

TEST_F(AICalibrationRetriever, ARealRowWithoutARangeListIsReportedNotMadeUp) {
  // A PCI Express product with one calibration record and its AI word count,
  // but no calibration limits in the product data.
  const nQVTARNRLP100::tProductDescriptorRecord* row = nullptr;
  // Takes the first row that has a record count and an AI word count but no limits. The row is
  // searched for and not named, and the assertion below fails the test if the table no longer has
  // one, so the case cannot pass without being run.
  for (const auto* p : nQVTARNRLP100::kProductTable) {
    if (p->calibrationDescriptor != nullptr && p->aiCaps != nullptr && p->aiCaps->calibrationRecordCount.isGiven() &&
        p->calibrationDescriptor->aiWords.isGiven() && !p->calibrationDescriptor->calibrationLimits.isGiven() &&
        p->productID != 0x7870) {
      row = p;
      break;
    }
  }
  ASSERT_NE(row, nullptr);
  {
    tStatus2 status;
    // On the simulated path the load goes through and the request is the first step to need the
    // range list, so both are checked through the same status.
    iAICalibrationDataRetriever* r = loaded(row, nQVSIM000::seedSimulatedDevice(nQVTEST000::kCalibratedDevice), status);
    EXPECT_TRUE(request(*r, &kRange10V, u"ai0", status).empty());
    EXPECT_THAT(status, HasCode(-50004));
    nQVTEST000::destroy(r);
  }
  {
    // The blob is built with the row's own record count, which rules out a count mismatch as the
    // reason for the refusal.
    const uint32_t records = row->aiCaps->calibrationRecordCount.value;
    // The expected polynomial order is part of the missing limits, so the
    // load itself cannot decode the records; the request then has none.
    tStatus2 status;
    iAICalibrationDataRetriever* r =
        loaded(row, nQVTEST000::seedCalibratedDevice(recordTaggedBlob(records).bytes()), status);
    EXPECT_THAT(status, AllOf(HasCode(-50004), AtFile(kPath)));
    tStatus2 later;
    EXPECT_TRUE(request(*r, &kRange10V, u"ai0", later).empty());
    EXPECT_THAT(later, HasCode(-200157));
    nQVTEST000::destroy(r);
  }
}

TEST_F(AICalibrationRetriever, InitializeReadsTheDeviceObjectOnce) {
  const tCalibratedProduct product(1);
  struct tCase {
    const char* what;
    uint64_t present;
    uint32_t stored;
    bool simulatedReadFails;
    int32_t code;
    uint32_t line;
  };
  // The rows follow the order of the checks: usable, stored status, simulated flag. Only the low
  // 32 bits of the first value decide: 0x100000000 is not zero as a whole but counts as not
  // usable. The stored status is an unsigned word read as signed, so 0xFFFCF2B3 becomes -200013,
  // and a positive one is passed on as a warning.
  const tCase cases[] = {
      {"usable", 0x100000001ull, 0, false, 0, 0},
      {"not usable", 0x100000000ull, 0, false, -200324, 49},
      {"stored warning", 1, 200046, false, 200046, 55},
      {"stored error", 1, 0xFFFCF2B3u, false, -200013, 55},
      {"simulated flag unreadable", 1, 0, true, static_cast<int32_t>(0x80004005u), 60},
  };
  for (const tCase& c : cases) {
    nQVSIM000::tSimDeviceRecord device;
    device.guid = nQVTEST000::kCalibratedDevice;
    device.simulated = 0;
    device.present = c.present;
    device.storedStatus = c.stored;
    tStatus2 status;
    iAICalibrationDataRetriever* r = nQVTEST000::createByName<iAICalibrationDataRetriever>(kZCal);
    nQVVTS000::IvtsObjectEZPtr seeded = nQVSIM000::seedDevice(device);
    if (c.simulatedReadFails) {
      // The fault must be in place before initialize, which is where the simulated flag is read.
      // The store's own error code is expected back unchanged.
      nQVTEST000::localStore().failOperation(nQVTEST000::kCalibratedDevice, nQVTARNR100::nProperties::kSimulatedDevice,
                                             static_cast<nQVWIN000::HRESULT>(0x80004005u));
    }
    r->initialize(seeded, &product.record, status);
    EXPECT_EQ(status.getCode(), c.code) << c.what;
    if (c.code != 0) {
      EXPECT_THAT(status, At(kPath, c.line)) << c.what;
    }
    nQVTEST000::destroy(r);
  }
  tStatus2 status;
  iAICalibrationDataRetriever* r = nQVTEST000::createByName<iAICalibrationDataRetriever>(kZCal);
  r->initialize(nQVSIM000::seedSimulatedDevice(nQVTEST000::kCalibratedDevice), &product.record, status);
  ASSERT_THAT(status, IsClean());
  // A retriever that has been initialized refuses a second initialize, even with a valid device
  // and product. The status was clean just before, so the code stems from this call.
  r->initialize(nQVSIM000::seedSimulatedDevice(nQVTEST000::kCalibratedDevice), &product.record, status);
  EXPECT_THAT(status, AllOf(HasCode(-50256), AtFile(kPath)));
  nQVTEST000::destroy(r);

  tStatus2 missing;
  r = nQVTEST000::createByName<iAICalibrationDataRetriever>(kZCal);
  // An empty device pointer is reported as an error instead of being followed. It needs a new
  // retriever, since the one above was already initialized.
  r->initialize(nQVVTS000::IvtsObjectEZPtr(), &product.record, missing);
  EXPECT_THAT(missing, HasCode(-50004));
  nQVTEST000::destroy(r);
}

TEST_F(AICalibrationRetriever, EveryAllocationFailureIsReportedAndLeavesNothingBehind) {
  const tCalibratedProduct product(4);
  const std::vector<uint8_t> blob = recordTaggedBlob(4).bytes();
  std::vector<double> clean;
  // One complete pass without any fault, to show that the sequence works before allocations are
  // made to fail. The device pointer lives in an inner block, so the test's own reference is gone
  // before the load.
  const auto run = [&](tStatus2& status) {
    iAICalibrationDataRetriever* r = nQVTEST000::createByName<iAICalibrationDataRetriever>(kZCal);
    std::vector<double> got;
    if (r == nullptr) return got;
    {
      nQVVTS000::IvtsObjectEZPtr device = nQVTEST000::seedCalibratedDevice(blob);
      r->initialize(device, &product.record, status);
    }
    r->loadCalibrationData(status);
    tCoefficients c;
    r->getScalingCoefficients(c, &kRange10V, 1, nQVSTL100::tWString(u"Dev1/ai3"), status);
    got = values(c);
    nQVTEST000::destroy(r);
    return got;
  };
  {
    tStatus2 status;
    clean = run(status);
    ASSERT_THAT(status, IsClean());
    ASSERT_EQ(clean.size(), 4u);
  }
  // Seeding the device allocates too; only the retriever's own allocations
  // are failed here, after the seed.
  nQVTEST000::localStore().removeAll();
  // This pointer stays alive for the whole sweep and is the one reference the check after each run
  // allows. A count above 1 there means that the retriever kept a reference on some failure path.
  nQVVTS000::IvtsObjectEZPtr device = nQVTEST000::seedCalibratedDevice(blob);
  const auto body = [&](tStatus2& status, std::vector<double>& got) {
    iAICalibrationDataRetriever* r = nullptr;
    {
      int32_t code = 0;
      const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName(kZCal, code);
      r = nQVTARNR100::createInstanceAs<iAICalibrationDataRetriever>(cls, code);
      // Creation reports through a plain integer, not a status. Copying a failure across lets the
      // sweep see it like a failure in any later step.
      if (code < 0) nQVTARNR100::nQVKOALA_1_0::setBareCode(status, code);
    }
    if (r == nullptr) return;
    // The steps run on even when an earlier one failed, so each of them must cope with a failed
    // status and with a half-prepared retriever, and the retriever must still be destroyed at the
    // end.
    r->initialize(device, &product.record, status);
    r->loadCalibrationData(status);
    tCoefficients c;
    r->getScalingCoefficients(c, &kRange10V, 1, nQVSTL100::tWString(u"Dev1/ai3"), status);
    got = values(c);
    int32_t code = 0;
    nQVTARNR100::destroyThroughClass(r, code);
  };
  const nQVTEST000::tSweepSummary summary = nQVTEST000::sweepAllocationFailures(
      [] {},
      [&] {
        tStatus2 status;
        std::vector<double> got;
        body(status, got);
        EXPECT_EQ(nQVTEST000::localStore().outstandingReferences(), 1);
        return nQVTEST000::tSweepOutcome<std::vector<double>>{status.getCode(), got};
      });
  EXPECT_EQ(summary.cleanCode, 0);
  // Guards against an empty sweep: if the retriever's allocations were no longer counted, there
  // would be nothing to fail and the other checks would prove little.
  EXPECT_GT(summary.allocations, 2u);
}

TEST(AICalibrationRetrieverClasses, TheInterfacesAreAbstractAndTheRetrieversAnswerForThem) {
  for (const char* name : {"nQVTARNX100::iAICalibrationDataRetriever", "nQVTARNX100::iCalibrationDataRetriever"}) {
    int32_t code = 0;
    const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName(name, code);
    // The lookup has to succeed first, so that -88306 below can only mean that the class was found
    // but cannot be instantiated.
    ASSERT_EQ(code, 0) << name;
    EXPECT_EQ(cls.newInstance(code), nullptr);
    EXPECT_EQ(code, -88306) << name;
  }
  for (const char* name : {kZCal, kDummy}) {
    iAICalibrationDataRetriever* r = nQVTEST000::createByName<iAICalibrationDataRetriever>(name);
    ASSERT_NE(r, nullptr) << name;
    // A retriever that was never initialized has a zero gain and no product record, and it can be
    // destroyed in that state.
    EXPECT_EQ(r->nominalGain, 0.0);
    EXPECT_EQ(r->productRecord, nullptr);
    nQVTEST000::destroy(r);
  }
}

TEST_F(AICalibrationRetriever, TheDummyHandsBackTheChannelsNominalScaling) {
  auto* r = nQVTEST000::createByName<nQVTARNX100::tDummyAICalibrationDataRetriever>(kDummy);
  ASSERT_NE(r, nullptr);
  // The flag starts as 1 and holds that value until initialize reads the device; below, a device
  // whose record says 0 turns it to 0.
  EXPECT_EQ(r->simulated, 1u);
  tStatus2 status;
  // A missing product record is refused. The failed attempt does not use up the object: the next
  // call initializes it normally.
  r->initialize(nQVSIM000::seedSimulatedDevice(nQVTEST000::kCalibratedDevice), nullptr, status);
  EXPECT_THAT(status, AllOf(HasCode(-50150), At(kDummyPath, 26)));

  tStatus2 clean;
  nQVSIM000::tSimDeviceRecord real;
  real.guid = nQVTEST000::kCalibratedDevice;
  real.simulated = 0;
  r->initialize(nQVSIM000::seedDevice(real), nQVTEST000::productRow(36), clean);
  EXPECT_THAT(clean, IsClean());
  EXPECT_EQ(r->simulated, 0u);
  r->loadCalibrationData(clean);
  r->nominalGain = 0.5;
  r->nominalOffset = -0.25;
  // The null range, the empty name and selector 9, which the other retriever would refuse, play no
  // part here. The result is built from the two public fields alone, offset first and then gain.
  EXPECT_EQ(values(request(*r, nullptr, u"", clean, 9)), (std::vector<double>{-0.25, 0.5}));
  EXPECT_THAT(clean, IsClean());

  tStatus2 missing;
  r->initialize(nQVVTS000::IvtsObjectEZPtr(), nQVTEST000::productRow(36), missing);
  EXPECT_THAT(missing, AllOf(HasCode(-50004), At(kDummyPath, 30)));
  EXPECT_EQ(missing.getDescription(), nullptr);
  // The refused call leaves the flag at the 0 read from the previous device and does not put it
  // back to the initial 1.
  EXPECT_EQ(r->simulated, 0u);
  nQVTEST000::destroy(r);
}

TEST(TrailingNumber, IsTheDecimalNumberAfterTheLastNonDigit) {
  struct tCase {
    const char16_t* name;
    bool parsed;
    uint32_t number;
    uint32_t width;
    int32_t code;
  };
  // The width is reported when the digits start with a zero: 007 gives 7 with width 3, while 12
  // gives width 0. Leading zeros do not count toward the size limit: nine digits parse, ten do
  // not, with or without zeros in front. The limit keeps the value within 32 bits. A name with no
  // non-digit is an error, while one with no trailing digits is merely not parsed.
  const tCase cases[] = {
      {u"Dev1/ai12", true, 12, 0, 0},
      {u"Dev1/ai007", true, 7, 3, 0},
      {u"Dev1/ai000", true, 0, 3, 0},
      {u"Dev1/ai", false, 0, 0, 0},
      {u"ai1234567890", false, 0, 0, 0},
      {u"ai0001234567890", false, 0, 13, 0},
      {u"ai123456789", true, 123456789, 0, 0},
      {u"123", false, 77, 0, -50150},
      {u"", false, 77, 0, -50150},
  };
  for (const tCase& c : cases) {
    // 77 is a marker: a refused name leaves it in place, whereas a name that has no usable number
    // sets it to 0.
    uint32_t number = 77;
    uint32_t width = 0;
    tStatus2 status;
    EXPECT_EQ(tZCalAICalibrationDataRetriever::_parseTrailingNumber(nQVSTL100::tWString(c.name), number, width, status),
              c.parsed)
        << std::u16string(c.name).size();
    EXPECT_EQ(number, c.number);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(status.getCode(), c.code);
  }
}

}  // namespace
