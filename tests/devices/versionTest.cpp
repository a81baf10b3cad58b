#include <gtest/gtest.h>

#include <string>

#include "module/devices/tNetworkVersion.h"
#include "module/devices/versionExports.h"
#include "platform/kevau/checkTrace.h"
#include "platform/kevau/version.h"
#include "testsupport/allocFaults.h"

namespace {

using nQVKEVA100::tSSVersion;
using nQVTARNR100::compareVersion;

std::string text(uint32_t packed) {
  char buffer[tSSVersion::kTextSize];
  tSSVersion(packed).toString(buffer);
  return buffer;
}

TEST(VersionText, FieldsInDecimalWithThePhaseAsALetter) {
  EXPECT_EQ(text(0x1680C0D1), "22.8.0m209");
  EXPECT_EQ(text(0x02004000), "2.0.0e0");
  EXPECT_EQ(text(0x00000000), "0.0.0a0");
  EXPECT_EQ(text(0xFFFFFFFF), "255.15.15p4095");  // the longest text fits the buffer
}

class CompareVersion : public ::testing::Test {
 protected:
  void SetUp() override { nQVKEVA100::clearCheckRecords(); }
};

TEST_F(CompareVersion, ResultsForCallerRanges) {
  struct tCase {
    uint32_t current, oldest;
    int32_t incoming, expected;
  };
  const tCase cases[] = {
      {0x1680C0D1, 0x1680C0D1, 0, 0},      {0x02004000, 0x01000000, 0, 0},  // the ranges touch
      {0x01FFFFFF, 0x01000000, 0, -50253},                                  // older than anything accepted
      {0x1680C0D2, 0x1680C0D2, 0, -50252},                                  // needs a newer library
      {0x01000000, 0x01800000, 0, -50000},                                  // empty range wins over too old
      {0x1680C0D1, 0x02004000, 1, 1},                                       // a warning stays
      {0x01FFFFFF, 0x01000000, 1, -50253},                                  // an error replaces a warning
      {0x01FFFFFF, 0x01000000, -7, -7},                                     // an incoming error changes nothing
  };
  for (const tCase& c : cases) {
    int32_t status = c.incoming;
    compareVersion(c.current, c.oldest, status, nullptr);
    EXPECT_EQ(status, c.expected) << std::hex << c.current << " " << c.oldest;
  }
}

TEST_F(CompareVersion, AFailedCheckTracesTheCallersRangeThenTheInstalledOne) {
  int32_t status = 0;
  compareVersion(0x01FFFFFF, 0x01000000, status, nullptr);
  status = 0;
  compareVersion(0x01FFFFFF, 0x01000000, status, "qvother");
  const auto records = nQVKEVA100::checkRecords();
  ASSERT_EQ(records.size(), 2u);
  for (const auto& r : records) {
    EXPECT_EQ(r.category, "warning");
    EXPECT_EQ(r.component, "qvtarnru");
    EXPECT_EQ(r.path, "objects\\codegen\\qvtarnr\\version");
    EXPECT_EQ(r.checkText, "CHECK(kevaStatusIsNonfatal(status))");
    ASSERT_EQ(r.traces.size(), 1u);
  }
  EXPECT_EQ(records[0].line, 105u);
  EXPECT_EQ(records[0].traces[0],
            "version check failed with status = -50253. The calling component desires the range 1.0.0a0 - "
            "1.15.15p4095 however the installed range is 2.0.0e0 - 22.8.0m209");
  EXPECT_EQ(records[1].line, 117u);
  EXPECT_EQ(records[1].traces[0],
            "version check failed with status = -50253. Component 'qvother' desires the range 1.0.0a0 - "
            "1.15.15p4095 however the installed range is 2.0.0e0 - 22.8.0m209");
}

TEST_F(CompareVersion, NothingIsTracedWithoutAnErrorOrWithAnIncomingOne) {
  int32_t status = 1;
  compareVersion(0x1680C0D1, 0x02004000, status, "x");
  status = -7;
  compareVersion(0x01FFFFFF, 0x01000000, status, nullptr);
  EXPECT_TRUE(nQVKEVA100::checkRecords().empty());
}

TEST_F(CompareVersion, ADisabledSiteWritesNoTraceButTheStatusStands) {
  nQVKEVA100::setCheckSitesEnabled(false);
  int32_t status = 0;
  compareVersion(0x1680C0D2, 0x1680C0D2, status, nullptr);
  nQVKEVA100::setCheckSitesEnabled(true);
  EXPECT_EQ(status, -50252);
  EXPECT_TRUE(nQVKEVA100::checkRecords().empty());
}

TEST(VersionExports, TheInstalledRange) {
  int32_t status = -1;  // not examined
  EXPECT_EQ(nQVTARNR100::getCurrentVersion(status).getPacked(), 0x1680C0D1u);
  EXPECT_EQ(nQVTARNR100::getOldestCompatibleVersion(status).getPacked(), 0x02004000u);
}

TEST(NetworkVersion, AnswersTheVersionAndTheProductName) {
  nQVTARNR100::tNetworkVersion& object = nQVTARNR100::staticNetworkVersion(nQVTARNR100::tDriverClientFamily::bren);
  uint32_t version = 0;
  int32_t status = 0;
  object.getVersion(version, &status);
  EXPECT_EQ(version, 0x1680C0D1u);
  version = 0;
  object.getVersion2(version, nullptr);
  EXPECT_EQ(version, 0x1680C0D1u);
  nQVSTL100::tString name;
  object.getProductName(name, &status);
  EXPECT_EQ(status, 0);
  EXPECT_STREQ(name.c_str(), "QV-Vorlo");

  status = -3;  // an error: nothing is answered
  version = 0;
  object.getVersion(version, &status);
  EXPECT_EQ(version, 0u);
}

TEST(NetworkVersion, EachFamilyHasItsOwnStaticObject) {
  using nQVTARNR100::staticNetworkVersion;
  using nQVTARNR100::tDriverClientFamily;
  EXPECT_EQ(&staticNetworkVersion(tDriverClientFamily::keswin), &staticNetworkVersion(tDriverClientFamily::keswin));
  EXPECT_NE(&staticNetworkVersion(tDriverClientFamily::keswin), &staticNetworkVersion(tDriverClientFamily::tovan));
  EXPECT_NE(&staticNetworkVersion(tDriverClientFamily::dunmar), &staticNetworkVersion(tDriverClientFamily::marlot));
}

TEST(NetworkVersion, AFailedNameStoreIsAnAllocationFailure) {
  nQVTARNR100::tNetworkVersion& object = nQVTARNR100::staticNetworkVersion(nQVTARNR100::tDriverClientFamily::keswin);
  nQVSTL100::tString name;
  int32_t status = 0;
  {
    nQVTEST000::tFailAllAllocations failAll;
    object.getProductName(name, &status);
  }
  EXPECT_EQ(status, -50352);

  nQVSTL100::tString marked;
  marked.markAllocationFailed();
  status = 0;
  object.getProductName(marked, &status);
  EXPECT_EQ(status, -50352);
}

}  // namespace
