/*
 * Holds the table of channel-type and measurement-type pairs and turns indexes into usage codes or
 * terminal configurations. One index addresses the same entry in all the parallel arrays, so
 * findMeasurementTypeIndex can search two of them and connectorIndexToUsageCode can read a third.
 * Each lookup does nothing on a fatal status and otherwise reports a miss through the shared
 * helper.
 */
#include "module/expertbase/caps/tConnectorCaps.h"

#include "module/expertbase/caps/capsSourcePaths.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/status/setStatus.h"

namespace nQVTARNRLP100 {
namespace {

using nQVTARNR100::kStatusNoConnectorEntry;

// The lines the reports of this file carry.
constexpr uint32_t kLineMeasurementTypeNotFound = 458;
constexpr uint32_t kLineIndexOutsideTable = 92;

// The usage code is the channel-type prefix x 100000000 + the measurement type.
constexpr uint32_t usage(uint32_t prefix, uint32_t measurementType) { return prefix * 100000000u + measurementType; }

void report(nQVBRISK000::tStatusRef& status, uint32_t line) {
  status.setCodeWithLocation(kStatusNoConnectorEntry, nQVTARNR100::nQVKOALA_1_0::kComponent, kConnectorCapsPath, line);
}

}  // namespace

// Position ties the four lists together, so a new entry goes at the same place in each. A list
// that is too short still compiles, with its tail filled with zeros. Inserting in the middle
// shifts the indexes that usage lists refer to. The prefix does not follow the order of the
// channel types: 10131 goes with 14, 10132 with 15, 10151 with 12 and 10153 with 13.
const tConnectorCapsTable kConnectorCaps = {
    {10100, 10100, 10100, 10100, 10100, 10100, 10100, 10100, 10100, 10100, 10100, 10100, 10100, 10100,
     10100, 10100, 10100, 10100, 10100, 10100, 10102, 10102, 10131, 10131, 10131, 10131, 10131, 10131,
     10131, 10131, 10131, 10131, 10131, 10132, 10132, 10132, 10132, 10132, 10132, 10151, 10153},
    {10134, 10351, 10278, 10300, 10311, 10301, 10302, 10303, 10322, 10350, 10323, 10354, 10356, 14835,
     15899, 15895, 15902, 15905, 15908, 15966, 10134, 10322, 10125, 10179, 10256, 10359, 10289, 10267,
     15864, 15865, 15866, 10360, 10361, 10062, 10063, 10064, 10119, 10268, 10269, 10420, 10421},
    {usage(10, 10134), usage(10, 10351), usage(10, 10278), usage(10, 10300), usage(10, 10311), usage(10, 10301),
     usage(10, 10302), usage(10, 10303), usage(10, 10322), usage(10, 10350), usage(10, 10323), usage(10, 10354),
     usage(10, 10356), usage(10, 14835), usage(10, 15899), usage(10, 15895), usage(10, 15902), usage(10, 15905),
     usage(10, 15908), usage(10, 15966), usage(11, 10134), usage(11, 10322), usage(14, 10125), usage(14, 10179),
     usage(14, 10256), usage(14, 10359), usage(14, 10289), usage(14, 10267), usage(14, 15864), usage(14, 15865),
     usage(14, 15866), usage(14, 10360), usage(14, 10361), usage(15, 10062), usage(15, 10063), usage(15, 10064),
     usage(15, 10119), usage(15, 10268), usage(15, 10269), usage(12, 10420), usage(13, 10421)},
    {"AICurrent",
     "AICurrentACRMS",
     "AIResistance",
     "AIStrainStrainGage",
     "AITemperatureBuiltInSensor",
     "AITemperatureRTD",
     "AITemperatureThermistor",
     "AITemperatureThermocouple",
     "AIVoltage",
     "AIVoltageACRMS",
     "AIVoltageCustomWithExcitation",
     "AISoundPressureMicrophone",
     "AIAccelerationAccelerometerCurrentInput",
     "AIPositionEddyCurrentProxProbe",
     "AIForceBridge",
     "AIForceIEPESensor",
     "AIPressureBridge",
     "AITorqueBridge",
     "AIBridge",
     "AIVelocityIEPESensor",
     "AOCurrent",
     "AOVoltage",
     "CICountEdges",
     "CIFrequency",
     "CIPeriod",
     "CIPulseWidthDigital",
     "CIPulseWidthDigitalSemiPeriod",
     "CIPulseWidthDigitalTwoEdgeSeparation",
     "CIPulseFreq",
     "CIPulseTime",
     "CIPulseTicks",
     "CIPositionAngularEncoder",
     "CIPositionLinearEncoder",
     "COFrequencyShiftKeyingFrequency",
     "COFrequencyShiftKeyingTicks",
     "COFrequencyShiftKeyingTime",
     "COPulseFrequency",
     "COPulseTicks",
     "COPulseTime",
     "DI",
     "DO"},
};

const uint32_t kTerminalConfigurations[kTerminalConfigurationCount] = {10106, 12529, 10083, 10078};

uint32_t findMeasurementTypeIndex(uint32_t measurementType, nQVBRISK000::tStatusRef status) {
  if (status.isFatal()) return kConnectorCapsCount;
  for (uint32_t i = 0; i < kConnectorCapsCount; ++i) {
    // The channel type has to match too, because some measurement types occur twice: 10322 is at
    // index 8 for type 10100 and at index 21 for 10102, and this search gives 8. A type listed
    // only for other channels, such as 10125, counts as not found.
    if (kConnectorCaps.channelType[i] == static_cast<uint32_t>(nQVTARNR100::nValues::kChannelTypeAnalogInput) &&
        kConnectorCaps.measurementType[i] == measurementType) {
      return i;
    }
  }
  report(status, kLineMeasurementTypeNotFound);
  // The count is one past the last entry, so callers must test for it before using the result as
  // an index.
  return kConnectorCapsCount;
}

uint32_t connectorIndexToUsageCode(uint32_t index, nQVBRISK000::tStatusRef status) {
  if (status.isFatal()) return 0;
  if (index >= kConnectorCapsCount) {
    report(status, kLineIndexOutsideTable);
    return 0;
  }
  // Index 8 gives 1000010322 and index 21 gives 1100010322. No entry is 0, so 0 can only mean
  // failure.
  return kConnectorCaps.usageCode[index];
}

uint32_t terminalConfigurationIndexToValue(uint32_t index, nQVBRISK000::tStatusRef status) {
  if (status.isFatal()) return 0;
  // Both list markers, 4 and 5, fail this test, so a caller that passes one on gets an error
  // instead of a skipped or ended list.
  if (index >= kTerminalConfigurationCount) {
    report(status, kLineIndexOutsideTable);
    return 0;
  }
  return kTerminalConfigurations[index];
}

}  // namespace nQVTARNRLP100
