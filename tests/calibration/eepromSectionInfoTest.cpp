// The section query of the EEPROM runtime manager: command 258 answers the
// section's size first and its address after it.
#include <gmock/gmock.h>

#include "tests/calibration/calibrationTestSupport.h"
#include "testsupport/statusMatchers.h"

namespace nQVTEST000 {
namespace {

class tEEPROMSectionInfoTest : public tCalibrationTest {};

TEST_F(tEEPROMSectionInfoTest, TheReplyGivesTheSizeThenTheAddress) {
  addDevice();
  nQVTARNR100::tMFXEEPROMRuntimeManager m;
  nQVTRAX100::tStatus2 status;
  bind(m, status);
  m.open(status);
  ASSERT_THAT(status, IsClean());
  // Section 1, the user section, lies after the formatted areas.
  // Only the four bytes of each answer are written: the word after the
  // size keeps its value.
  uint32_t words[2] = {0, 0xA5A5A5A5u};
  uint32_t& size = words[0];
  uint32_t address = 0;
  m.getSectionInfo(1, size, address, status);
  ASSERT_THAT(status, IsClean());
  using namespace nQVSIM000::nEEPROMLayout;
  EXPECT_EQ(size, kSection1Bytes);
  EXPECT_EQ(words[1], 0xA5A5A5A5u);
  EXPECT_EQ(address, section1Start(model.aiRows, model.aoChannels, model.dmmPairs));
  EXPECT_NE(size, address);
  const auto sent = controlsWithCode(258);
  ASSERT_EQ(sent.size(), 1u);
  m.shutdown(status);
}

}  // namespace
}  // namespace nQVTEST000
