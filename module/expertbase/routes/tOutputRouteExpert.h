// The export of an internal signal to the terminals the user lists in a
// terminal-list attribute.  One listed terminal may instead be turned into a
// terminal operation (for example a terminal the signal is driven on
// directly); the others are routed.
#pragma once

#include "module/expertbase/attributemap/tMFXAttributeMap.h"
#include "module/expertbase/routes/tRouteExpert.h"
#include "module/runtime/registration/brokerClass.h"

namespace nQVTARNX100 {

class tOutputRouteExpert : public tRouteExpert, public virtual nQVHUXO100::tObject {
 public:
  QV_BROKER_CLASS(tOutputRouteExpert);
  // Both bases free through the platform allocator; the broker object's
  // operators are the ones used.
  using nQVHUXO100::tObject::operator new;
  using nQVHUXO100::tObject::operator delete;

  tOutputRouteExpert() noexcept = default;
  ~tOutputRouteExpert() override = default;

  // The route expert's initialize, then the terminal list is filed under
  // terminalListAttributeID and the terminal operation made (operation 0).
  virtual void initialize(const void* unused, nQVSWERVE000::iRoutingFactory& factory,
                          nQVSWERVE000::iTerminalUtilities* utilities, const nQVHUXO100::tGUID* device,
                          uint32_t terminalListAttributeID, tMFXAttributeMap& map, nQVTRAX100::tStatus2& status);
  // Qualifies the listed terminals, turns the one that is operationTerminal
  // (when given) into the terminal operation, and routes source to the rest.
  virtual void compileExport(const tTerminalName& source, uint32_t modifiers, nQVTRAX100::tStatus2& status,
                             const tTerminalName* operationTerminal);
  // Takes the export back, as on a route that was never compiled: the
  // route and the terminal operation are released and the terminal list's
  // current value is the list the application set.  For an owner whose
  // verification no longer exports the signal.
  void releaseExport(nQVTRAX100::tStatus2& status);
  // The terminal operation's operation first, then the route's.
  void addCommitControlOperations(tControlOperationList& list, nQVTRAX100::tStatus2& status) override;
  void addUncommitControlOperations(tControlOperationList& list, nQVTRAX100::tStatus2& status) override;

  tTerminalListAttribute& getTerminals() noexcept { return mTerminals; }
  nQVSWERVE000::iTerminalOperationSpecifierImpl* getTerminalOperation() const noexcept {
    return mTerminalOperation.get();
  }

 protected:
  void _addTerminalOperation(bool commit, tControlOperationList& list, nQVTRAX100::tStatus2& status);

  tTerminalListAttribute mTerminals;
  nQVSWERVE000::tOwningPointer<nQVSWERVE000::iTerminalOperationSpecifierImpl> mTerminalOperation;
};

}  // namespace nQVTARNX100
