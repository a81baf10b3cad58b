// The multimeter channel's defaults read back whole: each of the 25 entries
// with its default in its three copies and its range, in the order of the
// list.
#include <vector>

#include "module/dmm/dmmChannelDefaults.h"
#include "testPrelude.h"
#include "testsupport/attributeStore.h"
#include "testsupport/initializerEntries.h"
#include "testsupport/recordingProvider.h"

namespace {

using namespace nQVTEST000::nEntries;
using nQVTEST000::tValueType;

TEST(DMMChannelDefaultsReadBack, EveryEntryHoldsItsDefaultAndRangeInTheListsOrder) {
  // clang-format off
  const std::vector<tEntry> entries = {
      I32D(1685, 10322, {10134, 10351, 10278, 10301, 10302, 10303, 10322, 10350}),
      I32D(4247, 10106, {10106}),
      I32(100, 10050),
      Text(6438, u""),
      I32D(6271, 10100, {10100}),
      F64C(6110, -10.0, -kLargest, kLargest),
      F64C(6109, 10.0, -kLargest, kLargest),
      F64C(6166, -10.0, -kLargest, kLargest),
      F64C(6165, 10.0, -kLargest, kLargest),
      I32D(5988, 10109, {10109}),
      F64D(5989, 24.0, {24.0}),
      U32D(8922, 32, {32}),
      I32D(80, 10279, {10279}),
      I32D(6177, 10264, {10264}),
      U32D(6284, 0, {0}),
      U32(8586, 1),
      F64C(8552, 0.0, -kLargest, kLargest),
      U32(9048, 0),
      TextD(8600, u"", {u""}),
      TextD(6436, u"nQVTARNX100::nDMMSensor::tSensorChannelARI", {u"nQVTARNX100::nDMMSensor::tSensorChannelARI"}),
      I32D(6132, 10230, {10230, 10200}),
      F64C(6133, 0.0, -kLargest, kLargest),
      I32D(6134, 10134, {10134}),
      U32(12280, 0),
      U32D(12369, 0, {1, 0}),
  };
  // clang-format on
  nQVTEST000::tAttributeStore store;
  for (const tEntry& e : entries) {
    store.add(e.id, e.form == tEntryForm::text  ? tValueType::string
                    : e.form == tEntryForm::f64 ? tValueType::f64
                    : e.form == tEntryForm::i32 ? tValueType::i32
                                                : tValueType::u32);
  }
  nQVTEST000::tRecordingProvider provider{store};
  tStatus2 status;
  nQVTARNX100::initializeDMMChannelARI(&provider, status);
  ASSERT_THAT(status, IsClean());
  std::vector<uint32_t> order;
  for (const tEntry& e : entries) {
    order.push_back(e.id);
    expectEntry(store, e);
  }
  EXPECT_EQ(provider.lookups, order);
}

}  // namespace
