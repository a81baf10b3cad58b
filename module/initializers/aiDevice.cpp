// The row runner of the AI device initializers over the nine variants.
#include "generated/initializers/device/aiDeviceLists.h"
#include "generated/initializers/table/aiDeviceColumn.h"

namespace nQVTARNX100::nInitializerColumns {

namespace {
using namespace nAIDeviceLists;
using tFamily = nRVIGen::tPackedFamily<kAIDeviceVariant0, kAIDeviceVariant1, kAIDeviceVariant2, kAIDeviceVariant3,
                                       kAIDeviceVariant4, kAIDeviceVariant5, kAIDeviceVariant6, kAIDeviceVariant7,
                                       kAIDeviceVariant8>;
}  // namespace

void runAIDeviceRow(uint32_t row, nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  runRowSet<tFamily>(kAIDeviceSets, row, provider, status);
}

}  // namespace nQVTARNX100::nInitializerColumns
