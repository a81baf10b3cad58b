// The base of a digital device expert and the builders it drives.
//
// tDigDeviceExpert keeps the task's line tree, capabilities, channels,
// channel group, immediate settings builder, stream builder and control
// provider, and makes each through a virtual factory of its own, so that a
// device family supplies its parts.  Every hook call is logged (hookLog.h).
//
// Orders of this library (frozen here):
//   initialize     _createLineTree, _createCapabilities (then its
//                  initialize with the device), the tree's initialize,
//                  _createChannelGroup, _createImmedSettingsBuilder,
//                  _createControlProviderExpert, then the immediate
//                  settings builder's initialize (with _primitiveName), so
//                  what it reserves is known before the first compile
//   createChannel  _createChannelExpert, then its initialize
//   compile        every channel's compile; the channel group's
//                  initialize, compile and setCoercedAndMarkVerified; the
//                  immediate settings builder's compile (its initialize
//                  first if it is not initialized); _createStreamBuilder
//                  (once) and the stream builder's build and commit
//
// tImmedDigSettingsBuilder deploys one immediate digital settings object
// per subdevice of the line tree, in tree order: made once by
// _createNewSettings, an identifier reserved and stamped on it, its line
// mask set, then _populateIDAndAdditionalSettings names the supervisor.
// The settings are added for that supervisor in environment {2, 0} the
// first time and updated (changed flag 1) afterwards; when the hook answers
// user mode, they are also deployed for _getUserModeSupervisorName in
// environment {1, 0} (unless that name is empty).
#pragma once

#include <cstdint>

#include "platform/base/qvbase.h"
#include "platform/huxou/tGUID.h"
#include "platform/huxou/tObject.h"
#include "platform/joltu/tControlOperation.h"
#include "platform/joltu/tEnvironmentID.h"
#include "platform/stl/tString.h"
#include "platform/stl/tVector.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vts/vtsObject.h"
#include "platform/vtxfu/qata/expertInterfaces.h"
#include "platform/vtxfu/qata/iItemAdder.h"
#include "platform/vtxfu/qata/iTaskFacade.h"
#include "platform/vtxfu/quib/providerInterfaces.h"
#include "platform/wirou/tImmedDigSettings.h"
#include "platform/wixou/tChannelGroup.h"
#include "platform/wixou/tDigChannelExpert.h"
#include "platform/wixou/tDigDeviceCapabilities.h"
#include "platform/wixou/tLineTree.h"

namespace nQVWIXO100 {

using tControlOperationCollector = nQVQATA200::iItemAdder<nQVOBLA100::tControlOperation>;

class QV_PLATFORM_API iDigControlProviderExpert : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iDigControlProviderExpert* object, const void* token);

  virtual void addCommitControlOperations(tControlOperationCollector& collector, nQVTRAX100::tStatus2& status) = 0;
  virtual void addStartControlOperations(tControlOperationCollector& collector, nQVTRAX100::tStatus2& status) = 0;
  virtual void addStopControlOperations(tControlOperationCollector& collector, nQVTRAX100::tStatus2& status) = 0;
  virtual void addUncommitControlOperations(tControlOperationCollector& collector, nQVTRAX100::tStatus2& status) = 0;
  // The device expert whose control operations go with the stream's, and
  // the two flags it is registered with.
  virtual void addControlProviderExpert(nQVQATA200::iControlProviderExpert* expert, uint32_t first, uint32_t second,
                                        nQVTRAX100::tStatus2& status) = 0;
  // Forgets the device experts registered so far.
  virtual void clearControlProviderExperts(nQVTRAX100::tStatus2& status) = 0;
};

// A builder of a digital task's stream: built on the task's parts, then
// committed; it offers the stream's terminals and control operations.
class QV_PLATFORM_API iDigStreamBuilder : public virtual nQVQUIB200::iTerminalProviderExpert {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iDigStreamBuilder* object, const void* token);

  virtual void getTerminals(nQVQUIB200::tTerminalAdder& collector, uint32_t& count, nQVTRAX100::tStatus2& status) = 0;
  virtual void build(nQVQATA200::iTaskFacade* task, iDigControlProviderExpert* controlProvider,
                     tDigDeviceCapabilities* capabilities, tLineTree* lineTree, tChannelGroup* channelGroup,
                     nQVTRAX100::tStatus2& status) = 0;
  virtual void commit(nQVTRAX100::tStatus2& status) = 0;
  virtual void reserved(nQVTRAX100::tStatus2& status);
  virtual void remove(nQVTRAX100::tStatus2& status) = 0;
  virtual void addCommitControlOperations(tControlOperationCollector& collector, nQVTRAX100::tStatus2& status) = 0;
  virtual void addStartControlOperations(tControlOperationCollector& collector, nQVTRAX100::tStatus2& status) = 0;
  virtual void addStopControlOperations(tControlOperationCollector& collector, nQVTRAX100::tStatus2& status) = 0;
  virtual void addUncommitControlOperations(tControlOperationCollector& collector, nQVTRAX100::tStatus2& status) = 0;
  // A subdevice the task no longer uses, before the line tree removes it;
  // this base's does nothing but log the call.
  virtual void removeUnusedSubdevice(tSubdeviceNode* subdevice, nQVTRAX100::tStatus2& status);

  // The terminals of getTerminals; every call counts as a change.
  void provideTerminals(nQVQUIB200::tTerminalAdder& adder, uint32_t& terminalsChanged,
                        nQVTRAX100::tStatus2& status) override;
};

// The library's own stream builder of software-timed digital tasks: it
// keeps what it is built on and has no stream of its own (no terminal, no
// settings, no control operation).  Registered as
// "nQVWIXO100::tDigStreamSettingsBuilder".
class QV_PLATFORM_API tDigStreamSettingsBuilder final : public virtual iDigStreamBuilder {
 public:
  static const void* const ___classID;
  static nQVHUXO100::tClassImplementation ___myClassImplementation;
  static nQVHUXO100::tObject* createInstance(int32_t& status);
  static nQVHUXO100::tClass staticGetClass() noexcept { return {&___myClassImplementation, 0}; }
  const void* ___CPPKRLDynamicCast(const void* token) const override;
  void* ___CPPKRLDynamicCast(const void* token) override;
  nQVHUXO100::tClass getClass(int32_t& status) override;

  tDigStreamSettingsBuilder() noexcept = default;
  ~tDigStreamSettingsBuilder() override;

  void getTerminals(nQVQUIB200::tTerminalAdder& collector, uint32_t& count, nQVTRAX100::tStatus2& status) override;
  void build(nQVQATA200::iTaskFacade* task, iDigControlProviderExpert* controlProvider,
             tDigDeviceCapabilities* capabilities, tLineTree* lineTree, tChannelGroup* channelGroup,
             nQVTRAX100::tStatus2& status) override;
  void commit(nQVTRAX100::tStatus2& status) override;
  void remove(nQVTRAX100::tStatus2& status) override;
  void addCommitControlOperations(tControlOperationCollector& collector, nQVTRAX100::tStatus2& status) override;
  void addStartControlOperations(tControlOperationCollector& collector, nQVTRAX100::tStatus2& status) override;
  void addStopControlOperations(tControlOperationCollector& collector, nQVTRAX100::tStatus2& status) override;
  void addUncommitControlOperations(tControlOperationCollector& collector, nQVTRAX100::tStatus2& status) override;

  tLineTree* getLineTree() const noexcept { return mLineTree; }

 private:
  nQVQATA200::iTaskFacade* mTask = nullptr;
  tLineTree* mLineTree = nullptr;
  tChannelGroup* mChannelGroup = nullptr;
};

class QV_PLATFORM_API tImmedDigSettingsBuilder : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(tImmedDigSettingsBuilder* object, const void* token);
  const void* ___CPPKRLDynamicCast(const void* token) const override;
  void* ___CPPKRLDynamicCast(const void* token) override;

  // A digest of settings as they serialize; known is 0 when they could not
  // be written in full, and such a digest compares as different from every
  // other.
  struct tSettingsDigest {
    uint64_t value = 0;
    uint32_t known = 0;
    bool sameAs(const tSettingsDigest& other) const noexcept {
      return known != 0 && other.known != 0 && value == other.value;
    }
  };
  // The settings of one subdevice and where they are deployed, with the
  // digest of what was last deployed in each environment: an update is
  // changed exactly when the settings differ from it.
  struct tSubdeviceSettings {
    uint32_t subdevice = 0;
    nQVWIRO110::tImmedDigSettings* settings = nullptr;
    uint32_t runtimePrimitiveID = 0xFFFFFFFF;
    uint32_t deployed = 0;
    uint32_t userModeDeployed = 0;
    tSettingsDigest deployedDigest;
    tSettingsDigest userModeDeployedDigest;
  };

  tImmedDigSettingsBuilder() noexcept = default;
  // Gives the reserved identifiers back and the settings to their class;
  // withdraws nothing.
  ~tImmedDigSettingsBuilder() override;

  // -50352 when the primitive name cannot be copied.
  virtual void initialize(nQVQATA200::iTaskFacade* task, iDigControlProviderExpert* controlProvider,
                          tDigDeviceCapabilities* capabilities, tLineTree* lineTree, tChannelGroup* channelGroup,
                          const nQVSTL100::tString& primitiveName, nQVTRAX100::tStatus2& status);
  virtual void compile(nQVTRAX100::tStatus2& status);
  // Withdraws the subdevice's settings (both environments).
  virtual void removeSubdevice(nQVWIXO100::tSubdeviceNode* subdevice, nQVTRAX100::tStatus2& status);
  virtual void removeAllSettingsFromRuntime(nQVTRAX100::tStatus2& status);
  // A new settings object of the library's own class.
  virtual nQVWIRO110::tImmedDigSettings* _createNewSettings(uint32_t subdevice, nQVTRAX100::tStatus2& status);
  // Stamps the identifier {device, primitive name, subdevice number} and
  // answers "nQVWIRO110::tImmedDigSup".
  virtual nQVSTL100::tString _populateIDAndAdditionalSettings(nQVWIRO110::tImmedDigSettings& settings,
                                                              tSubdeviceNode& subdevice,
                                                              const nQVSTL100::tVector<tLineNode*>& lines,
                                                              const nQVHUXO100::tGUID& device,
                                                              nQVSTL100::tString& primitiveName,
                                                              uint32_t& userModeAnswer, nQVTRAX100::tStatus2& status);
  virtual nQVSTL100::tString _getUserModeSupervisorName(nQVTRAX100::tStatus2& status);
  virtual void _setupControlProviderExpert(nQVTRAX100::tStatus2& status);

  bool isInitialized() const noexcept { return mInitialized; }
  nQVQATA200::iTaskFacade* getTaskFacade() const noexcept { return mTask; }
  tDigDeviceCapabilities* getCapabilities() const noexcept { return mCapabilities; }
  tLineTree* getLineTree() const noexcept { return mLineTree; }
  tChannelGroup* getChannelGroup() const noexcept { return mChannelGroup; }
  const nQVHUXO100::tGUID& getDeviceGUID() const noexcept { return mDevice; }
  // 1 when the task writes its lines.
  uint32_t getDirection() const noexcept { return mChannelGroup != nullptr ? mChannelGroup->getDirection() : 0; }
  const nQVSTL100::tVector<tSubdeviceSettings>& getSubdeviceSettings() const noexcept { return mEntries; }

 private:
  void _withdraw(tSubdeviceSettings& entry, nQVTRAX100::tStatus2& status);

  bool mInitialized = false;
  nQVQATA200::iTaskFacade* mTask = nullptr;
  iDigControlProviderExpert* mControlProvider = nullptr;
  tDigDeviceCapabilities* mCapabilities = nullptr;
  tLineTree* mLineTree = nullptr;
  tChannelGroup* mChannelGroup = nullptr;
  nQVHUXO100::tGUID mDevice;
  nQVSTL100::tString mPrimitiveName;
  nQVSTL100::tVector<tSubdeviceSettings> mEntries;
};

class QV_PLATFORM_API tDigDeviceExpert : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(tDigDeviceExpert* object, const void* token);
  const void* ___CPPKRLDynamicCast(const void* token) const override;
  void* ___CPPKRLDynamicCast(const void* token) override;

  tDigDeviceExpert() noexcept = default;
  // Destroys what _destroyParts has not yet destroyed.
  ~tDigDeviceExpert() override;

  // Stops at the first error; -50352 for a factory that answers nothing
  // without an error (the immediate settings builder excepted: a family
  // without one deploys no immediate settings).
  virtual void initialize(nQVQATA200::iTaskFacade& task, nQVVTS000::IvtsObjectEZPtr device,
                          nQVTRAX100::tStatus2& status);
  // Adds a channel of the task; -50004 before initialize.
  virtual void createChannel(const nQVSTL100::tWString& name, const tDigChannelConfiguration& configuration,
                             nQVTRAX100::tStatus2& status);
  virtual void compile(nQVTRAX100::tStatus2& status);

  // ---- the factories, in this order ----
  virtual tDigDeviceCapabilities* _createCapabilities(nQVTRAX100::tStatus2& status);
  virtual void _destroyCapabilities(tDigDeviceCapabilities* capabilities);
  virtual tImmedDigSettingsBuilder* _createImmedSettingsBuilder(nQVTRAX100::tStatus2& status);
  virtual void _destroyImmedSettingsBuilder(tImmedDigSettingsBuilder* builder);
  // The library's tDigStreamSettingsBuilder.
  virtual iDigStreamBuilder* _createStreamBuilder(nQVTRAX100::tStatus2& status);
  virtual tDigChannelExpert* _createChannelExpert(nQVTRAX100::tStatus2& status);
  virtual iDigControlProviderExpert* _createControlProviderExpert(nQVTRAX100::tStatus2& status);
  virtual tLineTree* _createLineTree(nQVTRAX100::tStatus2& status);
  virtual void _destroyLineTree(tLineTree* lineTree);
  virtual tChannelGroup* _createChannelGroup(nQVTRAX100::tStatus2& status);
  virtual void _destroyChannelGroup(tChannelGroup* channelGroup);
  virtual const char* _primitiveName() const noexcept;

  bool isInitialized() const noexcept { return mInitialized; }
  nQVQATA200::iTaskFacade* getTaskFacade() const noexcept { return mTask; }
  const nQVVTS000::IvtsObjectEZPtr& getDevice() const noexcept { return mDevice; }
  tDigDeviceCapabilities* getCapabilities() const noexcept { return mCapabilities; }
  tLineTree* getLineTree() const noexcept { return mLineTree; }
  tChannelGroup* getChannelGroup() const noexcept { return mChannelGroup; }
  tImmedDigSettingsBuilder* getImmedSettingsBuilder() const noexcept { return mImmedBuilder; }
  iDigStreamBuilder* getStreamBuilder() const noexcept { return mStreamBuilder; }
  iDigControlProviderExpert* getControlProviderExpert() const noexcept { return mControlProvider; }
  const nQVSTL100::tVector<tDigChannelExpert*>& getChannelExperts() const noexcept { return mChannels; }

 protected:
  // Destroys the parts through the family's hooks; a family's destructor
  // calls it first, while its hooks are still reachable.
  void _destroyParts() noexcept;

 private:
  bool mInitialized = false;
  nQVQATA200::iTaskFacade* mTask = nullptr;
  nQVVTS000::IvtsObjectEZPtr mDevice;
  tLineTree* mLineTree = nullptr;
  tDigDeviceCapabilities* mCapabilities = nullptr;
  tChannelGroup* mChannelGroup = nullptr;
  tImmedDigSettingsBuilder* mImmedBuilder = nullptr;
  iDigControlProviderExpert* mControlProvider = nullptr;
  iDigStreamBuilder* mStreamBuilder = nullptr;
  nQVSTL100::tVector<tDigChannelExpert*> mChannels;
};

// Destroys a broker object through its own class record, or through its
// virtual destructor when it has none.
QV_PLATFORM_API void destroyByClass(nQVHUXO100::tObject* object) noexcept;

}  // namespace nQVWIXO100
