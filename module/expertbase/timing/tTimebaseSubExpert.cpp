/*
 * Keeps what a timebase sub-expert works with and matches a terminal name against the capability
 * record's list of timebase names. A lookup made before initialize finds null pointers and answers
 * 0, the same value as for a terminal that names no timebase.
 */
#include "module/expertbase/timing/tTimebaseSubExpert.h"

#include "module/expertbase/routing/iRoutingFactory.h"
#include "module/expertbase/sourcePaths.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"

namespace nQVTARNX100 {

void tTimebaseSubExpert::initialize(nQVQATA200::iTaskFacade* /*taskFacade*/,
                                    nQVSWERVE000::iRoutingFactory* /*routingFactory*/,
                                    nQVSWERVE000::iTerminalUtilities* terminalUtilities,
                                    const nQVHUXO100::tGUID* device, const nQVTARNRLP100::tTimebaseCaps* timebaseCaps,
                                    tMFXAttributeMap& /*attributeMap*/, nQVTRAX100::tStatus2& /*status*/) {
  // Only the pointers are kept, so the terminal utilities, the device and the capability record
  // have to outlive this object.
  mTerminalUtilities = terminalUtilities;
  mDevice = device;
  mTimebaseCaps = timebaseCaps;
}

uint32_t tTimebaseSubExpert::timebaseDivisorForTerminal(const nQVVTXS100::tCaseInsensitiveBasicString& terminal,
                                                        nQVTRAX100::tStatus2& status) const {
  if (status.isFatal() || mTimebaseCaps == nullptr || mTerminalUtilities == nullptr || mDevice == nullptr) return 0;
  const uint32_t* divisors = mTimebaseCaps->timebaseDivisors;
  const char16_t* const* names = mTimebaseCaps->timebaseNames;
  if (divisors == nullptr || names == nullptr) return 0;
  // Names and divisors are parallel arrays that end at a null name or a zero divisor, whichever
  // comes first, which leaves 0 free to mean no match. With names A, B and divisors 1, 5, a
  // terminal that is B yields 5.
  for (size_t i = 0; names[i] != nullptr && divisors[i] != 0; ++i) {
    const nQVVTXS100::tCaseInsensitiveBasicString name(names[i]);
    // A failed copy would compare as the empty name and hide a match.
    if (name.allocationFailed()) {
      nQVTARNR100::nQVKOALA_1_0::setStatus(status, nQVTARNR100::kStatusMemoryFull, kFixedFreqTimebaseSubExpertPath,
                                           __LINE__);
      return 0;
    }
    if (mTerminalUtilities->isSameTerminal(terminal, name, *mDevice, status) != 0 && status.isNotFatal()) {
      return divisors[i];
    }
    if (status.isFatal()) return 0;
  }
  return 0;
}

}  // namespace nQVTARNX100

QV_REGISTER_ABSTRACT_CLASS(nQVTARNX100::tTimebaseSubExpert, "nQVTARNX100::tTimebaseSubExpert", QV_MODULE_BASES(),
                           QV_PLATFORM_BASES());
