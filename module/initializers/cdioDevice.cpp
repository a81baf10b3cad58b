// The row runner of the clocked digital device initializers (board and USB
// variant).
#include "generated/initializers/device/cdioDeviceLists.h"
#include "generated/initializers/table/cdioDeviceColumn.h"

namespace nQVTARNX100::nInitializerColumns {

namespace {
using namespace nCDIODeviceLists;
using tFamily = nCDIODeviceLists::tCDIODeviceFamily;
// In the order of the sets nCDIOColumns::kBoardSet and kUSBSet.
static_assert(nCDIOColumns::kBoardSet == 0 && nCDIOColumns::kUSBSet == 1);
}  // namespace

void runCDIODeviceRow(uint32_t row, nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  runRowSet<tFamily>(kCDIODeviceSets, row, provider, status);
}

}  // namespace nQVTARNX100::nInitializerColumns
