// The routing factory for devices whose routes need no programming: its
// specifiers and utilities accept every call and do nothing, and they never
// expect a control operation.
#pragma once

#include "module/expertbase/routing/iRoutingFactory.h"

namespace nQVSWERVE000 {

// Holds no state of its own, so one instance can serve any number of calls. Each creation function
// ends in createNull, which takes memory from the platform allocator and builds the object in
// place. Creation can still fail: if the status already holds an error, or the allocator returns
// null, out is emptied and any object it held is deleted. Callers therefore check the status
// before they use out.
class tNullRoutingFactory final : public iRoutingFactory {
 public:
  tNullRoutingFactory() noexcept = default;
  ~tNullRoutingFactory() override = default;

  void createRouteSpecifier(tOwningPointer<iRouteSpecifierImpl>& out, nQVTRAX100::tStatus2& status) override;
  // On success, out deletes the specifier it held before and owns the new one, so a pointer taken
  // earlier with get() must not be used after this call.
  void createTerminalOperationSpecifier(tOwningPointer<iTerminalOperationSpecifierImpl>& out,
                                        nQVTRAX100::tStatus2& status) override;
  // The host is not looked at.
  void createTerminalUtilities(tOwningPointer<iTerminalUtilities>& out, const nQVSTL100::tWString& hostName,
                               nQVTRAX100::tStatus2& status) override;
  // Does the work for both overloads: the one with a host name drops the name and calls this one,
  // so a change here reaches both.
  void createTerminalUtilities(tOwningPointer<iTerminalUtilities>& out, nQVTRAX100::tStatus2& status) override;
};

namespace nInternal {

// Stores nothing and never reads or writes its status argument. Order of calls is therefore
// irrelevant, repeated calls are harmless, and an error that the caller already had stays in the
// status as it was.
class tNullRouteSpecifierImpl final : public iRouteSpecifierImpl {
 public:
  void setDefaultDevice(const nQVHUXO100::tGUID&, nQVTRAX100::tStatus2&) override {}
  void setDefaultDevice(const tWide&, nQVTRAX100::tStatus2&) override {}
  void setSource(const nQVHUXO100::tGUID&, const tNarrow&, nQVTRAX100::tStatus2&) override {}
  void setSource(const tWide&, nQVTRAX100::tStatus2&) override {}
  void setSource(const tNarrow&, nQVTRAX100::tStatus2&) override {}
  void setDestination(const nQVHUXO100::tGUID&, const tNarrow&, nQVTRAX100::tStatus2&) override {}
  void setDestination(const tWide&, nQVTRAX100::tStatus2&) override {}
  void setDestination(const tNarrow&, nQVTRAX100::tStatus2&) override {}
  void setDestinations(const nQVSTL100::tVector<nQVHUXO100::tGUID>&, const nQVSTL100::tVector<tNarrow>&,
                       nQVTRAX100::tStatus2&) override {}
  void setDestinations(const nQVSTL100::tVector<tNarrow>&, nQVTRAX100::tStatus2&) override {}
  void setDestinations(const nQVSTL100::tVector<tWide>&, nQVTRAX100::tStatus2&) override {}
  // The whole modifier word is dropped here, invert bit included, whereas the routing-library
  // implementation still forwards two of its bits.
  void setSignalModifiers(uint32_t, nQVTRAX100::tStatus2&) override {}
  void setPreferredTriggerGroupName(const tNarrow&, nQVTRAX100::tStatus2&) override {}
  void bounceOffPreferredTriggerGroup(uint32_t, nQVTRAX100::tStatus2&) override {}
  void attachAttributeToPolarity(int32_t, nQVTRAX100::tStatus2&) override {}
  void detachAttributeFromPolarity(nQVTRAX100::tStatus2&) override {}
  void attachAttributeToSource(int32_t, nQVTRAX100::tStatus2&) override {}
  void detachAttributeFromSource(nQVTRAX100::tStatus2&) override {}
  void attachAttributeToDestination(int32_t, nQVTRAX100::tStatus2&) override {}
  void detachAttributeFromDestination(nQVTRAX100::tStatus2&) override {}
  void setCompileEnabled(uint32_t, nQVTRAX100::tStatus2&) override {}
  void setErrorOnIdenticalTerminals(uint32_t, nQVTRAX100::tStatus2&) override {}
  void compile(nQVTRAX100::tStatus2&) override {}
  // Stays 0 even after the attach functions were called, because they record nothing. A caller
  // that asks before fetching thus skips its control-operation step altogether.
  uint32_t expectsControlOperations(nQVTRAX100::tStatus2&) override { return 0; }
  uint32_t expectsCommitControlOperation(nQVTRAX100::tStatus2&) override { return 0; }
  uint32_t expectsUncommitControlOperation(nQVTRAX100::tStatus2&) override { return 0; }
  // The status stays unchanged, so only the value tells that nothing was fetched: its first member
  // is 0xFFFFFFFF and its second is 0.
  nQVOBLA100::tControlOperation getCommitControlOperation(nQVTRAX100::tStatus2&) override {
    return kNoControlOperation;
  }
  nQVOBLA100::tControlOperation getUncommitControlOperation(nQVTRAX100::tStatus2&) override {
    return kNoControlOperation;
  }
  // There is nothing to give back, and the object itself lives on until its owning pointer deletes
  // it.
  void release(nQVTRAX100::tStatus2&) override {}
  void setPassthroughTerminalGroupName(const tNarrow&, nQVTRAX100::tStatus2&) override {}
};

// Follows the same pattern as the null route specifier: no state, an untouched status, and expects
// functions that answer 0 so that the get functions need not be called.
class tNullTerminalOperationSpecifierImpl final : public iTerminalOperationSpecifierImpl {
 public:
  // The value is not checked, so the range 0 to 3 is not enforced here: 7 is accepted and leaves
  // the status as it was.
  void setWhatToDo(const uint32_t&, nQVTRAX100::tStatus2&) override {}
  void setDefaultDevice(const nQVHUXO100::tGUID&, nQVTRAX100::tStatus2&) override {}
  void setDefaultDevice(const tWide&, nQVTRAX100::tStatus2&) override {}
  void setTerminal(const nQVHUXO100::tGUID&, const tNarrow&, nQVTRAX100::tStatus2&) override {}
  void setTerminal(const tWide&, nQVTRAX100::tStatus2&) override {}
  void setTerminal(const tNarrow&, nQVTRAX100::tStatus2&) override {}
  void setTerminals(const nQVSTL100::tVector<nQVHUXO100::tGUID>&, const nQVSTL100::tVector<tNarrow>&,
                    nQVTRAX100::tStatus2&) override {}
  void setTerminals(const nQVSTL100::tVector<tWide>&, nQVTRAX100::tStatus2&) override {}
  void setTerminals(const nQVSTL100::tVector<tNarrow>&, nQVTRAX100::tStatus2&) override {}
  void setErrorOnReservationFailure(uint32_t, nQVTRAX100::tStatus2&) override {}
  void compile(nQVTRAX100::tStatus2&) override {}
  uint32_t expectsCommitControlOperation(nQVTRAX100::tStatus2&) override { return 0; }
  uint32_t expectsUncommitControlOperation(nQVTRAX100::tStatus2&) override { return 0; }
  nQVOBLA100::tControlOperation getCommitControlOperation(nQVTRAX100::tStatus2&) override {
    return kNoControlOperation;
  }
  nQVOBLA100::tControlOperation getUncommitControlOperation(nQVTRAX100::tStatus2&) override {
    return kNoControlOperation;
  }
  void release(nQVTRAX100::tStatus2&) override {}
};

// Answers without looking anything up. Callers can't tell from the status that a name was not
// translated, since it is left as it came in.
class tNullTerminalUtilitiesImpl final : public iTerminalUtilities {
 public:
  // Returns a reference to the caller's own out with its content unchanged: a string that held
  // "abc" still holds "abc" afterwards, and an empty one stays empty.
  tWide& composeTerminalName(const nQVHUXO100::tGUID&, const tNarrow&, tWide& out, nQVTRAX100::tStatus2&) override {
    return out;
  }
  tWide& qualifyTerminalName(const tWide&, const nQVHUXO100::tGUID&, tWide& out, nQVTRAX100::tStatus2&) override {
    return out;
  }
  // Neither output is written, so a caller that reads them afterwards sees the values it put there
  // itself.
  void decomposeTerminalName(const tWide&, const nQVHUXO100::tGUID&, nQVHUXO100::tGUID&, tNarrow&,
                             nQVTRAX100::tStatus2&) override {}
  void decomposeTerminalName(const tWide&, nQVHUXO100::tGUID&, tNarrow&, nQVTRAX100::tStatus2&) override {}
  // Answers 0 even when both arguments are the same string, so here 0 is no proof that the
  // terminals differ.
  uint32_t isSameTerminal(const tWide&, const tWide&, const nQVHUXO100::tGUID&, nQVTRAX100::tStatus2&) override {
    return 0;
  }
  tWide& localizeTerminalName(const tWide&, const nQVHUXO100::tGUID&, tWide& out, uint32_t,
                              nQVTRAX100::tStatus2&) override {
    return out;
  }
  tWide& canonicalizeTerminalName(const tWide&, const nQVHUXO100::tGUID&, tWide& out, uint32_t,
                                  nQVTRAX100::tStatus2&) override {
    return out;
  }
  // The numeric answer that comes from the caller: a request whose defaultValue is 5 yields 5 for
  // every device and terminal.
  uint64_t getTerminalProperty64(const nQVHUXO100::tGUID&, const tNarrow&, const tTerminalPropertyRequest& request,
                                 nQVTRAX100::tStatus2&) override {
    return request.defaultValue;
  }
  // Gives an identifier built from an empty initializer, the same for every terminal, so it can't
  // be used to tell terminals apart.
  tTerminalIdentifier getTerminalIdentifier(const nQVHUXO100::tGUID&, const tNarrow&, nQVTRAX100::tStatus2&) override {
    return {};
  }
  // No reservation is recorded, so reserving one terminal twice raises no conflict, and a
  // reservation needs no matching call to undo it.
  void reserveTerminal(const nQVHUXO100::tGUID&, const tTerminalIdentifier&, uint32_t, nQVTRAX100::tStatus2&) override {
  }
  // Unlike the 64-bit query, this one has no request to take a default from, so every property
  // name, known or not, reads as 0.
  uint32_t getTerminalProperty(const nQVHUXO100::tGUID&, uint32_t, const tNarrow&, nQVTRAX100::tStatus2&) override {
    return 0;
  }
};

}  // namespace nInternal
}  // namespace nQVSWERVE000
