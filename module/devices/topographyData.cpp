// The data of the twelve topography classes: code tables, terminal-set
// lists and the sizes of the inflated tables.  The compressed tables
// themselves are not part of this library, so each class hands the
// decompressor no data and every acquisition reports the decompressor's
// error.
#include "module/devices/topographies.h"

namespace nQVTARNR100 {
namespace {

// A four-character code: its first character in the most significant byte.
constexpr uint32_t code(const char (&c)[5]) {
  return (static_cast<uint32_t>(static_cast<unsigned char>(c[0])) << 24) |
         (static_cast<uint32_t>(static_cast<unsigned char>(c[1])) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(c[2])) << 8) |
         static_cast<uint32_t>(static_cast<unsigned char>(c[3]));
}
static_assert(code("trig") == 0x74726967);

// The rows keep their packed layout.
// clang-format off
constexpr uint32_t kCodes1[] = {0,  code("ukwn"), code("ukwn"), 17, 1, 2, 7, 18, 19, 20, 3, 4, 5, 6,
                                code("trig"), code("pdsa"), code("pdsb"), code("trig"), code("tpxs"), code("pdsc")};
constexpr uint32_t kCodes2[] = {0,  code("ukwn"), code("ukwn"), 17, code("trig"), code("tpxi"), code("trig"),
                                code("tpxs"), code("trig"), code("pdsa"), code("pdsb"), code("pdsc"), 1, 2, 7, 18,
                                19, 20, code("tscd"), 3, 4, 5, 6};
constexpr uint32_t kCodes3[] = {0,  code("ukwn"), code("ukwn"), 17, code("trig"), code("tkbs"), 1, 2, 7, 18, 19,
                                20, 3,  4, 5, 6, code("trig"), code("pdsa"), code("pdsb"), code("trig"), code("tpxs"),
                                code("pdsc")};
constexpr uint32_t kCodes4[] = {0, code("ukwn"), code("ukwn"), 1, 2, 3, 4, 5, 6, code("trig"), code("pdsa"),
                                code("pdsb"), 17, code("trig"), code("tpxs"), code("pdsc"), 7, 18, 19, 20};
// clang-format on
static_assert(std::size(kCodes1) == 20 && std::size(kCodes2) == 23 && std::size(kCodes3) == 22 &&
              std::size(kCodes4) == 20);

constexpr char kNone[] = "ROVAThisIsNotATerminalSet";
// Slots 25 to 33, the same in every list.
#define QV_TERMINAL_SET_TAIL \
  "ROVADSTARTRIGC", "ROVADSTARTRIGB", "ROVADSTARTRIGA", kNone, kNone, "ROVASTARTRIG", kNone, nullptr, nullptr

constexpr const char* kCommonSets[] = {"AI",    "AO",
                                       "APFI0", "APFI1",
                                       "ATRIG", "CTR0",
                                       "CTR1",  "CTR2",
                                       "CTR3",  "DI",
                                       "DO",    "IT0",
                                       "IT1",   "TRIGBUS",
                                       kNone,   kNone,
                                       kNone,   kNone,
                                       kNone,   kNone,
                                       kNone,   kNone,
                                       kNone,   kNone,
                                       kNone,   QV_TERMINAL_SET_TAIL};
constexpr const char* kSetsWithoutAPFI1[] = {
    "AI",  "AO",  "APFI0", "ATRIG", "CTR0", "CTR1", "CTR2", "CTR3", "DI",  "DO",  "IT0", "IT1", "TRIGBUS",
    kNone, kNone, kNone,   kNone,   kNone,  kNone,  kNone,  kNone,  kNone, kNone, kNone, kNone, QV_TERMINAL_SET_TAIL};
constexpr const char* kStudentDeviceSets[] = {"AI",           "AO",
                                              "ATRIG",        "CTR0",
                                              "CTR1",         "CTR2",
                                              "CTR3",         "triggers/DI",
                                              "triggers/DO",  "triggers/IT0",
                                              "triggers/IT1", kNone,
                                              kNone,          kNone,
                                              kNone,          kNone,
                                              kNone,          kNone,
                                              kNone,          kNone,
                                              kNone,          kNone,
                                              kNone,          kNone,
                                              kNone,          QV_TERMINAL_SET_TAIL};
#undef QV_TERMINAL_SET_TAIL
static_assert(std::size(kCommonSets) == 34 && std::size(kSetsWithoutAPFI1) == 34 &&
              std::size(kStudentDeviceSets) == 34);

constexpr tTopographyData entry(uint32_t inflatedSize, const uint32_t* codes, uint32_t count, const char* const* sets) {
  return tTopographyData{nullptr, 0, inflatedSize, codes, count, sets};
}

}  // namespace

const char* const kTopographyClassNames[kTopographyClassCount] = {"nnokbusBren::tTopography",
                                                                  "nPXIKeswin::tTopography",
                                                                  "nPXIBren::tTopography",
                                                                  "nPXIDunmarSinglePFIPort::tTopography",
                                                                  "nPXIDunmarTwoPFIPort::tTopography",
                                                                  "nPXITovan::tTopography",
                                                                  "nKBUSKeswin::tTopography",
                                                                  "nKBUSBren::tTopography",
                                                                  "nKBUSDunmarSinglePFIPort::tTopography",
                                                                  "nLumox::tTopography",
                                                                  "nusbnoKBUSKeswin::tTopography",
                                                                  "nusbKBUSKeswin::tTopography"};

const tTopographyData kTopographyData[kTopographyClassCount] = {
    entry(165809, kCodes1, 20, kCommonSets),         // nnokbusBren
    entry(165334, kCodes2, 23, kCommonSets),         // nPXIKeswin
    entry(165136, kCodes2, 23, kCommonSets),         // nPXIBren
    entry(167376, kCodes2, 23, kCommonSets),         // nPXIDunmarSinglePFIPort
    entry(165136, kCodes2, 23, kCommonSets),         // nPXIDunmarTwoPFIPort
    entry(166059, kCodes2, 23, kSetsWithoutAPFI1),   // nPXITovan
    entry(165996, kCodes3, 22, kCommonSets),         // nKBUSKeswin
    entry(165798, kCodes3, 22, kCommonSets),         // nKBUSBren
    entry(168038, kCodes3, 22, kCommonSets),         // nKBUSDunmarSinglePFIPort
    entry(124953, kCodes4, 20, kStudentDeviceSets),  // nLumox
    entry(166039, kCodes1, 20, kCommonSets),         // nusbnoKBUSKeswin
    entry(166039, kCodes3, 22, kCommonSets),         // nusbKBUSKeswin
};

}  // namespace nQVTARNR100
