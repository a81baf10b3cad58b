// Loads the real shared object the way the framework does and checks what it
// registers.  This executable links no module code.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "platform/huxou/tObject.h"
#include "platform/kevau/eventLog.h"
#include "platform/win32/criticalSection.h"
#include "platform/win32/loader.h"
#include "qvAllPlatformLibraries.h"
#include "tests/load/registeredClassNames.h"

namespace {

// Every platform library is present from start-up, before the module loads.
const int kPlatformLibraries = nQVBASE000::requireAllPlatformLibraries();

// Copies byte by byte up to the terminator, so the argument must be non-null and end in a zero.
// The cast to unsigned char stops sign extension: where char is signed, byte 0xE9 would otherwise
// become 0xFFE9 instead of 0x00E9.
std::u16string widen(const char* s) {
  std::u16string out;
  for (; *s != 0; ++s) out.push_back(static_cast<unsigned char>(*s));
  return out;
}

// Works by subtraction: a class counts as the module's when its record was not in the set taken
// before the load. Records are compared by address, so a new record is reported even if its name
// was registered earlier. The map is keyed by name, so two new records of one name would merge
// into one entry.
std::map<std::string, bool> moduleClasses(const std::set<const nQVHUXO100::tClassImplementation*>& before) {
  std::map<std::string, bool> out;
  for (const auto& c : nQVHUXO100::registeredClasses()) {
    if (before.count(c.record) == 0) out[c.name] = c.isAbstract;
  }
  return out;
}

std::set<const nQVHUXO100::tClassImplementation*> currentRecords() {
  std::set<const nQVHUXO100::tClassImplementation*> out;
  for (const auto& c : nQVHUXO100::registeredClasses()) out.insert(c.record);
  return out;
}

TEST(ModuleLoad, RegistersItsClassesAndWithdrawsThemAtUnload) {
  // These baselines must be taken before the load, because the later checks are differences
  // against them.
  const auto before = currentRecords();
  const uint64_t duplicates = nQVHUXO100::duplicateRegistrationCount();
  const int64_t criticalSections = nQVWIN000::liveCriticalSections();
  const std::u16string path = widen(QV_MODULE_PATH);

  for (int round = 0; round < 2; ++round) {  // a second load works as the first
    // Emptied each round so that the event list compared at the end covers one load and one
    // unload.
    nQVKEVA100::clearEventLog();
    nQVWIN000::HMODULE module = nQVWIN000::LoadLibraryExW(path.c_str(), nullptr, 0);
    ASSERT_NE(module, nullptr) << "round " << round;

    const auto registered = moduleClasses(before);
    // First direction: a registered class that the table lacks fails here. The null check is an
    // ASSERT because the next line dereferences the row.
    for (const auto& [name, isAbstract] : registered) {
      const nQVTESTLOAD::tExpectedClass* expected = nQVTESTLOAD::findExpectedClass(name);
      ASSERT_NE(expected, nullptr) << name << " is not a class the module registers";
      EXPECT_EQ(isAbstract, expected->isAbstract) << name;
    }
    // Second direction: a table row that the module did not register fails here, which the loop
    // above cannot notice.
    for (const nQVTESTLOAD::tExpectedClass& c : nQVTESTLOAD::kExpectedClasses) {
      EXPECT_EQ(registered.count(c.name), 1u) << c.name << " is not registered";
    }
    // Once both loops agree, this can differ only if the table holds a name twice, since the map
    // keeps one entry per name.
    EXPECT_EQ(registered.size(), nQVTESTLOAD::kExpectedClassCount);
    EXPECT_EQ(nQVHUXO100::duplicateRegistrationCount(), duplicates);
    // The configuration-database lock exists from load on.
    EXPECT_GT(nQVWIN000::liveCriticalSections(), criticalSections);

    EXPECT_EQ(nQVWIN000::FreeLibrary(module), nQVWIN000::TRUE);
    EXPECT_TRUE(moduleClasses(before).empty()) << "round " << round;
    // Exact equality, where the check after loading was only "more than": a lock left behind would
    // raise the second round's baseline unnoticed.
    EXPECT_EQ(nQVWIN000::liveCriticalSections(), criticalSections);

    std::vector<int32_t> events;
    for (const auto& e : nQVKEVA100::eventLogEntries()) {
      if (e.kind == nQVKEVA100::tEventLogEntry::tKind::packageEvent) events.push_back(e.event);
    }
    // The whole vector is compared, so a missing, repeated or reordered package event fails as
    // well as a wrong one.
    EXPECT_EQ(events, (std::vector<int32_t>{0, 2, 3, 1}));
  }
}

TEST(ModuleLoad, ExportsOnlyTheEntryAndTheServiceFunctions) {
  const std::u16string path = widen(QV_MODULE_PATH);
  nQVWIN000::HMODULE module = nQVWIN000::LoadLibraryExW(path.c_str(), nullptr, 0);
  ASSERT_NE(module, nullptr);
  EXPECT_NE(nQVWIN000::GetProcAddress(module, "DllMain"), nullptr);
  for (const char* name : {"writeEEPROM", "writeEEPROM_MultiByte", "readEEPROM", "readEEPROM_MultiByte", "setEEPROM",
                           "manufacturingInitializeForTheVeryFirstTime", "updateBlobFromEEPROM"}) {
    EXPECT_NE(nQVWIN000::GetProcAddress(module, name), nullptr) << name;
  }
  // The last three are C++ functions looked up by mangled name, which encodes the parameter types:
  // the first is nQVTARNR100::getCurrentVersion(int&). Changing a signature changes the exported
  // name and fails the lookup.
  const char* const serviceExports[] = {
      "forceFirmwareUpdate",
      "sendControlMessage",
      "sendMeldMessage",
      "_ZN11nQVTARNR10017getCurrentVersionERi",
      "_ZN11nQVTARNR10026getOldestCompatibleVersionERi",
      "_ZN11nQVTARNR10014compareVersionERKN10nQVKEVA10010tSSVersionES3_RiPKc",
  };
  for (const char* name : serviceExports) EXPECT_NE(nQVWIN000::GetProcAddress(module, name), nullptr) << name;
  // The mangled name of nQVTARNR100::ssMain(int), which must stay out of the export table.
  EXPECT_EQ(nQVWIN000::GetProcAddress(module, "_ZN11nQVTARNR1006ssMainEi"), nullptr);
  // Balances the load. A module still loaded would put its records into the other test's baseline,
  // and that test would then see no new classes.
  nQVWIN000::FreeLibrary(module);
}

}  // namespace
