// The product descriptor table: the 80 product records in row order and the
// capability blocks they point to.  Blocks shared by several records are
// stored once.  Values the product data does not state are held as "not
// given" (tGiven) or as null names, never as guesses.

#include <array>

#include "generated/products/channelCapsLists.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"

namespace nQVTARNRLP100 {

extern const tProductDescriptorRecord kProductRecords[kProductCount];

namespace {

constexpr uint32_t kU32Max = 4294967295u;

// ---- physical values ----------------------------------------------------------

constexpr uint16_t kVolts = 1;
constexpr tInterval symmetric(int32_t mantissa, int16_t exponent, uint16_t unit) {
  return {{-mantissa, exponent, unit}, {mantissa, exponent, unit}};
}
constexpr tInterval fromZero(int32_t mantissa, int16_t exponent, uint16_t unit) {
  return {{0, 0, unit}, {mantissa, exponent, unit}};
}

// ---- bus descriptors (writable module data) -----------------------------------------

constexpr uint16_t kBoardSixteenBitValues[] = {512, 512};
constexpr tUSBTransferRecord kUSBTransferRecord = {{}, 16, {}};

constinit tBusDescriptor gBusUSB = {kBusTypeUSB, 1, 6, 0, {}, {}, 0, nullptr, &kUSBTransferRecord, {}};
constinit tBusDescriptor gBusPCIe = {kBusTypePCIExpress,     0,       16, kBusTypePCIExpress, known<uint8_t>(1), {}, 1,
                                     kBoardSixteenBitValues, nullptr, {}};
constinit tBusDescriptor gBusPXIe = {kBusTypePXIExpress,     0,       16, kBusTypePXIExpress, known<uint8_t>(1), {}, 1,
                                     kBoardSixteenBitValues, nullptr, {}};

// ---- timing-ASIC capabilities (writable module data) -----------------------------------

constexpr const char* kT2[] = {"PFI9", "PFI4", "PFI1", "PFI6"};
constexpr const char* kT3[] = {"PFI8", "PFI3", "PFI0", "PFI5"};
constexpr const char* kT4[] = {"PFI12", "PFI13", "PFI14", "PFI15"};
constexpr const char* kT5[] = {"PFI10", "PFI11", "PFI2", "PFI7"};
constexpr const char* kK126T2[] = {"PFI6", "PFI1", "PFI6", "PFI1"};
constexpr const char* kK126T3[] = {"PFI5", "PFI0", "PFI5", "PFI0"};
constexpr const char* kK126T4[] = {"PFI7", "PFI2", "PFI7", "PFI2"};
constexpr const char* kK126T5[] = {"PFI4", "PFI3", "PFI4", "PFI3"};
constexpr const char* kK127T2[] = {"PFI6", "PFI1", "PFI14", "PFI9"};
constexpr const char* kK127T3[] = {"PFI5", "PFI0", "PFI13", "PFI8"};
constexpr const char* kK127T4[] = {"PFI7", "PFI2", "PFI15", "PFI10"};
constexpr const char* kK127T5[] = {"PFI4", "PFI3", "PFI12", "PFI11"};
constexpr const char* kLumoT2[] = {"PFI1", "PFI5"};
constexpr const char* kLumoT3[] = {"PFI0", "PFI4"};
constexpr const char* kLumoT4[] = {"PFI3", "PFI7"};
constexpr const char* kLumoT5[] = {"PFI2", "PFI6"};

using nQVKORARLP100::tKORACaps;
using nQVKORARLP100::tKORACounterCaps;
using nQVKORARLP100::tKORASecondBlock;
using nQVKORARLP100::tKORATriggerFilteringCaps;

// The counter masks are 0x1FFFFF, 0x1EFFFF or 0x9FF7F; which record holds
// which is not stated.
constexpr tKORACounterCaps kCountersBoards = {4, 0x3FC, 0x10080, 0, {kT2, kT3, kT4, kT5}, 0, 0, "PFI14"};
constexpr tKORACounterCaps kCountersUSB = {4, 0x3FC, 0x10000, 0, {kT2, kT3, kT4, kT5}, 0, 0, "PFI14"};
constexpr tKORACounterCaps kCountersK126 = {4, 0x3FC, 0x10080, 0, {kK126T2, kK126T3, kK126T4, kK126T5}, 0, 0, nullptr};
constexpr tKORACounterCaps kCountersK127 = {4, 0x3FC, 0x10080, 0, {kK127T2, kK127T3, kK127T4, kK127T5}, 0, 0, nullptr};
constexpr tKORACounterCaps kCountersLumo = {2, 0x3FC, 0, 0, {kLumoT2, kLumoT3, kLumoT4, kLumoT5}, 0, 0, "PFI4"};

constexpr tKORASecondBlock kKORASecond = {100000000.0, nullptr, nullptr, 1};
constexpr tKORASecondBlock kKORASecondLumo = {100000000.0, nullptr, nullptr, 0};
constexpr tKORATriggerFilteringCaps kTriggerFiltering = {1};

constinit tKORACaps gKORAPCIe = {&kCountersBoards, &kKORASecond, &kTriggerFiltering, 1, -1};
constinit tKORACaps gKORAPXIe = {&kCountersBoards, &kKORASecond, &kTriggerFiltering, 2, -1};
constinit tKORACaps gKORAUSB = {&kCountersUSB, &kKORASecond, &kTriggerFiltering, 0, -1};
constinit tKORACaps gKORAPCIeK126 = {&kCountersK126, &kKORASecond, &kTriggerFiltering, 1, -1};
constinit tKORACaps gKORAPXIeK126 = {&kCountersK126, &kKORASecond, &kTriggerFiltering, 2, -1};
constinit tKORACaps gKORAPXIeK127 = {&kCountersK127, &kKORASecond, &kTriggerFiltering, 2, -1};
constinit tKORACaps gKORALumo = {&kCountersLumo, &kKORASecondLumo, nullptr, 0, -1};

// ---- timebase capabilities ------------------------------------------------------

constexpr uint32_t kTimebaseDivisors[] = {1, 5, 1000, 0};
constexpr const char16_t* kTimebaseNames[] = {u"100MHzTimebase", u"20MHzTimebase", u"100kHzTimebase", nullptr};
constexpr const char* kFixedFreqTimebaseSubExpert = "nQVTARNX100::tFixedFreqTimebaseSubExpert";
constexpr double kRefClockRatesLow[] = {1e7, 2e7};
constexpr const char16_t* kRefClockNamesLow[] = {u"10MHzRefClockRate", u"20MHzRefClockRate"};
constexpr double kRefClockRatesAll[] = {1e7, 2e7, 1e8};
constexpr const char16_t* kRefClockNamesAll[] = {u"10MHzRefClockRate", u"20MHzRefClockRate", u"100MHzRefClockRate"};
constexpr double kRefClockRatesHigh[] = {1e8};
constexpr const char16_t* kRefClockNamesHigh[] = {u"100MHzRefClockRate"};

constexpr tTimebaseCaps timebase(uint8_t hasReferenceClock, double defaultReferenceRate, tGiven<uint64_t> count,
                                 tGiven<const double*> rates, tGiven<const char16_t* const*> names, double lastRate) {
  return {1e8,
          1e8,
          kTimebaseDivisors,
          kTimebaseNames,
          0,
          nullptr,
          hasReferenceClock,
          defaultReferenceRate,
          count,
          rates,
          names,
          &kFixedFreqTimebaseSubExpert,
          1,
          lastRate};
}

constexpr tTimebaseCaps kTimebaseLumo = timebase(0, 1e7, kNotGiven, kNotGiven, kNotGiven, 2e7);
constexpr tTimebaseCaps kTimebaseRatesLow =
    timebase(1, 1e7, known<uint64_t>(2), known<const double*>(kRefClockRatesLow),
             known<const char16_t* const*>(kRefClockNamesLow), 1e8);
constexpr tTimebaseCaps kTimebaseRatesAll =
    timebase(1, 1e7, known<uint64_t>(3), known<const double*>(kRefClockRatesAll),
             known<const char16_t* const*>(kRefClockNamesAll), 1e8);
constexpr tTimebaseCaps kTimebaseTovn = timebase(1, 1e8, known<uint64_t>(1), known<const double*>(kRefClockRatesHigh),
                                                 known<const char16_t* const*>(kRefClockNamesHigh), 1e8);

// ---- analog output --------------------------------------------------------------------

enum class tAOKind { lumo, board, dunmar, usb };

constexpr tAORangeRecord kLumoAudioRange = {1, -2.0, 2.0};
constexpr double kInternalOffsets[] = {0.0};

constexpr tAOCaps aoCaps(uint32_t fifoSize, uint32_t transferBlock, uint32_t channels, uint32_t perBank,
                         uint32_t sixthWord, tAOKind kind) {
  const bool board = kind == tAOKind::board || kind == tAOKind::dunmar;
  const bool dunmar = kind == tAOKind::dunmar;
  tAOCaps c{};
  c.bytesPerSample = 2;
  c.resolutionBits = 16;
  c.fifoSize = fifoSize;
  c.transferBlock = transferBlock;
  c.channelCount = channels;
  c.channelsPerBank = perBank;
  c.sixthWord = sixthWord;
  c.orderedCreation = 0;
  c.autoMemoryMapped = board ? 1 : 0;
  c.memoryMappedWithSinglePoint = kind == tAOKind::board ? 1 : 0;
  c.fifoTransfer = kind == tAOKind::board ? 1 : 0;
  c.defaultTransferSelector = board ? 0 : 2;
  c.unipolarCapable = 0;
  c.unipolarLow = 0.0;
  c.fixedRange = nullptr;
  c.defaultOutputMinimum = -10.0;
  c.defaultOutputMaximum = 10.0;
  c.fullScaleMinimum = -10.0;
  c.fullScaleMaximum = 10.0;
  c.audioRange = kind == tAOKind::lumo ? &kLumoAudioRange : nullptr;
  c.internalOffsetCount = 1;
  c.internalOffsets = kInternalOffsets;
  c.offsetSources = nullptr;
  c.rangeSelector = 0;
  c.unsignedCode = 0;
  c.lowEndCheck = 1;
  c.externalRange = nullptr;
  // The timing words every product shares; the maximum-rate divisor is
  // per product and not held (nor, off "dnmr" boards, the shared-bank
  // divisor, which equals it).
  c.maximumBlockCount = known<uint32_t>(0xFFFFFFFF);
  c.minimumFiniteSamples = known<uint32_t>(2);
  c.maximumBlockSize = known<uint32_t>(0xFFFFFFFF);
  c.startDelayDivisorMinimum = known<uint32_t>(2);
  c.startDelayDivisorMaximum = known<uint32_t>(0xFFFFFFFF);
  c.minimumUpdateDivisor = known<uint32_t>(2);
  c.maximumUpdateDivisor = known<uint32_t>(0xFFFFFFFF);
  if (dunmar) c.sharedBankDivisor = known<uint32_t>(250);
  c.bufferlessSampleClock = known<uint8_t>(kind == tAOKind::board ? 1 : 0);
  c.updateRateCommittal = known<uint8_t>(kind == tAOKind::lumo ? 0 : 1);
  c.singlePointTiming = known<uint8_t>(board ? 1 : 0);
  for (auto& name : c.classNames) name = "";
  c.classNames[kAODACSupervisor] =
      kind == tAOKind::lumo ? "nQVTARNR100::tLumo_AO_DACSupervisor" : "nQVTARNR100::tAO_DACSupervisor";
  c.classNames[kAOBankSupervisor] = dunmar ? "nQVTARNR100::tAOBankSupervisor" : "";
  c.classNames[kAOMemoryMappedSupervisor] = dunmar ? "nQVTARNR100::tDunmarAOMemoryMappedSupervisor"
                                                   : (board ? "nQVTARNR100::tKORAAOMemoryMappedSupervisor" : nullptr);
  c.classNames[kAOTimingControllerSupervisor] = "nQVTARNR100::tOutputTimingControllerSupervisor";
  c.classNames[kAOHWTSPControllerSupervisor] = "nQVTARNR100::tOutputHWTSPControllerSupervisor";
  c.classNames[kAOUserHWTSPControllerSupervisor] =
      dunmar
          ? "nQVTARNR100::tOutputUserHWTSPControllerSupervisor<nQVTARNP100::tDunmarAO_HWTSPControllerPrimitive>"
          : (board ? "nQVTARNR100::tOutputUserHWTSPControllerSupervisor<nQVTARNP100::tKORAAO_HWTSPControllerPrimitive>"
                   : nullptr);
  c.classNames[kAOImmedTransferSupervisor] = "nQVTARNR100::tAOImmedTransferSupervisor";
  c.classNames[kAOImmedTransferPrimitiveFactory] =
      dunmar ? "nQVTARNR100::tDunmarAOImmedTransferPrimitiveFactory"
             : (board ? "nQVTARNR100::tAOImmedTransferPrimitiveFactory"
                      : (kind == tAOKind::usb ? "nQVTARNR100::tPolyWriteAOImmedTransferPrimitiveFactory" : nullptr));
  c.classNames[kAOFIFOTransferSupervisor] =
      kind == tAOKind::board ? "nQVTARNR100::tOutputFIFOTransferSupervisor" : nullptr;
  c.classNames[kAOBulkTransferSupervisor] =
      board ? "" : (kind == tAOKind::usb ? "nQVTARNR100::tMeldOutputBulkTransferSupervisor" : nullptr);
  c.classNames[kAOTimingExpert] = "nQVTARNX100::tKORAAORefactorTimingExpert";
  return c;
}

constexpr tAOCaps kAOLumo = aoCaps(8191, 1, 4, 1, 2, tAOKind::lumo);
constexpr tAOCaps kAOBoard2 = aoCaps(8191, 256, 2, 1, 2, tAOKind::board);
constexpr tAOCaps kAOBoard4 = aoCaps(8191, 256, 4, 1, 4, tAOKind::board);
constexpr tAOCaps kAODunmar32 = aoCaps(65535, 256, 32, 4, 32, tAOKind::dunmar);
constexpr tAOCaps kAODunmar64 = aoCaps(65535, 256, 64, 4, 64, tAOKind::dunmar);
constexpr tAOCaps kAOUSB4 = aoCaps(8191, 1, 4, 1, 4, tAOKind::usb);
constexpr tAOCaps kAOUSB2 = aoCaps(8191, 1, 2, 1, 2, tAOKind::usb);

// ---- analog input -------------------------------------------------------------------

// One of the simulated device's own values (see the block of them below).
constexpr uint32_t kSimulatedCalibrationRecords = 1;

constexpr tInterval kRange10V = symmetric(10, 0, kVolts);
constexpr tInterval kRange5V = symmetric(5, 0, kVolts);
constexpr tInterval kRange2V = symmetric(2, 0, kVolts);
constexpr tInterval kRange1V = symmetric(1, 0, kVolts);
constexpr tInterval kRange500mV = symmetric(500, -3, kVolts);
constexpr tInterval kRange200mV = symmetric(200, -3, kVolts);
constexpr tInterval kRange100mV = symmetric(100, -3, kVolts);

// The student device: +/-10 V is not available in two configurations.
constexpr const tInterval* kIntervalsLumo[] = {&kRange10V, &kRange2V, nullptr};
constexpr tAIConstraintRule kLumoRule2 = {0, &kRange10V, 2, 0, nullptr};
constexpr tAIConstraintRule kLumoRule3 = {0, &kRange10V, 3, 0, nullptr};
constexpr const tAIConstraintRule* kRulesLumo[] = {&kLumoRule2, &kLumoRule3, nullptr};
constexpr tFrontEndIntervalCaps kIntervalCapsLumo = {kIntervalsLumo, nullptr, kRulesLumo, true};

// The other products: the offered ranges are stated, their rules are not.
constexpr const tInterval* kIntervals4A[] = {&kRange10V, &kRange5V, &kRange1V, &kRange200mV, nullptr};
constexpr const tInterval* kIntervals4B[] = {&kRange10V, &kRange5V, &kRange2V, &kRange1V, nullptr};
constexpr const tInterval* kIntervals7[] = {&kRange10V,   &kRange5V,    &kRange2V,    &kRange1V,
                                            &kRange500mV, &kRange200mV, &kRange100mV, nullptr};
constexpr const tInterval* kIntervals1[] = {&kRange10V, nullptr};
constexpr tFrontEndIntervalCaps kIntervalCaps4A = {kIntervals4A, nullptr, nullptr, false};
constexpr tFrontEndIntervalCaps kIntervalCaps4B = {kIntervals4B, nullptr, nullptr, false};
constexpr tFrontEndIntervalCaps kIntervalCaps7 = {kIntervals7, nullptr, nullptr, false};
constexpr tFrontEndIntervalCaps kIntervalCaps1 = {kIntervals1, nullptr, nullptr, false};

// The three analog trigger records; which products name the single-terminal
// ones is not stated.
constexpr const char* kAnalogTriggerClassNames[] = {"nQVTARNR100::tBaseAnalogTriggerSupervisor",
                                                    "nQVTARNX100::tAnalogTriggerSubExpert",
                                                    "nQVTARNX100::tAPFIAnalogTriggerSubExpert"};
constexpr const char* kAPFI0[] = {"APFI0", nullptr};
constexpr const char* kAPFI0And1[] = {"APFI0", "APFI1", nullptr};
[[maybe_unused]] constexpr tAnalogTriggerCaps kAnalogTriggerAPFI0 = {
    16, 10.0, -10.0, kAPFI0, 0, kAnalogTriggerClassNames, 250000, {1, 1, 1}};
constexpr tAnalogTriggerCaps kAnalogTriggerAPFI0And1 = {
    16, 10.0, -10.0, kAPFI0And1, 0, kAnalogTriggerClassNames, 250000, {1, 1, 1}};
[[maybe_unused]] constexpr tAnalogTriggerCaps kAnalogTriggerAPFI0Second = {
    16, 10.0, -10.0, kAPFI0, 0, kAnalogTriggerClassNames, 250000, {0, 1, 1}};

// Products without an analog trigger, and products whose analog trigger
// record is not known.
constexpr tGiven<const tAnalogTriggerCaps*> kNoTrigger = known<const tAnalogTriggerCaps*>(nullptr);
constexpr tGiven<const tAnalogTriggerCaps*> kTriggerNotGiven{};
constexpr tGiven<const tAnalogTriggerCaps*> kTriggerAPFI0And1 = known(&kAnalogTriggerAPFI0And1);

enum class tAITiming { conversionKORA, conversionPlain, sampleKORA, sampleTovan };
enum class tAIBus { board, usb, lumo };

// The delay and convert divisor bounds of an AI timing record, in ticks of
// the convert timebase.
struct tAIDivisorBounds {
  tGiven<uint32_t> delayMinimum;
  tGiven<uint32_t> delayMaximum;
  tGiven<uint32_t> convertMinimum;
  tGiven<uint32_t> convertMaximum;
};

struct tAIVariant {
  tAITiming timing;
  tAIBus bus;
  tGiven<uint32_t> calibrationRecords;
  uint32_t resolutionBits;
  uint32_t bytesPerSample;
  // The fastest convert divisor (the front-end ADC's minimum divisor).
  tGiven<uint32_t> minimumDivisor;
  // The smallest convert divisors of scans of one and of several channels.
  tGiven<uint32_t> singleChannelTicks;
  tGiven<uint32_t> multiChannelTicks;
  // The conversion overhead of a scan in master timebase ticks.
  tGiven<uint32_t> extraTicksPerScan;
  const tAIDivisorBounds* divisorBounds;
  uint32_t sampleMemory;
  bool tovan;
  tGiven<uint8_t> singlePointTiming;
  const tFrontEndIntervalCaps* intervals;
  tGiven<const tAnalogTriggerCaps*> analogTrigger;
};

constexpr tGiven<uint32_t> u(uint32_t v) { return known<uint32_t>(v); }
constexpr tGiven<uint8_t> yes = known<uint8_t>(1);
constexpr tGiven<uint8_t> no = known<uint8_t>(0);

// The products of rows 12 to 35 (the PCI Express boards PCIe-K120, K122 and
// K126 and the PXI Express modules) bound the convert delay and the convert
// divisor by 2 and 4294967295 ticks; elsewhere the bounds are not given.
// Their conversion-level products add 8 master timebase ticks to a scan.
constexpr tAIDivisorBounds kBoundsNotGiven = {};
constexpr tAIDivisorBounds kBoundsFullRange = {u(2), u(kU32Max), u(2), u(kU32Max)};
constexpr const tAIDivisorBounds* NB = &kBoundsNotGiven;
constexpr const tAIDivisorBounds* FB = &kBoundsFullRange;

constexpr tAITiming CK = tAITiming::conversionKORA;
constexpr tAITiming CP = tAITiming::conversionPlain;
constexpr tAITiming SK = tAITiming::sampleKORA;
constexpr tAITiming ST = tAITiming::sampleTovan;
constexpr tAIBus BOARD = tAIBus::board;
constexpr tAIBus USBBUS = tAIBus::usb;
constexpr tAIBus LUMO = tAIBus::lumo;
constexpr tAIVariant kAIVariants[] = {
    // 0: the student device
    {CK, LUMO, u(1), 16, 2, u(500), u(500), u(250), kNotGiven, NB, 8190, false, kNotGiven, &kIntervalCapsLumo,
     kTriggerNotGiven},
    // 1: PCIe-K101 to K103; 2: PCIe-K104, K105
    {CK, BOARD, u(1), 16, 2, kNotGiven, u(400), u(400), kNotGiven, NB, 8190, false, kNotGiven, &kIntervalCaps4A,
     kNoTrigger},
    {CK, BOARD, u(1), 16, 2, kNotGiven, u(200), u(200), kNotGiven, NB, 8190, false, kNotGiven, &kIntervalCaps4A,
     kNoTrigger},
    // 3: PCIe-K107, K109
    {SK, BOARD, kNotGiven, 16, 2, u(200), kNotGiven, kNotGiven, kNotGiven, NB, 16362, false, kNotGiven,
     &kIntervalCaps4B, kTriggerNotGiven},
    // 4: PCIe-K110, K111; 5: PCIe-K115, K116
    {CK, BOARD, u(1), 16, 2, kNotGiven, u(80), u(100), kNotGiven, NB, 8190, false, kNotGiven, &kIntervalCaps7,
     kTriggerNotGiven},
    {CK, BOARD, u(1), 16, 2, kNotGiven, u(50), u(100), kNotGiven, NB, 8190, false, kNotGiven, &kIntervalCaps7,
     kTriggerNotGiven},
    // 6: PCIe-K120, K122
    {SK, BOARD, kNotGiven, 16, 2, kNotGiven, kNotGiven, kNotGiven, kNotGiven, FB, 16362, false, yes, &kIntervalCaps4B,
     kTriggerNotGiven},
    // 7: the analog-output-only products PCIe-K126, PXIe-K126 and PXIe-K127
    {CK, BOARD, u(1), 16, 2, u(200), u(200), u(100), u(8), FB, 8190, false, yes, &kIntervalCaps1, kNoTrigger},
    // 8: PXIe-K103
    {CP, BOARD, u(1), 16, 2, u(400), u(400), u(400), u(8), FB, 8190, false, yes, &kIntervalCaps4A, kNoTrigger},
    // 9: PXIe-K104, K105
    {CK, BOARD, u(1), 16, 2, u(200), u(200), u(200), u(8), FB, 8190, false, yes, &kIntervalCaps4A, kNoTrigger},
    // 10: PXIe-K106 (25 to 27 are the other products of its channel set)
    {CK, BOARD, u(1), 16, 2, u(50), u(200), u(200), u(8), FB, 8190, false, yes, &kIntervalCaps7, kTriggerNotGiven},
    // 11: PXIe-K108
    {SK, BOARD, kNotGiven, 16, 2, kNotGiven, kNotGiven, kNotGiven, kNotGiven, FB, 8190, false, yes, &kIntervalCaps4B,
     kTriggerNotGiven},
    // 12: PXIe-K109
    {SK, BOARD, kNotGiven, 16, 2, u(200), kNotGiven, kNotGiven, kNotGiven, FB, 16362, false, yes, &kIntervalCaps4B,
     kTriggerNotGiven},
    // 13: PXIe-K113, K114, K118, K119, K122
    {SK, BOARD, kNotGiven, 16, 2, kNotGiven, kNotGiven, kNotGiven, kNotGiven, FB, 16362, false, yes, &kIntervalCaps4B,
     kTriggerNotGiven},
    // 14: PXIe-K123
    {SK, BOARD, kNotGiven, 16, 2, kNotGiven, kNotGiven, kNotGiven, kNotGiven, FB, 24536, false, yes, &kIntervalCaps4B,
     kTriggerNotGiven},
    // 15: PXIe-K124; 16: PXIe-K125 (18 bits)
    {ST, BOARD, u(8), 16, 2, u(7), kNotGiven, kNotGiven, kNotGiven, FB, 24574, true, no, &kIntervalCaps4B,
     kTriggerNotGiven},
    {ST, BOARD, u(8), 18, 4, u(7), kNotGiven, kNotGiven, kNotGiven, FB, 32764, true, no, &kIntervalCaps4B,
     kTriggerNotGiven},
    // 17: the simulated device
    {SK, USBBUS, u(kSimulatedCalibrationRecords), 16, 2, u(1000), kNotGiven, kNotGiven, kNotGiven, NB, 67108864, false,
     kNotGiven, &kIntervalCaps4B, kTriggerNotGiven},
    // 18: USB-K104, K105
    {CK, USBBUS, u(1), 16, 2, kNotGiven, kNotGiven, kNotGiven, kNotGiven, NB, 8190, false, kNotGiven, &kIntervalCaps4A,
     kNoTrigger},
    // 19: USB-K107, K109
    {SK, USBBUS, kNotGiven, 16, 2, u(200), kNotGiven, kNotGiven, kNotGiven, NB, 134217728, false, kNotGiven,
     &kIntervalCaps4B, kTriggerNotGiven},
    // 20: USB-K110, K111, K115
    {CK, USBBUS, u(1), 16, 2, kNotGiven, kNotGiven, kNotGiven, kNotGiven, NB, 8190, false, kNotGiven, &kIntervalCaps7,
     kTriggerNotGiven},
    // 21, 22, 23: USB-K113 and K118 with 128, 32 and 64 megasamples
    {SK, USBBUS, kNotGiven, 16, 2, kNotGiven, kNotGiven, kNotGiven, kNotGiven, NB, 268435456, false, kNotGiven,
     &kIntervalCaps4B, kTriggerNotGiven},
    {SK, USBBUS, kNotGiven, 16, 2, kNotGiven, kNotGiven, kNotGiven, kNotGiven, NB, 67108864, false, kNotGiven,
     &kIntervalCaps4B, kTriggerNotGiven},
    {SK, USBBUS, kNotGiven, 16, 2, kNotGiven, kNotGiven, kNotGiven, kNotGiven, NB, 134217728, false, kNotGiven,
     &kIntervalCaps4B, kTriggerNotGiven},
    // 24: USB-K116 (the two-terminal analog trigger)
    {CK, USBBUS, u(1), 16, 2, kNotGiven, kNotGiven, kNotGiven, kNotGiven, NB, 8190, false, kNotGiven, &kIntervalCaps7,
     kTriggerAPFI0And1},
    // 25: PXIe-K112; 26: PXIe-K115, K116, K117; 27: PXIe-K121
    {CK, BOARD, u(1), 16, 2, u(50), u(80), u(100), u(8), FB, 8190, false, yes, &kIntervalCaps7, kTriggerNotGiven},
    {CK, BOARD, u(1), 16, 2, u(50), u(50), u(100), u(8), FB, 8190, false, yes, &kIntervalCaps7, kTriggerNotGiven},
    {CK, BOARD, u(1), 16, 2, u(26), u(26), u(100), u(8), FB, 8190, false, yes, &kIntervalCaps7, kTriggerNotGiven},
};
constexpr size_t kAIVariantCount = std::size(kAIVariants);

constexpr bool isMultiplexed(const tAIVariant& v) {
  return v.timing == tAITiming::conversionKORA || v.timing == tAITiming::conversionPlain;
}

constexpr std::array<tFrontEndADCRecord, kAIVariantCount> kADCRecords = [] {
  std::array<tFrontEndADCRecord, kAIVariantCount> out{};
  for (size_t i = 0; i < kAIVariantCount; ++i) {
    const tAIVariant& v = kAIVariants[i];
    out[i] = {v.resolutionBits, 1, v.minimumDivisor, u(v.tovan ? 5000 : kU32Max), v.extraTicksPerScan};
  }
  return out;
}();

constexpr std::array<tFrontEndCaps, kAIVariantCount> kFrontEnds = [] {
  std::array<tFrontEndCaps, kAIVariantCount> out{};
  for (size_t i = 0; i < kAIVariantCount; ++i) {
    const tAIVariant& v = kAIVariants[i];
    tFrontEndCaps& f = out[i];
    f.multiplexed = isMultiplexed(v) ? 1 : 0;
    f.pairRecord = {{}, 8};
    f.multiplexerRecord = {{}, isMultiplexed(v) ? u(4095) : tGiven<uint32_t>{}};
    f.cutOffCount = 0;
    f.cutOffTable = nullptr;
    f.maximumInput = 10.0;
    f.minimumInput = -10.0;
    f.currentInput = nullptr;
    f.resistance = nullptr;
    f.constraintTable = v.intervals;
    f.autoZeroConversion = 0;
    f.bridge = nullptr;
    f.excitation = nullptr;
    f.inputSources = kNotGiven;
    f.scanListSort = 0;
  }
  return out;
}();

constexpr const char* timingExpertName(tAITiming t) {
  switch (t) {
    case tAITiming::conversionKORA:
      return "nQVTARNX100::tKORAAIConversionLevelTimingExpert";
    case tAITiming::conversionPlain:
      return "nQVTARNX100::tAIConversionLevelTimingExpert";
    case tAITiming::sampleKORA:
      return "nQVTARNX100::tKORAAISampleLevelTimingExpert";
    case tAITiming::sampleTovan:
      return "nQVTARNX100::tTovanKORAAISampleLevelTimingExpert";
  }
  return nullptr;
}

constexpr tAINamesBlock aiNames(const tAIVariant& v) {
  const bool onBoard = v.bus == tAIBus::board;
  const bool onUSB = v.bus == tAIBus::usb;
  return {
      onUSB ? "nQVTARNR100::tMeldInputBulkTransferSupervisor" : nullptr,
      onBoard ? "nQVTARNR100::tInputImmediateTransferSupervisor"
              : (onUSB ? "nQVTARNR100::tMeldInputImmediateTransferSupervisor" : nullptr),
      onBoard ? "nQVTARNR100::tInputImmediateTransferPrimitiveFactory" : (onUSB ? "" : nullptr),
      "nQVTARNR100::tInputUserImmediateTransferSupervisor",
      "nQVTARNR100::tInputHWTSPControllerSupervisor",
      "nQVTARNR100::tInputUserHWTSPControllerSupervisor<nQVTARNP100::tKORAAI_HWTSPErrorResolver>",
      "nQVTARNR100::tInputTimingControllerSupervisor",
      timingExpertName(v.timing),
      "nQVTARNX100::tSampleOutputRouteExpert",
      "nQVTARNR100::tBaseAIScanningFrontEndSupervisor",
  };
}

constexpr std::array<tAICaps, kAIVariantCount> kAICapsBlocks = [] {
  std::array<tAICaps, kAIVariantCount> out{};
  for (size_t i = 0; i < kAIVariantCount; ++i) {
    const tAIVariant& v = kAIVariants[i];
    tAICaps& c = out[i];
    c.calibrationRecordCount = v.calibrationRecords;
    c.converter = {&kADCRecords[i], &kFrontEnds[i], v.singleChannelTicks, v.multiChannelTicks};
    c.timing = {v.divisorBounds->delayMinimum,
                v.divisorBounds->delayMaximum,
                v.divisorBounds->convertMinimum,
                v.divisorBounds->convertMaximum,
                v.tovan ? 14u : 2u,
                kU32Max,
                2,
                v.tovan ? 5000u : kU32Max,
                kU32Max,
                2,
                kU32Max,
                kNotGiven,
                static_cast<uint8_t>(v.tovan ? 1 : 0),
                v.tovan ? 15e6 : 0.0};
    c.fifo = {u(v.sampleMemory), kNotGiven, kNotGiven, v.bytesPerSample, 0};
    c.flags.requestCount = 0;
    c.singlePointTiming = v.singlePointTiming;
    c.rangeCommittal = 0;
    c.allowsRequestFIFOLevel = 0;
    c.allows0x18F5Change = 0;
    c.analogTrigger = v.analogTrigger;
    c.names = aiNames(v);
  }
  return out;
}();

constexpr const tAICaps* ai(size_t variant) { return &kAICapsBlocks[variant]; }

// ---- digital, limits and further blocks -------------------------------------------------

constexpr tWatchdogRecord kWatchdogBoards = {"nQVNEXU000::tWatchdogDeviceWithKBUSAttributeRangeInitializer", 1.25e8};
constexpr tWatchdogRecord kWatchdogUSB = {"nQVNEXU000::tWatchdogDeviceWithKBUSAttributeRangeInitializer", 2.5e7};
// The subdevice entries: port 0, then the programmable-function line group.
// Per product the data leave open how many lines a subdevice has, how many
// function-line groups there are beyond the first and the flag word of a
// function-line entry; those stay not given.
constexpr char kImmedDigSupervisor[] = "nQVTARNR100::tKORACDIOImmedDigSupervisor";
constexpr char kUserImmedDigSupervisor[] = "nQVTARNR100::tKORACDIOUserImmedDigSupervisor";
constexpr char kPFIDigSupervisor[] = "nQVTARNR100::tKORAPFIDigSupervisor";
constexpr tDigitalPortEntry kPort0Boards = {
    known<uint32_t>(1),       kNotGiven, known<uint64_t>(2), kImmedDigSupervisor, 1, 1, kUserImmedDigSupervisor,
    known<uint64_t>(0x10101), kNotGiven};
constexpr tDigitalPortEntry kPort0USB = {
    known<uint32_t>(1),       kNotGiven, known<uint64_t>(2), kImmedDigSupervisor, 1, 0, "",
    known<uint64_t>(0x10101), kNotGiven};
constexpr tDigitalPortEntry kPortPFI = {known<uint32_t>(1), kNotGiven, known<uint64_t>(2), kPFIDigSupervisor, 0, 0, "",
                                        kNotGiven,          kNotGiven};
// The student device has one subdevice: its eight port-0 lines.
constexpr tDigitalPortEntry kPortLumo = {
    known<uint32_t>(1), known<uint32_t>(8), known<uint64_t>(2), kPFIDigSupervisor, 0, 0, "", kNotGiven, kNotGiven};
constexpr const tDigitalPortEntry* kPortsBoards[] = {&kPort0Boards, &kPortPFI, nullptr};
constexpr const tDigitalPortEntry* kPortsUSB[] = {&kPort0USB, &kPortPFI, nullptr};
constexpr const tDigitalPortEntry* kPortsLumo[] = {&kPortLumo, nullptr};

// The power-up states kind, CHOSEN: every product but the student device
// supports programmable power-up states, but the data leave open which of
// the kinds that say so (1, 2, 3) a product has.  Kind 2, the programmable
// power-up states kind every driver client accepts, is chosen for all of
// them, the Dunmar products included (their client accepts 1 and 2 alike,
// so either gives the same answers).  The student device has none (0).
constexpr tGiven<uint32_t> kPowerupStatesChosen = known<uint32_t>(2);

constexpr tDigitalCaps kDigitalLumo = {
    known<const tDigitalPortEntry* const*>(kPortsLumo), kNotGiven, kNotGiven, known<uint32_t>(0), nullptr, nullptr};
constexpr tDigitalCaps kDigitalBoards = {known<const tDigitalPortEntry* const*>(kPortsBoards),
                                         kNotGiven,
                                         kNotGiven,
                                         kPowerupStatesChosen,
                                         nullptr,
                                         &kWatchdogBoards};
constexpr tDigitalCaps kDigitalUSB = {known<const tDigitalPortEntry* const*>(kPortsUSB),
                                      kNotGiven,
                                      kNotGiven,
                                      kPowerupStatesChosen,
                                      nullptr,
                                      &kWatchdogUSB};

constexpr const char* kCDIONamesBoards[kCDIOSupervisorNameCount] = {
    "", "", "", "", "", "nQVTARNR100::tOutputFIFOTransferSupervisor", "", "", ""};
constexpr const char* kCDIONamesUSB[kCDIOSupervisorNameCount] = {"nQVTARNR100::tMeldInputBulkTransferSupervisor",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "nQVTARNR100::tMeldOutputBulkTransferSupervisor",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 ""};
constexpr tLimitsBlock kLimitsBoards = {255,   2047,  4,         1, kCDIONamesBoards, kNotGiven, kNotGiven,
                                        2.5e7, 2.5e7, kNotGiven, {}};
constexpr tLimitsBlock kLimitsUSB = {255, 2047, 4, 0, kCDIONamesUSB, kNotGiven, kNotGiven, 2.5e7, 2.5e7, kNotGiven, {}};

constexpr tExtraCapsValueEntry kProductConstant = {900.0};
constexpr tExtraCapsValueEntry kProductConstantLumo = {300.0};
constexpr tExtraCaps kExtraCaps = {kNotGiven, &kProductConstant, kNotGiven, kNotGiven};
constexpr tExtraCaps kExtraCapsLumo = {kNotGiven, &kProductConstantLumo, kNotGiven, kNotGiven};

constexpr const char* kLumoSupervisors[kAuxiliarySupervisorCount] = {
    "nQVTARNR100::tLumo_AO_DACSupervisor", "", "", "", "", "nQVTARNR100::tOutputTimingControllerSupervisor", ""};
constexpr tAuxiliaryBlock kAuxLumo = {0, kLumoSupervisors, nullptr};
constexpr tAuxiliaryBlock kAuxBrenUSB = {0, nullptr, &kProductRecords[37]};
constexpr tAuxiliaryBlock kAuxKeswinUSB = {0, nullptr, &kProductRecords[19]};

// ---- EEPROM and image descriptors ---------------------------------------------------

constexpr const char* kEEPROMSupervisor = "nQVTARNR100::tEEPROMSupervisor";
constexpr const char* kEEPROMManager = "nQVTARNR100::tMFXEEPROMRuntimeManager";
// The sizes are 2048, 4096, 1048576 or 4194304 bytes; which product has
// which is not stated.
constexpr tEEPROMDescriptor kEEPROMBren = {kEEPROMSupervisor, known<uint32_t>(3), kEEPROMManager, kNotGiven};
constexpr tEEPROMDescriptor kEEPROMLumo = {kEEPROMSupervisor, known<uint32_t>(9), kEEPROMManager, kNotGiven};
constexpr tEEPROMDescriptor kEEPROMDunmar = {kEEPROMSupervisor, known<uint32_t>(10), kEEPROMManager, kNotGiven};
constexpr tEEPROMDescriptor kEEPROMTovan = {kEEPROMSupervisor, known<uint32_t>(4), kEEPROMManager, kNotGiven};
// Keswin and Marlot products hold 3, 4 or 11, not stated per product.
constexpr tEEPROMDescriptor kEEPROMKindNotGiven = {kEEPROMSupervisor, kNotGiven, kEEPROMManager, kNotGiven};

constexpr tImageDescriptor kImage32MS = {known<const char*>("mfxusb/qvusbKeswinFPGA_32MS.bin"), 0, "", 0};
constexpr tImageDescriptor kImage64MS = {known<const char*>("mfxusb/qvusbKeswinFPGA_64MS.bin"), 0, "", 0};
constexpr tImageDescriptor kImage128MS = {known<const char*>("mfxusb/qvusbKeswinFPGA_128MS.bin"), 0, "", 0};
constexpr tImageDescriptor kImageMarlot = {known<const char*>("mfxusb/qvusbMarlotFPGA.bin"), 0, "", 0};
constexpr tImageDescriptor kImageFirmwareDunmar = {known<const char*>(""), 0x15042913, "", 1};
constexpr tImageDescriptor kImageFirmwareTovan = {known<const char*>(""), 0x19061011, "", 1};
// The simulated device's image file is not stated.
constexpr tImageDescriptor kImageSimulated = {kNotGiven, 0, "", 0};

// ---- calibration descriptors ------------------------------------------------------

enum class tFamily { lumo, bren, kswn, mrlt, dnmr, tovn };

constexpr tExternalReferenceRange kExternalReferenceRange = {8.5, 5.0};

constexpr tCalibrationDescriptor calibration(tFamily family, tGiven<uint32_t> aoWords) {
  const bool lumo = family == tFamily::lumo;
  const bool dunmar = family == tFamily::dnmr;
  const bool marlot = family == tFamily::mrlt;
  const bool digitalSensor = family == tFamily::kswn || family == tFamily::mrlt || family == tFamily::tovn;
  tCalibrationDescriptor d{};
  // Bren products name the Good or the Better calibrator and one Keswin
  // product names the Quorl calibrator; which does is not stated.
  d.boardCalibratorClassName = lumo                      ? ""
                               : marlot                  ? "nQVTARNR100::tMarlotBoardCalibrator"
                               : dunmar                  ? "nQVTARNR100::tDunmarBoardCalibrator"
                               : family == tFamily::tovn ? "nQVTARNR100::tTovanBoardCalibrator"
                                                         : nullptr;
  d.aiRetrieverClassName = "nQVTARNX100::tZCalAICalibrationDataRetriever";
  d.aoRetrieverClassName =
      dunmar ? "nQVTARNX100::tDunmarZCalAOCalibrationDataRetriever" : "nQVTARNX100::tZCalAOCalibrationDataRetriever";
  d.pwmSupervisorClassName = "nQVTARNR100::tCalPWMSupervisor";
  d.temperatureSensorSupervisorClassName =
      digitalSensor ? known<const char*>("nQVTARNR100::tTemperatureSensorSupervisor") : tGiven<const char*>{};
  d.calibrationLimits = kNotGiven;
  d.externalReferenceRange = &kExternalReferenceRange;
  d.calibrationManagerClassName = "nQVTARNR100::tZCalCalibrationManager";
  d.aoRuntimeManagerClassName =
      dunmar ? "nQVTARNR100::tDunmarAORuntimeManager" : "nQVTARNR100::tAORefactorRuntimeManager";
  d.collectionProcedureID = 0;
  d.adjustmentProcedureID = dunmar ? 15849 : 15855;
  d.aiWords = (lumo || family == tFamily::bren || dunmar) ? u(34)
              : family == tFamily::tovn                   ? u(272)
                                                          : tGiven<uint32_t>{};
  d.aoWords = aoWords;
  d.descriptorWord = lumo ? 12 : 24;
  d.temperatureSensorKind = lumo ? 0 : (family == tFamily::bren || dunmar) ? 1 : marlot ? 4 : 2;
  d.negateTemperature = 1;
  d.externalCalibrationSupported = lumo ? 0 : 1;
  d.selfCalibrationSupported = lumo ? 0 : 1;
  d.aoScaleFactor = kNotGiven;
  d.blobUpdaterClassName = lumo ? "nQVTARNR100::tLumo_VTSLoader" : "nQVTARNR100::tZCalVTSLoader";
  d.rowGrouping = marlot ? u(1) : tGiven<uint32_t>{};
  d.rowGroupSize = marlot ? 8 : 0;
  return d;
}

// aoWords is 52 on the two-channel boards and 832 on the 64-channel board;
// elsewhere it is not stated.
constexpr tCalibrationDescriptor kCalLumo = calibration(tFamily::lumo, kNotGiven);
constexpr tCalibrationDescriptor kCalBren2 = calibration(tFamily::bren, u(52));
constexpr tCalibrationDescriptor kCalBren = calibration(tFamily::bren, kNotGiven);
constexpr tCalibrationDescriptor kCalKeswin2 = calibration(tFamily::kswn, u(52));
constexpr tCalibrationDescriptor kCalKeswin = calibration(tFamily::kswn, kNotGiven);
constexpr tCalibrationDescriptor kCalMarlot2 = calibration(tFamily::mrlt, u(52));
constexpr tCalibrationDescriptor kCalMarlot = calibration(tFamily::mrlt, kNotGiven);
constexpr tCalibrationDescriptor kCalDunmar = calibration(tFamily::dnmr, kNotGiven);
constexpr tCalibrationDescriptor kCalDunmar64 = calibration(tFamily::dnmr, u(832));
constexpr tCalibrationDescriptor kCalTovan2 = calibration(tFamily::tovn, u(52));

// ---- the simulated device's own values ----------------------------------------------
// The simulated device (0x7870) describes a device of our own sim, so the
// values no real product gives it are chosen here, in the one place, after
// the USB Keswin products it resembles: one AI calibration record
// (kSimulatedCalibrationRecords, above the AI variants that use it),
// the calibration limits of the ranges it offers (+/-10 V with the bounds
// the products state for it, the smaller ranges scaled by their span) and
// of the AO codes 0 (10 V) and 1 (5 V), and blob word counts of one AI
// record and two AO channels.  They are not taken from a real product.
constexpr tCalibrationBounds simulatedAIBounds(double scale) {
  return {0.4 * scale, 0.0, -0.4 * scale, 0.0004578 * scale, 0.0003082 * scale, 0.0001526 * scale};
}
constexpr tCalibrationBounds kSimulatedAIBounds10V = simulatedAIBounds(1.0);
constexpr tCalibrationBounds kSimulatedAIBounds5V = simulatedAIBounds(0.5);
constexpr tCalibrationBounds kSimulatedAIBounds2V = simulatedAIBounds(0.2);
constexpr tCalibrationBounds kSimulatedAIBounds1V = simulatedAIBounds(0.1);
constexpr tAIRangeLimitEntry kSimulatedAIRanges[] = {{&kRange10V, &kSimulatedAIBounds10V},
                                                     {&kRange5V, &kSimulatedAIBounds5V},
                                                     {&kRange2V, &kSimulatedAIBounds2V},
                                                     {&kRange1V, &kSimulatedAIBounds1V},
                                                     {nullptr, nullptr}};
constexpr tCalibrationBounds kSimulatedAOBounds10V = {1000.0, 0.0, -1000.0, 4915.2, 3244.4, 1638.4};
constexpr tCalibrationBounds kSimulatedAOBounds5V = {1000.0, 0.0, -1000.0, 9830.4, 6488.7, 3276.8};
constexpr tAOCodeLimitEntry kSimulatedAOCodes[] = {
    {0, &kSimulatedAOBounds10V}, {1, &kSimulatedAOBounds5V}, {-1, nullptr}};
constexpr tCalibrationLimits kSimulatedCalibrationLimits = {kSimulatedAIRanges, 3, 1, kSimulatedAOCodes, 1};
constexpr tCalibrationDescriptor kCalSimulated = [] {
  tCalibrationDescriptor d = calibration(tFamily::kswn, u(2 * 13));
  d.calibrationLimits = known<const tCalibrationLimits*>(&kSimulatedCalibrationLimits);
  d.aiWords = u(kSimulatedCalibrationRecords * 34);
  // The Keswin calibrator, which the simulated device is calibrated by.
  d.boardCalibratorClassName = "nQVTARNR100::tKeswinBoardCalibrator";
  return d;
}();
// The simulated device's internal DAC references, 5 V and 10 V (the AO codes
// 1 and 0 that its calibration limits hold), on the USB AO capabilities.
constexpr double kSimulatedInternalReferences[] = {5.0, 10.0};
constexpr uint32_t kSimulatedAOMaximumRateDivisor = 100;
constexpr tAOCaps kAOSimulated = [] {
  tAOCaps c = kAOUSB2;
  c.internalReferences = known<const double*>(kSimulatedInternalReferences);
  c.internalReferenceCount = known<uint32_t>(2);
  // Its maximum-rate divisor, 100 (1e6 updates per second at the 100 MHz
  // timebase), which is also its shared-bank divisor.
  c.maximumRateDivisor = u(kSimulatedAOMaximumRateDivisor);
  c.sharedBankDivisor = u(kSimulatedAOMaximumRateDivisor);
  return c;
}();

// The simulated device's converter: its front-end ADC record with the
// extra ticks a scan adds (none).
constexpr size_t kSimulatedAIVariant = 17;
constexpr tFrontEndADCRecord kSimulatedADC = [] {
  tFrontEndADCRecord r = kADCRecords[kSimulatedAIVariant];
  r.extraTicksPerScan = u(0);
  return r;
}();
// The simulated device's AI capability record with the timing words: FIFO
// divisor 2 and multiplier 1 (a half-full threshold), convert periods of
// 1000 ticks for one and for several channels (its converter's 100 kS/s at
// the 100 MHz timebase), delay and convert divisors of 24-bit counters from
// 2, and no even spacing.
constexpr tAICaps kSimulatedAICaps = [] {
  tAICaps c = kAICapsBlocks[kSimulatedAIVariant];
  c.converter.frontEndADC = &kSimulatedADC;
  c.converter.singleChannelConvertTicks = u(1000);
  c.converter.multiChannelConvertTicks = u(1000);
  c.fifo.divisor = u(2);
  c.fifo.multiplier = u(1);
  c.timing.delayDivisorMinimum = u(2);
  c.timing.delayDivisorMaximum = u(0xFFFFFF);
  c.timing.convertDivisorMinimum = u(2);
  c.timing.convertDivisorMaximum = u(0xFFFFFF);
  c.timing.evenSpacing = known<uint8_t>(0);
  return c;
}();
// The simulated device's AI flags block: no user-mode transfer and no DMA
// user mode (an on-demand task goes through the kernel-side immediate
// supervisor), buffered input through DMA as on the USB products, no
// unbuffered DMA, no single point, data word 0.  Not taken from a real product.
constexpr tAICaps kAISimulated = [] {
  tAICaps c = kSimulatedAICaps;
  c.flags = {u(0), u(0), u(0), no, no, yes, no, 0};
  return c;
}();
// The simulated device's bus descriptor: the USB descriptor with both
// user-mode bytes (buffered and timed) clear.  Not taken from a real product.
// Its memory-mapping flag is set (kSimulatedMemoryMapped): the sim runs the
// user-mode supervisors, so a clocked digital single-point task may map the
// device in user mode.
constexpr uint8_t kSimulatedMemoryMapped = 1;
constinit tBusDescriptor gBusSimulated = {kBusTypeUSB,         1, 6, 0, no, no, kSimulatedMemoryMapped, nullptr,
                                          &kUSBTransferRecord, {}};
// The simulated device's analog-input channels, by the sim's analog model:
// sixteen inputs "ai0" to "ai15" (differential pairs eight apart, the sense
// input 262) and the internal channels the model answers for, each measured
// against its named ground.  The names, input codes and groupings are ours;
// the terminal configurations, usages, sensor descriptions and classes are
// the keys of the range-initializer records these channels take.
constexpr tAIChannelRecord simulatedAI(const char16_t* name, uint32_t positive, uint32_t negative, uint32_t sense,
                                       uint32_t grouping, const uint32_t* terminalConfigs, const uint32_t* usages,
                                       const tSensorDescription* sensor = nullptr,
                                       const char* sensorRangeInitializer = "") {
  tAIChannelRecord r{};
  r.kind = kChannelKindAI;
  r.name = name;
  r.groupingCode = grouping;
  r.terminalConfigurationIndexes = terminalConfigs;
  r.usageIndexes = usages;
  r.expertClassName = "nQVTARNX100::tAIDeviceExpert";
  r.digitalFlag = 0;
  r.channelNumber = positive;
  r.negativeInput = negative;
  r.senseInput = sense;
  r.sensor = sensor;
  r.channelClass = 1;
  r.sensorRangeInitializerClassName = sensorRangeInitializer;
  return r;
}
// The inputs offer terminal configuration 10106 alone, with the full AI
// usages.
constexpr tAIChannelRecord simulatedInput(const char16_t* name, uint32_t n) {
  return simulatedAI(name, n, kU32Max, 262, 0, kTerminalConfigs10106, kUsagesFullAI);
}
// The internal channels measure voltage or the built-in sensor: against AI
// ground with terminal configuration 10083, against another signal with
// 10106.
constexpr tAIChannelRecord simulatedGrounded(const char16_t* name, uint32_t positive, uint32_t negative) {
  return simulatedAI(name, positive, negative, kU32Max, 1, kTerminalConfigs10083, kUsagesVoltageAndBuiltInSensor);
}
constexpr tAIChannelRecord simulatedInternal(const char16_t* name, uint32_t positive, uint32_t negative) {
  return simulatedAI(name, positive, negative, kU32Max, 1, kTerminalConfigs10106, kUsagesVoltageAndBuiltInSensor);
}
constexpr tAIChannelRecord kSimulatedInputs[] = {
    simulatedInput(u"ai0", 0),   simulatedInput(u"ai1", 1),   simulatedInput(u"ai2", 2),   simulatedInput(u"ai3", 3),
    simulatedInput(u"ai4", 4),   simulatedInput(u"ai5", 5),   simulatedInput(u"ai6", 6),   simulatedInput(u"ai7", 7),
    simulatedInput(u"ai8", 8),   simulatedInput(u"ai9", 9),   simulatedInput(u"ai10", 10), simulatedInput(u"ai11", 11),
    simulatedInput(u"ai12", 12), simulatedInput(u"ai13", 13), simulatedInput(u"ai14", 14), simulatedInput(u"ai15", 15)};
constexpr const tAIChannelRecord* kSimulatedAIChannels[] = {&kSimulatedInputs[0],
                                                            &kSimulatedInputs[1],
                                                            &kSimulatedInputs[2],
                                                            &kSimulatedInputs[3],
                                                            &kSimulatedInputs[4],
                                                            &kSimulatedInputs[5],
                                                            &kSimulatedInputs[6],
                                                            &kSimulatedInputs[7],
                                                            &kSimulatedInputs[8],
                                                            &kSimulatedInputs[9],
                                                            &kSimulatedInputs[10],
                                                            &kSimulatedInputs[11],
                                                            &kSimulatedInputs[12],
                                                            &kSimulatedInputs[13],
                                                            &kSimulatedInputs[14],
                                                            &kSimulatedInputs[15],
                                                            nullptr};
constexpr tAIChannelRecord kSimulatedInternal[] = {
    simulatedGrounded(u"_aignd_vs_aignd", 257, 257), simulatedGrounded(u"_calref_vs_aignd", 261, 257),
    simulatedInternal(u"_ao0_vs_aognd", 300, 256), simulatedInternal(u"_ao1_vs_aognd", 301, 256)};
// The further internal signals its calibration measures, by the signal
// codes of the sim's analog model: the calibration sources High (274), Mid
// (273) and Low (272) against AI ground (257), and ground and the
// reference against the High source.
constexpr tAIChannelRecord kSimulatedCalibrationInternal[] = {
    simulatedGrounded(u"_calSrcHi_vs_aignd", 274, 257), simulatedGrounded(u"_calSrcMid_vs_aignd", 273, 257),
    simulatedGrounded(u"_calSrcLo_vs_aignd", 272, 257), simulatedInternal(u"_aignd_vs_calSrcHi", 257, 274),
    simulatedInternal(u"_calref_vs_calSrcHi", 261, 274)};
constexpr const tAIChannelRecord* kSimulatedInternalChannels[] = {&kSimulatedInternal[0],
                                                                  &kSimulatedInternal[1],
                                                                  &kSimulatedInternal[2],
                                                                  &kSimulatedInternal[3],
                                                                  &kSimulatedCalibrationInternal[0],
                                                                  &kSimulatedCalibrationInternal[1],
                                                                  &kSimulatedCalibrationInternal[2],
                                                                  &kSimulatedCalibrationInternal[3],
                                                                  &kSimulatedCalibrationInternal[4],
                                                                  nullptr};
// Its board temperature sensor (signal code 266), described as sensor
// kind 3 without a name and served by the temperature-sensor range
// initializer.
constexpr tSensorDescription kSimulatedBoardTemperatureSensor = {3, u""};
constexpr tAIChannelRecord kSimulatedSensorChannel = simulatedAI(
    u"_boardTempSensor_vs_aignd", 266, 257, kU32Max, 1, kTerminalConfigs10083, kUsagesVoltageAndBuiltInSensor,
    &kSimulatedBoardTemperatureSensor, "nQVTARNX100::nICTempSensor::tSensorChannelARI");
constexpr const tAIChannelRecord* kSimulatedSensorChannels[] = {&kSimulatedSensorChannel, nullptr};
// The simulated device's analog-output channels "ao0" and "ao1" (its two
// DACs, numbers 0 and 1), referenced single-ended, for voltage output
// (usage index 21).
constexpr uint32_t kSimulatedAOUsages[] = {21, 41};
constexpr tAOChannelRecord simulatedAO(const char16_t* name, uint32_t number) {
  tAOChannelRecord r{};
  r.kind = kChannelKindAO;
  r.name = name;
  r.groupingCode = 0;
  r.terminalConfigurationIndexes = kTerminalConfigs10083;
  r.usageIndexes = kSimulatedAOUsages;
  r.expertClassName = "nQVTARNX100::tAORefactorDeviceExpert";
  r.digitalFlag = 0;
  r.channelNumber = number;
  return r;
}
constexpr tAOChannelRecord kSimulatedOutputs[] = {simulatedAO(u"ao0", 0), simulatedAO(u"ao1", 1)};
constexpr const tAOChannelRecord* kSimulatedAOChannels[] = {&kSimulatedOutputs[0], &kSimulatedOutputs[1], nullptr};

// The simulated device's digital lines: port 0 with eight lines
// "port0/line0" to "port0/line7" and the port record "port0" that names them
// all, served by the clocked digital device expert (the sim's hardware
// configuration presents the same lines).
constexpr tDigitalChannelRecord simulatedDigital(const char16_t* name, uint32_t line, uint8_t portFlag,
                                                 const tDigitalChannelRecord* const* expansion) {
  tDigitalChannelRecord r{};
  r.kind = kChannelKindDigital;
  r.name = name;
  r.groupingCode = 0;
  r.terminalConfigurationIndexes = kTerminalConfigsNone;
  r.usageIndexes = kUsagesDigitalLine;
  r.expertClassName = "nQVTARNX100::tKORACDIODeviceExpert";
  r.digitalFlag = 1;
  r.portNumber = 0;
  r.lineNumber = line;
  r.alias = nullptr;
  r.portFlag = portFlag;
  r.expansion = expansion;
  return r;
}
constexpr tDigitalChannelRecord kSimulatedLines[] = {
    simulatedDigital(u"port0/line0", 0, 0, nullptr), simulatedDigital(u"port0/line1", 1, 0, nullptr),
    simulatedDigital(u"port0/line2", 2, 0, nullptr), simulatedDigital(u"port0/line3", 3, 0, nullptr),
    simulatedDigital(u"port0/line4", 4, 0, nullptr), simulatedDigital(u"port0/line5", 5, 0, nullptr),
    simulatedDigital(u"port0/line6", 6, 0, nullptr), simulatedDigital(u"port0/line7", 7, 0, nullptr)};
constexpr const tDigitalChannelRecord* kSimulatedPort0Lines[] = {
    &kSimulatedLines[0], &kSimulatedLines[1], &kSimulatedLines[2],
    &kSimulatedLines[3], &kSimulatedLines[4], &kSimulatedLines[5],
    &kSimulatedLines[6], &kSimulatedLines[7], nullptr};
constexpr tDigitalChannelRecord kSimulatedPort0 = simulatedDigital(u"port0", 0, 1, kSimulatedPort0Lines);
constexpr const tDigitalChannelRecord* kSimulatedDigitalChannels[] = {
    &kSimulatedPort0,    &kSimulatedLines[0], &kSimulatedLines[1], &kSimulatedLines[2], &kSimulatedLines[3],
    &kSimulatedLines[4], &kSimulatedLines[5], &kSimulatedLines[6], &kSimulatedLines[7], nullptr};
// The simulated device's digital capabilities: those of the USB products,
// but its port 0 has eight lines, is clocked-capable and may be driven by
// the user-mode immediate supervisor, since the sim runs the user-mode side
// itself.
constexpr tDigitalPortEntry kPort0Simulated = {
    known<uint32_t>(1),      known<uint32_t>(8),       known<uint64_t>(2), kImmedDigSupervisor, 1, 1,
    kUserImmedDigSupervisor, known<uint64_t>(0x10101), known<uint8_t>(1)};
constexpr const tDigitalPortEntry* kPortsSimulated[] = {&kPort0Simulated, &kPortPFI, nullptr};
constexpr tDigitalCaps kDigitalSimulated = {known<const tDigitalPortEntry* const*>(kPortsSimulated),
                                            kNotGiven,
                                            kNotGiven,
                                            kPowerupStatesChosen,
                                            nullptr,
                                            &kWatchdogUSB};

// The simulated device's clocked digital limits: those of the USB products,
// with onboard sample clock limits of 1 MHz for input and output (the rate
// of its AO updates) and the single-point attributes 0x22ED, 0x22EE and
// 0x22EF offered, since its sim runs single-point tasks.
constexpr double kSimulatedDigitalOnboardRate = 1e6;
constexpr tLimitsBlock kLimitsSimulated = [] {
  tLimitsBlock l = kLimitsUSB;
  l.offersSinglePointAttributes = 1;
  l.inputOnboardRate = known(kSimulatedDigitalOnboardRate);
  l.outputOnboardRate = known(kSimulatedDigitalOnboardRate);
  return l;
}();

// The simulated device's physical channels: the registrar of the USB Keswin
// products without KBUS, with the AI, AO and digital channels above.
constexpr tPhysicalChannelDescriptor kChannelsSimulated = [] {
  tPhysicalChannelDescriptor d{};
  d.routableRegistrarClassName = "nQVTARNR100::tKeswinUSBNoKBUSRoutableRegistrar";
  d.flags = kRegistrarFlagsPlain;
  d.aiChannels = kSimulatedAIChannels;
  d.aoChannels = kSimulatedAOChannels;
  d.digitalChannels = kSimulatedDigitalChannels;
  d.internalCalibrationChannels = kSimulatedInternalChannels;
  d.internalSensorChannels = kSimulatedSensorChannels;
  return d;
}();

// ---- physical channels -------------------------------------------------------------

// The student device's channels, as far as they are stated.
constexpr const char* kAIDeviceExpert = "nQVTARNX100::tAIDeviceExpert";
constexpr tAIChannelRecord lumoAI(const char16_t* name, const uint32_t* terminalConfigs, const uint32_t* usages,
                                  const char* expert, uint32_t channelClass) {
  tAIChannelRecord r{};
  r.kind = kChannelKindAI;
  r.name = name;
  r.groupingCode = 0;
  r.terminalConfigurationIndexes = terminalConfigs;
  r.usageIndexes = usages;
  r.expertClassName = expert;
  r.digitalFlag = 0;
  r.channelNumber = kU32Max;
  r.negativeInput = kU32Max;
  r.senseInput = kU32Max;
  r.sensor = nullptr;
  r.channelClass = channelClass;
  r.sensorRangeInitializerClassName = "";
  return r;
}
constexpr tAIChannelRecord kLumoAI0 = lumoAI(u"ai0", kTerminalConfigs10106, kUsagesStudentAI, kAIDeviceExpert, 1);
constexpr tAIChannelRecord kLumoAI1 = lumoAI(u"ai1", kTerminalConfigs10106, kUsagesStudentAI, kAIDeviceExpert, 1);
constexpr tAIChannelRecord kLumoAudioLeft =
    lumoAI(u"audioInputLeft", kTerminalConfigs10083, kUsagesVoltage, kAIDeviceExpert, 2);
constexpr tAIChannelRecord kLumoAudioRight =
    lumoAI(u"audioInputRight", kTerminalConfigs10083, kUsagesVoltage, kAIDeviceExpert, 2);
constexpr tAIChannelRecord kLumoDMM =
    lumoAI(u"dmm", kTerminalConfigs10106, kUsagesMultimeter, "nQVTARNX100::tLumo_DMMDeviceExpert", 3);
constexpr const tAIChannelRecord* kLumoAIChannels[] = {&kLumoAI0,        &kLumoAI1, &kLumoAudioLeft,
                                                       &kLumoAudioRight, &kLumoDMM, nullptr};

constexpr tDigitalChannelRecord lumoLine(const char16_t* name, uint32_t line) {
  tDigitalChannelRecord r{};
  r.kind = kChannelKindDigital;
  r.name = name;
  r.groupingCode = 0;
  r.terminalConfigurationIndexes = kTerminalConfigsNone;
  r.usageIndexes = kUsagesDigitalLine;
  r.expertClassName = "nQVTARNX100::tMFXDigDeviceExpert";
  r.digitalFlag = 1;
  r.portNumber = 0;
  r.lineNumber = line;
  r.alias = nullptr;
  r.portFlag = 0;
  r.expansion = nullptr;
  return r;
}
constexpr tDigitalChannelRecord kLumoLines[] = {
    lumoLine(u"port0/line0", 0), lumoLine(u"port0/line1", 1), lumoLine(u"port0/line2", 2), lumoLine(u"port0/line3", 3),
    lumoLine(u"port0/line4", 4), lumoLine(u"port0/line5", 5), lumoLine(u"port0/line6", 6), lumoLine(u"port0/line7", 7)};
constexpr const tDigitalChannelRecord* kLumoDigitalChannels[] = {&kLumoLines[0], &kLumoLines[1], &kLumoLines[2],
                                                                 &kLumoLines[3], &kLumoLines[4], &kLumoLines[5],
                                                                 &kLumoLines[6], &kLumoLines[7], nullptr};

constexpr tTerminalNameEntry kLumoTerminalNames[] = {{0, u"AI0+", {}},
                                                     {1, u"AI1+", {}},
                                                     {2, u"Audio Input Left", {}},
                                                     {3, u"Audio Input Right", {}},
                                                     {4, u"DMM VHI", {}},
                                                     {5, u"DMM AHI", {}},
                                                     {8, u"AI0-", {}},
                                                     {9, u"AI1-", {}},
                                                     {10, u"Audio Input Ground", {}},
                                                     {11, u"Audio Input Ground", {}},
                                                     {12, u"DMM COM", {}}};

constexpr tPhysicalChannelDescriptor registrar(const char* name, uint32_t flags) {
  tPhysicalChannelDescriptor d{};
  d.routableRegistrarClassName = name;
  d.flags = flags;
  return d;
}

constexpr tPhysicalChannelDescriptor kChannelsLumo = [] {
  tPhysicalChannelDescriptor d = registrar("nQVTARNR100::tLumoRoutableRegistrar", kRegistrarFlagsPlain);
  d.aiChannels = kLumoAIChannels;
  d.digitalChannels = kLumoDigitalChannels;
  d.builtInConnectorKind = known<const char*>("lumo");
  d.terminalNameTable =
      known(tRecordRange<tTerminalNameEntry>{std::begin(kLumoTerminalNames), std::end(kLumoTerminalNames)});
  d.shortDeviceName = known<const char*>("lumo");
  return d;
}();
constexpr tPhysicalChannelDescriptor kChannelsBrenNoKBUS =
    registrar("nQVTARNR100::tBrenNoKBUSRoutableRegistrar", kRegistrarFlagsPlain);
constexpr tPhysicalChannelDescriptor kChannelsKeswinUSBNoKBUS =
    registrar("nQVTARNR100::tKeswinUSBNoKBUSRoutableRegistrar", kRegistrarFlagsPlain);
constexpr tPhysicalChannelDescriptor kChannelsBrenKBUS =
    registrar("nQVTARNR100::tBrenKBUSRoutableRegistrar", kRegistrarFlagsKBUSOrPXI);
constexpr tPhysicalChannelDescriptor kChannelsBrenPXI =
    registrar("nQVTARNR100::tBrenPXIRoutableRegistrar", kRegistrarFlagsKBUSOrPXI);
constexpr tPhysicalChannelDescriptor kChannelsKeswinPXI =
    registrar("nQVTARNR100::tKeswinPXIRoutableRegistrar", kRegistrarFlagsKBUSOrPXI);
constexpr tPhysicalChannelDescriptor kChannelsKeswinUSBKBUS =
    registrar("nQVTARNR100::tKeswinUSB_KBUSRoutableRegistrar", kRegistrarFlagsKBUSOrPXI);
constexpr tPhysicalChannelDescriptor kChannelsKeswinKBUS =
    registrar("nQVTARNR100::tKeswinKBUSRoutableRegistrar", kRegistrarFlagsKBUSOrPXI);
constexpr tPhysicalChannelDescriptor kChannelsTovanPXI =
    registrar("nQVTARNR100::tTovanPXIRoutableRegistrar", kRegistrarFlagsKBUSOrPXI);
constexpr tPhysicalChannelDescriptor kChannelsDunmarSinglePFIKBUS =
    registrar("nQVTARNR100::tDunmarSinglePFIPortKBUSRoutableRegistrar", kRegistrarFlagsKBUSOrPXI);
constexpr tPhysicalChannelDescriptor kChannelsDunmarSinglePFIPXI =
    registrar("nQVTARNR100::tDunmarSinglePFIPortPXIRoutableRegistrar", kRegistrarFlagsKBUSOrPXI);
constexpr tPhysicalChannelDescriptor kChannelsDunmarTwoPFIPXI =
    registrar("nQVTARNR100::tDunmarTwoPFIPortPXIRoutableRegistrar", kRegistrarFlagsKBUSOrPXI);

// ---- the student device's own blocks --------------------------------------------------

constexpr tInterval kDMM2V = symmetric(2, 0, 1);
constexpr tInterval kDMM20V = symmetric(20, 0, 1);
constexpr tInterval kDMM60V = symmetric(60, 0, 1);
constexpr tInterval kDMM200mV = symmetric(200, -3, 1);
constexpr tInterval kDMM2U3 = symmetric(2, 0, 3);
constexpr tInterval kDMM20U3 = symmetric(20, 0, 3);
constexpr tInterval kDMM200mU3 = symmetric(200, -3, 3);
constexpr tInterval kDMM20mU2 = symmetric(20, -3, 2);
constexpr tInterval kDMM200mU2 = symmetric(200, -3, 2);
constexpr tInterval kDMM1U2 = symmetric(1, 0, 2);
constexpr tInterval kDMM20mU4 = symmetric(20, -3, 4);
constexpr tInterval kDMM200mU4 = symmetric(200, -3, 4);
constexpr tInterval kDMM1U4 = symmetric(1, 0, 4);
constexpr tInterval kDMM200U5 = fromZero(200, 0, 5);
constexpr tInterval kDMM2kU5 = fromZero(2, 3, 5);
constexpr tInterval kDMM20kU5 = fromZero(20, 3, 5);
constexpr tInterval kDMM200kU5 = fromZero(200, 3, 5);
constexpr tInterval kDMM2MU5 = fromZero(2, 6, 5);
constexpr tInterval kDMM20MU5 = fromZero(20, 6, 5);
// The resistance ranges and the excited 2 V range are measured with 1 mA.
constexpr tDMMExcitation kDMMExcitation = {known(tPhysicalValue{1, -3, 2})};

constexpr tDMMRangeEntry kDMMRanges[] = {{&kDMM2V, nullptr, 0},
                                         {&kDMM20V, nullptr, 1},
                                         {&kDMM60V, nullptr, 2},
                                         {&kDMM200mV, nullptr, 3},
                                         {&kDMM2U3, nullptr, 4},
                                         {&kDMM20U3, nullptr, 5},
                                         {&kDMM200mU3, nullptr, 7},
                                         {&kDMM20mU2, nullptr, 8},
                                         {&kDMM200mU2, nullptr, 9},
                                         {&kDMM1U2, nullptr, 10},
                                         {&kDMM20mU4, nullptr, 11},
                                         {&kDMM200mU4, nullptr, 12},
                                         {&kDMM1U4, nullptr, 13},
                                         {&kDMM200U5, &kDMMExcitation, 14},
                                         {&kDMM2kU5, &kDMMExcitation, 15},
                                         {&kDMM20kU5, &kDMMExcitation, 16},
                                         {&kDMM200kU5, &kDMMExcitation, 17},
                                         {&kDMM2MU5, &kDMMExcitation, 18},
                                         {&kDMM20MU5, &kDMMExcitation, 19},
                                         {&kDMM2V, &kDMMExcitation, 20},
                                         {&kDMM200U5, nullptr, 21},
                                         {nullptr, nullptr, 0}};
constexpr tDMMRangeTable kDMMRangeTable = {kDMMRanges};
constexpr tDMMCaps kDMMCaps = {known(24u), &kDMMRangeTable};

constexpr uint8_t kLumoAudioInputFlag = 1;
constexpr tStudentDeviceBlock kStudentDeviceBlock = {1, &kLumoAudioInputFlag};

// ---- the records -----------------------------------------------------------------------

struct tBlocks {
  tKORACaps* kora;
  const tAICaps* ai;
  const tAOCaps* ao;
  const tDigitalCaps* digital;
  const tEEPROMDescriptor* eeprom;
  const tCalibrationDescriptor* calibration;
  const tPhysicalChannelDescriptor* channels;
  const tLimitsBlock* limits;
  const tAuxiliaryBlock* auxiliary;
  const tImageDescriptor* image;
  const tTimebaseCaps* timebase;
  tBusDescriptor* bus;
};

constexpr tProductDescriptorRecord product(const char* model, uint32_t id, const char (&board)[5], uint8_t listed,
                                           uint32_t kind, const char* help, const tBlocks& b) {
  const bool lumo = id == 0x755B;
  return {model,
          id,
          tTag("kora"),
          tTag(" trn"),
          tTag(board),
          1,
          listed,
          kind,
          1,
          help,
          b.kora,
          b.ai,
          b.ao,
          b.digital,
          b.eeprom,
          b.calibration,
          b.channels,
          nullptr,
          b.limits,
          b.auxiliary,
          b.image,
          lumo ? &kExtraCapsLumo : &kExtraCaps,
          lumo ? &kDMMCaps : nullptr,
          lumo ? &kStudentDeviceBlock : nullptr,
          nullptr,
          b.timebase,
          1,
          b.bus};
}

// Shorthands of the three bus kinds.
constexpr tBusDescriptor* USB = &gBusUSB;
constexpr tBusDescriptor* PCIe = &gBusPCIe;
constexpr tBusDescriptor* PXIe = &gBusPXIe;
constexpr tTimebaseCaps const* TB = &kTimebaseRatesLow;

// Bren boards, Keswin boards and USB devices share most of their blocks.
constexpr tBlocks brenPCIe(const tAICaps* a, const tAOCaps* o, const tCalibrationDescriptor* c) {
  return {&gKORAPCIe, a,  o,   &kDigitalBoards, &kEEPROMBren, c, &kChannelsBrenKBUS, &kLimitsBoards, nullptr,
          nullptr,    TB, PCIe};
}
constexpr tBlocks brenPXIe(const tAICaps* a, const tAOCaps* o, const tCalibrationDescriptor* c,
                           const tTimebaseCaps* t) {
  return {&gKORAPXIe, a, o,   &kDigitalBoards, &kEEPROMBren, c, &kChannelsBrenPXI, &kLimitsBoards, nullptr,
          nullptr,    t, PXIe};
}
constexpr tBlocks keswinPXIe(const tAICaps* a, const tAOCaps* o, const tCalibrationDescriptor* c) {
  return {&gKORAPXIe,
          a,
          o,
          &kDigitalBoards,
          &kEEPROMKindNotGiven,
          c,
          &kChannelsKeswinPXI,
          &kLimitsBoards,
          nullptr,
          nullptr,
          &kTimebaseRatesAll,
          PXIe};
}
constexpr tBlocks brenUSB(const tAICaps* a, const tAOCaps* o, const tPhysicalChannelDescriptor* ch) {
  return {&gKORAUSB, a, o, &kDigitalUSB, &kEEPROMBren, &kCalBren, ch, &kLimitsUSB, &kAuxBrenUSB, nullptr, TB, USB};
}
constexpr tBlocks keswinUSB(const tAICaps* a, const tPhysicalChannelDescriptor* ch, const tImageDescriptor* i) {
  return {&gKORAUSB,      a, &kAOUSB2, &kDigitalUSB, &kEEPROMKindNotGiven, &kCalKeswin, ch, &kLimitsUSB,
          &kAuxKeswinUSB, i, TB,       USB};
}
constexpr tBlocks marlotUSB(const tPhysicalChannelDescriptor* ch) {
  return {&gKORAUSB,      ai(19),        &kAOUSB2, &kDigitalUSB, &kEEPROMKindNotGiven, &kCalMarlot, ch, &kLimitsUSB,
          &kAuxKeswinUSB, &kImageMarlot, TB,       USB};
}

constexpr const tPhysicalChannelDescriptor* BNK = &kChannelsBrenNoKBUS;
constexpr const tPhysicalChannelDescriptor* BK = &kChannelsBrenKBUS;
constexpr const tPhysicalChannelDescriptor* KNK = &kChannelsKeswinUSBNoKBUS;
constexpr const tPhysicalChannelDescriptor* KK = &kChannelsKeswinUSBKBUS;

}  // namespace

constinit const tProductDescriptorRecord kProductRecords[kProductCount] = {
    // 0: the student device
    product("lumo", 0x755B, "bren", 1, 23, "Device_Pinouts::lumo_pinout.html",
            {&gKORALumo, ai(0), &kAOLumo, &kDigitalLumo, &kEEPROMLumo, &kCalLumo, &kChannelsLumo, nullptr, &kAuxLumo,
             nullptr, &kTimebaseLumo, USB}),
    // 1-14: PCI Express boards
    product("PCIe-K101", 0x7425C4C4, "bren", 1, 25, "Device_Pinouts::K101_Pinout.html",
            brenPCIe(ai(1), nullptr, &kCalBren)),
    product("PCIe-K102", 0x7427C4C4, "bren", 1, 25, "Device_Pinouts::K102_Pinout.html",
            brenPCIe(ai(1), &kAOBoard2, &kCalBren2)),
    product("PCIe-K103", 0x7429C4C4, "bren", 1, 25, "Device_Pinouts::K103_Pinout.html",
            brenPCIe(ai(1), &kAOBoard4, &kCalBren)),
    product("PCIe-K104", 0x742BC4C4, "bren", 1, 25, "Device_Pinouts::K104_Pinout.html",
            brenPCIe(ai(2), &kAOBoard2, &kCalBren2)),
    product("PCIe-K105", 0x742DC4C4, "bren", 1, 25, "Device_Pinouts::K105_Pinout.html",
            brenPCIe(ai(2), &kAOBoard4, &kCalBren)),
    product("PCIe-K107", 0x79A7C4C4, "mrlt", 1, 25, "Device_Pinouts::K107_Pinout.html",
            {&gKORAPCIe, ai(3), &kAOBoard2, &kDigitalBoards, &kEEPROMKindNotGiven, &kCalMarlot2, &kChannelsKeswinKBUS,
             &kLimitsBoards, nullptr, nullptr, TB, PCIe}),
    product("PCIe-K109", 0x79A8C4C4, "mrlt", 0, 25, "Device_Pinouts::K109_Pinout.html",
            {&gKORAPCIe, ai(3), &kAOBoard2, &kDigitalBoards, &kEEPROMKindNotGiven, &kCalMarlot2, &kChannelsKeswinKBUS,
             &kLimitsBoards, nullptr, nullptr, TB, PCIe}),
    product("PCIe-K110", 0x742FC4C4, "bren", 1, 25, "Device_Pinouts::K110_Pinout.html",
            brenPCIe(ai(4), &kAOBoard2, &kCalBren2)),
    product("PCIe-K111", 0x7431C4C4, "bren", 1, 25, "Device_Pinouts::K111_Pinout.html",
            brenPCIe(ai(4), &kAOBoard4, &kCalBren)),
    product("PCIe-K115", 0x7433C4C4, "bren", 1, 25, "Device_Pinouts::K115_Pinout.html",
            brenPCIe(ai(5), &kAOBoard2, &kCalBren2)),
    product("PCIe-K116", 0x7435C4C4, "bren", 1, 25, "Device_Pinouts::K116_Pinout.html",
            brenPCIe(ai(5), &kAOBoard4, &kCalBren)),
    product("PCIe-K120", 0x799AC4C4, "kswn", 1, 25, "Device_Pinouts::K120_Pinout.html",
            {&gKORAPCIe, ai(6), &kAOBoard2, &kDigitalBoards, &kEEPROMKindNotGiven, &kCalKeswin2, &kChannelsKeswinKBUS,
             &kLimitsBoards, nullptr, nullptr, &kTimebaseRatesLow, PCIe}),
    product("PCIe-K122", 0x7999C4C4, "kswn", 1, 25, "Device_Pinouts::K122_Pinout.html",
            {&gKORAPCIe, ai(6), &kAOBoard2, &kDigitalBoards, &kEEPROMKindNotGiven, &kCalKeswin2, &kChannelsKeswinKBUS,
             &kLimitsBoards, nullptr, nullptr, &kTimebaseRatesLow, PCIe}),
    product("PCIe-K126", 0x7988C4C4, "dnmr", 1, 5, "Device_Pinouts::K126_Pinout.html",
            {&gKORAPCIeK126, ai(7), &kAODunmar32, &kDigitalBoards, &kEEPROMDunmar, &kCalDunmar,
             &kChannelsDunmarSinglePFIKBUS, &kLimitsBoards, nullptr, &kImageFirmwareDunmar, &kTimebaseRatesAll, PCIe}),
    // 15-35: PXI Express modules
    product("PXIe-K103", 0x7428C4C4, "bren", 0, 25, "Device_Pinouts::K103_Pinout.html",
            brenPXIe(ai(8), &kAOBoard4, &kCalBren, &kTimebaseRatesAll)),
    product("PXIe-K104", 0x742AC4C4, "bren", 1, 25, "Device_Pinouts::K104_Pinout.html",
            brenPXIe(ai(9), &kAOBoard2, &kCalBren2, &kTimebaseRatesAll)),
    product("PXIe-K105", 0x742CC4C4, "bren", 0, 25, "Device_Pinouts::K105_Pinout.html",
            brenPXIe(ai(9), &kAOBoard4, &kCalBren, &kTimebaseRatesAll)),
    product("PXIe-K106", 0x77A5C4C4, "bren", 1, 25, "Device_Pinouts::K106_Pinout.html",
            brenPXIe(ai(10), &kAOBoard2, &kCalBren2, &kTimebaseRatesAll)),
    product("PXIe-K108", 0x7623C4C4, "kswn", 0, 25, "Device_Pinouts::K108_Pinout.html",
            keswinPXIe(ai(11), &kAOBoard4, &kCalKeswin)),
    product("PXIe-K109", 0x763DC4C4, "mrlt", 1, 25, "Device_Pinouts::K109_Pinout.html",
            {&gKORAPXIe, ai(12), &kAOBoard2, &kDigitalBoards, &kEEPROMKindNotGiven, &kCalMarlot2, &kChannelsKeswinPXI,
             &kLimitsBoards, nullptr, nullptr, &kTimebaseRatesAll, PXIe}),
    product("PXIe-K112", 0x77A6C4C4, "bren", 1, 25, "Device_Pinouts::K112_Pinout.html",
            brenPXIe(ai(25), &kAOBoard2, &kCalBren2, &kTimebaseRatesAll)),
    product("PXIe-K113", 0x7436C4C4, "kswn", 1, 25, "Device_Pinouts::K113_Pinout.html",
            keswinPXIe(ai(13), &kAOBoard2, &kCalKeswin2)),
    product("PXIe-K114", 0x7437C4C4, "kswn", 1, 25, "Device_Pinouts::K114_Pinout.html",
            keswinPXIe(ai(13), &kAOBoard4, &kCalKeswin)),
    product("PXIe-K115", 0x7432C4C4, "bren", 1, 25, "Device_Pinouts::K115_Pinout.html",
            brenPXIe(ai(26), &kAOBoard2, &kCalBren2, &kTimebaseRatesAll)),
    product("PXIe-K116", 0x7434C4C4, "bren", 1, 25, "Device_Pinouts::K116_Pinout.html",
            brenPXIe(ai(26), &kAOBoard4, &kCalBren, &kTimebaseRatesAll)),
    product("PXIe-K117", 0x77A7C4C4, "bren", 1, 25, "Device_Pinouts::K117_Pinout.html",
            brenPXIe(ai(26), &kAOBoard2, &kCalBren2, &kTimebaseRatesAll)),
    product("PXIe-K118", 0x7438C4C4, "kswn", 1, 25, "Device_Pinouts::K118_Pinout.html",
            keswinPXIe(ai(13), &kAOBoard2, &kCalKeswin2)),
    product("PXIe-K119", 0x7439C4C4, "kswn", 1, 25, "Device_Pinouts::K119_Pinout.html",
            keswinPXIe(ai(13), &kAOBoard4, &kCalKeswin)),
    product("PXIe-K121", 0x77A8C4C4, "bren", 1, 25, "Device_Pinouts::K121_Pinout.html",
            brenPXIe(ai(27), &kAOBoard2, &kCalBren2, &kTimebaseRatesAll)),
    product("PXIe-K122", 0x7882C4C4, "kswn", 1, 25, "Device_Pinouts::K122_Pinout.html",
            keswinPXIe(ai(13), &kAOBoard2, &kCalKeswin2)),
    product("PXIe-K123", 0x7883C4C4, "kswn", 1, 25, "Device_Pinouts::K123_Pinout.html",
            keswinPXIe(ai(14), &kAOBoard4, &kCalKeswin)),
    product("PXIe-K124", 0x799EC4C4, "tovn", 1, 25, "Device_Pinouts::K124_Pinout.html",
            {&gKORAPXIe, ai(15), &kAOBoard2, &kDigitalBoards, &kEEPROMTovan, &kCalTovan2, &kChannelsTovanPXI,
             &kLimitsBoards, nullptr, &kImageFirmwareTovan, &kTimebaseTovn, PXIe}),
    product("PXIe-K125", 0x799FC4C4, "tovn", 1, 25, "Device_Pinouts::K125_Pinout.html",
            {&gKORAPXIe, ai(16), &kAOBoard2, &kDigitalBoards, &kEEPROMTovan, &kCalTovan2, &kChannelsTovanPXI,
             &kLimitsBoards, nullptr, &kImageFirmwareTovan, &kTimebaseTovn, PXIe}),
    product("PXIe-K126", 0x77CAC4C4, "dnmr", 1, 5, "Device_Pinouts::K126_Pinout.html",
            {&gKORAPXIeK126, ai(7), &kAODunmar32, &kDigitalBoards, &kEEPROMDunmar, &kCalDunmar,
             &kChannelsDunmarSinglePFIPXI, &kLimitsBoards, nullptr, &kImageFirmwareDunmar, &kTimebaseRatesAll, PXIe}),
    product("PXIe-K127", 0x77CBC4C4, "dnmr", 1, 5, "Device_Pinouts::K127_Pinout.html",
            {&gKORAPXIeK127, ai(7), &kAODunmar64, &kDigitalBoards, &kEEPROMDunmar, &kCalDunmar64,
             &kChannelsDunmarTwoPFIPXI, &kLimitsBoards, nullptr, &kImageFirmwareDunmar, &kTimebaseRatesAll, PXIe}),
    // 36: the simulated device
    product("QV Simulated DAQ Device", 0x7870, "kswn", 1, 25, "",
            {&gKORAUSB, &kAISimulated, &kAOSimulated, &kDigitalSimulated, &kEEPROMKindNotGiven, &kCalSimulated,
             &kChannelsSimulated, &kLimitsSimulated, &kAuxKeswinUSB, &kImageSimulated, TB, &gBusSimulated}),
    // 37-79: USB devices
    product("USB-K104 (BNC)", 0x75DA, "bren", 1, 25, "Device_Pinouts::K104USB_BNC_Pinout.html",
            brenUSB(ai(18), &kAOUSB2, BNK)),
    product("USB-K104 (OEM)", 0x7599, "bren", 0, 25, "Device_Pinouts::none.html", brenUSB(ai(18), &kAOUSB2, BNK)),
    product("USB-K104", 0x74F8, "bren", 1, 25, "Device_Pinouts::K104USBPinout.html", brenUSB(ai(18), &kAOUSB2, BNK)),
    product("USB-K105 (BNC)", 0x75DB, "bren", 1, 25, "Device_Pinouts::K105USB_BNC_Pinout.html",
            brenUSB(ai(18), &kAOUSB4, BNK)),
    product("USB-K105 (OEM)", 0x759A, "bren", 0, 25, "Device_Pinouts::none.html", brenUSB(ai(18), &kAOUSB4, BNK)),
    product("USB-K105", 0x74F7, "bren", 1, 25, "Device_Pinouts::K105USBPinout.html", brenUSB(ai(18), &kAOUSB4, BNK)),
    product("USB-K105 (KBUS) (OEM)", 0x75E0, "bren", 0, 25, "Device_Pinouts::none.html", brenUSB(ai(18), &kAOUSB4, BK)),
    product("USB-K105 (KBUS)", 0x74F9, "bren", 0, 25, "Device_Pinouts::K105USBPinout.html",
            brenUSB(ai(18), &kAOUSB4, BK)),
    product("USB-K107 (BNC)", 0x7A08, "mrlt", 1, 25, "Device_Pinouts::K107USB_BNC_Pinout.html", marlotUSB(KNK)),
    product("USB-K107", 0x7625, "mrlt", 1, 25, "Device_Pinouts::K107USBPinout.html", marlotUSB(KNK)),
    product("USB-K109", 0x79F7, "mrlt", 1, 25, "Device_Pinouts::K109USBPinout.html", marlotUSB(KNK)),
    product("USB-K110", 0x74FA, "bren", 1, 25, "Device_Pinouts::K110USBPinout.html", brenUSB(ai(20), &kAOUSB2, BNK)),
    product("USB-K111", 0x74FB, "bren", 1, 25, "Device_Pinouts::K111USBPinout.html", brenUSB(ai(20), &kAOUSB4, BNK)),
    product("USB-K111 (KBUS)", 0x74FC, "bren", 0, 25, "Device_Pinouts::K111USBPinout.html",
            brenUSB(ai(20), &kAOUSB4, BK)),
    product("USB-K113 (128 MS)", 0x7565, "kswn", 0, 25, "Device_Pinouts::K113USBPinout.html",
            keswinUSB(ai(21), KNK, &kImage128MS)),
    product("USB-K113 (128 MS) (KBUS)", 0x7566, "kswn", 0, 25, "Device_Pinouts::K113USBPinout.html",
            keswinUSB(ai(21), KK, &kImage128MS)),
    product("USB-K113 (32 MS) (BNC)", 0x75DE, "kswn", 1, 25, "Device_Pinouts::K113USB_BNC_Pinout.html",
            keswinUSB(ai(22), KNK, &kImage32MS)),
    product("USB-K113 (32 MS) (OEM)", 0x759F, "kswn", 0, 25, "Device_Pinouts::none.html",
            keswinUSB(ai(22), KNK, &kImage32MS)),
    product("USB-K113 (32 MS)", 0x7561, "kswn", 1, 25, "Device_Pinouts::K113USBPinout.html",
            keswinUSB(ai(22), KNK, &kImage32MS)),
    product("USB-K113 (32 MS) (KBUS) (OEM)", 0x75E1, "kswn", 0, 25, "Device_Pinouts::none.html",
            keswinUSB(ai(22), KK, &kImage32MS)),
    product("USB-K113 (32 MS) (KBUS)", 0x7562, "kswn", 0, 25, "Device_Pinouts::K113USBPinout.html",
            keswinUSB(ai(22), KK, &kImage32MS)),
    product("USB-K113 (64 MS)", 0x7563, "kswn", 1, 25, "Device_Pinouts::K113USBPinout.html",
            keswinUSB(ai(23), KNK, &kImage64MS)),
    product("USB-K113 (64 MS) (KBUS)", 0x7564, "kswn", 0, 25, "Device_Pinouts::K113USBPinout.html",
            keswinUSB(ai(23), KK, &kImage64MS)),
    product("USB-K115 (BNC)", 0x75DC, "bren", 1, 25, "Device_Pinouts::K115USB_BNC_Pinout.html",
            brenUSB(ai(20), &kAOUSB2, BNK)),
    product("USB-K115 (Mass Termination)", 0x759D, "bren", 1, 25, "Device_Pinouts::K115USBmasstermPinout.html",
            brenUSB(ai(20), &kAOUSB2, BNK)),
    product("USB-K115 (OEM)", 0x759B, "bren", 0, 25, "Device_Pinouts::none.html", brenUSB(ai(20), &kAOUSB2, BNK)),
    product("USB-K115", 0x74FD, "bren", 1, 25, "Device_Pinouts::K115USBPinout.html", brenUSB(ai(20), &kAOUSB2, BNK)),
    product("USB-K116 (BNC)", 0x75DD, "bren", 1, 25, "Device_Pinouts::K116USB_BNC_Pinout.html",
            brenUSB(ai(24), &kAOUSB4, BNK)),
    product("USB-K116 (Mass Termination)", 0x759E, "bren", 1, 25, "Device_Pinouts::K116USBmasstermPinout.html",
            brenUSB(ai(24), &kAOUSB4, BNK)),
    product("USB-K116 (OEM)", 0x759C, "bren", 0, 25, "Device_Pinouts::none.html", brenUSB(ai(24), &kAOUSB4, BNK)),
    product("USB-K116", 0x74FE, "bren", 1, 25, "Device_Pinouts::K116USBPinout.html", brenUSB(ai(24), &kAOUSB4, BNK)),
    product("USB-K116 (KBUS) (MT)", 0x75E2, "bren", 0, 25, "Device_Pinouts::K116USBmasstermPinout.html",
            brenUSB(ai(24), &kAOUSB4, BK)),
    product("USB-K116 (KBUS)", 0x74FF, "bren", 0, 25, "Device_Pinouts::K116USBPinout.html",
            brenUSB(ai(24), &kAOUSB4, BK)),
    product("USB-K118 (128 MS)", 0x756B, "kswn", 0, 25, "Device_Pinouts::K118USBPinout.html",
            keswinUSB(ai(21), KNK, &kImage128MS)),
    product("USB-K118 (128 MS) (KBUS)", 0x756C, "kswn", 0, 25, "Device_Pinouts::K118USBPinout.html",
            keswinUSB(ai(21), KK, &kImage128MS)),
    product("USB-K118 (32 MS)", 0x7567, "kswn", 1, 25, "Device_Pinouts::K118USBPinout.html",
            keswinUSB(ai(22), KNK, &kImage32MS)),
    product("USB-K118 (32 MS) (KBUS)", 0x7568, "kswn", 0, 25, "Device_Pinouts::K118USBPinout.html",
            keswinUSB(ai(22), KK, &kImage32MS)),
    product("USB-K118 (64 MS) (BNC)", 0x75DF, "kswn", 1, 25, "Device_Pinouts::K118USB_BNC_Pinout.html",
            keswinUSB(ai(23), KNK, &kImage64MS)),
    product("USB-K118 (64 MS) (Mass Termination)", 0x75A1, "kswn", 1, 25, "Device_Pinouts::K118USBmasstermPinout.html",
            keswinUSB(ai(23), KNK, &kImage64MS)),
    product("USB-K118 (64 MS) (OEM)", 0x75A0, "kswn", 0, 25, "Device_Pinouts::none.html",
            keswinUSB(ai(23), KNK, &kImage64MS)),
    product("USB-K118 (64 MS)", 0x7569, "kswn", 1, 25, "Device_Pinouts::K118USBPinout.html",
            keswinUSB(ai(23), KNK, &kImage64MS)),
    product("USB-K118 (64 MS) (KBUS) (MT)", 0x75E3, "kswn", 0, 25, "Device_Pinouts::K118USBmasstermPinout.html",
            keswinUSB(ai(23), KK, &kImage64MS)),
    product("USB-K118 (64 MS) (KBUS)", 0x756A, "kswn", 0, 25, "Device_Pinouts::K118USBPinout.html",
            keswinUSB(ai(23), KK, &kImage64MS)),
};

constinit const tProductDescriptorRecord* const kProductTable[kProductCount] = {
#define QV_ROW(n) &kProductRecords[n]
    QV_ROW(0),  QV_ROW(1),  QV_ROW(2),  QV_ROW(3),  QV_ROW(4),  QV_ROW(5),  QV_ROW(6),  QV_ROW(7),  QV_ROW(8),
    QV_ROW(9),  QV_ROW(10), QV_ROW(11), QV_ROW(12), QV_ROW(13), QV_ROW(14), QV_ROW(15), QV_ROW(16), QV_ROW(17),
    QV_ROW(18), QV_ROW(19), QV_ROW(20), QV_ROW(21), QV_ROW(22), QV_ROW(23), QV_ROW(24), QV_ROW(25), QV_ROW(26),
    QV_ROW(27), QV_ROW(28), QV_ROW(29), QV_ROW(30), QV_ROW(31), QV_ROW(32), QV_ROW(33), QV_ROW(34), QV_ROW(35),
    QV_ROW(36), QV_ROW(37), QV_ROW(38), QV_ROW(39), QV_ROW(40), QV_ROW(41), QV_ROW(42), QV_ROW(43), QV_ROW(44),
    QV_ROW(45), QV_ROW(46), QV_ROW(47), QV_ROW(48), QV_ROW(49), QV_ROW(50), QV_ROW(51), QV_ROW(52), QV_ROW(53),
    QV_ROW(54), QV_ROW(55), QV_ROW(56), QV_ROW(57), QV_ROW(58), QV_ROW(59), QV_ROW(60), QV_ROW(61), QV_ROW(62),
    QV_ROW(63), QV_ROW(64), QV_ROW(65), QV_ROW(66), QV_ROW(67), QV_ROW(68), QV_ROW(69), QV_ROW(70), QV_ROW(71),
    QV_ROW(72), QV_ROW(73), QV_ROW(74), QV_ROW(75), QV_ROW(76), QV_ROW(77), QV_ROW(78), QV_ROW(79),
#undef QV_ROW
};

}  // namespace nQVTARNRLP100
