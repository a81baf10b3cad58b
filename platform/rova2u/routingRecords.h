// What the routing library was asked, for tests: every call on a route or
// terminal-operation specifier and on terminal utilities, every compiled
// route request and terminal operation, and every creation of terminal
// utilities.  Process-wide, in call order.
//
// Argument text (frozen here): wide and narrow names as given; a
// {GUID, terminal} pair as "/" + device name + "/" + terminal (the GUID's
// text in place of an unregistered device's name); numbers in `value`.
#pragma once

#include <string>
#include <vector>

#include "platform/base/qvbase.h"

namespace nQVROVA220 {

enum class tRoutingObjectKind : uint8_t { routeSpecifier, terminalOperation, terminalUtilities };

struct tRoutingCall {
  tRoutingObjectKind kind;
  uint32_t object;                   // the object's serial
  std::string operation;             // the member's name, e.g. "setSignalModifiers"
  std::u16string text;               // a name argument
  std::vector<std::u16string> list;  // a list argument
  uint64_t value = 0;                // a number argument
  bool ignored = false;              // the status held an error: the call did nothing
};

// The state of a route specifier when it compiled successfully.
struct tRouteRequest {
  uint32_t specifier;
  const void* manager;
  std::u16string defaultDevice;  // the device's name (or GUID text); empty when never set
  std::u16string source;
  std::vector<std::u16string> destinations;
  bool multipleDestinations = false;  // given through setDestinations
  uint32_t modifiers = 0;
  std::string passthroughGroup;
  std::string preferredTriggerGroup;
  uint32_t bounceOffPreferredTriggerGroup = 0;
  uint32_t errorOnIdenticalTerminals = 0;
  uint32_t compileEnabled = 1;
  int32_t polarityAttribute = 0;  // 0: none attached
  int32_t sourceAttribute = 0;
  int32_t destinationAttribute = 0;
};

struct tTerminalOperationRequest {
  uint32_t specifier;
  const void* manager;
  int32_t flavor = -1;
  std::u16string defaultDevice;
  std::vector<std::u16string> terminals;
  uint32_t errorOnReservationFailure = 0;
};

struct tTerminalUtilitiesCreation {
  uint32_t object;
  uint32_t remote;
  std::u16string hostName;
};

QV_PLATFORM_API std::vector<tRoutingCall> routingCalls();
// The calls of one object.
QV_PLATFORM_API std::vector<tRoutingCall> routingCallsOf(tRoutingObjectKind kind, uint32_t object);
QV_PLATFORM_API std::vector<tRouteRequest> routeRequests();
QV_PLATFORM_API std::vector<tTerminalOperationRequest> terminalOperationRequests();
QV_PLATFORM_API std::vector<tTerminalUtilitiesCreation> terminalUtilitiesCreations();
// Specifiers and utilities alive now.
QV_PLATFORM_API int64_t liveRoutingObjects();
// Forgets the records and restarts the serials at 1 (device names and
// scripted properties stay).
QV_PLATFORM_API void resetRoutingRecords();

// ---- fault injection (tests) -------------------------------------------------
// The next call of the named member (on any object; the constructors are
// "tRouteSpecifier" and "tTerminalOperationSpecifier", utilities creation is
// "createTerminalUtilities") records code, with the routing library's
// component and path, and does nothing else.  With passing, that many calls
// of the member go through first and the one after them fails.
QV_PLATFORM_API void failNextRoutingCall(const char* operation, int32_t code, uint32_t passing = 0);
QV_PLATFORM_API void clearRoutingFailures();

}  // namespace nQVROVA220
