#include "module/expertbase/routes/routeAttributes.h"

#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/sourcePaths.h"
#include "module/runtime/status/setStatus.h"

namespace nQVTARNX100 {

using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTRAX100::tStatus2;

namespace {
using nQVTARNR100::kStatusMemoryFull;
constexpr uint32_t kLineStringStorage = 445;
constexpr uint32_t kLineListElement = 513;
constexpr uint32_t kLineListStorage = 515;
}  // namespace

void checkTerminalCopies(const tTerminalAttribute& attribute, tStatus2& status) {
  for (const tTerminalName* copy :
       {&attribute.getDefaultValue(), &attribute.getRequestedValue(), &attribute.getEffectiveValue()}) {
    if (copy->allocationFailed()) setStatus(status, kStatusMemoryFull, kAttributePath, kLineStringStorage);
  }
}

void checkTerminalListCopy(const tTerminalList& copy, tStatus2& status) {
  for (const tTerminalName& name : copy) {
    if (name.allocationFailed()) setStatus(status, kStatusMemoryFull, kAttributePath, kLineListElement);
  }
  if (copy.allocationFailed()) setStatus(status, kStatusMemoryFull, kAttributePath, kLineListStorage);
}

bool terminalListsDiffer(const tTerminalList& a, const tTerminalList& b) {
  if (a.size() != b.size()) return true;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].compare(b[i]) != 0) return true;
  }
  return false;
}

bool anyAllocationFailed(const tTerminalList& list) {
  if (list.allocationFailed()) return true;
  for (const tTerminalName& name : list) {
    if (name.allocationFailed()) return true;
  }
  return false;
}

uint32_t updateValue(tTerminalListAttribute& attribute, tTerminalList& list, tStatus2& status) {
  if (!terminalListsDiffer(list, attribute.getEffectiveValue())) return 0;
  swapEffectiveValue(attribute, list);
  checkTerminalListCopy(attribute.getEffectiveValue(), status);
  return 1;
}

}  // namespace nQVTARNX100
