// The data-movement library's DMA expert of USB devices as the output side
// of a task sees it.  The output expert is called by slot: each operation
// names its slot number below, and the stand-in records every call as a
// (slot, value) pair in call order so tests can compare the sequence a
// commit makes.
//
// Rules frozen here:
//   slot 44  initialize: reserves the runtime primitive identifier from the
//            task facade (0xFFFFFFFF before)
//   slot 4   the runtime primitive identifier
//   slot 42  the DMA word: kTransferIDBase + the runtime primitive identifier
//   slots 0 to 3  control operations {runtime primitive identifier, code}
//            with the codes 1 commit, 2 start, 3 stop, 4 uncommit
//   value slots   kOutputValueSlots; any other slot records -50003
//   slots 56, 57  the wait-mode code (2, 3 or 4; other codes record -50003)
//            and the wait time (milliseconds)
// A slot can be made to fail once (failNextOutputDMASlot).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/fennu/dmaExperts.h"

namespace nQVFENNDX100 {

// One recorded call: the slot and its value (real for slot 16, the GUID's
// first word for slot 6, the block's entry count for slot 8).
struct tDMASlotCall {
  uint32_t slot = 0;
  uint64_t value = 0;
  double real = 0.0;
  bool operator==(const tDMASlotCall&) const = default;
};

// The slots setValue accepts.
inline constexpr uint32_t kOutputValueSlots[] = {10, 12, 14, 17, 19, 22, 28, 48, 50, 52, 53, 55,
                                                 56, 57, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69};

class QV_PLATFORM_API iOutputDMADataTransferExpert : public nQVKEVA100::tHeapObject {
 public:
  virtual ~iOutputDMADataTransferExpert();

  // Slots 0 to 3.
  virtual void addCommitControlOperations(nQVQATA200::iItemAdder<nQVOBLA100::tControlOperation>& adder,
                                          nQVTRAX100::tStatus2& status) = 0;
  virtual void addStartControlOperations(nQVQATA200::iItemAdder<nQVOBLA100::tControlOperation>& adder,
                                         nQVTRAX100::tStatus2& status) = 0;
  virtual void addStopControlOperations(nQVQATA200::iItemAdder<nQVOBLA100::tControlOperation>& adder,
                                        nQVTRAX100::tStatus2& status) = 0;
  virtual void addUncommitControlOperations(nQVQATA200::iItemAdder<nQVOBLA100::tControlOperation>& adder,
                                            nQVTRAX100::tStatus2& status, const void* productRecord) = 0;
  // Slot 4.
  virtual uint32_t getRuntimePrimitiveID(nQVTRAX100::tStatus2& status) = 0;
  // Slot 6.
  virtual void setDeviceIdentity(const nQVHUXO100::tGUID& device, nQVTRAX100::tStatus2& status) = 0;
  // Slot 8.
  virtual void setConfigParamBlock(const nQVFENNDR100::tDMAConfigParamBlock& block, nQVTRAX100::tStatus2& status) = 0;
  // Slot 16.
  virtual void setRate(double rate, nQVTRAX100::tStatus2& status) = 0;
  // One of kOutputValueSlots.
  virtual void setValue(uint32_t slot, uint64_t value, nQVTRAX100::tStatus2& status) = 0;
  // Slot 42.
  virtual uint32_t getDMAWord(nQVTRAX100::tStatus2& status) = 0;
  // Slot 44.
  virtual void initialize(nQVQATA200::iTaskFacade* taskFacade, nQVTRAX100::tStatus2& status) = 0;
  // Slot 45: commits the values set so far.
  virtual void configure(nQVTRAX100::tStatus2& status) = 0;
  // Slot 46: gives the transfer resources back.
  virtual void release(nQVTRAX100::tStatus2& status) = 0;

  virtual nQVQUIB200::iTerminalProviderExpert* getTerminalProvider() noexcept = 0;
  // The calls made on this expert, in order (tests).
  virtual const std::vector<tDMASlotCall>& calls() const noexcept = 0;
  // The value last set at a slot (0 when never set; tests).
  virtual uint64_t valueAt(uint32_t slot) const noexcept = 0;
  // The configuration block last set at slot 8 (tests).
  virtual const nQVFENNDR100::tDMAConfigParamBlock& configParamBlock() const noexcept = 0;

  // ---- the named operations of the digital output stream, by slot ----
  uint32_t getStreamID(nQVTRAX100::tStatus2& s) { return getRuntimePrimitiveID(s); }
  void setDeviceGUID(const nQVHUXO100::tGUID& device, nQVTRAX100::tStatus2& s) { setDeviceIdentity(device, s); }
  void setConfigurationBlock(const nQVFENNDR100::tDMAConfigParamBlock& b, nQVTRAX100::tStatus2& s) {
    setConfigParamBlock(b, s);
  }
  void setRawDataWidth(uint32_t v, nQVTRAX100::tStatus2& s) { setValue(10, v, s); }
  void setAcquisitionFlag(uint32_t v, nQVTRAX100::tStatus2& s) { setValue(12, v, s); }
  void setSampleCount(uint64_t v, nQVTRAX100::tStatus2& s) { setValue(14, v, s); }
  void setSampleClockRate(double rate, nQVTRAX100::tStatus2& s) { setRate(rate, s); }
  void setBufferSize(uint32_t v, nQVTRAX100::tStatus2& s) { setValue(17, v, s); }
  void setOutputParameter1(uint32_t v, nQVTRAX100::tStatus2& s) { setValue(19, v, s); }
  void setTransferSize(uint32_t v, nQVTRAX100::tStatus2& s) { setValue(22, v, s); }
  void setTransferSizeFlag(uint32_t v, nQVTRAX100::tStatus2& s) { setValue(28, v, s); }
  uint32_t getReportedValue(nQVTRAX100::tStatus2& s) { return getDMAWord(s); }
  void bind(nQVQATA200::iTaskFacade* task, nQVTRAX100::tStatus2& s) { initialize(task, s); }
  void apply(nQVTRAX100::tStatus2& s) { configure(s); }
  void setRegenerationFlag(uint32_t v, nQVTRAX100::tStatus2& s) { setValue(48, v, s); }
  void setTimingControllerID(uint32_t v, nQVTRAX100::tStatus2& s) { setValue(50, v, s); }
  void setOutputParameter2(uint32_t v, nQVTRAX100::tStatus2& s) { setValue(52, v, s); }
  void setAttribute2265Value(uint32_t v, nQVTRAX100::tStatus2& s) { setValue(53, v, s); }
  void setOutputParameter3(uint32_t v, nQVTRAX100::tStatus2& s) { setValue(55, v, s); }
  void setWaitModeCode(uint32_t v, nQVTRAX100::tStatus2& s) { setValue(56, v, s); }
  void setWaitTime(uint32_t milliseconds, nQVTRAX100::tStatus2& s) { setValue(57, milliseconds, s); }
  void setOutputParameter4(uint32_t v, nQVTRAX100::tStatus2& s) { setValue(60, v, s); }
  void setByteCapacity(uint32_t v, nQVTRAX100::tStatus2& s) { setValue(61, v, s); }
  void setRawDataWidth2(uint32_t v, nQVTRAX100::tStatus2& s) { setValue(62, v, s); }
  void setBulkParameter1(uint32_t v, nQVTRAX100::tStatus2& s) { setValue(63, v, s); }
  void setBulkParameter2(uint32_t v, nQVTRAX100::tStatus2& s) { setValue(64, v, s); }
  void setBulkParameter3(uint32_t v, nQVTRAX100::tStatus2& s) { setValue(65, v, s); }
  void setBulkParameter4(uint32_t v, nQVTRAX100::tStatus2& s) { setValue(66, v, s); }
  void setRawDataWidth3(uint32_t v, nQVTRAX100::tStatus2& s) { setValue(67, v, s); }
  void setTransferMode(uint32_t v, nQVTRAX100::tStatus2& s) { setValue(68, v, s); }
  void setBulkParameter5(uint32_t v, nQVTRAX100::tStatus2& s) { setValue(69, v, s); }
};

// The next call of the slot records code and does nothing else.
QV_PLATFORM_API void failNextOutputDMASlot(uint32_t slot, int32_t code);

}  // namespace nQVFENNDX100
