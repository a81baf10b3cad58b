/*
 * Drives the calibration managers through sessions, password changes and calibration contexts, and
 * checks which calls they accept and which error code each refusal carries. Managers are bound
 * first, either through a driver proxy or with a product record, and then called with contexts
 * that setContext fills. The two path constants separate a refusal by the simulated manager from
 * one by the base class, so moving a check from one class to the other breaks a test. The fixture
 * compares the live token count at teardown with the count at construction.
 */
#include <gmock/gmock.h>

#include <functional>

#include "module/calibration/tSimulatedCalibrationManager.h"
#include "module/calibration/tZCalCalibrationManager.h"
#include "platform/vtxfu/dovrai/tokenManager.h"
#include "platform/vtxfu/peva/tListValue.h"
#include "tests/calibration/calibrationTestSupport.h"
#include "tests/calibration/testPrelude.h"

namespace nQVTEST000 {
namespace {

using nQVTARNR100::tSimulatedCalibrationManager;

constexpr char kSimulatedPath[] = "source\\qvmfxr\\cal\\managers\\tSimulatedCalibrationManager";
constexpr char kBasePath[] = "source\\qvmfxr\\tBaseMFXCalibrationManager";
constexpr uint32_t kStudentDevice = 0x755B;

// The lookup's status ends with this function, so a failed lookup can reach the test only through
// the returned pointer.
const nQVTARNRLP100::tProductDescriptorRecord* productRecord(uint32_t id) {
  nQVBRISK000::tStatus s;
  return nQVTARNRLP100::findCapsByProductID(id, nQVBRISK000::tStatusRef::forRecord(s));
}

// The procedure and the kind go in as uint32_t, the third value as a fixed double of 6.0. Tests
// often pass the same status on to the manager, so a failed set here would show up as a wrong code
// in the later expectation.
void setContext(nQVVERN110::tCalibrationContext& context, uint32_t procedure, uint32_t kind, tStatus2& status) {
  context.set(8962, nQVPEVA100::tValue<uint32_t>(procedure), status);
  context.set(10757, nQVPEVA100::tValue<uint32_t>(kind), status);
  context.set(8960, nQVPEVA100::tValue<double>(6.0), status);
}

class tCalibrationManagersTest : public tCalibrationTest {
 protected:
  void TearDown() override {
    // Compared before the base class tears down. The managers are locals of the test body and are
    // already destroyed, so they must have given back their tokens by themselves.
    EXPECT_EQ(nQVDOVRAI100::tTokenManager::liveTokens(), tokensBefore);
    tCalibrationTest::TearDown();
  }
  // Read while the fixture is constructed, after the base class but before the test body, so
  // tokens that already exist are not taken for leaks.
  uint32_t tokensBefore = nQVDOVRAI100::tTokenManager::liveTokens();
};

TEST_F(tCalibrationManagersTest, TheSimulatedManagerBindsThroughTheProxyAndKeepsOneSession) {
  addDevice();
  tStatus2 status;
  tSimulatedCalibrationManager m;
  nQVOBLA120::tDriverProxy proxy(model.guid);
  m.initializeFromProxy(&proxy, status);
  ASSERT_THAT(status, IsClean());
  EXPECT_EQ(m.queryDescriptorWord(status), 24u);
  EXPECT_EQ(m.queryConstantCode(status), 5u);

  uint32_t token = 0;
  m.openSession(u"anything", token, status);
  ASSERT_THAT(status, IsClean());
  uint32_t second = 0;
  tStatus2 again;
  // The refusal must not disturb the open session: sessionToken still returns the first token, and
  // that token closes cleanly below.
  m.openSession(u"", second, again);
  EXPECT_THAT(again, AllOf(HasCode(-224628), AtFile(kSimulatedPath)));
  EXPECT_EQ(m.sessionToken(), token);
  uint32_t zero = 0;
  tStatus2 wrong;
  m.closeSession(0, zero, wrong);
  EXPECT_THAT(wrong, HasCode(-200112));
  // closeSession sets the caller's token to 0 on success. The repeated close below therefore
  // passes 0 and gets the same code as the 0 passed while the session was open.
  m.closeSession(0, token, status);
  EXPECT_THAT(status, IsClean());
  EXPECT_EQ(token, 0u);
  tStatus2 none;
  m.closeSession(0, token, none);
  EXPECT_THAT(none, HasCode(-200112));

  tStatus2 five;
  // Five characters pass and six are refused, which pins the length limit from both sides.
  m.changePassword(u"", u"abcde", five);
  EXPECT_THAT(five, IsClean());
  tStatus2 six;
  m.changePassword(u"", u"abcdef", six);
  EXPECT_THAT(six, HasCode(-200109));

  // Fixed answers, whatever the status holds.
  tStatus2 failed;
  nQVTARNR100::nQVKOALA_1_0::setStatus(failed, -50150, "x", 1);
  EXPECT_EQ(m.getLastCalibrationTime(0, failed), (nQVPLOV100::tFixed128{0, 0}));
  EXPECT_EQ(m.getLastCalibrationTemperature(1, failed), 0.0);
  EXPECT_TRUE(m.getCalibrationLabel(failed).empty());
}

TEST_F(tCalibrationManagersTest, TheSimulatedStudentDeviceRefusesCalibration) {
  tSimulatedCalibrationManager m;
  tStatus2 status;
  m.initialize(model.guid, nQVSTL100::tString(), productRecord(kStudentDevice), status);
  ASSERT_THAT(status, IsClean());
  uint32_t token = 0;
  // Each call gets a new status, so an earlier refusal cannot stand in for a missing one.
  const auto refused = [&](auto call) {
    tStatus2 s;
    call(s);
    EXPECT_THAT(s, AllOf(HasCode(-200445), AtFile(kSimulatedPath)));
  };
  refused([&](tStatus2& s) { m.openSession(u"", token, s); });
  refused([&](tStatus2& s) { m.adjust(5.0, s); });
  refused([&](tStatus2& s) { m.restoreCalibration(s); });
  refused([&](tStatus2& s) {
    nQVVERN110::tCalibrationContext context;
    setContext(context, 0, 14830, s);
    m.collectWithContext(context, s);
  });
  refused([&](tStatus2& s) {
    nQVVERN110::tCalibrationContext context;
    // This same pair is accepted for kOneRowBoard in the next test, so the refusal here comes from
    // the product and not from the context.
    setContext(context, 15855, 14830, s);
    m.adjustWithContext(context, s);
  });
  tStatus2 self;
  m.selfCalibrate(self);
  EXPECT_THAT(self, AllOf(HasCode(-200445), AtFile(kBasePath)));
  EXPECT_EQ(token, 0u);
}

TEST_F(tCalibrationManagersTest, ContextsAdjustOnlyForTheProductsReferenceProcedure) {
  tSimulatedCalibrationManager m;
  tStatus2 status;
  m.initialize(model.guid, nQVSTL100::tString(), productRecord(kOneRowBoard), status);
  struct tCase {
    uint32_t procedure;
    uint32_t kind;
    int32_t code;
  };
  // Each refused case changes one value of the accepted pair: 14831 spoils the kind, 15849 the
  // procedure.
  for (const tCase& c : {tCase{15855, 14830, 0}, tCase{15855, 14831, -200445}, tCase{15849, 14830, -200445}}) {
    nQVVERN110::tCalibrationContext context;
    tStatus2 s;
    setContext(context, c.procedure, c.kind, s);
    m.adjustWithContext(context, s);
    EXPECT_EQ(s.getCode(), c.code) << c.procedure << " " << c.kind;
  }
  // Collecting takes the product's collection procedure only, whatever the kind.
  for (const tCase& c : {tCase{0, 14830, 0}, tCase{15855, 14830, -200445}, tCase{15849, 0, -200445}}) {
    nQVVERN110::tCalibrationContext context;
    tStatus2 s;
    setContext(context, c.procedure, c.kind, s);
    m.collectWithContext(context, s);
    EXPECT_EQ(s.getCode(), c.code) << "collect " << c.procedure;
  }
  nQVVERN110::tCalibrationContext empty;
  tStatus2 missing;
  // A context without the values gives another code than a context with wrong ones, -50150 instead
  // of -200445.
  m.adjustWithContext(empty, missing);
  EXPECT_THAT(missing, HasCode(-50150));

  // The data points: one point {0.0} replacing what the value held.
  nQVVERN110::tCalibrationContext context;
  setContext(context, 15855, 14830, status);
  int32_t code = 0;
  nQVPEVA100::iValue* value = nQVKEVA100::newObject<nQVPEVA100::tValue<double>>(&code, 3.0);
  m.dataPointsForContext(context, value, status);
  ASSERT_THAT(status, IsClean());
  // The call can change which object the pointer refers to, so the kind must be checked before the
  // cast below. The test owns the object the pointer ends up with and deletes it through the
  // interface.
  ASSERT_EQ(value->kind(), nQVPEVA100::tValueKind::f64List);
  EXPECT_THAT(static_cast<nQVPEVA100::tF64ListValue*>(value)->items(), ElementsAre(0.0));
  delete value;
}

TEST_F(tCalibrationManagersTest, TheBaseAnswersItsInterfacesAndRefusesOtherContexts) {
  tSimulatedCalibrationManager m;
  tStatus2 status;
  m.initialize(model.guid, nQVSTL100::tString(), productRecord(kOneRowBoard), status);
  EXPECT_EQ(m.queryInterface(&nQVVERN110::iCalibrationDataCollector::___classID, status), m.___HUXOGetTObject());
  EXPECT_EQ(m.queryInterface(&nQVVERN110::iCalibrationDataPointStrategy::___classID, status), m.___HUXOGetTObject());
  // An interface the manager does not offer gives a null pointer but no error: the status must
  // still be clean afterwards.
  EXPECT_EQ(m.queryInterface(&nQVVERN100::iCalibrationManager::___classID, status), nullptr);
  EXPECT_THAT(status, IsClean());
  tStatus2 unsupported;
  m.collectorOperation0(unsupported);
  EXPECT_THAT(unsupported, AllOf(HasCode(-200445), AtFile(kBasePath)));

  // The real device's manager goes through the base's context check.
  nQVTARNR100::tZCalCalibrationManager z;
  z.initialize(model.guid, nQVSTL100::tString(), productRecord(kOneRowBoard), status);
  nQVVERN110::tCalibrationContext context;
  // Kind 1 replaces the 14830 that the simulated manager accepts for this product and procedure.
  setContext(context, 15855, 1, status);
  tStatus2 other;
  z.adjustWithContext(context, other);
  EXPECT_THAT(other, AllOf(HasCode(-200445), AtFile(kBasePath)));
  // Its data collection is the base's: every collector operation but the
  // adjustment and the interface query is refused.
  nQVPEVA100::iValue* points = nullptr;
  const std::function<void(tStatus2&)> refused[] = {
      [&](tStatus2& s) { z.collectorOperation0(s); },
      [&](tStatus2& s) { z.collectWithContext(context, s); },
      [&](tStatus2& s) { z.collectorOperation3(s); },
      [&](tStatus2& s) { z.collectorOperation5(s); },
      [&](tStatus2& s) { z.collectorOperation6(s); },
      [&](tStatus2& s) { z.collectorOperation7(s); },
      [&](tStatus2& s) { z.dataPointsForContext(context, points, s); },
  };
  for (size_t i = 0; i < std::size(refused); ++i) {
    tStatus2 s;
    refused[i](s);
    EXPECT_THAT(s, AllOf(HasCode(-200445), AtFile(kBasePath))) << i;
  }
  // The pointer went in null and is not deleted here, so a refused query must not leave a new
  // value behind.
  EXPECT_EQ(points, nullptr);
}

}  // namespace
}  // namespace nQVTEST000
