// Terminal-name utilities of the routing library, made per host by
// tTerminalUtilitiesFactory and handed back to it for destruction.
//
// Names (routingTypes.h): "/" + device name + "/" + local name.  Every
// operation does nothing when the status already holds an error and then
// returns its output argument untouched, or 0 (slot 8: the request's
// default value).  An unregistered device GUID or device name records
// kStatusUnknownDevice; "/" without a device and a local part records
// kStatusBadTerminalName.
#pragma once

#include "platform/rova2u/routingTypes.h"

namespace nQVROVA220 {

// A terminal's identifier: the terminal's number on its device and the
// device's number in the device table.  Numbers are given out in order of
// first use, from 1.
struct tTerminalIdentifier {
  uint32_t terminal = 0;
  uint32_t device = 0;
  friend bool operator==(const tTerminalIdentifier&, const tTerminalIdentifier&) = default;
};
static_assert(sizeof(tTerminalIdentifier) == 8);

// The request of a 64-bit terminal property: which property, and what to
// answer when the terminal does not have it.
struct tTerminalPropertyRequest {
  uint64_t property = 0;
  uint64_t defaultValue = 0;
};

class tTerminalUtilitiesFactory;

class QV_PLATFORM_API iTerminalUtilities {
 public:
  // 1: "/" + the device's name + "/" + terminal.
  virtual tWide& composeTerminalName(const nQVHUXO100::tGUID& device, const tNarrow& terminal, tWide& out,
                                     nQVTRAX100::tStatus2& status) = 0;
  // A name led by a registered device's name and "/" without the leading
  // "/" ("Dev1/PFI0") is that device's terminal, as "/Dev1/PFI0" is.
  // 2: a qualified name is copied; a local one is composed on the device.
  virtual tWide& qualifyTerminalName(const tWide& terminal, const nQVHUXO100::tGUID& device, tWide& out,
                                     nQVTRAX100::tStatus2& status) = 0;
  // 3: the device (defaultDevice for a local name) and the local part.
  virtual void decomposeTerminalName(const tWide& fullName, const nQVHUXO100::tGUID& defaultDevice,
                                     nQVHUXO100::tGUID& deviceOut, tNarrow& terminalOut,
                                     nQVTRAX100::tStatus2& status) = 0;
  // 4: as 3 for a qualified name; a local name gives the null GUID.
  virtual void decomposeTerminalName(const tWide& fullName, nQVHUXO100::tGUID& deviceOut, tNarrow& terminalOut,
                                     nQVTRAX100::tStatus2& status) = 0;
  // 5: non-zero when both names, qualified on the device, are one terminal.
  virtual uint32_t isSameTerminal(const tWide& a, const tWide& b, const nQVHUXO100::tGUID& device,
                                  nQVTRAX100::tStatus2& status) = 0;
  // 6: the name local to the device when it is the device's terminal, else
  // the qualified name; flags are recorded only.
  virtual tWide& localizeTerminalName(const tWide& terminal, const nQVHUXO100::tGUID& device, tWide& out,
                                      uint32_t flags, nQVTRAX100::tStatus2& status) = 0;
  // 7: the qualified name spelled with the registered device name.
  virtual tWide& canonicalizeTerminalName(const tWide& terminal, const nQVHUXO100::tGUID& device, tWide& out,
                                          uint32_t flags, nQVTRAX100::tStatus2& status) = 0;
  // 8: a 64-bit property of a terminal, or the request's default.
  virtual uint64_t getTerminalProperty64(const nQVHUXO100::tGUID& device, const tNarrow& terminal,
                                         const tTerminalPropertyRequest& request, nQVTRAX100::tStatus2& status) = 0;
  // 9: the identifier of a terminal on a device.
  virtual tTerminalIdentifier getTerminalIdentifier(const nQVHUXO100::tGUID& device, const tNarrow& terminal,
                                                    nQVTRAX100::tStatus2& status) = 0;
  // 10: marks a terminal as in use (reserve non-zero) or free; recorded only.
  virtual void reserveTerminal(const nQVHUXO100::tGUID& device, const tTerminalIdentifier& terminal, uint32_t reserve,
                               nQVTRAX100::tStatus2& status) = 0;
  // 11: a named 32-bit property of a terminal (by the first half of its
  // identifier), 0 when it has none.
  virtual uint32_t getTerminalProperty(const nQVHUXO100::tGUID& device, uint32_t terminal, const tNarrow& propertyName,
                                       nQVTRAX100::tStatus2& status) = 0;

 protected:
  friend class tTerminalUtilitiesFactory;
  virtual ~iTerminalUtilities();  // slot 0; destroyed only by the factory
};

class QV_PLATFORM_API tTerminalUtilitiesFactory {
 public:
  // remote: 0 for the local host, 1 for hostName.  Null when the status
  // holds an error.
  static iTerminalUtilities* createTerminalUtilities(uint32_t remote, const nQVSTL100::tWString& hostName,
                                                     nQVTRAX100::tStatus2& status);
  // Runs whatever the status holds.
  static void destroyTerminalUtilities(iTerminalUtilities* utilities, nQVTRAX100::tStatus2& status);
};

// ---- scripted terminal properties (tests) ----------------------------------
QV_PLATFORM_API void setTerminalProperty(const nQVHUXO100::tGUID& device, const char16_t* terminal,
                                         const char* propertyName, uint32_t value);
QV_PLATFORM_API void setTerminalProperty64(const nQVHUXO100::tGUID& device, const char16_t* terminal, uint64_t property,
                                           uint64_t value);

}  // namespace nQVROVA220
