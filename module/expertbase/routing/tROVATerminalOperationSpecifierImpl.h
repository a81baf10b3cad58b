// The terminal-operation specifier of the routing facade over the platform
// routing library: every call goes to the library's specifier; the
// operation value 0 to 3 becomes the library's flavor of the same number.
#pragma once

#include "module/expertbase/routing/iRoutingFactory.h"
#include "platform/rova2u/tTerminalOperationSpecifier.h"

namespace nQVSWERVE000::nInternal {

class tROVATerminalOperationSpecifierImpl final : public iTerminalOperationSpecifierImpl {
 public:
  tROVATerminalOperationSpecifierImpl(nQVROVA220::iPrimitiveSettingsManager& manager, nQVTRAX100::tStatus2& status)
      : mSpecifier(manager, status) {}
  ~tROVATerminalOperationSpecifierImpl() override = default;

  void setWhatToDo(const uint32_t& operation, nQVTRAX100::tStatus2& status) override;
  void setDefaultDevice(const nQVHUXO100::tGUID& device, nQVTRAX100::tStatus2& status) override;
  void setDefaultDevice(const tWide& device, nQVTRAX100::tStatus2& status) override;
  void setTerminal(const nQVHUXO100::tGUID& device, const tNarrow& terminal, nQVTRAX100::tStatus2& status) override;
  void setTerminal(const tWide& terminal, nQVTRAX100::tStatus2& status) override;
  void setTerminal(const tNarrow& terminal, nQVTRAX100::tStatus2& status) override;
  void setTerminals(const nQVSTL100::tVector<nQVHUXO100::tGUID>& devices, const nQVSTL100::tVector<tNarrow>& terminals,
                    nQVTRAX100::tStatus2& status) override;
  void setTerminals(const nQVSTL100::tVector<tWide>& terminals, nQVTRAX100::tStatus2& status) override;
  void setTerminals(const nQVSTL100::tVector<tNarrow>& terminals, nQVTRAX100::tStatus2& status) override;
  void setErrorOnReservationFailure(uint32_t error, nQVTRAX100::tStatus2& status) override;
  void compile(nQVTRAX100::tStatus2& status) override;
  uint32_t expectsCommitControlOperation(nQVTRAX100::tStatus2& status) override;
  uint32_t expectsUncommitControlOperation(nQVTRAX100::tStatus2& status) override;
  nQVOBLA100::tControlOperation getCommitControlOperation(nQVTRAX100::tStatus2& status) override;
  nQVOBLA100::tControlOperation getUncommitControlOperation(nQVTRAX100::tStatus2& status) override;
  void release(nQVTRAX100::tStatus2& status) override;

  nQVROVA230::tTerminalOperationSpecifier& specifier() noexcept { return mSpecifier; }

 private:
  nQVROVA230::tTerminalOperationSpecifier mSpecifier;
};

}  // namespace nQVSWERVE000::nInternal
