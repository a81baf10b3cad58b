// The signal-conditioning library as the AI experts use it: the control
// operations an accessory needs around a scan, the synchronous-scanning
// master that advances an accessory from the device, and the protocols of
// synchronous scanning and track-and-hold.
//
// Each object records every call (operation name and value) in call order.
// A protocol is inactive until a test switches it on (setActive); an
// inactive protocol or sequence adds no control operation.  An active one
// adds {its runtime primitive identifier, code} for each operation asked
// (its identifier is set by the test, 0xFFFFFFFF by default), with the codes
// of the phase: trigger-routing commit and scanning commit 1, trigger-routing
// uncommit 4, pre-scanning start and scanning start 2, scanning stop and
// post-scanning stop 3, scanning uncommit 4.
//
// The accessory control-operation sequence and the synchronous-scanning
// master are broker objects: the AI device expert hands them out by their
// interface's class, and the asker casts them with the interface's token.
// Clearing a sequence withdraws what the accessories contributed (it becomes
// inactive until an accessory switches it on again).
#pragma once

#include <string>
#include <vector>

#include "platform/huxou/tGUID.h"
#include "platform/huxou/tObject.h"
#include "platform/joltu/tControlOperation.h"
#include "platform/kevau/memory.h"
#include "platform/stl/tString.h"
#include "platform/stl/tVector.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/qata/iItemAdder.h"

namespace nQVYARR100 {

using tControlOperationAdder = nQVQATA200::iItemAdder<nQVOBLA100::tControlOperation>;

struct tSignalConditioningCall {
  std::string operation;
  uint64_t value = 0;
  std::string text;  // a pin name, for the calls that take one
};

// What every recording object of this library shares: the call log, the
// active switch and the identifier its control operations carry.
class QV_PLATFORM_API tRecordingPart {
 public:
  void setActive(bool active) noexcept { mActive = active; }
  bool isActive() const noexcept { return mActive; }
  void setRuntimePrimitiveID(uint32_t id) noexcept { mID = id; }
  const std::vector<tSignalConditioningCall>& calls() const noexcept { return mCalls; }

 protected:
  // Records the call; false when the status already holds an error.
  bool record(const char* operation, uint64_t value, nQVTRAX100::tStatus2& status, const char* text = nullptr);
  void addOperation(const char* operation, uint32_t code, tControlOperationAdder& adder, nQVTRAX100::tStatus2& status);

 private:
  std::vector<tSignalConditioningCall> mCalls;
  bool mActive = false;
  uint32_t mID = 0xFFFFFFFF;
};

class QV_PLATFORM_API iAccessoryControlOperationSequence : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  // The interface's class (registered as an abstract class).
  static nQVHUXO100::tClassImplementation ___myClassImplementation;
  static nQVHUXO100::tClass staticClass() noexcept { return {&___myClassImplementation, 0}; }
  static void* ___CPPKRLCast(iAccessoryControlOperationSequence* object, const void* token);

  ~iAccessoryControlOperationSequence() override;
  // Withdraws the operations the accessories contributed.
  virtual void clear(nQVTRAX100::tStatus2& status) = 0;
  virtual void addTriggerRoutingCommitOperations(tControlOperationAdder& adder, nQVTRAX100::tStatus2& status) = 0;
  virtual void addScanningCommitOperations(tControlOperationAdder& adder, nQVTRAX100::tStatus2& status) = 0;
  virtual void addPreScanningStartOperations(tControlOperationAdder& adder, nQVTRAX100::tStatus2& status) = 0;
  virtual void addScanningStartOperations(tControlOperationAdder& adder, nQVTRAX100::tStatus2& status) = 0;
  virtual void addScanningStopOperations(tControlOperationAdder& adder, nQVTRAX100::tStatus2& status) = 0;
  virtual void addPostScanningStopOperations(tControlOperationAdder& adder, nQVTRAX100::tStatus2& status) = 0;
  virtual void addScanningUncommitOperations(tControlOperationAdder& adder, nQVTRAX100::tStatus2& status) = 0;
  virtual void addTriggerRoutingUncommitOperations(tControlOperationAdder& adder, nQVTRAX100::tStatus2& status) = 0;
};

class QV_PLATFORM_API tAccessoryControlOperationSequence final : public iAccessoryControlOperationSequence,
                                                                 public tRecordingPart {
 public:
  tAccessoryControlOperationSequence() = default;
  // The constructor the experts call; it records nothing and fails nothing.
  explicit tAccessoryControlOperationSequence(nQVTRAX100::tStatus2& status);
  // Defined in the library, so the call log is freed where it was made.
  ~tAccessoryControlOperationSequence() override;
  const void* ___CPPKRLDynamicCast(const void* token) const override;
  void* ___CPPKRLDynamicCast(const void* token) override;
  void clear(nQVTRAX100::tStatus2& status) override;
  void addTriggerRoutingCommitOperations(tControlOperationAdder& a, nQVTRAX100::tStatus2& s) override;
  void addScanningCommitOperations(tControlOperationAdder& a, nQVTRAX100::tStatus2& s) override;
  void addPreScanningStartOperations(tControlOperationAdder& a, nQVTRAX100::tStatus2& s) override;
  void addScanningStartOperations(tControlOperationAdder& a, nQVTRAX100::tStatus2& s) override;
  void addScanningStopOperations(tControlOperationAdder& a, nQVTRAX100::tStatus2& s) override;
  void addPostScanningStopOperations(tControlOperationAdder& a, nQVTRAX100::tStatus2& s) override;
  void addScanningUncommitOperations(tControlOperationAdder& a, nQVTRAX100::tStatus2& s) override;
  void addTriggerRoutingUncommitOperations(tControlOperationAdder& a, nQVTRAX100::tStatus2& s) override;
};

class iSynchronousScanningProtocol;

class QV_PLATFORM_API iSynchronousScanningMaster : public virtual nQVHUXO100::tObject {
 public:
  using tProtocolVector = nQVSTL100::tVector<iSynchronousScanningProtocol*>;
  static const void* const ___classID;
  // The interface's class (registered as an abstract class).
  static nQVHUXO100::tClassImplementation ___myClassImplementation;
  static nQVHUXO100::tClass staticClass() noexcept { return {&___myClassImplementation, 0}; }
  static void* ___CPPKRLCast(iSynchronousScanningMaster* object, const void* token);

  ~iSynchronousScanningMaster() override;
  // The device the master advances accessories from.
  virtual void setDeviceGUID(const nQVHUXO100::tGUID& device, nQVTRAX100::tStatus2& status) = 0;
  // The protocols of the scan, in scan order (null for a channel without
  // one); the master keeps a copy.
  virtual const tProtocolVector& getScanningProtocolPtrVtr() const noexcept = 0;
  virtual void setScanningProtocolPtrVtr(const tProtocolVector& protocols, nQVTRAX100::tStatus2& status) = 0;
  // The device pins of a communication mode (0 board wiring, 1 chassis
  // trigger lines).
  virtual void setCommModeAdvancePinName(uint32_t mode, const char* pin, nQVTRAX100::tStatus2& status) = 0;
  virtual void setCommModeSyncPinName(uint32_t mode, const char* pin, nQVTRAX100::tStatus2& status) = 0;
  virtual void setCommModeTrackHoldPinName(uint32_t mode, const char* pin, nQVTRAX100::tStatus2& status) = 0;
  virtual void setAccessoryAdvanceOutputTermID(uint32_t terminal, nQVTRAX100::tStatus2& status) = 0;
  virtual void setAccessoryAdvancePulsePolarityID(uint32_t polarity, nQVTRAX100::tStatus2& status) = 0;
  virtual void setAccessoryAdvanceInputTermID(uint32_t terminal, nQVTRAX100::tStatus2& status) = 0;
  virtual void setScanCount(uint32_t count, nQVTRAX100::tStatus2& status) = 0;
};

class QV_PLATFORM_API tSynchronousScanningMaster final : public iSynchronousScanningMaster, public tRecordingPart {
 public:
  tSynchronousScanningMaster() = default;
  // Defined in the library, so the call log and the protocols are freed
  // where they were made.
  ~tSynchronousScanningMaster() override;
  const void* ___CPPKRLDynamicCast(const void* token) const override;
  void* ___CPPKRLDynamicCast(const void* token) override;
  // failAt > 0: the failAt-th call of setScanningProtocolPtrVtr reports
  // -50352 and keeps nothing; so does a copy that cannot be allocated.
  uint32_t failProtocolVectorAt = 0;

  void setDeviceGUID(const nQVHUXO100::tGUID& device, nQVTRAX100::tStatus2& status) override;
  const tProtocolVector& getScanningProtocolPtrVtr() const noexcept override { return mProtocols; }
  void setScanningProtocolPtrVtr(const tProtocolVector& protocols, nQVTRAX100::tStatus2& status) override;
  void setCommModeAdvancePinName(uint32_t mode, const char* pin, nQVTRAX100::tStatus2& status) override;
  void setCommModeSyncPinName(uint32_t mode, const char* pin, nQVTRAX100::tStatus2& status) override;
  void setCommModeTrackHoldPinName(uint32_t mode, const char* pin, nQVTRAX100::tStatus2& status) override;
  const nQVHUXO100::tGUID& deviceGUID() const noexcept { return mDevice; }
  void setAccessoryAdvanceOutputTermID(uint32_t terminal, nQVTRAX100::tStatus2& status) override;
  void setAccessoryAdvancePulsePolarityID(uint32_t polarity, nQVTRAX100::tStatus2& status) override;
  void setAccessoryAdvanceInputTermID(uint32_t terminal, nQVTRAX100::tStatus2& status) override;
  void setScanCount(uint32_t count, nQVTRAX100::tStatus2& status) override;

 private:
  tProtocolVector mProtocols;
  nQVHUXO100::tGUID mDevice;
  uint32_t mProtocolVectorCalls = 0;
};

// A protocol between the device and an accessory during a scan.
class QV_PLATFORM_API iSynchronousScanningProtocol {
 public:
  virtual ~iSynchronousScanningProtocol();
  virtual bool isActive() const noexcept = 0;
  virtual void addStartOperations(tControlOperationAdder& adder, nQVTRAX100::tStatus2& status) = 0;
  virtual void addStopOperations(tControlOperationAdder& adder, nQVTRAX100::tStatus2& status) = 0;
  // The accessory's own name and the name of the accessory it is chained
  // behind (empty: it starts a chain).
  virtual const nQVSTL100::tWString& getOwnName() const noexcept = 0;
  virtual const nQVSTL100::tWString& getPredecessorName() const noexcept = 0;
  // The scan period the accessory needs, seconds, and the one the scan runs at.
  virtual double getScanPeriod(nQVTRAX100::tStatus2& status) = 0;
  virtual void setScanPeriod(double seconds, nQVTRAX100::tStatus2& status) = 0;
  // Where the channel's sample sits in the device's raw data.
  virtual void setSampleByteOffset(uint32_t offset, nQVTRAX100::tStatus2& status) = 0;
  virtual void setSampleLayout(uint32_t layout, nQVTRAX100::tStatus2& status) = 0;
};

class QV_PLATFORM_API tSynchronousScanningProtocol final : public nQVKEVA100::tHeapObject,
                                                           public iSynchronousScanningProtocol,
                                                           public tRecordingPart {
 public:
  // Out of line, so the recorded calls are freed inside this library.
  ~tSynchronousScanningProtocol() override;
  bool isActive() const noexcept override { return tRecordingPart::isActive(); }
  void addStartOperations(tControlOperationAdder& a, nQVTRAX100::tStatus2& s) override;
  void addStopOperations(tControlOperationAdder& a, nQVTRAX100::tStatus2& s) override;
  const nQVSTL100::tWString& getOwnName() const noexcept override { return mOwnName; }
  const nQVSTL100::tWString& getPredecessorName() const noexcept override { return mPredecessorName; }
  double getScanPeriod(nQVTRAX100::tStatus2& status) override;
  void setScanPeriod(double seconds, nQVTRAX100::tStatus2& status) override;
  void setSampleByteOffset(uint32_t offset, nQVTRAX100::tStatus2& s) override {
    record("setSampleByteOffset", offset, s);
  }
  void setSampleLayout(uint32_t layout, nQVTRAX100::tStatus2& s) override { record("setSampleLayout", layout, s); }

  // What a test sets up: the chain names and the period the accessory asks.
  void setNames(const char16_t* own, const char16_t* predecessor) {
    mOwnName = nQVSTL100::tWString(own);
    mPredecessorName = nQVSTL100::tWString(predecessor);
  }
  void setChannelName(const nQVSTL100::tWString& name) { mChannelName = name; }
  const nQVSTL100::tWString& channelName() const noexcept { return mChannelName; }
  double scanPeriod = 0.0;

 private:
  nQVSTL100::tWString mOwnName;
  nQVSTL100::tWString mPredecessorName;
  nQVSTL100::tWString mChannelName;
};

class QV_PLATFORM_API iTrackHoldProtocol {
 public:
  virtual ~iTrackHoldProtocol();
  virtual bool isActive() const noexcept = 0;
  // The hold time the accessory needs before each conversion, seconds.
  virtual void setHoldTime(double seconds, nQVTRAX100::tStatus2& status) = 0;
  // The two hold figures the accessory asks of the scan, seconds.
  virtual double getHoldValueA(nQVTRAX100::tStatus2& status) = 0;
  virtual double getHoldValueB(nQVTRAX100::tStatus2& status) = 0;
  virtual void addStartOperations(tControlOperationAdder& adder, nQVTRAX100::tStatus2& status) = 0;
  virtual void addStopOperations(tControlOperationAdder& adder, nQVTRAX100::tStatus2& status) = 0;
};

class QV_PLATFORM_API tTrackHoldProtocol final : public nQVKEVA100::tHeapObject,
                                                 public iTrackHoldProtocol,
                                                 public tRecordingPart {
 public:
  // Out of line, so the recorded calls are freed inside this library.
  ~tTrackHoldProtocol() override;
  bool isActive() const noexcept override { return tRecordingPart::isActive(); }
  void setHoldTime(double seconds, nQVTRAX100::tStatus2& status) override;
  void addStartOperations(tControlOperationAdder& a, nQVTRAX100::tStatus2& s) override;
  void addStopOperations(tControlOperationAdder& a, nQVTRAX100::tStatus2& s) override;
  double holdTime() const noexcept { return mHoldTime; }
  double getHoldValueA(nQVTRAX100::tStatus2& status) override;
  double getHoldValueB(nQVTRAX100::tStatus2& status) override;
  double holdValueA = 0.0;
  double holdValueB = 0.0;

 private:
  double mHoldTime = 0.0;
};

}  // namespace nQVYARR100
