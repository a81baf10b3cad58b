// The AI device expert on completed copies of board rows, for the tests and
// the benchmarks: the test access that initializes the expert on a copy in
// place of its device's row (and reads what the tests check), and the copy
// of a bus's first AI row with the fixture channels and the words its data
// leave out.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "module/ai/tAIChannelExpert.h"
#include "module/ai/tAIDeviceExpert.h"
#include "module/expertbase/caps/tBusDescriptor.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/runtime/registration/tokenCast.h"
#include "platform/vtxfu/quib/scaleExpressions.h"
#include "testsupport/aiChannelFixtures.h"
#include "testsupport/aiTimingProducts.h"

namespace nQVTARNX100 {
struct tAIDeviceExpertTestAccess {
  static void initializeOn(tAIDeviceExpert& e, nQVQATA200::iTaskFacade* task, nQVVTS000::IvtsObjectEZPtr device,
                           const nQVTARNRLP100::tProductDescriptorRecord& product, nQVTRAX100::tStatus2& status) {
    e._initialize(task, device, &product, status);
  }
  // The input data specification at the start of a committed channel's
  // chain: the polynomial scaling reads it.
  static const nQVQUIB200::tInputDataSpecification& dataSpecification(nQVQATA200::iChannelExpert& channel) {
    const nQVQUIB200::iInputExpression* expression = nullptr;
    uint32_t changed = 0;
    nQVTRAX100::tStatus2 status;
    auto& ai = dynamic_cast<tAIChannelExpert&>(channel);
    ai.getInputExpression(expression, changed, status);
    const auto& polynomial = dynamic_cast<const nQVQUIB200::tInputPolynomialScaleExpression&>(*expression);
    return dynamic_cast<const nQVQUIB200::tInputDataSpecification&>(*polynomial.getInputPtr());
  }
  static nQVKORAX100::iInputDataTransferSubExpert* subExpert(tAIDeviceExpert& e) { return e.mSubExpert.get(); }
  static uint32_t mappedIOID(tAIDeviceExpert& e) { return e.mMappedIO.getRuntimePrimitiveID(); }
  static const tSettingsManager<nQVTARNR100::tInputImmediateTransferSettings>& userImmediate(tAIDeviceExpert& e) {
    return e.mUserImmediate;
  }
  static const tSettingsManager<nQVTARNR100::tInputHWTSPControllerSettings>& userSinglePoint(tAIDeviceExpert& e) {
    return e.mUserSinglePoint;
  }
};
}  // namespace nQVTARNX100

namespace nQVTEST000 {

// The first row of the bus (kBusTypePCIExpress, kBusTypePXIExpress) with AI,
// copied with the fixture channels
// "ai0".."ai31" and the timing words the data leave out, and without a
// calibration descriptor (the rows give no calibration limits), so the
// expert reads no calibration data.
struct tAIBoardRow {
  explicit tAIBoardRow(uint32_t busType) {
    for (const auto* r : nQVTARNRLP100::kProductTable) {
      if (r != nullptr && r->aiCaps != nullptr && r->busDescriptor != nullptr && r->busDescriptor->busType == busType &&
          r->aiCaps->converter.frontEnd != nullptr) {
        row = r;
        break;
      }
    }
    fixture = makeAIFixture(*row, false);
    fixture->ai.singlePointAllowed = nQVTARNRLP100::known<uint8_t>(1);
    fixture->ai.flags.userModeTransfer = nQVTARNRLP100::known<uint8_t>(1);
    if (!fixture->ai.fifo.multiplier.isGiven()) fixture->ai.fifo.multiplier = nQVTARNRLP100::known<uint32_t>(1);
    if (!fixture->ai.fifo.fifoDepth.isGiven()) fixture->ai.fifo.fifoDepth = nQVTARNRLP100::known<uint32_t>(8190);
    for (auto* flag : {&fixture->ai.flags.dma, &fixture->ai.flags.unbufferedDMA}) {
      if (!flag->isGiven()) *flag = nQVTARNRLP100::known<uint8_t>(1);
    }
    if (!fixture->ai.flags.dmaUserMode.isGiven()) fixture->ai.flags.dmaUserMode = nQVTARNRLP100::known<uint8_t>(0);
    fixture->ai.singlePointTiming = nQVTARNRLP100::known<uint8_t>(1);
    if (!fixture->ai.flags.singlePointWord.isGiven())
      fixture->ai.flags.singlePointWord = nQVTARNRLP100::known<uint32_t>(4);
    completeAITimingWords(fixture->ai, fixture->adc);
    fixture->product.calibrationDescriptor = nullptr;
    bus = *row->busDescriptor;
    if (!bus.timedUserMode.isGiven()) bus.timedUserMode = nQVTARNRLP100::known<uint8_t>(1);
    fixture->product.busDescriptor = &bus;
  }
  const nQVTARNRLP100::tProductDescriptorRecord& record() const { return fixture->product; }
  const nQVTARNRLP100::tProductDescriptorRecord* row = nullptr;
  std::unique_ptr<tAIFixtureProduct> fixture;
  nQVTARNRLP100::tBusDescriptor bus{};
};

// The application's value of an attribute of the AI device expert's timing
// expert, or of the device expert itself, as a task's configuration writes it.
template <class T, class V>
void setTimingValue(nQVTARNX100::tAIDeviceExpert& expert, uint32_t id, V value, nQVTRAX100::tStatus2& status) {
  auto* attribute = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<T>>(
      expert.getTimingExpert()->getAttributeMap().getAttribute(id, status));
  ASSERT_NE(attribute, nullptr) << std::hex << id;
  attribute->setValue(nQVQATA200::kValueStateApplication, static_cast<T>(value), status);
}
template <class T, class V>
void setDeviceValue(nQVTARNX100::tAIDeviceExpert& expert, uint32_t id, V value, nQVTRAX100::tStatus2& status) {
  auto* attribute = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<T>>(expert.queryDeviceAttributePtr(id, status));
  ASSERT_NE(attribute, nullptr) << std::hex << id;
  attribute->setValue(nQVQATA200::kValueStateApplication, static_cast<T>(value), status);
}

}  // namespace nQVTEST000
