// Shared inner parts of the routing stand-in: the records, the device table
// and the name helpers.  Not part of the library's interface.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/rova2u/routingRecords.h"
#include "platform/rova2u/routingTypes.h"

namespace nQVROVA220::nInternal {

std::u16string toU16(const nQVSTL100::tWString& s);
std::u16string toU16(const tNarrow& s);  // byte by byte
std::string toStd(const tNarrow& s);
bool assignWide(tWide& out, const std::u16string& text);
bool assignNarrow(tNarrow& out, const std::u16string& text);  // low byte of each unit
bool equalsAscii(std::u16string_view a, std::u16string_view b);
std::u16string guidText(const nQVHUXO100::tGUID& guid);

// The device's registered name; false when it has none.
bool deviceName(const nQVHUXO100::tGUID& device, std::u16string& name);
// The device of a name (ASCII case-insensitive); false when none.
bool deviceByName(std::u16string_view name, nQVHUXO100::tGUID& device);
// The device's number in the table (1-based), 0 when unregistered.
uint32_t deviceNumber(const nQVHUXO100::tGUID& device);
// The registered name, or the GUID's text.
std::u16string deviceLabel(const nQVHUXO100::tGUID& device);

uint32_t nextSerial(tRoutingObjectKind kind);
void objectCreated();
void objectDestroyed();

// Records a call; returns whether it may go ahead (the status held no error
// and no failure was injected for it; an injected failure is recorded).
bool recordCall(tRoutingCall call, nQVTRAX100::tStatus2& status);
void recordRouteRequest(const tRouteRequest& request);
void recordTerminalOperationRequest(const tTerminalOperationRequest& request);
void recordUtilitiesCreation(const tTerminalUtilitiesCreation& creation);
// Whether an injected failure for the operation is pending; consumes it and
// records its code in the status.
bool takeInjectedFailure(const char* operation, nQVTRAX100::tStatus2& status);

}  // namespace nQVROVA220::nInternal
