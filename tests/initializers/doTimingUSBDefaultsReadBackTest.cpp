// The DO timing list of the USB products of rows 48 to 79 read back whole:
// each product's initializer, run on the attributes of a DO timing expert,
// leaves each of the 92 entries with its default in its three copies and its
// range, in the order of the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "generated/initializers/table/productRows.h"
#include "module/expertbase/initializers/productInitializerTable.h"
#include "testsupport/digitalTimingExperts.h"
#include "testsupport/initializerEntries.h"
#include "testsupport/recordingProvider.h"

namespace {

using namespace nQVTEST000::nEntries;
using nQVTRAX100::tStatus2;

// In the order the initializer runs them.
// clang-format off
const std::vector<tEntry> kEntries = {
    Text(0x1316, u"None"),
    F64D(0x1315, 1.0e7, {1.0e7, 2.0e7}),
    List(0x226E),
    U32C(0x18EB, 100000, 2, 4294967295),
    F64C(0x1303, 1.0e8, kSmallestNormal, 1.0e8),
    Text(0x1308, u"100MHzTimebase"),
    I32D(0x18EC, 10280, {10280, 10171}),
    I32D(0x1301, 10280, {10280, 10171}),
    U32D(0x221E, 0, {0, 1}),
    U32D(0x2222, 0, {0, 1}),
    F64C(0x221F, 0.0, -kLargest, kLargest),
    Text(0x2220, u""),
    F64C(0x2221, 0.0, -kLargest, kLargest),
    U32(0x22ED, 100),
    U32(0x22EE, 0),
    I32D(0x22EF, 12523, {12523, 12524, 12525}),
    F64C(0x1344, 1000.0, kSmallestNormal, 1.0e8),
    I32D(0x1393, 10230, {10099, 10103, 10150, 10230}),
    F64C(0x1856, 4.0, -kLargest, kLargest),
    I32D(0x18C8, 10304, {10286, 10364, 10304}),
    U32D(0x190F, 0, {0, 1}),
    Text(0x1407, u"PFI6"),
    I32D(0x1404, 10280, {10280, 10171}),
    List(0x0584),
    U32D(0x2223, 0, {0, 1}),
    U32D(0x2227, 0, {0, 1}),
    F64C(0x2224, 0.0, -kLargest, kLargest),
    Text(0x2225, u""),
    F64C(0x2226, 0.0, -kLargest, kLargest),
    I32D(0x224F, 12487, {12487}),
    U32(0x2250, 4294967295),
    U64(0x2315, 0),
    U32(0x2552, 0),
    U32(0x2553, 0),
    I32D(0x2961, 14615, {14615, 14616}),
    I32D(0x2EFC, 15862, {15862, 15863}),
    I32D(0x1347, 10390, {10388, 10390}),
    U32(0x30FC, 0),
    Text(0x1398, u"APFI0"),
    I32D(0x1397, 10280, {10280, 10171}),
    F64C(0x1396, 0.0, -kLargest, kLargest),
    F64C(0x1395, 0.0, -kLargest, kLargest),
    I32D(0x2233, 10050, {10050}),
    U32D(0x2EE1, 0, {0, 1}),
    U32D(0x2EE5, 0, {0, 1}),
    F64C(0x2EE2, 0.0, -kLargest, kLargest),
    Text(0x2EE3, u""),
    F64C(0x2EE4, 0.0, -kLargest, kLargest),
    Text(0x1400, u"APFI0"),
    I32D(0x1401, 10163, {10163, 10208}),
    F64C(0x1403, 0.0, -kLargest, kLargest),
    F64C(0x1402, 0.0, -kLargest, kLargest),
    I32D(0x2234, 10050, {10050}),
    U32D(0x2EFF, 0, {0, 1}),
    U32D(0x2F03, 0, {0, 1}),
    F64C(0x2F00, 0.0, -kLargest, kLargest),
    Text(0x2F01, u""),
    F64C(0x2F02, 0.0, -kLargest, kLargest),
    I32D(0x1366, 10230, {10101, 10103, 10152, 10230}),
    Text(0x1379, u"PFI1"),
    I32D(0x1380, 10192, {10192, 10214}),
    List(0x1615),
    U32D(0x2228, 0, {0, 1}),
    U32D(0x222C, 0, {0, 1}),
    F64C(0x2229, 0.0, -kLargest, kLargest),
    Text(0x222A, u""),
    F64C(0x222B, 0.0, -kLargest, kLargest),
    Text(0x1370, u"APFI0"),
    I32D(0x1371, 10093, {10093, 10107}),
    F64C(0x1369, 0.0, -kLargest, kLargest),
    F64C(0x1368, 0.0, -kLargest, kLargest),
    I32D(0x2236, 10050, {10050}),
    U32D(0x2EF0, 0, {0, 1}),
    U32D(0x2EF4, 0, {0, 1}),
    F64C(0x2EF1, 0.0, -kLargest, kLargest),
    Text(0x2EF2, u""),
    F64C(0x2EF3, 0.0, -kLargest, kLargest),
    Text(0x1373, u"APFI0"),
    I32D(0x1374, 10199, {10199, 10251}),
    F64C(0x1376, 0.0, -kLargest, kLargest),
    F64C(0x1375, 0.0, -kLargest, kLargest),
    I32D(0x2237, 10050, {10050}),
    U32D(0x2EF5, 0, {0, 1}),
    U32D(0x2EF9, 0, {0, 1}),
    F64C(0x2EF6, 0.0, -kLargest, kLargest),
    Text(0x2EF7, u""),
    F64C(0x2EF8, 0.0, -kLargest, kLargest),
    I32D(0x2F80, 10230, {15888, 15889, 10230}),
    I32D(0x1300, 10123, {10178, 10123}),
    U64(0x1310, 1000),
    Text(0x1852, u"do/SampleClockTimebase"),
    List(0x1663),
};
// clang-format on

// The products that run the list, by product identifier.
const uint32_t kProducts[] = {
    0x74FA,  // USB-K110
    0x74FB,  // USB-K111
    0x74FC,  // USB-K111 (KBUS)
    0x7565,  // USB-K113 (128 MS)
    0x7566,  // USB-K113 (128 MS) (KBUS)
    0x75DE,  // USB-K113 (32 MS) (BNC)
    0x759F,  // USB-K113 (32 MS) (OEM)
    0x7561,  // USB-K113 (32 MS)
    0x75E1,  // USB-K113 (32 MS) (KBUS) (OEM)
    0x7562,  // USB-K113 (32 MS) (KBUS)
    0x7563,  // USB-K113 (64 MS)
    0x7564,  // USB-K113 (64 MS) (KBUS)
    0x75DC,  // USB-K115 (BNC)
    0x759D,  // USB-K115 (Mass Termination)
    0x759B,  // USB-K115 (OEM)
    0x74FD,  // USB-K115
    0x75DD,  // USB-K116 (BNC)
    0x759E,  // USB-K116 (Mass Termination)
    0x759C,  // USB-K116 (OEM)
    0x74FE,  // USB-K116
    0x75E2,  // USB-K116 (KBUS) (MT)
    0x74FF,  // USB-K116 (KBUS)
    0x756B,  // USB-K118 (128 MS)
    0x756C,  // USB-K118 (128 MS) (KBUS)
    0x7567,  // USB-K118 (32 MS)
    0x7568,  // USB-K118 (32 MS) (KBUS)
    0x75DF,  // USB-K118 (64 MS) (BNC)
    0x75A1,  // USB-K118 (64 MS) (Mass Termination)
    0x75A0,  // USB-K118 (64 MS) (OEM)
    0x7569,  // USB-K118 (64 MS)
    0x75E3,  // USB-K118 (64 MS) (KBUS) (MT)
    0x756A,  // USB-K118 (64 MS) (KBUS)
};

TEST(DOTimingUSBDefaultsReadBack, EveryProductEndsWithTheListsEntries) {
  uint32_t found = 0;
  for (uint32_t row = 0; row < nQVTARNX100::kProductInitializers.size(); ++row) {
    const uint32_t id = nQVTARNX100::kProductInitializers[row].productID;
    if (std::find(std::begin(kProducts), std::end(kProducts), id) == std::end(kProducts)) continue;
    ++found;
    SCOPED_TRACE(testing::Message() << "row " << row << " product 0x" << std::hex << id);
    const auto initializer = nQVTARNX100::kProductInitializers[row].initializers[nQVTARNX100::kDOTimingSlot];
    ASSERT_NE(initializer, nullptr);
    nQVTEST000::tDigitalTimingAttributes attributes(nQVTEST000::tDigitalDirection::output);
    nQVTEST000::tRecordingProvider provider{attributes.store};
    tStatus2 status;
    initializer(&provider, status);
    ASSERT_EQ(status.getCode(), 0);
    std::vector<uint32_t> order;
    for (const tEntry& e : kEntries) {
      order.push_back(e.id);
      expectEntry(attributes.store, e);
    }
    EXPECT_EQ(provider.lookups, order);
  }
  EXPECT_EQ(found, std::size(kProducts));
}

}  // namespace
