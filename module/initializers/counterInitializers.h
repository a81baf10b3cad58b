// The counter and frequency-output range and value initializers that the
// timing-ASIC library's experts create by class name, the named counter
// lists they run, and the writer of a counter's default terminals.
#pragma once

#include "module/expertbase/generator/rviGen.h"
#include "module/runtime/registration/brokerClass.h"
#include "platform/korau/rviInitializers.h"

namespace nQVTARNX100 {

// Every named list: (function, list data).
#define QV_COUNTER_LISTS(X)                                                                     \
  X(initializeNotMeldUSBCounterTaskRVI, kNotMeldUSBCounterTaskRVI)                              \
  X(initializeNotMeldUSBCounterTimingRVI, kNotMeldUSBCounterTimingRVI)                          \
  X(initializeNotMeldUSBCounterTimingRVI2, kNotMeldUSBCounterTimingRVI2)                        \
  X(initializeNotMeldUSBCounterChannelRVI, kNotMeldUSBCounterChannelRVI)                        \
  X(initializeNotMeldUSBCounterCommonRVI, kNotMeldUSBCounterCommonRVI)                          \
  X(initializeNotMeldUSBCounterCommonRVI2, kNotMeldUSBCounterCommonRVI2)                        \
  X(initializeNotMeldUSBCounterKind2CommonRVI, kNotMeldUSBCounterKind2CommonRVI)                \
  X(initializeNotMeldUSBCounterKind1RVI, kNotMeldUSBCounterKind1RVI)                            \
  X(initializeNotMeldUSBCounterKind2V1RVI, kNotMeldUSBCounterKind2V1RVI)                        \
  X(initializeNotMeldUSBCounterKind2V2RVI, kNotMeldUSBCounterKind2V2RVI)                        \
  X(initializeNotMeldUSBCounterKind2V3RVI, kNotMeldUSBCounterKind2V3RVI)                        \
  X(initializeNotMeldUSBCounterKind3RVI, kNotMeldUSBCounterKind3RVI)                            \
  X(initializeNotMeldUSBCounterKind4RVI, kNotMeldUSBCounterKind4RVI)                            \
  X(initializeNotMeldUSBCounterKind5RVI, kNotMeldUSBCounterKind5RVI)                            \
  X(initializeNotMeldUSBCounterKind6RVI, kNotMeldUSBCounterKind6RVI)                            \
  X(initializeNotMeldUSBCounterKind7RVI, kNotMeldUSBCounterKind7RVI)                            \
  X(initializeNotMeldUSBCounterKind8And9RVI, kNotMeldUSBCounterKind8And9RVI)                    \
  X(initializeNotMeldUSBCounterKind8And9RVIForCounter2, kNotMeldUSBCounterKind8And9RVICounter2) \
  X(initializeNotMeldUSBCounterKind8RVI, kNotMeldUSBCounterKind8RVI)                            \
  X(initializeNotMeldUSBCounterKind9RVI, kNotMeldUSBCounterKind9RVI)                            \
  X(initializeNotMeldUSBCounterKind10V1RVI, kNotMeldUSBCounterKind10V1RVI)                      \
  X(initializeNotMeldUSBCounterKind10V2RVI, kNotMeldUSBCounterKind10V2RVI)                      \
  X(initializeNotMeldUSBCounterKind10V3RVI, kNotMeldUSBCounterKind10V3RVI)                      \
  X(initializeMeldCounterDevice, kMeldCounterDevice)                                            \
  X(initializeMeldCounterTimingA, kMeldCounterTimingA)                                          \
  X(initializeMeldCounterTimingB, kMeldCounterTimingB)                                          \
  X(initializeMeldCounterChannel, kMeldCounterChannel)                                          \
  X(initializeMeldCounterOutputCommon, kMeldCounterOutputCommon)                                \
  X(initializeMeldCounterInputCommonA, kMeldCounterInputCommonA)                                \
  X(initializeMeldCounterInputCommonB, kMeldCounterInputCommonB)                                \
  X(initializeMeldCounterKind1, kMeldCounterKind1)                                              \
  X(initializeMeldCounterKind2Form1, kMeldCounterKind2Form1)                                    \
  X(initializeMeldCounterKind2Form2, kMeldCounterKind2Form2)                                    \
  X(initializeMeldCounterKind2Form3, kMeldCounterKind2Form3)                                    \
  X(initializeMeldCounterKind3, kMeldCounterKind3)                                              \
  X(initializeMeldCounterKind4, kMeldCounterKind4)                                              \
  X(initializeMeldCounterKind5, kMeldCounterKind5)                                              \
  X(initializeMeldCounterKind6, kMeldCounterKind6)                                              \
  X(initializeMeldCounterKind7, kMeldCounterKind7)                                              \
  X(initializeMeldCounterKind8and9, kMeldCounterKind8and9)                                      \
  X(initializeMeldCounterKind8and9ForCounter2, kMeldCounterKind8and9Counter2)                   \
  X(initializeMeldCounterKind8, kMeldCounterKind8)                                              \
  X(initializeMeldCounterKind9, kMeldCounterKind9)                                              \
  X(initializeMeldCounterKind10Form1, kMeldCounterKind10Form1)                                  \
  X(initializeMeldCounterKind10Form2, kMeldCounterKind10Form2)                                  \
  X(initializeMeldCounterKind10Form3, kMeldCounterKind10Form3)                                  \
  X(initializeLumoCounterTaskRVI, kLumoCounterTaskRVI)                                          \
  X(initializeLumoCounterTimingRVI, kLumoCounterTimingRVI)                                      \
  X(initializeLumoCounterTimingRVI2, kLumoCounterTimingRVI2)                                    \
  X(initializeLumoCounterChannelRVI, kLumoCounterChannelRVI)                                    \
  X(initializeLumoCounterCommonRVI, kLumoCounterCommonRVI)                                      \
  X(initializeLumoCounterCommonRVI2, kLumoCounterCommonRVI2)                                    \
  X(initializeLumoCounterKind2CommonRVI, kLumoCounterKind2CommonRVI)                            \
  X(initializeLumoCounterKind1RVI, kLumoCounterKind1RVI)                                        \
  X(initializeLumoCounterKind2V1RVI, kLumoCounterKind2V1RVI)                                    \
  X(initializeLumoCounterKind2V2RVI, kLumoCounterKind2V2RVI)                                    \
  X(initializeLumoCounterKind2V3RVI, kLumoCounterKind2V3RVI)                                    \
  X(initializeLumoCounterKind3RVI, kLumoCounterKind3RVI)                                        \
  X(initializeLumoCounterKind4RVI, kLumoCounterKind4RVI)                                        \
  X(initializeLumoCounterKind5RVI, kLumoCounterKind5RVI)                                        \
  X(initializeLumoCounterKind6RVI, kLumoCounterKind6RVI)                                        \
  X(initializeLumoCounterKind7RVI, kLumoCounterKind7RVI)                                        \
  X(initializeLumoCounterKind8And9RVI, kLumoCounterKind8And9RVI)                                \
  X(initializeLumoCounterKind8RVI, kLumoCounterKind8RVI)                                        \
  X(initializeLumoCounterKind9RVI, kLumoCounterKind9RVI)                                        \
  X(initializeLumoCounterKind10V1RVI, kLumoCounterKind10V1RVI)                                  \
  X(initializeLumoCounterKind10V2RVI, kLumoCounterKind10V2RVI)                                  \
  X(initializeLumoCounterKind10V3RVI, kLumoCounterKind10V3RVI)                                  \
  X(initializeFREQOUTChannelRVI, kFREQOUTChannelRVI)                                            \
  X(initializeFREQOUTTimingRVI, kFREQOUTTimingRVI)                                              \
  X(initializeFREQOUTTimingRVIFull, kFREQOUTTimingRVIFull)

#define QV_DECLARE_COUNTER_LIST(name, data) \
  void name(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status);
QV_COUNTER_LISTS(QV_DECLARE_COUNTER_LIST)
#undef QV_DECLARE_COUNTER_LIST

// Makes the table's terminal name of the counter the default of the wide
// string attribute: each byte becomes the code unit of the same value.  The
// counter must lie within the table (the callers check it against the
// capability record); a null table or name is refused with -50004, a wide
// copy that cannot be allocated with -50352.  A missing attribute is
// skipped.
void setCounterDefaultTerminal(uint32_t counter, uint32_t attributeID, const char* const* table,
                               nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status);

// The terminal tables of the counter capability record, by the record's
// word that points to them.
enum class tTerminalTable : uint8_t { word2, word3, word4, word5 };

#define QV_COUNTER_INITIALIZER_OPERATIONS                                                                          \
  void initializeDeviceAttributes(uint64_t ignored, tProvider* provider, tStatus& status) override;                \
  void initializeTimingAttributes(uint64_t ignored, tProvider* provider, tStatus& status) override;                \
  void initializeChannelAttributes(uint64_t ignored, uint64_t ignored2, tProvider* provider, tStatus& status)      \
      override;                                                                                                    \
  void initializeCounterKind1(uint32_t counter, const tCaps* caps, tProvider* provider, tStatus& status) override; \
  void initializeCounterKind2(uint32_t counter, uint32_t form, const tCaps* caps, tProvider* provider,             \
                              tStatus& status) override;                                                           \
  void initializeCounterKind3(uint32_t counter, const tCaps* caps, tProvider* provider, tStatus& status) override; \
  void initializeCounterKind4(uint32_t counter, const tCaps* caps, tProvider* provider, tStatus& status) override; \
  void initializeCounterKind5(uint32_t counter, const tCaps* caps, tProvider* provider, tStatus& status) override; \
  void initializeCounterKind6(uint32_t counter, const tCaps* caps, tProvider* provider, tStatus& status) override; \
  void initializeCounterKind7(uint32_t counter, const tCaps* caps, tProvider* provider, tStatus& status) override; \
  void initializeCounterKind8(uint32_t counter, const tCaps* caps, tProvider* provider, tStatus& status) override; \
  void initializeCounterKind9(uint32_t counter, const tCaps* caps, tProvider* provider, tStatus& status) override; \
  void initializeCounterKind10(uint32_t counter, uint32_t form, const tCaps* caps, tProvider* provider,            \
                               tStatus& status) override;

// Counter tasks of devices on the Meld USB transport.
class tKORACounterMeldUSBRVIInitializer : public nQVKORAX100::iCounterRVIInitializer {
 public:
  QV_BROKER_CLASS(tKORACounterMeldUSBRVIInitializer);
  QV_COUNTER_INITIALIZER_OPERATIONS
};
// Counter tasks of devices on the other buses.
class tKORACounterNotMeldUSBRVIInitializer : public nQVKORAX100::iCounterRVIInitializer {
 public:
  QV_BROKER_CLASS(tKORACounterNotMeldUSBRVIInitializer);
  QV_COUNTER_INITIALIZER_OPERATIONS
};
// Counter tasks of the student device (counters 0 and 1).
class tLumoCounterRVIInitializer : public nQVKORAX100::iCounterRVIInitializer {
 public:
  QV_BROKER_CLASS(tLumoCounterRVIInitializer);
  QV_COUNTER_INITIALIZER_OPERATIONS
};

#undef QV_COUNTER_INITIALIZER_OPERATIONS

// Frequency-output tasks of every product.
class tKORAFREQOUT_RVIInitializer : public nQVKORAX100::iFREQOUTRVIInitializer {
 public:
  QV_BROKER_CLASS(tKORAFREQOUT_RVIInitializer);
  void initializeDeviceAttributes(uint64_t ignored, tProvider* provider, tStatus& status) override;
  void initializeChannelAttributes(const tCaps* caps, tProvider* provider, tStatus& status) override;
  void initializeTimingAttributes(const tCaps* caps, tProvider* provider, tStatus& status) override;
};

}  // namespace nQVTARNX100
