// The row runner of the digital channel initializers (board and USB list).
#include "generated/initializers/device/cdioChannelLists.h"
#include "generated/initializers/table/cdioChannelColumn.h"

namespace nQVTARNX100::nInitializerColumns {

namespace {
using namespace nCDIOChannelLists;
using tFamily = nCDIOChannelLists::tCDIOChannelFamily;
static_assert(nCDIOColumns::kBoardSet == 0 && nCDIOColumns::kUSBSet == 1);
}  // namespace

void runCDIOChannelRow(uint32_t row, nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  runRowSet<tFamily>(kCDIOChannelSets, row, provider, status);
}

}  // namespace nQVTARNX100::nInitializerColumns
