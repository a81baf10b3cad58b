#include "module/expertbase/suppliers/tPhysicalChannelSupplier.h"

#include <cstdio>

#include "module/expertbase/caps/tConnectorCaps.h"
#include "module/runtime/status/setStatus.h"
#include "platform/base/qvbase.h"
#include "platform/kelpu/tMHWConfiguration.h"
#include "platform/vtxfu/vtxs/tCaseInsensitiveBasicString.h"

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::nQVKOALA_1_0::setStatus;
using namespace nQVTARNRLP100;

constexpr char kSupplierPath[] = "source\\qvmfxx\\tPhysicalChannelSupplier";
using nQVTARNR100::kStatusMemoryFull;

// The lines the reports of this file carry.
constexpr uint32_t kLineGroupingCodeUnknown = 214;

// Expands a terminal-configuration index list (5 ends it, 4 is skipped).
bool expandTerminalConfigurations(const uint32_t* list, nQVSTL100::tVector<int32_t>& out,
                                  nQVTRAX100::tStatus2& status) {
  for (const uint32_t* p = list; p != nullptr && *p != kEndOfTerminalConfigurationList; ++p) {
    if (*p == kSkippedTerminalConfiguration) continue;
    const uint32_t value = terminalConfigurationIndexToValue(*p, nQVBRISK000::tStatusRef::forStatus2(status));
    if (!out.push_back(static_cast<int32_t>(value))) return false;
  }
  return true;
}

// Expands a usage index list (41 ends it).
bool expandUsages(const uint32_t* list, nQVSTL100::tVector<int32_t>& out, nQVTRAX100::tStatus2& status) {
  for (const uint32_t* p = list; p != nullptr && *p != kEndOfUsageList; ++p) {
    const uint32_t value = connectorIndexToUsageCode(*p, nQVBRISK000::tStatusRef::forStatus2(status));
    if (!out.push_back(static_cast<int32_t>(value))) return false;
  }
  return true;
}

}  // namespace

void tPhysicalChannelSupplier::supply(const nQVHUXO100::tGUID& device,
                                      nQVSTL100::tVector<nQVKELP100::tPhysicalChannelInfo>& out,
                                      nQVKELP100::tMHWConfiguration& configuration, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const uint32_t productNumber = configuration.getDeviceConfiguration().getProductNumber(device, status);
  mRecord = findCapsByProductID(productNumber, nQVBRISK000::tStatusRef::forStatus2(status));
  supplyAIChannels(device, out, status);
  supplyAOChannels(device, out, status);
  supplyDigitalChannels(device, out, status);
  supplyCounterChannels(device, out, status);
}

nQVKELP100::tPhysicalChannelInfo* tPhysicalChannelSupplier::supplyCommon(
    const tChannelRecord& record, const nQVHUXO100::tGUID& device,
    nQVSTL100::tVector<nQVKELP100::tPhysicalChannelInfo>& out, nQVTRAX100::tStatus2& status) {
  {
    nQVKELP100::tPhysicalChannelInfo fresh(status);
    if (!out.push_back(std::move(fresh))) {
      setStatus(status, kStatusMemoryFull, kSupplierPath, __LINE__);
      return nullptr;
    }
  }
  nQVKELP100::tPhysicalChannelInfo& info = out.back();
  info.setName(record.name, status);
  {
    nQVSTL100::tVector<int32_t> configurations;
    if (!expandTerminalConfigurations(record.terminalConfigurationIndexes, configurations, status)) {
      setStatus(status, kStatusMemoryFull, kSupplierPath, __LINE__);
    }
    info.setSupportedTerminalConfigurationTypes(configurations, status);
  }
  info.setExpert(record.expertClassName, status);
  info.deviceIdentity = device;
  {
    nQVSTL100::tVector<int32_t> usages;
    if (!expandUsages(record.usageIndexes, usages, status))
      setStatus(status, kStatusMemoryFull, kSupplierPath, __LINE__);
    info.setUsageTypes(usages, status);
  }
  info.channelWord = record.digitalFlag;
  if (record.groupingCode > 2) {
    setStatus(status, nQVTARNR100::kStatusInternalError, kSupplierPath, kLineGroupingCodeUnknown);
    return nullptr;
  }
  info.groupingCode = record.groupingCode;
  return &info;
}

template <class tRecord>
void tPhysicalChannelSupplier::supplyList(const tRecord* const* list, const nQVHUXO100::tGUID& device,
                                          nQVSTL100::tVector<nQVKELP100::tPhysicalChannelInfo>& out,
                                          nQVTRAX100::tStatus2& status) {
  for (const tRecord* const* p = list; p != nullptr && *p != nullptr && !status.isFatal(); ++p) {
    supplyCommon(**p, device, out, status);
  }
}

void tPhysicalChannelSupplier::supplyAIChannels(const nQVHUXO100::tGUID& device,
                                                nQVSTL100::tVector<nQVKELP100::tPhysicalChannelInfo>& out,
                                                nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || mRecord == nullptr || mRecord->physicalChannelDescriptor == nullptr) return;
  const tPhysicalChannelDescriptor& d = *mRecord->physicalChannelDescriptor;
  supplyList(d.aiChannels, device, out, status);
  supplyList(d.internalCalibrationChannels, device, out, status);
  supplyList(d.internalSensorChannels, device, out, status);
}

void tPhysicalChannelSupplier::supplyAOChannels(const nQVHUXO100::tGUID& device,
                                                nQVSTL100::tVector<nQVKELP100::tPhysicalChannelInfo>& out,
                                                nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || mRecord == nullptr || mRecord->physicalChannelDescriptor == nullptr) return;
  supplyList(mRecord->physicalChannelDescriptor->aoChannels, device, out, status);
}

void tPhysicalChannelSupplier::supplyCounterChannels(const nQVHUXO100::tGUID& device,
                                                     nQVSTL100::tVector<nQVKELP100::tPhysicalChannelInfo>& out,
                                                     nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || mRecord == nullptr || mRecord->physicalChannelDescriptor == nullptr) return;
  supplyList(mRecord->physicalChannelDescriptor->counterChannels, device, out, status);
}

void tPhysicalChannelSupplier::supplyDigitalFields(const tDigitalChannelRecord& record,
                                                   nQVKELP100::tPhysicalChannelInfo& info,
                                                   nQVTRAX100::tStatus2& status) {
  info.isLine = record.portFlag == 0 ? 1 : 0;
  info.isPort = record.portFlag;
  info.portNumber = record.portNumber;
  info.lineNumber = record.lineNumber;
  nQVSTL100::tVector<nQVSTL100::tWString> expansion;
  for (const tDigitalChannelRecord* const* p = record.expansion; p != nullptr && *p != nullptr; ++p) {
    nQVSTL100::tWString name;
    if (!name.assign((*p)->name) || !expansion.push_back(std::move(name))) {
      setStatus(status, kStatusMemoryFull, kSupplierPath, __LINE__);
      break;
    }
  }
  info.setExpansionList(expansion, status);
  nQVSTL100::tVector<nQVSTL100::tWString> aliases;
  addDigitalAliases(record, aliases, status);
  info.setAliases(aliases, status);
}

void tPhysicalChannelSupplier::supplyDigitalChannels(const nQVHUXO100::tGUID& device,
                                                     nQVSTL100::tVector<nQVKELP100::tPhysicalChannelInfo>& out,
                                                     nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || mRecord == nullptr || mRecord->physicalChannelDescriptor == nullptr) return;
  for (const tDigitalChannelRecord* const* p = mRecord->physicalChannelDescriptor->digitalChannels;
       p != nullptr && *p != nullptr && !status.isFatal(); ++p) {
    nQVKELP100::tPhysicalChannelInfo* info = supplyCommon(**p, device, out, status);
    if (info != nullptr) supplyDigitalFields(**p, *info, status);
  }
}

void tPhysicalChannelSupplier::addDigitalAliases(const tDigitalChannelRecord&, nQVSTL100::tVector<nQVSTL100::tWString>&,
                                                 nQVTRAX100::tStatus2&) {}

void tMFXPhysicalChannelSupplier::supply(const nQVHUXO100::tGUID& device,
                                         nQVSTL100::tVector<nQVKELP100::tPhysicalChannelInfo>& out,
                                         nQVKELP100::tMHWConfiguration& configuration, nQVTRAX100::tStatus2& status) {
  mLineCounter = 0;
  tPhysicalChannelSupplier::supply(device, out, configuration, status);
}

void tMFXPhysicalChannelSupplier::addDigitalAliases(const tDigitalChannelRecord& record,
                                                    nQVSTL100::tVector<nQVSTL100::tWString>& aliases,
                                                    nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (record.portFlag == 0) {
    char text[16];
    const int n = std::snprintf(text, sizeof text, "line%u", static_cast<unsigned>(mLineCounter));
    ++mLineCounter;
    nQVSTL100::tWString alias;
    for (int i = 0; i < n; ++i) {
      if (!alias.push_back(static_cast<char16_t>(static_cast<unsigned char>(text[i])))) break;
    }
    if (alias.allocationFailed() || !aliases.push_back(std::move(alias))) {
      setStatus(status, kStatusMemoryFull, kSupplierPath, __LINE__);
      return;
    }
  }
  if (record.alias != nullptr) {
    nQVSTL100::tWString alias;
    // Each byte becomes one UTF-16 unit.
    for (const char* c = record.alias; *c != 0; ++c) {
      if (!alias.push_back(static_cast<char16_t>(static_cast<unsigned char>(*c)))) break;
    }
    if (alias.allocationFailed() || !aliases.push_back(std::move(alias))) {
      setStatus(status, kStatusMemoryFull, kSupplierPath, __LINE__);
    }
  }
}

QV_REGISTER_CLASS(nQVTARNX100::tPhysicalChannelSupplier, "nQVTARNX100::tPhysicalChannelSupplier", QV_MODULE_BASES(),
                  QV_PLATFORM_BASES(nQVKELP100::iPhysicalChannelSupplier));
QV_REGISTER_CLASS(nQVTARNX100::tMFXPhysicalChannelSupplier, "nQVTARNX100::tMFXPhysicalChannelSupplier",
                  QV_MODULE_BASES(nQVTARNX100::tPhysicalChannelSupplier), QV_PLATFORM_BASES());

}  // namespace nQVTARNX100

namespace nQVTARNRLP100 {
namespace {

template <class tRecord>
const tRecord* findIn(const tRecord* const* list, const char16_t* name) {
  if (list == nullptr || name == nullptr) return nullptr;
  const char16_t* nameEnd = name + nQVBASE000::length16(name);
  for (; *list != nullptr; ++list) {
    const char16_t* candidate = (*list)->name;
    if (candidate == nullptr) continue;
    if (nQVVTXS100::tLocaleConsideringWideStringComparitor::compare(
            candidate, candidate + nQVBASE000::length16(candidate), name, nameEnd) == 0) {
      return *list;
    }
  }
  return nullptr;
}

}  // namespace

const tAIChannelRecord* findAIPhysicalChannel(const tPhysicalChannelDescriptor& descriptor, const char16_t* name,
                                              nQVBRISK000::tStatusRef status) {
  if (status.isFatal()) return nullptr;
  if (const tAIChannelRecord* r = findIn(descriptor.aiChannels, name)) return r;
  if (const tAIChannelRecord* r = findIn(descriptor.internalCalibrationChannels, name)) return r;
  return findIn(descriptor.internalSensorChannels, name);
}

const tAOChannelRecord* findAOPhysicalChannel(const tPhysicalChannelDescriptor& descriptor, const char16_t* name,
                                              nQVBRISK000::tStatusRef status) {
  if (status.isFatal()) return nullptr;
  return findIn(descriptor.aoChannels, name);
}

const tDigitalChannelRecord* findDigitalPhysicalChannel(const tPhysicalChannelDescriptor& descriptor,
                                                        const char16_t* name, nQVBRISK000::tStatusRef status) {
  if (status.isFatal()) return nullptr;
  return findIn(descriptor.digitalChannels, name);
}

}  // namespace nQVTARNRLP100
