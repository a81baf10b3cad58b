/*
 * Puts a wrapper channel in front of each AI channel that the parent device expert creates, and
 * works out the name of the channel that carries the accessory's sensor. initialize reads the
 * cabled device's product from the store and builds that name once; createChannel later hands it,
 * with the product record, to each wrapper. So initialize and setParentExpert have to run before
 * createChannel. Attribute queries go to the parent, while analysis and compilation run over the
 * wrappers in mChannels, which this class owns.
 */
#include "module/ai/tCJCAccessoryDeviceExpert.h"

#include <cinttypes>
#include <cstdio>

#include "module/ai/accessoryStore.h"
#include "module/ai/accessoryTable.h"
#include "module/ai/aiSourcePaths.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "platform/vtxfu/vtxs/tCaseInsensitiveBasicString.h"

namespace nQVTARNX100 {
namespace {

namespace nProperties = nQVTARNR100::nProperties;

using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusNullObject;
using nQVTARNR100::nQVKOALA_1_0::setStatus;

// Widens each character on its own, which is right for ASCII text only. After a false return, out
// may hold just the first part of the text.
bool assignASCII(nQVSTL100::tWString& out, const char* text) {
  out.clear();
  for (const char* p = text; *p != '\0'; ++p) {
    if (!out.push_back(static_cast<char16_t>(*p))) return false;
  }
  return !out.allocationFailed();
}

}  // namespace

// For example, if sixteen entries for Connector 0 stand ahead of those for Connector 1 and the
// accessory's row has offset 0, a sensor on Connector 1 gives 16, hence ai16. The order of the
// table entries therefore matters. Without a connector table only the offset counts.
uint64_t cjcChannelNumber(const nQVTARNRLP100::tProductDescriptorRecord& productRecord,
                          const nQVSTL100::tWString& connector, uint32_t accessoryProductNumber) {
  // The channels before the accessory's connector: the connector table's
  // entries ahead of the first one on that connector (or with no name).
  uint64_t count = 0;
  const auto* descriptor = productRecord.physicalChannelDescriptor;
  if (descriptor != nullptr && descriptor->connectorTable.isGiven()) {
    const auto& table = descriptor->connectorTable.value;
    for (const auto* entry = table.begin; entry != table.end; ++entry) {
      const char16_t* name = entry->connectorName != nullptr ? entry->connectorName : u"";
      if (name[0] == u'\0' || connector == name) break;
      ++count;
    }
  }
  // There is no early exit: the offsets of all rows with this product number are summed, and a
  // number the table lacks adds 0.
  for (const tAccessoryRecord& row : kAccessoryTable) {
    if (row.productNumber == accessoryProductNumber) count += row.cjcChannelOffset;
  }
  return count;
}

tCJCAccessoryDeviceExpert::~tCJCAccessoryDeviceExpert() {
  for (tCJCAccessoryChannelExpert* channel : mChannels) delete channel;
}

nQVHUXO100::tObject* tCJCAccessoryDeviceExpert::queryDeviceAttributePtr(nQVVTXA100::tAttributeID id,
                                                                        const nQVSTL100::tWString& channelName,
                                                                        nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || mParent == nullptr) return nullptr;
  return mParent->queryDeviceAttributePtr(id, channelName, status);
}

nQVHUXO100::tObject* tCJCAccessoryDeviceExpert::queryDeviceAttributePtr(nQVVTXA100::tAttributeID id,
                                                                        nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || mParent == nullptr) return nullptr;
  return mParent->queryDeviceAttributePtr(id, status);
}

void tCJCAccessoryDeviceExpert::initialize(nQVQATA200::iTaskFacade* taskFacade, nQVVTS000::IvtsObjectEZPtr device,
                                           nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  mTask = taskFacade;
  mDevice = std::move(device);
  if (!mDevice) {
    setStatus(status, kStatusNullObject, kCJCAccessoryDeviceExpertPath, __LINE__);
    return;
  }
  nQVVTS000::IvtsObjectEZPtr cabled =
      readStoreObject(mDevice, nProperties::kCabledDevice, kCJCAccessoryDeviceExpertPath, status);
  const auto productNumber =
      static_cast<uint32_t>(readStoreU64(cabled, nProperties::kProductID, kCJCAccessoryDeviceExpertPath, status));
  if (status.isFatal()) return;
  mProduct = nQVTARNRLP100::findCapsByProductID(productNumber, nQVBRISK000::tStatusRef::forStatus2(status));
  // Without a product record the name stays empty, and no error is added here.
  if (mProduct != nullptr) _makeCJCChannelName(status);
}

void tCJCAccessoryDeviceExpert::_makeCJCChannelName(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) {
    // Reached when the product lookup returned a record and a failure together. The result is
    // dropped because the status already carries an error.
    assignASCII(mCJCChannelName, "ai0");
    return;
  }
  const uint64_t connector =
      readStoreU64(mDevice, nProperties::kConnectorNumber, kCJCAccessoryDeviceExpertPath, status);
  nQVVTS000::IvtsObjectEZPtr accessory =
      readStoreObject(mDevice, nProperties::kCabledAccessory, kCJCAccessoryDeviceExpertPath, status);
  mAccessoryProductNumber =
      static_cast<uint32_t>(readStoreU64(accessory, nProperties::kProductID, kCJCAccessoryDeviceExpertPath, status));
  if (status.isFatal()) return;
  const nQVSTL100::tWString wanted = connectorName(connector);
  if (wanted.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kCJCAccessoryDeviceExpertPath, __LINE__);
    return;
  }
  const uint64_t count = cjcChannelNumber(*mProduct, wanted, mAccessoryProductNumber);
  // Room for the longest case: ai, the 20 digits of the largest uint64_t and the terminator make
  // 23 characters.
  char text[32];
  std::snprintf(text, sizeof(text), "ai%" PRIu64, count);
  if (!assignASCII(mCJCChannelName, text))
    setStatus(status, kStatusMemoryFull, kCJCAccessoryDeviceExpertPath, __LINE__);
}

void tCJCAccessoryDeviceExpert::addChildExpert(nQVQATA200::iDeviceExpert* child, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (!mChildren.push_back(child)) setStatus(status, kStatusMemoryFull, kCJCAccessoryDeviceExpertPath, __LINE__);
}

nQVQATA200::iChannelExpert* tCJCAccessoryDeviceExpert::createChannel(
    const nQVSTL100::tWString& name, const nQVQATA200::tPhysicalChannelConfigurationItr& configuration,
    nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (mParent == nullptr) {
    setStatus(status, kStatusNullObject, kCJCAccessoryDeviceExpertPath, __LINE__);
    return nullptr;
  }
  // The parent gets its own level of the configuration, while the wrapper below gets this level
  // through configuration.get().
  nQVQATA200::iChannelExpert* wrapped =
      mParent->createChannel(name, configuration.getParentPhysicalChannelConfigurationItr(), status);
  if (status.isFatal() || wrapped == nullptr) return nullptr;
  int32_t code = 0;
  tCJCAccessoryChannelExpert* channel = nQVKEVA100::newObject<tCJCAccessoryChannelExpert>(
      &code, mTask, mDevice, wrapped, name, configuration.get(), mProduct, mCJCChannelName, status);
  if (channel == nullptr)
    setStatus(status, code < 0 ? code : kStatusMemoryFull, kCJCAccessoryDeviceExpertPath, __LINE__);
  // The constructor reports through status too, so a channel that was allocated can still have
  // failed; it is then kept out of mChannels.
  if (status.isNotFatal() && !mChannels.push_back(channel)) {
    setStatus(status, kStatusMemoryFull, kCJCAccessoryDeviceExpertPath, __LINE__);
  }
  if (status.isFatal()) {
    // The channel is not in mChannels on this path, so deleting it leaves no dangling entry, and
    // delete accepts null. The separate status keeps the first failure as the one the caller sees.
    delete channel;
    nQVTRAX100::tStatus2 local;
    mParent->disableChannel(name, local);
    return nullptr;
  }
  // Linked last, so a failed call leaves no pointer to a deleted wrapper in the parent's channel.
  wrapped->setPeer(channel);
  return channel;
}

void tCJCAccessoryDeviceExpert::disableChannel(const nQVSTL100::tWString& name, nQVTRAX100::tStatus2& status) {
  // The wrapper is removed below even if the parent reports a failure.
  if (mParent != nullptr) mParent->disableChannel(name, status);
  const nQVVTXS100::tCaseInsensitiveBasicString wanted(name);
  for (size_t i = 0; i < mChannels.size(); ++i) {
    // Names match without regard to case. Returning right after the erase matters, because the
    // index no longer fits the shifted elements.
    if (wanted == mChannels[i]->getName()) {
      delete mChannels[i];
      mChannels.erase(mChannels.begin() + i);
      return;
    }
  }
}

void tCJCAccessoryDeviceExpert::exportDeviceAttributes(nQVHUXO100::iObjectWriter& writer,
                                                       nQVTRAX100::tStatus2& status) const {
  if (mParent != nullptr) mParent->exportDeviceAttributes(writer, status);
}

void tCJCAccessoryDeviceExpert::analyzeChannels(nQVTRAX100::tStatus2& status) {
  for (tCJCAccessoryChannelExpert* channel : mChannels) channel->analyze(status);
}

void tCJCAccessoryDeviceExpert::compile(nQVTRAX100::tStatus2& status) {
  for (tCJCAccessoryChannelExpert* channel : mChannels) channel->fetchInputExpression(status);
}

// The mapper names this class by the same text in kCJCExpertClass, so the two strings have to
// change together.
QV_REGISTER_CLASS(tCJCAccessoryDeviceExpert, "nQVTARNX100::tCJCAccessoryDeviceExpert", QV_MODULE_BASES(),
                  QV_PLATFORM_BASES(nQVQATA200::iDeviceExpert));

}  // namespace nQVTARNX100
