// The timing ASIC's output data-transfer sub-expert of PCI Express and PXI
// Express devices.  It is called by slot: each operation names its slot
// below, and the stand-in records every call as a (slot, value) pair in
// call order.
//
// Rules frozen here:
//   timing-ASIC codes  1 (PCI Express) and 2 (PXI Express) make a
//                   sub-expert; any other gives null with kUnknownBusType
//   slot 4          initialize: reserves the runtime primitive identifier
//   slot 21         the runtime primitive identifier
//   slots 24, 25    the capacity queries: the onboard and the transfer
//                   capacity of setDataTransferCapacities (samples)
//   slots 0 to 3    control operations {runtime primitive identifier, code}:
//                   1 commit, 2 start, 3 stop, 4 uncommit
//   value slots     kSubExpertValueSlots (slot 13 takes a real); any other
//                   slot records -50003
// A slot can be made to fail once (failNextOutputSubExpertSlot).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/korau/dataTransferSubExperts.h"

namespace nQVKORAX100 {

struct tSubExpertSlotCall {
  uint32_t slot = 0;
  uint64_t value = 0;
  double real = 0.0;
  bool operator==(const tSubExpertSlotCall&) const = default;
};

inline constexpr uint32_t kSubExpertValueSlots[] = {7,  8,  9,  10, 11, 12, 14, 15, 16,
                                                    17, 19, 20, 30, 31, 32, 33, 34, 35};

class QV_PLATFORM_API iOutputDataTransferSubExpert : public nQVKEVA100::tHeapObject {
 public:
  virtual ~iOutputDataTransferSubExpert();

  // Slots 0 to 3.
  virtual void addCommitControlOperations(tControlOperationAdder& adder, nQVTRAX100::tStatus2& status) = 0;
  virtual void addStartControlOperations(tControlOperationAdder& adder, nQVTRAX100::tStatus2& status) = 0;
  virtual void addStopControlOperations(tControlOperationAdder& adder, nQVTRAX100::tStatus2& status) = 0;
  virtual void addUncommitControlOperations(tControlOperationAdder& adder, nQVTRAX100::tStatus2& status,
                                            const void* productRecord) = 0;
  // Slot 4.
  virtual void initialize(nQVQATA200::iTaskFacade* taskFacade, const nQVHUXO100::tGUID& device, uint32_t simulated,
                          uint32_t reserved, uint32_t timingSettingsID, nQVTRAX100::tStatus2& status) = 0;
  // Slot 5: commits the values set so far.
  virtual void configure(nQVTRAX100::tStatus2& status) = 0;
  // Slot 6: gives the transfer resources back.
  virtual void release(nQVTRAX100::tStatus2& status) = 0;
  // One of kSubExpertValueSlots.
  virtual void setValue(uint32_t slot, uint64_t value, nQVTRAX100::tStatus2& status) = 0;
  // Slot 13.
  virtual void setReal(double value, nQVTRAX100::tStatus2& status) = 0;
  // Slot 21.
  virtual uint32_t getRuntimePrimitiveID(nQVTRAX100::tStatus2& status) = 0;
  // Slot 24 or 25; another slot records -50003 and answers 0.
  virtual uint32_t queryCapacity(uint32_t slot, nQVTRAX100::tStatus2& status) = 0;

  virtual nQVQUIB200::iTerminalProviderExpert* getTerminalProvider() noexcept = 0;
  // The timing-ASIC code it was made for, its calls in order and the value last
  // set at a slot (tests).
  virtual uint32_t busType() const noexcept = 0;
  virtual const std::vector<tSubExpertSlotCall>& calls() const noexcept = 0;
  virtual uint64_t valueAt(uint32_t slot) const noexcept = 0;

  // ---- the named operations of the digital output stream, by slot ----
  void apply(nQVTRAX100::tStatus2& s) { configure(s); }
  void withdraw(nQVTRAX100::tStatus2& s) { release(s); }
  void setSampleWidth(uint32_t v, nQVTRAX100::tStatus2& s) { setValue(7, v, s); }
  void setAcquisitionType(uint32_t v, nQVTRAX100::tStatus2& s) { setValue(8, v, s); }
  void setSamplesPerChannel(uint64_t v, nQVTRAX100::tStatus2& s) { setValue(9, v, s); }
  void setAttribute190FValue(uint32_t v, nQVTRAX100::tStatus2& s) { setValue(10, v, s); }
  void setBufferSize(uint64_t v, nQVTRAX100::tStatus2& s) { setValue(11, v, s); }
  void setWaitMode(uint32_t v, nQVTRAX100::tStatus2& s) { setValue(12, v, s); }
  void setWaitTime(double seconds, nQVTRAX100::tStatus2& s) { setReal(seconds, s); }
  void setUserModeMapping(uint32_t v, nQVTRAX100::tStatus2& s) { setValue(14, v, s); }
  void setBusValue1(uint32_t v, nQVTRAX100::tStatus2& s) { setValue(15, v, s); }
  void setBusValue2(uint32_t v, nQVTRAX100::tStatus2& s) { setValue(16, v, s); }
  void setTransferSize(uint64_t v, nQVTRAX100::tStatus2& s) { setValue(17, v, s); }
  uint32_t getStreamID(nQVTRAX100::tStatus2& s) { return getRuntimePrimitiveID(s); }
  // The onboard and the transfer capacity.
  uint32_t getValueFor2553(nQVTRAX100::tStatus2& s) { return queryCapacity(24, s); }
  uint32_t getValueFor2552(nQVTRAX100::tStatus2& s) { return queryCapacity(25, s); }
  void setRegenerationMode(uint32_t v, nQVTRAX100::tStatus2& s) { setValue(30, v, s); }
  void setAttribute2265Value(uint32_t v, nQVTRAX100::tStatus2& s) { setValue(31, v, s); }
  void setByteCapacity(uint32_t v, nQVTRAX100::tStatus2& s) { setValue(32, v, s); }
  void setBufferBytes(uint32_t v, nQVTRAX100::tStatus2& s) { setValue(33, v, s); }
  void setOutputParameter(uint32_t v, nQVTRAX100::tStatus2& s) { setValue(34, v, s); }
  void setTransferCondition(uint32_t v, nQVTRAX100::tStatus2& s) { setValue(35, v, s); }
};

QV_PLATFORM_API void failNextOutputSubExpertSlot(uint32_t slot, int32_t code);

}  // namespace nQVKORAX100
