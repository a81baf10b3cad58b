/*
 * Registers the five attributes of a trigger's filter line and hands pointers to them, with both
 * line ends, to a filter-line specification. Each registration depends on the status left by the
 * one before, so the first error ends the sequence.
 */
#include "module/expertbase/triggers/triggerFilterGroup.h"

#include "module/expertbase/sourcePaths.h"
#include "module/runtime/status/setStatus.h"

namespace nQVTARNX100 {

namespace {

constexpr uint32_t kLineFilterTextCheck = 445;

void checkCopies(const nQVQATA200::tAttribute<nQVVTXS100::tCaseInsensitiveBasicString>& attribute, const char* path,
                 uint32_t line, nQVTRAX100::tStatus2& status) {
  using nQVTARNR100::kStatusMemoryFull;
  // Default, requested and effective values are separate strings, so one can have lost its text
  // while the others are intact.
  for (const auto* copy :
       {&attribute.getDefaultValue(), &attribute.getRequestedValue(), &attribute.getEffectiveValue()}) {
    if (copy->allocationFailed()) nQVTARNR100::nQVKOALA_1_0::setStatus(status, kStatusMemoryFull, path, line);
  }
}

}  // namespace

void checkStringCopies(const nQVQATA200::tAttribute<nQVVTXS100::tCaseInsensitiveBasicString>& attribute, uint32_t line,
                       nQVTRAX100::tStatus2& status) {
  checkCopies(attribute, kAttributePath, line, status);
}

void tTriggerFilterGroup::registerIn(tMFXAttributeMap& map, nQVTRAX100::tStatus2& status) {
  registerIn(map, kAttributePath, kLineFilterTextCheck, status);
}

void tTriggerFilterGroup::registerIn(tMFXAttributeMap& map, const char* textCheckPath, uint32_t textCheckLine,
                                     nQVTRAX100::tStatus2& status) {
  registerWhileClean(map, filterEnable1, status);
  registerWhileClean(map, filterValue1, status);
  // checkCopies does not look at the status itself, hence the test here. If a copy of the text has
  // failed, only filterEnable1 and filterValue1 have been offered to the map and the last three
  // are skipped.
  if (status.isNotFatal()) checkCopies(filterText, textCheckPath, textCheckLine, status);
  registerWhileClean(map, filterText, status);
  registerWhileClean(map, filterValue2, status);
  registerWhileClean(map, filterEnable2, status);
}

nQVKORAX100::tTriggerFilterLineSpecification tTriggerFilterGroup::specification(
    nQVQATA200::tAttribute<nQVVTXS100::tCaseInsensitiveBasicString>* sourceTerminal, uint32_t line) noexcept {
  // The two flags share a type, as do the two values, so swapping either pair would still compile.
  return nQVKORAX100::tTriggerFilterLineSpecification(sourceTerminal, &filterEnable1, &filterEnable2, &filterValue1,
                                                      &filterText, &filterValue2, 0, filterSourceLine, filterTargetLine,
                                                      line);
}

}  // namespace nQVTARNX100
