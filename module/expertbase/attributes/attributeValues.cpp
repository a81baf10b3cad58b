/*
 * Stores a string in an attribute's effective copy in place and reports a failed copy at the line
 * the caller passes.
 */
#include "module/expertbase/attributes/attributeValues.h"

#include "module/expertbase/sourcePaths.h"

namespace nQVTARNX100 {

void setEffectiveString(nQVQATA200::tAttribute<nQVVTXS100::tCaseInsensitiveBasicString>& attribute,
                        const nQVVTXS100::tCaseInsensitiveBasicString& value, uint32_t line,
                        nQVTRAX100::tStatus2& status) {
  nQVVTXS100::tCaseInsensitiveBasicString& effective = attribute._effectiveCopy();
  if (&effective == &value) return;
  // Cleared first, so the test below speaks of this assignment and not of an earlier one.
  effective.clearAllocationFailed();
  effective.assign(value.data(), value.size());
  if (effective.allocationFailed()) {
    nQVTARNR100::nQVKOALA_1_0::setStatus(status, nQVTARNR100::kStatusMemoryFull, kAttributePath, line);
  }
}

}  // namespace nQVTARNX100
