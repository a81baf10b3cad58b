// The owner of a device's one analog comparator for one timing expert.
//
// During a verification every analog trigger of the task hands it its
// source, then its level and hysteresis or its window; the first trigger
// claims each comparator setting and a second one must agree.  Levels are
// checked against the comparator input's range, turned into DAC codes and
// written back as the values the DAC can produce.  At commit the collected
// settings become a comparator mode and two codes, deployed through the
// settings strategy.  Which terminal feeds the comparator is the chip
// sub-expert's part, created by the class name the product data gives.
#pragma once

#include "module/expertbase/toolbox/f64k.h"
#include "module/expertbase/triggers/iChipAnalogTriggerSubExpert.h"
#include "module/expertbase/triggers/tAnalogTriggerDefaultSettingsStrategy.h"
#include "module/expertbase/triggers/tAnalogTriggerSourceContext.h"
#include "module/expertbase/triggers/tTriggerAttribute.h"
#include "platform/kevau/memory.h"
#include "platform/vts/vtsObject.h"
#include "platform/vtxfu/qata/tAttribute.h"

namespace nQVTARNRLP100 {
struct tAnalogTriggerCaps;
}

namespace nQVTARNX100 {

using tSourceAttribute = nQVQATA200::tAttribute<nQVVTXS100::tCaseInsensitiveBasicString>;
using tCouplingAttribute = nQVQATA200::tAttributeEnum<nQVVTXA100::tCoupling>;
using tLevelAttribute = nQVQATA200::tAttribute<double>;

// The product's analog trigger capability record; null when the product has
// none.  given is false when the product data does not say which record the
// product has.
const nQVTARNRLP100::tAnalogTriggerCaps* findAnalogTriggerCaps(const nQVTARNRLP100::tProductDescriptorRecord* product,
                                                               bool& given) noexcept;

class tAnalogTriggerSubExpert : public nQVKEVA100::tHeapObject {
 public:
  static constexpr uint32_t kKindNone = 0;
  static constexpr uint32_t kKindLevel = 1;
  static constexpr uint32_t kKindWindow = 2;

  tAnalogTriggerSubExpert(nQVQATA200::iPrimitiveSettingsManager* settingsManager, nQVVTS000::IvtsObjectEZPtr handle,
                          const void* unused, nQVSWERVE000::iTerminalUtilities* utilities, nQVHUXO100::tGUID device,
                          const nQVTARNRLP100::tProductDescriptorRecord* product, uint32_t ownerValue,
                          nQVTRAX100::tStatus2& status);
  virtual ~tAnalogTriggerSubExpert();
  tAnalogTriggerSubExpert(const tAnalogTriggerSubExpert&) = delete;
  tAnalogTriggerSubExpert& operator=(const tAnalogTriggerSubExpert&) = delete;

  // ---- verification -------------------------------------------------------
  // context: null when the source must be a dedicated terminal (it is then
  // replaced by the sub-expert's own context), else the watched channel's.
  void verifySource(tSourceAttribute& source, tCouplingAttribute& coupling, iTriggerAttributeDescriptionSetter& trigger,
                    tAnalogTriggerSourceContext*& context, nQVTRAX100::tStatus2& status);
  void verifyLevel(uint32_t condition, tLevelAttribute& level, tLevelAttribute& hysteresisAttribute,
                   const tAnalogTriggerSourceContext* context, iTriggerAttributeDescriptionSetter& trigger,
                   nQVTRAX100::tStatus2& status);
  void verifyWindow(uint32_t condition, tLevelAttribute& top, tLevelAttribute& bottom,
                    const tAnalogTriggerSourceContext* context, iTriggerAttributeDescriptionSetter& trigger,
                    nQVTRAX100::tStatus2& status);
  // 1 when the source names one of the device's dedicated trigger terminals.
  uint32_t isDedicatedTriggerTerminal(tSourceAttribute& source, nQVTRAX100::tStatus2& status);
  void resetPendingValues(nQVTRAX100::tStatus2& status);

  // ---- commit ---------------------------------------------------------------
  void commit(nQVTRAX100::tStatus2& status);
  void addCommitControlOperations(tControlOperationCollector& collector, nQVTRAX100::tStatus2& status);
  void addUncommitControlOperations(tControlOperationCollector& collector, nQVTRAX100::tStatus2& status);
  void addAuxiliaryControlOperations(tControlOperationCollector& collector, nQVTRAX100::tStatus2& status);

  // ---- levels and DAC codes -------------------------------------------------
  void convertLevelAndHysteresis(uint32_t& condition, tLevelAttribute& level, tLevelAttribute& hysteresisAttribute,
                                 const tAnalogTriggerSourceContext* context, double& levelCode, double& hysteresisCode,
                                 nQVTRAX100::tStatus2& status);
  void convertWindow(uint32_t& condition, tLevelAttribute& top, tLevelAttribute& bottom,
                     const tAnalogTriggerSourceContext* context, double& topCode, double& bottomCode,
                     nQVTRAX100::tStatus2& status);
  // The input range the comparator admits for a signal of range S.
  tF64kRange getLevelRange(const tF64kRange& sourceRange, nQVTRAX100::tStatus2& status);
  double toLevelCode(double x, const tF64kRange& from, const tF64kRange& codes,
                     const tAnalogTriggerSourceContext* context, double& quantized, nQVTRAX100::tStatus2& status);
  // The DAC code of a value already mapped into code units (halves away
  // from zero, saturated; NaN gives 0).
  int32_t toTriggerLevelCode(double x, nQVTRAX100::tStatus2& status);
  // These two clear the status before they record: their error replaces
  // whatever the status held.
  // Records -50150 and answers true when the product's comparator is not known.
  bool refuseUnknownComparator(nQVTRAX100::tStatus2& status);
  void reportLevelOutOfRange(tLevelAttribute& attribute, double rmin, double rmax,
                             const tAnalogTriggerSourceContext* context, nQVTRAX100::tStatus2& status);
  void reportHysteresisOutOfRange(uint32_t c0, tLevelAttribute& level, tLevelAttribute& hysteresisAttribute,
                                  double rmin, double rmax, const tAnalogTriggerSourceContext* context,
                                  nQVTRAX100::tStatus2& status);

  // ---- fields ---------------------------------------------------------------
  uint32_t channelValue = 0;
  tF64kRange codeRange;
  nQVHUXO100::tGUID device;
  nQVQATA200::iPrimitiveSettingsManager* settingsManager;
  const nQVTARNRLP100::tProductDescriptorRecord* product;
  uint32_t analogTriggerUnavailable = 1;
  // The product data does not say which comparator the product has: a task
  // that uses no analog trigger is not affected, any analog verification is
  // refused with -50150.
  bool comparatorNotGiven = false;
  tTriggerAttribute<uint32_t, &iTriggerAttributeDescriptionSetter::describeTriggerType> kindClaim{kKindNone};
  tTriggerAttribute<nQVVTXS100::tCaseInsensitiveBasicString, &iTriggerAttributeDescriptionSetter::describeSource>
      sourceClaim;
  uint32_t sourceSelection = 1;
  tTriggerAttribute<uint32_t, &iTriggerAttributeDescriptionSetter::describeCoupling> couplingClaim{
      static_cast<uint32_t>(nQVTARNR100::nValues::kCouplingDC)};
  uint32_t acCoupled = 0;
  tTriggerAttribute<uint32_t, &iTriggerAttributeDescriptionSetter::describeCondition> conditionClaim{
      nQVTARNR100::nValues::kLevelAbove};
  tTriggerAttribute<double, &iTriggerAttributeDescriptionSetter::describeLevel> levelCodeClaim{0.0};
  tTriggerAttribute<double, &iTriggerAttributeDescriptionSetter::describeHysteresis> hysteresisCodeClaim{0.0};
  double hysteresis = 0.0;
  double codeStep = 0.0;
  tTriggerAttribute<uint32_t, &iTriggerAttributeDescriptionSetter::describeWindowCondition> windowConditionClaim{
      nQVTARNR100::nValues::kWindowInside};
  tTriggerAttribute<double, &iTriggerAttributeDescriptionSetter::describeWindowTop> topCodeClaim{0.0};
  tTriggerAttribute<double, &iTriggerAttributeDescriptionSetter::describeWindowBottom> bottomCodeClaim{0.0};
  tTriggerAttribute<tF64kRange, &iTriggerAttributeDescriptionSetter::describeReserved> rangeClaim{tF64kRange{}};
  nQVSWERVE000::iTerminalUtilities* terminalUtilities;
  iChipAnalogTriggerSubExpert* chipSubExpert = nullptr;
  tAnalogTriggerSourceContext ownSourceContext;
  iAnalogTriggerSettingsStrategy* strategy = nullptr;
  tAnalogTriggerDefaultSettingsStrategy defaultStrategy;
  uint32_t resolutionBits = 0;

 private:
  // Scales v from the trigger's units to the comparator input (flag out:
  // whether the scale reverses the order), and back.
  double _scaleToInput(const tAnalogTriggerSourceContext* context, double v, uint32_t* inverted,
                       nQVTRAX100::tStatus2& status);
  double _scaleBack(const tAnalogTriggerSourceContext* context, double v, nQVTRAX100::tStatus2& status);
  // Step 3 of the range reports: the channel's scaling expert describes the
  // error when the context names a channel and the task answers for it.
  void _reportThroughChannel(tLevelAttribute& attribute, double value, double lo, double hi, double rmin, double rmax,
                             uint32_t flag, const tAnalogTriggerSourceContext* context, nQVTRAX100::tStatus2& status);
  const nQVTARNRLP100::tAnalogTriggerCaps* mCaps = nullptr;
};

}  // namespace nQVTARNX100
