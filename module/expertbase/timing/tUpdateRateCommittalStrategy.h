// The committal strategy of a running task's sample-clock rate: a new rate
// becomes a divisor of the timebase, which is sent to the run-time
// primitive of the task's timing controller; once the primitive accepts it,
// the rate and divisor attributes take the values programmed.
//
// The owner (a timing expert) embeds one, binds it to its timebase-rate and
// divisor attributes and to its timing controller's primitive, and installs
// it as the committal strategy of its rate attribute.
#pragma once

#include "module/expertbase/toolbox/f64k.h"
#include "platform/joltu/tControlOperation.h"
#include "platform/kevau/memory.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/qata/attributeInterfaces.h"
#include "platform/vtxfu/qata/iTaskFacade.h"
#include "platform/vtxfu/qata/tAttribute.h"

namespace nQVTARNX100 {

// The control codes of the timing controllers' primitives.
inline constexpr uint32_t kInputTimingControllerRateCode = 0x696E7075;
inline constexpr uint32_t kOutputTimingControllerRateCode = 0x101;

class tUpdateRateCommittalStrategy : public virtual nQVQATA200::iAttributeCommittalStrategy,
                                     public nQVKEVA100::tHeapObject {
 public:
  using tRoundingFunction = uint32_t (*)(double);

  tUpdateRateCommittalStrategy() noexcept;
  ~tUpdateRateCommittalStrategy() override = default;
  tUpdateRateCommittalStrategy(const tUpdateRateCommittalStrategy&) = delete;
  tUpdateRateCommittalStrategy& operator=(const tUpdateRateCommittalStrategy&) = delete;

  // Binds the primitive, the control code, the task that carries the
  // control, and the two attributes (-89000 for a null attribute or one of
  // another type; that member stays null).
  void initialize(uint32_t runtimePrimitiveID, uint32_t controlCode, nQVQATA200::iTaskFacade* controlTarget,
                  nQVHUXO100::tObject* timebaseRateAttribute, nQVHUXO100::tObject* divisorAttribute,
                  nQVTRAX100::tStatus2& status);
  // The rate programmed now and the divisors the controller allows; the
  // allowed rates follow from the timebase rate.
  void setRateParameters(double rate, uint32_t smallestDivisor, uint32_t largestDivisor, nQVTRAX100::tStatus2& status);
  // Back to what a new strategy holds: no rate programmed, no allowed
  // rates (the owner's verification sets them again when it programs one).
  void forgetRateParameters() noexcept {
    mCurrentRate = 0.0;
    mRateRange = {};
  }

  // 1 when the new value was not applied (an error, or the primitive
  // refused the divisor), else 0.  Attributes other than the rate are
  // ignored.
  uint32_t commit(nQVQATA200::iAttribute& attribute, nQVTRAX100::tStatus2& status) override;

  void setRoundingFunction(tRoundingFunction rounding) noexcept { mRounding = rounding; }
  double getCurrentRate() const noexcept { return mCurrentRate; }
  const tF64kRange& getRateRange() const noexcept { return mRateRange; }
  const nQVOBLA100::tControlOperation& getControlOperation() const noexcept { return mControlOperation; }

 private:
  nQVQATA200::iTaskFacade* mControlTarget = nullptr;
  double mCurrentRate = 0.0;
  tF64kRange mRateRange{};
  nQVQATA200::tAttribute<double>* mTimebaseRate = nullptr;
  nQVOBLA100::tControlOperation mControlOperation{};
  nQVQATA200::tAttribute<uint32_t>* mDivisor = nullptr;
  tRoundingFunction mRounding;
};

}  // namespace nQVTARNX100
