#include "module/expertbase/routing/tNullRoutingFactory.h"

#include "module/runtime/status/setStatus.h"

namespace nQVSWERVE000 {

namespace {

using nQVTRAX100::tStatus2;

// A new null object from the platform allocator; null (with the allocator's
// code in the status) when it fails or when the status holds an error.
template <class tImpl, class tInterface>
void createNull(tOwningPointer<tInterface>& out, tStatus2& status) {
  if (status.isFatal()) {
    out.reset();
    return;
  }
  int32_t code = 0;
  void* p = nQVKEVA100::_memNewUsingCRT(sizeof(tImpl), 0, &code);
  if (p == nullptr) {
    nQVTARNR100::nQVKOALA_1_0::setBareCode(status, code);
    out.reset();
    return;
  }
  out.reset(::new (p) tImpl());
}

}  // namespace

void tNullRoutingFactory::createRouteSpecifier(tOwningPointer<iRouteSpecifierImpl>& out, tStatus2& status) {
  createNull<nInternal::tNullRouteSpecifierImpl>(out, status);
}
void tNullRoutingFactory::createTerminalOperationSpecifier(tOwningPointer<iTerminalOperationSpecifierImpl>& out,
                                                           tStatus2& status) {
  createNull<nInternal::tNullTerminalOperationSpecifierImpl>(out, status);
}
void tNullRoutingFactory::createTerminalUtilities(tOwningPointer<iTerminalUtilities>& out,
                                                  const nQVSTL100::tWString& /*hostName*/, tStatus2& status) {
  createTerminalUtilities(out, status);
}
void tNullRoutingFactory::createTerminalUtilities(tOwningPointer<iTerminalUtilities>& out, tStatus2& status) {
  createNull<nInternal::tNullTerminalUtilitiesImpl>(out, status);
}

}  // namespace nQVSWERVE000
