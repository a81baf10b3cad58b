// The calibration fit, and one range calibration on the simulated board
// under the virtual clock (so the settling waits cost no wall time).
#include <benchmark/benchmark.h>
#include "module/runtime/constants/frameworkValues.h"

#include <cmath>

#include "module/calibration/tAICalibrationTaskManager.h"
#include "module/calibration/tZCalSWCalibrationLib.h"
#include "platform/joltu/runtimes.h"
#include "platform/kevau/timers.h"
#include "platform/vts/vtsStore.h"
#include "sim/devices/tSimAnalogModel.h"
#include "sim/driver/simDriverDevice.h"
#include "sim/store/simStore.h"

namespace {

using nQVTARNR100::kFitPointCount;

// Fits a cubic to points that lie on a known cubic, with the input prepared outside the timed
// loop. Every pass solves the same problem, so the time does not depend on changing data.
void fitPolynomialOver29Points(benchmark::State& state) {
  double x[kFitPointCount];
  double y[kFitPointCount];
  for (uint32_t i = 0; i < kFitPointCount; ++i) {
    // The points are evenly spaced and not symmetric about zero: with 29 of them, x runs from
    // -30000 to -30000 + 28 * 2100 = 28800.
    x[i] = -30000.0 + i * 2100.0;
    // This is 3 + 1.001x + 2e-8x^2 + 1e-13x^3 in nested form. At x = -30000 the factor in brackets
    // is 1.00049, so y is about -30011.7.
    y[i] = 3.0 + x[i] * (1.001 + x[i] * (2e-8 + x[i] * 1e-13));
  }
  // A polynomial of degree 3 has four coefficients, so this size has to grow with the degree
  // passed below.
  double coefficients[4];
  for (auto _ : state) {
    nQVTRAX100::tStatus2 status;
    nQVTARNR100::fitPolynomial(x, y, coefficients, 3, status);
    benchmark::DoNotOptimize(coefficients);
  }
}
BENCHMARK(fitPolynomialOver29Points);

// Builds an AI channel record from a name and its two inputs. The empty braces zero the fields
// that are not assigned here.
nQVTARNRLP100::tAIChannelRecord channel(const char16_t* name, uint32_t positive, uint32_t negative) {
  nQVTARNRLP100::tAIChannelRecord r{};
  r.kind = nQVTARNRLP100::kChannelKindAI;
  r.name = name;
  r.channelNumber = positive;
  r.negativeInput = negative;
  return r;
}

// Prepares a private product record, a simulated device and the managers outside the loop, so only
// the range calibration itself is timed. The record, descriptors and lists are handed on by
// address and therefore have to stay in this function's scope.
void rangeCalibrationOnTheSimulatedBoard(benchmark::State& state) {
  constexpr uint32_t kBoard = 0x7427C4C4;
  const uint8_t bytes[16] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 9, 10, 11, 12, 13, 14, 15, 16};
  const nQVHUXO100::tGUID guid = nQVHUXO100::tGUID::fromBytes(bytes);
  nQVBRISK000::tStatus s;
  nQVTARNRLP100::tProductDescriptorRecord record =
      *nQVTARNRLP100::findCapsByProductID(kBoard, nQVBRISK000::tStatusRef::forRecord(s));
  static const nQVTARNRLP100::tInterval kTen{{-10, 0, 1}, {10, 0, 1}};
  static const nQVTARNRLP100::tCalibrationBounds kBounds{0.415, 0.0, -0.415, 0.0004578, 0.0003082, 0.0001526};
  // The list carries no length; the entry with two null pointers ends it.
  static const nQVTARNRLP100::tAIRangeLimitEntry kEntries[] = {{&kTen, &kBounds}, {nullptr, nullptr}};
  static const nQVTARNRLP100::tCalibrationLimits kLimits{kEntries, 3, 1, nullptr, 1};
  nQVTARNRLP100::tCalibrationDescriptor calibration = *record.calibrationDescriptor;
  calibration.calibrationLimits = nQVTARNRLP100::known<const nQVTARNRLP100::tCalibrationLimits*>(&kLimits);
  const nQVTARNRLP100::tAIChannelRecord internal[3] = {channel(u"_calref_vs_calSrcHi", 261, 274),
                                                       channel(u"_aignd_vs_calSrcHi", 257, 274),
                                                       channel(u"_aignd_vs_aignd", 257, 257)};
  // The fourth slot is the null that ends the list, so a further channel needs a larger array as
  // well.
  const nQVTARNRLP100::tAIChannelRecord* internalList[4] = {&internal[0], &internal[1], &internal[2], nullptr};
  nQVTARNRLP100::tPhysicalChannelDescriptor channels = *record.physicalChannelDescriptor;
  channels.internalCalibrationChannels = internalList;
  record.calibrationDescriptor = &calibration;
  record.physicalChannelDescriptor = &channels;

  nQVSIM000::tSimDeviceRecord seeded;
  seeded.guid = guid;
  seeded.productNumber = kBoard;
  seeded.simulated = 0;
  (void)nQVSIM000::seedDevice(seeded);
  nQVSIM000::tSimDriverDeviceModel model;
  model.guid = guid;
  model.productNumber = kBoard;
  nQVSIM000::tSimDriverDevice& device = nQVSIM000::addSimDriverDevice(model);
  nQVSIM000::tSimAnalogModel analog(u"Dev1", &device);
  // Gives the simulated board an error on the 10 V range, so the calibration measures something
  // other than an ideal converter.
  analog.setRangeError(10.0, {0.01, 0.02, 0.0});
  nQVKEVA100::tVirtualClock clock(nQVKEVA100::kTimeUnitMicrosecond);
  // The scope is declared after the clock, so it ends before the clock is destroyed. It stays
  // active through the whole function, including the teardown below.
  nQVKEVA100::tVirtualClockScope scope(clock);

  nQVTRAX100::tStatus2 status;
  nQVTARNR100::tMFXEEPROMRuntimeManager storage;
  nQVOBLA100::tDriverProxy proxy(guid);
  storage.initialize(&proxy, status);
  storage.open(status);
  // The storage is initialized, opened and pointed at its area before the library receives it.
  storage.selectArea(14693, status);
  nQVTARNR100::tCalPWMRuntimeManager pwm(guid, nQVSTL100::tString(), &record, status);
  nQVTARNR100::tAICalibrationTaskManager task(guid, nQVSTL100::tString(), &record, status);
  task.setSampleSize(2, status);
  nQVTARNR100::tZCalSWCalibrationLib lib;
  lib.initialize(&storage, &task, nullptr, &pwm, &record, status);
  // These are set after initialize, so nothing it assigns can replace them.
  lib.aiSamplePeriod = 211;
  lib.pwmTimebaseFrequency = 50000000;
  lib.pwmSettlingTime = 30000.0;
  double x[kFitPointCount];
  // Spreads the points over the full 16-bit code span: i = 0 gives -32768, i = 14 gives 0 and i =
  // 28 gives 32768. The divisor is the number of intervals, one less than the 29 points.
  for (uint32_t i = 0; i < kFitPointCount; ++i) x[i] = -32768.0 + i * (65536.0 / 28.0);
  const double* tables[1] = {x};
  // One row is calibrated, so the row list and the table list each have one entry. The same table
  // is passed for both table arguments.
  const uint32_t rows[1] = {0};
  for (auto _ : state) {
    lib.calibrateRangeFromReference(5.0, 8500.0, 50.0, {1600, 1600, 1600}, {rows, 1}, tables, tables, nullptr, status);
  }
  // One status runs through the setup and all the passes and is checked here, outside the timed
  // loop.
  if (status.isFatal()) state.SkipWithError("the range calibration failed");
  // The task, the PWM and the storage are shut down while the simulated device still exists; only
  // then are the device, the stored objects and the runtime's state removed.
  task.destroyTask(status);
  pwm.shutdown(status);
  storage.shutdown(status);
  nQVSIM000::removeSimDriverDevices();
  nQVVTS000::vtsStoreForHost(nullptr).removeAll();
  nQVOBLA110::resetRuntimeStandIn();
}
BENCHMARK(rangeCalibrationOnTheSimulatedBoard)->Unit(benchmark::kMillisecond);

}  // namespace

#include "module/calibration/tZCalCalibrationManager.h"
#include "platform/vts/vtsLibrary.h"
#include "sim/runtimes/calibration/simEEPROMLayout.h"

namespace {

// Seeds the host's configuration with the board and a blob to refresh.
void seedWithBlob(const nQVHUXO100::tGUID& guid, uint32_t product) {
  nQVSIM000::tSimDeviceRecord seeded;
  seeded.guid = guid;
  seeded.productNumber = product;
  seeded.simulated = 0;
  seeded.calibrationBlob = std::vector<uint8_t>{1, 2, 3};
  (void)nQVSIM000::seedDevice(seeded);
}

// A whole self-calibration ladder of a Tovan board (eight rows, two AO
// channels) on the simulated device through the calibration manager, under
// the virtual clock: the wall time per calibration and the runtime
// commands one calibration sends.
void selfCalibrationLadderOnTheSimulatedBoard(benchmark::State& state) {
  namespace layout = nQVSIM000::nEEPROMLayout;
  constexpr uint32_t kTovan = 0x799EC4C4;
  const uint8_t bytes[16] = {0x31, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 9, 10, 11, 12, 13, 14, 15, 16};
  const nQVHUXO100::tGUID guid = nQVHUXO100::tGUID::fromBytes(bytes);
  nQVBRISK000::tStatus s;
  nQVTARNRLP100::tProductDescriptorRecord record =
      *nQVTARNRLP100::findCapsByProductID(kTovan, nQVBRISK000::tStatusRef::forRecord(s));
  // Limits in proportion to each range, and the internal channels the
  // ladder measures on (the product data lists neither).
  static const nQVTARNRLP100::tInterval kRanges[] = {
      {{-10, 0, 1}, {10, 0, 1}}, {{-5, 0, 1}, {5, 0, 1}}, {{-2, 0, 1}, {2, 0, 1}}, {{-1, 0, 1}, {1, 0, 1}}};
  // Scales all the limits with the range. For r = 10 this gives 0.415, 0, -0.415, 0.0004578,
  // 0.0003082 and 0.0001526, the same bounds the single-range benchmark above writes out.
  static const auto bounds = [](double r) {
    return nQVTARNRLP100::tCalibrationBounds{0.0415 * r,     0.0,           -0.0415 * r, 0.00004578 * r,
                                             0.00003082 * r, 0.00001526 * r};
  };
  static const nQVTARNRLP100::tCalibrationBounds kBounds[] = {bounds(10), bounds(5), bounds(2), bounds(1)};
  // Each range is paired with the bounds at the same index, so the two arrays must keep the same
  // order. The null pair ends the list.
  static const nQVTARNRLP100::tAIRangeLimitEntry kEntries[] = {{&kRanges[0], &kBounds[0]},
                                                               {&kRanges[1], &kBounds[1]},
                                                               {&kRanges[2], &kBounds[2]},
                                                               {&kRanges[3], &kBounds[3]},
                                                               {nullptr, nullptr}};
  static const nQVTARNRLP100::tCalibrationBounds kAO10{1000.0, 0.0, -1000.0, 4915.2, 3244.4, 1638.4};
  static const nQVTARNRLP100::tCalibrationBounds kAO5{1000.0, 0.0, -1000.0, 9830.4, 6553.6, 3276.8};
  // The AO list is ended by code -1 with null bounds, because 0 is a valid code here.
  static const nQVTARNRLP100::tAOCodeLimitEntry kAOEntries[] = {{0, &kAO10}, {1, &kAO5}, {-1, nullptr}};
  static const nQVTARNRLP100::tCalibrationLimits kLimits{kEntries, 3, 1, kAOEntries, 1};
  nQVTARNRLP100::tCalibrationDescriptor calibration = *record.calibrationDescriptor;
  calibration.calibrationLimits = nQVTARNRLP100::known<const nQVTARNRLP100::tCalibrationLimits*>(&kLimits);
  const nQVTARNRLP100::tAIChannelRecord internal[] = {
      channel(u"_calSrcHi_vs_aignd", 274, 257),  channel(u"_calSrcMid_vs_aignd", 273, 257),
      channel(u"_calSrcLo_vs_aignd", 272, 257),  channel(u"_calref_vs_aignd", 261, 257),
      channel(u"_aignd_vs_aignd", 257, 257),     channel(u"_aignd_vs_calSrcHi", 257, 274),
      channel(u"_calref_vs_calSrcHi", 261, 274), channel(u"_ao0_vs_aognd", 300, 256),
      channel(u"_ao1_vs_aognd", 301, 256)};
  // Ten slots for nine channels: the initializer sets all of them to null and the loop fills the
  // first nine, so the last one ends the list. A new channel needs a change to this size and to
  // the loop limit.
  const nQVTARNRLP100::tAIChannelRecord* internalList[10] = {};
  for (size_t i = 0; i < 9; ++i) internalList[i] = &internal[i];
  const nQVTARNRLP100::tAIChannelRecord sensor = channel(u"_boardTempSensor_vs_aignd", 266, 257);
  const nQVTARNRLP100::tAIChannelRecord* sensorList[2] = {&sensor, nullptr};
  // One converter per row: eight AI channels.
  static constexpr const char16_t* kAINames[8] = {u"ai0", u"ai1", u"ai2", u"ai3", u"ai4", u"ai5", u"ai6", u"ai7"};
  nQVTARNRLP100::tAIChannelRecord ai[8];
  const nQVTARNRLP100::tAIChannelRecord* aiList[9] = {};
  for (uint32_t i = 0; i < 8; ++i) {
    // The negative input lies eight above the positive one, so ai0 uses 0 and 8, and ai7 uses 7
    // and 15.
    ai[i] = channel(kAINames[i], i, i + 8);
    aiList[i] = &ai[i];
  }
  nQVTARNRLP100::tPhysicalChannelDescriptor channels = *record.physicalChannelDescriptor;
  channels.aiChannels = aiList;
  channels.internalCalibrationChannels = internalList;
  channels.internalSensorChannels = sensorList;
  record.calibrationDescriptor = &calibration;
  record.physicalChannelDescriptor = &channels;

  nQVVTS000::installConfigurationDatabase(u"C:\\Meridex\\");
  seedWithBlob(guid, kTovan);
  nQVSIM000::tSimDriverDeviceModel model;
  model.guid = guid;
  model.productNumber = kTovan;
  model.aiRows = 8;
  model.aoChannels = 2;
  nQVSIM000::tSimDriverDevice& device = nQVSIM000::addSimDriverDevice(model);
  const float reference = 5.0f;
  // Puts the reference voltage, as four float bytes, 12 bytes into the self-calibration area. The
  // 8 and 2 have to match the model's rows and AO channels, since the area's start is computed
  // from them. Copying the bytes avoids any alignment demand on the EEPROM buffer.
  std::memcpy(&device.eeprom()[layout::areaStart(nQVTARNR100::nValues::kEEPROMSelfCalibrationArea, 8, 2) + 12],
              &reference, 4);
  nQVSIM000::tSimAnalogModel analog(u"Dev1", &device);
  analog.setRangeError(10.0, {0.002, 0.003, 0.0});
  analog.setAOError(0, {0.01, 0.002});
  analog.setAOError(1, {0.01, 0.002});
  nQVKEVA100::tVirtualClock clock(nQVKEVA100::kTimeUnitMicrosecond);
  nQVKEVA100::tVirtualClockScope scope(clock);

  nQVTRAX100::tStatus2 status;
  size_t commands = 0;
  for (auto _ : state) {
    // Clearing the log on each pass keeps the count below to the commands of a single calibration.
    nQVOBLA110::clearRuntimeLog();
    // A new manager is built on each pass, so its construction, initialization and destruction are
    // part of the time.
    nQVTARNR100::tZCalCalibrationManager manager;
    nQVOBLA120::tDriverProxy proxy(guid);
    manager._initialize(guid, nQVSTL100::tString(), &record, &proxy, status);
    manager.selfCalibrate(status);
    // Read while the manager is still alive, so commands sent by its destructor are not counted.
    // Each pass overwrites the value, and the counter reports the last one.
    commands = nQVOBLA110::runtimeControls().size();
  }
  state.counters["runtime commands"] = static_cast<double>(commands);
  if (status.isFatal()) state.SkipWithError("the self-calibration failed");
  nQVSIM000::removeSimDriverDevices();
  nQVVTS000::vtsStoreForHost(nullptr).removeAll();
  nQVOBLA110::resetRuntimeStandIn();
}
// The fixed count of three keeps the library from repeating this long benchmark until it reaches
// its minimum time.
BENCHMARK(selfCalibrationLadderOnTheSimulatedBoard)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
