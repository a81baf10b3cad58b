#include "module/expertbase/routing/tROVATerminalOperationSpecifierImpl.h"

#include "module/expertbase/routing/routingSourcePaths.h"
#include "module/runtime/status/setStatus.h"

namespace nQVSWERVE000::nInternal {

using nQVHUXO100::tGUID;
using nQVTRAX100::tStatus2;
template <class T>
using tVector = nQVSTL100::tVector<T>;

inline constexpr int32_t kStatusBadOperation = nQVTARNR100::kStatusBadArgument;

// The lines the reports of this file carry.
inline constexpr uint32_t kLineOperationUnknown = 34;

void tROVATerminalOperationSpecifierImpl::setWhatToDo(const uint32_t& operation, tStatus2& status) {
  nQVROVA230::tTerminalOperationFlavor flavor = nQVROVA230::kTerminalOperationFlavorNone;
  if (operation <= 3) {
    flavor = static_cast<nQVROVA230::tTerminalOperationFlavor>(operation);
  } else {
    nQVTARNR100::nQVKOALA_1_0::setStatus(status, kStatusBadOperation, nSourcePaths::kROVATerminalOperationSpecifierImpl,
                                         kLineOperationUnknown);
  }
  // Made in every case; with the refused value the status holds an error and
  // the library does nothing.
  mSpecifier.setWhatToDo(flavor, status);
}
void tROVATerminalOperationSpecifierImpl::setDefaultDevice(const tGUID& device, tStatus2& status) {
  mSpecifier.setDefaultDevice(device, status);
}
void tROVATerminalOperationSpecifierImpl::setDefaultDevice(const tWide& device, tStatus2& status) {
  mSpecifier.setDefaultDevice(device, status);
}
void tROVATerminalOperationSpecifierImpl::setTerminal(const tGUID& device, const tNarrow& terminal, tStatus2& status) {
  mSpecifier.setTerminal(device, terminal, status);
}
void tROVATerminalOperationSpecifierImpl::setTerminal(const tWide& terminal, tStatus2& status) {
  mSpecifier.setTerminal(terminal, status);
}
void tROVATerminalOperationSpecifierImpl::setTerminal(const tNarrow& terminal, tStatus2& status) {
  mSpecifier.setTerminal(terminal, status);
}
void tROVATerminalOperationSpecifierImpl::setTerminals(const tVector<tGUID>& devices, const tVector<tNarrow>& terminals,
                                                       tStatus2& status) {
  mSpecifier.setTerminals(devices, terminals, status);
}
void tROVATerminalOperationSpecifierImpl::setTerminals(const tVector<tWide>& terminals, tStatus2& status) {
  mSpecifier.setTerminals(terminals, status);
}
void tROVATerminalOperationSpecifierImpl::setTerminals(const tVector<tNarrow>& terminals, tStatus2& status) {
  mSpecifier.setTerminals(terminals, status);
}
void tROVATerminalOperationSpecifierImpl::setErrorOnReservationFailure(uint32_t error, tStatus2& status) {
  mSpecifier.setErrorOnReservationFailure(error, status);
}
void tROVATerminalOperationSpecifierImpl::compile(tStatus2& status) { mSpecifier.compile(status); }
uint32_t tROVATerminalOperationSpecifierImpl::expectsCommitControlOperation(tStatus2& status) {
  return mSpecifier.expectsCommitControlOperation(status);
}
uint32_t tROVATerminalOperationSpecifierImpl::expectsUncommitControlOperation(tStatus2& status) {
  return mSpecifier.expectsUncommitControlOperation(status);
}
nQVOBLA100::tControlOperation tROVATerminalOperationSpecifierImpl::getCommitControlOperation(tStatus2& status) {
  return mSpecifier.getCommitControlOperation(status);
}
nQVOBLA100::tControlOperation tROVATerminalOperationSpecifierImpl::getUncommitControlOperation(tStatus2& status) {
  return mSpecifier.getUncommitControlOperation(status);
}
void tROVATerminalOperationSpecifierImpl::release(tStatus2& status) { mSpecifier.release(status); }

}  // namespace nQVSWERVE000::nInternal
