// The wait mode of a device expert's transfer: how the application waits
// for the samples of a buffered task, handed to the DMA expert of a USB
// transfer, and which modes a task without a buffer may have.  The AI and
// the AO device expert keep one rule; where they differ (the attributes
// the refusals name, how the wait interval becomes milliseconds, which
// value state counts as set, whether an unbuffered task takes the default)
// is a field of their rule record.
#pragma once

#include <cstdint>

#include "platform/fennu/dmaExperts.h"
#include "platform/fennu/outputDMAExpert.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/qata/tAttribute.h"
#include "platform/vtxfu/vtxa/enumerations.h"

namespace nQVTARNX100 {

// The DMA expert's side of the wait: the strategy (4 poll, 2 poll and yield,
// 3 sleep for the interval) and the interval in milliseconds.
class iWaitStrategy {
 public:
  virtual void setWaitStrategy(uint32_t strategy, nQVTRAX100::tStatus2& status) = 0;
  virtual void setWaitTimeout(uint32_t milliseconds, nQVTRAX100::tStatus2& status) = 0;

 protected:
  ~iWaitStrategy() = default;
};

// The input DMA expert's own wait operations.
class tInputDMAWaitStrategy final : public iWaitStrategy {
 public:
  explicit tInputDMAWaitStrategy(nQVFENNDX100::iInputDMADataTransferExpert& expert) noexcept : mExpert(expert) {}
  void setWaitStrategy(uint32_t strategy, nQVTRAX100::tStatus2& status) override;
  void setWaitTimeout(uint32_t milliseconds, nQVTRAX100::tStatus2& status) override;

 private:
  nQVFENNDX100::iInputDMADataTransferExpert& mExpert;
};

// The output DMA expert's own wait operations: the wait-mode code and the
// wait time.
class tOutputDMAWaitStrategy final : public iWaitStrategy {
 public:
  explicit tOutputDMAWaitStrategy(nQVFENNDX100::iOutputDMADataTransferExpert& expert) noexcept : mExpert(expert) {}
  void setWaitStrategy(uint32_t strategy, nQVTRAX100::tStatus2& status) override;
  void setWaitTimeout(uint32_t milliseconds, nQVTRAX100::tStatus2& status) override;

 private:
  nQVFENNDX100::iOutputDMADataTransferExpert& mExpert;
};

// The timing values a refusal names, read only when one is reported.
class iWaitModeTiming {
 public:
  virtual int32_t sampleTimingType(nQVTRAX100::tStatus2& status) = 0;
  virtual int32_t acquisitionType(nQVTRAX100::tStatus2& status) = 0;

 protected:
  ~iWaitModeTiming() = default;
};

// A task without a buffer whose wait mode is set: refused only for the
// wait-for-interval mode, with the mode, the modes allowed and what makes
// the task unbuffered as report items (AI); or refused for any mode, with
// the conflicting attributes (AO).
enum class tUnbufferedWaitRefusal : uint8_t { kIntervalOnly, kAnySetMode };

// The interval in milliseconds, truncated toward zero: negative values and
// NaN give 0, values of 2^32 - 1 or more saturate.
uint32_t saturatingMilliseconds(double seconds, nQVTRAX100::tStatus2& status);

struct tWaitModeRule {
  uint32_t waitModeID;
  uint32_t mechanismID;
  uint32_t bufferSizeID;
  // The wait interval's requested value (seconds) in milliseconds; an
  // error in the status ends the commit.
  uint32_t (*milliseconds)(double seconds, nQVTRAX100::tStatus2& status);
  // A value the driver wrote counts as set, not only the application's.
  bool driverValueIsSet;
  // An unbuffered task with no mode set takes the default as well.
  bool defaultWhenUnbuffered;
  tUnbufferedWaitRefusal unbufferedRefusal;
  int32_t bufferedCode;    // polling with a buffer on USB
  int32_t unbufferedCode;  // a mode a task without a buffer may not have
  const char* path;
  uint32_t bufferedLine;
  uint32_t unbufferedLine;
};

// What one commit of the wait mode is about.
struct tWaitModeTask {
  nQVQATA200::tAttributeEnum<nQVVTXA100::tWaitMode>* waitMode;
  double requestedInterval;  // seconds
  bool buffered;             // hardware timed with a buffer
  bool usbTransfer;          // the transfer goes through the DMA expert of a USB-like bus
  bool dmaWait;              // the transfer mechanism waits on the DMA expert
  iWaitStrategy* strategy;   // null without a DMA expert
  iWaitModeTiming* timing;
  int32_t mechanism;
  uint64_t bufferSize;
};

// With no mode set, a buffered task waits for the interval (so does an
// unbuffered one where the rule says so) and the mode's effective value
// becomes wait-for-interval.  A set mode is checked against the task and,
// for a buffered USB transfer, handed to the DMA expert.
void commitWaitMode(const tWaitModeRule& rule, const tWaitModeTask& task, nQVTRAX100::tStatus2& status);

}  // namespace nQVTARNX100
