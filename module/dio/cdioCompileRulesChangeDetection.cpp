// The change-detection checks of a clocked digital compile: the line flags,
// the copies into the device node and the two line lists.
#include "module/dio/cdioCompileRules.h"

#include <cmath>

#include "module/dio/dioStatus.h"
#include "module/dio/tCDIOChannelExpert.h"
#include "module/dio/tCDIODeviceCapabilities.h"
#include "module/dio/tCDIOLineNode.h"
#include "module/dio/tKORACDIOImmedDigSettingsBuilder.h"
#include "module/dio/tKORACDIOInputTimingExpert.h"
#include "module/dio/tKORACDIOOutputTimingExpert.h"
#include "module/dio/timingFunctions.h"
#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/attributes/tHWConfigurationScope.h"
#include "module/expertbase/channels/channelFunctions.h"
#include "module/runtime/constants/attributeIDs.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/registration/tokenCast.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "module/runtime/status/statusDescriptions.h"
#include "platform/kelpu/tMHWConfiguration.h"
#include "platform/vtxfu/quib/providerInterfaces.h"
#include "platform/wixou/tDigDeviceCapabilities.h"

namespace nQVTARNX100::nCDIOCompile {

namespace {

namespace nAttributes = nQVTARNR100::nAttributes;
namespace nReportItems = nQVTARNR100::nReportItems;
namespace nValues = nQVTARNR100::nValues;
using namespace nDetail;
using nQVTARNR100::tokenCast;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTARNR100::nQVKOALA_1_0::tConflictingAttributesStatusDescription;
using nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription;
using nQVTRAX100::tStatus2;

// The lines the reports of the compile sequence carry.
constexpr uint32_t kLineLineNode = 1061;
constexpr uint32_t kLineNoChangeDetectionLines = 1092;
constexpr uint32_t kLineNoDevice = 1121;
constexpr uint32_t kLineDeviceStore = 1127;
constexpr uint32_t kLineUnknownDevice = 1143;
constexpr uint32_t kLineComponentNames = 1166;
constexpr uint32_t kLineForeignLines = 1188;
constexpr uint32_t kLineNotPhysicalChannel = 1210;
constexpr uint32_t kLineMaskList = 1231;

// QueryStorage's answer for a property the device store lacks; resolveChangeDetectionLines turns
// it into kStatusPropertyMissing and passes other failures on unchanged.
constexpr int32_t kDeviceStoreNoProperty = static_cast<int32_t>(0x80040309u);
// The hardware configuration stand-in's answer for an unknown device name.
constexpr int32_t kConfigurationNoDevice = static_cast<int32_t>(0x80040302u);

// A line list names no line when it has no entry but empty ones (its
// product default is one empty entry).
bool namesNoLine(const nQVQATA200::tWideStringList& list) noexcept {
  // An empty list falls through to true, just as a list of blank entries does; one entry with text
  // is enough to answer false.
  for (const nQVVTXS100::tCaseInsensitiveBasicString& entry : list) {
    if (entry.size() != 0) return false;
  }
  return true;
}

// Whether the task's line tree holds the line; its node when it does.
tCDIOLineNode* findTaskLine(const tCompileParts& parts, uint32_t port, uint32_t line, tStatus2& status) {
  // Null has two meanings here: the line is not in the task, or the node was found but is not a
  // tCDIOLineNode. Callers must look at status before they take null as "outside the task".
  for (nQVWIXO100::tSubdeviceIterator it = parts.lineTree->subdevices(); !it.atEnd(); ++it) {
    if (it->getSubdeviceNumber() != port) continue;
    for (nQVWIXO100::tLineNode* node : it->getLines()) {
      if (node->getLineNumber() == line)
        return tokenCast<tCDIOLineNode>(node, status, kDeviceExpertPath, kLineLineNode);
    }
  }
  return nullptr;
}

}  // namespace

// ---- change detection -----------------------------------------------------------------------

void prepareChangeDetection(tCompileParts& parts, tStatus2& status) {
  if (status.isFatal()) return;
  // Step 1: clear every line's change flags.
  for (nQVWIXO100::tSubdeviceIterator port = parts.lineTree->subdevices(); !port.atEnd(); ++port) {
    // The flags must be cleared before the lists are resolved, because resolveChangeDetectionLines
    // only ever sets them to 1. Without this pass a line dropped from a list would keep its flag
    // from the previous compile.
    for (nQVWIXO100::tLineNode* base : port->getLines()) {
      tCDIOLineNode* line = tokenCast<tCDIOLineNode>(base, status, kDeviceExpertPath, kLineLineNode);
      if (line == nullptr) return;
      line->firstChangeFlag = 0;
      line->secondChangeFlag = 0;
    }
  }
  // Step 2: the node takes the port-settings switch and the samples per channel.
  const uint32_t enable = timingValue<uint32_t>(parts.input, nAttributes::kChangeDetectionPortSettingsEnable, status);
  const uint64_t samples = timingValue<uint64_t>(parts.input, nQVTARNR100::nAttributes::kSamplesPerChannel, status);
  // timingValue answers 0 when it fails, so both values are read and status is checked before the
  // node is written. A failed read leaves the node's earlier settings in place.
  if (status.isFatal()) return;
  parts.node->changeDetectionPortSettingsEnable = enable;
  parts.node->samplesPerChannel = samples;
  // Step 3: at least one of the two change-detection line lists must name a line.
  auto* first =
      timingAttribute<nQVQATA200::tWideStringList>(parts.input, nAttributes::kFirstChangeDetectionLines, status);
  auto* second =
      timingAttribute<nQVQATA200::tWideStringList>(parts.input, nAttributes::kSecondChangeDetectionLines, status);
  // timingAttribute answers null only with a fatal status, so this check is also what allows both
  // pointers to be dereferenced below.
  if (status.isFatal()) return;
  // The error needs both lists to be blank; one list alone may stay empty. If reading a value
  // fails, the condition is false and the fatal status makes both resolve calls below return at
  // once.
  if (namesNoLine(first->getValue(status)) && namesNoLine(second->getValue(status)) && status.isNotFatal()) {
    // The timing type is read only for the report, which shows it beside the two line lists that
    // could have satisfied it.
    const int32_t timing = timingValue<int32_t>(parts.input, nQVTARNR100::nAttributes::kSampleTimingType, status);
    if (status.isFatal()) return;
    tGenericStatusDescription description;
    addGUID(description, parts.deviceGUID);
    addPropertyIDReportItem(description, nReportItems::kAttribute, nQVTARNR100::nAttributes::kSampleTimingType);
    nQVTARNR100::nQVKOALA_1_0::addEnumValueReportItem(nReportItems::kAttributeValue,
                                                      nQVTARNR100::nAttributes::kSampleTimingType, timing, description,
                                                      description.itemStatus);
    addPropertyIDReportItem(description, nReportItems::kRelatedProperty, nAttributes::kFirstChangeDetectionLines);
    addPropertyIDReportItem(description, nReportItems::kRelatedProperty, nAttributes::kSecondChangeDetectionLines);
    if (itemsFailed(description.itemStatus, status)) return;
    report(status, kStatusNoChangeDetectionLines, kLineNoChangeDetectionLines, &description);
    return;
  }
  // Step 4: resolve both lists into the ports' line masks.
  resolveChangeDetectionLines(parts, first->getEffectiveValue(), 0, parts.node->firstPortMasks, status);
  // The flag number and the mask vector must stay paired: 0 with firstPortMasks, 1 with
  // secondPortMasks. If the first list fails, this call returns before it touches the second
  // masks.
  resolveChangeDetectionLines(parts, second->getEffectiveValue(), 1, parts.node->secondPortMasks, status);
}

// Entries are handled in order and the first failure ends the work. Flags and masks written by
// earlier entries are not rolled back, so the results count only while status is not fatal.
void resolveChangeDetectionLines(tCompileParts& parts, const nQVQATA200::tWideStringList& entries, uint32_t flag,
                                 nQVSTL100::tVector<uint32_t>& masks, tStatus2& status) {
  if (status.isFatal()) return;
  // Step 1: open the device's hardware configuration.
  if (parts.device == nullptr) {
    report(status, kStatusNullObject, kLineNoDevice);
    return;
  }
  nQVVTS000::IvtsConfiguration* store = nullptr;
  const nQVWIN000::HRESULT answer = parts.device->QueryStorage(&store);
  if (answer < 0) {
    report(status, answer == kDeviceStoreNoProperty ? nQVTARNR100::kStatusPropertyMissing : answer, kLineDeviceStore);
    return;
  }
  nQVKELP100::tMHWConfiguration configuration;
  tHWConfigurationScope scope(&configuration, status);
  configuration.initialize2(store, status);
  // The reference from QueryStorage is given back before status is checked, so that it is released
  // whether or not the initialization succeeded.
  if (store != nullptr) store->Release();
  if (status.isFatal()) return;
  const nQVKELP100::tDeviceConfiguration& devices = configuration.getDeviceConfiguration();
  // Step 2: each entry names a device the configuration knows and its lines on this device.
  masks.clear();
  for (const nQVVTXS100::tCaseInsensitiveBasicString& entry : entries) {
    // Blank entries are skipped by the same rule namesNoLine uses, so a list left at its default
    // of one empty entry yields no flags and an empty mask list.
    if (entry.size() == 0) continue;
    nQVSTL100::tWString deviceName;
    nQVSTL100::tWString channelPart;
    nQVWIXO100::parseFullyQualifiedPhysicalChannel(entry, deviceName, channelPart, status);
    if (status.isFatal()) return;
    nQVHUXO100::tGUID named{};
    // The lookup has its own status so that an unknown device can be told apart from other
    // failures before anything reaches the caller's status.
    tStatus2 lookup;
    devices.getDeviceGuidByDeviceIdentifier(deviceName, named, lookup);
    if (lookup.isFatal()) {
      // A device the configuration does not know is reported as such.
      if (lookup.getCode() == kStatusDeviceNotFound || lookup.getCode() == kConfigurationNoDevice) {
        report(status, kStatusNoChangeDetectionLines, kLineUnknownDevice);
      } else {
        nQVTARNR100::nQVKOALA_1_0::mergeStatus(status, lookup);
      }
      return;
    }
    nQVSTL100::tVector<nQVKELP100::_tComponentInfo> components;
    devices.getComponentList(named, channelPart, components, status);
    if (status.isFatal()) return;
    nQVSTL100::tVector<nQVSTL100::tWString> names;
    for (const nQVKELP100::_tComponentInfo& component : components) {
      // The named device may answer with several components. Only channels of the component whose
      // identity is this device are collected; the others are passed over without an error as long
      // as at least one channel remains.
      if (!(component.identity == parts.deviceGUID)) continue;
      for (const nQVSTL100::tWString& name : component.physicalChannels) {
        // Two failures are possible: the vector cannot grow, or the slot exists but the string
        // copied into it could not allocate its text. Both end as kStatusMemoryFull.
        if (!names.push_back(name) || names[names.size() - 1].allocationFailed()) {
          report(status, kStatusMemoryFull, kLineComponentNames);
          return;
        }
      }
    }
    // Nothing collected means that the entry names no channel on this device, and the report
    // quotes the whole entry as it was given.
    if (names.size() == 0) {
      tGenericStatusDescription description;
      addGUID(description, parts.deviceGUID);
      description.addWStringItem(nReportItems::kDeviceChannelName, entry);
      if (itemsFailed(description.itemStatus, status)) return;
      report(status, kStatusForeignChangeDetectionLines, kLineForeignLines, &description);
      return;
    }
    // Step 3: each of those lines is a physical channel of the device; the task's line takes the flag.
    for (const nQVSTL100::tWString& name : names) {
      // The channel record translates the name into a port (subdevice) and a line number, which
      // are what the line tree and the masks are keyed by.
      const nQVWIXO100::tDigDeviceCapabilities::tPhysicalChannel* channel = parts.caps->findPhysicalChannelByName(name);
      if (channel == nullptr) {
        tGenericStatusDescription description;
        addGUID(description, parts.deviceGUID);
        description.addWStringItem(nReportItems::kDeviceChannelName, name);
        if (itemsFailed(description.itemStatus, status)) return;
        report(status, kStatusNotPhysicalChannel, kLineNotPhysicalChannel, &description);
        return;
      }
      tCDIOLineNode* line = findTaskLine(parts, channel->subdevice, channel->line, status);
      // This has to come before the null test below, or a failed cast would be treated as a line
      // outside the task and put into the masks.
      if (status.isFatal()) return;
      // A line goes to one place only: a line of the task carries the flag on its node, and any
      // other line is recorded in the port masks.
      if (line != nullptr) {
        if (flag != 0) {
          line->secondChangeFlag = 1;
        } else {
          line->firstChangeFlag = 1;
        }
        continue;
      }
      // The list is indexed by port number and grows only as far as the highest port needed. For
      // port 2 and an empty list, three zero entries are added, so that masks[2] exists and ports
      // 0 and 1 stay 0.
      while (masks.size() < static_cast<size_t>(channel->subdevice) + 1) {
        if (!masks.push_back(0)) {
          report(status, kStatusMemoryFull, kLineMaskList);
          return;
        }
      }
      masks[channel->subdevice] |= 1u << (channel->line % 32);
    }
  }
}

}  // namespace nQVTARNX100::nCDIOCompile
