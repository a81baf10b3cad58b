// The attributes of one trigger filter line and the two ends of the
// filtered route: where the trigger's source and the trigger terminal sit
// on the timing ASIC's filter-line fabric.  The timing experts read them
// when they hand the trigger's filter-line specification to the fabric's
// manager; what the five attributes mean is the timing-ASIC library's.
#pragma once

#include "module/expertbase/attributemap/tMFXAttributeMap.h"
#include "platform/korau/filterLines.h"
#include "platform/vtxfu/qata/tAttribute.h"

namespace nQVTARNX100 {

// One end of a filtered route: a device and the line of a terminal on the
// timing ASIC's filter-line fabric.  The timing experts use it for the
// sample-clock source as well.
using tFilterLine = nQVKORAX100::tFilterLineEnd;

// The identifiers of a group, in field order: the first enable flag, the
// first value, the text, the second value, the second enable flag.
struct tFilterGroupIDs {
  uint32_t enable1;
  uint32_t value1;
  uint32_t text;
  uint32_t value2;
  uint32_t enable2;
};
// A group whose identifiers follow one another from first.
constexpr tFilterGroupIDs filterGroupFrom(uint32_t first) noexcept {
  return {first, first + 1, first + 2, first + 3, first + 4};
}

struct tTriggerFilterGroup {
  explicit tTriggerFilterGroup(const tFilterGroupIDs& ids) noexcept
      : filterEnable1(ids.enable1),
        filterValue1(ids.value1),
        filterText(ids.text),
        filterValue2(ids.value2),
        filterEnable2(ids.enable2) {}
  tTriggerFilterGroup(const tTriggerFilterGroup&) = delete;
  tTriggerFilterGroup& operator=(const tTriggerFilterGroup&) = delete;

  // Registers the five attributes in field order, each only while the
  // status holds no error; the text's copies are checked before it is, and
  // one that failed is -50352 at the attribute header's line 445, or at the
  // path and line given.
  void registerIn(tMFXAttributeMap& map, nQVTRAX100::tStatus2& status);
  void registerIn(tMFXAttributeMap& map, const char* textCheckPath, uint32_t textCheckLine,
                  nQVTRAX100::tStatus2& status);

  // The group's specification for the filter-line manager: the source
  // terminal (null for none), the attributes in the order the library reads
  // them (both flags, then the values and the text), both ends and the line.
  nQVKORAX100::tTriggerFilterLineSpecification specification(
      nQVQATA200::tAttribute<nQVVTXS100::tCaseInsensitiveBasicString>* sourceTerminal, uint32_t line) noexcept;

  nQVQATA200::tAttribute<uint32_t> filterEnable1;
  nQVQATA200::tAttribute<double> filterValue1;
  nQVQATA200::tAttribute<nQVVTXS100::tCaseInsensitiveBasicString> filterText;
  nQVQATA200::tAttribute<double> filterValue2;
  nQVQATA200::tAttribute<uint32_t> filterEnable2;
  tFilterLine filterSourceLine;
  tFilterLine filterTargetLine;
};

// Registers an attribute while the status holds no error.
inline void registerWhileClean(tMFXAttributeMap& map, nQVQATA200::tAttributeBase& attribute,
                               nQVTRAX100::tStatus2& status) {
  if (status.isNotFatal()) map.registerAttribute(&attribute, status);
}
// -50352 at the attribute header's line for each copy of a wide-string
// attribute whose storage failed (only the first report sticks).
void checkStringCopies(const nQVQATA200::tAttribute<nQVVTXS100::tCaseInsensitiveBasicString>& attribute, uint32_t line,
                       nQVTRAX100::tStatus2& status);

}  // namespace nQVTARNX100
