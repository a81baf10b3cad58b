#include "module/expertbase/toolbox/expertToolbox.h"

#include "module/runtime/constants/nameConstants.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/tStatus.h"
#include "module/runtime/strings/nString.h"

namespace nQVTARNX100 {

void toWideString(const nQVSTL100::tString& source, nQVSTL100::tWString& out, nQVTRAX100::tStatus2& status) {
  nQVBRISK000::runWithStatusRecord(status, [&](nQVBRISK000::tStatus& local) {
    ::nQVKOALA_1_0::nString::bytesToWide(source.data(), source.size(), out, local);
  });
}

uint32_t lookupTerminalNumber(const nQVSTL100::tWString& terminalName, nQVROVA220::iTerminalUtilities* utilities,
                              const nQVHUXO100::tGUID& defaultDevice, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return 0;
  if (utilities == nullptr) {
    nQVTARNR100::nQVKOALA_1_0::setBareCode(status, -50004);
    return 0;
  }
  nQVHUXO100::tGUID device;
  nQVSTL100::tString terminal;
  utilities->decomposeTerminalName(terminalName, defaultDevice, device, terminal, status);
  if (status.isFatal()) return 0;
  const nQVROVA220::tTerminalIdentifier id = utilities->getTerminalIdentifier(device, terminal, status);
  return utilities->getTerminalProperty(device, id.terminal, knFilterableUserTerminal, status);
}

}  // namespace nQVTARNX100
