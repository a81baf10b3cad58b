#include <gtest/gtest.h>

#include "module/runtime/status/readStoredStatusCode.h"
#include "platform/vts/vtsStore.h"

namespace {

using nQVTARNR100::nQVKOALA_1_0::readStoredStatusCode;

class StoredStatusCode : public ::testing::Test {
 protected:
  void SetUp() override {
    store.addObject(device, 0x58C00001);
    ASSERT_EQ(store.findObject(device, &raw), 0);
  }
  void TearDown() override {
    raw->Release();
    store.removeAll();
    EXPECT_EQ(nQVVTS000::vtsOutstandingObjectReferences(), references);
  }

  const int64_t references = nQVVTS000::vtsOutstandingObjectReferences();
  nQVVTS000::tVtsObjectStore& store = nQVVTS000::vtsStoreForHost(u"");
  nQVHUXO100::tGUID device{0x1234, 1, 2, {1, 2, 3, 4, 5, 6, 7, 8}};
  nQVVTS000::IvtsObject* raw = nullptr;
};

TEST_F(StoredStatusCode, ReadsThePropertyOrReportsWhyNot) {
  store.setProperty(device, 0x5AC00024, 0x5AC00024);
  int32_t status = 0;
  EXPECT_EQ(readStoredStatusCode(nQVVTS000::IvtsObjectEZPtr(raw), status), 0x5AC00024u);
  EXPECT_EQ(status, 0);

  store.removeProperty(device, 0x5AC00024);
  status = 7;  // a warning gives way
  EXPECT_EQ(readStoredStatusCode(nQVVTS000::IvtsObjectEZPtr(raw), status), 0u);
  EXPECT_EQ(status, -50401);

  store.setStringProperty(device, 0x5AC00024, u"not a number");
  status = 0;
  EXPECT_EQ(readStoredStatusCode(nQVVTS000::IvtsObjectEZPtr(raw), status), 0u);
  EXPECT_EQ(status, nQVVTS000::kVtsWrongType);

  status = 0;
  EXPECT_EQ(readStoredStatusCode(nQVVTS000::IvtsObjectEZPtr(), status), 0u);
  EXPECT_EQ(status, -50004);

  store.setProperty(device, 0x5AC00024, 5);
  status = -1;  // an error already there: nothing is read
  EXPECT_EQ(readStoredStatusCode(nQVVTS000::IvtsObjectEZPtr(raw), status), 0u);
  EXPECT_EQ(status, -1);
}

}  // namespace
