#include "module/ai/accessoryTable.h"

#include <array>

#include "platform/base/qvbase.h"
#include "platform/vtxfu/vtxs/tCaseInsensitiveBasicString.h"

namespace nQVTARNX100 {
namespace {

using nQVTARNRLP100::tProductDescriptorRecord;

template <size_t N>
constexpr std::array<int32_t, N> filled(int32_t pin) {
  std::array<int32_t, N> table{};
  for (int32_t& entry : table) entry = pin;
  return table;
}

// The ground pins of the 68-pin block: sixteen values, repeated.
constexpr std::array<int32_t, 32> accLPins() {
  constexpr int32_t kFirst[16] = {67, 67, 32, 64, 29, 27, 59, 24, 67, 32, 64, 29, 27, 59, 24, 56};
  std::array<int32_t, 32> table{};
  for (size_t i = 0; i < table.size(); ++i) table[i] = kFirst[i % 16];
  return table;
}

constexpr std::array<int32_t, 32> kScrewTerm36Pins = filled<32>(17);
constexpr std::array<int32_t, 4> kPlugBlock16Pins = {2, 6, 10, 14};
constexpr std::array<int32_t, 8> kDSub25Pins = {1, 3, 4, 6, 7, 9, 10, 11};
constexpr std::array<int32_t, 32> kAccLPins = accLPins();
// Only the first eight ground pins of the 64-pin built-in connector are known.
constexpr std::array<int32_t, 8> kUSB64Pins = {3, 6, 9, 12, 19, 22, 25, 28};

constexpr tCJCEntry kAccLCJCList[] = {
    {u"", u"nQVTARNX100::tAccLAIChanARI", u"", nullptr},
    {u"ai0", u"nQVTARNX100::tAccLCJCChanARI", u"nQVTARNX100::tAccLCJCSensorARI", nullptr},
    {u"ai16", u"nQVTARNX100::tAccLCJCChanARI", u"nQVTARNX100::tAccLCJCSensorARI", nullptr},
    {nullptr, nullptr, nullptr, nullptr},
};
constexpr tCJCEntry kAccNCJCList[] = {
    {u"", u"nQVTARNX100::tAccNAIChanARI", u"", nullptr},
    {u"ai0", u"nQVTARNX100::tAccNCJCChanARI", u"nQVTARNX100::tAccNCJCSensorARI", nullptr},
    {u"ai16", u"nQVTARNX100::tAccNCJCChanARI", u"nQVTARNX100::tAccNCJCSensorARI", nullptr},
    {nullptr, nullptr, nullptr, nullptr},
};
constexpr tCJCEntry kAccMCJCList[] = {
    {u"", u"nQVTARNX100::tAccMAIChanARI", u"", nullptr},
    {u"ai7", u"nQVTARNX100::tAccMCJCChanARI", u"nQVTARNX100::tAccMCJCSensorARI", nullptr},
    {u"ai23", u"nQVTARNX100::tAccMCJCChanARI", u"nQVTARNX100::tAccMCJCSensorARI", nullptr},
    {nullptr, nullptr, nullptr, nullptr},
};

// A row whose pin table is given in full or in part (the held entries), or
// not at all (null).
constexpr tAccessoryRecord row(uint32_t product, const char16_t* name, uint32_t kind, uint32_t connection,
                               uint32_t pins, uint32_t entries, const int32_t* table, uint32_t held, uint32_t cjc,
                               uint32_t offset, const tCJCEntry* list) {
  return tAccessoryRecord{product, name, kind, connection, pins, table, entries, cjc, offset, list, held};
}

template <size_t N>
constexpr const int32_t* pins(const std::array<int32_t, N>& table) {
  return table.data();
}

}  // namespace

const tAccessoryRecord kAccessoryTable[kAccessoryCount] = {
    row(0, u"36PinScrewTerm", 0, 1, 36, 32, pins(kScrewTerm36Pins), 32, 0, 0, nullptr),
    row(0, u"16PinPlugBlock2", 0, 1, 16, 4, pins(kPlugBlock16Pins), 4, 0, 0, nullptr),
    row(0, u"6PinScrewTerm", 0, 1, 6, 0, nullptr, 0, 0, 0, nullptr),
    row(0, u"2PinPlugBlock", 0, 1, 2, 0, nullptr, 0, 0, 0, nullptr),
    row(0, u"QV-ModC", 0, 1, 10, 0, nullptr, 0, 0, 0, nullptr),
    row(0, u"24PinScrewTerm", 0, 1, 24, 0, nullptr, 0, 0, 0, nullptr),
    row(0x44A, u"AccL", 0, 1, 68, 32, pins(kAccLPins), 32, 1, 0, kAccLCJCList),
    // The kind-4 tables begin like their kind-0 rows; only that part is known.
    row(0x44A, u"AccL", 4, 1, 68, 208, pins(kAccLPins), 32, 1, 0, kAccLCJCList),
    row(0x454, u"AccW", 0, 1, 68, 32, nullptr, 0, 0, 0, nullptr),
    row(0x454, u"AccW", 4, 1, 68, 208, nullptr, 0, 0, 0, nullptr),
    row(0x45F, u"AccQ", 0, 0, 68, 0, nullptr, 0, 0, 0, nullptr),
    row(0x46C, u"AccF", 0, 0, 68, 0, nullptr, 0, 0, 0, nullptr),
    row(0x46D, u"AccG", 0, 0, 68, 0, nullptr, 0, 0, 0, nullptr),
    row(0x46E, u"AccH", 0, 0, 68, 0, nullptr, 0, 0, 0, nullptr),
    row(0x492, u"AccZ", 0, 1, 68, 32, nullptr, 0, 0, 0, nullptr),
    row(0x492, u"AccZ", 4, 1, 68, 208, nullptr, 0, 0, 0, nullptr),
    row(0x493, u"AccJ", 0, 0, 68, 0, nullptr, 0, 1, 0, kAccLCJCList),
    row(0x4D8, u"AccP", 0, 0, 68, 0, nullptr, 0, 0, 0, nullptr),
    row(0x4D9, u"AccY", 0, 0, 68, 0, nullptr, 0, 0, 0, nullptr),
    row(0x4E7, u"AccN", 0, 0, 68, 0, nullptr, 0, 1, 0, kAccNCJCList),
    row(0x70A4, u"10PinPlugBlock", 0, 1, 10, 8, nullptr, 0, 0, 0, nullptr),
    row(0x7184, u"AccT", 3, 1, 37, 32, nullptr, 0, 0, 0, nullptr),
    row(0x7185, u"AccU", 3, 1, 37, 32, nullptr, 0, 0, 0, nullptr),
    row(0x7186, u"AccV", 3, 1, 37, 32, nullptr, 0, 0, 0, nullptr),
    row(0x71A1, u"25PinDSub", 0, 1, 25, 8, pins(kDSub25Pins), 8, 0, 0, nullptr),
    row(0x71B3, u"37PinDSub", 0, 1, 37, 32, nullptr, 0, 0, 0, nullptr),
    row(0x71C8, u"AccM", 0, 1, 68, 32, nullptr, 0, 1, 7, kAccMCJCList),
    row(0x71F7, u"AccX", 0, 1, 68, 32, nullptr, 0, 0, 0, nullptr),
    row(0x71F7, u"AccX", 4, 1, 68, 208, nullptr, 0, 0, 0, nullptr),
    row(0x7252, u"USB64Pin", 0, 1, 64, 32, pins(kUSB64Pins), 8, 0, 0, nullptr),
    row(0x7253, u"USB128Pin", 0, 1, 128, 32, nullptr, 0, 0, 0, nullptr),
    row(0x7286, u"AccS", 3, 1, 37, 32, nullptr, 0, 0, 0, nullptr),
    row(0, u"lumo", 0, 1, 11, 0, nullptr, 0, 0, 0, nullptr),
    row(0x76B4, u"AccLA", 0, 1, 68, 32, nullptr, 0, 1, 0, kAccLCJCList),
    row(0x76B4, u"AccLA", 4, 1, 68, 208, nullptr, 0, 1, 0, kAccLCJCList),
};

namespace {

uint32_t deviceConnectorKind(const tProductDescriptorRecord* product) noexcept {
  if (product == nullptr || product->physicalChannelDescriptor == nullptr) return 0;
  const auto& kind = product->physicalChannelDescriptor->connectorKind;
  return kind.isGiven() ? kind.value : 0;
}

bool kindFits(const tAccessoryRecord& accessory, const tProductDescriptorRecord* product) noexcept {
  if (product == nullptr) return true;
  const uint32_t device = deviceConnectorKind(product);
  return device == 0 || device == accessory.connectorKind;
}

bool equalsIgnoringCase(const char16_t* a, const char16_t* b) noexcept {
  return nQVVTXS100::tLocaleConsideringWideStringComparitor::compare(a, a + nQVBASE000::length16(a), b,
                                                                     b + nQVBASE000::length16(b)) == 0;
}

}  // namespace

const tAccessoryRecord* findAccessory(uint32_t productNumber, const tProductDescriptorRecord* productRecord,
                                      nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  for (const tAccessoryRecord& accessory : kAccessoryTable) {
    if (accessory.productNumber == productNumber && kindFits(accessory, productRecord)) return &accessory;
  }
  if (productRecord == nullptr || productRecord->physicalChannelDescriptor == nullptr) return nullptr;
  const auto& descriptor = *productRecord->physicalChannelDescriptor;
  if (!descriptor.builtInTerminals.isGiven() || descriptor.builtInTerminals.value != 1) return nullptr;
  if (!descriptor.builtInConnectorKind.isGiven() || descriptor.builtInConnectorKind.value == nullptr) return nullptr;
  // The built-in connector kind's narrow name, widened unit by unit (the
  // names are ASCII).
  char16_t wide[32] = {};
  const char* narrow = descriptor.builtInConnectorKind.value;
  size_t n = 0;
  while (narrow[n] != '\0' && n + 1 < sizeof(wide) / sizeof(wide[0])) {
    wide[n] = static_cast<char16_t>(static_cast<unsigned char>(narrow[n]));
    ++n;
  }
  if (narrow[n] != '\0') return nullptr;  // longer than any name of the table
  for (const tAccessoryRecord& accessory : kAccessoryTable) {
    if (equalsIgnoringCase(accessory.name, wide) && kindFits(accessory, productRecord)) return &accessory;
  }
  return nullptr;
}

const tCJCEntry* findCJCEntry(uint32_t productNumber, const nQVSTL100::tWString& physicalChannelName,
                              const tProductDescriptorRecord* productRecord, nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || physicalChannelName.empty()) return nullptr;
  const tAccessoryRecord* accessory = findAccessory(productNumber, productRecord, status);
  if (accessory == nullptr || accessory->cjcList == nullptr) return nullptr;
  for (const tCJCEntry* entry = accessory->cjcList; entry->channelName != nullptr; ++entry) {
    if (equalsIgnoringCase(entry->channelName, physicalChannelName.c_str())) return entry;
  }
  return accessory->cjcList;
}

bool accessoryGroundPin(const tAccessoryRecord& accessory, int64_t terminal, int32_t& pin) noexcept {
  if (accessory.pinTable == nullptr || terminal < 0 || terminal >= static_cast<int64_t>(accessory.heldPinEntries)) {
    return false;
  }
  pin = accessory.pinTable[terminal];
  return true;
}

}  // namespace nQVTARNX100
