/*
 * Carries AI timing calls on to two helpers: the tTimingExpert base, which does the initializing,
 * and a tInputTimingSettingsStrategy, which commits the controller settings and files the control
 * operations. The underscore helpers keep no state; the concrete expert passes in the strategy it
 * owns. The commit helper asks the expert's own virtual getters about the reference trigger, so
 * its result depends on the concrete class.
 */
#include "module/ai/tAITimingExpert.h"
#include "module/runtime/constants/frameworkValues.h"

namespace nQVTARNX100 {
namespace {

namespace nValues = nQVTARNR100::nValues;
namespace nControlOperations = nQVTARNR100::nControlOperations;

}  // namespace

// The class has pure virtual methods and cannot be instantiated, hence the abstract form of the
// registration.
QV_REGISTER_ABSTRACT_CLASS(tAITimingExpert, "nQVTARNX100::tAITimingExpert", QV_MODULE_BASES(tTimingExpert),
                           QV_PLATFORM_BASES(nQVQATA200::iTimingExpert));

void tAITimingExpert::initializeBase(nQVQATA200::iTaskFacade* taskFacade, nQVVTS000::IvtsObjectEZPtr device,
                                     nQVSWERVE000::iRoutingFactory* routingFactory,
                                     nQVSWERVE000::iTerminalUtilities* terminalUtilities,
                                     const nQVHUXO100::tGUID& deviceGUID,
                                     const nQVTARNRLP100::tProductDescriptorRecord* product, const iAttributeHash* hash,
                                     const nQVSTL100::tWString& sampleClockTerminal, nQVTRAX100::tStatus2& status) {
  // A reference of this call's own, released on every way out.
  const nQVVTS000::IvtsObjectEZPtr held(device.get());
  // The qualified name selects the base's version whatever a subclass overrides.
  tTimingExpert::initialize(taskFacade, held, routingFactory, terminalUtilities, deviceGUID, product, hash,
                            sampleClockTerminal, status);
}

void tAITimingExpert::_commitTimingControllerSettings(tInputTimingSettingsStrategy& strategy, uint32_t force,
                                                      uint32_t value, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const int32_t type = getReferenceTriggerType(status);
  // The type is asked first because getPretriggerSamples reports an error when there is no
  // reference trigger. For type kNone the strategy gets 0. If a getter fails, the strategy
  // receives the failed status.
  const uint32_t pretrigger = type != nValues::kNone ? getPretriggerSamples(status) : 0;
  strategy.commitTimingControllerSettings(force, value, pretrigger, status);
}

void tAITimingExpert::_addStartControlOperations(tInputTimingSettingsStrategy& strategy,
                                                 tControlOperationList& collector, nQVTRAX100::tStatus2& status) {
  strategy.addStartControlOperation(collector, status);
}

void tAITimingExpert::_addStopControlOperations(tInputTimingSettingsStrategy& strategy,
                                                tControlOperationList& collector, nQVTRAX100::tStatus2& status) {
  strategy.addStopControlOperation(collector, status);
}

void tAITimingExpert::_addAuxiliaryControlOperations(tInputTimingSettingsStrategy& strategy,
                                                     tControlOperationList& collector, nQVTRAX100::tStatus2& status) {
  // Unlike start and stop, the auxiliary operations have no method of their own in the strategy
  // and go through its general one, with kAuxiliaryStart here and kAuxiliaryStop for the undo.
  strategy.addControlOperation(nControlOperations::kAuxiliaryStart, collector, status);
}

void tAITimingExpert::_addAuxiliaryUncommitControlOperations(tInputTimingSettingsStrategy& strategy,
                                                             tControlOperationList& collector,
                                                             nQVTRAX100::tStatus2& status) {
  strategy.addControlOperation(nControlOperations::kAuxiliaryStop, collector, status);
}

}  // namespace nQVTARNX100
