// The fixed-frequency timebase sub-expert and the reference-clock
// sub-experts against fresh ones over sequences the comparison draws
// itself: the timebase on the boards' capabilities, verified as each parent
// asks; each reference-clock class on the rows whose rate lists it serves
// (the board row with two reference rates, the module row with three, the
// "tovn" module with one).
#include "tests/expertbase/testPrelude.h"
#include "testsupport/reuse/families/refClkFamily.h"
#include "testsupport/reuse/families/timebaseFamily.h"

namespace {

using namespace nQVTEST000::nReuseFamilies;

const nQVTARNRLP100::tProductDescriptorRecord& row(uint32_t productID) {
  for (const auto* r : nQVTARNRLP100::kProductTable) {
    if (r != nullptr && r->productID == productID && r->timebaseCaps != nullptr) return *r;
  }
  ADD_FAILURE() << "no product " << productID;
  std::abort();
}

constexpr uint32_t kBoard = 0x7425C4C4;   // reference rates 1e7 and 2e7
constexpr uint32_t kModule = 0x7428C4C4;  // reference rates 1e7, 2e7 and 1e8
constexpr uint32_t kTovan = 0x799EC4C4;   // reference rate 1e8

TEST(TimebaseGeneratedReuse, TheFixedFrequencyTimebaseOfTheBoards) {
  nQVTEST000::runGeneratedReuse(timebaseFamily(row(kBoard)), 81, 1500, 10);
}

TEST(RefClkGeneratedReuse, ThePlainClassOnTheModuleRow) {
  nQVTEST000::runGeneratedReuse(refClkFamily(tRefClkClass::plain, row(kModule)), 81, 1500, 10);
}
TEST(RefClkGeneratedReuse, TheTimingASICClassOnTheBoardAndTheModuleRows) {
  nQVTEST000::runGeneratedReuse(refClkFamily(tRefClkClass::kora, row(kBoard)), 81, 1500, 10);
  nQVTEST000::runGeneratedReuse(refClkFamily(tRefClkClass::kora, row(kModule)), 81, 1500, 10);
}
TEST(RefClkGeneratedReuse, TheTovanClassOnItsModule) {
  nQVTEST000::runGeneratedReuse(refClkFamily(tRefClkClass::tovan, row(kTovan)), 81, 1500, 10);
}

}  // namespace
