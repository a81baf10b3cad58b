/*
 * Merges the transfer attributes of a group's channels into one set of values, refuses channels
 * whose application-set values disagree with the first channel, and stores the result in the
 * device node. initialize fetches the USB default that compile later needs for a group without
 * channels, so it has to run first. compile does the base class's step, then walks the channels
 * with the table of its direction. The node's group values are written after the whole walk has
 * succeeded. For input, the node's filter lines are then rebuilt from the line tree, using the
 * filter switch found during the walk.
 */
#include "module/dio/tCDIOChannelGroup.h"

#include "module/dio/dioStatus.h"
#include "module/dio/sourcePaths.h"
#include "module/dio/tCDIOChannelExpert.h"
#include "module/dio/tCDIODeviceNode.h"
#include "module/dio/tMFXDigDeviceCapabilities.h"
#include "module/expertbase/channels/channelFunctions.h"
#include "module/runtime/constants/attributeIDs.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/registration/tokenCast.h"
#include "module/runtime/status/statusDescriptions.h"
#include "platform/wixou/tLineTree.h"

namespace nQVTARNX100 {

using nQVTARNR100::tokenCast;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription;

namespace {

namespace nAttributes = nQVTARNR100::nAttributes;
namespace nReportItems = nQVTARNR100::nReportItems;
namespace nValues = nQVTARNR100::nValues;

// Report lines.
constexpr uint32_t kLineInputConflict = 206;
// Both directions report a conflict through one setStatus call, so these fixed numbers, used there
// in place of __LINE__, tell the two cases apart.
constexpr uint32_t kLineOutputConflict = 410;

constexpr uint32_t kTransferSizeDefault = 32768;

// One attribute of the consistency check: its identifier, the value of a
// group without channels and where the device node keeps the group value.
struct tGroupAttribute {
  nQVVTXA100::tAttributeID id;
  uint32_t emptyValue;  // kUseUSBDefault: the group's USB default
  // The pointer to member lets one loop store the values of either direction in the right node
  // fields.
  tGroupValue tCDIODeviceNode::*member;
};
// A marker that _checkDirection replaces with the USB default before use, so no row can have this
// number as its real empty value.
constexpr uint32_t kUseUSBDefault = 0xFFFFFFFF;

// The row index ties everything together: group[i] and values[i] in _checkDirection belong to row
// i of the table in use.
constexpr tGroupAttribute kInputAttributes[] = {
    {nAttributes::kDigitalInputTransferMechanism, nValues::kTransferMechanismProgrammedIO,
     &tCDIODeviceNode::inputTransferMechanism},
    {nAttributes::kDigitalInputTransferCondition, nValues::kInputConditionOnChange,
     &tCDIODeviceNode::inputTransferCondition},
    {nAttributes::kDigitalInputUSBTransferCount, kUseUSBDefault, &tCDIODeviceNode::inputUSBTransferCount},
    {nAttributes::kDigitalInputUSBTransferSize, kTransferSizeDefault, &tCDIODeviceNode::inputUSBTransferSize},
};
// 10240 for the transfer condition of an empty output group (a value the
// attribute's range offers that no code acts on) is kept as the group has
// always written it.
constexpr tGroupAttribute kOutputAttributes[] = {
    {nAttributes::kDigitalOutputTransferMechanism, nValues::kTransferMechanismProgrammedIO,
     &tCDIODeviceNode::outputTransferMechanism},
    {nAttributes::kDigitalOutputTransferCondition, 10240, &tCDIODeviceNode::outputTransferCondition},
    {nAttributes::kDigitalOutputUSBTransferCount, kUseUSBDefault, &tCDIODeviceNode::outputUSBTransferCount},
    {nAttributes::kDigitalOutputUSBTransferSize, kTransferSizeDefault, &tCDIODeviceNode::outputUSBTransferSize},
    {nAttributes::kDigitalOutputOnboardOnly, 0, &tCDIODeviceNode::outputOnboardOnly},
};
// Sizes the local arrays that are indexed up to the row count of either table, so it must grow
// with the longer one, now the five output rows.
constexpr size_t kMaxAttributes = 5;

// The current value of a 32-bit attribute (signed or unsigned) and
// whether an application set it; false when it is neither.
bool readValue(nQVQATA200::tAttributeBase* attribute, uint32_t& value, uint32_t& setByUser,
               nQVTRAX100::tStatus2& status) {
  // Signed values are carried as their bit pattern, so -1 becomes 0xFFFFFFFF. That is enough here,
  // because the values are compared for equality and not for order.
  if (auto* u = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<uint32_t>>(attribute)) {
    value = u->getValue(status);
  } else if (auto* s = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<int32_t>>(attribute)) {
    value = static_cast<uint32_t>(s->getValue(status));
  } else {
    return false;
  }
  // Any state other than an application's own setting, such as a default, counts as 0 and cannot
  // cause a conflict later.
  setByUser = attribute->getValueState() == nQVQATA200::kValueStateApplication ? 1u : 0u;
  return true;
}

// A missing attribute reads as zero, so a line without an enable attribute counts as not enabled.
template <class T>
T valueOf(nQVQATA200::tAttribute<T>* attribute, nQVTRAX100::tStatus2& status) {
  return attribute != nullptr ? attribute->getValue(status) : T{};
}

}  // namespace

QV_DEFINE_EXTENSION(tCDIOChannelGroup, nQVWIXO100::tChannelGroup);

tCDIOChannelGroup::~tCDIOChannelGroup() = default;

void tCDIOChannelGroup::initialize(nQVWIXO100::tDigDeviceCapabilities* capabilities,
                                   const nQVSTL100::tVector<nQVWIXO100::tDigChannelExpert*>& channels,
                                   nQVWIXO100::tLineTree* lineTree, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  nQVWIXO100::tChannelGroup::initialize(capabilities, channels, lineTree, status);
  const tMFXDigDeviceCapabilities* caps =
      tokenCast<tMFXDigDeviceCapabilities>(capabilities, status, kCDIOChannelGroupPath, __LINE__);
  // Returning here or below leaves both USB defaults as they were.
  if (caps == nullptr) return;
  const nQVTARNRLP100::tProductDescriptorRecord* product = caps->getCaps(status);
  if (product == nullptr) return;
  const nQVTARNRLP100::tBusDescriptor* bus = product->busDescriptor;
  // The order matters: each pointer is tested before it is followed, and the record is read below
  // only if all three conditions hold.
  const bool usb = bus != nullptr && bus->busType == nQVTARNRLP100::kBusTypeUSB && bus->usbTransferRecord != nullptr;
  mInputUSBDefault = usb ? bus->usbTransferRecord->fifthWord : 0;
  mOutputUSBDefault = mInputUSBDefault;
}

void tCDIOChannelGroup::compile(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  nQVWIXO100::tChannelGroup::compile(status);
  // Direction 0 selects the input table, any other value the output table.
  _checkDirection(mDirection == 0, status);
}

// The first channel sets the reference values and each later channel is compared with it. Any
// error returns before the node's group values are touched.
void tCDIOChannelGroup::_checkDirection(bool input, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const tGroupAttribute* attributes = input ? kInputAttributes : kOutputAttributes;
  const size_t count = input ? std::size(kInputAttributes) : std::size(kOutputAttributes);
  tGroupValue group[kMaxAttributes];
  for (size_t i = 0; i < count; ++i) {
    const uint32_t empty = attributes[i].emptyValue;
    // These starting values reach the node only when the group has no channels, since the first
    // channel overwrites every row.
    group[i] = {empty == kUseUSBDefault ? (input ? mInputUSBDefault : mOutputUSBDefault) : empty, 0};
  }
  const nQVHUXO100::tObject* filterSwitch = nullptr;
  bool first = true;
  for (nQVWIXO100::tDigChannelExpert* base : mChannels) {
    tCDIOChannelExpert* channel = tokenCast<tCDIOChannelExpert>(base, status, kCDIOChannelGroupPath, __LINE__);
    if (channel == nullptr) return;
    if (input) {
      nQVQATA200::tAttributeBase* s =
          channel->queryChannelAttributePtr(nQVTARNR100::nAttributes::kFilterSwitch, status);
      if (status.isFatal()) return;
      if (s != nullptr) {
        // This check lets _buildFilterLines cast the switch again and use it without a null test.
        if (tokenCast<nQVQATA200::tAttribute<uint32_t>>(s, status, kCDIOChannelGroupPath, __LINE__) == nullptr) return;
        // The last channel that has a switch supplies it; a channel without one keeps the earlier
        // find.
        filterSwitch = s;
      }
    }
    tGroupValue values[kMaxAttributes];
    for (size_t i = 0; i < count; ++i) {
      nQVQATA200::tAttributeBase* a = channel->getAttributePtr(attributes[i].id, status);
      if (status.isFatal()) return;
      if (!readValue(a, values[i].value, values[i].setByUser, status)) {
        setStatus(status, kStatusWrongInterface, kCDIOChannelGroupPath, __LINE__);
        return;
      }
      if (status.isFatal()) return;
    }
    if (first) {
      // The first channel's values are taken even if they are mere defaults, together with their
      // set-by-user flags.
      for (size_t i = 0; i < count; ++i) group[i] = values[i];
      first = false;
      continue;
    }
    tGenericStatusDescription description;
    bool conflict = false;
    for (size_t i = 0; i < count; ++i) {
      // Only a value set by an application can conflict. If the first channel has 5 and a later
      // one has 7 set by the application, that is an error; if the 7 is a default, it is ignored
      // and the group stays at 5.
      if (values[i].setByUser == 1 && values[i].value != group[i].value) {
        // The loop goes on after a mismatch, so one status names all the differing properties of
        // this channel.
        addPropertyIDReportItem(description, nReportItems::kProperty, attributes[i].id);
        conflict = true;
      }
    }
    if (conflict) {
      // Cast without a status, so missing capabilities merely drop the device from the report and
      // do not hide the conflict.
      const tMFXDigDeviceCapabilities* caps = tokenCast<tMFXDigDeviceCapabilities>(mCapabilities);
      if (caps != nullptr) description.addDeviceGUIDReportItem(caps->getDeviceGUID());
      description.addWStringItem(nReportItems::kChannelName, channel->getName());
      if (description.itemStatus.isFatal()) {
        nQVTARNR100::nQVKOALA_1_0::mergeStatus(status, description.itemStatus);
        return;
      }
      setStatus(status, nQVTARNR100::kStatusChannelsDiffer, kCDIOChannelGroupPath,
                input ? kLineInputConflict : kLineOutputConflict, &description);
      return;
    }
    // One channel with an application setting is enough to mark the group value as set by the
    // user, even where the numbers agree.
    for (size_t i = 0; i < count; ++i) group[i].setByUser |= values[i].setByUser;
  }
  tCDIODeviceNode* node = mLineTree != nullptr ? tokenCast<tCDIODeviceNode>(mLineTree->getDeviceNodeRef(), status,
                                                                            kCDIOChannelGroupPath, __LINE__)
                                               : nullptr;
  if (node == nullptr) {
    // A failed cast may already have set a fatal status, which is kept. This covers the case
    // without a line tree, where no cast was made.
    if (status.isNotFatal()) setStatus(status, kStatusWrongInterface, kCDIOChannelGroupPath, __LINE__);
    return;
  }
  for (size_t i = 0; i < count; ++i) node->*(attributes[i].member) = group[i];
  if (input) _buildFilterLines(*node, filterSwitch, status);
}

void tCDIOChannelGroup::_buildFilterLines(tCDIODeviceNode& node, const nQVHUXO100::tObject* filterSwitch,
                                          nQVTRAX100::tStatus2& status) {
  // Cleared on each call, so that lines from an earlier compile do not stay in the lists.
  node.inputFilterLines.clear();
  node.triggerFilterLines.clear();
  // The node's own default applies when no channel supplied a filter switch.
  uint32_t switchValue = node.configurationDefault;
  if (filterSwitch != nullptr) {
    auto* attribute =
        nQVTARNR100::tokenCast<nQVQATA200::tAttribute<uint32_t>>(const_cast<nQVHUXO100::tObject*>(filterSwitch));
    switchValue = attribute->getValue(status);
    if (status.isFatal()) return;
  }
  const tMFXDigDeviceCapabilities* caps = tokenCast<tMFXDigDeviceCapabilities>(mCapabilities);
  // mLineTree needs no null test, because _checkDirection returns early without a tree.
  for (nQVWIXO100::tSubdeviceIterator s = mLineTree->subdevices(); !s.atEnd(); ++s) {
    const uint32_t subdevice = s->getSubdeviceNumber();
    for (nQVWIXO100::tLineNode* base : s->getLines()) {
      tCDIOLineNode* line = tokenCast<tCDIOLineNode>(base, status, kCDIOChannelGroupPath, __LINE__);
      if (line == nullptr) return;
      const tLineAttributes& a = line->attributes;
      const uint32_t enable = valueOf(a.filterEnable, status);
      const uint32_t triggerEnable = valueOf(a.triggerFilterEnable, status);
      if (status.isFatal()) return;
      // With switch 1 and both enables 0 the line is left out; with switch 0 the same line goes on
      // through the checks below and is added.
      if (switchValue != 0 && enable == 0 && triggerEnable == 0) continue;
      // Subdevice 0 takes no trigger filter, so an enabled one is an error that names the line.
      if (subdevice == 0 && triggerEnable != 0) {
        tGenericStatusDescription description;
        if (caps != nullptr) description.addDeviceGUIDReportItem(caps->getDeviceGUID());
        description.addWStringItem(nReportItems::kPhysicalChannel, line->getName());
        setStatus(status, kStatusPort0TriggerFilter, kCDIOChannelGroupPath, __LINE__, &description);
        return;
      }
      const uint32_t inputFilter = a.inputFilter != nullptr ? a.inputFilter->getRequestedValue() : 0;
      // Outside subdevice 0 the input filter has to be 0. A request of 3 on subdevice 1 fails, and
      // the report gives 0 as the one allowed value.
      if (subdevice != 0 && inputFilter != 0) {
        nQVSTL100::tVector<uint32_t> allowed;
        // push_back returns false when it cannot store the element, which is reported as a lack of
        // memory.
        if (!allowed.push_back(0)) {
          setStatus(status, kStatusMemoryFull, kCDIOChannelGroupPath, __LINE__);
          return;
        }
        nQVTARNR100::nQVKOALA_1_0::tDiscreteRangeErrorDescription<uint32_t> description(
            inputFilter, nAttributes::kLineInputFilter, allowed, status);
        if (caps != nullptr) description.addDeviceGUIDReportItem(caps->getDeviceGUID());
        description.addWStringItem(nReportItems::kPhysicalChannel, line->getName());
        setStatus(status, kStatusInvalidAttributeValue, kCDIOChannelGroupPath, __LINE__, &description);
        return;
      }
      node.addFilterLine(subdevice, line->getLineNumber(), a, status);
      if (status.isFatal()) return;
    }
  }
}

}  // namespace nQVTARNX100
