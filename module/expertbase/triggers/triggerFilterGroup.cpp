#include "module/expertbase/triggers/triggerFilterGroup.h"

#include "module/expertbase/sourcePaths.h"
#include "module/runtime/status/setStatus.h"

namespace nQVTARNX100 {

void checkStringCopies(const nQVQATA200::tAttribute<nQVVTXS100::tCaseInsensitiveBasicString>& attribute, uint32_t line,
                       nQVTRAX100::tStatus2& status) {
  using nQVTARNR100::kStatusMemoryFull;
  for (const auto* copy :
       {&attribute.getDefaultValue(), &attribute.getRequestedValue(), &attribute.getEffectiveValue()}) {
    if (copy->allocationFailed()) nQVTARNR100::nQVKOALA_1_0::setStatus(status, kStatusMemoryFull, kAttributePath, line);
  }
}

void tTriggerFilterGroup::registerIn(tMFXAttributeMap& map, nQVTRAX100::tStatus2& status) {
  constexpr uint32_t kFilterTextCheckLine = 445;
  registerWhileClean(map, filterEnable1, status);
  registerWhileClean(map, filterValue1, status);
  if (status.isNotFatal()) checkStringCopies(filterText, kFilterTextCheckLine, status);
  registerWhileClean(map, filterText, status);
  registerWhileClean(map, filterValue2, status);
  registerWhileClean(map, filterEnable2, status);
}

nQVKORAX100::tTriggerFilterLineSpecification tTriggerFilterGroup::specification(
    nQVQATA200::tAttribute<nQVVTXS100::tCaseInsensitiveBasicString>* sourceTerminal, uint32_t line) noexcept {
  return nQVKORAX100::tTriggerFilterLineSpecification(sourceTerminal, &filterEnable1, &filterEnable2, &filterValue1,
                                                      &filterText, &filterValue2, 0, filterSourceLine, filterTargetLine,
                                                      line);
}

}  // namespace nQVTARNX100
