// The device attribute reflector's routable flag (10629) on each condition
// that decides it: every product of the table answers 1 but the student
// device, whose routable registrar is its own; a board row without a
// registrar name, or without a physical-channel descriptor, answers 0.
#include <gtest/gtest.h>

#include "module/devices/tAttributeReflector.h"
#include "platform/vtxfu/peva/tListValue.h"

namespace {

using nQVTARNRLP100::tProductDescriptorRecord;
using nQVTRAX100::tStatus2;

constexpr uint32_t kRoutable = 10629;
constexpr uint32_t kStudentDeviceID = 0x755B;

uint32_t routable(const tProductDescriptorRecord& record) {
  nQVTARNR100::tAttributeReflector reflector;
  reflector.bind(&record, nullptr);
  nQVPEVA100::tValue<uint32_t> value(77);
  tStatus2 status;
  reflector.getDeviceAttribute(kRoutable, nQVVTXS100::tCaseInsensitiveBasicString(u""), value, status);
  EXPECT_EQ(status.getCode(), 0) << record.productID;
  return value.get();
}

TEST(ReflectorRoutableFlag, EveryProductButTheStudentDeviceIsRoutable) {
  for (const tProductDescriptorRecord* r : nQVTARNRLP100::kProductTable) {
    if (r == nullptr) continue;
    EXPECT_EQ(routable(*r), r->productID == kStudentDeviceID ? 0u : 1u) << std::hex << r->productID;
  }
}

TEST(ReflectorRoutableFlag, ARowWithoutARegistrarNameOrChannelDescriptorIsNotRoutable) {
  const tProductDescriptorRecord* board = nullptr;
  for (const tProductDescriptorRecord* r : nQVTARNRLP100::kProductTable) {
    if (r != nullptr && r->productID != kStudentDeviceID && r->physicalChannelDescriptor != nullptr) board = r;
  }
  ASSERT_NE(board, nullptr);
  nQVTARNRLP100::tPhysicalChannelDescriptor channels = *board->physicalChannelDescriptor;
  tProductDescriptorRecord copy = *board;
  copy.physicalChannelDescriptor = &channels;
  EXPECT_EQ(routable(copy), 1u);
  channels.routableRegistrarClassName = "";
  EXPECT_EQ(routable(copy), 0u);
  channels.routableRegistrarClassName = nullptr;
  EXPECT_EQ(routable(copy), 0u);
  copy.physicalChannelDescriptor = nullptr;
  EXPECT_EQ(routable(copy), 0u);
}

}  // namespace
