// The base of every trigger of a task (start, reference, pause): the
// trigger type, the route of the trigger source to the timing engine's
// trigger terminal and the export of the trigger signal to the terminals
// the user lists.  Timing experts construct triggers directly (they are
// not broker objects), verify them with their own verification, collect
// their routes' control operations and delete them through the virtual
// destructor, which frees through the platform allocator.
#pragma once

#include "module/expertbase/attributemap/tMFXAttributeMap.h"
#include "module/expertbase/routes/tOutputRouteExpert.h"
#include "module/expertbase/routes/tRouteExpert.h"
#include "module/expertbase/triggers/iTriggerAttributeDescriptionSetter.h"
#include "module/runtime/constants/frameworkValues.h"
#include "platform/kevau/memory.h"
#include "platform/vtxfu/qata/tAttribute.h"

namespace nQVTARNX100 {

class tInputRouteExpert;

using tTriggerName = nQVVTXS100::tCaseInsensitiveBasicString;
using tSampleTimingTypeAttribute = nQVQATA200::tAttributeEnum<nQVVTXA100::tSampleTimingType>;

class tTriggerExpert : public iTriggerAttributeDescriptionSetter, public nQVKEVA100::tHeapObject {
 public:
  // The first argument is not read.
  tTriggerExpert(const void* unused, nQVSWERVE000::iRoutingFactory& factory,
                 nQVSWERVE000::iTerminalUtilities* utilities, const nQVHUXO100::tGUID* device, uint32_t triggerTypeID,
                 uint32_t outputTerminalsID, tMFXAttributeMap& map, nQVTRAX100::tStatus2& status);
  virtual ~tTriggerExpert();
  tTriggerExpert(const tTriggerExpert&) = delete;
  tTriggerExpert& operator=(const tTriggerExpert&) = delete;

  // ---- description setters (all but the trigger type add nothing here) ----
  void describeTriggerType(tGenericStatusDescription& description) override;
  void describeSource(tGenericStatusDescription&) override {}
  void describeCondition(tGenericStatusDescription&) override {}
  void describeLevel(tGenericStatusDescription&) override {}
  void describeHysteresis(tGenericStatusDescription&) override {}
  void describeWindowCondition(tGenericStatusDescription&) override {}
  void describeWindowTop(tGenericStatusDescription&) override {}
  void describeWindowBottom(tGenericStatusDescription&) override {}
  void describeReserved(tGenericStatusDescription&) override {}
  void describeCoupling(tGenericStatusDescription&) override {}

  // ---- routes --------------------------------------------------------------------
  virtual tRouteExpert* getSourceRouteExpert() { return &sourceRoute; }
  virtual tOutputRouteExpert* getOutputRouteExpert() { return &outputRoute; }

  // Type 10230 routes noTriggerSource to the trigger terminal; any other
  // type is refused under on-demand sample timing (-200262).  Then the
  // export of exportSource.
  void verify(tSampleTimingTypeAttribute& sampleTimingType, const tTriggerName& noTriggerSource,
              const tTriggerName& triggerTerminal, const tTriggerName& exportSource, nQVTRAX100::tStatus2& status);

  // Sets back what an earlier verification wrote, for a caller that does
  // not verify the trigger this time (a task without hardware timing): each
  // form runs its own reset point, so the trigger hands on what a fresh one
  // hands on.
  virtual void setBackUnverified(nQVTRAX100::tStatus2&) {}

  // The routes' control operations: the source route's, then the export's
  // (uncommit in the reverse order).
  void addCommitControlOperations(tControlOperationList& collector, nQVTRAX100::tStatus2& status);
  void addUncommitControlOperations(tControlOperationList& collector, nQVTRAX100::tStatus2& status);

  tRouteExpert sourceRoute;
  tOutputRouteExpert outputRoute;
  nQVSWERVE000::iTerminalUtilities* terminalUtilities;
  nQVHUXO100::tGUID device;
  nQVQATA200::tAttributeObservable<int32_t> triggerType;

 protected:
  // -50352 (a bare code) for each argument whose storage failed; true when
  // the verification may go on.
  static bool _checkArguments(const tTriggerName& noTriggerSource, const tTriggerName& triggerTerminal,
                              const tTriggerName& exportSource, nQVTRAX100::tStatus2& status);
  // The trigger type after its retrieval strategy.
  int32_t _triggerType(nQVTRAX100::tStatus2& status);
  // Files the attribute that publishes the trigger terminal's fully
  // qualified name and gives it that name in all its copies (each step only
  // while the status holds no error).
  void _publishTerminalName(tTerminalAttribute& attribute, const tTriggerName& terminal, tMFXAttributeMap& map,
                            nQVTRAX100::tStatus2& status);
};

}  // namespace nQVTARNX100
