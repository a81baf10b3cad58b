#include "module/expertbase/routes/tOutputRouteExpert.h"

#include "module/runtime/constants/nameConstants.h"
#include "module/runtime/status/setStatus.h"

namespace nQVTARNX100 {

using nQVTARNR100::nQVKOALA_1_0::setBareCode;
using nQVTRAX100::tStatus2;

QV_REGISTER_CLASS(tOutputRouteExpert, "nQVTARNX100::tOutputRouteExpert", QV_MODULE_BASES(), QV_PLATFORM_BASES());

void tOutputRouteExpert::initialize(const void* unused, nQVSWERVE000::iRoutingFactory& factory,
                                    nQVSWERVE000::iTerminalUtilities* utilities, const nQVHUXO100::tGUID* device,
                                    uint32_t terminalListAttributeID, tMFXAttributeMap& map, tStatus2& status) {
  if (status.isFatal()) return;
  tRouteExpert::initialize(unused, factory, utilities, device, status);
  if (status.isFatal()) return;
  mTerminals.setID(terminalListAttributeID);
  checkTerminalListCopy(mTerminals.getDefaultValue(), status);
  checkTerminalListCopy(mTerminals.getRequestedValue(), status);
  checkTerminalListCopy(mTerminals.getEffectiveValue(), status);
  map.registerAttribute(&mTerminals, status);
  if (status.isFatal() || !mRouteSpecifier) return;
  mRouteSpecifier->attachAttributeToDestination(static_cast<int32_t>(terminalListAttributeID), status);
  factory.createTerminalOperationSpecifier(mTerminalOperation, status);
  if (status.isFatal() || !mTerminalOperation) return;
  mTerminalOperation->setDefaultDevice(deviceOrNull(mDevice), status);
  if (status.isNotFatal()) mTerminalOperation->setWhatToDo(0, status);
}

void tOutputRouteExpert::compileExport(const tTerminalName& source, uint32_t modifiers, tStatus2& status,
                                       const tTerminalName* operationTerminal) {
  if (source.allocationFailed()) setBareCode(status, nQVTARNR100::kStatusMemoryFull);
  if (status.isFatal()) return;
  mTerminals._invokeRetrievalStrategy(status);
  tTerminalList all;
  tTerminalList routed;
  bool operationSet = false;
  const nQVHUXO100::tGUID& device = deviceOrNull(mDevice);
  for (const tTerminalName& name : mTerminals.getEffectiveValue()) {
    if (name.empty()) continue;
    tTerminalName qualified;
    if (mTerminalUtilities != nullptr) mTerminalUtilities->qualifyTerminalName(name, device, qualified, status);
    if (!all.push_back(qualified)) setBareCode(status, nQVTARNR100::kStatusMemoryFull);
    if (operationTerminal != nullptr && mTerminalUtilities != nullptr &&
        mTerminalUtilities->isSameTerminal(name, *operationTerminal, device, status) != 0) {
      if (status.isNotFatal() && mTerminalOperation) mTerminalOperation->setTerminal(*operationTerminal, status);
      operationSet = true;
    } else if (!routed.push_back(qualified)) {
      setBareCode(status, nQVTARNR100::kStatusMemoryFull);
    }
  }
  if (status.isNotFatal()) updateValue(mTerminals, all, status);
  if (mTerminalOperation && status.isNotFatal()) {
    if (operationSet) {
      mTerminalOperation->compile(status);
    } else {
      mTerminalOperation->release(status);
    }
  }
  compileMultiDestinationRoute(source, routed, modifiers, knEmpty, status);
}

void tOutputRouteExpert::releaseExport(tStatus2& status) {
  if (status.isFatal()) return;
  if (mRouteSpecifier) mRouteSpecifier->release(status);
  if (mTerminalOperation && status.isNotFatal()) mTerminalOperation->release(status);
  if (status.isFatal() || !terminalListsDiffer(mTerminals.getEffectiveValue(), mTerminals.getRequestedValue())) return;
  tTerminalList requested = mTerminals.getRequestedValue();
  if (anyAllocationFailed(requested)) {
    setBareCode(status, nQVTARNR100::kStatusMemoryFull);
    return;
  }
  updateValue(mTerminals, requested, status);
}

void tOutputRouteExpert::_addTerminalOperation(bool commit, tControlOperationList& list, tStatus2& status) {
  if (!mTerminalOperation) return;
  nQVSWERVE000::iTerminalOperationSpecifierImpl& op = *mTerminalOperation;
  const uint32_t expects =
      commit ? op.expectsCommitControlOperation(status) : op.expectsUncommitControlOperation(status);
  if (expects == 0) return;
  nQVOBLA100::tControlOperation operation =
      commit ? op.getCommitControlOperation(status) : op.getUncommitControlOperation(status);
  if (status.isFatal()) operation = nQVSWERVE000::kNoControlOperation;
  list.add(operation, status);
}

void tOutputRouteExpert::addCommitControlOperations(tControlOperationList& list, tStatus2& status) {
  _addTerminalOperation(true, list, status);
  if (status.isNotFatal()) _addRouteOperation(true, list, status);
}

void tOutputRouteExpert::addUncommitControlOperations(tControlOperationList& list, tStatus2& status) {
  _addTerminalOperation(false, list, status);
  if (status.isNotFatal()) _addRouteOperation(false, list, status);
}

}  // namespace nQVTARNX100
