// Small functions the device experts share: the comparison of two runtime
// environment identities, the storing and retrieval of the primitive
// reference of the immediate input transfer settings, an enum-valued report
// item added with a description's own status and an unsigned 64-bit one.
#pragma once

#include <cstdint>

#include "module/expertbase/settings/tInputImmediateTransferSettings.h"
#include "module/runtime/status/statusDescriptions.h"
#include "platform/joltu/tEnvironmentID.h"
#include "platform/stl/tString.h"
#include "platform/traxu/tStatus2.h"
#include "platform/traxu/tStatus2Description.h"

namespace nQVOBLA100 {

// True when the kinds, the second words or the host-name bytes differ.
bool operator!=(const tEnvironmentID& a, const tEnvironmentID& b) noexcept;

}  // namespace nQVOBLA100

namespace nQVTARNX100 {

// Stores the primitive factory's class name into the reference record.
// -50352 when either string carries an allocation failure, or when the copy
// fails; a name that is the record's own string changes nothing.
void setPrimitiveFactoryName(nQVTARNR100::tPrimitiveReference& reference, const nQVSTL100::tString& name,
                             nQVTRAX100::tStatus2& status);

// The settings' primitive reference record, always; -50352 as well when its
// class name carries an allocation failure.
nQVTARNR100::tPrimitiveReference* getPrimitiveReference(nQVTARNR100::tInputImmediateTransferSettings& settings,
                                                        nQVTRAX100::tStatus2& status);

// Adds (propertyID, value) as an enum property item under key, with the
// description's own item status, where any failure stays.
void addEnumReportItem(nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription& description, int32_t key,
                       int32_t propertyID, int32_t value);

// Adds an unsigned 64-bit report item of that key to the description; the
// item's own failures go to status.
void addU64ReportItem(nQVTRAX100::tStatus2Description& description, int32_t key, uint64_t value,
                      nQVTRAX100::tStatus2& status);

}  // namespace nQVTARNX100
