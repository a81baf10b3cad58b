#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module/runtime/entry/moduleEntry.h"
#include "platform/kevau/eventLog.h"
#include "platform/win32/loader.h"

namespace {

using nQVKEVA100::tEventLogEntry;
using nQVTARNR100::runModuleEntry;

std::vector<int32_t> gPhases;
int32_t gFailPhase = -1;

int32_t recordingHook(int32_t phase) {
  gPhases.push_back(phase);
  return phase == gFailPhase ? -7 : 0;
}

struct tRun {
  std::vector<int32_t> events;
  std::vector<std::string> lines;
};

tRun collect() {
  tRun run;
  for (const tEventLogEntry& e : nQVKEVA100::eventLogEntries()) {
    if (e.kind == tEventLogEntry::tKind::packageEvent) {
      run.events.push_back(e.event);
      EXPECT_EQ(e.moduleFile, "qvtarnru.dll");
      EXPECT_EQ(e.hookName, "ssMain");
    } else {
      run.lines.push_back(e.source + "|" + e.locationPrefix + "|" + std::to_string(e.severity) + "|" + e.text);
    }
  }
  return run;
}

class ModuleEntry : public ::testing::Test {
 protected:
  void SetUp() override {
    nQVKEVA100::clearEventLog();
    gPhases.clear();
    gFailPhase = -1;
  }
};

TEST_F(ModuleEntry, ANormalLoadAndUnloadReportTheFourEvents) {
  EXPECT_EQ(runModuleEntry(nullptr, nQVWIN000::DLL_PROCESS_ATTACH, &recordingHook), nQVWIN000::TRUE);
  EXPECT_EQ(collect().events, (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(runModuleEntry(nullptr, nQVWIN000::DLL_THREAD_ATTACH, &recordingHook), nQVWIN000::TRUE);
  EXPECT_EQ(runModuleEntry(nullptr, nQVWIN000::DLL_THREAD_DETACH, &recordingHook), nQVWIN000::TRUE);
  EXPECT_EQ(runModuleEntry(nullptr, 77, &recordingHook), nQVWIN000::TRUE);
  EXPECT_EQ(runModuleEntry(nullptr, nQVWIN000::DLL_PROCESS_DETACH, &recordingHook), nQVWIN000::TRUE);
  const tRun run = collect();
  EXPECT_EQ(run.events, (std::vector<int32_t>{0, 2, 3, 1}));
  EXPECT_TRUE(run.lines.empty());
  EXPECT_EQ(gPhases, (std::vector<int32_t>{0, 2, 4, 5, 3, 1}));
  EXPECT_EQ(nQVTARNR100::ssMain(0), 0);
}

TEST_F(ModuleEntry, AFailedSecondPhaseRefusesTheLoadAndUndoesOnlyTheFirst) {
  gFailPhase = 2;
  EXPECT_EQ(runModuleEntry(nullptr, nQVWIN000::DLL_PROCESS_ATTACH, &recordingHook), nQVWIN000::FALSE);
  EXPECT_EQ(nQVTARNR100::firstPhaseFlag(), 1u);
  EXPECT_EQ(nQVTARNR100::secondPhaseFlag(), 0u);
  runModuleEntry(nullptr, nQVWIN000::DLL_PROCESS_DETACH, &recordingHook);
  const tRun run = collect();
  EXPECT_EQ(run.events, (std::vector<int32_t>{0, 2, 1}));
  EXPECT_EQ(gPhases, (std::vector<int32_t>{0, 2, 1}));
  ASSERT_EQ(run.lines.size(), 1u);
  EXPECT_EQ(run.lines[0].rfind("ssUser|.\\source\\package\\windows\\tmplW32:84 - |10|"
                               "DllMain(DLL_PROCESS_ATTACH) of ",
                               0),
            0u);
  EXPECT_NE(run.lines[0].find(" failed with status -7\n"), std::string::npos);
}

TEST_F(ModuleEntry, AFailedFirstPhaseUndoesNothingAndNamesAnUnknownModule) {
  gFailPhase = 0;
  nQVWIN000::setGetModuleFileNameFails(true);
  EXPECT_EQ(runModuleEntry(nullptr, nQVWIN000::DLL_PROCESS_ATTACH, &recordingHook), nQVWIN000::FALSE);
  nQVWIN000::setGetModuleFileNameFails(false);
  runModuleEntry(nullptr, nQVWIN000::DLL_PROCESS_DETACH, &recordingHook);
  const tRun run = collect();
  EXPECT_EQ(run.events, (std::vector<int32_t>{0}));
  ASSERT_EQ(run.lines.size(), 1u);
  EXPECT_NE(run.lines[0].find("DllMain(DLL_PROCESS_ATTACH) of Unknown failed with status -7\n"), std::string::npos);
}

TEST_F(ModuleEntry, AFailedThreadAttachIsRefusedWithItsOwnMessage) {
  gFailPhase = 4;
  EXPECT_EQ(runModuleEntry(nullptr, nQVWIN000::DLL_THREAD_ATTACH, &recordingHook), nQVWIN000::FALSE);
  const tRun run = collect();
  EXPECT_TRUE(run.events.empty());
  ASSERT_EQ(run.lines.size(), 1u);
  EXPECT_EQ(run.lines[0].rfind("ssUser|.\\source\\package\\windows\\tmplW32:94 - |10|"
                               "DllMain(DLL_THREAD_ATTACH) of ",
                               0),
            0u);
  gFailPhase = 5;  // the result of thread detach is ignored
  EXPECT_EQ(runModuleEntry(nullptr, nQVWIN000::DLL_THREAD_DETACH, &recordingHook), nQVWIN000::TRUE);
}

}  // namespace
