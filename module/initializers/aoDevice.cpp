// The row runner of the AO device initializers over the two variants.
#include "generated/initializers/device/aoDeviceLists.h"
#include "generated/initializers/table/aoDeviceColumn.h"

namespace nQVTARNX100::nInitializerColumns {

namespace {
using namespace nAODeviceLists;
constexpr auto kPool = makePool<kAODeviceVariant0, kAODeviceVariant1>();
constexpr auto kVariant0 = pack<kAODeviceVariant0>(kPool);
constexpr auto kVariant1 = pack<kAODeviceVariant1>(kPool);
constexpr std::array<nRVIGen::tEntryList, 2> kLists = {listOf(kVariant0, kPool), listOf(kVariant1, kPool)};
}  // namespace

void runAODeviceRow(uint32_t row, nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  runRowSet(kAODeviceSets, kLists, row, provider, status);
}

}  // namespace nQVTARNX100::nInitializerColumns
