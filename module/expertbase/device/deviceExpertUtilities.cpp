/*
 * Moves a primitive factory's name into and out of settings records, adds report items to status
 * descriptions and compares environment identities. A string here can carry a failed allocation in
 * place of its text, so the naming functions turn that state into an error on the caller's status,
 * each check with a line constant of its own.
 */
#include "module/expertbase/device/deviceExpertUtilities.h"

#include <cstring>

#include "module/runtime/status/setStatus.h"
#include "platform/traxu/reportables.h"

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::nQVKOALA_1_0::setStatus;

constexpr char kDeviceExpertUtilitiesPath[] = "source/qvmfxx/ai/deviceExpertUtilities";
// Reported lines.
constexpr uint32_t kLineNameFailed = 31;
constexpr uint32_t kLineRecordNameFailed = 33;
constexpr uint32_t kLineCopyFailed = 38;
constexpr uint32_t kLineReferenceNameFailed = 47;

}  // namespace

void setPrimitiveFactoryName(nQVTARNR100::tPrimitiveReference& reference, const nQVSTL100::tString& name,
                             nQVTRAX100::tStatus2& status) {
  nQVSTL100::tString& own = reference.factoryClassName;
  // Both strings are checked before anything is copied, so a failure in either one leaves the
  // record's string as it was.
  if (name.allocationFailed()) setStatus(status, kStatusMemoryFull, kDeviceExpertUtilitiesPath, kLineNameFailed);
  if (own.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kDeviceExpertUtilitiesPath, kLineRecordNameFailed);
  }
  // An error already in the status on entry stops the copy too. The address test keeps assign from
  // reading the buffer it is about to write.
  if (status.isFatal() || &name == &own) return;
  own.assign(name.data(), name.size());
  if (own.allocationFailed()) setStatus(status, kStatusMemoryFull, kDeviceExpertUtilitiesPath, kLineCopyFailed);
}

nQVTARNR100::tPrimitiveReference* getPrimitiveReference(nQVTARNR100::tInputImmediateTransferSettings& settings,
                                                        nQVTRAX100::tStatus2& status) {
  // The pointer is returned even after this error, so a caller must look at the status instead of
  // testing for null. It points into settings and lives no longer than they do.
  if (settings.reference.factoryClassName.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kDeviceExpertUtilitiesPath, kLineReferenceNameFailed);
  }
  return &settings.reference;
}

void addEnumReportItem(nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription& description, int32_t key,
                       int32_t propertyID, int32_t value) {
  nQVTARNR100::nQVKOALA_1_0::addEnumValueReportItem(key, static_cast<uint32_t>(propertyID), value, description,
                                                    description.itemStatus);
}

void addU64ReportItem(nQVTRAX100::tStatus2Description& description, int32_t key, uint64_t value,
                      nQVTRAX100::tStatus2& status) {
  nQVTRAX100::tIntrinsicTypeReportable<uint64_t> item(value, status);
  description.addReportItem(key, item, status);
}

}  // namespace nQVTARNX100

namespace nQVOBLA100 {

bool operator!=(const tEnvironmentID& a, const tEnvironmentID& b) noexcept {
  if (a.getKind() != b.getKind() || a.getSecondWord() != b.getSecondWord()) return true;
  const std::string_view hostA = a.getHostName();
  const std::string_view hostB = b.getHostName();
  // With equal sizes one length serves both sides of memcmp. The zero test below keeps memcmp from
  // receiving the null data pointer that an empty view may have.
  if (hostA.size() != hostB.size()) return true;
  return hostA.size() != 0 && std::memcmp(hostA.data(), hostB.data(), hostA.size()) != 0;
}

}  // namespace nQVOBLA100
