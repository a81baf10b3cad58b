// The terminal utilities of the routing facade over the platform routing
// library.  The library's utilities object is owned and handed back to the
// library's factory on destruction.
#pragma once

#include "module/expertbase/routing/iRoutingFactory.h"

namespace nQVSWERVE000::nInternal {

class tROVATerminalUtilitiesImpl final : public iTerminalUtilities {
 public:
  tROVATerminalUtilitiesImpl() noexcept = default;
  ~tROVATerminalUtilitiesImpl() override;
  tROVATerminalUtilitiesImpl(const tROVATerminalUtilitiesImpl&) = delete;
  tROVATerminalUtilitiesImpl& operator=(const tROVATerminalUtilitiesImpl&) = delete;

  // Asks the library's factory for utilities of the host (remote: 0 for
  // this host, 1 for another).
  void create(uint32_t remote, const nQVSTL100::tWString& hostName, nQVTRAX100::tStatus2& status);

  tWide& composeTerminalName(const nQVHUXO100::tGUID& device, const tNarrow& terminal, tWide& out,
                             nQVTRAX100::tStatus2& status) override;
  tWide& qualifyTerminalName(const tWide& terminal, const nQVHUXO100::tGUID& device, tWide& out,
                             nQVTRAX100::tStatus2& status) override;
  void decomposeTerminalName(const tWide& fullName, const nQVHUXO100::tGUID& defaultDevice,
                             nQVHUXO100::tGUID& deviceOut, tNarrow& terminalOut, nQVTRAX100::tStatus2& status) override;
  void decomposeTerminalName(const tWide& fullName, nQVHUXO100::tGUID& deviceOut, tNarrow& terminalOut,
                             nQVTRAX100::tStatus2& status) override;
  uint32_t isSameTerminal(const tWide& a, const tWide& b, const nQVHUXO100::tGUID& device,
                          nQVTRAX100::tStatus2& status) override;
  tWide& localizeTerminalName(const tWide& terminal, const nQVHUXO100::tGUID& device, tWide& out, uint32_t flags,
                              nQVTRAX100::tStatus2& status) override;
  tWide& canonicalizeTerminalName(const tWide& terminal, const nQVHUXO100::tGUID& device, tWide& out, uint32_t flags,
                                  nQVTRAX100::tStatus2& status) override;
  uint64_t getTerminalProperty64(const nQVHUXO100::tGUID& device, const tNarrow& terminal,
                                 const tTerminalPropertyRequest& request, nQVTRAX100::tStatus2& status) override;
  tTerminalIdentifier getTerminalIdentifier(const nQVHUXO100::tGUID& device, const tNarrow& terminal,
                                            nQVTRAX100::tStatus2& status) override;
  void reserveTerminal(const nQVHUXO100::tGUID& device, const tTerminalIdentifier& terminal, uint32_t reserve,
                       nQVTRAX100::tStatus2& status) override;
  uint32_t getTerminalProperty(const nQVHUXO100::tGUID& device, uint32_t terminal, const tNarrow& propertyName,
                               nQVTRAX100::tStatus2& status) override;

 private:
  nQVROVA220::iTerminalUtilities* mUtilities = nullptr;
};

}  // namespace nQVSWERVE000::nInternal
