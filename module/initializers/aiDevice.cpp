// The row runner of the AI device initializers over the nine variants.
#include "generated/initializers/device/aiDeviceLists.h"
#include "generated/initializers/table/aiDeviceColumn.h"

namespace nQVTARNX100::nInitializerColumns {

namespace {
using namespace nAIDeviceLists;
using tFamily = nAIDeviceLists::tAIDeviceFamily;
}  // namespace

void runAIDeviceRow(uint32_t row, nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  runRowSet<tFamily>(kAIDeviceSets, row, provider, status);
}

}  // namespace nQVTARNX100::nInitializerColumns
