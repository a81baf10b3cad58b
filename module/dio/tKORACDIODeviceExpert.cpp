/*
 * Runs a clocked digital device for one task: it supplies the platform base with this family's
 * parts, builds routing, attributes, filter manager and timing experts, and answers queries for
 * them. Initialization follows a fixed order, because each stage uses results of earlier ones,
 * such as the product, the device GUID and the device node, and a completion flag is set at its
 * very end. Channels are made by the base and shown to the framework through handles that this
 * expert owns. Errors travel in the status, and most steps do nothing once it is fatal.
 */
#include "module/dio/tKORACDIODeviceExpert.h"
#include "module/runtime/constants/attributeIDs.h"

#include "module/dio/dioStatus.h"
#include "module/dio/sourcePaths.h"
#include "module/dio/tCDIOChannelGroup.h"
#include "module/dio/tCDIOLineTree.h"
#include "module/expertbase/device/deviceStore.h"
#include "module/expertbase/device/interfaceQuery.h"
#include "module/expertbase/initializers/initializerFor.h"
#include "module/expertbase/routing/tNullRoutingFactory.h"
#include "module/expertbase/routing/tROVARoutingFactory.h"
#include "module/expertbase/timing/timingFunctions.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/registration/createInstanceAs.h"
#include "module/runtime/registration/tokenCast.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "platform/joltu/identifiers.h"

namespace nQVTARNX100 {

using nQVTARNR100::tokenCast;
using nQVTARNR100::nQVKOALA_1_0::mergeCode;
using nQVTARNR100::nQVKOALA_1_0::mergeStatus;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTRAX100::tStatus2;
namespace nAttributes = nQVTARNR100::nAttributes;

// Constant initialization puts the table in place before any dynamic initializer runs. The
// attribute map of each expert is given its address, so it has to have static lifetime.
constinit const tKORACDIODeviceExpertAttributeHash kKORACDIODeviceExpertAttributeHash{};

namespace {

// In _initializeHWTSPSettings the kernel names go with the kernel-mode environment and the user
// names with the user-mode one. The two primitive names below go into the resource identifiers of
// the kernel settings.
constexpr char kKernelInputSupervisor[] = "nQVTARNR100::tInputHWTSPControllerSupervisor";
constexpr char kKernelOutputSupervisor[] = "nQVTARNR100::tOutputHWTSPControllerSupervisor";
constexpr char kUserInputSupervisor[] =
    "nQVTARNR100::tInputUserHWTSPControllerSupervisor<nQVTARNP100::tKORADI_HWTSPErrorResolver>";
constexpr char kUserOutputSupervisor[] =
    "nQVTARNR100::tOutputUserHWTSPControllerSupervisor<nQVTARNP100::tKORADO_HWTSPControllerPrimitive>";
constexpr char kInputPrimitiveName[] = "InputHWTSPControllerPrimitive";
constexpr char kOutputPrimitiveName[] = "OutputHWTSPControllerPrimitive";

// Makes an object with its default constructor. Null comes back either for an error already in the
// status or for a failed allocation, which is reported, so callers can test the status instead of
// the pointer.
template <class T>
T* make(tStatus2& status) {
  if (status.isFatal()) return nullptr;
  int32_t code = 0;
  T* object = nQVKEVA100::newObject<T>(&code);
  if (object == nullptr) setStatus(status, kStatusMemoryFull, kKORACDIODeviceExpertPath, __LINE__);
  return object;
}

// A new instance of the named class cast to T.  A missing or foreign object
// gives -89000 (an earlier error stays); an object that was made is handed
// back to its class with a status of its own, merged only over no error.
template <class T>
T* newByName(const char* className, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  int32_t found = 0;
  const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName(className, found);
  int32_t made = 0;
  // An instance is attempted only for a class that was found. For an unknown name made stays 0, so
  // the wrong-interface error below is then the one this function reports.
  nQVHUXO100::tObject* object = found >= 0 ? cls.newInstance(made) : nullptr;
  T* cast = object != nullptr && made >= 0 ? nQVTARNR100::tokenCast<T>(object) : nullptr;
  if (cast != nullptr) return cast;
  // The factory's own failure (an allocation) is the earlier error.
  if (made < 0) mergeCode(status, made);
  setStatus(status, kStatusWrongInterface, kKORACDIODeviceExpertPath, __LINE__);
  // The object is known not to be usable as T, so it cannot be deleted through that type and goes
  // back through its own class.
  if (object != nullptr) tKORACDIODeviceExpert::deleteByClass(object, status);
  return nullptr;
}

// Clears the caller's pointer before deleting, so code reached from the object's destructor finds
// null there and not a half-destroyed object.
template <class T>
void destroyObject(T*& object) noexcept {
  T* p = object;
  object = nullptr;
  if (p != nullptr) delete p;
}

}  // namespace

// Chooses the routing factory by the product's generation code: the normal code gets the ROVA
// factory, bound to the task and able to report errors, and any other code gets the null factory.
// The caller owns the result.
nQVSWERVE000::iRoutingFactory* createRoutingFactoryFor(const nQVTARNRLP100::tProductDescriptorRecord& product,
                                                       nQVQATA200::iTaskFacade& task, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  int32_t allocation = 0;
  nQVSWERVE000::iRoutingFactory* factory = nullptr;
  if (product.generationCode == nQVTARNRLP100::kGenerationCodeNormal) {
    factory = nQVKEVA100::newObject<nQVSWERVE000::tROVARoutingFactory>(&allocation, task.___HUXOGetTObject(), status);
  } else {
    factory = nQVKEVA100::newObject<nQVSWERVE000::tNullRoutingFactory>(&allocation);
  }
  if (allocation < 0) setStatus(status, kStatusMemoryFull, kKORACDIODeviceExpertPath, __LINE__);
  // The ROVA constructor can leave an error in the status although its allocation succeeded. The
  // factory then exists and must be deleted; after a failed allocation the pointer is null and the
  // delete does nothing.
  if (status.isFatal()) {
    delete factory;
    return nullptr;
  }
  return factory;
}

QV_REGISTER_CLASS(tKORACDIODeviceExpert, "nQVTARNX100::tKORACDIODeviceExpert", QV_MODULE_BASES(),
                  (QV_PLATFORM_BASES(nQVWIXO100::tDigDeviceExpert, nQVQATA200::iDeviceExpert,
                                     nQVQATA200::iControlProviderExpert)));

tKORACDIODeviceExpert::tKORACDIODeviceExpert() noexcept = default;

// Tears the parts down from users to used: the filter manager and timing experts were given the
// routing factory and routing object, so they go before those two. The base's parts come last.
tKORACDIODeviceExpert::~tKORACDIODeviceExpert() {
  {
    tStatus2 local;
    nQVKORAX100::tFilterLineManagerFactory::destroyFilterLineManager(mFilterLineManager, local);
    mFilterLineManager = nullptr;
  }
  destroyObject(mWaitExpert);
  destroyObject(mInputTimingExpert);
  destroyObject(mOutputTimingExpert);
  // These three pointers are cleared without a delete; the one release is made through
  // mStreamBuilder below. They must therefore never be the sole owner of a builder.
  mInputStreamBuilder = nullptr;
  mChangeDetectionStreamBuilder = nullptr;
  mOutputStreamBuilder = nullptr;
  if (mStreamBuilder != nullptr) {
    tStatus2 local;
    deleteByClass(mStreamBuilder->___HUXOGetTObject(), local);
    mStreamBuilder = nullptr;
  }
  // A handle is built on a reference to one of the base's channel experts. Deleting the handles
  // here, ahead of the base's parts, keeps them from outliving what they refer to.
  for (tCDIOChannelHandle* handle : mChannelHandles) delete handle;
  mChannelHandles.clear();
  // The factory created this object, so the object is released while its factory still exists.
  mRoutingObject.reset();
  if (mRoutingFactory != nullptr) {
    nQVSWERVE000::iRoutingFactory* factory = mRoutingFactory;
    mRoutingFactory = nullptr;
    delete factory;
  }
  // The line tree, capabilities, channel group and immediate builder, while
  // this class's destroy hooks are still reachable.
  _destroyParts();
}

// Destroys an object through its registered class. The destruction runs on a local status, so it
// is carried out even when the caller's status is already fatal, and a first error is never
// overwritten by a cleanup error.
void tKORACDIODeviceExpert::deleteByClass(nQVHUXO100::tObject* object, tStatus2& status) noexcept {
  if (object == nullptr) return;
  tStatus2 local;
  nQVTARNR100::destroyThroughClass(object, local);
  if (status.isNotFatal() && local.isFatal()) mergeStatus(status, local);
}

// ---- the creation hooks ----------------------------------------------------

nQVWIXO100::tDigDeviceCapabilities* tKORACDIODeviceExpert::_createCapabilities(tStatus2& status) {
  return make<tCDIODeviceCapabilities>(status);
}

void tKORACDIODeviceExpert::_destroyCapabilities(nQVWIXO100::tDigDeviceCapabilities* capabilities) {
  destroyNode(capabilities);
}

nQVWIXO100::tImmedDigSettingsBuilder* tKORACDIODeviceExpert::_createImmedSettingsBuilder(tStatus2& status) {
  // The base receives the builder as its own type while this member keeps a second, typed pointer
  // to the same object. If the creation fails, both are null.
  mImmedBuilder = make<tKORACDIOImmedDigSettingsBuilder>(status);
  return mImmedBuilder;
}

void tKORACDIODeviceExpert::_destroyImmedSettingsBuilder(nQVWIXO100::tImmedDigSettingsBuilder* builder) {
  // The typed pointer is dropped along with the object it aliases, so it cannot dangle after the
  // base has released the builder.
  mImmedBuilder = nullptr;
  destroyNode(builder);
}

nQVWIXO100::tDigChannelExpert* tKORACDIODeviceExpert::_createChannelExpert(tStatus2& status) {
  // Created by class name, so the string must match the registered name exactly, and the cast
  // proves that the registered class really is a tCDIOChannelExpert. The three stream builder
  // hooks below work the same way.
  return newByName<tCDIOChannelExpert>("nQVTARNX100::tCDIOChannelExpert", status);
}

nQVWIXO100::tLineTree* tKORACDIODeviceExpert::_createLineTree(tStatus2& status) { return make<tCDIOLineTree>(status); }

void tKORACDIODeviceExpert::_destroyLineTree(nQVWIXO100::tLineTree* lineTree) { destroyNode(lineTree); }

nQVWIXO100::tChannelGroup* tKORACDIODeviceExpert::_createChannelGroup(tStatus2& status) {
  return make<tCDIOChannelGroup>(status);
}

void tKORACDIODeviceExpert::_destroyChannelGroup(nQVWIXO100::tChannelGroup* channelGroup) { destroyNode(channelGroup); }

tKORACDIOInputStreamSettingsBuilder* tKORACDIODeviceExpert::_createInputStreamSettingsBuilder(tStatus2& status) {
  return newByName<tKORACDIOInputStreamSettingsBuilder>("nQVTARNX100::tKORACDIOInputStreamSettingsBuilder", status);
}

tKORAProgIOChangeDetectionStreamSettingsBuilder* tKORACDIODeviceExpert::_createChangeDetectionStreamSettingsBuilder(
    tStatus2& status) {
  return newByName<tKORAProgIOChangeDetectionStreamSettingsBuilder>(
      "nQVTARNX100::tKORAProgIOChangeDetectionStreamSettingsBuilder", status);
}

tKORACDIOOutputStreamSettingsBuilder* tKORACDIODeviceExpert::_createOutputStreamSettingsBuilder(tStatus2& status) {
  return newByName<tKORACDIOOutputStreamSettingsBuilder>("nQVTARNX100::tKORACDIOOutputStreamSettingsBuilder", status);
}

void tKORACDIODeviceExpert::_afterCompile(tStatus2&) {}

// ---- initialize --------------------------------------------------------------

void tKORACDIODeviceExpert::initialize(nQVQATA200::iTaskFacade* taskFacade, nQVVTS000::IvtsObjectEZPtr device,
                                       tStatus2& status) {
  if (status.isFatal()) return;
  // The reference overload cannot be given null, so the pointer form turns it into an error before
  // dereferencing.
  if (taskFacade == nullptr) {
    setStatus(status, kStatusNullObject, kKORACDIODeviceExpertPath, __LINE__);
    return;
  }
  _initialize(*taskFacade, device, status);
}

void tKORACDIODeviceExpert::initialize(nQVQATA200::iTaskFacade& task, nQVVTS000::IvtsObjectEZPtr device,
                                       tStatus2& status) {
  if (status.isFatal()) return;
  _initialize(task, device, status);
}

// Builds the expert in stages and returns at the first stage that cannot go on. The completion
// flag is cleared first and set last, so after a failure anywhere _requireComplete refuses the
// expert, including when a second initialization fails after a good first one.
void tKORACDIODeviceExpert::_initialize(nQVQATA200::iTaskFacade& task, nQVVTS000::IvtsObjectEZPtr& device,
                                        tStatus2& status) {
  // device is the caller's argument: its reference goes with the call.
  mComplete = 0;
  // The base goes first, because the line tree and the capabilities fetched further down come from
  // it.
  nQVWIXO100::tDigDeviceExpert::initialize(task, device, status);
  if (status.isFatal()) return;

  // The product.
  {
    int32_t code = 0;
    const uint64_t productID = readDeviceProperty(device, nQVTARNR100::nProperties::kProductID, code);
    setStatus(status, code, kKORACDIODeviceExpertPath, __LINE__);
    if (status.isFatal()) return;
    mProduct = nQVTARNRLP100::findCapsByProductID(static_cast<uint32_t>(productID),
                                                  nQVBRISK000::tStatusRef::forStatus2(status));
    if (status.isFatal()) return;
    // The lookup may find nothing without reporting an error. That case has to end here, since the
    // product is dereferenced from the routing factory onward.
    if (mProduct == nullptr) {
      setStatus(status, kStatusProductNotFound, kKORACDIODeviceExpertPath, __LINE__);
      return;
    }
  }
  // The device GUID.
  if (!device) {
    setStatus(status, kStatusNullObject, kKORACDIODeviceExpertPath, __LINE__);
    return;
  }
  // The GUID is needed by the stored-flag lookup, the filter manager, the timing experts and the
  // resource identifiers, so it is read before any of them.
  if (!storeAnswer(device->QueryGUID(&mDeviceGUID), kKORACDIODeviceExpertPath, __LINE__, status)) return;

  // The routing factory and its routing object.
  mRoutingFactory = createRoutingFactoryFor(*mProduct, task, status);
  if (status.isFatal()) return;
  // The factory fills mRoutingObject; later parts receive just its raw pointer, and this expert
  // stays the owner.
  mRoutingFactory->createTerminalUtilities(mRoutingObject, status);
  if (status.isFatal()) return;

  // The attributes.
  mMap.initialize(&task, &kKORACDIODeviceExpertAttributeHash, status);
  // The attributes have different types, and a braced list in a range-for needs a single element
  // type, hence the casts to the common base. Registration has to be finished before the product's
  // initializer works on the map.
  for (nQVQATA200::tAttributeBase* a : {static_cast<nQVQATA200::tAttributeBase*>(&mInputBufferSize),
                                        static_cast<nQVQATA200::tAttributeBase*>(&mInputOnboardBuffer),
                                        static_cast<nQVQATA200::tAttributeBase*>(&mOverwriteMode),
                                        static_cast<nQVQATA200::tAttributeBase*>(&mInputWaitMode),
                                        static_cast<nQVQATA200::tAttributeBase*>(&mInputWaitTime),
                                        static_cast<nQVQATA200::tAttributeBase*>(&mOutputBufferSize),
                                        static_cast<nQVQATA200::tAttributeBase*>(&mOutputOnboardBuffer),
                                        static_cast<nQVQATA200::tAttributeBase*>(&mRegenerationMode),
                                        static_cast<nQVQATA200::tAttributeBase*>(&mOutputWaitMode),
                                        static_cast<nQVQATA200::tAttributeBase*>(&mOutputWaitTime),
                                        static_cast<nQVQATA200::tAttributeBase*>(&mSinglePointValue)}) {
    if (status.isFatal()) break;
    mMap.registerAttribute(a, status);
  }

  // The device node and its property flag.
  mDeviceNode = tokenCast<tCDIODeviceNode>(getLineTree() != nullptr ? getLineTree()->getDeviceNodeRef() : nullptr,
                                           status, kKORACDIODeviceExpertPath, __LINE__);
  uint32_t propertyFlag = 0;
  {
    int32_t code = 0;
    if (status.isNotFatal()) {
      const uint64_t value = readDeviceProperty(device, nQVTARNR100::nProperties::kSimulatedDevice, code);
      setStatus(status, code, kKORACDIODeviceExpertPath, __LINE__);
      // Any non-zero answer is reduced to 1, so a stored 5 and a stored 1 give the same flag. The
      // flag is copied from the device node into all four HWTSP settings later.
      propertyFlag = value != 0 ? 1 : 0;
    }
    if (status.isNotFatal()) mDeviceNode->propertyFlag = propertyFlag;
  }

  // The capabilities and the product's device initializer.
  mClockedCapabilities =
      tokenCast<tCDIODeviceCapabilities>(getCapabilities(), status, kKORACDIODeviceExpertPath, __LINE__);
  if (status.isNotFatal()) {
    const nQVTARNRLP100::tProductDescriptorRecord* record = mClockedCapabilities->getCaps(status);
    if (record == nullptr && status.isNotFatal()) {
      setStatus(status, kStatusProductNotFound, kKORACDIODeviceExpertPath, __LINE__);
    }
    if (status.isNotFatal()) {
      const auto initializer = getCDIODeviceInitializerFor(*record, status);
      // A null initializer is not an error: the attributes then stay as registration left them.
      if (initializer != nullptr && status.isNotFatal()) {
        initializer(static_cast<nQVQATA200::iAttributeProvider*>(&mMap), status);
      }
    }
  }

  // The task's settings manager and the configuration default.
  nQVQATA200::iPrimitiveSettingsManager* manager = tokenCast<nQVQATA200::iPrimitiveSettingsManager>(
      task.___HUXOGetTObject(), status, kKORACDIODeviceExpertPath, __LINE__);
  // The manager is obtained here as an early test that the task offers that interface, before the
  // remaining parts are built. The pointer itself goes unused, and _initializeHWTSPSettings
  // fetches it again.
  if (status.isFatal()) return;
  _readConfigurationDefault(status);
  if (status.isFatal()) return;

  // The digital filter-line manager.  A factory that answers nothing
  // without an error would leave compile without its parts: that is an
  // error here.
  {
    nQVKORAX100::tDigitalInputFilterLineManagerParameter parameter;
    // The parameter lends the manager raw pointers to the task, the routing factory and the
    // routing object. Ownership stays where it was, which is why the destructor releases the
    // manager before the routing parts.
    parameter.caps = mProduct->timingASICCaps;
    parameter.device = mDeviceGUID;
    parameter.taskFacade = &task;
    parameter.routingFactory = mRoutingFactory;
    parameter.routingObject = mRoutingObject.get();
    mFilterLineManager = nQVKORAX100::tFilterLineManagerFactory::createFilterLineManager(parameter, status);
    if (status.isFatal()) return;
    if (mFilterLineManager == nullptr) {
      setStatus(status, kStatusNullObject, kKORACDIODeviceExpertPath, __LINE__);
      return;
    }
  }

  // The timing experts, output first, on the expert's context.
  const tExpertContext context{&task, mRoutingFactory, mRoutingObject.get(), &device, &mDeviceGUID, mProduct, &mMap};
  mOutputTimingExpert = make<tKORACDIOOutputTimingExpert>(status);
  // After an error the new expert may be null, so the status is tested before the call. An error
  // in the output expert also makes the input expert's creation return null.
  if (status.isNotFatal()) mOutputTimingExpert->initialize(context, mDeviceNode, mClockedCapabilities, status);
  mInputTimingExpert = make<tKORACDIOInputTimingExpert>(status);
  if (status.isNotFatal()) mInputTimingExpert->initialize(context, mDeviceNode, mClockedCapabilities, status);
  if (status.isFatal()) return;

  (void)manager;
  // This comes after the device node has received its property flag, because the settings copy it
  // from there.
  _initializeHWTSPSettings(status);
  if (status.isNotFatal()) mComplete = 1;
}

void tKORACDIODeviceExpert::_readConfigurationDefault(tStatus2& status) {
  const nQVTARNRLP100::tGiven<bool> stored =
      readStoredDeviceFlag(getTaskFacade(), mDeviceGUID, nQVTARNR100::nAttributes::kStoredDeviceFlag,
                           tStoreSessionError::kReported, kKORACDIODeviceExpertPath, __LINE__, status);
  // When no stored value is given, the member keeps what it had, so a missing entry is not taken
  // for a stored false.
  if (stored.isGiven()) mConfigurationDefault = stored.value ? 1 : 0;
}

// Prepares four settings holders: an input and an output one for the kernel, then the same pair
// for user mode. The kernel pair must come first, because each user holder records the identifier
// of its kernel partner.
void tKORACDIODeviceExpert::_initializeHWTSPSettings(tStatus2& status) {
  nQVQATA200::iPrimitiveSettingsManager* manager = tokenCast<nQVQATA200::iPrimitiveSettingsManager>(
      getTaskFacade()->___HUXOGetTObject(), status, kKORACDIODeviceExpertPath, __LINE__);
  if (manager == nullptr) return;
  const uint32_t propertyFlag = mDeviceNode->propertyFlag;

  const nQVOBLA100::tEnvironmentID kernel(nQVOBLA100::tEnvironmentID::kKernelMode, 0);
  mKernelInputHWTSP.initialize(*manager, kernel, nQVSTL100::tString(kKernelInputSupervisor), status);
  if (status.isFatal()) return;
  {
    // The kernel resource is identified by device GUID, primitive name and the number 1, so the
    // same primitive on two devices gets two different identifiers.
    nQVOBLA100::tGeneralIdentifier identifier(mDeviceGUID, nQVSTL100::tString(kInputPrimitiveName), 1, status);
    if (status.isFatal()) return;
    mKernelInputHWTSP.settings.resourceID = identifier;
    // The assignment copies without a status to report to, so a failed allocation shows up only
    // when the copy is asked.
    if (mKernelInputHWTSP.settings.resourceID.allocationFailed()) {
      setStatus(status, kStatusMemoryFull, kKORACDIODeviceExpertPath, __LINE__);
      return;
    }
    // The input settings take the property flag in trailing3, the output settings in trailing4.
    // The fields are not interchangeable: in the user output settings trailing3 holds the kernel
    // identifier.
    mKernelInputHWTSP.settings.trailing3 = propertyFlag;
  }
  mKernelOutputHWTSP.initialize(*manager, kernel, nQVSTL100::tString(kKernelOutputSupervisor), status);
  if (status.isFatal()) return;
  {
    nQVOBLA100::tGeneralIdentifier identifier(mDeviceGUID, nQVSTL100::tString(kOutputPrimitiveName), 1, status);
    if (status.isFatal()) return;
    mKernelOutputHWTSP.settings.resourceID = identifier;
    if (mKernelOutputHWTSP.settings.resourceID.allocationFailed()) {
      setStatus(status, kStatusMemoryFull, kKORACDIODeviceExpertPath, __LINE__);
      return;
    }
    mKernelOutputHWTSP.settings.trailing4 = propertyFlag;
  }

  const nQVOBLA100::tEnvironmentID user(nQVOBLA100::tEnvironmentID::kUserMode, 0);
  mUserInputHWTSP.initialize(*manager, user, nQVSTL100::tString(kUserInputSupervisor), status);
  if (status.isFatal()) return;
  mUserInputHWTSP.settings.trailing3 = propertyFlag;
  // Links the user side to the kernel side: if the kernel input holder has identifier 7, the user
  // input settings carry 7 here. The value exists only once the kernel holder is initialized.
  mUserInputHWTSP.settings.trailing2 = mKernelInputHWTSP.runtimePrimitiveID;
  mUserOutputHWTSP.initialize(*manager, user, nQVSTL100::tString(kUserOutputSupervisor), status);
  if (status.isFatal()) return;
  mUserOutputHWTSP.settings.trailing4 = propertyFlag;
  mUserOutputHWTSP.settings.trailing3 = mKernelOutputHWTSP.runtimePrimitiveID;
}

// Gate for work that needs a fully initialized expert. An error already present gives false
// without adding another, and an unfinished expert gives false with a null-object error.
bool tKORACDIODeviceExpert::_requireComplete(tStatus2& status) const {
  if (status.isFatal()) return false;
  if (mComplete == 1) return true;
  setStatus(status, kStatusNullObject, kKORACDIODeviceExpertPath, __LINE__);
  return false;
}

// The first channel stands for the whole task: 0 is treated as input and 1 as output by the
// queries below. 0xFFFFFFFF means that there is no channel, or that it is not a
// tCDIOChannelExpert.
uint32_t tKORACDIODeviceExpert::_firstChannelType() const noexcept {
  const auto& channels = getChannelExperts();
  if (channels.empty() || channels[0] == nullptr) return 0xFFFFFFFF;
  const tCDIOChannelExpert* channel = tokenCast<tCDIOChannelExpert>(channels[0]);
  return channel != nullptr ? channel->getChannelType() : 0xFFFFFFFF;
}

// Each pointer is tested before the next is followed, so the answer is simply false while no
// product is known.
bool tKORACDIODeviceExpert::_isUSB() const noexcept {
  return mProduct != nullptr && mProduct->busDescriptor != nullptr &&
         mProduct->busDescriptor->busType == nQVTARNRLP100::kBusTypeUSB;
}

// ---- queries and export ------------------------------------------------------

nQVHUXO100::tObject* tKORACDIODeviceExpert::queryExpertInterface(const nQVHUXO100::tClass& interfaceClass,
                                                                 tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // The timing expert depends on the task's direction, so the same query can give null before the
  // first channel exists and an object afterwards. Null is an ordinary answer here and sets no
  // error.
  if (asksFor<nQVQATA200::iTimingExpert>(interfaceClass, "nQVQATA200::iTimingExpert")) {
    const uint32_t type = _firstChannelType();
    if (type == 0) return mInputTimingExpert != nullptr ? mInputTimingExpert->___HUXOGetTObject() : nullptr;
    if (type == 1) return mOutputTimingExpert != nullptr ? mOutputTimingExpert->___HUXOGetTObject() : nullptr;
    return nullptr;
  }
  if (asksFor<nQVQATA200::iWaitForNextSampleClockExpert>(interfaceClass, "nQVQATA200::iWaitForNextSampleClockExpert")) {
    return mWaitExpert != nullptr ? mWaitExpert->___HUXOGetTObject() : nullptr;
  }
  if (asksFor<nQVQATA200::iControlProviderExpert>(interfaceClass, "nQVQATA200::iControlProviderExpert")) {
    // The expert itself provides this interface, so it hands out its own object and the caller
    // must not delete it.
    return static_cast<nQVHUXO100::tObject*>(this);
  }
  return nullptr;
}

nQVHUXO100::tObject* tKORACDIODeviceExpert::queryDeviceAttributePtr(nQVVTXA100::tAttributeID id,
                                                                    const nQVSTL100::tWString&, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // The name is ignored: these attributes belong to the device as a whole.
  return queryDeviceAttributePtr(id, status);
}

nQVHUXO100::tObject* tKORACDIODeviceExpert::queryDeviceAttributePtr(nQVVTXA100::tAttributeID id, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  static constexpr uint32_t kInputIDs[] = {
      nQVTARNR100::nAttributes::kBufferSize,       nQVTARNR100::nAttributes::kInputOnboardBuffer,
      nQVTARNR100::nAttributes::kOverwriteMode,    nQVTARNR100::nAttributes::kReadWaitMode,
      nQVTARNR100::nAttributes::kReadWaitInterval, nQVTARNR100::nAttributes::kSinglePointValue,
      nAttributes::kChangeDetectionOverflow};
  static constexpr uint32_t kOutputIDs[] = {
      nQVTARNR100::nAttributes::kOutputBufferSize, nQVTARNR100::nAttributes::kOutputOnboardBuffer,
      nQVTARNR100::nAttributes::kRegenerationMode, nQVTARNR100::nAttributes::kWriteWaitMode,
      nQVTARNR100::nAttributes::kWriteSleepTime};
  // Anything other than type 0 uses the output list, and that includes 0xFFFFFFFF for a task
  // without channels.
  const bool input = _firstChannelType() == 0;
  bool mine = false;
  if (input) {
    // Only attributes of the task's own direction are answered. An input task asked for
    // kRegenerationMode finds no match and gets null without an error, although that attribute is
    // registered in the map.
    for (uint32_t i : kInputIDs) mine = mine || i == id;
  } else {
    for (uint32_t i : kOutputIDs) mine = mine || i == id;
  }
  if (!mine) return nullptr;  // the platform base answers no device attribute of its own
  nQVQATA200::tAttributeBase* attribute = mMap.getAttribute(id, status);
  return attribute != nullptr ? attribute->___HUXOGetTObject() : nullptr;
}

// Walks the whole attribute table whatever the direction, unlike queryDeviceAttributePtr, and
// stops at the first error. A map that has not been given its table exports nothing.
void tKORACDIODeviceExpert::exportDeviceAttributes(nQVHUXO100::iObjectWriter& writer, tStatus2& status) const {
  const iAttributeHash* hash = mMap.getHash();
  if (hash == nullptr) return;
  // The const is cast away so that getAttribute can be called from this const method; the walk
  // itself only looks attributes up and exports them.
  auto& map = const_cast<tMFXAttributeMap&>(mMap);
  for (const uint32_t* id = hash->begin(); id != hash->end() && status.isNotFatal(); ++id) {
    nQVQATA200::tAttributeBase* attribute = map.getAttribute(*id, status);
    if (attribute != nullptr) attribute->exportUserDesiredValue(writer, status);
  }
}

// ---- the rest of the device-expert interface ----------------------------------

void tKORACDIODeviceExpert::setParentExpert(nQVQATA200::iDeviceExpert* parent, tStatus2& status) {
  if (status.isFatal()) return;
  // The parent is only referred to; the destructor leaves it alone.
  mParent = parent;
}

void tKORACDIODeviceExpert::addChildExpert(nQVQATA200::iDeviceExpert*, tStatus2&) {}

// Converts the framework's channel configuration to the platform's digital form, lets the base
// make the channel, and wraps the new channel expert in a handle. Null is returned whenever no
// handle results.
nQVQATA200::iChannelExpert* tKORACDIODeviceExpert::createChannel(
    const nQVSTL100::tWString& name, const nQVQATA200::tPhysicalChannelConfigurationItr& configuration,
    tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // An iterator at its end has nothing to dereference, so this test must come before the names are
  // read.
  if (configuration.atEnd()) {
    setStatus(status, kStatusNullObject, kKORACDIODeviceExpertPath, __LINE__);
    return nullptr;
  }
  // The physical channels as one comma-separated list; the channel's type
  // follows the task's channel group.
  nQVWIXO100::tDigChannelConfiguration digital;
  const auto& names = configuration->getPhysicalChannelNameVtrRef();
  for (size_t i = 0; i < names.size(); ++i) {
    // The comma goes in front of every name but the first: x and y become "x,y", a single name
    // stays as it is, and no names give an empty list.
    if (i > 0) digital.physicalChannels.append(u",");
    digital.physicalChannels.append(names[i]);
  }
  // The appends report nothing themselves, so one check covers them all. Room for the handle is
  // reserved before the channel is made, so that the push_back at the end needs no further memory.
  if (digital.physicalChannels.allocationFailed() || !mChannelHandles.reserve(mChannelHandles.size() + 1)) {
    setStatus(status, kStatusMemoryFull, kKORACDIODeviceExpertPath, __LINE__);
    return nullptr;
  }
  digital.channelType = getChannelGroup() != nullptr ? getChannelGroup()->getDirection() : 0;
  const size_t before = getChannelExperts().size();
  nQVWIXO100::tDigDeviceExpert::createChannel(name, digital, status);
  // The base's createChannel returns nothing, so success is read from the count: with 2 channels
  // before there must be 3 now, and the new one is at index 2.
  if (status.isFatal() || getChannelExperts().size() != before + 1) return nullptr;
  int32_t allocation = 0;
  tCDIOChannelHandle* handle = nQVKEVA100::newObject<tCDIOChannelHandle>(&allocation, *getChannelExperts()[before]);
  if (handle == nullptr) {
    setStatus(status, kStatusMemoryFull, kKORACDIODeviceExpertPath, __LINE__);
    return nullptr;
  }
  // The list owns the handle and the destructor deletes it; the caller receives a borrowed
  // pointer.
  mChannelHandles.push_back(handle);
  return handle;
}

// ---- the framework's view of a channel -----------------------------------------

tCDIOChannelHandle::~tCDIOChannelHandle() = default;
// Peers are not kept, which is why queryInterfaceViaPeer below has nothing to ask and answers
// null.
void tCDIOChannelHandle::setPeer(nQVQATA200::iChannelExpert*) {}

nQVHUXO100::tObject* tCDIOChannelHandle::getAttributeForChannel(nQVVTXA100::tAttributeID id,
                                                                const nQVSTL100::tWString& channelName,
                                                                tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // The lookup is left to the wrapped channel expert. A missing attribute gives null and must not
  // be dereferenced for its object; the overload without a channel name does the same.
  nQVQATA200::tAttributeBase* a = mChannel.queryChannelAttributePtr(id, channelName, status);
  return a != nullptr ? a->___HUXOGetTObject() : nullptr;
}

nQVHUXO100::tObject* tCDIOChannelHandle::getAttribute(nQVVTXA100::tAttributeID id, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQVQATA200::tAttributeBase* a = mChannel.queryChannelAttributePtr(id, status);
  return a != nullptr ? a->___HUXOGetTObject() : nullptr;
}

nQVHUXO100::tObject* tCDIOChannelHandle::queryInterface(const nQVHUXO100::tClass&, tStatus2&) { return nullptr; }
nQVHUXO100::tObject* tCDIOChannelHandle::queryInterfaceViaPeer(const nQVHUXO100::tClass&, tStatus2&) { return nullptr; }

void tCDIOChannelHandle::exportUserDesiredValues(nQVHUXO100::iObjectWriter& sink, tStatus2& status) {
  mChannel.exportChannelAttributes(sink, status);
}

// Nothing is left to set up, since the handle is bound to its channel when it is constructed.
void tCDIOChannelHandle::initialize(const nQVSTL100::tWString&, nQVQATA200::iTaskFacade*, nQVQATA200::iChannelExpert*,
                                    tStatus2&) {}

// These three steps of the interface do nothing for this device and leave the status untouched, so
// an earlier error passes through unchanged.
void tKORACDIODeviceExpert::disableChannel(const nQVSTL100::tWString&, tStatus2&) {}
void tKORACDIODeviceExpert::analyzeChannels(tStatus2&) {}
void tKORACDIODeviceExpert::analyzeTiming(tStatus2&) {}

}  // namespace nQVTARNX100
