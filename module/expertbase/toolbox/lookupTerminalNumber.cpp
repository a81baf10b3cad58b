/*
 * Asks one routing property of a terminal, through either of two unrelated utilities interfaces
 * that offer the same calls. Both overloads forward to one template, so the steps and their error
 * handling stay identical.
 */
#include "module/expertbase/toolbox/lookupTerminalNumber.h"

#include "module/expertbase/toolbox/expertToolbox.h"
#include "module/runtime/constants/nameConstants.h"
#include "module/runtime/status/setStatus.h"

namespace nQVTARNX100 {
namespace {

// The same three steps over the routing library's terminal utilities and
// over the routing facade's.
template <class tUtilities, class tName>
uint32_t lookupThrough(const tName& terminalName, tUtilities* utilities, const nQVHUXO100::tGUID& defaultDevice,
                       nQVTRAX100::tStatus2& status) {
  // Tested before the null check, so an earlier error is not replaced by the null-object code.
  if (status.isFatal()) return 0;
  if (utilities == nullptr) {
    nQVTARNR100::nQVKOALA_1_0::setBareCode(status, nQVTARNR100::kStatusNullObject);
    return 0;
  }
  nQVHUXO100::tGUID device;
  nQVSTL100::tString terminal;
  utilities->decomposeTerminalName(terminalName, defaultDevice, device, terminal, status);
  // The device and terminal are filled by the decomposition, so they must not be used when it
  // fails.
  if (status.isFatal()) return 0;
  const nQVROVA220::tTerminalIdentifier identifier = utilities->getTerminalIdentifier(device, terminal, status);
  // This call receives whatever status the identifier lookup left, and its result is returned as
  // it stands.
  return utilities->getTerminalProperty(device, identifier.terminal, knFilterableUserTerminal, status);
}

}  // namespace

uint32_t lookupTerminalNumber(const nQVVTXS100::tCaseInsensitiveBasicString& terminalName,
                              nQVSWERVE000::iTerminalUtilities* utilities, const nQVHUXO100::tGUID& defaultDevice,
                              nQVTRAX100::tStatus2& status) {
  return lookupThrough(terminalName, utilities, defaultDevice, status);
}

uint32_t lookupTerminalNumber(const nQVSTL100::tWString& terminalName, nQVROVA220::iTerminalUtilities* utilities,
                              const nQVHUXO100::tGUID& defaultDevice, nQVTRAX100::tStatus2& status) {
  return lookupThrough(terminalName, utilities, defaultDevice, status);
}

}  // namespace nQVTARNX100
