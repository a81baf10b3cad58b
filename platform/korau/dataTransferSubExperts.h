// The timing ASIC's data-transfer sub-experts of PCI Express and PXI
// Express devices (input side), and the manager of the mapped-I/O settings
// that the user-mode transfer paths deploy.
//
// A sub-expert records every call (operation name and value) in call order.
// Rules frozen here:
//   bus-type codes     the input factory takes the code of the timing-ASIC
//                      capabilities (1 PCI Express, 2 PXI Express); the
//                      output factory 4, 7 and 8; any other code gives
//                      null with kUnknownBusType
//   runtime primitive  reserved from the task facade at initialization
//   capacities         answered from setDataTransferCapacities (defaults:
//                      onboard 4095 samples, transfer 65536 samples)
//   control operations {runtime primitive identifier, code}: 1 commit,
//                      2 start, 3 stop, 4 uncommit
// Any operation can be made to fail once by name (failNextSubExpertOperation).
#pragma once

#include <string>
#include <vector>

#include "platform/huxou/tGUID.h"
#include "platform/joltu/identifiers.h"
#include "platform/joltu/tControlOperation.h"
#include "platform/joltu/tEnvironmentID.h"
#include "platform/joltu/tPrimitiveSettings.h"
#include "platform/kevau/memory.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/qata/iItemAdder.h"
#include "platform/vtxfu/qata/iTaskFacade.h"
#include "platform/vtxfu/quib/providerInterfaces.h"

namespace nQVKORAX100 {

inline constexpr int32_t kUnknownBusType = -50003;

struct tSubExpertCall {
  std::string operation;
  uint64_t value = 0;
  double real = 0.0;
};

using tControlOperationAdder = nQVQATA200::iItemAdder<nQVOBLA100::tControlOperation>;

class QV_PLATFORM_API iInputDataTransferSubExpert : public nQVKEVA100::tHeapObject {
 public:
  virtual ~iInputDataTransferSubExpert();

  virtual void initialize(nQVQATA200::iTaskFacade* taskFacade, const nQVHUXO100::tGUID& device, uint32_t simulated,
                          uint32_t reserved, uint32_t timingSettingsID, nQVTRAX100::tStatus2& status) = 0;
  // The two capacities the device's timing attributes take (samples).
  virtual uint32_t getOnboardBufferCapacity(nQVTRAX100::tStatus2& status) = 0;
  virtual uint32_t getTransferCapacity(nQVTRAX100::tStatus2& status) = 0;

  // Value setters, each recorded.
  virtual void setBytesPerScan(uint32_t v, nQVTRAX100::tStatus2& s) = 0;
  virtual void setSampleMode(int32_t v, nQVTRAX100::tStatus2& s) = 0;
  virtual void setSamplesPerChannel(uint64_t v, nQVTRAX100::tStatus2& s) = 0;
  virtual void setStartCount(uint32_t v, nQVTRAX100::tStatus2& s) = 0;
  virtual void setBufferSize(uint64_t v, nQVTRAX100::tStatus2& s) = 0;
  virtual void setWaitMode(int32_t v, nQVTRAX100::tStatus2& s) = 0;
  virtual void setTransferRequestCondition(uint32_t v, nQVTRAX100::tStatus2& s) = 0;
  virtual void setTransferCount(uint64_t v, nQVTRAX100::tStatus2& s) = 0;
  virtual void setOverwriteMode(int32_t v, nQVTRAX100::tStatus2& s) = 0;
  virtual void setReferenceTriggerType(int32_t v, nQVTRAX100::tStatus2& s) = 0;
  virtual void setPretriggerSamples(uint64_t v, nQVTRAX100::tStatus2& s) = 0;
  virtual void setRate(double v, nQVTRAX100::tStatus2& s) = 0;
  virtual void setReferenceTriggerMode(uint32_t v, nQVTRAX100::tStatus2& s) = 0;
  virtual void setTransferAlignment(uint32_t v, nQVTRAX100::tStatus2& s) = 0;
  virtual void setUserMode(uint32_t v, nQVTRAX100::tStatus2& s) = 0;
  virtual void setFIFOThreshold(uint32_t v, nQVTRAX100::tStatus2& s) = 0;
  virtual void setTransferBlockSize(uint32_t v, nQVTRAX100::tStatus2& s) = 0;

  // The operations a clocked digital input stream calls, each recorded
  // under its name.  apply commits the values set so far and withdraw
  // gives the transfer back; getStreamID answers the runtime primitive
  // identifier, getValueFor2552 the onboard and getValueFor2553 the
  // transfer capacity of setDataTransferCapacities.
  virtual void apply(nQVTRAX100::tStatus2& s) = 0;
  virtual void withdraw(nQVTRAX100::tStatus2& s) = 0;
  virtual void setSampleWidth(uint32_t v, nQVTRAX100::tStatus2& s) = 0;
  virtual void setAcquisitionType(int32_t v, nQVTRAX100::tStatus2& s) = 0;
  virtual void setAttribute190FValue(uint32_t v, nQVTRAX100::tStatus2& s) = 0;
  virtual void setWaitTime(double seconds, nQVTRAX100::tStatus2& s) = 0;
  virtual void setUserModeMapping(uint32_t v, nQVTRAX100::tStatus2& s) = 0;
  virtual void setBusValue1(uint32_t v, nQVTRAX100::tStatus2& s) = 0;
  virtual void setBusValue2(uint32_t v, nQVTRAX100::tStatus2& s) = 0;
  virtual void setTransferSize(uint64_t v, nQVTRAX100::tStatus2& s) = 0;
  virtual uint32_t getStreamID(nQVTRAX100::tStatus2& s) = 0;
  virtual uint32_t getValueFor2553(nQVTRAX100::tStatus2& s) = 0;
  virtual uint32_t getValueFor2552(nQVTRAX100::tStatus2& s) = 0;
  virtual void setSampleClockRate(double v, nQVTRAX100::tStatus2& s) = 0;
  virtual void setTransferCondition(uint32_t v, nQVTRAX100::tStatus2& s) = 0;
  virtual void setInputParameter(uint32_t v, nQVTRAX100::tStatus2& s) = 0;

  virtual void configure(nQVTRAX100::tStatus2& status) = 0;
  virtual void release(nQVTRAX100::tStatus2& status) = 0;
  virtual uint32_t getRuntimePrimitiveID() const noexcept = 0;
  virtual nQVQUIB200::iTerminalProviderExpert* getTerminalProvider() noexcept = 0;

  virtual void addCommitControlOperations(tControlOperationAdder& adder, nQVTRAX100::tStatus2& status) = 0;
  virtual void addStartControlOperations(tControlOperationAdder& adder, nQVTRAX100::tStatus2& status) = 0;
  virtual void addStopControlOperations(tControlOperationAdder& adder, nQVTRAX100::tStatus2& status) = 0;
  virtual void addUncommitControlOperations(tControlOperationAdder& adder, nQVTRAX100::tStatus2& status) = 0;

  // The bus-type code it was made for and its calls, in order (tests).
  virtual uint32_t busType() const noexcept = 0;
  virtual const std::vector<tSubExpertCall>& calls() const noexcept = 0;
};

class iOutputDataTransferSubExpert;

class QV_PLATFORM_API tDataTransferSubExpertFactory {
 public:
  static iInputDataTransferSubExpert* createInputDataTransferSubExpert(uint32_t busType, nQVTRAX100::tStatus2& status);
  // The output sub-expert (platform/korau/outputDataTransferSubExpert.h),
  // by the same timing-ASIC codes (1 PCI Express, 2 PXI Express).
  static iOutputDataTransferSubExpert* createOutputDataTransferSubExpert(uint32_t busType,
                                                                         nQVTRAX100::tStatus2& status);
  // Sub-experts created and not yet deleted (tests).
  static int64_t liveSubExperts() noexcept;
};

// Deletes a sub-expert (input or output) the factory made (null is allowed).
struct QV_PLATFORM_API tDataTransferSubExpertCustomDeleter {
  void operator()(iInputDataTransferSubExpert* subExpert) const noexcept;
  void operator()(iOutputDataTransferSubExpert* subExpert) const noexcept;
};

QV_PLATFORM_API void failNextSubExpertOperation(const char* operation, int32_t code);
QV_PLATFORM_API void setDataTransferCapacities(uint32_t onboard, uint32_t transfer);

// The mapped-I/O settings of a device's stream circuit, deployed to the
// supervisor kMappedIOSupervisor in environment A; serialized as the
// resource identifier, the simulated flag, then the tPrimitiveSettings
// part (frozen here).
inline constexpr char kMappedIOSupervisor[] = "nQVKORAR100::tMappedIOSupervisor";

class QV_PLATFORM_API tMappedIOSettings final : public nQVOBLA100::tPrimitiveSettings {
 public:
  static const void* const ___classID;
  static nQVHUXO100::tClassImplementation ___myClassImplementation;
  static nQVHUXO100::tObject* createInstance(int32_t& status);
  static void* ___CPPKRLCast(tMappedIOSettings* object, const void* token);

  tMappedIOSettings();
  tMappedIOSettings(const tMappedIOSettings& other);
  tMappedIOSettings& operator=(const tMappedIOSettings& other);
  ~tMappedIOSettings() override;

  const void* ___CPPKRLDynamicCast(const void* token) const override;
  void* ___CPPKRLDynamicCast(const void* token) override;
  nQVHUXO100::tClass getClass(int32_t& status) override;
  nQVHUXO100::iCloneable* clone(nQVTRAX100::tStatus2& status) const override;
  void writeExternal(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) const override;
  void readExternal(nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status) override;

  nQVOBLA100::tGeneralIdentifier resourceID;
  uint32_t simulated = 0;
};

// Deploys tMappedIOSettings through the task facade: the first deploy adds
// them, later ones update them with the changed flag, remove withdraws
// them; the destructor releases the reserved identifier.
//
// Two forms of initialize: with both environments and the simulated flag
// (the data-transfer paths), or with the resource identifier and the
// device word alone (the immediate digital builders; environment {2, 0},
// the device word in the simulated field).  A reservation that fails
// records the manager's reservation failure code when one is set (-201124
// for the digital-output resource), else the facade's own code.
class QV_PLATFORM_API tMappedIOSettingsManager {
 public:
  tMappedIOSettingsManager() = default;
  ~tMappedIOSettingsManager();
  tMappedIOSettingsManager(const tMappedIOSettingsManager&) = delete;
  tMappedIOSettingsManager& operator=(const tMappedIOSettingsManager&) = delete;

  void initialize(nQVQATA200::iTaskFacade* taskFacade, const nQVOBLA100::tEnvironmentID& environmentA,
                  const nQVOBLA100::tEnvironmentID& environmentB, const nQVOBLA100::tGeneralIdentifier& resource,
                  uint32_t simulated, nQVTRAX100::tStatus2& status);
  void initialize(nQVQATA200::iTaskFacade* taskFacade, const nQVOBLA100::tGeneralIdentifier& resource,
                  uint32_t deviceWord, nQVTRAX100::tStatus2& status);
  void setReservationFailureCode(int32_t code) noexcept { mReservationFailureCode = code; }
  int32_t getReservationFailureCode() const noexcept { return mReservationFailureCode; }
  uint32_t getRuntimePrimitiveID() const noexcept { return mID; }
  void deploy(nQVTRAX100::tStatus2& status, uint32_t changed);
  void remove(nQVTRAX100::tStatus2& status);
  bool isDeployed() const noexcept { return mDeployed; }
  const tMappedIOSettings& settings() const noexcept { return mSettings; }

 private:
  nQVQATA200::iTaskFacade* mFacade = nullptr;
  nQVOBLA100::tEnvironmentID mEnvironment;
  nQVOBLA100::tEnvironmentID mSecondEnvironment;
  tMappedIOSettings mSettings;
  uint32_t mID = 0xFFFFFFFF;
  bool mDeployed = false;
  int32_t mReservationFailureCode = 0;
};

}  // namespace nQVKORAX100
