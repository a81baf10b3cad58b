// The multimeter's calibration pairs on their way from the EEPROM into the
// calibration blob (the student device's blob updater) and from the blob
// into the channel's coefficients (the calibration-data retriever).
#include <bit>
#include <cstring>
#include <limits>
#include "module/runtime/constants/frameworkValues.h"

#include "module/calibration/iVTSCalBlobUpdater.h"
#include "module/dmm/tLumo_DMMCalibrationDataRetriever.h"
#include "platform/kevau/memory.h"
#include "platform/vts/vtsLibrary.h"
#include "platform/vts/vtsStore.h"
#include "platform/vtxfu/dovr/storageSessions.h"
#include "testPrelude.h"
#include "tests/ai/calibrationFixtures.h"
#include "tests/calibration/calibrationTestSupport.h"

namespace {

using nQVTARNR100::kDMMCalibrationRanges;
using nQVTARNRLP100::tProductDescriptorRecord;
using nQVTARNX100::iAICalibrationDataRetriever;
using nQVTARNX100::tLumo_DMMCalibrationDataRetriever;
using tCoefficients = nQVSTL100::tVector<double>;
namespace layout = nQVSIM000::nEEPROMLayout;

constexpr char kRetrieverClass[] = "nQVTARNX100::tLumo_DMMCalibrationDataRetriever";
// Compared with the source location a status carries. Where a line goes with it, as in
// At(kLoaderPath, 150), moving code in the loader means changing the expectation too.
constexpr char kLoaderPath[] = "source\\qvmfxr\\lumo\\cal\\calibrators\\tLumo_VTSLoader";

// The one-row board's record, made to keep multimeter pairs: its blob
// updater is the student device's, and the family part is 34 + 52 words.
struct tMeterProduct {
  tMeterProduct() {
    nQVBRISK000::tStatus lookup;
    // The record and, below, its calibration descriptor are copied by value, so the changes made
    // here stay in this object and do not reach the record the lookup found.
    record = *nQVTARNRLP100::findCapsByProductID(nQVTEST000::kOneRowBoard, nQVBRISK000::tStatusRef::forRecord(lookup));
    calibration = *record.calibrationDescriptor;
    calibration.blobUpdaterClassName = "nQVTARNR100::tLumo_VTSLoader";
    // Until this line the copied record still points to the descriptor it was found with; from
    // here on it points to the member changed above.
    record.calibrationDescriptor = &calibration;
  }
  // A copy's record would go on pointing to the calibration member of the object it was copied
  // from, and dangle once that one is gone.
  tMeterProduct(const tMeterProduct&) = delete;
  // 86 words, or 344 bytes. Pair i has its gain at word 86 + 2 * i and its offset one word later.
  static constexpr uint32_t kFamilyWords = 34 + 52;
  tProductDescriptorRecord record{};
  nQVTARNRLP100::tCalibrationDescriptor calibration{};
};

// Sixty-fourths and quarters are exact in a float, so the tests can compare for equality. Pair 18
// is gain 1.28125 and offset -4.5. Pair 0 is gain 1 and offset 0, the same as the identity, so it
// takes the other pairs to tell stored constants from default ones.
float gainOf(uint32_t i) { return 1.0f + static_cast<float>(i) / 64.0f; }
float offsetOf(uint32_t i) { return -0.25f * static_cast<float>(i); }

// A blob of the family words (any) and the 19 pairs above, cut or padded
// to the given change in length.
std::vector<uint8_t> meterBlob(int32_t extraBytes = 0) {
  std::vector<uint8_t> blob(tMeterProduct::kFamilyWords * 4, 0xAB);
  // Gain goes before offset, 8 bytes a pair: 344 + 19 * 8 makes the full blob 496 bytes.
  for (uint32_t i = 0; i < 19; ++i) {
    const uint32_t g = std::bit_cast<uint32_t>(gainOf(i));
    const uint32_t o = std::bit_cast<uint32_t>(offsetOf(i));
    blob.insert(blob.end(), reinterpret_cast<const uint8_t*>(&g), reinterpret_cast<const uint8_t*>(&g) + 4);
    blob.insert(blob.end(), reinterpret_cast<const uint8_t*>(&o), reinterpret_cast<const uint8_t*>(&o) + 4);
  }
  // A negative value cuts from the end, into the last pair: -4 takes away the whole offset of pair
  // 18, -1 just its last byte.
  if (extraBytes < 0) blob.resize(blob.size() - static_cast<size_t>(-extraBytes));
  for (int32_t k = 0; k < extraBytes; ++k) blob.push_back(0);
  return blob;
}

class DMMCalibrationRetriever : public nQVTEST000::tStoreTest {
 protected:
  // Gives back the retriever whether or not loading worked, and the caller hands it to destroy in
  // both cases. Loading is attempted even after a failed initialize; the test with the absent
  // device relies on the error of initialize still standing in the status afterwards. Without a
  // record the fixture's own is used, which lives as long as the test.
  tLumo_DMMCalibrationDataRetriever* loaded(nQVVTS000::IvtsObjectEZPtr device, tStatus2& status,
                                            const tProductDescriptorRecord* record = nullptr) {
    auto* r = nQVTEST000::createByName<tLumo_DMMCalibrationDataRetriever>(kRetrieverClass);
    r->initialize(std::move(device), record != nullptr ? record : &product.record, status);
    r->loadCalibrationData(status);
    return r;
  }
  // Takes a status of its own, so that a test whose load failed can ask with a fresh one and keep
  // the load's error apart.
  static std::vector<double> coefficients(iAICalibrationDataRetriever& r, const nQVTARNRLP100::tInterval* range,
                                          tStatus2& status) {
    tCoefficients c;
    r.getScalingCoefficients(c, range, 1, nQVSTL100::tWString(u"dmm"), status);
    return {c.begin(), c.end()};
  }
  tMeterProduct product;
};

TEST_F(DMMCalibrationRetriever, PairsFollowTheFamilyWordsAndBecomeOffsetThenGain) {
  tStatus2 status;
  auto* r = loaded(nQVTEST000::seedCalibratedDevice(meterBlob()), status);
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(r->calibrationData().valid, 1u);
  for (uint32_t i = 0; i < 19; ++i) {
    SCOPED_TRACE(i);
    // The order turns round on the way: the blob holds gain then offset, the list offset then
    // gain. Pair 4 is stored as 1.0625, -1.0 and comes back as -1.0, 1.0625.
    EXPECT_THAT(coefficients(*r, &kDMMCalibrationRanges[i], status),
                ElementsAre(static_cast<double>(offsetOf(i)), static_cast<double>(gainOf(i))));
  }
  EXPECT_THAT(status, IsClean());
  nQVTEST000::destroy(r);
}

TEST_F(DMMCalibrationRetriever, TheTwoVoltPairGivesItsOffsetThenItsGain) {
  std::vector<uint8_t> blob = meterBlob();
  // Neither value is exact in binary. The expectation therefore widens these same floats; the
  // double literal 1.0005 would differ from what was stored.
  const float gain = 1.0005f, offset = -0.0012f;
  std::memcpy(&blob[tMeterProduct::kFamilyWords * 4], &gain, 4);
  std::memcpy(&blob[tMeterProduct::kFamilyWords * 4 + 4], &offset, 4);
  tStatus2 status;
  auto* r = loaded(nQVTEST000::seedCalibratedDevice(blob), status);
  EXPECT_THAT(coefficients(*r, &kDMMCalibrationRanges[0], status),
              ElementsAre(static_cast<double>(offset), static_cast<double>(gain)));
  nQVTEST000::destroy(r);
}

TEST_F(DMMCalibrationRetriever, ABlobOfAnotherLengthIsRefusedAndLoadsNothing) {
  // Against the 496 bytes expected these give 495, 497 and 492. The last is still a whole number
  // of words, so a check for whole words alone would let it through.
  for (const int32_t extra : {-1, 1, -4}) {
    SCOPED_TRACE(extra);
    tStatus2 status;
    auto* r = loaded(nQVTEST000::seedCalibratedDevice(meterBlob(extra)), status);
    EXPECT_THAT(status, AllOf(HasCode(-200157), At(kRetrieverPath, 136)));
    EXPECT_EQ(r->calibrationData().valid, 0u);
    tStatus2 asking;
    // After a refused load the request still appends a pair, but of zeros: gain 0, not the
    // identity's gain 1.
    EXPECT_THAT(coefficients(*r, &kDMMCalibrationRanges[0], asking), ElementsAre(0.0, 0.0));
    nQVTEST000::destroy(r);
  }
}

// A gain or offset that is not a finite number (an erased EEPROM region
// reads as 0xFF bytes, a NaN) is bad calibration data: the load reports it
// and leaves no valid pair; the extreme finite values load as stored.
TEST_F(DMMCalibrationRetriever, ConstantsThatAreNotFiniteMarkTheDataInvalid) {
  // All exponent bits set with a fraction that is not zero makes a NaN, the value four 0xFF bytes
  // read as.
  const float nan = std::bit_cast<float>(0xFFFFFFFFu);
  const float infinity = std::numeric_limits<float>::infinity();
  struct tCase {
    uint32_t pair;
    bool gain;  // the gain word, else the offset word
    float value;
    bool loads;
  };
  // The cases put bad values in the first and the last pair and in both kinds of word, with
  // infinities of both signs. The largest float and the smallest positive one are finite and must
  // pass.
  const tCase cases[] = {{0, true, nan, false},
                         {18, false, nan, false},
                         {7, true, infinity, false},
                         {3, false, -infinity, false},
                         {5, true, std::numeric_limits<float>::max(), true},
                         {9, false, -std::numeric_limits<float>::denorm_min(), true}};
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.pair);
    std::vector<uint8_t> blob = meterBlob();
    // The byte address of the one word replaced: the gain of pair 7 is at (86 + 14) * 4 = 400, the
    // offset of pair 18 at (86 + 36 + 1) * 4 = 492, the last word of the blob.
    std::memcpy(&blob[(tMeterProduct::kFamilyWords + 2 * c.pair + (c.gain ? 0 : 1)) * 4], &c.value, 4);
    tStatus2 status;
    auto* r = loaded(nQVTEST000::seedCalibratedDevice(blob), status);
    tStatus2 asking;
    const std::vector<double> pair = coefficients(*r, &kDMMCalibrationRanges[c.pair], asking);
    if (c.loads) {
      EXPECT_THAT(status, IsClean());
      EXPECT_EQ(r->calibrationData().valid, 1u);
      // Only one word of the pair was replaced, so the other must still be the generated one. For
      // pair 5 that is offset -1.25 beside the largest float as gain.
      EXPECT_THAT(pair, ElementsAre(static_cast<double>(c.gain ? offsetOf(c.pair) : c.value),
                                    static_cast<double>(c.gain ? c.value : gainOf(c.pair))));
    } else {
      EXPECT_THAT(status, AllOf(HasCode(-200157), At(kRetrieverPath, 136)));
      // One bad word among the 38 is enough to make the whole load invalid.
      EXPECT_EQ(r->calibrationData().valid, 0u);
      EXPECT_THAT(pair, ElementsAre(0.0, 0.0));
    }
    nQVTEST000::destroy(r);
  }
}

TEST_F(DMMCalibrationRetriever, ASimulatedDeviceGetsTheIdentityForEveryRange) {
  nQVSIM000::tSimDeviceRecord device;
  device.guid = nQVTEST000::kCalibratedDevice;
  device.simulated = 1;
  // Three bytes would be refused as a wrong length on a device that is not simulated. The clean
  // status shows that the blob's length does not count here.
  device.calibrationBlob = std::vector<uint8_t>{1, 2, 3};
  tStatus2 status;
  auto* r = loaded(nQVSIM000::seedDevice(device), status);
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(r->noCalibration(), 1u);
  for (const auto& range : kDMMCalibrationRanges) {
    // Offset 0 and gain 1 leave a reading unchanged, unlike the pair of zeros that follows a
    // refused load.
    EXPECT_THAT(coefficients(*r, &range, status), ElementsAre(0.0, 1.0));
  }
  EXPECT_THAT(status, IsClean());
  nQVTEST000::destroy(r);
}

TEST_F(DMMCalibrationRetriever, RefusalsOfInitializeLoadAndRangeLookup) {
  {
    nQVSIM000::tSimDeviceRecord device;
    device.guid = nQVTEST000::kCalibratedDevice;
    device.simulated = 0;
    // The device is in the store but neither present nor simulated. The refusal comes from
    // initialize, and the load that follows it in loaded() must not replace it.
    device.present = 0;
    tStatus2 status;
    auto* r = loaded(nQVSIM000::seedDevice(device), status);
    EXPECT_THAT(status, AllOf(HasCode(-200324), At(kRetrieverPath, 65)));
    nQVTEST000::destroy(r);
  }
  {
    auto* r = nQVTEST000::createByName<tLumo_DMMCalibrationDataRetriever>(kRetrieverClass);
    tStatus2 status;
    // Loading without initialize before it is an error of its own and has to be reported, not
    // crash on a device that was not set.
    r->loadCalibrationData(status);
    EXPECT_THAT(status, AllOf(HasCode(-50004), At(kRetrieverPath, 91)));
    nQVTEST000::destroy(r);
  }
  {
    // The student device's own record does not state the AO word count, so
    // the place of its pairs in the blob is unknown.
    tStatus2 status;
    auto* r = loaded(nQVTEST000::seedCalibratedDevice(meterBlob()), status, nQVTARNRLP100::kProductTable[0]);
    EXPECT_THAT(status, AllOf(HasCode(-50150), AtFile(kRetrieverPath)));
    nQVTEST000::destroy(r);
  }
  {
    tStatus2 status;
    auto* r = loaded(nQVTEST000::seedCalibratedDevice(meterBlob()), status);
    // From -5 to 5 is none of the multimeter's ranges. Here the list stays empty, while a known
    // range after a refused load yields two zeros, so a caller can tell the two apart by the size.
    const nQVTARNRLP100::tInterval fiveVolts = {{-5, 0, 1}, {5, 0, 1}};
    tCoefficients c;
    r->getScalingCoefficients(c, &fiveVolts, 1, nQVSTL100::tWString(u"dmm"), status);
    EXPECT_THAT(status, AllOf(HasCode(-200157), AtFile(kCalDataPath)));
    EXPECT_TRUE(c.empty());
    nQVTEST000::destroy(r);
  }
  {
    // A coefficient list that cannot grow is reported where the pair is appended.
    tStatus2 status;
    auto* r = loaded(nQVTEST000::seedCalibratedDevice(meterBlob()), status);
    ASSERT_THAT(status, IsClean());
    tCoefficients c;
    const nQVSTL100::tWString name(u"dmm");
    // The list's first block (four coefficients) is refused, not the name's copy.
    nQVKEVA100::setAllocFaultPlan({1, false, 4 * sizeof(double)});
    r->getScalingCoefficients(c, &kDMMCalibrationRanges[18], 1, name, status);
    // Cleared straight after the call, before the matchers below allocate for themselves.
    nQVKEVA100::clearAllocFaultPlan();
    EXPECT_THAT(status, AllOf(HasCode(-50352), At(kRetrieverPath, 170)));
    nQVTEST000::destroy(r);
  }
}

TEST_F(DMMCalibrationRetriever, EachFailedAllocationOfALoadAndARequestIsReportedOrChangesNothing) {
  // Seeded once, outside the sweep, so its allocations are not among those made to fail. Each run
  // hands initialize a copy of the pointer and builds its own retriever, which is why the
  // preparing step is empty.
  nQVVTS000::IvtsObjectEZPtr device = nQVTEST000::seedCalibratedDevice(meterBlob());
  const nQVTEST000::tSweepSummary summary = nQVTEST000::sweepAllocationFailures(
      [] {},
      [&] {
        tStatus2 status;
        int32_t created = 0;
        // Called directly, not through createByName, because the creation itself may run out of
        // memory here and give null.
        auto* r = nQVTARNX100::tLumo_DMMCalibrationDataRetriever::createInstance(created);
        auto* retriever = nQVTARNR100::tokenCast<tLumo_DMMCalibrationDataRetriever>(r);
        std::vector<double> got;
        if (retriever == nullptr) {
          // Without a code of its own, a run whose creation failed would end with code 0 and an
          // empty list, and pass for a clean one with a wrong result.
          nQVTARNR100::nQVKOALA_1_0::setStatus(status, -50352, "sweep", 0);
        } else {
          retriever->initialize(device, &product.record, status);
          retriever->loadCalibrationData(status);
          got = coefficients(*retriever, &kDMMCalibrationRanges[18], status);
          nQVTEST000::destroy(r);
        }
        return nQVTEST000::tSweepOutcome<std::vector<double>>{status.getCode(), got};
      });
  EXPECT_EQ(summary.cleanCode, 0);
  // A sweep that met next to no allocations would prove nothing, so a lower bound is asked for.
  EXPECT_GT(summary.allocations, 2u);
}

// ---- the blob updater ---------------------------------------------------------

class DMMBlobUpdater : public nQVTEST000::tCalibrationTest {
 protected:
  // The base is set up first. The store belongs to the host and not to the fixture, so what an
  // earlier test left in it is removed here. The pair count is set on the model before a test adds
  // its board.
  void SetUp() override {
    tCalibrationTest::SetUp();
    nQVVTS000::installConfigurationDatabase(u"C:\\Meridex\\");
    store().removeAll();
    model.dmmPairs = 1;
  }
  // Every test of this fixture is checked for references and storage sessions left open, also
  // those in which the update fails halfway. The base is torn down after the counts are read.
  void TearDown() override {
    EXPECT_EQ(store().outstandingReferences(), 0);
    EXPECT_EQ(nQVVTS000::vtsOutstandingReferences(), 0);
    EXPECT_EQ(nQVDOVR100::outstandingStorageSessions(), 0);
    tCalibrationTest::TearDown();
  }
  static nQVVTS000::tVtsObjectStore& store() { return nQVVTS000::vtsStoreForHost(nullptr); }
  // Reads the property straight from the store, so what the updater wrote is checked without going
  // through the retriever.
  std::vector<uint8_t> storedBlob() const {
    return store().streamProperty(nQVSIM000::calibrationCapabilityOf(model.guid), nQVSIM000::kCalibrationBlobProperty);
  }
  // The board with the pairs above in its EEPROM's multimeter words.
  void addMeterBoard() {
    nQVSIM000::tSimDriverDevice& d = addDevice();
    for (uint32_t i = 0; i < 19; ++i) {
      const float g = gainOf(i), o = offsetOf(i);
      // The multimeter words are in the order of the blob: 2 * i for the gain and 2 * i + 1 for
      // the offset, so pair 18 takes words 36 and 37.
      std::memcpy(&d.eeprom()[layout::dmmWordAddress(nQVTARNR100::nValues::kEEPROMSelfCalibrationArea, 1, 2, 2 * i)],
                  &g, 4);
      std::memcpy(
          &d.eeprom()[layout::dmmWordAddress(nQVTARNR100::nValues::kEEPROMSelfCalibrationArea, 1, 2, 2 * i + 1)], &o,
          4);
    }
    nQVSIM000::tSimDeviceRecord seeded;
    // The stored device has the identifier of the simulated board, which ties the EEPROM to the
    // blob the updater writes.
    seeded.guid = model.guid;
    seeded.productNumber = model.productNumber;
    seeded.simulated = 0;
    // Three marker bytes: they are gone once the updater has written, and still there if it
    // stopped before that.
    seeded.calibrationBlob = std::vector<uint8_t>{1, 2, 3};
    nQVSIM000::seedDevice(seeded);
  }
  tStatus2 update(const tProductDescriptorRecord& record) {
    nQVTARNR100::tMFXEEPROMRuntimeManager m;
    return update(record, m);
  }
  // Takes the manager from outside so that a test can pass a derived one that interferes at a
  // chosen step.
  tStatus2 update(const tProductDescriptorRecord& record, nQVTARNR100::tMFXEEPROMRuntimeManager& m) {
    tStatus2 status;
    bind(m, status);
    m._createRuntime(1, nQVSTL100::tWString(), status);
    EXPECT_THAT(status, IsClean());
    // Creating the runtime comes first and the log is cleared after it, so that sent holds what
    // the update itself caused.
    nQVOBLA110::clearRuntimeLog();
    nQVTARNR100::updateCalibrationBlob(model.guid, nQVSTL100::tString(), m, record, status);
    // Copied before the shutdown, which could otherwise add controls of its own behind the
    // update's last one.
    sent = nQVOBLA110::runtimeControls();
    // The shutdown gets a separate status, so the one given back is the update's alone.
    tStatus2 closing;
    m.shutdown(closing);
    return status;
  }
  std::vector<nQVOBLA110::tRuntimeControl> sent;
  tMeterProduct product;
};

TEST_F(DMMBlobUpdater, ThePairsAreAppendedAfterTheFamilyWordsAndTheRetrieverReadsThemBack) {
  addMeterBoard();
  const tStatus2 status = update(product.record);
  ASSERT_THAT(status, IsClean());
  const std::vector<uint8_t> blob = storedBlob();
  // (86 + 38) * 4 = 496 bytes, the length the retriever accepts; the three marker bytes are not
  // kept in front.
  ASSERT_EQ(blob.size(), (tMeterProduct::kFamilyWords + 38) * 4);
  for (uint32_t i = 0; i < 19; ++i) {
    float g = 0, o = 0;
    std::memcpy(&g, &blob[(tMeterProduct::kFamilyWords + 2 * i) * 4], 4);
    std::memcpy(&o, &blob[(tMeterProduct::kFamilyWords + 2 * i + 1) * 4], 4);
    EXPECT_EQ(g, gainOf(i)) << i;
    EXPECT_EQ(o, offsetOf(i)) << i;
  }
  // The multimeter constants: function 4, range index 0, selector 0, gain
  // then offset, under each range's interval (the last is 20 Mohm).
  ASSERT_GE(sent.size(), 38u);
  // 19 pairs make 38 controls. As the gain goes before the offset, the last control is the offset
  // of the last range.
  const auto& last = sent[sent.size() - 1].in;
  // The selector starts at 9 because 0 is expected: a 0 can then come from the copied bytes alone.
  uint32_t kind = 0, function = 0, selector = 9;
  int32_t high = 0;
  int16_t exponent = 0;
  uint16_t unit = 0;
  std::memcpy(&kind, last.data(), 4);
  std::memcpy(&function, last.data() + 4, 4);
  // The upper limit of the interval takes bytes 20 to 27: the value, the exponent and the unit.
  // Value 20 with exponent 6 is 20 * 10^6, the 20 Mohm range.
  std::memcpy(&high, last.data() + 20, 4);
  std::memcpy(&exponent, last.data() + 24, 2);
  std::memcpy(&unit, last.data() + 26, 2);
  std::memcpy(&selector, last.data() + 28, 4);
  EXPECT_EQ(kind, 18u);
  EXPECT_EQ(function, 4u);
  EXPECT_EQ(high, 20);
  EXPECT_EQ(exponent, 6);
  EXPECT_EQ(unit, 5u);
  EXPECT_EQ(selector, 0u);

  // The second half of the round trip: the blob just stored is given to a fresh device as it is,
  // so updater and retriever have to agree on length, place and order of the pairs.
  nQVVTS000::IvtsObjectEZPtr device = nQVSIM000::seedDevice([&] {
    nQVSIM000::tSimDeviceRecord d;
    d.guid = nQVTEST000::kCalibratedDevice;
    d.simulated = 0;
    d.calibrationBlob = blob;
    return d;
  }());
  auto* r = nQVTEST000::createByName<tLumo_DMMCalibrationDataRetriever>(kRetrieverClass);
  tStatus2 loading;
  r->initialize(device, &product.record, loading);
  r->loadCalibrationData(loading);
  ASSERT_THAT(loading, IsClean());
  // The last pair is the one that suffers first from a shifted or short blob. Expected are gain
  // 1.28125 and offset -4.5.
  EXPECT_EQ(r->calibrationData().pairs[18].gain, static_cast<double>(gainOf(18)));
  EXPECT_EQ(r->calibrationData().pairs[18].offset, static_cast<double>(offsetOf(18)));
  nQVTEST000::destroy(r);
  // The test's own reference to the device is given up before the store is emptied.
  device.reset();
  store().removeAll();
}

// The blob property that fails to open for the pairs (after the family
// loader wrote its words) is reported, and nothing is appended.
TEST_F(DMMBlobUpdater, ABlobPropertyThatCannotBeOpenedForThePairsIsReported) {
  // The family loader selects the area first; the pairs' selection is the second.
  struct tFailingBlobAfterFamily : nQVTARNR100::tMFXEEPROMRuntimeManager {
    // The area is really selected before the failure is set, so the second step fails at the blob
    // property and not at the EEPROM. At the first selection nothing is set, and the family words
    // are written as usual.
    void selectArea(uint32_t area, tStatus2& status) override {
      nQVTARNR100::tMFXEEPROMRuntimeManager::selectArea(area, status);
      if (++selections == 2) store().failOperation(capability, nQVSIM000::kCalibrationBlobProperty, nQVWIN000::E_FAIL);
    }
    // Has to be filled in before the update runs; it names the object whose property is to fail.
    nQVHUXO100::tGUID capability;
    uint32_t selections = 0;
  };
  addMeterBoard();
  tFailingBlobAfterFamily m;
  m.capability = nQVSIM000::calibrationCapabilityOf(model.guid);
  const tStatus2 status = update(product.record, m);
  // The failure hangs on the count of selections. Should the loader select more or fewer times,
  // this points to the cause before the code and the line below do.
  EXPECT_EQ(m.selections, 2u);
  EXPECT_THAT(status, AllOf(HasCode(nQVWIN000::E_FAIL), At(kLoaderPath, 150)));
  // 86 * 4 = 344 bytes: the family part replaced the marker and stays, without any of the 152
  // bytes of pairs.
  EXPECT_EQ(storedBlob().size(), tMeterProduct::kFamilyWords * 4);
}

TEST_F(DMMBlobUpdater, AFailingFamilyLoaderLeavesTheBlobAsItWas) {
  addMeterBoard();
  // The family loader refuses a record whose AO part is not stated.
  tMeterProduct broken;
  // An empty tGiven stands for a value that is not stated, which is different from a stated 0. The
  // change stays in this copy's descriptor.
  broken.calibration.aoWords = nQVTARNRLP100::tGiven<uint32_t>{};
  const tStatus2 status = update(broken.record);
  EXPECT_THAT(status, HasCode(-50150));
  // The marker is untouched, so the refusal came before the first write, and no pairs were
  // appended behind a family part that is missing.
  EXPECT_THAT(storedBlob(), ElementsAre(1, 2, 3));
}

}  // namespace
