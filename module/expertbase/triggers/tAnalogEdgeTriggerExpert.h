// The edge trigger with its two analog forms: the analog edge (type 10099:
// source, slope, level, hysteresis, coupling) and the analog window (type
// 10103), over the digital edge trigger.  The start and reference triggers
// derive from it.
#pragma once

#include "module/expertbase/triggers/analogFormsTrigger.h"
#include "module/expertbase/triggers/tEdgeTriggerExpert.h"
#include "module/expertbase/triggers/triggerSourcePaths.h"

namespace nQVTARNX100 {

// The identifiers of an analog edge trigger, in the order its constructor
// takes them.
struct tAnalogEdgeTriggerIDs {
  // The four plain identifiers share one type, so a swapped pair would still compile. Filling the
  // record by field name, as both constants below do, keeps each in its place.
  uint32_t triggerType;
  uint32_t outputTerminals;
  // Source and edge of the digital form only; the analog forms carry their own source and
  // condition in their groups.
  uint32_t digitalSource;
  uint32_t digitalEdge;
  // Each of the three forms has its own filter identifiers, so filter settings made for one form
  // do not apply when the trigger type selects another.
  tFilterGroupIDs digitalFilter;
  // The group type is shared with the window, so its neutral slots take their meaning from the
  // form: here first is the level and second the hysteresis.
  tAnalogGroupIDs analogEdge;  // source, slope, level, hysteresis, coupling, filter
  // In this group first is the top and second the bottom of the window.
  tAnalogGroupIDs window;      // source, condition, top, bottom, coupling, filter
};

// The numbers do not rise with the fields: the level is 5014 and the hysteresis 5013, the window's
// top 5123 and its bottom 5122. Sorting them would exchange the two attributes without a compile
// error.
inline constexpr tAnalogEdgeTriggerIDs kStartTriggerIDs = {.triggerType = 5011,
                                                           .outputTerminals = 1412,
                                                           .digitalSource = 5127,
                                                           .digitalEdge = 5124,
                                                           .digitalFilter = filterGroupFrom(8739),
                                                           .analogEdge = {.source = 5016,
                                                                          .condition = 5015,
                                                                          .first = 5014,
                                                                          .second = 5013,
                                                                          .coupling = 8755,
                                                                          .filter = filterGroupFrom(12001)},
                                                           .window = {.source = 5120,
                                                                      .condition = 5121,
                                                                      .first = 5123,
                                                                      .second = 5122,
                                                                      .coupling = 8756,
                                                                      .filter = filterGroupFrom(12031)}};
// No fixed offset leads here from the start trigger: the trigger type moves by 134 (5011 to 5145),
// the digital source by 45 (5127 to 5172). The couplings are not neighbours either, 8757 and 6231
// against 8755 and 8756 above, so each identifier has to be looked up by itself. The slots keep
// their meaning: level 5154, hysteresis 5153, top 5161, bottom 5160.
inline constexpr tAnalogEdgeTriggerIDs kReferenceTriggerIDs = {.triggerType = 5145,
                                                               .outputTerminals = 1424,
                                                               .digitalSource = 5172,
                                                               .digitalEdge = 5168,
                                                               .digitalFilter = filterGroupFrom(11991),
                                                               .analogEdge = {.source = 5156,
                                                                              .condition = 5155,
                                                                              .first = 5154,
                                                                              .second = 5153,
                                                                              .coupling = 8757,
                                                                              .filter = filterGroupFrom(12006)},
                                                               .window = {.source = 5158,
                                                                          .condition = 5159,
                                                                          .first = 5161,
                                                                          .second = 5160,
                                                                          .coupling = 6231,
                                                                          .filter = filterGroupFrom(12011)}};

// The analog edge trigger's record: the slope picks the comparator's level
// condition, the window condition only the route's inversion.
inline constexpr tAnalogTriggerKind kAnalogEdgeTriggerKind = {.analogType = nQVTARNR100::nValues::kTriggerAnalogEdge,
                                                              .digitalType = nQVTARNR100::nValues::kTriggerDigitalEdge,
                                                              .path = kAnalogEdgeTriggerExpertPath,
                                                              .unsupportedLine = 328,
                                                              .analogNameLine = 387,
                                                              .analogTerminalLine = 394,
                                                              .windowNameLine = 441,
                                                              .windowTerminalLine = 448,
                                                              .analogFilter = tFilterRule::eitherFlagIsOne,
                                                              .windowFilter = tFilterRule::eitherFlagIsSet,
                                                              .levelCondition = tLevelConditionRule::slope,
                                                              .windowCondition = tWindowConditionRule::edge};

using tAnalogEdgeForms =
    tAnalogFormsTrigger<tEdgeTriggerExpert, nQVVTXA100::tSlope, nQVVTXA100::tWindowTriggerCondition1>;
// Stops each including source file from instantiating the template implicitly; one source file of
// the program must hold the matching explicit instantiation, with the same three arguments, or
// linking fails.
extern template class tAnalogFormsTrigger<tEdgeTriggerExpert, nQVVTXA100::tSlope, nQVVTXA100::tWindowTriggerCondition1>;

// Ties the shared analog forms to the digital edge trigger. What varies between two triggers of
// this class comes in through the identifier record, while the kind record is the same for both.
class tAnalogEdgeTriggerExpert : public tAnalogEdgeForms {
 public:
  // The map and status are passed twice on purpose: the first pair serves the analog forms, and
  // the arguments from unused onward follow the parameter order of the digital edge trigger's
  // constructor, which ends in the same pair. The kind record is a namespace constant, so it
  // outlives every trigger built with it.
  tAnalogEdgeTriggerExpert(const void* unused, nQVSWERVE000::iRoutingFactory& factory,
                           nQVSWERVE000::iTerminalUtilities* utilities, const nQVHUXO100::tGUID* deviceGUID,
                           uint32_t supported, const tAnalogEdgeTriggerIDs& ids, tMFXAttributeMap& map,
                           nQVTRAX100::tStatus2& status)
      : tAnalogEdgeForms(kAnalogEdgeTriggerKind, supported, ids.analogEdge, ids.window, map, status, unused, factory,
                         utilities, deviceGUID, ids.triggerType, ids.outputTerminals, ids.digitalSource,
                         ids.digitalEdge, ids.digitalFilter, map, status) {}
};

}  // namespace nQVTARNX100
