#include "module/expertbase/triggers/analogTriggerGroups.h"

#include "module/expertbase/routing/iRoutingFactory.h"
#include "module/runtime/constants/nameConstants.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/strings/nString.h"

namespace nQVTARNX100 {
namespace nValues = nQVTARNR100::nValues;
namespace {

using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTRAX100::tStatus2;

using nQVTARNR100::kStatusMemoryFull;
constexpr uint32_t kLineSourceCheck = 454;

}  // namespace

void registerAnalogGroup(const tAnalogGroupView& group, tMFXAttributeMap& map, tStatus2& status) {
  if (status.isNotFatal()) checkStringCopies(group.source, kLineSourceCheck, status);
  registerWhileClean(map, group.source, status);
  registerWhileClean(map, group.condition, status);
  registerWhileClean(map, group.first, status);
  registerWhileClean(map, group.second, status);
  registerWhileClean(map, group.coupling, status);
  group.filter.registerIn(map, status);
}

bool analogGroupWasSet(const tAnalogGroupView& group) {
  const nQVQATA200::tAttributeBase* attributes[] = {&group.source,
                                                    &group.condition,
                                                    &group.first,
                                                    &group.second,
                                                    &group.coupling,
                                                    &group.filter.filterEnable1,
                                                    &group.filter.filterValue1,
                                                    &group.filter.filterText,
                                                    &group.filter.filterValue2,
                                                    &group.filter.filterEnable2};
  for (const nQVQATA200::tAttributeBase* a : attributes) {
    if (a->getValueState() != 0) return true;
  }
  return false;
}

void describeSetAnalogGroup(const tAnalogGroupView& group, tGenericStatusDescription& d) {
  tStatus2 scratch;
  auto readWString = [&](nQVQATA200::tAttribute<nQVVTXS100::tCaseInsensitiveBasicString>& a) {
    if (a.getValueState() == 0) return;
    a._invokeRetrievalStrategy(scratch);
    d.addWStringAttribute(a.getID(scratch), a.getEffectiveValue());
  };
  auto readDouble = [&](nQVQATA200::tAttribute<double>& a) {
    if (a.getValueState() == 0) return;
    a._invokeRetrievalStrategy(scratch);
    d.addDoubleAttribute(a.getID(scratch), a.getEffectiveValue());
  };
  auto readEnum = [&](nQVQATA200::tAttribute<int32_t>& a) {
    if (a.getValueState() == 0) return;
    a._invokeRetrievalStrategy(scratch);
    d.addEnumAttribute(a.getID(scratch), a.getEffectiveValue());
  };
  auto readEnumAsDouble = [&](nQVQATA200::tAttribute<int32_t>& a) {
    if (a.getValueState() == 0) return;
    a._invokeRetrievalStrategy(scratch);
    d.addDoubleAttribute(a.getID(scratch), static_cast<double>(a.getEffectiveValue()));
  };
  auto readFlag = [&](nQVQATA200::tAttribute<uint32_t>& a) {
    if (a.getValueState() == 0) return;
    a._invokeRetrievalStrategy(scratch);
    d.addEnumOrNumberAttribute(a.getID(scratch), static_cast<int32_t>(a.getEffectiveValue()));
  };
  readWString(group.source);
  readEnumAsDouble(group.condition);
  readDouble(group.first);
  readDouble(group.second);
  readEnum(group.coupling);
  readFlag(group.filter.filterEnable1);
  readDouble(group.filter.filterValue1);
  readWString(group.filter.filterText);
  readDouble(group.filter.filterValue2);
  readFlag(group.filter.filterEnable2);
}

void describeGroupAspect(const tAnalogGroupView& group, tGroupAspect aspect, tGenericStatusDescription& d) {
  tStatus2 scratch;
  switch (aspect) {
    case tGroupAspect::source:
      group.source._invokeRetrievalStrategy(scratch);
      d.addWStringAttribute(group.source.getID(scratch), group.source.getEffectiveValue());
      break;
    case tGroupAspect::condition:
      group.condition._invokeRetrievalStrategy(scratch);
      d.addEnumAttribute(group.condition.getID(scratch), group.condition.getEffectiveValue());
      break;
    case tGroupAspect::first:
      group.first._invokeRetrievalStrategy(scratch);
      d.addDoubleAttribute(group.first.getID(scratch), group.first.getEffectiveValue());
      break;
    case tGroupAspect::second:
      group.second._invokeRetrievalStrategy(scratch);
      d.addDoubleAttribute(group.second.getID(scratch), group.second.getEffectiveValue());
      break;
    case tGroupAspect::coupling:
      group.coupling._invokeRetrievalStrategy(scratch);
      d.addEnumAttribute(group.coupling.getID(scratch), group.coupling.getEffectiveValue());
      break;
  }
}

void specifyComparisonEventFilterLine(tTriggerFilterGroup& filter, const nQVHUXO100::tGUID& device,
                                      nQVSWERVE000::iTerminalUtilities* utilities, const tTriggerName& triggerTerminal,
                                      const char* path, uint32_t nameLine, uint32_t terminalLine, tStatus2& status) {
  nQVSTL100::tString name;
  nQVTARNR100::nQVKOALA_1_0::nString::toNarrowString(kwAnalogComparisonEvent, name, status);
  if (name.allocationFailed()) setStatus(status, kStatusMemoryFull, path, nameLine);
  if (utilities == nullptr) {
    setStatus(status, nQVTARNR100::kStatusNullObject, path, __LINE__);
    return;
  }
  filter.filterSourceLine.line = utilities->getTerminalIdentifier(device, name, status).terminal;
  filter.filterSourceLine.device = device;
  name.clear();
  name.clearAllocationFailed();
  nQVTARNR100::nQVKOALA_1_0::nString::toNarrowString(triggerTerminal, name, status);
  if (name.allocationFailed()) setStatus(status, kStatusMemoryFull, path, terminalLine);
  filter.filterTargetLine.line = utilities->getTerminalIdentifier(device, name, status).terminal;
  filter.filterTargetLine.device = device;
}

bool describeSelectedForm(const tAnalogTriggerForms& forms, int32_t triggerType, tFormsDescribed described,
                          tGroupAspect aspect, tGenericStatusDescription& description) {
  const bool first = triggerType == forms.firstType && described != tFormsDescribed::window;
  const bool window = triggerType == nValues::kTriggerAnalogWindow && described != tFormsDescribed::first;
  if (!first && !window) return false;
  describeGroupAspect(first ? forms.first : forms.window, aspect, description);
  return true;
}

tChannelNameAttribute* channelSourceOfSelectedForm(const tAnalogTriggerForms& forms, int32_t triggerType,
                                                   tAnalogTriggerSubExpert& subExpert, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  tChannelNameAttribute* source = nullptr;
  if (triggerType == forms.firstType) {
    source = &forms.first.source;
  } else if (triggerType == nValues::kTriggerAnalogWindow) {
    source = &forms.window.source;
  } else {
    return nullptr;
  }
  return subExpert.isDedicatedTriggerTerminal(*source, status) != 0 ? nullptr : source;
}

}  // namespace nQVTARNX100
