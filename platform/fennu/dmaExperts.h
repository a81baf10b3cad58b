// The data-movement library's DMA experts of USB devices, as the input
// side of a task sees them: a factory, the expert that moves an
// acquisition's samples over the bus, and the configuration block it is
// given.
//
// The stand-in records every call made on an expert (operation name and
// value) in call order, so tests can compare the sequence a commit makes.
// Its own answers follow rules frozen here:
//   runtime primitive identifier  reserved from the task facade at
//                                 initialization (0xFFFFFFFF before)
//   transfer identifier           0x00D40000 + the runtime primitive identifier
//   chosen buffer size            the size set by setBufferSize when the
//                                 last of setBufferSize and
//                                 requestBufferSize was a set; otherwise, for a counted
//                                 acquisition (setContinuousOrCounted 0),
//                                 the samples per channel, otherwise the
//                                 default continuous buffer size of the
//                                 rate, raised to the size requested by
//                                 requestBufferSize when that is larger
// Control operations are {runtime primitive identifier, code} with the
// codes 1 commit, 2 start, 3 stop, 4 uncommit.  Any operation can be made
// to fail once by name (failNextDMAOperation).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/huxou/tGUID.h"
#include "platform/joltu/tControlOperation.h"
#include "platform/kevau/memory.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/qata/iItemAdder.h"
#include "platform/vtxfu/qata/iTaskFacade.h"
#include "platform/vtxfu/quib/providerInterfaces.h"

namespace nQVFENNDR100 {

// Ordered (key, value) entries; setting a key again replaces its value in
// place.
class QV_PLATFORM_API tDMAConfigParamBlock {
 public:
  tDMAConfigParamBlock() = default;
  // Defined in the library, so the entries are freed where they were made.
  ~tDMAConfigParamBlock();
  tDMAConfigParamBlock(const tDMAConfigParamBlock&) = default;
  tDMAConfigParamBlock& operator=(const tDMAConfigParamBlock&) = default;
  void set(uint32_t key, uint32_t value, nQVTRAX100::tStatus2& status);
  // 0 when the key was never set.
  uint32_t get(uint32_t key) const noexcept;
  const std::vector<std::pair<uint32_t, uint32_t>>& entries() const noexcept { return mEntries; }

 private:
  std::vector<std::pair<uint32_t, uint32_t>> mEntries;
};

}  // namespace nQVFENNDR100

namespace nQVFENNDX100 {

inline constexpr uint32_t kTransferIDBase = 0x00D40000;

// One recorded call: the operation and its value (real for the rate, the
// GUID's first word for the device identity, the block's entry count for
// the configuration block).
struct tDMACall {
  std::string operation;
  uint64_t value = 0;
  double real = 0.0;
};

class QV_PLATFORM_API iInputDMADataTransferExpert : public nQVKEVA100::tHeapObject {
 public:
  virtual ~iInputDMADataTransferExpert();

  virtual void initialize(nQVQATA200::iTaskFacade* taskFacade, nQVTRAX100::tStatus2& status) = 0;

  // Value setters, in no fixed order; each is recorded.
  virtual void setDeviceIdentity(const nQVHUXO100::tGUID& device, nQVTRAX100::tStatus2& status) = 0;
  virtual void setBytesPerScan(uint32_t bytes, nQVTRAX100::tStatus2& status) = 0;
  virtual void setContinuousOrCounted(uint32_t flag, nQVTRAX100::tStatus2& status) = 0;
  virtual void setRate(double rate, nQVTRAX100::tStatus2& status) = 0;
  virtual void setPretriggerSamples(uint64_t samples, nQVTRAX100::tStatus2& status) = 0;
  virtual void setSamplesPerChannel(uint64_t samples, nQVTRAX100::tStatus2& status) = 0;
  virtual void setReferenceTriggerMode(uint32_t mode, nQVTRAX100::tStatus2& status) = 0;
  virtual void setTransferRequestCondition(uint32_t condition, nQVTRAX100::tStatus2& status) = 0;
  virtual void setReferenceTriggerKind(uint32_t kind, nQVTRAX100::tStatus2& status) = 0;
  virtual void setUSBPacketSize(uint32_t size, nQVTRAX100::tStatus2& status) = 0;
  virtual void setPretriggerFlag(uint32_t flag, nQVTRAX100::tStatus2& status) = 0;
  virtual void setConditionFlag(uint32_t flag, nQVTRAX100::tStatus2& status) = 0;
  virtual void setTransferCount(uint32_t count, nQVTRAX100::tStatus2& status) = 0;
  virtual void setTransferCountFlag(uint32_t flag, nQVTRAX100::tStatus2& status) = 0;
  virtual void setBufferSize(uint64_t samples, nQVTRAX100::tStatus2& status) = 0;
  // The smallest buffer the expert may choose; it takes back a size an
  // earlier configuration set.
  virtual void requestBufferSize(uint64_t samples, nQVTRAX100::tStatus2& status) = 0;
  virtual void setOverwriteFlag(uint32_t flag, nQVTRAX100::tStatus2& status) = 0;
  virtual void setTransferMode(uint32_t mode, nQVTRAX100::tStatus2& status) = 0;
  virtual void setBusTransferMode(uint32_t mode, nQVTRAX100::tStatus2& status) = 0;
  virtual void setEndpointMask(uint32_t mask, nQVTRAX100::tStatus2& status) = 0;
  virtual void setBytesPerSample(uint32_t bytes, nQVTRAX100::tStatus2& status) = 0;
  virtual void setUSBMode(uint32_t mode, nQVTRAX100::tStatus2& status) = 0;
  virtual void setConfigParamBlock(const nQVFENNDR100::tDMAConfigParamBlock& block, nQVTRAX100::tStatus2& status) = 0;
  virtual void setUSBTransferFlag(uint8_t flag, nQVTRAX100::tStatus2& status) = 0;
  // 2, 3 or 4; other strategies record -50003.
  virtual void setWaitStrategy(uint32_t strategy, nQVTRAX100::tStatus2& status) = 0;
  virtual void setWaitTimeout(uint32_t milliseconds, nQVTRAX100::tStatus2& status) = 0;

  // The operations a clocked digital input stream calls besides the shared
  // ones above, each recorded under its name.  bind reserves the runtime
  // primitive identifier as initialize does; apply commits the values set
  // so far as configure does; getStreamID answers the runtime primitive
  // identifier and getReportedValue the transfer identifier.  The
  // configuration block is recorded with its entry count.
  virtual void bind(nQVQATA200::iTaskFacade* taskFacade, nQVTRAX100::tStatus2& status) = 0;
  virtual uint32_t getStreamID(nQVTRAX100::tStatus2& status) = 0;
  virtual void setDeviceGUID(const nQVHUXO100::tGUID& device, nQVTRAX100::tStatus2& status) = 0;
  virtual void setConfigurationBlock(const nQVFENNDR100::tDMAConfigParamBlock& block, nQVTRAX100::tStatus2& status) = 0;
  virtual void setRawDataWidth(uint32_t bytes, nQVTRAX100::tStatus2& status) = 0;
  virtual void setAcquisitionFlag(uint32_t flag, nQVTRAX100::tStatus2& status) = 0;
  virtual void setSampleClockRate(double rate, nQVTRAX100::tStatus2& status) = 0;
  virtual void setTransferSize(uint32_t samples, nQVTRAX100::tStatus2& status) = 0;
  virtual void setTransferSizeFlag(uint32_t flag, nQVTRAX100::tStatus2& status) = 0;
  virtual uint32_t getReportedValue(nQVTRAX100::tStatus2& status) = 0;
  virtual void apply(nQVTRAX100::tStatus2& status) = 0;
  // 2, 3 or 4; other codes record -50003.
  virtual void setWaitModeCode(uint32_t code, nQVTRAX100::tStatus2& status) = 0;
  virtual void setWaitTime(uint32_t milliseconds, nQVTRAX100::tStatus2& status) = 0;
  virtual void setBulkParameter1(uint32_t value, nQVTRAX100::tStatus2& status) = 0;
  virtual void setBulkParameter2(uint32_t value, nQVTRAX100::tStatus2& status) = 0;
  virtual void setBulkParameter3(uint32_t value, nQVTRAX100::tStatus2& status) = 0;
  virtual void setBulkParameter4(uint32_t value, nQVTRAX100::tStatus2& status) = 0;
  virtual void setBulkParameter5(uint32_t value, nQVTRAX100::tStatus2& status) = 0;
  virtual void setRawDataWidth2(uint32_t bytes, nQVTRAX100::tStatus2& status) = 0;

  // Commits the values set so far.
  virtual void configure(nQVTRAX100::tStatus2& status) = 0;
  // Gives the transfer resources back.
  virtual void release(nQVTRAX100::tStatus2& status) = 0;

  virtual uint32_t getTransferID() const noexcept = 0;
  virtual uint32_t getRuntimePrimitiveID() const noexcept = 0;
  virtual uint64_t getChosenBufferSize() const noexcept = 0;
  virtual nQVQUIB200::iTerminalProviderExpert* getTerminalProvider() noexcept = 0;

  virtual void addCommitControlOperations(nQVQATA200::iItemAdder<nQVOBLA100::tControlOperation>& adder,
                                          nQVTRAX100::tStatus2& status) = 0;
  virtual void addStartControlOperations(nQVQATA200::iItemAdder<nQVOBLA100::tControlOperation>& adder,
                                         nQVTRAX100::tStatus2& status) = 0;
  virtual void addStopControlOperations(nQVQATA200::iItemAdder<nQVOBLA100::tControlOperation>& adder,
                                        nQVTRAX100::tStatus2& status) = 0;
  virtual void addUncommitControlOperations(nQVQATA200::iItemAdder<nQVOBLA100::tControlOperation>& adder,
                                            nQVTRAX100::tStatus2& status) = 0;

  // The calls made on this expert, in order (tests).
  virtual const std::vector<tDMACall>& calls() const noexcept = 0;
  // The configuration block the last successful setConfigParamBlock or
  // setConfigurationBlock handed over (empty before).
  virtual const nQVFENNDR100::tDMAConfigParamBlock& configParamBlock() const noexcept = 0;
};

class iOutputDMADataTransferExpert;

class QV_PLATFORM_API tDMAExpertFactory {
 public:
  // A new output expert from the platform allocator, or null with its error.
  static iOutputDMADataTransferExpert* createOutputExpert(nQVTRAX100::tStatus2& status, uint32_t allocationFlags);
  // Null is allowed.
  static void destroyOutputExpert(iOutputDMADataTransferExpert* expert, nQVTRAX100::tStatus2& status);
  // A new expert from the platform allocator, or null with its error.
  static iInputDMADataTransferExpert* createInputExpert(nQVTRAX100::tStatus2& status, uint32_t allocationFlags);
  // Null is allowed.
  static void destroyInputExpert(iInputDMADataTransferExpert* expert, nQVTRAX100::tStatus2& status);
  // Experts (input and output) created and not yet destroyed (tests).
  static int64_t liveExperts() noexcept;
};

// The next call of the named operation (as recorded) records code and does
// nothing else.
QV_PLATFORM_API void failNextDMAOperation(const char* operation, int32_t code);

}  // namespace nQVFENNDX100
