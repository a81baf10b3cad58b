#include "module/expertbase/routing/tROVATerminalUtilitiesImpl.h"

namespace nQVSWERVE000::nInternal {

using nQVHUXO100::tGUID;
using nQVTRAX100::tStatus2;

tROVATerminalUtilitiesImpl::~tROVATerminalUtilitiesImpl() {
  if (mUtilities != nullptr) {
    tStatus2 scratch;  // errors of the hand-back are dropped
    nQVROVA220::tTerminalUtilitiesFactory::destroyTerminalUtilities(mUtilities, scratch);
    mUtilities = nullptr;
  }
}

void tROVATerminalUtilitiesImpl::create(uint32_t remote, const nQVSTL100::tWString& hostName, tStatus2& status) {
  mUtilities = nQVROVA220::tTerminalUtilitiesFactory::createTerminalUtilities(remote, hostName, status);
}

// A utilities object the library did not give answers as the null one does.
#define QV_FORWARD_OR(value) \
  if (status.isFatal() || mUtilities == nullptr) return value

tWide& tROVATerminalUtilitiesImpl::composeTerminalName(const tGUID& device, const tNarrow& terminal, tWide& out,
                                                       tStatus2& status) {
  QV_FORWARD_OR(out);
  return mUtilities->composeTerminalName(device, terminal, out, status);
}
tWide& tROVATerminalUtilitiesImpl::qualifyTerminalName(const tWide& terminal, const tGUID& device, tWide& out,
                                                       tStatus2& status) {
  QV_FORWARD_OR(out);
  return mUtilities->qualifyTerminalName(terminal, device, out, status);
}
void tROVATerminalUtilitiesImpl::decomposeTerminalName(const tWide& fullName, const tGUID& defaultDevice,
                                                       tGUID& deviceOut, tNarrow& terminalOut, tStatus2& status) {
  QV_FORWARD_OR();
  mUtilities->decomposeTerminalName(fullName, defaultDevice, deviceOut, terminalOut, status);
}
void tROVATerminalUtilitiesImpl::decomposeTerminalName(const tWide& fullName, tGUID& deviceOut, tNarrow& terminalOut,
                                                       tStatus2& status) {
  QV_FORWARD_OR();
  mUtilities->decomposeTerminalName(fullName, deviceOut, terminalOut, status);
}
uint32_t tROVATerminalUtilitiesImpl::isSameTerminal(const tWide& a, const tWide& b, const tGUID& device,
                                                    tStatus2& status) {
  QV_FORWARD_OR(0);
  return mUtilities->isSameTerminal(a, b, device, status);
}
tWide& tROVATerminalUtilitiesImpl::localizeTerminalName(const tWide& terminal, const tGUID& device, tWide& out,
                                                        uint32_t flags, tStatus2& status) {
  QV_FORWARD_OR(out);
  return mUtilities->localizeTerminalName(terminal, device, out, flags, status);
}
tWide& tROVATerminalUtilitiesImpl::canonicalizeTerminalName(const tWide& terminal, const tGUID& device, tWide& out,
                                                            uint32_t flags, tStatus2& status) {
  QV_FORWARD_OR(out);
  return mUtilities->canonicalizeTerminalName(terminal, device, out, flags, status);
}
uint64_t tROVATerminalUtilitiesImpl::getTerminalProperty64(const tGUID& device, const tNarrow& terminal,
                                                           const tTerminalPropertyRequest& request, tStatus2& status) {
  QV_FORWARD_OR(request.defaultValue);
  return mUtilities->getTerminalProperty64(device, terminal, request, status);
}
tTerminalIdentifier tROVATerminalUtilitiesImpl::getTerminalIdentifier(const tGUID& device, const tNarrow& terminal,
                                                                      tStatus2& status) {
  QV_FORWARD_OR(tTerminalIdentifier{});
  return mUtilities->getTerminalIdentifier(device, terminal, status);
}
void tROVATerminalUtilitiesImpl::reserveTerminal(const tGUID& device, const tTerminalIdentifier& terminal,
                                                 uint32_t reserve, tStatus2& status) {
  QV_FORWARD_OR();
  mUtilities->reserveTerminal(device, terminal, reserve, status);
}
uint32_t tROVATerminalUtilitiesImpl::getTerminalProperty(const tGUID& device, uint32_t terminal,
                                                         const tNarrow& propertyName, tStatus2& status) {
  QV_FORWARD_OR(0);
  return mUtilities->getTerminalProperty(device, terminal, propertyName, status);
}

#undef QV_FORWARD_OR

}  // namespace nQVSWERVE000::nInternal
