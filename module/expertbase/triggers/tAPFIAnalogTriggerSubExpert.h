// The chip part of this family's comparator: a dedicated trigger terminal
// feeds the comparator through input 2 ("APFI0") or input 3 ("APFI1").
#pragma once

#include "module/expertbase/triggers/iChipAnalogTriggerSubExpert.h"

namespace nQVTARNX100 {

// Turns the name of a dedicated trigger terminal into the number of a comparator input.
// selectSource compares the source with the two terminal names and stores the matching number,
// which getSourceSelection then returns. A source that matches neither is reported and leaves the
// earlier number in place. The other hooks are empty, as this chip part adds no settings or
// control operations.
class tAPFIAnalogTriggerSubExpert final : public iChipAnalogTriggerSubExpert {
 public:
  QV_BROKER_CLASS(tAPFIAnalogTriggerSubExpert);
  tAPFIAnalogTriggerSubExpert() noexcept = default;
  ~tAPFIAnalogTriggerSubExpert() override = default;

  void selectSource(const nQVVTXS100::tCaseInsensitiveBasicString& source, iTriggerAttributeDescriptionSetter& trigger,
                    nQVTRAX100::tStatus2& status) override;
  void verifyDigitalSource(const nQVVTXS100::tCaseInsensitiveBasicString&, iTriggerAttributeDescriptionSetter&,
                           nQVTRAX100::tStatus2&) override {}
  // Answers whatever the status holds.
  uint32_t getSourceSelection(nQVTRAX100::tStatus2&) override { return selection; }
  void prepareSettings(nQVTRAX100::tStatus2&) override {}
  void clearSettings(nQVTRAX100::tStatus2&) override {}
  void resetSelection(nQVTRAX100::tStatus2&) override {}
  void addCommitControlOperations(tControlOperationCollector&, nQVTRAX100::tStatus2&) override {}
  void addUncommitControlOperations(tControlOperationCollector&, nQVTRAX100::tStatus2&) override {}

  static constexpr uint32_t kDefaultInput = 1;
  static constexpr uint32_t kAPFI0Input = 2;
  static constexpr uint32_t kAPFI1Input = 3;

  // Input 1 holds until selectSource finds a match; resetSelection and clearSettings leave the
  // number alone.
  uint32_t selection = kDefaultInput;
};

}  // namespace nQVTARNX100
