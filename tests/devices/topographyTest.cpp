#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "module/devices/topographies.h"
#include "platform/kevau/memory.h"
#include "platform/kevau/sync.h"
#include "platform/traxu/objectStreams.h"
#include "tests/devices/topographyTable.h"
#include "testsupport/failureSweep.h"

namespace {

using nQVROVA230::decompressorCounts;
using nQVROVA230::tDecompressor;
using nQVTARNR100::tTopographyData;
using nQVTARNR100::tTopographyState;

const uint32_t kCodes[] = {0, 17, 0x74726967};
const char* const kSets[] = {"AI", "AO", nullptr, nullptr};

// The small table, compressed, with the data a class hands the
// decompressor.
struct tSmallTable {
  std::vector<uint8_t> table = nQVTEST000::smallTopographyTable();
  std::vector<uint8_t> stream = nQVTEST000::compressTable(table);
  tTopographyData data() const {
    return {stream.data(), static_cast<uint32_t>(stream.size()), static_cast<uint32_t>(table.size()), kCodes, 3, kSets};
  }
};

int32_t decompress(const std::vector<uint8_t>& stream, uint32_t inflatedSize, void*& handle,
                   const nQVROVA210::tTopographyInformation*& table, int32_t incoming = 0) {
  int32_t status = incoming;
  table = tDecompressor::decompressTopography(0x01004012, inflatedSize, stream.data(),
                                              static_cast<uint32_t>(stream.size()), kCodes, 3, kSets, handle, status);
  return status;
}

TEST(TopographyDecompressor, InflatesAndChecksTheTableThenFreesIt) {
  const tSmallTable small;
  EXPECT_EQ(small.stream[0], 0x78);
  EXPECT_EQ(small.stream[1], 0xDA);
  const int64_t live = nQVKEVA100::liveAllocations();
  void* handle = nullptr;
  const nQVROVA210::tTopographyInformation* table = nullptr;
  ASSERT_EQ(decompress(small.stream, static_cast<uint32_t>(small.table.size()), handle, table), 0);
  ASSERT_NE(table, nullptr);
  EXPECT_NE(handle, nullptr);
  EXPECT_EQ(std::vector<uint8_t>(table->data, table->data + table->size), small.table);
  EXPECT_EQ(table->nameCount, 4u);
  EXPECT_EQ(table->terminalCount, 4u);
  EXPECT_EQ(table->codes, kCodes);
  EXPECT_EQ(table->terminalSets, kSets);
  int32_t status = 0;
  tDecompressor::cleanupTopographyDecompression(table, handle, status);
  EXPECT_EQ(table, nullptr);
  EXPECT_EQ(handle, nullptr);
  EXPECT_EQ(nQVKEVA100::liveAllocations(), live);
}

TEST(TopographyDecompressor, RefusesWhatDoesNotInflateToTheDeclaredTable) {
  const tSmallTable small;
  const uint32_t size = static_cast<uint32_t>(small.table.size());
  std::vector<uint8_t> corrupt = small.stream;
  corrupt[corrupt.size() / 2] ^= 0x55;
  std::vector<uint8_t> cut(small.stream.begin(), small.stream.begin() + small.stream.size() / 2);
  std::vector<uint8_t> badHeader = small.table;
  badHeader[4] = 9;  // the offsets no longer start at 0
  struct tCase {
    const char* what;
    std::vector<uint8_t> stream;
    uint32_t size;
    int32_t code;
  };
  const tCase cases[] = {
      {"absent", {}, size, nQVROVA230::kStatusTopographyAbsent},
      {"not zlib", {1, 2, 3, 4, 5}, size, nQVROVA230::kStatusTopographyCorrupt},
      {"corrupt", corrupt, size, nQVROVA230::kStatusTopographyCorrupt},
      {"cut short", cut, size, nQVROVA230::kStatusTopographyCorrupt},
      {"declared larger", small.stream, size + 1, nQVROVA230::kStatusTopographyWrongSize},
      {"declared smaller", small.stream, size - 1, nQVROVA230::kStatusTopographyWrongSize},
      {"declared huge", small.stream, 0xFFFFFFFFu, nQVROVA230::kStatusTopographyWrongSize},
      {"bad header", nQVTEST000::compressTable(badHeader), size, nQVROVA230::kStatusTopographyCorrupt},
  };
  const int64_t live = nQVKEVA100::liveAllocations();
  for (const tCase& c : cases) {
    void* handle = reinterpret_cast<void*>(1);
    const nQVROVA210::tTopographyInformation* table = nullptr;
    EXPECT_EQ(decompress(c.stream, c.size, handle, table), c.code) << c.what;
    EXPECT_EQ(table, nullptr) << c.what;
    EXPECT_EQ(handle, nullptr) << c.what;
  }
  EXPECT_EQ(nQVKEVA100::liveAllocations(), live);

  // An incoming error: nothing is inflated.
  void* handle = nullptr;
  const nQVROVA210::tTopographyInformation* table = nullptr;
  EXPECT_EQ(decompress(small.stream, size, handle, table, -9), -9);
  EXPECT_EQ(table, nullptr);
}

TEST(TopographyDecompressor, ChecksTheNameDictionary) {
  // Each case breaks one rule of the dictionary of a minimal table.
  struct tName {
    std::string name;
    uint32_t id;
  };
  const auto build = [](const std::vector<tName>& names, uint32_t terminals, uint32_t mark = 102) {
    std::vector<uint8_t> t;
    nQVTEST000::putU32(t, 1);
    nQVTEST000::putU32(t, 0);
    nQVTEST000::putU32(t, static_cast<uint32_t>(names.size()));
    for (const tName& n : names) {
      nQVTEST000::putU32(t, static_cast<uint32_t>(n.name.size()));
      t.insert(t.end(), n.name.begin(), n.name.end());
      nQVTEST000::putU32(t, n.id);
    }
    nQVTEST000::putU32(t, terminals);
    nQVTEST000::putU32(t, mark);
    return t;
  };
  struct tCase {
    const char* what;
    std::vector<uint8_t> table;
    int32_t code;
  };
  const tCase cases[] = {
      {"valid", build({{"a", 1}, {"B", 2}}, 3), 0},
      {"unsorted", build({{"b", 1}, {"A", 2}}, 3), nQVROVA230::kStatusTopographyCorrupt},
      {"equal ignoring case", build({{"a", 1}, {"A", 2}}, 3), nQVROVA230::kStatusTopographyCorrupt},
      {"id gap", build({{"a", 1}, {"b", 3}}, 4), nQVROVA230::kStatusTopographyCorrupt},
      {"id 0", build({{"a", 0}}, 1), nQVROVA230::kStatusTopographyCorrupt},
      {"name too long", build({{std::string(38, 'x'), 1}}, 2), nQVROVA230::kStatusTopographyCorrupt},
      {"longest name", build({{std::string(37, 'x'), 1}}, 2), 0},
      {"wrong terminal count", build({{"a", 1}}, 3), nQVROVA230::kStatusTopographyCorrupt},
      {"wrong mark", build({{"a", 1}}, 2, 101), nQVROVA230::kStatusTopographyCorrupt},
  };
  for (const tCase& c : cases) {
    void* handle = nullptr;
    const nQVROVA210::tTopographyInformation* table = nullptr;
    EXPECT_EQ(decompress(nQVTEST000::compressTable(c.table), static_cast<uint32_t>(c.table.size()), handle, table),
              c.code)
        << c.what;
    int32_t status = 0;
    tDecompressor::cleanupTopographyDecompression(table, handle, status);
  }
}

TEST(TopographyState, TheFirstReferenceInflatesAndTheLastFrees) {
  const tSmallTable small;
  tTopographyState state(small.data());
  const auto before = decompressorCounts();
  int32_t status = 0;
  state.acquire(status);
  state.acquire(status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(decompressorCounts().inflated, before.inflated + 1);
  const nQVROVA210::tTopographyInformation* table = state.table();
  ASSERT_NE(table, nullptr);
  state.release(status);
  EXPECT_EQ(state.table(), table) << "the table stays until the last release";
  state.release(status);
  EXPECT_EQ(state.table(), nullptr);
  EXPECT_EQ(decompressorCounts().liveTables, before.liveTables);

  state.acquire(status);
  EXPECT_EQ(decompressorCounts().inflated, before.inflated + 2) << "a new first reference inflates again";
  state.release(status);

  // A release without an acquisition is ignored.
  state.release(status);
  state.release(status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(state.references(), 0u);
  state.acquire(status);
  EXPECT_EQ(decompressorCounts().inflated, before.inflated + 3);
  EXPECT_EQ(state.references(), 1u);
  state.release(status);
  EXPECT_EQ(decompressorCounts().liveTables, before.liveTables);
}

TEST(TopographyState, AWarningStaysAndAnErrorStopsEverything) {
  const tSmallTable small;
  tTopographyState state(small.data());
  int32_t status = 7;
  state.acquire(status);
  EXPECT_EQ(status, 7);
  EXPECT_NE(state.table(), nullptr);
  int32_t error = -1;
  state.release(error);
  EXPECT_EQ(state.references(), 1u);
  state.release(status);
  EXPECT_EQ(state.table(), nullptr);
}

TEST(TopographyState, AFailedInflationIsNotCountedSoTheNextAcquisitionRetries) {
  tSmallTable small;
  tTopographyData broken = small.data();
  broken.inflatedSize += 1;
  tTopographyState state(broken);
  const auto before = decompressorCounts();
  for (int round = 0; round < 2; ++round) {
    int32_t status = 0;
    state.acquire(status);
    EXPECT_EQ(status, nQVROVA230::kStatusTopographyWrongSize) << round;
    EXPECT_EQ(state.table(), nullptr);
    EXPECT_EQ(state.references(), 0u);
  }
  EXPECT_EQ(decompressorCounts().decompressions, before.decompressions + 2);

  // Once the data is right, the next acquisition succeeds.
  state.exchangeData(small.data());
  int32_t status = 0;
  state.acquire(status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(state.table(), nullptr);
  state.release(status);
}

TEST(TopographyState, ALockThatFailedToOpenRefusesWithItsError) {
  const tSmallTable small;
  const int64_t open = nQVKEVA100::openSyncObjects();
  const auto before = decompressorCounts();
  {
    nQVKEVA100::failNextSyncOpens(-50123, 1);
    tTopographyState state(small.data());
    EXPECT_EQ(state.lockOpenStatus(), -50123);
    struct tCase {
      int32_t incoming, expected;
    };
    for (const tCase c : {tCase{0, -50123}, tCase{4, -50123}, tCase{-7, -7}}) {
      int32_t status = c.incoming;
      state.acquire(status);
      EXPECT_EQ(status, c.expected);
      status = c.incoming;
      state.release(status);
      EXPECT_EQ(status, c.expected);
    }
    EXPECT_EQ(state.table(), nullptr);
  }
  EXPECT_EQ(nQVKEVA100::openSyncObjects(), open);
  EXPECT_EQ(decompressorCounts().decompressions, before.decompressions);
}

TEST(TopographyState, UnloadFreesATableStillReferenced) {
  const tSmallTable small;
  const auto before = decompressorCounts();
  const int64_t open = nQVKEVA100::openSyncObjects();
  {
    tTopographyState state(small.data());
    int32_t status = 0;
    state.acquire(status);
    state.acquire(status);
    ASSERT_EQ(decompressorCounts().liveTables, before.liveTables + 1);
  }
  EXPECT_EQ(decompressorCounts().liveTables, before.liveTables);
  EXPECT_EQ(decompressorCounts().cleanups, before.cleanups + 1);
  EXPECT_EQ(nQVKEVA100::openSyncObjects(), open);

  {  // Everything released: unload frees nothing more.
    tTopographyState state(small.data());
    int32_t status = 0;
    state.acquire(status);
    state.release(status);
  }
  EXPECT_EQ(decompressorCounts().cleanups, before.cleanups + 2);
}

TEST(TopographyState, AnAcquisitionSweptForAllocationFailuresLeaksNothing) {
  const tSmallTable small;
  tTopographyState state(small.data());
  const auto summary = nQVTEST000::sweepAllocationFailures(
      [&] {
        int32_t status = 0;
        state.acquire(status);
        nQVTEST000::tSweepOutcome<bool> outcome{status, state.table() != nullptr};
        nQVTEST000::endPlannedFailure();
        int32_t dropped = 0;
        if (status >= 0) state.release(dropped);
        EXPECT_EQ(state.references(), 0u);
        return outcome;
      },
      {-50352, nQVROVA230::kStatusTopographyCorrupt});
  EXPECT_GT(summary.allocations, 0u);
  EXPECT_EQ(summary.cleanCode, 0);
}

// ---- the registered classes -------------------------------------------

nQVROVA230::iReferenceCountingTopography* create(const char* name) {
  int32_t status = 0;
  const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName(name, status);
  nQVHUXO100::tObject* object = cls.newInstance(status);
  EXPECT_EQ(status, 0) << name;
  if (object == nullptr) return nullptr;
  return static_cast<nQVROVA230::iReferenceCountingTopography*>(
      object->___CPPKRLDynamicCast(&nQVROVA230::iReferenceCountingTopography::___classID));
}

void destroy(nQVROVA230::iReferenceCountingTopography* topography) {
  int32_t status = 0;
  nQVHUXO100::tObject* object = topography->___HUXOGetTObject();
  nQVTARNR100::destroyThroughClass(object, status);
  EXPECT_EQ(status, 0);
}

// Gives one class the small table for the test's duration.
class TopographyClass : public ::testing::Test {
 protected:
  static constexpr uint32_t kIndex = 9;  // nLumox
  void SetUp() override { mOld = nQVTARNR100::topographyState(kIndex).exchangeData(mSmall.data()); }
  void TearDown() override {
    EXPECT_EQ(nQVTARNR100::topographyState(kIndex).references(), 0u);
    nQVTARNR100::topographyState(kIndex).exchangeData(mOld);
  }
  tSmallTable mSmall;
  tTopographyData mOld{};
};

TEST_F(TopographyClass, InstancesAndClonesShareTheClassTable) {
  nQVROVA230::iReferenceCountingTopography* a = create("nLumox::tTopography");
  nQVROVA230::iReferenceCountingTopography* b = create("nLumox::tTopography");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->getTopographyInformation(), nullptr) << "never acquired";
  int32_t status = 0;
  a->acquireTopography(status);
  ASSERT_EQ(status, 0);
  const nQVROVA210::tTopographyInformation* table = a->getTopographyInformation();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(b->getTopographyInformation(), table);

  nQVTRAX100::tStatus2 cloneStatus;
  nQVHUXO100::iCloneable* clone = a->clone(cloneStatus);
  ASSERT_NE(clone, nullptr);
  auto* cloned = static_cast<nQVROVA230::iReferenceCountingTopography*>(
      clone->___CPPKRLDynamicCast(&nQVROVA230::iReferenceCountingTopography::___classID));
  ASSERT_NE(cloned, nullptr);
  EXPECT_EQ(cloned->getTopographyInformation(), table);
  destroy(cloned);
  EXPECT_EQ(nQVTARNR100::topographyState(kIndex).references(), 1u);

  // Another class's table is its own.
  nQVROVA230::iReferenceCountingTopography* other = create("nPXIKeswin::tTopography");
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->getTopographyInformation(), nullptr);
  destroy(other);

  b->releaseTopography(status);
  EXPECT_EQ(a->getTopographyInformation(), nullptr);
  destroy(a);
  destroy(b);
}

TEST_F(TopographyClass, IsSerializedAsNothing) {
  nQVROVA230::iReferenceCountingTopography* t = create("nLumox::tTopography");
  ASSERT_NE(t, nullptr);
  nQVHUXO100::tRecordingObjectWriter writer;
  nQVTRAX100::tStatus2 status;
  t->writeExternal(writer, status);
  EXPECT_TRUE(writer.records().empty());
  const uint8_t bytes[4] = {1, 2, 3, 4};
  nQVHUXO100::tBinaryObjectReader reader(bytes, sizeof bytes);
  t->readExternal(reader, status);
  EXPECT_EQ(reader.bytesLeft(), 4u);
  EXPECT_TRUE(status.isSuccess());
  destroy(t);
}

TEST(TopographyClasses, WithoutTheirTablesEveryAcquisitionReportsTheDecompressorsError) {
  for (const char* name : nQVTARNR100::kTopographyClassNames) {
    nQVROVA230::iReferenceCountingTopography* t = create(name);
    ASSERT_NE(t, nullptr) << name;
    for (int round = 0; round < 2; ++round) {
      int32_t status = 0;
      t->acquireTopography(status);
      EXPECT_EQ(status, nQVROVA230::kStatusTopographyAbsent) << name;
      EXPECT_EQ(t->getTopographyInformation(), nullptr) << name;
    }
    destroy(t);
  }
  for (uint32_t i = 0; i < nQVTARNR100::kTopographyClassCount; ++i) {
    EXPECT_EQ(nQVTARNR100::topographyState(i).references(), 0u);
  }
}

}  // namespace
