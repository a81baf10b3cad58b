// The lookups of the product initializer table and of the AI-channel
// range-initializer table.
//
// The product lookups take the product's descriptor record (only its
// productID field is read) and search the rows in order; a product in no
// row reports -223747 at line 698, an empty field -223747 at the line of its
// kind.  With an error already in the status they return null and do
// nothing.
#pragma once

#include <array>
#include "module/expertbase/caps/tPhysicalChannelDescriptor.h"

#include "module/expertbase/initializers/productInitializerTable.h"

namespace nQVTARNX100 {

// The field of the product's row, or null with -223747 recorded.
tAttributeInitializerFunction initializerForProduct(uint32_t productID, tInitializerSlot slot,
                                                    nQVTRAX100::tStatus2& status);
// Looks the field up and, while the status holds no error, runs it on the
// provider.
void runInitializerForProduct(uint32_t productID, tInitializerSlot slot, nQVQATA200::iAttributeProvider* provider,
                              nQVTRAX100::tStatus2& status);

template <class tRecord>
tAttributeInitializerFunction getAIDeviceInitializerFor(const tRecord& record, nQVTRAX100::tStatus2& status) {
  return initializerForProduct(record.productID, kAIDeviceSlot, status);
}
template <class tRecord>
tAttributeInitializerFunction getAITimingInitializerFor(const tRecord& record, nQVTRAX100::tStatus2& status) {
  return initializerForProduct(record.productID, kAITimingSlot, status);
}
template <class tRecord>
tAttributeInitializerFunction getAIChannelInitializerFor(const tRecord& record, nQVTRAX100::tStatus2& status) {
  return initializerForProduct(record.productID, kAIChannelSlot, status);
}
template <class tRecord>
tAttributeInitializerFunction getAODeviceInitializerFor(const tRecord& record, nQVTRAX100::tStatus2& status) {
  return initializerForProduct(record.productID, kAODeviceSlot, status);
}
template <class tRecord>
tAttributeInitializerFunction getAOTimingInitializerFor(const tRecord& record, nQVTRAX100::tStatus2& status) {
  return initializerForProduct(record.productID, kAOTimingSlot, status);
}
template <class tRecord>
tAttributeInitializerFunction getAOChannelInitializerFor(const tRecord& record, nQVTRAX100::tStatus2& status) {
  return initializerForProduct(record.productID, kAOChannelSlot, status);
}
template <class tRecord>
tAttributeInitializerFunction getCDIODeviceInitializerFor(const tRecord& record, nQVTRAX100::tStatus2& status) {
  return initializerForProduct(record.productID, kCDIODeviceSlot, status);
}
template <class tRecord>
tAttributeInitializerFunction getCDIOChannelInitializerFor(const tRecord& record, nQVTRAX100::tStatus2& status) {
  return initializerForProduct(record.productID, kCDIOChannelSlot, status);
}
template <class tRecord>
void initializeCDIOInputTimingFor(const tRecord& record, nQVQATA200::iAttributeProvider* provider,
                                  nQVTRAX100::tStatus2& status) {
  runInitializerForProduct(record.productID, kDITimingSlot, provider, status);
}
template <class tRecord>
void initializeCDIOOutputTimingFor(const tRecord& record, nQVQATA200::iAttributeProvider* provider,
                                   nQVTRAX100::tStatus2& status) {
  runInitializerForProduct(record.productID, kDOTimingSlot, provider, status);
}

// ---- the AI-channel range-initializer table -----------------------------

// The optional sensor description of an analog-input channel record.
using tAISensorDescription = nQVTARNRLP100::tSensorDescription;

// What the lookup reads of an analog-input channel record: the addresses of
// its shared index lists, its sensor description (or null), its channel
// class code (1 ordinary input, 2 audio input, 3 multimeter) and the class
// name of its sensor range initializer (or empty).
struct tAIChannelARIKey {
  const uint32_t* terminalConfigurations;
  const uint32_t* usages;
  const tAISensorDescription* sensor;
  uint32_t channelClass;
  const char* sensorRangeInitializerClassName;
};

struct tChannelARIEntry {
  const uint32_t* terminalConfigurations;  // compared by address
  const uint32_t* usages;                  // compared by address
  uint32_t sensorKind;
  const char16_t* sensorName;
  uint32_t channelClass;
  const char* sensorRangeInitializerClassName;
  tAttributeInitializerFunction initializer;
};

extern const std::array<tChannelARIEntry, 10> kChannelARIs;

// The first record matching the channel, or null.
const tChannelARIEntry* findChannelARIRecord(const tAIChannelARIKey& channel) noexcept;
// The range initializer of the first matching record, or null with -223747
// (line 1162) when no record matches or the matching record has none.
tAttributeInitializerFunction getAIChannelARIFor(const tAIChannelARIKey& channel, nQVTRAX100::tStatus2& status);
// The same for a channel record of the product data.
inline tAttributeInitializerFunction getAIChannelARIFor(const nQVTARNRLP100::tAIChannelRecord& channel,
                                                        nQVTRAX100::tStatus2& status) {
  return getAIChannelARIFor(tAIChannelARIKey{channel.terminalConfigurationIndexes, channel.usageIndexes, channel.sensor,
                                             channel.channelClass, channel.sensorRangeInitializerClassName},
                            status);
}

}  // namespace nQVTARNX100
