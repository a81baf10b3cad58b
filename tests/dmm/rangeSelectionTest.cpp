// The choice of the multimeter range on the student device's range table:
// the best-filled eligible range, the excitation filter of the DC-voltage
// usage type, the limits narrowed to the widest range, and a request beyond
// every range refused with the ends that would serve.
#include "module/dmm/dmmRangeSelection.h"
#include "module/dmm/tLumo_DMMUserCalData.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "testPrelude.h"

namespace {

using nQVTARNRLP100::tInterval;
using nQVTARNX100::f64k;
using nQVTARNX100::tDMMRangeRequest;
using nQVTARNX100::tF64kRange;
using nQVTEST000::ItemsAre;
using nQVTEST000::tItem;

constexpr char kChannelPath[] = "source/qvmfxx/dmm/tDMMChannelExpert";

// Relies on the first product record having multimeter capabilities, since the pointer is followed
// without a check.
const nQVTARNRLP100::tDMMRangeTable& studentTable() { return *nQVTARNRLP100::kProductTable[0]->dmmCaps->rangeTable; }

// The range index the table gives the selected interval with or without
// excitation; -1 when there is no such entry.
int64_t rangeIndexOf(const tInterval* selected, bool withExcitation) {
  // The table ends at an entry whose range is null. An interval alone does not settle the index:
  // -2 to 2 V has index 0 without excitation and 20 with it.
  for (const auto* e = studentTable().ranges; e->range != nullptr; ++e) {
    if (e->range == selected && (e->excitation != nullptr) == withExcitation)
      return static_cast<int64_t>(e->rangeIndex);
  }
  return -1;
}

struct tSelection {
  tF64kRange result;
  // Goes in as the widest limits the usage type permits and comes back narrowed by the selection.
  tF64kRange limits;
  const tInterval* selected = nullptr;
  tStatus2 status;
};
tSelection select(int32_t usageType, double low, double high, uint32_t excitationInUse = 0, bool highSet = false,
                  bool lowSet = false) {
  tDMMRangeRequest request;
  request.requested = {f64k::of(low), f64k::of(high)};
  request.usageType = usageType;
  // The usage type must be one findDMMUsage knows, because an unknown one gives null.
  request.unitCode = nQVTARNX100::findDMMUsage(usageType)->unitCode;
  request.excitationInUse = excitationInUse;
  request.highSetByApplication = highSet ? 1 : 0;
  request.lowSetByApplication = lowSet ? 1 : 0;
  tSelection s;
  s.limits = {f64k::of(nQVTARNX100::findDMMUsage(usageType)->lowerLimit), f64k::of(1.7976931348623157e308)};
  s.result = nQVTARNX100::selectDMMRange(studentTable(), request, s.limits, s.selected, s.status);
  return s;
}

TEST(DMMRangeSelection, TheRangeTheRequestFillsMostServesIt) {
  struct tCase {
    const char* name;
    int32_t usageType;
    double low, high;
    uint32_t excitation;
    double rangeLow, rangeHigh;
    int64_t index;
  };
  // A request of -0.1 to 0.1 fills half of the 0.2 V range but a twentieth of the 2 V range, so
  // index 3 wins. At -0.3 to 0.3 the 0.2 V range is too small and the 2 V range is the best
  // filled. With excitation in use, the smaller request also goes to 2 V.
  const tCase cases[] = {
      {"DC volts within 2 V", 10322, -0.3, 0.3, 0, -2, 2, 0},
      {"DC volts within 0.2 V", 10322, -0.1, 0.1, 0, -0.2, 0.2, 3},
      {"DC volts with excitation: only the excited 2 V", 10322, -0.1, 0.1, 1, -2, 2, 20},
      {"ohms up to 150", 10278, 0, 150, 1, 0, 200, 14},
      {"Vrms", 10350, 0.5, 1, 0, -2, 2, 4},
      {"a tie goes to the earlier entry", 10303, -1, 1, 0, -2, 2, 0},
      {"20 mA", 10134, -0.01, 0.01, 0, -0.02, 0.02, 8},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.name);
    const tSelection s = select(c.usageType, c.low, c.high, c.excitation);
    ASSERT_THAT(s.status, IsClean());
    EXPECT_EQ(s.result.minimum.value, c.rangeLow);
    EXPECT_EQ(s.result.maximum.value, c.rangeHigh);
    EXPECT_TRUE(s.result.minimum.known && s.result.maximum.known);
    // The expected index also tells which kind of entry to look up: 14 to 20 stand for entries
    // with excitation, here 14 and 20.
    EXPECT_EQ(rangeIndexOf(s.selected, c.index >= 14 && c.index <= 20), c.index);
  }
}

TEST(DMMRangeSelection, TheLimitsBecomeTheWidestEligibleRange) {
  const tSelection volts = select(10322, -0.3, 0.3);
  EXPECT_EQ(volts.limits.minimum.value, -60.0);
  EXPECT_EQ(volts.limits.maximum.value, 60.0);
  const tSelection rms = select(10350, 0.5, 1);
  // The lower limit stays at 0 although the range selected for this request reaches down to -2.
  EXPECT_EQ(rms.limits.minimum.value, 0.0);
  EXPECT_EQ(rms.limits.maximum.value, 20.0);
}

TEST(DMMRangeSelection, ARequestBeyondEveryRangeIsRefusedOnlyWhenTheApplicationSetIt) {
  // The upper end of 70 exceeds the widest range of 60 and was set by the application. The
  // description then names attribute 6165, the value 70, and the upper ends that would serve,
  // widest first.
  const tSelection high = select(10322, -10, 70, 0, true);
  EXPECT_THAT(high.status, AllOf(HasCode(-200077), At(kChannelPath, 671)));
  ASSERT_NE(high.status.getDescription(), nullptr);
  EXPECT_THAT(
      *high.status.getDescription(),
      ItemsAre(std::vector<tItem>{
          {43, nQVTEST000::Id(6165)}, {36, nQVTEST000::F64({70.0})}, {19, nQVTEST000::F64({60.0, 20.0, 2.0, 0.2})}}));
  // With no range selected, the pointer is the address of a shared zero interval and not null, so
  // it has to be compared by address.
  EXPECT_EQ(high.selected, &nQVTARNR100::kDMMZeroInterval);
  EXPECT_FALSE(high.result.minimum.known);

  const tSelection low = select(10322, -70, 10, 0, false, true);
  EXPECT_THAT(low.status, AllOf(HasCode(-200077), At(kChannelPath, 690)));

  // The same kind of request made of defaults gives a clean status. A caller learns only from the
  // zero interval that no range was found.
  const tSelection defaults = select(10322, -70, 70);
  EXPECT_THAT(defaults.status, IsClean());
  EXPECT_EQ(defaults.selected, &nQVTARNR100::kDMMZeroInterval);
}

TEST(DMMRangeSelection, UsageTypesAndTheExcitationInUse) {
  EXPECT_EQ(nQVTARNX100::findDMMUsage(10300), nullptr);
  EXPECT_EQ(nQVTARNX100::findDMMUsage(10351)->unitCode, 4u);
  EXPECT_EQ(nQVTARNX100::findDMMUsage(10278)->scale, nQVTARNX100::tDMMScaleSource::excitation);
  struct tCase {
    int32_t source;
    uint32_t off, state;
    double value;
    uint32_t inUse;
  };
  // The first row is in use; each other row changes one input and is not. A value as small as
  // 1e-10 counts as no excitation.
  const tCase cases[] = {{10200, 0, 1, 0.001, 1},
                         {10230, 0, 1, 0.001, 0},
                         {10200, 1, 1, 0.001, 0},
                         {10200, 0, 0, 0.001, 0},
                         {10200, 0, 1, 1e-10, 0}};
  for (const tCase& c : cases) {
    EXPECT_EQ(nQVTARNX100::isDMMExcitationInUse(c.source, c.off, c.state, c.value), c.inUse)
        << c.source << " " << c.off << " " << c.state << " " << c.value;
  }
}

}  // namespace
