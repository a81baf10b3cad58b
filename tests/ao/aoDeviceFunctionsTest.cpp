// The AO device expert's arithmetic: the onboard buffer share, products that
// must fit 32 bits, and the bank mask.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "module/ao/aoDeviceFunctions.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "tests/ao/testPrelude.h"

namespace {

using nQVTARNX100::computeOnboardBufferSize;

const uint8_t kTail[8] = {1, 2, 3, 4, 5, 6, 7, 8};
const nQVHUXO100::tGUID kDevice(0x5EED0029, 1, 2, kTail);

const nQVTARNRLP100::tAOCaps& simulatedAO() { return *nQVTARNRLP100::kProductTable[36]->aoCaps; }

TEST(AOOnboardBuffer, TheShareAndWhetherTheFIFODividesEvenly) {
  struct tCase {
    uint64_t channels;
    uint64_t share;
    uint32_t divides;
    uint32_t halfDivides;
  };
  // 8191 samples: 4095 for half the FIFO.
  for (const tCase& c : {tCase{4, 2047, 0, 0}, tCase{1, 8191, 1, 1}, tCase{3, 2730, 0, 1}, tCase{2, 4095, 0, 0}}) {
    tStatus2 status;
    const auto out = computeOnboardBufferSize(simulatedAO(), c.channels, nullptr, true, kDevice, status);
    ASSERT_THAT(status, IsClean()) << c.channels;
    EXPECT_EQ(out.perChannel, c.share) << c.channels;
    EXPECT_EQ(out.fifoDivides, c.divides) << c.channels;
    EXPECT_EQ(out.halfFIFODivides, c.halfDivides) << c.channels;
  }
}

TEST(AOOnboardBuffer, AnApplicationValueMustFitTheShare) {
  for (uint64_t value : {uint64_t{0}, uint64_t{1}, uint64_t{2048}}) {
    tStatus2 status;
    computeOnboardBufferSize(simulatedAO(), 4, &value, true, kDevice, status);
    EXPECT_THAT(status, AllOf(HasCode(-200077), AtFile(nQVTARNX100::kAORefactorDeviceExpertPath))) << value;
    const auto* description = status.getDescription();
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(describeItems(*description), (std::vector<tItem>{{43, nQVTEST000::Id(0x230B)},
                                                               {36, nQVTEST000::U64({value})},
                                                               {115, nQVTEST000::U64({2047})},
                                                               {116, nQVTEST000::U64({2})}}))
        << value;
  }
  for (uint64_t value : {uint64_t{2}, uint64_t{2047}}) {
    tStatus2 status;
    const auto out = computeOnboardBufferSize(simulatedAO(), 4, &value, true, kDevice, status);
    EXPECT_THAT(status, IsClean());
    EXPECT_EQ(out.perChannel, value);
  }
  // Off the timing ASIC only the share itself is allowed.
  const uint64_t other = 2046;
  tStatus2 status;
  computeOnboardBufferSize(simulatedAO(), 4, &other, false, kDevice, status);
  EXPECT_THAT(status, HasCode(-200077));
}

TEST(AOOnboardBuffer, NoChannelAndProductsBeyond32BitsAreErrors) {
  tStatus2 none;
  computeOnboardBufferSize(simulatedAO(), 0, nullptr, true, kDevice, none);
  EXPECT_THAT(none, HasCode(-50004));
  tStatus2 fits;
  EXPECT_EQ(nQVTARNX100::checkedChannelProduct(0x7FFFFFFF, 2, 1, fits), 0xFFFFFFFEu);
  EXPECT_THAT(fits, IsClean());
  // The product would wrap to a small number in 64 bits' low word; it is
  // refused before it is formed.
  tStatus2 wraps;
  EXPECT_EQ(nQVTARNX100::checkedChannelProduct(0x80000001, 2, 1, wraps), 0u);
  EXPECT_THAT(wraps, HasCode(-50175));
  tStatus2 huge;
  nQVTARNX100::checkedChannelProduct(uint64_t{1} << 40, 4, 1, huge);
  EXPECT_THAT(huge, HasCode(-50175));
}

TEST(AOBankMask, ChannelsSetTheBitsOfTheirBanks) {
  const uint32_t some[] = {0, 5, 9};
  EXPECT_EQ(nQVTARNX100::aoBankMask(some, 4), 0b0111);
  const uint32_t high[] = {63, 64};
  EXPECT_EQ(nQVTARNX100::aoBankMask(high, 4), (1u << 15) | 1u);
  const uint32_t one[] = {3};
  EXPECT_EQ(nQVTARNX100::aoBankMask(one, 1), 1u << 3);
  EXPECT_EQ(nQVTARNX100::aoBankMask({}, 4), 0);
}

}  // namespace
