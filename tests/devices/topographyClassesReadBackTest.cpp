// What each of the twelve routing-topography classes hands the decompressor,
// read back whole through an instance created by the class's registered
// name: its place in the load order, the inflated size it declares, its code
// table entry by entry with its count, and its terminal-set list slot by
// slot.  The class's own compressed table is not held, so each class is
// given the small table of topographyTable.h beside its own codes and sets
// for the one acquisition that carries them to the decompressor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module/devices/topographies.h"
#include "module/runtime/registration/brokerClass.h"
#include "tests/devices/topographyTable.h"

namespace {

using nQVTARNR100::tTopographyData;

// A four-character code: its first character in the most significant byte.
constexpr uint32_t fourCC(const char (&c)[5]) {
  return (uint32_t{static_cast<unsigned char>(c[0])} << 24) | (uint32_t{static_cast<unsigned char>(c[1])} << 16) |
         (uint32_t{static_cast<unsigned char>(c[2])} << 8) | uint32_t{static_cast<unsigned char>(c[3])};
}

const uint32_t kUkwn = fourCC("ukwn");
const uint32_t kTrig = fourCC("trig");
const uint32_t kPdsa = fourCC("pdsa");
const uint32_t kPdsb = fourCC("pdsb");
const uint32_t kPdsc = fourCC("pdsc");
const uint32_t kTpxs = fourCC("tpxs");

const std::vector<uint32_t> kCodeTable1 = {0, kUkwn, kUkwn, 17, 1,     2,     7,     18,    19,    20,
                                           3, 4,     5,     6,  kTrig, kPdsa, kPdsb, kTrig, kTpxs, kPdsc};
const std::vector<uint32_t> kCodeTable2 = {
    0, kUkwn, kUkwn, 17, kTrig, fourCC("tpxi"), kTrig, kTpxs, kTrig, kPdsa, kPdsb, kPdsc, 1,
    2, 7,     18,    19, 20,    fourCC("tscd"), 3,     4,     5,     6};
const std::vector<uint32_t> kCodeTable3 = {
    0,  kUkwn, kUkwn, 17, kTrig, fourCC("tkbs"), 1,     2,     7,     18,    19,
    20, 3,     4,     5,  6,     kTrig,          kPdsa, kPdsb, kTrig, kTpxs, kPdsc};
const std::vector<uint32_t> kCodeTable4 = {0,     kUkwn, kUkwn, 1,     2,     3,     4, 5,  6,  kTrig,
                                           kPdsa, kPdsb, 17,    kTrig, kTpxs, kPdsc, 7, 18, 19, 20};

// A terminal-set list: the names of slots 0 upwards, every slot up to 24
// not named holding the mark of no set, then the tail every list shares
// (slots 25 to 31) and two null pointers.
std::vector<std::string> terminalSets(std::vector<std::string> named) {
  while (named.size() < 25) named.push_back("ROVAThisIsNotATerminalSet");
  for (const char* tail : {"ROVADSTARTRIGC", "ROVADSTARTRIGB", "ROVADSTARTRIGA", "ROVAThisIsNotATerminalSet",
                           "ROVAThisIsNotATerminalSet", "ROVASTARTRIG", "ROVAThisIsNotATerminalSet"}) {
    named.push_back(tail);
  }
  named.push_back("(null)");
  named.push_back("(null)");
  return named;
}

const std::vector<std::string> kCommon = terminalSets(
    {"AI", "AO", "APFI0", "APFI1", "ATRIG", "CTR0", "CTR1", "CTR2", "CTR3", "DI", "DO", "IT0", "IT1", "TRIGBUS"});
const std::vector<std::string> kWithoutAPFI1 =
    terminalSets({"AI", "AO", "APFI0", "ATRIG", "CTR0", "CTR1", "CTR2", "CTR3", "DI", "DO", "IT0", "IT1", "TRIGBUS"});
const std::vector<std::string> kStudentDevice =
    terminalSets({"AI", "AO", "ATRIG", "CTR0", "CTR1", "CTR2", "CTR3", "triggers/DI", "triggers/DO", "triggers/IT0",
                  "triggers/IT1"});

struct tClassRow {
  const char* name;
  uint32_t inflatedSize;
  const std::vector<uint32_t>* codes;
  const std::vector<std::string>* sets;
};

// In load order.
const tClassRow kClasses[] = {
    {"nnokbusBren::tTopography", 165809, &kCodeTable1, &kCommon},
    {"nPXIKeswin::tTopography", 165334, &kCodeTable2, &kCommon},
    {"nPXIBren::tTopography", 165136, &kCodeTable2, &kCommon},
    {"nPXIDunmarSinglePFIPort::tTopography", 167376, &kCodeTable2, &kCommon},
    {"nPXIDunmarTwoPFIPort::tTopography", 165136, &kCodeTable2, &kCommon},
    {"nPXITovan::tTopography", 166059, &kCodeTable2, &kWithoutAPFI1},
    {"nKBUSKeswin::tTopography", 165996, &kCodeTable3, &kCommon},
    {"nKBUSBren::tTopography", 165798, &kCodeTable3, &kCommon},
    {"nKBUSDunmarSinglePFIPort::tTopography", 168038, &kCodeTable3, &kCommon},
    {"nLumox::tTopography", 124953, &kCodeTable4, &kStudentDevice},
    {"nusbnoKBUSKeswin::tTopography", 166039, &kCodeTable1, &kCommon},
    {"nusbKBUSKeswin::tTopography", 166039, &kCodeTable3, &kCommon},
};

nQVROVA230::iReferenceCountingTopography* create(const char* name) {
  int32_t status = 0;
  const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName(name, status);
  nQVHUXO100::tObject* object = cls.newInstance(status);
  if (status != 0 || object == nullptr) return nullptr;
  return static_cast<nQVROVA230::iReferenceCountingTopography*>(
      object->___CPPKRLDynamicCast(&nQVROVA230::iReferenceCountingTopography::___classID));
}

std::vector<std::string> slotsOf(const char* const* sets) {
  std::vector<std::string> out;
  for (int slot = 0; slot < 34; ++slot) out.push_back(sets[slot] != nullptr ? sets[slot] : "(null)");
  return out;
}

TEST(TopographyClassesReadBack, EachClassHandsTheDecompressorItsSizeCodesAndTerminalSets) {
  EXPECT_EQ(nQVTARNR100::kTopographyTableVersion, 0x01004012u);
  ASSERT_EQ(nQVTARNR100::kTopographyClassCount, std::size(kClasses));
  const std::vector<uint8_t> small = nQVTEST000::smallTopographyTable();
  const std::vector<uint8_t> stream = nQVTEST000::compressTable(small);
  for (uint32_t index = 0; index < std::size(kClasses); ++index) {
    const tClassRow& row = kClasses[index];
    SCOPED_TRACE(row.name);
    EXPECT_STREQ(nQVTARNR100::kTopographyClassNames[index], row.name) << "load order";
    nQVTARNR100::tTopographyState& state = nQVTARNR100::topographyState(index);

    // The class's own data, put back at once with the small table in place
    // of the compressed one it does not hold.
    const tTopographyData own = state.exchangeData(tTopographyData{});
    state.exchangeData(own);
    EXPECT_EQ(own.compressed, nullptr);
    EXPECT_EQ(own.compressedSize, 0u);
    EXPECT_EQ(own.inflatedSize, row.inflatedSize);
    state.exchangeData({stream.data(), static_cast<uint32_t>(stream.size()), static_cast<uint32_t>(small.size()),
                        own.codes, own.codeCount, own.terminalSets});

    nQVROVA230::iReferenceCountingTopography* topography = create(row.name);
    ASSERT_NE(topography, nullptr);
    int32_t status = 0;
    topography->acquireTopography(status);
    ASSERT_EQ(status, 0);
    const nQVROVA210::tTopographyInformation* table = topography->getTopographyInformation();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table, state.table()) << "the class works on the state of its place in the load order";
    EXPECT_EQ(std::vector<uint32_t>(table->codes, table->codes + table->codeCount), *row.codes);
    EXPECT_EQ(slotsOf(table->terminalSets), *row.sets);
    topography->releaseTopography(status);
    EXPECT_EQ(status, 0);
    state.exchangeData(own);

    int32_t destroyed = 0;
    nQVTARNR100::destroyThroughClass(topography->___HUXOGetTObject(), destroyed);
    EXPECT_EQ(destroyed, 0);
  }
}

}  // namespace
