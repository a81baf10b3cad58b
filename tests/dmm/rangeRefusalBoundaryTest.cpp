// The multimeter's refusal of a request beyond its widest range, at the
// bound on each side: an end the application set exactly at the widest
// range's end is taken, one just beyond it refused at its own line.
#include "module/dmm/dmmRangeSelection.h"
#include "module/dmm/tLumo_DMMUserCalData.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "testPrelude.h"

namespace {

using nQVTARNX100::f64k;

constexpr char kChannelPath[] = "source/qvmfxx/dmm/tDMMChannelExpert";

TEST(DMMRangeRefusalBoundary, AnEndAtTheWidestRangeIsTakenAndOneBeyondIsRefused) {
  struct tCase {
    const char* what;
    double low, high;
    bool highSet, lowSet;
    int32_t code;
    uint32_t line;
  };
  // DC volts: the widest range is -60 V to 60 V; the other end lies beyond
  // every range, so no range is selected and only the set end is judged.
  const tCase cases[] = {
      {"high set at 60", -70, 60, true, false, 0, 0},
      {"high set just above 60", -70, 60.001, true, false, -200077, 671},
      {"low set at -60", -60, 70, false, true, 0, 0},
      {"low set just below -60", -60.001, 70, false, true, -200077, 690},
  };
  const nQVTARNRLP100::tDMMRangeTable& table = *nQVTARNRLP100::kProductTable[0]->dmmCaps->rangeTable;
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.what);
    nQVTARNX100::tDMMRangeRequest request;
    request.requested = {f64k::of(c.low), f64k::of(c.high)};
    request.usageType = 10322;
    request.unitCode = 1;
    request.highSetByApplication = c.highSet ? 1 : 0;
    request.lowSetByApplication = c.lowSet ? 1 : 0;
    nQVTARNX100::tF64kRange limits{f64k::of(-1.7976931348623157e308), f64k::of(1.7976931348623157e308)};
    const nQVTARNRLP100::tInterval* selected = nullptr;
    tStatus2 status;
    nQVTARNX100::selectDMMRange(table, request, limits, selected, status);
    EXPECT_EQ(selected, &nQVTARNR100::kDMMZeroInterval);
    if (c.code == 0) {
      EXPECT_THAT(status, IsClean());
    } else {
      EXPECT_THAT(status, AllOf(HasCode(c.code), At(kChannelPath, c.line)));
    }
  }
}

}  // namespace
