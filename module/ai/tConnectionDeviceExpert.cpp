/*
 * Answers wiring questions for channels reached through a connection accessory. The device expert
 * lets its parent create the real channel and sets a channel expert in front of it, which holds
 * its own values for four wiring attributes and forwards requests for others. These values are
 * worked out on request from the wrapped channel's values and the accessory table, and kept once
 * all four are set. createChannel relies on what initialize and setParentExpert stored, so both
 * have to run before it.
 */
#include "module/ai/tConnectionDeviceExpert.h"

#include <cinttypes>
#include <cstdio>

#include "module/ai/accessoryStore.h"
#include "module/ai/aiSourcePaths.h"
#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/device/interfaceQuery.h"
#include "module/runtime/constants/attributeIDs.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"

namespace nQVTARNX100 {
using nQVTARNR100::tokenCast;
namespace {

namespace nProperties = nQVTARNR100::nProperties;

using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusWrongInterface;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;

constexpr char16_t kGroundPrefix[] = u"AIGND/";
// Counts the characters without the terminator, and doubles as the index where the terminal number
// starts.
constexpr size_t kGroundPrefixLength = 6;

// The length test comes first because compare is given a fixed six-character range, which a
// shorter text does not have. The bare prefix passes and reads as terminal 0.
bool beginsWithGroundPrefix(const nQVSTL100::tWString& text) {
  if (text.size() < kGroundPrefixLength) return false;
  return nQVVTXS100::tLocaleConsideringWideStringComparitor::compare(
             text.data(), text.data() + kGroundPrefixLength, kGroundPrefix, kGroundPrefix + kGroundPrefixLength) == 0;
}

// The ground-terminal number written after the prefix: an optional "-" and
// decimal digits, read as far as they go (saturating far beyond any table).
int64_t groundTerminalNumber(const nQVSTL100::tWString& text) {
  // Requires a text that begins with the prefix. AIGND/12 gives 12, AIGND/-3 gives -3, and
  // AIGND/4x gives 4, as reading stops at the first other character.
  size_t i = kGroundPrefixLength;
  bool negative = false;
  if (i < text.size() && text[i] == u'-') {
    negative = true;
    ++i;
  }
  int64_t value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    // Once value reaches 2^40, further digits are passed over but not added. The largest result
    // stays near 1.1e13, so int64_t cannot overflow however long the digits run.
    if (value < (int64_t{1} << 40)) value = value * 10 + (text[i] - u'0');
  }
  return negative ? -value : value;
}

// The longest case, -2147483648 with its terminator, takes twelve of the sixteen characters. A
// failed push_back is not reported here; _prepareWiring looks at allocationFailed before it uses
// the text.
tCIString decimal(int32_t value) {
  char text[16];
  std::snprintf(text, sizeof(text), "%" PRId32, value);
  tCIString out;
  for (const char* p = text; *p != '\0'; ++p) out.push_back(static_cast<char16_t>(*p));
  return out;
}

// The wrapped channel's wide-string attribute, its retrieval run; -89000
// when it is missing or of another type.
const tCIString* wrappedString(nQVQATA200::iChannelExpert* wrapped, nQVVTXA100::tAttributeID id,
                               nQVTRAX100::tStatus2& status) {
  // Returning at once on an earlier failure lets _prepareWiring make its four reads in a row and
  // test the status once afterwards.
  if (status.isFatal()) return nullptr;
  nQVHUXO100::tObject* object = wrapped != nullptr ? wrapped->getAttribute(id, status) : nullptr;
  if (status.isFatal()) return nullptr;
  auto* attribute = tokenCast<tConnectionChannelExpert::tStringAttribute>(object);
  if (attribute == nullptr) {
    setStatus(status, kStatusWrongInterface, kConnectionDeviceExpertPath, __LINE__);
    return nullptr;
  }
  const tCIString& value = attribute->getValue(status);
  return status.isNotFatal() ? &value : nullptr;
}

}  // namespace

// ---- the channel expert -------------------------------------------------------

struct tConnectionChannelExpert::tWiring : nQVKEVA100::tHeapObject {
  // getAttribute hands out pointers to these members, so the object is made once, at the first
  // wiring request, and lives until the channel expert is destroyed.
  tStringAttribute positive{nQVTARNR100::nAttributes::kPositiveTerminal};
  tStringAttribute negative{nQVTARNR100::nAttributes::kNegativeTerminal};
  tStringAttribute connector{nQVTARNR100::nAttributes::kConnectorName};
  tStringAttribute deviceName{nQVTARNR100::nAttributes::kWiringDeviceName};
};

tConnectionChannelExpert::tConnectionChannelExpert(nQVQATA200::iTaskFacade* task, nQVQATA200::iChannelExpert* wrapped,
                                                   const nQVSTL100::tWString& name, uint32_t accessoryProductNumber,
                                                   const nQVTARNRLP100::tProductDescriptorRecord* productRecord,
                                                   nQVTRAX100::tStatus2& status)
    : tChannelExpert(name, task, wrapped, status),
      mProduct(productRecord),
      mAccessoryProductNumber(accessoryProductNumber) {}

tConnectionChannelExpert::~tConnectionChannelExpert() { nQVKEVA100::deleteObject(mWiring); }

tConnectionChannelExpert::tStringAttribute* tConnectionChannelExpert::_own(nQVVTXA100::tAttributeID id) noexcept {
  if (mWiring == nullptr) return nullptr;
  switch (id) {
    case nQVTARNR100::nAttributes::kPositiveTerminal:
      return &mWiring->positive;
    case nQVTARNR100::nAttributes::kNegativeTerminal:
      return &mWiring->negative;
    case nQVTARNR100::nAttributes::kConnectorName:
      return &mWiring->connector;
    case nQVTARNR100::nAttributes::kWiringDeviceName:
      return &mWiring->deviceName;
    default:
      return nullptr;
  }
}

void tConnectionChannelExpert::_prepareWiring(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  // An object left from an earlier attempt is reused, which keeps pointers already handed out
  // valid.
  if (mWiring == nullptr) {
    int32_t code = 0;
    mWiring = nQVKEVA100::newObject<tWiring>(&code);
    if (mWiring == nullptr) {
      setStatus(status, code < 0 ? code : kStatusMemoryFull, kConnectionDeviceExpertPath, __LINE__);
      return;
    }
    for (tStringAttribute* attribute :
         {&mWiring->positive, &mWiring->negative, &mWiring->connector, &mWiring->deviceName}) {
      attribute->setTaskFacade(mTaskFacade);
    }
  }
  mAccessory = findAccessory(mAccessoryProductNumber, mProduct, status);
  // With no connection row the attributes keep their current values and mWiringReady stays 0, so
  // the next request looks the row up again.
  if (mAccessory == nullptr || mAccessory->connectionFlag == 0) return;

  // Computed into locals first, so a failure leaves the attributes as
  // they were and the next request starts over.
  tCIString deviceName;
  tCIString positive;
  tCIString connector;
  tCIString negative;
  if (const tCIString* value = wrappedString(mParent, nQVTARNR100::nAttributes::kWiringDeviceName, status)) {
    // An empty wiring device name is replaced by the accessory's name from the table.
    if (!value->empty()) {
      deviceName = *value;
    } else {
      deviceName.assign(mAccessory->name);
    }
  }
  if (const tCIString* value = wrappedString(mParent, nQVTARNR100::nAttributes::kPositiveTerminal, status))
    positive = *value;
  if (const tCIString* value = wrappedString(mParent, nQVTARNR100::nAttributes::kConnectorName, status))
    connector = *value;
  if (const tCIString* value = wrappedString(mParent, nQVTARNR100::nAttributes::kNegativeTerminal, status)) {
    int32_t pin = 0;
    // A ground terminal the pin table does not hold (beyond the entries
    // known, negative, or a row without a table) is passed on unchanged.
    if (beginsWithGroundPrefix(*value) && accessoryGroundPin(*mAccessory, groundTerminalNumber(*value), pin)) {
      // If the row's pin table gives 27 for terminal 3, AIGND/3 becomes the text 27.
      negative = decimal(pin);
    } else {
      negative = *value;
    }
  }
  if (status.isFatal()) return;
  // The copies above can run out of memory without setting the status, so each is checked before
  // the attributes are touched.
  for (const tCIString* value : {&deviceName, &positive, &connector, &negative}) {
    if (value->allocationFailed()) {
      setStatus(status, kStatusMemoryFull, kConnectionDeviceExpertPath, __LINE__);
      return;
    }
  }
  setEffectiveString(mWiring->deviceName, deviceName, __LINE__, status);
  setEffectiveString(mWiring->positive, positive, __LINE__, status);
  setEffectiveString(mWiring->connector, connector, __LINE__, status);
  setEffectiveString(mWiring->negative, negative, __LINE__, status);
  // Set only after all four values are in; if one fails, the next request redoes the whole set.
  if (status.isNotFatal()) mWiringReady = 1;
}

nQVHUXO100::tObject* tConnectionChannelExpert::getAttributeForChannel(nQVVTXA100::tAttributeID id,
                                                                      const nQVSTL100::tWString& channelName,
                                                                      nQVTRAX100::tStatus2& status) {
  return mParent != nullptr ? mParent->getAttributeForChannel(id, channelName, status) : nullptr;
}

nQVHUXO100::tObject* tConnectionChannelExpert::getAttribute(nQVVTXA100::tAttributeID id, nQVTRAX100::tStatus2& status) {
  if (id == nQVTARNR100::nAttributes::kPositiveTerminal || id == nQVTARNR100::nAttributes::kNegativeTerminal ||
      id == nQVTARNR100::nAttributes::kConnectorName || id == nQVTARNR100::nAttributes::kWiringDeviceName) {
    // Asking for one of the four prepares all of them, and once that has succeeded this step is
    // skipped.
    if (mWiringReady == 0) _prepareWiring(status);
    if (status.isFatal()) return nullptr;
    return _own(id);
  }
  return mParent != nullptr ? mParent->getAttribute(id, status) : nullptr;
}

void tConnectionChannelExpert::exportUserDesiredValues(nQVHUXO100::iObjectWriter& sink, nQVTRAX100::tStatus2& status) {
  if (mParent != nullptr) mParent->exportUserDesiredValues(sink, status);
}

// ---- the device expert --------------------------------------------------------

tConnectionDeviceExpert::~tConnectionDeviceExpert() {
  // Frees the channel experts only; the parent and the child experts are held by plain pointer and
  // not deleted here.
  for (tConnectionChannelExpert* channel : mChannels) delete channel;
}

nQVHUXO100::tObject* tConnectionDeviceExpert::queryExpertInterface(const nQVHUXO100::tClass& interfaceClass,
                                                                   nQVTRAX100::tStatus2&) {
  if (asksFor<iCapsProvider>(interfaceClass, "nQVTARNX100::iCapsProvider")) {
    return static_cast<nQVHUXO100::tObject*>(static_cast<iCapsProvider*>(this));
  }
  return nullptr;
}

nQVHUXO100::tObject* tConnectionDeviceExpert::queryDeviceAttributePtr(nQVVTXA100::tAttributeID id,
                                                                      const nQVSTL100::tWString&,
                                                                      nQVTRAX100::tStatus2& status) {
  // The channel name is dropped: the parent is asked for the device-wide attribute whichever
  // channel was named.
  return queryDeviceAttributePtr(id, status);
}

nQVHUXO100::tObject* tConnectionDeviceExpert::queryDeviceAttributePtr(nQVVTXA100::tAttributeID id,
                                                                      nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || mParent == nullptr) return nullptr;
  return mParent->queryDeviceAttributePtr(id, status);
}

void tConnectionDeviceExpert::initialize(nQVQATA200::iTaskFacade* taskFacade, nQVVTS000::IvtsObjectEZPtr device,
                                         nQVTRAX100::tStatus2&) {
  // The store is not read yet; createChannel fetches the product number, and a failed read shows
  // up there.
  mTask = taskFacade;
  mDevice = device;
}

void tConnectionDeviceExpert::setParentExpert(nQVQATA200::iDeviceExpert* parent, nQVTRAX100::tStatus2&) {
  mParent = parent;
  // A parent that does not offer iCapsProvider is accepted: mProduct is then null, and channels
  // made later are given that null. The record is taken at this moment, so one the parent gets
  // later is not seen.
  iCapsProvider* caps =
      parent != nullptr ? tokenCast<iCapsProvider>(static_cast<nQVHUXO100::tObject*>(parent)) : nullptr;
  mProduct = caps != nullptr ? caps->getCaps() : nullptr;
}

void tConnectionDeviceExpert::addChildExpert(nQVQATA200::iDeviceExpert* child, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (!mChildren.push_back(child)) setStatus(status, kStatusMemoryFull, kConnectionDeviceExpertPath, __LINE__);
}

nQVQATA200::iChannelExpert* tConnectionDeviceExpert::createChannel(
    const nQVSTL100::tWString& name, const nQVQATA200::tPhysicalChannelConfigurationItr& configuration,
    nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (mParent == nullptr) {
    setStatus(status, nQVTARNR100::kStatusNullObject, kConnectionDeviceExpertPath, __LINE__);
    return nullptr;
  }
  // The real channel comes first because the wrapper takes it in its constructor. Once it exists,
  // a later failure has to undo it.
  nQVQATA200::iChannelExpert* wrapped =
      mParent->createChannel(name, configuration.getParentPhysicalChannelConfigurationItr(), status);
  if (status.isFatal() || wrapped == nullptr) return nullptr;
  const auto productNumber =
      static_cast<uint32_t>(readStoreU64(mDevice, nProperties::kProductID, kConnectionDeviceExpertPath, status));
  int32_t code = 0;
  tConnectionChannelExpert* channel = nullptr;
  // A failed product read skips construction but not the clean-up below, where channel is still
  // null.
  if (status.isNotFatal()) {
    channel =
        nQVKEVA100::newObject<tConnectionChannelExpert>(&code, mTask, wrapped, name, productNumber, mProduct, status);
    if (channel == nullptr)
      setStatus(status, code < 0 ? code : kStatusMemoryFull, kConnectionDeviceExpertPath, __LINE__);
  }
  // The constructor can fail through status and still leave an object behind, so the status is
  // tested before mChannels takes ownership.
  if (status.isNotFatal() && !mChannels.push_back(channel)) {
    setStatus(status, kStatusMemoryFull, kConnectionDeviceExpertPath, __LINE__);
  }
  // The parent's channel has to go as well, or it would stay behind without its wrapper. The
  // outcome of that goes to a local status, so the first error is what the caller gets.
  if (status.isFatal()) {
    delete channel;
    nQVTRAX100::tStatus2 local;
    mParent->disableChannel(name, local);
    return nullptr;
  }
  // Done after the last step that can fail, so the clean-up above never has to unlink a peer.
  wrapped->setPeer(channel);
  return channel;
}

void tConnectionDeviceExpert::disableChannel(const nQVSTL100::tWString& name, nQVTRAX100::tStatus2& status) {
  // Runs before the wrapper is deleted, and whatever its outcome the wrapper goes too. A name with
  // no match leaves mChannels untouched.
  if (mParent != nullptr) mParent->disableChannel(name, status);
  const tCIString wanted(name);
  for (size_t i = 0; i < mChannels.size(); ++i) {
    if (wanted == mChannels[i]->getName()) {
      delete mChannels[i];
      mChannels.erase(mChannels.begin() + i);
      return;
    }
  }
}

void tConnectionDeviceExpert::exportDeviceAttributes(nQVHUXO100::iObjectWriter& writer,
                                                     nQVTRAX100::tStatus2& status) const {
  if (mParent != nullptr) mParent->exportDeviceAttributes(writer, status);
}

// The text has to match kConnectionExpertClass in the mapper, which asks for this class by name.
QV_REGISTER_CLASS(tConnectionDeviceExpert, "nQVTARNX100::tConnectionDeviceExpert", QV_MODULE_BASES(iCapsProvider),
                  QV_PLATFORM_BASES(nQVQATA200::iDeviceExpert));

}  // namespace nQVTARNX100
