/*
 * Serves the attributes of a digital channel: transfer settings held by the channel itself, and
 * filter settings held as six heap attributes per line. initialize() must come first, since it
 * finds the device node, creates the line attributes and records the bus type that later queries
 * test. Queries pick a member, a line's attribute or the base class by ID, direction and bus.
 * compile() lends the line attributes to the line nodes, and setCoercedAndMarkVerified() reads the
 * device node's values back into the channel. Errors travel in the status argument, and most
 * methods return at once when it already holds one.
 */
#include "module/dio/tCDIOChannelExpert.h"

#include <cmath>

#include "module/dio/dioStatus.h"
#include "module/dio/sourcePaths.h"
#include "module/dio/tCDIODeviceCapabilities.h"
#include "module/expertbase/attributes/attributeValues.h"
#include "module/expertbase/channels/channelFunctions.h"
#include "module/expertbase/initializers/initializerFor.h"
#include "module/runtime/constants/attributeIDs.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/registration/tokenCast.h"
#include "module/runtime/status/statusDescriptions.h"
#include "platform/vtxfu/qata/tRange.h"
#include "platform/wixou/tDigDeviceCapabilities.h"
#include "platform/wixou/tLineTree.h"

namespace nQVTARNX100 {

using nQVTARNR100::tokenCast;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription;
namespace nAttributes = nQVTARNR100::nAttributes;

namespace {

// Report lines.
constexpr uint32_t kLineInvalidDirection = 132;
// Both line numbers are fixed instead of taken from __LINE__, so edits that shift this source
// leave the reported numbers alone.
constexpr uint32_t kLineUserModePort = 458;

constexpr uint32_t kMemMapBoth[] = {0, 1};
// The 2 is the entry count of kMemMapBoth, as the 1 below is that of kMemMapKernelOnly; each must
// change with its array.
constexpr nQVQATA200::tDiscreteRangeFlyweight<uint32_t> kMemMapBothRange{kMemMapBoth, 2, 0, 0};
constexpr uint32_t kMemMapKernelOnly[] = {0};
constexpr nQVQATA200::tDiscreteRangeFlyweight<uint32_t> kMemMapKernelOnlyRange{kMemMapKernelOnly, 1, 0, 0};

// Must list the same IDs as the switch in lineAttribute(). An ID accepted here but missing there
// would put a null pointer into the attribute lists the queries fill.
bool isLineAttribute(nQVVTXA100::tAttributeID id) noexcept {
  return id == 0x21D6 || id == 0x21D7 || id == 0x2ED4 || id == 0x2ED5 || id == 0x2ED6 ||
         id == nAttributes::kLineInputFilter;
}

nQVQATA200::tAttributeBase* lineAttribute(const tLineAttributes& a, nQVVTXA100::tAttributeID id) noexcept {
  switch (id) {
    case 0x21D6:
      return a.filterEnable;
    case 0x21D7:
      return a.filterInterval;
    case 0x2ED6:
      return a.triggerFilterEnable;
    case 0x2ED4:
      return a.filterTimebase;
    case 0x2ED5:
      return a.filterTimebaseRate;
    case nAttributes::kLineInputFilter:
      return a.inputFilter;
    default:
      return nullptr;
  }
}

// Returns null when the allocation fails and reports nothing; _createLineAttributes() turns that
// into the memory status. The object is built in place in the allocated block.
template <class T>
T* newAttribute(nQVVTXA100::tAttributeID id, nQVQATA200::iTaskFacade* task) {
  int32_t code = 0;
  void* p = nQVKEVA100::_memNewUsingCRT(sizeof(T), 0, &code);
  if (p == nullptr) return nullptr;
  T* attribute = ::new (p) T(id);
  attribute->setTaskFacade(task);
  return attribute;
}

// Value state 0, not verified, all copies zero.
template <class T>
void clearToZero(nQVQATA200::tAttribute<T>& attribute) {
  initializeAllCopies(attribute, [](T& copy) { copy = T{}; });
}

void markVerified(nQVQATA200::tAttributeBase* attribute) {
  if (attribute != nullptr) attribute->setVerificationWord(1);
}

bool sameValue(uint32_t a, uint32_t b) noexcept { return a == b; }
bool sameValue(double a, double b) noexcept { return a == b; }  // NaN never equals

// Gives the attribute value state 1 with its own user-desired value, as
// the list export needs before it writes.
template <class T>
void takeAsApplicationValue(nQVQATA200::tAttribute<T>& attribute, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (attribute.getCommittalStrategy() == nullptr) {
    if (attribute.getValueState() == nQVQATA200::kValueStateApplication) return;
    const T desired = attribute.getRequestedValue();
    attribute._setValue(nQVQATA200::kValueStateApplication, desired, status);
    return;
  }
  if (attribute.getValueState() == nQVQATA200::kValueStateApplication) return;
  const uint32_t previousState = attribute.getValueState();
  attribute.setValueState(nQVQATA200::kValueStateApplication);
  // A separate status tells whether the strategy itself failed, in which case the old value state
  // is put back. Only a fatal result is merged into the caller's status; anything milder is
  // dropped with the local object.
  nQVTRAX100::tStatus2 local;
  attribute._invokeCommittalStrategy(local);
  if (local.isFatal()) {
    attribute.setValueState(previousState);
    nQVTARNR100::nQVKOALA_1_0::mergeStatus(status, local);
  }
}

// One list of line attributes: nothing when no application set any of
// them; the common value once when all agree; else the list form.
template <class T>
void exportLineList(const nQVSTL100::tVector<nQVQATA200::tAttribute<T>*>& list, uint32_t bytesPerEntry,
                    nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || list.empty()) return;
  bool anySet = false;
  for (const nQVQATA200::tAttribute<T>* a : list)
    anySet = anySet || a->getValueState() == nQVQATA200::kValueStateApplication;
  if (!anySet) return;
  // Exporting changes the attributes: once one line is set by the application, the others become
  // application values too, each with its own requested value. With 1 on a set line and 0 on two
  // unset ones, all three are written, as 1, 0, 0.
  for (nQVQATA200::tAttribute<T>* a : list) takeAsApplicationValue(*a, status);
  if (status.isFatal()) return;
  bool allEqual = true;
  for (const nQVQATA200::tAttribute<T>* a : list) {
    // The first entry is compared with itself as well, so a NaN there makes the test fail and
    // selects the list form, even for a single line.
    allEqual = allEqual && sameValue(a->getRequestedValue(), list[0]->getRequestedValue());
  }
  if (allEqual) {
    list[0]->exportUserDesiredValue(writer, status);
    return;
  }
  writer.writeU16(16, status);
  writer.writeU32(static_cast<uint32_t>(bytesPerEntry * list.size() + 4), status);
  for (const nQVQATA200::tAttribute<T>* a : list) {
    if (status.isFatal()) return;
    a->exportUserDesiredValue(writer, status);
  }
  writer.writeU16(0xFFFF, status);
}

}  // namespace

// ---- tCDIOLineInfo ----------------------------------------------------------

QV_DEFINE_EXTENSION(tCDIOChannelExpert::tCDIOLineInfo, nQVWIXO100::tDigChannelExpert::tDigLineInfo);

tCDIOChannelExpert::tCDIOLineInfo::~tCDIOLineInfo() = default;

// ---- tCDIOChannelExpert -----------------------------------------------------

QV_REGISTER_CLASS(tCDIOChannelExpert, "nQVTARNX100::tCDIOChannelExpert", QV_MODULE_BASES(),
                  QV_PLATFORM_BASES(nQVWIXO100::tDigChannelExpert));

tCDIOChannelExpert::tCDIOChannelExpert() noexcept = default;

// The line attributes can be reached only through the line infos, so they are released before the
// base class destructor runs, which follows this body. The device node is merely forgotten, not
// deleted, as it comes from the line tree.
tCDIOChannelExpert::~tCDIOChannelExpert() {
  _destroyLineAttributes();
  mDeviceNode = nullptr;
}

// Works in two stages around the base class call: the port scan before it needs only the product
// record, the steps after it use the line infos and the line tree's device node. An early return
// leaves the later steps undone, the bus type among them.
void tCDIOChannelExpert::initialize(nQVQATA200::iTaskFacade* taskFacade,
                                    nQVWIXO100::tDigDeviceCapabilities* capabilities,
                                    nQVWIXO100::tDigChannelExpert* parent, nQVWIXO100::tLineTree* lineTree,
                                    const nQVSTL100::tWString& name,
                                    const nQVWIXO100::tDigChannelConfiguration& configuration,
                                    nQVWIXO100::tDigDeviceExpert* deviceExpert, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  tCDIODeviceCapabilities* caps =
      tokenCast<tCDIODeviceCapabilities>(capabilities, status, kCDIOChannelExpertPath, __LINE__);
  if (caps == nullptr) return;
  const nQVTARNRLP100::tProductDescriptorRecord* product = caps->getCaps(status);
  if (product == nullptr) return;
  if (product->digitalCaps != nullptr && product->digitalCaps->ports.isGiven() &&
      product->digitalCaps->ports.value != nullptr) {
    // The port list ends with a null pointer instead of a count. One port with userMode 1 settles
    // the flag that _setMemMapDefaultAndRange() reads, so the scan stops there.
    for (const nQVTARNRLP100::tDigitalPortEntry* const* e = product->digitalCaps->ports.value; *e != nullptr; ++e) {
      if ((*e)->userMode == 1) {
        mUserModePortFlag = 1;
        break;
      }
    }
  }
  nQVWIXO100::tDigChannelExpert::initialize(taskFacade, capabilities, parent, lineTree, name, configuration,
                                            deviceExpert, status);
  if (status.isFatal()) return;
  mDeviceNode = tokenCast<tCDIODeviceNode>(lineTree->getDeviceNodeRef(), status, kCDIOChannelExpertPath, __LINE__);
  if (mDeviceNode == nullptr) return;
  _forEachTransferAttribute([taskFacade](nQVQATA200::tAttributeBase* a) { a->setTaskFacade(taskFacade); });
  for (tDigLineInfo* base : getLineInfos()) {
    tCDIOLineInfo* info = tokenCast<tCDIOLineInfo>(base, status, kCDIOChannelExpertPath, __LINE__);
    if (info == nullptr || !_createLineAttributes(*info, status)) return;
  }
  mFilterSwitch.setTaskFacade(taskFacade);
  // Runs after the line attributes exist and have been cleared, so what the initializer puts into
  // them is kept. A null initializer is no error in itself; the cleared values then stand.
  const auto initializer = getCDIOChannelInitializerFor(*product, status);
  if (initializer != nullptr && status.isNotFatal())
    initializer(static_cast<nQVQATA200::iAttributeProvider*>(this), status);
  if (status.isFatal()) return;
  // Tested by queryChannelAttributePtr() before it hands out the USB transfer attributes; without
  // a bus descriptor the member keeps its earlier value.
  if (product->busDescriptor != nullptr) mBusType = product->busDescriptor->busType;
}

// Builds the six attributes as a chain: each is created only if the one before it exists, so a
// null inputFilter at the end means that some allocation failed. If the third fails, the first two
// stay in the info until _destroyLineAttributes() frees them.
bool tCDIOChannelExpert::_createLineAttributes(tCDIOLineInfo& info, nQVTRAX100::tStatus2& status) {
  nQVQATA200::iTaskFacade* task = getTaskFacade();
  tLineAttributes& a = info.attributes;
  a.filterEnable = newAttribute<nQVQATA200::tAttribute<uint32_t>>(0x21D6, task);
  if (a.filterEnable != nullptr) clearToZero(*a.filterEnable);
  a.filterInterval = a.filterEnable ? newAttribute<nQVQATA200::tAttribute<double>>(0x21D7, task) : nullptr;
  if (a.filterInterval != nullptr) clearToZero(*a.filterInterval);
  a.triggerFilterEnable = a.filterInterval ? newAttribute<nQVQATA200::tAttribute<uint32_t>>(0x2ED6, task) : nullptr;
  if (a.triggerFilterEnable != nullptr) clearToZero(*a.triggerFilterEnable);
  a.filterTimebase = a.triggerFilterEnable
                         ? newAttribute<nQVQATA200::tAttribute<nQVVTXS100::tCaseInsensitiveBasicString>>(0x2ED4, task)
                         : nullptr;
  if (a.filterTimebase != nullptr) a.filterTimebase->initializeValue(nQVVTXS100::tCaseInsensitiveBasicString(), status);
  a.filterTimebaseRate = a.filterTimebase ? newAttribute<nQVQATA200::tAttribute<double>>(0x2ED5, task) : nullptr;
  if (a.filterTimebaseRate != nullptr) clearToZero(*a.filterTimebaseRate);
  a.inputFilter = a.filterTimebaseRate
                      ? newAttribute<nQVQATA200::tAttribute<uint32_t>>(nAttributes::kLineInputFilter, task)
                      : nullptr;
  if (a.inputFilter != nullptr) clearToZero(*a.inputFilter);
  if (a.inputFilter == nullptr) {
    setStatus(status, kStatusMemoryFull, kCDIOChannelExpertPath, __LINE__);
    return false;
  }
  return status.isNotFatal();
}

// Returns 0 for input and 1 for output. The direction attribute is read only while both flags are
// set; a failed read leaves them set, so a later call tries again, whereas a completed read clears
// mDirectionUnresolved. A direction that can't be resolved gives the stored value without an
// error, so callers must look at mDirectionUnresolved too.
uint32_t tCDIOChannelExpert::resolveDirection(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return mDirection;
  if (mDirectionResolvable != 0 && mDirectionUnresolved != 0) {
    const int32_t value = getDirectionAttribute().getValue(status);
    if (status.isFatal()) return mDirection;
    if (value == nQVWIXO100::kDirectionInputValue) {
      mDirection = 0;
    } else if (value == nQVWIXO100::kDirectionOutputValue) {
      mDirection = 1;
    } else {
      setStatus(status, kStatusInvalidDirection, kCDIOChannelExpertPath, kLineInvalidDirection);
    }
    mDirectionUnresolved = 0;
  }
  return mDirection;
}

// Looks up by ID alone and checks neither direction nor bus; queryChannelAttributePtr() adds those
// checks. Null means that the channel itself does not hold the ID, not that something failed.
nQVQATA200::tAttributeBase* tCDIOChannelExpert::_ownAttribute(nQVVTXA100::tAttributeID id) noexcept {
  switch (id) {
    case nAttributes::kDigitalInputTransferMechanism:
      return &mInputTransferMechanism;
    case nAttributes::kDigitalInputTransferCondition:
      return &mInputTransferCondition;
    case nAttributes::kDigitalInputUSBTransferCount:
      return &mInputUSBTransferCount;
    case nAttributes::kDigitalInputUSBTransferSize:
      return &mInputUSBTransferSize;
    case nAttributes::kDigitalOutputTransferMechanism:
      return &mOutputTransferMechanism;
    case nAttributes::kDigitalOutputTransferCondition:
      return &mOutputTransferCondition;
    case nAttributes::kDigitalOutputUSBTransferCount:
      return &mOutputUSBTransferCount;
    case nAttributes::kDigitalOutputUSBTransferSize:
      return &mOutputUSBTransferSize;
    case nAttributes::kDigitalOutputOnboardOnly:
      return &mOutputOnboardOnly;
    case nQVTARNR100::nAttributes::kFilterSwitch:
      return &mFilterSwitch;
    default:
      return nullptr;
  }
}

nQVQATA200::tAttributeBase* tCDIOChannelExpert::queryChannelAttributePtr(nQVVTXA100::tAttributeID id,
                                                                         nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // These four are offered only on kBusTypeUSB. On other buses the answer is null with the status
  // unchanged, so null alone is no sign of an error.
  if (id == nAttributes::kDigitalInputUSBTransferSize || id == nAttributes::kDigitalOutputUSBTransferSize ||
      id == nAttributes::kDigitalInputUSBTransferCount || id == nAttributes::kDigitalOutputUSBTransferCount) {
    return mBusType == nQVTARNRLP100::kBusTypeUSB ? _ownAttribute(id) : nullptr;
  }
  if (id == nQVTARNR100::nAttributes::kFilterSwitch) return &mFilterSwitch;
  const uint32_t direction = resolveDirection(status);
  if (status.isFatal()) return nullptr;
  // Has to be read after resolveDirection(), which may clear the flag.
  const bool unresolved = mDirectionUnresolved != 0;
  const bool output = !unresolved && direction == 1;
  if (!output && isLineAttribute(id)) {
    setStatus(status, kStatusLineAttributeNeedsOutput, kCDIOChannelExpertPath, __LINE__);
    return nullptr;
  }
  const bool inputSide =
      id == nAttributes::kDigitalInputTransferMechanism || id == nAttributes::kDigitalInputTransferCondition;
  const bool outputSide = id == nAttributes::kDigitalOutputOnboardOnly ||
                          id == nAttributes::kDigitalOutputTransferMechanism ||
                          id == nAttributes::kDigitalOutputTransferCondition;
  // While the direction is unresolved both sides are offered. Once it is known, an ID of the other
  // side falls through to the base class: with direction 0, kDigitalOutputOnboardOnly is not
  // answered here.
  if ((inputSide && (unresolved || direction == 0)) || (outputSide && (unresolved || direction == 1))) {
    return _ownAttribute(id);
  }
  return nQVWIXO100::tDigChannelExpert::queryChannelAttributePtr(id, status);
}

// Unlike queryChannelAttributePtr(), gives the USB attributes whatever the bus and both transfer
// sides whatever the direction.
nQVQATA200::tAttributeBase* tCDIOChannelExpert::getAttributePtr(nQVVTXA100::tAttributeID id,
                                                                nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (nQVQATA200::tAttributeBase* own = _ownAttribute(id)) return own;
  return nQVWIXO100::tDigChannelExpert::getAttributePtr(id, status);
}

// Collects one entry per line in the order of the line infos, so a channel of 8 lines adds 8, and
// then passes the same list to the base class. Entries added before a failure stay in the list.
void tCDIOChannelExpert::queryChannelAttributePtr(nQVVTXA100::tAttributeID id, nQVWIXO100::tAttributeList& list,
                                                  nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (getChannelType() == 0 && isLineAttribute(id)) {
    for (tDigLineInfo* base : getLineInfos()) {
      const tCDIOLineInfo* info = tokenCast<tCDIOLineInfo>(base, status, kCDIOChannelExpertPath, __LINE__);
      if (info == nullptr) return;
      if (!list.push_back(lineAttribute(info->attributes, id))) {
        setStatus(status, kStatusMemoryFull, kCDIOChannelExpertPath, __LINE__);
        return;
      }
    }
  }
  nQVWIXO100::tDigChannelExpert::queryChannelAttributePtr(id, list, status);
}

// Narrows a line attribute to the lines that the context names. Other attributes, and channels of
// a type other than 0, go straight to the base class.
void tCDIOChannelExpert::queryChannelAttributePtr(nQVVTXA100::tAttributeID id, const nQVSTL100::tWString& context,
                                                  nQVWIXO100::tAttributeList& list, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (getChannelType() != 0 || !isLineAttribute(id)) {
    nQVWIXO100::tDigChannelExpert::queryChannelAttributePtr(id, context, list, status);
    return;
  }
  nQVSTL100::tVector<tDigLineInfo*> infos;
  nQVTRAX100::tStatus2 local;
  // The lookup gets its own status because its failure is not final: a context equal to the
  // channel's own name stands for all its lines and goes to the overload without a context. Only
  // if the names differ is the lookup's error passed on.
  _getLineInfoByContext(context, infos, local);
  if (local.isFatal()) {
    const nQVSTL100::tWString& own = getName();
    if (nQVVTXS100::tLocaleConsideringWideStringComparitor::compare(own.data(), own.data() + own.size(), context.data(),
                                                                    context.data() + context.size()) == 0) {
      queryChannelAttributePtr(id, list, status);
    } else {
      nQVTARNR100::nQVKOALA_1_0::mergeStatus(status, local);
    }
    return;
  }
  for (tDigLineInfo* base : infos) {
    const tCDIOLineInfo* info = tokenCast<tCDIOLineInfo>(base, status, kCDIOChannelExpertPath, __LINE__);
    if (info == nullptr) return;
    if (!list.push_back(lineAttribute(info->attributes, id))) {
      setStatus(status, kStatusMemoryFull, kCDIOChannelExpertPath, __LINE__);
      return;
    }
  }
}

void* tCDIOChannelExpert::queryChannelExpertInterfaceChainToParent(const void* token, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  return nQVWIXO100::tDigChannelExpert::queryChannelExpertInterfaceChainToParent(token, status);
}

// The token is matched by address, against the class ID object itself. Other requests take the
// same base class route as queryChannelExpertInterfaceChainToParent().
void* tCDIOChannelExpert::queryInterfaceViaPeer(const void* token, nQVTRAX100::tStatus2& status) {
  // An output channel of a buffered stream offers no input provider.
  if (token == &nQVQUIB200::iInputProviderExpert::___classID && getChannelType() == 1 && mDeviceNode != nullptr &&
      mDeviceNode->streamKind == 1) {
    return nullptr;
  }
  return nQVWIXO100::tDigChannelExpert::queryChannelExpertInterfaceChainToParent(token, status);
}

void tCDIOChannelExpert::exportChannelAttributes(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  // The casts give the braced list one element type, as the attributes may hold different value
  // types. The order of the list is the order of writing; the line lists and then the base class
  // attributes follow.
  for (const nQVQATA200::tAttributeBase* a : {static_cast<const nQVQATA200::tAttributeBase*>(&mInputTransferMechanism),
                                              static_cast<const nQVQATA200::tAttributeBase*>(&mInputTransferCondition),
                                              static_cast<const nQVQATA200::tAttributeBase*>(&mInputUSBTransferCount),
                                              static_cast<const nQVQATA200::tAttributeBase*>(&mInputUSBTransferSize),
                                              static_cast<const nQVQATA200::tAttributeBase*>(&mOutputTransferMechanism),
                                              static_cast<const nQVQATA200::tAttributeBase*>(&mOutputTransferCondition),
                                              static_cast<const nQVQATA200::tAttributeBase*>(&mOutputUSBTransferCount),
                                              static_cast<const nQVQATA200::tAttributeBase*>(&mOutputUSBTransferSize),
                                              static_cast<const nQVQATA200::tAttributeBase*>(&mOutputOnboardOnly)}) {
    a->exportUserDesiredValue(writer, status);
  }
  _exportLineLists(writer, status);
  if (status.isFatal()) return;
  nQVWIXO100::tDigChannelExpert::exportChannelAttributes(writer, status);
}

void tCDIOChannelExpert::_exportLineLists(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  nQVSTL100::tVector<nQVQATA200::tAttribute<uint32_t>*> enables;
  nQVSTL100::tVector<nQVQATA200::tAttribute<double>*> intervals;
  nQVSTL100::tVector<nQVQATA200::tAttribute<uint32_t>*> triggerEnables;
  nQVSTL100::tVector<nQVQATA200::tAttribute<double>*> rates;
  nQVSTL100::tVector<nQVQATA200::tAttribute<uint32_t>*> inputFilters;
  const size_t n = getLineInfos().size();
  // Room for all lines is reserved up front, so the push_back() calls below need no check of their
  // own.
  if (!enables.reserve(n) || !intervals.reserve(n) || !triggerEnables.reserve(n) || !rates.reserve(n) ||
      !inputFilters.reserve(n)) {
    setStatus(status, kStatusMemoryFull, kCDIOChannelExpertPath, __LINE__);
    return;
  }
  for (tDigLineInfo* base : getLineInfos()) {
    const tCDIOLineInfo* info = tokenCast<tCDIOLineInfo>(base, status, kCDIOChannelExpertPath, __LINE__);
    if (info == nullptr) return;
    enables.push_back(info->attributes.filterEnable);
    intervals.push_back(info->attributes.filterInterval);
    triggerEnables.push_back(info->attributes.triggerFilterEnable);
    rates.push_back(info->attributes.filterTimebaseRate);
    inputFilters.push_back(info->attributes.inputFilter);
  }
  exportLineList(enables, 14, writer, status);
  exportLineList(intervals, 18, writer, status);
  exportLineList(triggerEnables, 14, writer, status);
  exportLineList(rates, 18, writer, status);
  exportLineList(inputFilters, 14, writer, status);
}

// Hands the line settings to the nodes after the base class has compiled, then checks the ports,
// but only for memory-map type 0. That type needs a port entry with a nonzero userMode for every
// line; with another type the work ends after the copy.
void tCDIOChannelExpert::compile(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  nQVWIXO100::tDigChannelExpert::compile(status);
  if (status.isFatal()) return;
  for (tDigLineInfo* base : getLineInfos()) {
    const tCDIOLineInfo* info = tokenCast<tCDIOLineInfo>(base, status, kCDIOChannelExpertPath, __LINE__);
    if (info == nullptr) return;
    tCDIOLineNode* node = tokenCast<tCDIOLineNode>(info->lineNode, status, kCDIOChannelExpertPath, __LINE__);
    if (node == nullptr) return;
    // Copies the pointers, not the attributes. The expert remains the owner, so the node must not
    // delete them or use them after _destroyLineAttributes() has run.
    node->attributes = info->attributes;
  }
  if (getMemMapType(status) != 0 || status.isFatal()) return;
  const tCDIODeviceCapabilities* caps =
      tokenCast<tCDIODeviceCapabilities>(getCapabilities(), status, kCDIOChannelExpertPath, __LINE__);
  if (caps == nullptr) return;
  const uint32_t direction = resolveDirection(status);
  if (status.isFatal()) return;
  // Every line is checked; the first failure is the one reported.
  for (tDigLineInfo* base : getLineInfos()) {
    const nQVWIXO100::tLineNode* node = base->lineNode;
    if (node == nullptr) continue;
    // A port without an entry is treated like one without user mode.
    const nQVTARNRLP100::tDigitalPortEntry* entry = caps->findPortEntry(node->getSubdeviceNode()->getSubdeviceNumber());
    if (entry != nullptr && entry->userMode != 0) continue;
    if (status.isFatal()) continue;
    tGenericStatusDescription description;
    nQVSTL100::tWString channel;
    const auto& device = caps->getDeviceName();
    const auto& line = node->getName();
    // Joins device and line name with a slash: a device named Dev1 and a line named port0/line3
    // give Dev1/port0/line3. Each step can run out of memory, and the chain stops at the first
    // that does.
    if (!channel.assign(device.data(), device.size()) || !channel.push_back(u'/') ||
        !channel.append(line.data(), line.size())) {
      setStatus(status, kStatusMemoryFull, kCDIOChannelExpertPath, __LINE__);
      continue;
    }
    description.addWStringItem(nQVTARNR100::nReportItems::kDeviceChannelName, channel);
    addPropertyIDReportItem(description, nQVTARNR100::nReportItems::kProperty,
                            direction == 0 ? nQVWIXO100::kInputMemMapID : nQVWIXO100::kOutputMemMapID);
    // Adding items can fail on its own, and the description records that. Such an error is
    // reported in place of the port error.
    if (description.itemStatus.isFatal()) {
      nQVTARNR100::nQVKOALA_1_0::mergeStatus(status, description.itemStatus);
      continue;
    }
    setStatus(status, kStatusUserModePortRequired, kCDIOChannelExpertPath, kLineUserModePort, &description);
  }
}

// Copies the device node's transfer values into the channel's attributes, so channels that share a
// node read back the same ones. Line attributes and mFilterSwitch are only marked here. Without a
// device node nothing happens beyond the base class work.
void tCDIOChannelExpert::setCoercedAndMarkVerified(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  nQVWIXO100::tDigChannelExpert::setCoercedAndMarkVerified(status);
  if (status.isFatal() || mDeviceNode == nullptr) return;
  const tCDIODeviceNode& n = *mDeviceNode;
  setEffectiveValue<int32_t>(mInputTransferMechanism, static_cast<int32_t>(n.inputTransferMechanism.value), status);
  setEffectiveValue<int32_t>(mInputTransferCondition, static_cast<int32_t>(n.inputTransferCondition.value), status);
  setEffectiveValue(mInputUSBTransferCount, n.inputUSBTransferCount.value, status);
  setEffectiveValue(mInputUSBTransferSize, n.inputUSBTransferSize.value, status);
  setEffectiveValue<int32_t>(mOutputTransferMechanism, static_cast<int32_t>(n.outputTransferMechanism.value), status);
  setEffectiveValue<int32_t>(mOutputTransferCondition, static_cast<int32_t>(n.outputTransferCondition.value), status);
  setEffectiveValue(mOutputUSBTransferCount, n.outputUSBTransferCount.value, status);
  setEffectiveValue(mOutputUSBTransferSize, n.outputUSBTransferSize.value, status);
  setEffectiveValue(mOutputOnboardOnly, n.outputOnboardOnly.value, status);
  _forEachTransferAttribute([](nQVQATA200::tAttributeBase* a) { markVerified(a); });
  for (tDigLineInfo* base : getLineInfos()) {
    const tCDIOLineInfo* info = tokenCast<tCDIOLineInfo>(base, status, kCDIOChannelExpertPath, __LINE__);
    if (info == nullptr) return;
    const tLineAttributes& a = info->attributes;
    markVerified(a.filterEnable);
    markVerified(a.filterInterval);
    markVerified(a.triggerFilterEnable);
    markVerified(a.filterTimebase);
    markVerified(a.filterTimebaseRate);
    markVerified(a.inputFilter);
  }
  markVerified(&mFilterSwitch);
}

// Makes the derived type, without which the casts to tCDIOLineInfo in the other methods would
// fail. A failed allocation gives null and leaves the status as it was.
nQVWIXO100::tDigChannelExpert::tDigLineInfo* tCDIOChannelExpert::_createLineInfo(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  int32_t code = 0;
  void* p = nQVKEVA100::_memNewUsingCRT(sizeof(tCDIOLineInfo), 0, &code);
  if (p == nullptr) return nullptr;
  return ::new (p) tCDIOLineInfo();
}

// Deletes through the base pointer, which relies on a virtual destructor in tDigLineInfo. The
// line's attributes are not freed with it; _destroyLineAttributes() has to do that beforehand.
void tCDIOChannelExpert::_destroyLineInfo(tDigLineInfo* info) { delete info; }

// Sets the default to 0, then picks the range: both values are allowed only if mUserModePortFlag
// is 1 and the task does not run in kernel mode. A task without a settings manager counts as not
// in kernel mode.
void tCDIOChannelExpert::_setMemMapDefaultAndRange(nQVQATA200::tAttribute<uint32_t>& attribute,
                                                   nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  clearToZero(attribute);
  bool kernelMode = false;
  if (auto* manager = nQVTARNR100::tokenCast<nQVQATA200::iPrimitiveSettingsManager>(getTaskFacade())) {
    kernelMode = manager->isKernelMode(status);
    if (status.isFatal()) return;
  }
  const nQVQATA200::tDiscreteRangeFlyweight<uint32_t>& description =
      mUserModePortFlag == 1 && !kernelMode ? kMemMapBothRange : kMemMapKernelOnlyRange;
  attribute.setRangeDescription(&description);
  attribute.setRange(nQVQATA200::tRangeFactory::getRangeInstancePtr(description, status));
}

// Uses the cast without a status, since the destructor has none to report to. The slots are
// emptied after the deletes, so a second call finds null pointers, which delete ignores.
void tCDIOChannelExpert::_destroyLineAttributes() {
  for (tDigLineInfo* base : getLineInfos()) {
    tCDIOLineInfo* info = tokenCast<tCDIOLineInfo>(base);
    if (info == nullptr) return;
    tLineAttributes& a = info->attributes;
    delete a.filterEnable;
    delete a.filterInterval;
    delete a.triggerFilterEnable;
    delete a.filterTimebase;
    delete a.filterTimebaseRate;
    delete a.inputFilter;
    a = tLineAttributes{};
  }
}

}  // namespace nQVTARNX100
