#include "module/expertbase/triggers/tAPFIAnalogTriggerSubExpert.h"

#include "module/expertbase/routing/iRoutingFactory.h"
#include "module/expertbase/triggers/triggerSourcePaths.h"
#include "module/runtime/constants/nameConstants.h"
#include "module/runtime/status/setStatus.h"

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::nQVKOALA_1_0::setStatus;

// A source that is neither of the comparator's dedicated terminals.
constexpr int32_t kStatusNotADedicatedTerminal = nQVTARNR100::kStatusInternalError;

// The lines the reports of this file carry.
constexpr uint32_t kLineNotADedicatedTerminal = 57;

}  // namespace

void tAPFIAnalogTriggerSubExpert::selectSource(const nQVVTXS100::tCaseInsensitiveBasicString& source,
                                               iTriggerAttributeDescriptionSetter& /*trigger*/,
                                               nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (terminalUtilities == nullptr || device == nullptr) {
    setStatus(status, nQVTARNR100::kStatusNullObject, kAPFIAnalogTriggerSubExpertPath, __LINE__);
    return;
  }
  // The names compared with are copies: one that could not be made would
  // match nothing and pass for a source that is no dedicated terminal.
  const nQVVTXS100::tCaseInsensitiveBasicString apfi0(kwAPFI0);
  const nQVVTXS100::tCaseInsensitiveBasicString apfi1(kwAPFI1);
  if (apfi0.allocationFailed() || apfi1.allocationFailed()) {
    setStatus(status, nQVTARNR100::kStatusMemoryFull, kAPFIAnalogTriggerSubExpertPath, __LINE__);
    return;
  }
  if (terminalUtilities->isSameTerminal(source, apfi0, *device, status) != 0) {
    selection = kAPFI0Input;
    return;
  }
  if (terminalUtilities->isSameTerminal(source, apfi1, *device, status) != 0) {
    selection = kAPFI1Input;
    return;
  }
  setStatus(status, kStatusNotADedicatedTerminal, kAPFIAnalogTriggerSubExpertPath, kLineNotADedicatedTerminal);
}

}  // namespace nQVTARNX100

QV_REGISTER_CLASS(nQVTARNX100::tAPFIAnalogTriggerSubExpert, "nQVTARNX100::tAPFIAnalogTriggerSubExpert",
                  QV_MODULE_BASES(nQVTARNX100::iChipAnalogTriggerSubExpert), QV_PLATFORM_BASES());
