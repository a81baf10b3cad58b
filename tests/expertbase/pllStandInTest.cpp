// The timing-ASIC library's PLL settings as the reference-clock experts use
// them: created by name, copied, carried through a stream, and the check
// of what the runtime reported.
#include <gtest/gtest.h>

#include "module/runtime/registration/brokerClass.h"
#include "platform/korau/pllSettings.h"
#include "platform/traxu/objectStreams.h"
#include "tests/expertbase/testPrelude.h"
#include "testsupport/statusMatchers.h"

namespace {

using nQVKORAR100::tPLLSettings;

// The sixteen bytes all differ and none is zero, so a byte that is swapped or lost in the stream
// gives another GUID.
nQVHUXO100::tGUID device() {
  const uint8_t bytes[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  return nQVHUXO100::tGUID::fromBytes(bytes);
}

// One status runs from building the identifier to reading the stream back and is checked once,
// after the read. That is enough because the first error stays in it.
TEST(PLLSettingsStandIn, IsCreatedByNameAndTravelsThroughAStream) {
  int32_t code = 0;
  const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName("nQVKORAR100::tPLLSettings", code);
  auto* settings = nQVTARNR100::createInstanceAs<tPLLSettings>(cls, code);
  ASSERT_NE(settings, nullptr);
  ASSERT_EQ(code, 0);

  tStatus2 status;
  settings->resourceID = nQVOBLA100::tGeneralIdentifier(device(), nQVKORAR100::nResourceNames::kPLLResource, 0, status);
  settings->setRuntimePrimitiveID(12, status);
  nQVHUXO100::iCloneable* copy = settings->clone(status);
  ASSERT_NE(copy, nullptr);
  // clone returns the iCloneable interface, so the concrete type is recovered through its class
  // identifier and checked for null before a field is read.
  auto* cloned = static_cast<tPLLSettings*>(copy->___CPPKRLDynamicCast(&tPLLSettings::___classID));
  ASSERT_NE(cloned, nullptr);
  EXPECT_EQ(cloned->resourceID, settings->resourceID);

  nQVHUXO100::tBinaryObjectWriter writer;
  settings->writeExternal(writer, status);
  // Starts out default-constructed, so the GUID, name and primitive ID 12 expected below have to
  // come from the stream.
  tPLLSettings read;
  nQVHUXO100::tBinaryObjectReader reader(writer.bytes().data(), writer.bytes().size());
  read.readExternal(reader, status);
  EXPECT_THAT(status, HasCode(0));
  EXPECT_EQ(read.resourceID.getGUID(), device());
  EXPECT_EQ(read.resourceID.getName(), nQVSTL100::tString("PLL"));
  EXPECT_EQ(read.resourceID.getNumber(), 0);
  EXPECT_EQ(read.runtimePrimitiveID(), 12u);

  // Objects made through their class are given back the same way, not with delete. The clone goes
  // too, since the caller owns it.
  nQVTARNR100::destroyThroughClass(cloned, code);
  nQVTARNR100::destroyThroughClass(settings, code);
  EXPECT_EQ(code, 0);
}

TEST(PLLSettingsStandIn, TheRuntimeDataCheckRecordsWhatTheRuntimeReported) {
  tPLLSettings settings;
  tStatus2 status;
  settings.runtimeData.checkStatus(status);
  EXPECT_THAT(status, HasCode(0));
  // The reported codes run 0, -50150, -1. The counter still ends at 3, so checks that record
  // nothing new are counted as well.
  settings.runtimeData.reportedCode = -50150;
  settings.runtimeData.checkStatus(status);
  EXPECT_THAT(status, HasCode(-50150));
  settings.runtimeData.reportedCode = -1;
  settings.runtimeData.checkStatus(status);
  EXPECT_THAT(status, HasCode(-50150)) << "the first error stays";
  EXPECT_EQ(settings.runtimeData.checks, 3u);
}

}  // namespace
