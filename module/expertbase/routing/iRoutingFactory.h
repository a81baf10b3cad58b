// The routing facade the experts route through: a factory of route
// specifiers, terminal-operation specifiers and terminal utilities, with
// one implementation over the platform routing library and one that does
// nothing (for devices whose routes need no programming).
//
// Objects a factory hands out belong to the caller, who deletes them
// through their virtual destructor; they are handed over in a
// tOwningPointer, whose reset deletes the object it held (when different).
#pragma once

#include "platform/huxou/tGUID.h"
#include "platform/joltu/tControlOperation.h"
#include "platform/kevau/memory.h"
#include "platform/rova2u/iTerminalUtilities.h"
#include "platform/stl/tString.h"
#include "platform/stl/tVector.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/vtxs/tCaseInsensitiveBasicString.h"

namespace nQVSWERVE000 {

using tWide = nQVVTXS100::tCaseInsensitiveBasicString;
using tNarrow = nQVSTL100::tString;
using tTerminalIdentifier = nQVROVA220::tTerminalIdentifier;
using tTerminalPropertyRequest = nQVROVA220::tTerminalPropertyRequest;

// The value of a control operation that was not fetched.
inline constexpr nQVOBLA100::tControlOperation kNoControlOperation{0xFFFFFFFFu, 0};

template <class T>
class tOwningPointer {
 public:
  tOwningPointer() noexcept = default;
  explicit tOwningPointer(T* p) noexcept : mPointer(p) {}
  ~tOwningPointer() { reset(); }
  tOwningPointer(const tOwningPointer&) = delete;
  tOwningPointer& operator=(const tOwningPointer&) = delete;
  tOwningPointer(tOwningPointer&& other) noexcept : mPointer(other.release()) {}
  tOwningPointer& operator=(tOwningPointer&& other) noexcept {
    reset(other.release());
    return *this;
  }

  // Takes p over; the object held before is deleted when it is not p.
  void reset(T* p = nullptr) noexcept {
    T* old = mPointer;
    mPointer = p;
    if (old != nullptr && old != p) delete old;
  }
  T* release() noexcept {
    T* p = mPointer;
    mPointer = nullptr;
    return p;
  }
  T* get() const noexcept { return mPointer; }
  T* operator->() const noexcept { return mPointer; }
  T& operator*() const noexcept { return *mPointer; }
  explicit operator bool() const noexcept { return mPointer != nullptr; }

 private:
  T* mPointer = nullptr;
};

// Every operation takes the status last.  The routing-library implementation
// hands each call to the library, which does nothing when the status holds
// an error; the null implementation does nothing and answers 0 or
// kNoControlOperation.
class iRouteSpecifierImpl : public nQVKEVA100::tHeapObject {
 public:
  virtual ~iRouteSpecifierImpl() = default;
  virtual void setDefaultDevice(const nQVHUXO100::tGUID& device, nQVTRAX100::tStatus2& status) = 0;
  virtual void setDefaultDevice(const tWide& device, nQVTRAX100::tStatus2& status) = 0;
  virtual void setSource(const nQVHUXO100::tGUID& device, const tNarrow& terminal, nQVTRAX100::tStatus2& status) = 0;
  virtual void setSource(const tWide& terminal, nQVTRAX100::tStatus2& status) = 0;
  virtual void setSource(const tNarrow& terminal, nQVTRAX100::tStatus2& status) = 0;
  virtual void setDestination(const nQVHUXO100::tGUID& device, const tNarrow& terminal,
                              nQVTRAX100::tStatus2& status) = 0;
  virtual void setDestination(const tWide& terminal, nQVTRAX100::tStatus2& status) = 0;
  virtual void setDestination(const tNarrow& terminal, nQVTRAX100::tStatus2& status) = 0;
  virtual void setDestinations(const nQVSTL100::tVector<nQVHUXO100::tGUID>& devices,
                               const nQVSTL100::tVector<tNarrow>& terminals, nQVTRAX100::tStatus2& status) = 0;
  virtual void setDestinations(const nQVSTL100::tVector<tNarrow>& terminals, nQVTRAX100::tStatus2& status) = 0;
  virtual void setDestinations(const nQVSTL100::tVector<tWide>& terminals, nQVTRAX100::tStatus2& status) = 0;
  // Only the invert bit (2) and bit 31 reach the routing library.
  virtual void setSignalModifiers(uint32_t modifiers, nQVTRAX100::tStatus2& status) = 0;
  virtual void setPreferredTriggerGroupName(const tNarrow& group, nQVTRAX100::tStatus2& status) = 0;
  virtual void bounceOffPreferredTriggerGroup(uint32_t bounce, nQVTRAX100::tStatus2& status) = 0;
  virtual void attachAttributeToPolarity(int32_t attributeID, nQVTRAX100::tStatus2& status) = 0;
  virtual void detachAttributeFromPolarity(nQVTRAX100::tStatus2& status) = 0;
  virtual void attachAttributeToSource(int32_t attributeID, nQVTRAX100::tStatus2& status) = 0;
  virtual void detachAttributeFromSource(nQVTRAX100::tStatus2& status) = 0;
  virtual void attachAttributeToDestination(int32_t attributeID, nQVTRAX100::tStatus2& status) = 0;
  virtual void detachAttributeFromDestination(nQVTRAX100::tStatus2& status) = 0;
  virtual void setCompileEnabled(uint32_t enabled, nQVTRAX100::tStatus2& status) = 0;
  virtual void setErrorOnIdenticalTerminals(uint32_t error, nQVTRAX100::tStatus2& status) = 0;
  virtual void compile(nQVTRAX100::tStatus2& status) = 0;
  virtual uint32_t expectsControlOperations(nQVTRAX100::tStatus2& status) = 0;
  virtual uint32_t expectsCommitControlOperation(nQVTRAX100::tStatus2& status) = 0;
  virtual uint32_t expectsUncommitControlOperation(nQVTRAX100::tStatus2& status) = 0;
  virtual nQVOBLA100::tControlOperation getCommitControlOperation(nQVTRAX100::tStatus2& status) = 0;
  virtual nQVOBLA100::tControlOperation getUncommitControlOperation(nQVTRAX100::tStatus2& status) = 0;
  virtual void release(nQVTRAX100::tStatus2& status) = 0;
  virtual void setPassthroughTerminalGroupName(const tNarrow& group, nQVTRAX100::tStatus2& status) = 0;
};

class iTerminalOperationSpecifierImpl : public nQVKEVA100::tHeapObject {
 public:
  virtual ~iTerminalOperationSpecifierImpl() = default;
  // operation 0 to 3; any other value is refused with -50003.
  virtual void setWhatToDo(const uint32_t& operation, nQVTRAX100::tStatus2& status) = 0;
  virtual void setDefaultDevice(const nQVHUXO100::tGUID& device, nQVTRAX100::tStatus2& status) = 0;
  virtual void setDefaultDevice(const tWide& device, nQVTRAX100::tStatus2& status) = 0;
  virtual void setTerminal(const nQVHUXO100::tGUID& device, const tNarrow& terminal, nQVTRAX100::tStatus2& status) = 0;
  virtual void setTerminal(const tWide& terminal, nQVTRAX100::tStatus2& status) = 0;
  virtual void setTerminal(const tNarrow& terminal, nQVTRAX100::tStatus2& status) = 0;
  virtual void setTerminals(const nQVSTL100::tVector<nQVHUXO100::tGUID>& devices,
                            const nQVSTL100::tVector<tNarrow>& terminals, nQVTRAX100::tStatus2& status) = 0;
  virtual void setTerminals(const nQVSTL100::tVector<tWide>& terminals, nQVTRAX100::tStatus2& status) = 0;
  virtual void setTerminals(const nQVSTL100::tVector<tNarrow>& terminals, nQVTRAX100::tStatus2& status) = 0;
  virtual void setErrorOnReservationFailure(uint32_t error, nQVTRAX100::tStatus2& status) = 0;
  virtual void compile(nQVTRAX100::tStatus2& status) = 0;
  virtual uint32_t expectsCommitControlOperation(nQVTRAX100::tStatus2& status) = 0;
  virtual uint32_t expectsUncommitControlOperation(nQVTRAX100::tStatus2& status) = 0;
  virtual nQVOBLA100::tControlOperation getCommitControlOperation(nQVTRAX100::tStatus2& status) = 0;
  virtual nQVOBLA100::tControlOperation getUncommitControlOperation(nQVTRAX100::tStatus2& status) = 0;
  virtual void release(nQVTRAX100::tStatus2& status) = 0;
};

// Names of terminals.  Every operation returns at once when the status
// holds an error: an output argument comes back untouched, a number as 0
// (getTerminalProperty64: the request's default value).
class iTerminalUtilities : public nQVKEVA100::tHeapObject {
 public:
  virtual ~iTerminalUtilities() = default;
  // The full name of a device-local terminal, with a leading "/".
  virtual tWide& composeTerminalName(const nQVHUXO100::tGUID& device, const tNarrow& terminal, tWide& out,
                                     nQVTRAX100::tStatus2& status) = 0;
  // The fully qualified form of a name relative to the device.
  virtual tWide& qualifyTerminalName(const tWide& terminal, const nQVHUXO100::tGUID& device, tWide& out,
                                     nQVTRAX100::tStatus2& status) = 0;
  // A full name split into device and terminal.
  virtual void decomposeTerminalName(const tWide& fullName, const nQVHUXO100::tGUID& defaultDevice,
                                     nQVHUXO100::tGUID& deviceOut, tNarrow& terminalOut,
                                     nQVTRAX100::tStatus2& status) = 0;
  virtual void decomposeTerminalName(const tWide& fullName, nQVHUXO100::tGUID& deviceOut, tNarrow& terminalOut,
                                     nQVTRAX100::tStatus2& status) = 0;
  // Whether two names designate one terminal.
  virtual uint32_t isSameTerminal(const tWide& a, const tWide& b, const nQVHUXO100::tGUID& device,
                                  nQVTRAX100::tStatus2& status) = 0;
  virtual tWide& localizeTerminalName(const tWide& terminal, const nQVHUXO100::tGUID& device, tWide& out,
                                      uint32_t flags, nQVTRAX100::tStatus2& status) = 0;
  virtual tWide& canonicalizeTerminalName(const tWide& terminal, const nQVHUXO100::tGUID& device, tWide& out,
                                          uint32_t flags, nQVTRAX100::tStatus2& status) = 0;
  virtual uint64_t getTerminalProperty64(const nQVHUXO100::tGUID& device, const tNarrow& terminal,
                                         const tTerminalPropertyRequest& request, nQVTRAX100::tStatus2& status) = 0;
  // The identifier of a terminal on a device.
  virtual tTerminalIdentifier getTerminalIdentifier(const nQVHUXO100::tGUID& device, const tNarrow& terminal,
                                                    nQVTRAX100::tStatus2& status) = 0;
  virtual void reserveTerminal(const nQVHUXO100::tGUID& device, const tTerminalIdentifier& terminal, uint32_t reserve,
                               nQVTRAX100::tStatus2& status) = 0;
  // A named property of a terminal (by the first half of its identifier).
  virtual uint32_t getTerminalProperty(const nQVHUXO100::tGUID& device, uint32_t terminal, const tNarrow& propertyName,
                                       nQVTRAX100::tStatus2& status) = 0;
};

class iRoutingFactory : public nQVKEVA100::tHeapObject {
 public:
  virtual ~iRoutingFactory() = default;
  virtual void createRouteSpecifier(tOwningPointer<iRouteSpecifierImpl>& out, nQVTRAX100::tStatus2& status) = 0;
  virtual void createTerminalOperationSpecifier(tOwningPointer<iTerminalOperationSpecifierImpl>& out,
                                                nQVTRAX100::tStatus2& status) = 0;
  // Utilities for the named host (an empty name, "localhost" and
  // "127.0.0.1" are this host).
  virtual void createTerminalUtilities(tOwningPointer<iTerminalUtilities>& out, const nQVSTL100::tWString& hostName,
                                       nQVTRAX100::tStatus2& status) = 0;
  // Utilities for the host the task's runtime runs on.
  virtual void createTerminalUtilities(tOwningPointer<iTerminalUtilities>& out, nQVTRAX100::tStatus2& status) = 0;
};

}  // namespace nQVSWERVE000
