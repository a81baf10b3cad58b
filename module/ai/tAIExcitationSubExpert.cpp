#include "module/ai/tAIExcitationSubExpert.h"

#include "module/ai/aiAttributeValues.h"
#include "module/expertbase/attributes/attributeValues.h"
#include "module/ai/tAITerminalSubExpert.h"
#include "module/runtime/status/setStatus.h"

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTRAX100::tStatus2;

constexpr int32_t kStatusDataError = -50150;
constexpr char kExcitationPath[] = "source/qvmfxx/ai/tAIExcitationSubExpert";
// Choosing among the options of an excitation table is not built: no
// product of the table has one, and a product that has is refused here
// rather than scaled without its excitation.
constexpr uint32_t kLineTableNotSupported = 120;

}  // namespace

const nQVTARNRLP100::tAIExcitationOption tAIExcitationSubExpert::kDefaultOption = {0, {0, 0, 1}};
const nQVTARNRLP100::tAIExcitationOption tAIExcitationSubExpert::kExternalOption = {2, {0, 0, 1}};
const nQVTARNRLP100::tAIExcitationOption tAIExcitationSubExpert::kNoneOption = {3, {0, 0, 1}};

tAIExcitationSubExpert::tAIExcitationSubExpert() noexcept
    : mSource(0x17F4), mValue(0x17F5), mValueOverride(0x1883), mVoltageOrCurrent(0x17F6), mDCorAC(0x17FB),
      m17FC(0x17FC) {}

void tAIExcitationSubExpert::initialize(tMFXAttributeMap& map,
                                        const nQVTARNRLP100::tProductDescriptorRecord* productRecord,
                                        tStatus2& status) {
  if (status.isFatal()) return;
  mProduct = productRecord;
  const nQVTARNRLP100::tFrontEndCaps* frontEnd =
      productRecord != nullptr && productRecord->aiCaps != nullptr ? productRecord->aiCaps->converter.frontEnd : nullptr;
  mExcitation = frontEnd != nullptr ? frontEnd->excitation : nullptr;
  for (nQVQATA200::tAttributeBase* attribute : std::initializer_list<nQVQATA200::tAttributeBase*>{
           &mSource, &mValue, &mValueOverride, &mVoltageOrCurrent, &mDCorAC, &m17FC}) {
    map.registerAttribute(attribute, status);
    if (status.isFatal()) return;
  }
}

bool tAIExcitationSubExpert::isCurrent() const noexcept {
  return nAIValues::isVerified(mSource) && nAIValues::isVerified(mValue) && nAIValues::isVerified(mValueOverride) &&
         nAIValues::isVerified(mDCorAC) && nAIValues::isVerified(m17FC);
}

void tAIExcitationSubExpert::chooseExcitation(uint32_t measurementClass, tAIIntervalSubExpert& interval,
                                              const nQVTARNRLP100::tAIChannelRecord& /*physicalChannelRecord*/,
                                              uint32_t /*measurementTypeIndex*/, tStatus2& status) {
  if (status.isFatal()) return;
  const nQVTARNRLP100::tFrontEndCaps* frontEnd =
      mProduct != nullptr && mProduct->aiCaps != nullptr ? mProduct->aiCaps->converter.frontEnd : nullptr;
  const nQVTARNRLP100::tAICurrentInputRecord* current = frontEnd != nullptr ? frontEnd->currentInput : nullptr;
  if (current != nullptr && measurementClass == kMeasurementCurrent) {
    if (current->voltageFlag == 0) {
      interval.setLinearCorrection(1, current->conversionFactor, current->conversionFactor);
    } else {
      interval.setLinearCorrection(0, 0.0, 0.0);
    }
  } else if (mExcitation == nullptr) {
    interval.setLinearCorrection(0, 0.0, 0.0);
  } else {
    setStatus(status, kStatusDataError, kExcitationPath, kLineTableNotSupported);
    return;
  }
  mChosen = &kNoneOption;
  setEffectiveValue(mValue, 0.0, status);
  for (nQVQATA200::tAttributeBase* attribute : std::initializer_list<nQVQATA200::tAttributeBase*>{
           &mSource, &mValue, &mValueOverride, &mVoltageOrCurrent, &mDCorAC, &m17FC}) {
    nAIValues::markVerified(*attribute);
  }
}

void tAIExcitationSubExpert::crossCheckExcitation(uint32_t isFirst, const void*& sharedOption, tStatus2& status) {
  if (status.isFatal()) return;
  if (isFirst != 0 || mExcitation == nullptr || mExcitation->independentChannels != 0) {
    if (isFirst != 0 || (mExcitation != nullptr && mExcitation->independentChannels != 0)) sharedOption = mChosen;
    return;
  }
}

}  // namespace nQVTARNX100
