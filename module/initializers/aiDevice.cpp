// The row runner of the AI device initializers over the nine variants.
#include "generated/initializers/device/aiDeviceLists.h"
#include "generated/initializers/table/aiDeviceColumn.h"

namespace nQVTARNX100::nInitializerColumns {

namespace {
using namespace nAIDeviceLists;
constexpr auto kPool = makePool<kAIDeviceVariant0, kAIDeviceVariant1, kAIDeviceVariant2, kAIDeviceVariant3,
                                kAIDeviceVariant4, kAIDeviceVariant5, kAIDeviceVariant6, kAIDeviceVariant7,
                                kAIDeviceVariant8>();
constexpr auto kVariant0 = pack<kAIDeviceVariant0>(kPool);
constexpr auto kVariant1 = pack<kAIDeviceVariant1>(kPool);
constexpr auto kVariant2 = pack<kAIDeviceVariant2>(kPool);
constexpr auto kVariant3 = pack<kAIDeviceVariant3>(kPool);
constexpr auto kVariant4 = pack<kAIDeviceVariant4>(kPool);
constexpr auto kVariant5 = pack<kAIDeviceVariant5>(kPool);
constexpr auto kVariant6 = pack<kAIDeviceVariant6>(kPool);
constexpr auto kVariant7 = pack<kAIDeviceVariant7>(kPool);
constexpr auto kVariant8 = pack<kAIDeviceVariant8>(kPool);
constexpr std::array<nRVIGen::tEntryList, 9> kLists = {
    listOf(kVariant0, kPool), listOf(kVariant1, kPool), listOf(kVariant2, kPool),
    listOf(kVariant3, kPool), listOf(kVariant4, kPool), listOf(kVariant5, kPool),
    listOf(kVariant6, kPool), listOf(kVariant7, kPool), listOf(kVariant8, kPool)};
}  // namespace

void runAIDeviceRow(uint32_t row, nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  runRowSet(kAIDeviceSets, kLists, row, provider, status);
}

}  // namespace nQVTARNX100::nInitializerColumns
