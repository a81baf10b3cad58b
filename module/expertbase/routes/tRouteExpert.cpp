#include "module/expertbase/routes/tRouteExpert.h"

#include "module/runtime/constants/nameConstants.h"
#include "module/runtime/status/setStatus.h"

namespace nQVTARNX100 {

using nQVTARNR100::nQVKOALA_1_0::setBareCode;
using nQVTRAX100::tStatus2;

const nQVHUXO100::tGUID& deviceOrNull(const nQVHUXO100::tGUID* device) {
  static const nQVHUXO100::tGUID kNull;
  return device != nullptr ? *device : kNull;
}

void tRouteExpert::initialize(const void* /*unused*/, nQVSWERVE000::iRoutingFactory& factory,
                              nQVSWERVE000::iTerminalUtilities* utilities, const nQVHUXO100::tGUID* device,
                              tStatus2& status) {
  if (status.isFatal()) return;
  mDevice = device;
  mTerminalUtilities = utilities;
  factory.createRouteSpecifier(mRouteSpecifier, status);
  if (status.isNotFatal() && mRouteSpecifier) mRouteSpecifier->setDefaultDevice(deviceOrNull(mDevice), status);
  mSourceDirty = 1;
}

void tRouteExpert::compileRoute(const tTerminalName& source, const tTerminalName& destination, uint32_t modifiers,
                                const nQVSTL100::tString& group, tStatus2& status) {
  if (source.allocationFailed() || destination.allocationFailed()) {
    setBareCode(status, nQVTARNR100::kStatusMemoryFull);
  }
  if (status.isFatal() || !mRouteSpecifier) return;
  nQVSWERVE000::iRouteSpecifierImpl& r = *mRouteSpecifier;
  r.setSource(source, status);
  if (status.isFatal()) return;
  mSourceDirty = 1;
  r.setDestination(destination, status);
  if (status.isNotFatal()) r.setPassthroughTerminalGroupName(group, status);
  if (status.isNotFatal()) r.setSignalModifiers(modifiers, status);
  if (status.isNotFatal()) r.setErrorOnIdenticalTerminals(1, status);
  if (status.isNotFatal()) r.compile(status);
}

void tRouteExpert::compileMultiDestinationRoute(const tTerminalName& source, const tTerminalList& destinations,
                                                uint32_t modifiers, const nQVSTL100::tString& group, tStatus2& status) {
  if (source.allocationFailed() || anyAllocationFailed(destinations)) {
    setBareCode(status, nQVTARNR100::kStatusMemoryFull);
  }
  if (status.isFatal() || !mRouteSpecifier) return;
  nQVSWERVE000::iRouteSpecifierImpl& r = *mRouteSpecifier;
  r.setSource(source, status);
  if (status.isFatal()) return;
  mSourceDirty = 1;
  r.setDestinations(destinations, status);
  if (status.isNotFatal()) r.setPassthroughTerminalGroupName(group, status);
  if (status.isNotFatal()) r.setSignalModifiers(modifiers, status);
  if (status.isNotFatal()) r.setErrorOnIdenticalTerminals(1, status);
  if (status.isNotFatal()) r.compile(status);
}

void tRouteExpert::compileMultiDestinationRouteNoGroup(const tTerminalName& source, const tTerminalList& destinations,
                                                       uint32_t modifiers, tStatus2& status) {
  compileMultiDestinationRoute(source, destinations, modifiers, knEmpty, status);
}

void tRouteExpert::compileRouteNoGroup(const tTerminalName& source, const tTerminalName& destination,
                                       uint32_t modifiers, tStatus2& status) {
  compileRoute(source, destination, modifiers, knEmpty, status);
}

void tRouteExpert::_addRouteOperation(bool commit, tControlOperationList& list, tStatus2& status) {
  if (status.isFatal() || !mRouteSpecifier) return;
  if (mRouteSpecifier->expectsControlOperations(status) == 0) return;
  nQVOBLA100::tControlOperation op = commit ? mRouteSpecifier->getCommitControlOperation(status)
                                            : mRouteSpecifier->getUncommitControlOperation(status);
  if (status.isFatal()) op = nQVSWERVE000::kNoControlOperation;
  list.add(op, status);
}

void tRouteExpert::addCommitControlOperations(tControlOperationList& list, tStatus2& status) {
  _addRouteOperation(true, list, status);
}

void tRouteExpert::addUncommitControlOperations(tControlOperationList& list, tStatus2& status) {
  _addRouteOperation(false, list, status);
}

}  // namespace nQVTARNX100
