/*
 * Answers the timing expert's calls by handing them to mParts, which holds the attributes,
 * triggers, routes and settings strategy. Attribute values are read straight from the parts, and
 * questions that need several parts go to a method of tAITimingParts. The control operations
 * combine the base class's list with the strategy's, and tolerate a strategy that has not been
 * created.
 */
#include "module/ai/tAITimingExpertOnParts.h"

namespace nQVTARNX100 {

using nQVTRAX100::tStatus2;

tAITimingExpertOnParts::~tAITimingExpertOnParts() = default;

// ---- getters -------------------------------------------------------------------------------

void tAITimingExpertOnParts::getTriggerExperts(tChannelNameAttribute** start, tChannelNameAttribute** reference,
                                               tChannelNameAttribute** pause, tStatus2& status) {
  mParts.getTriggerExperts(start, reference, pause, status);
}

bool tAITimingExpertOnParts::isFreeRunningSampleClock(tStatus2& status) {
  return mParts.isFreeRunningSampleClock(status);
}

uint32_t tAITimingExpertOnParts::getTimingSettingsPrimitiveID() {
  // Before createStrategy has run there is no identifier to give, and kNoFilterLine stands in for
  // it.
  return mParts.strategy ? mParts.strategy->getPrimitiveID() : nQVKORAX100::kNoFilterLine;
}

int32_t tAITimingExpertOnParts::getSampleTimingType(tStatus2& status) {
  // On a failed status the attribute is not read and 0 is returned, so callers must look at the
  // status before using the number. The two getters of this form below behave alike.
  return status.isFatal() ? 0 : mParts.sampleTimingType.getValue(status);
}

int32_t tAITimingExpertOnParts::getSampleMode(tStatus2& status) {
  return status.isFatal() ? 0 : mParts.acquisitionType.getValue(status);
}

int32_t tAITimingExpertOnParts::getReferenceTriggerType(tStatus2& status) {
  return mParts.getReferenceTriggerType(status);
}

uint32_t tAITimingExpertOnParts::getPretriggerSamples(tStatus2& status) {
  // mReports gives the path and line under which a missing reference trigger is reported, so the
  // error names the concrete expert's file.
  return mParts.getPretriggerSamples(mReports, status);
}

uint64_t tAITimingExpertOnParts::getSamplesPerChannel(tStatus2& status) {
  return status.isFatal() ? 0 : mParts.samplesPerChannel.getValue(status);
}

nQVHUXO100::tObject* tAITimingExpertOnParts::getAttribute(nQVVTXA100::tAttributeID id, tStatus2& status) {
  // The expert passes itself because the parts finish by calling tTimingExpert's look-up on it.
  return mParts.getAttribute(*this, id, status);
}

void tAITimingExpertOnParts::getSupportedSyncStrategies(nQVQATA200::tSyncStrategyNameAdder& collector,
                                                        tStatus2& status) {
  mParts.getSupportedSyncStrategies(mProduct, mOfferStudentDevice, collector, status);
}

// ---- control operations ------------------------------------------------------------------

void tAITimingExpertOnParts::addStartControlOperations(tControlOperationList& collector, tStatus2& status) {
  // The base's operations are filed before the strategy's here and after them in
  // addStopControlOperations, so stopping mirrors starting.
  tTimingExpert::addStartControlOperations(collector, status);
  mParts.addStartOperations(collector, status);
}

void tAITimingExpertOnParts::addStopControlOperations(tControlOperationList& collector, tStatus2& status) {
  // The strategy is tested here because the helper takes a reference; addStartOperations makes the
  // same test itself.
  if (mParts.strategy) _addStopControlOperations(*mParts.strategy, collector, status);
  tTimingExpert::addStopControlOperations(collector, status);
}

void tAITimingExpertOnParts::addAuxiliaryControlOperations(tControlOperationList& collector, tStatus2& status) {
  if (mParts.strategy) _addAuxiliaryControlOperations(*mParts.strategy, collector, status);
}

void tAITimingExpertOnParts::addAuxiliaryUncommitControlOperations(tControlOperationList& collector, tStatus2& status) {
  if (mParts.strategy) _addAuxiliaryUncommitControlOperations(*mParts.strategy, collector, status);
}

}  // namespace nQVTARNX100
