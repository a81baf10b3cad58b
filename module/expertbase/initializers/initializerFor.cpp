#include "module/expertbase/initializers/initializerFor.h"

#include <cstring>

#include "module/expertbase/sourcePaths.h"
#include "module/runtime/status/setStatus.h"

namespace nQVTARNX100 {

namespace {

using nQVTARNR100::kStatusProductNotSupported;
using nQVTARNR100::nQVKOALA_1_0::setStatus;

constexpr uint32_t kLineNoProduct = 698;
constexpr uint32_t kLineNoChannelARI = 1162;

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

tAttributeInitializerFunction initializerForProduct(uint32_t productID, tInitializerSlot slot,
                                                    nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  for (const tProductInitializerEntry& row : kProductInitializers) {
    if (row.productID != productID) continue;
    tAttributeInitializerFunction f = slot < kInitializerSlotCount ? row.initializers[slot] : nullptr;
    if (f == nullptr) {
      setStatus(status, kStatusProductNotSupported, kInitializerForPath,
                slot < kInitializerSlotCount ? kEmptyFieldLine[slot] : kLineNoProduct);
    }
    return f;
  }
  setStatus(status, kStatusProductNotSupported, kInitializerForPath, kLineNoProduct);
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
  setStatus(status, kStatusProductNotSupported, kInitializerForPath, kLineNoChannelARI);
  return nullptr;
}

}  // namespace nQVTARNX100
