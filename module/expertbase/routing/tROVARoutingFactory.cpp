#include "module/expertbase/routing/tROVARoutingFactory.h"

#include "module/expertbase/routing/routingSourcePaths.h"
#include "module/expertbase/routing/tROVARouteSpecifierImpl.h"
#include "module/expertbase/routing/tROVATerminalOperationSpecifierImpl.h"
#include "module/expertbase/routing/tROVATerminalUtilitiesImpl.h"
#include "module/runtime/registration/brokerClass.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/tStatus.h"
#include "module/runtime/strings/nString.h"

namespace nQVSWERVE000 {

namespace {

using nQVTARNR100::nQVKOALA_1_0::setBareCode;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTRAX100::tStatus2;

inline constexpr int32_t kStatusNoManager = nQVTARNR100::kStatusNullObject;

// Storage for one object from the platform allocator; its failure lands in
// the status as a bare code.
template <class T>
void* allocateFor(tStatus2& status) {
  int32_t code = 0;
  void* p = nQVKEVA100::_memNewUsingCRT(sizeof(T), 0, &code);
  if (p == nullptr) setBareCode(status, code);
  return p;
}

// Builds a specifier on the manager; a failed build is deleted, never handed out.
template <class tImpl, class tInterface>
void createSpecifier(nQVROVA220::iPrimitiveSettingsManager* manager, uint32_t line, tOwningPointer<tInterface>& out,
                     tStatus2& status) {
  if (status.isFatal()) {
    out.reset();
    return;
  }
  if (manager == nullptr) {
    setStatus(status, kStatusNoManager, nSourcePaths::kROVARoutingFactory, line);
    out.reset();
    return;
  }
  void* p = allocateFor<tImpl>(status);
  if (p == nullptr) {
    out.reset();
    return;
  }
  tImpl* impl = ::new (p) tImpl(*manager, status);
  if (status.isFatal()) {
    delete impl;
    out.reset();
    return;
  }
  out.reset(impl);
}

}  // namespace

tROVARoutingFactory::tROVARoutingFactory(nQVHUXO100::tObject* settingsManager, tStatus2& status) {
  if (status.isFatal()) return;
  mManager = nQVTARNR100::tokenCast<nQVROVA220::iPrimitiveSettingsManager>(settingsManager, status);
}

void tROVARoutingFactory::createRouteSpecifier(tOwningPointer<iRouteSpecifierImpl>& out, tStatus2& status) {
  createSpecifier<nInternal::tROVARouteSpecifierImpl>(mManager, 70, out, status);
}

void tROVARoutingFactory::createTerminalOperationSpecifier(tOwningPointer<iTerminalOperationSpecifierImpl>& out,
                                                           tStatus2& status) {
  createSpecifier<nInternal::tROVATerminalOperationSpecifierImpl>(mManager, 87, out, status);
}

void tROVARoutingFactory::createTerminalUtilities(tOwningPointer<iTerminalUtilities>& out,
                                                  const nQVSTL100::tWString& hostName, tStatus2& status) {
  if (status.isFatal()) {
    out.reset();
    return;
  }
  bool local = false;
  nQVBRISK000::runWithStatusRecord(status, [&](nQVBRISK000::tStatus& record) {
    local = nQVKOALA_1_0::nString::isLocalHost(hostName.c_str(), record);
  });
  void* p = allocateFor<nInternal::tROVATerminalUtilitiesImpl>(status);
  if (p == nullptr) {
    out.reset();
    return;
  }
  auto* impl = ::new (p) nInternal::tROVATerminalUtilitiesImpl();
  impl->create(local ? 0 : 1, hostName, status);
  if (status.isFatal()) {
    delete impl;
    out.reset();
    return;
  }
  out.reset(impl);
}

void tROVARoutingFactory::createTerminalUtilities(tOwningPointer<iTerminalUtilities>& out, tStatus2& status) {
  if (status.isFatal()) {
    out.reset();
    return;
  }
  nQVSTL100::tWString host;
  if (mManager != nullptr && mManager->isRuntimeRemote(status) != 0) {
    mManager->getRuntimeHostName(host, status);
  }
  createTerminalUtilities(out, host, status);
}

}  // namespace nQVSWERVE000
