// The framework's device-expert interfaces: the accessor through which the
// framework finds a device expert's interfaces and attributes, the device
// expert itself, the control provider that contributes control operations
// at commit, start, stop and uncommit, and the timing side's list of the
// synchronization strategies it supports; with the value classes that
// describe a channel's physical configuration and a channel to create.
#pragma once

#include "platform/huxou/objectStream.h"
#include "platform/huxou/tObject.h"
#include "platform/joltu/tControlOperation.h"
#include "platform/stl/tString.h"
#include "platform/stl/tVector.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vts/vtsObject.h"
#include "platform/vtxfu/qata/attributeInterfaces.h"
#include "platform/vtxfu/qata/iItemAdder.h"
#include "platform/vtxfu/vtxa/tAttributeID.h"

namespace nQVQATA200 {

class iTaskFacade;
class iChannelExpert;

// One physical channel's configuration: its physical channel names, whether
// its device is the endpoint of the channel, and the endpoint device's
// identifier.  Configurations form a chain towards the device (an
// accessory's configuration has its device's as parent).
class QV_PLATFORM_API tPhysicalChannelConfiguration {
 public:
  tPhysicalChannelConfiguration() noexcept = default;
  // Copies; -50352 when a copy cannot be allocated (nothing changes).
  void setPhysicalChannelNames(const nQVSTL100::tVector<nQVSTL100::tWString>& names, nQVTRAX100::tStatus2& status);
  void setEndpointDeviceIdentifier(const nQVSTL100::tWString& identifier, nQVTRAX100::tStatus2& status);
  void setEndpoint(bool endpoint) noexcept { mEndpoint = endpoint; }
  void setParent(const tPhysicalChannelConfiguration* parent) noexcept { mParent = parent; }

  const nQVSTL100::tVector<nQVSTL100::tWString>& getPhysicalChannelNameVtrRef() const noexcept { return mNames; }
  bool isEndpoint() const noexcept { return mEndpoint; }
  const nQVSTL100::tWString& getEndpointDeviceIdentifierRef() const noexcept { return mEndpointDevice; }
  const tPhysicalChannelConfiguration* getParent() const noexcept { return mParent; }

 private:
  nQVSTL100::tVector<nQVSTL100::tWString> mNames;
  nQVSTL100::tWString mEndpointDevice;
  bool mEndpoint = true;
  const tPhysicalChannelConfiguration* mParent = nullptr;
};

// A position in a chain of configurations; a default iterator is at the
// end (no configuration).
class QV_PLATFORM_API tPhysicalChannelConfigurationItr {
 public:
  tPhysicalChannelConfigurationItr() noexcept = default;
  explicit tPhysicalChannelConfigurationItr(const tPhysicalChannelConfiguration* configuration) noexcept
      : mConfiguration(configuration) {}
  const tPhysicalChannelConfiguration* get() const noexcept { return mConfiguration; }
  const tPhysicalChannelConfiguration& operator*() const noexcept { return *mConfiguration; }
  const tPhysicalChannelConfiguration* operator->() const noexcept { return mConfiguration; }
  bool atEnd() const noexcept { return mConfiguration == nullptr; }
  // The iterator at the parent configuration (at the end when there is none).
  tPhysicalChannelConfigurationItr getParentPhysicalChannelConfigurationItr() const noexcept {
    return tPhysicalChannelConfigurationItr(mConfiguration != nullptr ? mConfiguration->getParent() : nullptr);
  }
  friend bool operator==(const tPhysicalChannelConfigurationItr& a,
                         const tPhysicalChannelConfigurationItr& b) noexcept {
    return a.mConfiguration == b.mConfiguration;
  }

 private:
  const tPhysicalChannelConfiguration* mConfiguration = nullptr;
};

// A channel a task is asked to create: its name, the endpoint device's
// identifier, its physical channel names, its scale names and the channel
// that uses it.  Each setter copies; -50352 when a copy cannot be
// allocated (nothing changes).
class QV_PLATFORM_API tLocalChannelSpecification {
 public:
  void setName(const nQVSTL100::tWString& name, nQVTRAX100::tStatus2& status);
  void setEndpointDeviceIdentifier(const nQVSTL100::tWString& identifier, nQVTRAX100::tStatus2& status);
  void setPhysicalChannelNames(const nQVSTL100::tVector<nQVSTL100::tWString>& names, nQVTRAX100::tStatus2& status);
  void setScaleNames(const nQVSTL100::tVector<nQVSTL100::tWString>& names, nQVTRAX100::tStatus2& status);
  void setUser(const nQVSTL100::tWString& user, nQVTRAX100::tStatus2& status);

  const nQVSTL100::tWString& getName() const noexcept { return mName; }
  const nQVSTL100::tWString& getEndpointDeviceIdentifier() const noexcept { return mEndpointDevice; }
  const nQVSTL100::tVector<nQVSTL100::tWString>& getPhysicalChannelNames() const noexcept { return mPhysical; }
  const nQVSTL100::tVector<nQVSTL100::tWString>& getScaleNames() const noexcept { return mScales; }
  const nQVSTL100::tWString& getUser() const noexcept { return mUser; }

 private:
  nQVSTL100::tWString mName;
  nQVSTL100::tWString mEndpointDevice;
  nQVSTL100::tVector<nQVSTL100::tWString> mPhysical;
  nQVSTL100::tVector<nQVSTL100::tWString> mScales;
  nQVSTL100::tWString mUser;
};

class QV_PLATFORM_API iDeviceExpertAccessor : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iDeviceExpertAccessor* object, const void* token);

  // The broker object implementing the interface of that class, or null.
  // The class is the interface's record or its identity token alone
  // (nQVHUXO100::tClass); both forms get the same answer.
  virtual nQVHUXO100::tObject* queryExpertInterface(const nQVHUXO100::tClass& interfaceClass,
                                                    nQVTRAX100::tStatus2& status) = 0;
  // A device attribute serving the named channel, or null.
  virtual nQVHUXO100::tObject* queryDeviceAttributePtr(nQVVTXA100::tAttributeID id,
                                                       const nQVSTL100::tWString& channelName,
                                                       nQVTRAX100::tStatus2& status) = 0;
  virtual nQVHUXO100::tObject* queryDeviceAttributePtr(nQVVTXA100::tAttributeID id, nQVTRAX100::tStatus2& status) = 0;
  // Adds, in the expert's order, the identifier of every device attribute
  // it has; queryDeviceAttributePtr answers each of them.  An expert that
  // does not enumerate its attributes adds none (the default).
  virtual void enumerateAttributeIDs(tAttributeIDAdder& adder, nQVTRAX100::tStatus2& status);
};

class QV_PLATFORM_API iDeviceExpert : public virtual iDeviceExpertAccessor {
 public:
  static const void* const ___classID;
  // Answers for iDeviceExpert and iDeviceExpertAccessor, then as tObject.
  static void* ___CPPKRLCast(iDeviceExpert* object, const void* token);

  // The device handle is passed by value: the expert keeps its own
  // reference when it keeps the object.
  virtual void initialize(iTaskFacade* taskFacade, nQVVTS000::IvtsObjectEZPtr device, nQVTRAX100::tStatus2& status) = 0;
  virtual void setParentExpert(iDeviceExpert* parent, nQVTRAX100::tStatus2& status) = 0;
  virtual void addChildExpert(iDeviceExpert* child, nQVTRAX100::tStatus2& status) = 0;
  virtual iChannelExpert* createChannel(const nQVSTL100::tWString& name,
                                        const tPhysicalChannelConfigurationItr& configuration,
                                        nQVTRAX100::tStatus2& status) = 0;
  virtual void disableChannel(const nQVSTL100::tWString& name, nQVTRAX100::tStatus2& status) = 0;
  virtual void exportDeviceAttributes(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) const = 0;
  virtual void analyzeChannels(nQVTRAX100::tStatus2& status) = 0;
  virtual void analyzeTiming(nQVTRAX100::tStatus2& status) = 0;
  virtual void compile(nQVTRAX100::tStatus2& status) = 0;
};

using tControlOperationAdder = iItemAdder<nQVOBLA100::tControlOperation>;

class QV_PLATFORM_API iControlProviderExpert : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iControlProviderExpert* object, const void* token);

  virtual void addCommitControlOperations(tControlOperationAdder& adder, nQVTRAX100::tStatus2& status) = 0;
  virtual void addStartControlOperations(tControlOperationAdder& adder, nQVTRAX100::tStatus2& status) = 0;
  virtual void addStopControlOperations(tControlOperationAdder& adder, nQVTRAX100::tStatus2& status) = 0;
  virtual void addUncommitControlOperations(tControlOperationAdder& adder, nQVTRAX100::tStatus2& status) = 0;
};

using tSyncStrategyNameAdder = iItemAdder<nQVSTL100::tString>;

class QV_PLATFORM_API iSupportedSyncStrategies : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iSupportedSyncStrategies* object, const void* token);

  // Adds the class names of the synchronization strategies supported.
  virtual void getSupportedSyncStrategies(tSyncStrategyNameAdder& collector, nQVTRAX100::tStatus2& status) = 0;
};

// The framework's collector of strategy names: keeps copies in the order
// added; -50352 when a copy cannot be kept.
class QV_PLATFORM_API tSyncStrategyNameCollector final : public tSyncStrategyNameAdder {
 public:
  void add(const nQVSTL100::tString& name, nQVTRAX100::tStatus2& status) override;
  const nQVSTL100::tVector<nQVSTL100::tString>& names() const noexcept { return mNames; }

 private:
  nQVSTL100::tVector<nQVSTL100::tString> mNames;
};

}  // namespace nQVQATA200
