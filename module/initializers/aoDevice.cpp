// The row runner of the AO device initializers over the two variants.
#include "generated/initializers/device/aoDeviceLists.h"
#include "generated/initializers/table/aoDeviceColumn.h"

namespace nQVTARNX100::nInitializerColumns {

namespace {
using namespace nAODeviceLists;
using tFamily = nAODeviceLists::tAODeviceFamily;
}  // namespace

void runAODeviceRow(uint32_t row, nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  runRowSet<tFamily>(kAODeviceSets, row, provider, status);
}

}  // namespace nQVTARNX100::nInitializerColumns
