/*
 * Builds the list of components that serve one analog-input channel. getChildComponents adds the
 * parent itself, then, if the channel name contains ai and the device's product record is known,
 * appendAccessoryComponents adds the rest: it pairs accessories with their connections, drops
 * those on another connector, and adds a connection component, a CJC component or both. Without a
 * connection accessory it falls back to the device's built-in terminals. The steps report through
 * one shared status, and a failure can leave components already added in the list.
 */
#include "module/ai/tChildAccessoriesPhysicalChannelMapper.h"

#include <algorithm>

#include "module/ai/accessoryStore.h"
#include "module/ai/accessoryTable.h"
#include "module/ai/aiSourcePaths.h"
#include "module/expertbase/suppliers/tPhysicalChannelSupplier.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "module/runtime/status/statusDescriptions.h"
#include "platform/vtxfu/vtxs/tCaseInsensitiveBasicString.h"

namespace nQVTARNX100 {
namespace {

namespace nProperties = nQVTARNR100::nProperties;
namespace nReportItems = nQVTARNR100::nReportItems;

using nQVKELP100::_tComponentInfo;
using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusPhysicalChannelNotFound;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription;
using nQVTARNRLP100::tProductDescriptorRecord;

// Both strings have to equal the names under which the two expert classes are registered with
// QV_REGISTER_CLASS.
constexpr char kConnectionExpertClass[] = "nQVTARNX100::tConnectionDeviceExpert";
constexpr char kCJCExpertClass[] = "nQVTARNX100::tCJCAccessoryDeviceExpert";
// The class of the objects a connection lists before its sensor object.
const nQVHUXO100::tGUID kPassedOverClass(0xf217faf1, 0x4d84, 0x3fd9, {0x39, 0xe8, 0xcf, 0x0a, 0xf3, 0xa0, 0xee, 0x83});

constexpr int32_t kPositionAfterParent = 1;
constexpr int32_t kPositionEnd = -1;

// The two letters may be in either case: Dev1/ai3 and Dev1/AI3 pass, Dev1/ao0 does not. Testing i
// + 1 against the size, instead of i against size() - 1, keeps an empty name from wrapping around
// to a huge bound.
bool containsAI(const nQVSTL100::tWString& name) {
  for (size_t i = 0; i + 1 < name.size(); ++i) {
    const char16_t a = name[i];
    const char16_t b = name[i + 1];
    if ((a == u'a' || a == u'A') && (b == u'i' || b == u'I')) return true;
  }
  return false;
}

// Strings and vectors here flag a failed allocation instead of throwing, so a copied component has
// to be checked member by member before it is used.
bool copyFailed(const _tComponentInfo& component) {
  if (component.physicalChannels.allocationFailed() || component.expertClassName.allocationFailed()) return true;
  for (const auto& name : component.physicalChannels) {
    if (name.allocationFailed()) return true;
  }
  return false;
}

void addComponent(nQVSTL100::tVector<_tComponentInfo>& components, const nQVHUXO100::tGUID& guid,
                  const _tComponentInfo& parent, const char* className, int32_t position,
                  nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  _tComponentInfo component;
  component.identity = guid;
  // Needs at least one channel in parent; appendAccessoryComponents returns early when there is
  // none.
  const nQVSTL100::tWString& first = parent.physicalChannels[0];
  if (!first.empty()) component.physicalChannels.push_back(first);
  component.expertClassName.assign(className);
  if (copyFailed(component) || !components.push_back(std::move(component))) {
    setStatus(status, kStatusMemoryFull, kChildAccessoriesMapperPath, __LINE__);
    return;
  }
  // The new component sits at the back and is rotated into index 1, so the parent has to be
  // components[0]. From parent, CJC, connection the result is parent, connection, CJC. With two
  // elements it is already in place.
  if (position == kPositionAfterParent && components.size() > 2) {
    std::rotate(components.begin() + 1, components.end() - 1, components.end());
  }
}

void reportChannelNotFound(const nQVSTL100::tWString& name, nQVTRAX100::tStatus2& status) {
  tGenericStatusDescription description;
  description.addWStringItem(nReportItems::kPhysicalChannel, name);
  setStatus(status, kStatusPhysicalChannelNotFound, kChildAccessoriesMapperPath, __LINE__, &description);
}

bool isOnConnector(const nQVSTL100::tWString& connector, const nQVHUXO100::tGUID& connection,
                   nQVVTS000::IvtsConfiguration* store, nQVTRAX100::tStatus2& status) {
  // An empty name, as for a device without a connector table, rules out no connection.
  if (connector.empty()) return true;
  nQVVTS000::IvtsObjectEZPtr object = getStoreObject(store, connection, kChildAccessoriesMapperPath, status);
  const uint64_t number = readStoreU64(object, nProperties::kConnectorNumber, kChildAccessoriesMapperPath, status);
  if (status.isFatal()) return false;
  const nQVSTL100::tWString name = connectorName(number);
  if (name.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kChildAccessoriesMapperPath, __LINE__);
    return false;
  }
  return name == connector;
}

// Whether the connection's first object that is not of the passed-over
// class says the sensor is there; true when there is no such object.
bool cjcSensorPresent(const nQVHUXO100::tGUID& connection, nQVVTS000::IvtsConfiguration* store,
                      nQVTRAX100::tStatus2& status) {
  nQVVTS000::IvtsObjectEZPtr object = getStoreObject(store, connection, kChildAccessoriesMapperPath, status);
  nQVSTL100::tVector<nQVVTS000::IvtsObjectEZPtr> children;
  getChildObjects(object, nProperties::kChildObjects, children, kChildAccessoriesMapperPath, status);
  // A failed read counts as no sensor, so no component is added on top of the error.
  if (status.isFatal()) return false;
  for (const auto& child : children) {
    uint32_t answer = 0;
    child->IsKindOf(1, kPassedOverClass, &answer);
    if (answer != 0) continue;
    return readStoreU64(child, nProperties::kCJCSensorPresent, kChildAccessoriesMapperPath, status) != 0;
  }
  return true;
}

// The connector name of the channel's terminal ("" without a connector
// table); -200170 when the table has no entry for it.
nQVSTL100::tWString channelConnector(const nQVTARNRLP100::tPhysicalChannelDescriptor& descriptor,
                                     const nQVTARNRLP100::tAIChannelRecord& channel,
                                     const nQVSTL100::tWString& channelName, nQVTRAX100::tStatus2& status) {
  nQVSTL100::tWString connector;
  if (!descriptor.connectorTable.isGiven()) return connector;
  const auto& table = descriptor.connectorTable.value;
  for (const auto* entry = table.begin; entry != table.end; ++entry) {
    // The sign is tested before the cast, since -1 would turn into 4294967295 as an unsigned
    // number.
    if (entry->terminal >= 0 && static_cast<uint32_t>(entry->terminal) == channel.channelNumber) {
      if (!connector.assign(entry->connectorName))
        setStatus(status, kStatusMemoryFull, kChildAccessoriesMapperPath, __LINE__);
      return connector;
    }
  }
  // The name returned here is empty, which isOnConnector would take as a match for any connection,
  // so the caller has to test status first.
  reportChannelNotFound(channelName, status);
  return connector;
}

}  // namespace

void tChildAccessoriesPhysicalChannelMapper::getChildComponents(nQVKELP100::tMHWConfiguration& configuration,
                                                                const _tComponentInfo& parent,
                                                                nQVSTL100::tVector<_tComponentInfo>& components,
                                                                nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  {
    _tComponentInfo copy = parent;
    if (copyFailed(copy) || !components.push_back(std::move(copy))) {
      setStatus(status, kStatusMemoryFull, kChildAccessoriesMapperPath, __LINE__);
      return;
    }
  }
  // A channel without ai in its name is no error: the parent alone is the answer, as it is for a
  // product with no record below.
  if (parent.physicalChannels.empty() || !containsAI(parent.physicalChannels[0])) return;

  const uint32_t productNumber = configuration.getDeviceConfiguration().getProductNumber(parent.identity, status);
  if (status.isFatal()) return;
  const tProductDescriptorRecord* product =
      nQVTARNRLP100::findCapsByProductID(productNumber, nQVBRISK000::tStatusRef::forStatus2(status));
  if (status.isFatal() || product == nullptr) return;
  appendAccessoryComponents(configuration, parent, *product, components, status);
}

void appendAccessoryComponents(nQVKELP100::tMHWConfiguration& configuration, const _tComponentInfo& parent,
                               const tProductDescriptorRecord& productRecord,
                               nQVSTL100::tVector<_tComponentInfo>& components, nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || parent.physicalChannels.empty()) return;
  const tProductDescriptorRecord* product = &productRecord;
  const nQVHUXO100::tGUID& device = parent.identity;
  nQVKELP100::tDeviceConfiguration& devices = configuration.getDeviceConfiguration();
  nQVSTL100::tVector<nQVHUXO100::tGUID> accessories;
  nQVSTL100::tVector<nQVHUXO100::tGUID> connections;
  devices.getConnectedAccessoriesForDevice(device, accessories, connections, status);
  if (status.isFatal()) return;
  const nQVTARNRLP100::tPhysicalChannelDescriptor* descriptor = product->physicalChannelDescriptor;

  if (!accessories.empty()) {
    nQVVTS000::IvtsConfiguration* store = configuration.getStorage();
    // The block keeps its own reference while it uses the raw pointer, and the release object
    // gives it back on each of the early returns below.
    if (store != nullptr) store->AddRef();
    struct tRelease {
      nQVVTS000::IvtsConfiguration* store;
      ~tRelease() {
        if (store != nullptr) store->Release();
      }
    } release{store};
    nQVSTL100::tWString channelName(parent.physicalChannels[0]);
    if (channelName.allocationFailed()) {
      setStatus(status, kStatusMemoryFull, kChildAccessoriesMapperPath, __LINE__);
      return;
    }
    // A null descriptor gives a null channel and so ends in the not-found report, which is why
    // descriptor can be dereferenced further down without another test.
    const nQVTARNRLP100::tAIChannelRecord* channel =
        descriptor != nullptr ? nQVTARNRLP100::findAIPhysicalChannel(*descriptor, channelName.c_str(),
                                                                     nQVBRISK000::tStatusRef::forStatus2(status))
                              : nullptr;
    if (status.isFatal()) return;
    if (channel == nullptr) {
      reportChannelNotFound(channelName, status);
      return;
    }
    // This return also passes by the built-in terminals step after the block.
    if (channel->groupingCode == 1) return;  // an internal channel
    const nQVSTL100::tWString connector = channelConnector(*descriptor, *channel, channelName, status);
    if (status.isFatal()) return;

    bool connectionAdded = false;
    // accessories[i] and connections[i] are used as a pair, so the shorter list sets the limit.
    const size_t count = std::min(accessories.size(), connections.size());
    // Stops after the first accessory that yields a connection component. CJC components from
    // earlier accessories stay in the list; later accessories are not looked at.
    for (size_t i = 0; i < count && !connectionAdded && status.isNotFatal(); ++i) {
      const uint32_t accessoryNumber = devices.getProductNumber(accessories[i], status);
      if (status.isFatal()) return;
      const tAccessoryRecord* accessory = findAccessory(accessoryNumber, product, status);
      // The continue also serves a failure in either call; the loop condition then ends the loop.
      if (accessory == nullptr || !isOnConnector(connector, connections[i], store, status)) continue;
      if (accessory->connectionFlag == 1) {
        // This component carries the accessory's identity, the CJC component below the
        // connection's. That fits what the two experts read from their device object: the first
        // its product number, the second the connector number and the cabled accessory.
        addComponent(components, accessories[i], parent, kConnectionExpertClass, kPositionAfterParent, status);
        connectionAdded = status.isNotFatal();
      }
      // Tested even after a connection component was added, so one accessory can yield both.
      if (accessory->cjcFlag == 1 && cjcSensorPresent(connections[i], store, status)) {
        addComponent(components, connections[i], parent, kCJCExpertClass, kPositionEnd, status);
      }
    }
    // A connection accessory takes precedence over the built-in terminals.
    if (connectionAdded) return;
  }

  // Reached with no accessories, or when none gave a connection component. The component then
  // carries the device's own identity, and a CJC component found earlier moves behind it. The
  // status test matters because the loop can end on a failure.
  if (descriptor != nullptr && descriptor->builtInTerminals.isGiven() && descriptor->builtInTerminals.value == 1 &&
      status.isNotFatal()) {
    addComponent(components, device, parent, kConnectionExpertClass, kPositionAfterParent, status);
  }
}

QV_REGISTER_CLASS(tChildAccessoriesPhysicalChannelMapper, "nQVTARNX100::tChildAccessoriesPhysicalChannelMapper",
                  QV_MODULE_BASES(), QV_PLATFORM_BASES(nQVKELP100::iParentPhysicalChannelMapper));

}  // namespace nQVTARNX100
