// The counter and frequency-output initializer classes: thin dispatchers
// over the constant counter lists.  The three counter classes differ only in
// the lists, their counter bound and the source lines of their reports,
// which each holds as one constant family record.
#include "module/initializers/counterInitializers.h"

#include "generated/initializers/ranges/counterRanges.h"
#include "module/runtime/status/setStatus.h"
#include "platform/stl/tString.h"

namespace nQVTARNX100 {

namespace nLists = nCounterRanges;
using nQVKORARLP100::tKORACaps;
using nQVKORARLP100::tKORACounterCaps;
using nQVQATA200::iAttributeProvider;
using nQVTRAX100::tStatus2;
namespace nKoala = nQVTARNR100::nQVKOALA_1_0;

namespace {

// Every counter list packed in one block over the lists' pool; the families
// below name a list by its place in the block.
#define QV_COUNTER_LIST_DATA(name, data) , nLists::data
using tStoredLists = nRVIGen::tPackedLists<nLists::kPool QV_COUNTER_LISTS(QV_COUNTER_LIST_DATA)>;
#undef QV_COUNTER_LIST_DATA
using tListIndex = uint16_t;

}  // namespace

#define QV_DEFINE_COUNTER_LIST(name, data)                                                              \
  void name(iAttributeProvider* provider, tStatus2& status) {                                           \
    nRVIGen::applyEntries(tStoredLists::list(tStoredLists::indexOf<nLists::data>()), provider, status); \
  }
QV_COUNTER_LISTS(QV_DEFINE_COUNTER_LIST)
#undef QV_DEFINE_COUNTER_LIST

namespace {

using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusNullObject;
constexpr int32_t kStatusBadData = nQVTARNR100::kStatusInternalError;

// The lines the reports of this file carry.
constexpr uint32_t kLineNoFrequencyOutputTerminal = 64;
constexpr uint32_t kLineNoTimingCaps = 88;

// ---- setCounterDefaultTerminal ----------------------------------------------

}  // namespace

void setCounterDefaultTerminal(uint32_t counter, uint32_t attributeID, const char* const* table,
                               iAttributeProvider* provider, tStatus2& status) {
  if (status.isFatal()) return;
  const char* name = table != nullptr ? table[counter] : nullptr;
  if (name == nullptr) {
    nKoala::setBareCode(status, kStatusNullObject);
    return;
  }
  nQVSTL100::tWString wide;
  size_t length = 0;
  while (name[length] != 0) ++length;
  if (!wide.reserve(length)) {
    nKoala::setBareCode(status, kStatusMemoryFull);
    return;
  }
  for (size_t i = 0; i < length; ++i) wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(name[i])));
  nQVQATA200::tAttributeBase* found = nRVIGen::lookUpAttribute(provider, attributeID, status);
  if (found == nullptr) return;
  auto* attribute = nRVIGen::attributeOfType<nRVIGen::tCIString>(*found, status);
  if (attribute == nullptr) return;
  nRVIGen::assignStringLiteral(*attribute, wide.c_str(), status);
}

namespace {

// ---- the counter families ------------------------------------------------------

struct tTerminal {
  uint32_t id;
  tTerminalTable table;
};
struct tTerminals {
  uint32_t count;
  tTerminal items[3];
};

using W = tTerminalTable;
// By kind (index 0 unused); kind 10 by form below.
constexpr tTerminals kKindTerminals[11] = {
    {0, {}},
    {3, {{0x18C7, W::word3}, {0x21E1, W::word5}, {0x2FB1, W::word2}}},
    {1, {{0x18E1, W::word4}}},
    {1, {{0x18A4, W::word2}}},
    {1, {{0x18A2, W::word2}}},
    {1, {{0x18B0, W::word2}}},
    {2, {{0x18AD, W::word5}, {0x18AE, W::word2}}},
    {1, {{0x18AA, W::word2}}},
    {3, {{0x219D, W::word3}, {0x219E, W::word5}, {0x219F, W::word2}}},
    {3, {{0x219D, W::word3}, {0x219E, W::word5}, {0x219F, W::word2}}},
    {0, {}},
};
constexpr tTerminals kKind10Terminals[3] = {
    {1, {{0x2F14, W::word2}}},
    {1, {{0x2F0C, W::word2}}},
    {1, {{0x2F04, W::word2}}},
};

struct tCounterFamily {
  const char* source;
  uint32_t counterBound;
  tListIndex task, timing, timing2, channel;
  tListIndex common, common2, kind2Common;
  tListIndex kind1;
  tListIndex kind2[3];
  tListIndex kind3To7[5];
  tListIndex kind8And9, kind8And9Counter2, kind8, kind9;
  tListIndex kind10[3];
  uint32_t kindLine[11];   // the refusal line of kinds 1 and 3 to 9
  uint32_t kind2Lines[4];  // forms 1, 2, 3, then a bad form
  uint32_t kind10Lines[4];
};

template <const auto& kList>
constexpr tListIndex L = tStoredLists::indexOf<kList>();

constexpr tCounterFamily kNotMeld = {
    "source\\qvmfxx\\kora\\rvi\\tKORACounterNotMeldUSBRVIInitializer",
    4,
    L<nLists::kNotMeldUSBCounterTaskRVI>,
    L<nLists::kNotMeldUSBCounterTimingRVI>,
    L<nLists::kNotMeldUSBCounterTimingRVI2>,
    L<nLists::kNotMeldUSBCounterChannelRVI>,
    L<nLists::kNotMeldUSBCounterCommonRVI>,
    L<nLists::kNotMeldUSBCounterCommonRVI2>,
    L<nLists::kNotMeldUSBCounterKind2CommonRVI>,
    L<nLists::kNotMeldUSBCounterKind1RVI>,
    {L<nLists::kNotMeldUSBCounterKind2V1RVI>, L<nLists::kNotMeldUSBCounterKind2V2RVI>,
     L<nLists::kNotMeldUSBCounterKind2V3RVI>},
    {L<nLists::kNotMeldUSBCounterKind3RVI>, L<nLists::kNotMeldUSBCounterKind4RVI>,
     L<nLists::kNotMeldUSBCounterKind5RVI>, L<nLists::kNotMeldUSBCounterKind6RVI>,
     L<nLists::kNotMeldUSBCounterKind7RVI>},
    L<nLists::kNotMeldUSBCounterKind8And9RVI>,
    L<nLists::kNotMeldUSBCounterKind8And9RVICounter2>,
    L<nLists::kNotMeldUSBCounterKind8RVI>,
    L<nLists::kNotMeldUSBCounterKind9RVI>,
    {L<nLists::kNotMeldUSBCounterKind10V1RVI>, L<nLists::kNotMeldUSBCounterKind10V2RVI>,
     L<nLists::kNotMeldUSBCounterKind10V3RVI>},
    {0, 100, 0, 188, 212, 236, 261, 285, 322, 359, 0},
    {127, 142, 157, 164},
    {387, 402, 417, 424},
};

constexpr tCounterFamily kMeld = {
    "source\\qvmfxx\\kora\\rvi\\tKORACounterMeldUSBRVIInitializer",
    4,
    L<nLists::kMeldCounterDevice>,
    L<nLists::kMeldCounterTimingA>,
    L<nLists::kMeldCounterTimingB>,
    L<nLists::kMeldCounterChannel>,
    L<nLists::kMeldCounterInputCommonA>,
    L<nLists::kMeldCounterInputCommonB>,
    L<nLists::kMeldCounterOutputCommon>,
    L<nLists::kMeldCounterKind1>,
    {L<nLists::kMeldCounterKind2Form1>, L<nLists::kMeldCounterKind2Form2>, L<nLists::kMeldCounterKind2Form3>},
    {L<nLists::kMeldCounterKind3>, L<nLists::kMeldCounterKind4>, L<nLists::kMeldCounterKind5>,
     L<nLists::kMeldCounterKind6>, L<nLists::kMeldCounterKind7>},
    L<nLists::kMeldCounterKind8and9>,
    L<nLists::kMeldCounterKind8and9Counter2>,
    L<nLists::kMeldCounterKind8>,
    L<nLists::kMeldCounterKind9>,
    {L<nLists::kMeldCounterKind10Form1>, L<nLists::kMeldCounterKind10Form2>, L<nLists::kMeldCounterKind10Form3>},
    {0, 100, 0, 188, 212, 236, 261, 285, 322, 359, 0},
    {127, 142, 157, 164},
    {387, 402, 417, 424},
};

// Two counters: no counter 2, so no list of its own for it.
constexpr tCounterFamily kLumo = {
    "source\\qvmfxx\\kora\\rvi\\tLumoCounterRVIInitializer",
    2,
    L<nLists::kLumoCounterTaskRVI>,
    L<nLists::kLumoCounterTimingRVI>,
    L<nLists::kLumoCounterTimingRVI2>,
    L<nLists::kLumoCounterChannelRVI>,
    L<nLists::kLumoCounterCommonRVI>,
    L<nLists::kLumoCounterCommonRVI2>,
    L<nLists::kLumoCounterKind2CommonRVI>,
    L<nLists::kLumoCounterKind1RVI>,
    {L<nLists::kLumoCounterKind2V1RVI>, L<nLists::kLumoCounterKind2V2RVI>, L<nLists::kLumoCounterKind2V3RVI>},
    {L<nLists::kLumoCounterKind3RVI>, L<nLists::kLumoCounterKind4RVI>, L<nLists::kLumoCounterKind5RVI>,
     L<nLists::kLumoCounterKind6RVI>, L<nLists::kLumoCounterKind7RVI>},
    L<nLists::kLumoCounterKind8And9RVI>,
    L<nLists::kLumoCounterKind8And9RVI>,
    L<nLists::kLumoCounterKind8RVI>,
    L<nLists::kLumoCounterKind9RVI>,
    {L<nLists::kLumoCounterKind10V1RVI>, L<nLists::kLumoCounterKind10V2RVI>, L<nLists::kLumoCounterKind10V3RVI>},
    {0, 97, 0, 177, 199, 221, 244, 266, 295, 324, 0},
    {122, 135, 148, 155},
    {350, 363, 376, 383},
};

void run(tListIndex list, iAttributeProvider* provider, tStatus2& status) {
  nRVIGen::applyEntries(tStoredLists::list(list), provider, status);
}

// One kind operation: the shared lists, the checks, the default terminals,
// then the counter's own lists.  Every check comes before any terminal is
// read: the form, the counter against the class's bound, then the record
// the caller passed (present, with the counter among its counters, and
// every table and name the kind reads).
void runKind(const tCounterFamily& f, uint32_t kind, uint32_t counter, uint32_t form, const tKORACaps* caps,
             iAttributeProvider* provider, tStatus2& status) {
  switch (kind) {
    case 2:
      run(f.kind2Common, provider, status);
      break;
    case 1:
    case 8:
    case 9:
      run(f.common, provider, status);
      break;
    default:
      run(f.common, provider, status);
      run(f.common2, provider, status);
      break;
  }

  const bool hasForms = kind == 2 || kind == 10;
  uint32_t line = f.kindLine[kind];
  if (hasForms) {
    const uint32_t* lines = kind == 2 ? f.kind2Lines : f.kind10Lines;
    if (form < 1 || form > 3) {
      nKoala::setStatus(status, kStatusBadData, f.source, lines[3]);
      return;
    }
    line = lines[form - 1];
  }
  if (counter >= f.counterBound) {
    nKoala::setStatus(status, kStatusBadData, f.source, line);
    return;
  }
  const tKORACounterCaps* block = caps != nullptr ? caps->counterCaps : nullptr;
  if (block == nullptr) {
    nKoala::setStatus(status, kStatusNullObject, f.source, line);
    return;
  }
  if (counter >= block->counterCount) {
    nKoala::setStatus(status, kStatusBadData, f.source, line);
    return;
  }
  const tTerminals& terminals = kind == 10 ? kKind10Terminals[form - 1] : kKindTerminals[kind];
  for (uint32_t i = 0; i < terminals.count; ++i) {
    const char* const* table = block->terminalTables[static_cast<uint32_t>(terminals.items[i].table)];
    if (table == nullptr || table[counter] == nullptr) {
      nKoala::setStatus(status, kStatusNullObject, f.source, line);
      return;
    }
  }
  for (uint32_t i = 0; i < terminals.count; ++i) {
    const tTerminal& t = terminals.items[i];
    setCounterDefaultTerminal(counter, t.id, block->terminalTables[static_cast<uint32_t>(t.table)], provider, status);
  }

  switch (kind) {
    case 1:
      run(f.kind1, provider, status);
      break;
    case 2:
      run(f.kind2[form - 1], provider, status);
      break;
    case 8:
    case 9:
      run(counter == 2 ? f.kind8And9Counter2 : f.kind8And9, provider, status);
      run(kind == 8 ? f.kind8 : f.kind9, provider, status);
      break;
    case 10:
      run(f.kind10[form - 1], provider, status);
      break;
    default:
      run(f.kind3To7[kind - 3], provider, status);
      break;
  }
}

}  // namespace

#define QV_DEFINE_COUNTER_OPERATIONS(T, kFamily)                                                                       \
  void T::initializeDeviceAttributes(uint64_t, tProvider* provider, tStatus& status) {                                 \
    run(kFamily.task, provider, status);                                                                               \
  }                                                                                                                    \
  void T::initializeTimingAttributes(uint64_t, tProvider* provider, tStatus& status) {                                 \
    run(kFamily.timing, provider, status);                                                                             \
    run(kFamily.timing2, provider, status);                                                                            \
  }                                                                                                                    \
  void T::initializeChannelAttributes(uint64_t, uint64_t, tProvider* provider, tStatus& status) {                      \
    run(kFamily.channel, provider, status);                                                                            \
  }                                                                                                                    \
  void T::initializeCounterKind1(uint32_t c, const tCaps* caps, tProvider* provider, tStatus& status) {                \
    runKind(kFamily, 1, c, 0, caps, provider, status);                                                                 \
  }                                                                                                                    \
  void T::initializeCounterKind2(uint32_t c, uint32_t form, const tCaps* caps, tProvider* provider, tStatus& status) { \
    runKind(kFamily, 2, c, form, caps, provider, status);                                                              \
  }                                                                                                                    \
  void T::initializeCounterKind3(uint32_t c, const tCaps* caps, tProvider* provider, tStatus& status) {                \
    runKind(kFamily, 3, c, 0, caps, provider, status);                                                                 \
  }                                                                                                                    \
  void T::initializeCounterKind4(uint32_t c, const tCaps* caps, tProvider* provider, tStatus& status) {                \
    runKind(kFamily, 4, c, 0, caps, provider, status);                                                                 \
  }                                                                                                                    \
  void T::initializeCounterKind5(uint32_t c, const tCaps* caps, tProvider* provider, tStatus& status) {                \
    runKind(kFamily, 5, c, 0, caps, provider, status);                                                                 \
  }                                                                                                                    \
  void T::initializeCounterKind6(uint32_t c, const tCaps* caps, tProvider* provider, tStatus& status) {                \
    runKind(kFamily, 6, c, 0, caps, provider, status);                                                                 \
  }                                                                                                                    \
  void T::initializeCounterKind7(uint32_t c, const tCaps* caps, tProvider* provider, tStatus& status) {                \
    runKind(kFamily, 7, c, 0, caps, provider, status);                                                                 \
  }                                                                                                                    \
  void T::initializeCounterKind8(uint32_t c, const tCaps* caps, tProvider* provider, tStatus& status) {                \
    runKind(kFamily, 8, c, 0, caps, provider, status);                                                                 \
  }                                                                                                                    \
  void T::initializeCounterKind9(uint32_t c, const tCaps* caps, tProvider* provider, tStatus& status) {                \
    runKind(kFamily, 9, c, 0, caps, provider, status);                                                                 \
  }                                                                                                                    \
  void T::initializeCounterKind10(uint32_t c, uint32_t form, const tCaps* caps, tProvider* provider,                   \
                                  tStatus& status) {                                                                   \
    runKind(kFamily, 10, c, form, caps, provider, status);                                                             \
  }

QV_DEFINE_COUNTER_OPERATIONS(tKORACounterMeldUSBRVIInitializer, kMeld)
QV_DEFINE_COUNTER_OPERATIONS(tKORACounterNotMeldUSBRVIInitializer, kNotMeld)
QV_DEFINE_COUNTER_OPERATIONS(tLumoCounterRVIInitializer, kLumo)
#undef QV_DEFINE_COUNTER_OPERATIONS

// ---- frequency output ------------------------------------------------------------

namespace {
constexpr char kFREQOUTSource[] = "source\\qvmfxx\\kora\\rvi\\tKORAFREQOUT_RVIInitializer";
}

void tKORAFREQOUT_RVIInitializer::initializeDeviceAttributes(uint64_t, tProvider*, tStatus&) {}

void tKORAFREQOUT_RVIInitializer::initializeChannelAttributes(const tCaps* caps, tProvider* provider, tStatus& status) {
  const tKORACounterCaps* block = caps != nullptr ? caps->counterCaps : nullptr;
  const char* terminal = block != nullptr ? block->frequencyOutputTerminal : nullptr;
  if (terminal == nullptr) {
    nKoala::setStatus(status, kStatusNullObject, kFREQOUTSource, kLineNoFrequencyOutputTerminal);
    return;
  }
  run(L<nLists::kFREQOUTChannelRVI>, provider, status);
  if (status.isFatal()) return;
  nQVSTL100::tWString wide;
  size_t length = 0;
  while (terminal[length] != 0) ++length;
  if (!wide.reserve(length)) {
    nKoala::setBareCode(status, kStatusMemoryFull);
    return;
  }
  for (size_t i = 0; i < length; ++i) wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(terminal[i])));
  nRVIGen::initStringAttribute(provider, nLists::kFrequencyOutputTerminal, wide.c_str(), nullptr, status);
}

void tKORAFREQOUT_RVIInitializer::initializeTimingAttributes(const tCaps* caps, tProvider* provider, tStatus& status) {
  if (caps == nullptr || caps->secondBlock == nullptr) {
    nKoala::setStatus(status, kStatusNullObject, kFREQOUTSource, kLineNoTimingCaps);
    return;
  }
  if (caps->secondBlock->flag != 0) {
    run(L<nLists::kFREQOUTTimingRVIFull>, provider, status);
  } else {
    run(L<nLists::kFREQOUTTimingRVI>, provider, status);
  }
}

}  // namespace nQVTARNX100

QV_REGISTER_CLASS(nQVTARNX100::tKORAFREQOUT_RVIInitializer, "nQVTARNX100::tKORAFREQOUT_RVIInitializer",
                  QV_MODULE_BASES(), QV_PLATFORM_BASES(nQVKORAX100::iFREQOUTRVIInitializer));
QV_REGISTER_CLASS(nQVTARNX100::tKORACounterNotMeldUSBRVIInitializer,
                  "nQVTARNX100::tKORACounterNotMeldUSBRVIInitializer", QV_MODULE_BASES(),
                  QV_PLATFORM_BASES(nQVKORAX100::iCounterRVIInitializer));
QV_REGISTER_CLASS(nQVTARNX100::tLumoCounterRVIInitializer, "nQVTARNX100::tLumoCounterRVIInitializer", QV_MODULE_BASES(),
                  QV_PLATFORM_BASES(nQVKORAX100::iCounterRVIInitializer));
QV_REGISTER_CLASS(nQVTARNX100::tKORACounterMeldUSBRVIInitializer, "nQVTARNX100::tKORACounterMeldUSBRVIInitializer",
                  QV_MODULE_BASES(), QV_PLATFORM_BASES(nQVKORAX100::iCounterRVIInitializer));
