#include "module/expertbase/initializers/initializerFor.h"

#include <cstring>

#include "generated/initializers/table/aiChannelARIColumn.h"
#include "generated/initializers/table/productInitializerColumns.h"
#include "generated/products/aiChannelIndexLists.h"
#include "module/expertbase/sourcePaths.h"
#include "module/runtime/status/setStatus.h"

namespace nQVTARNX100 {

namespace {

using nQVTARNR100::nQVKOALA_1_0::setStatus;
namespace nLists = nChannelIndexLists;

constexpr uint32_t kNoProductLine = 698;
constexpr uint32_t kNoChannelARILine = 1162;

// The line each kind's lookup reports for an empty field.
constexpr uint32_t kEmptyFieldLine[kInitializerSlotCount] = {
    763,   // AI device
    797,   // AI timing
    729,   // AI channel
    878,   // AO device
    912,   // AO timing
    844,   // AO channel
    993,   // CDIO device
    0,     // unused
    959,   // CDIO channel
    1061,  // DI timing
    1095,  // DO timing
};

constexpr auto kAssembled =
    assembleProductInitializers(nInitializerColumns::kProductIDs, nInitializerColumns::kContributions);
static_assert(kAssembled.consistent, "two columns fill the same field of the product initializer table");

constexpr bool sameWide(const char16_t* a, const char16_t* b) noexcept {
  if (a == nullptr) a = u"";
  if (b == nullptr) b = u"";
  while (*a != 0 && *a == *b) {
    ++a;
    ++b;
  }
  return *a == *b;
}

bool sameNarrow(const char* a, const char* b) noexcept {
  return std::strcmp(a != nullptr ? a : "", b != nullptr ? b : "") == 0;
}

bool matches(const tChannelARIEntry& record, const tAIChannelARIKey& channel) noexcept {
  if (record.terminalConfigurations != channel.terminalConfigurations || record.usages != channel.usages) {
    return false;
  }
  if (record.channelClass != channel.channelClass) return false;
  if (!sameNarrow(record.sensorRangeInitializerClassName, channel.sensorRangeInitializerClassName)) return false;
  if (channel.sensor == nullptr) return record.sensorKind == 0 && sameWide(record.sensorName, u"");
  return record.sensorKind == channel.sensor->sensorKind && sameWide(record.sensorName, channel.sensor->sensorName);
}

}  // namespace

constinit const std::array<tProductInitializerEntry, kProductRowCount> kProductInitializers = kAssembled.rows;

constinit const std::array<tChannelARIEntry, 10> kChannelARIs = {{
    {nLists::kTerminalConfigurations_0, nLists::kUsages_0_2_3_4_5_6_7_8_10, 0, u"", 1, "",
     nInitializerColumns::kChannelARIFunctions[0]},
    {nLists::kTerminalConfigurations_0, nLists::kUsages_8_4, 0, u"", 1, "", nInitializerColumns::kChannelARIFunctions[1]},
    {nLists::kTerminalConfigurations_0, nLists::kUsages_0_1_2_8_9, 0, u"", 3, "",
     nInitializerColumns::kChannelARIFunctions[2]},
    {nLists::kTerminalConfigurations_0, nLists::kUsages_0_2_7_8, 0, u"", 1, "",
     nInitializerColumns::kChannelARIFunctions[3]},
    {nLists::kTerminalConfigurations_3_2, nLists::kUsages_0_2_3_4_5_6_7_8_10, 0, u"", 1, "",
     nInitializerColumns::kChannelARIFunctions[4]},
    {nLists::kTerminalConfigurations_0_3_2, nLists::kUsages_0_2_3_4_5_6_7_8_10, 0, u"", 1, "",
     nInitializerColumns::kChannelARIFunctions[5]},
    {nLists::kTerminalConfigurations_2, nLists::kUsages_8_4, 3, u"", 1, "nQVTARNX100::nICTempSensor::tSensorChannelARI",
     nInitializerColumns::kChannelARIFunctions[6]},
    {nLists::kTerminalConfigurations_2, nLists::kUsages_8_4, 0, u"", 1, "", nInitializerColumns::kChannelARIFunctions[7]},
    {nLists::kTerminalConfigurations_2, nLists::kUsages_8, 0, u"", 2, "", nInitializerColumns::kChannelARIFunctions[8]},
    {nLists::kTerminalConfigurations_2, nLists::kUsages_8, 0, u"", 1, "", nInitializerColumns::kChannelARIFunctions[9]},
}};

tAttributeInitializerFunction initializerForProduct(uint32_t productID, tInitializerSlot slot,
                                                    nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  for (const tProductInitializerEntry& row : kProductInitializers) {
    if (row.productID != productID) continue;
    tAttributeInitializerFunction f = slot < kInitializerSlotCount ? row.initializers[slot] : nullptr;
    if (f == nullptr) {
      setStatus(status, kStatusNotSupported, kInitializerForPath,
                slot < kInitializerSlotCount ? kEmptyFieldLine[slot] : kNoProductLine);
    }
    return f;
  }
  setStatus(status, kStatusNotSupported, kInitializerForPath, kNoProductLine);
  return nullptr;
}

void runInitializerForProduct(uint32_t productID, tInitializerSlot slot, nQVQATA200::iAttributeProvider* provider,
                              nQVTRAX100::tStatus2& status) {
  tAttributeInitializerFunction f = initializerForProduct(productID, slot, status);
  if (f != nullptr && status.isNotFatal()) f(provider, status);
}

const tChannelARIEntry* findChannelARIRecord(const tAIChannelARIKey& channel) noexcept {
  for (const tChannelARIEntry& record : kChannelARIs) {
    if (matches(record, channel)) return &record;
  }
  return nullptr;
}

tAttributeInitializerFunction getAIChannelARIFor(const tAIChannelARIKey& channel, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  const tChannelARIEntry* record = findChannelARIRecord(channel);
  // A matching record without its initializer is as unsupported as none.
  if (record != nullptr && record->initializer != nullptr) return record->initializer;
  setStatus(status, kStatusNotSupported, kInitializerForPath, kNoChannelARILine);
  return nullptr;
}

}  // namespace nQVTARNX100
