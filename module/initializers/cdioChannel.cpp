// The row runner of the digital channel initializers (board and USB list).
#include "generated/initializers/device/cdioChannelLists.h"
#include "generated/initializers/table/cdioChannelColumn.h"

namespace nQVTARNX100::nInitializerColumns {

namespace {
using namespace nCDIOChannelLists;
constexpr auto kPool = makePool<kCDIOChannelBoard, kCDIOChannelUSB>();
constexpr auto kBoard = pack<kCDIOChannelBoard>(kPool);
constexpr auto kUSB = pack<kCDIOChannelUSB>(kPool);
constexpr std::array<nRVIGen::tEntryList, 2> kLists = {listOf(kBoard, kPool), listOf(kUSB, kPool)};
static_assert(nCDIOColumns::kBoardSet == 0 && nCDIOColumns::kUSBSet == 1);
}  // namespace

void runCDIOChannelRow(uint32_t row, nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  runRowSet(kCDIOChannelSets, kLists, row, provider, status);
}

}  // namespace nQVTARNX100::nInitializerColumns
