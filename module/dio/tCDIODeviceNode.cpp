/*
 * Holds what one clocked digital task's parts share through the device node, and builds its filter
 * line lists. Construction reserves room in both lists, addFilterLine turns a line's attributes
 * into an input or a trigger specification by subdevice, and resetTaskValues puts the task's own
 * values back while leaving the lists alone.
 */
#include "module/dio/tCDIODeviceNode.h"

#include "module/dio/dioStatus.h"
#include "module/dio/sourcePaths.h"

namespace nQVTARNX100 {

using nQVTARNR100::nQVKOALA_1_0::setStatus;

namespace {

constexpr size_t kInputFilterRoom = 32;
constexpr size_t kTriggerFilterRoom = 16;

// Appends with the doubling growth the filter lists use.
template <class T>
bool appendDoubling(nQVSTL100::tVector<T>& list, const T& value) {
  // A full list of 32 grows to 64. The empty case needs its own 1, because doubling 0 would give
  // no room.
  if (list.size() == list.capacity() && !list.reserve(list.empty() ? 1 : list.size() * 2)) return false;
  return list.push_back(value);
}

}  // namespace

QV_DEFINE_EXTENSION(tCDIODeviceNode, nQVWIXO100::tDeviceNode);

tCDIODeviceNode::tCDIODeviceNode(nQVTRAX100::tStatus2& status) noexcept : nQVWIXO100::tDeviceNode(status) {
  if (!inputFilterLines.reserve(kInputFilterRoom) || !triggerFilterLines.reserve(kTriggerFilterRoom)) {
    setStatus(status, kStatusMemoryFull, kCDIOLineTreePath, __LINE__);
  }
}

tCDIODeviceNode::~tCDIODeviceNode() = default;

// The values of the members' initializers.
void tCDIODeviceNode::resetTaskValues() noexcept {
  bufferSize = 0;
  acquisitionType = nQVTARNR100::nValues::kAcquisitionFinite;
  samplesPerChannel = 0;
  pretriggerSamples = 0;
  regenerationFlag = 0;
  overwriteFlag = 0;
  sampleClockRate = 0.0;
  inputTransferRequestSize = 0;
  outputTransferRequestSize = 0;
  waitMode = nQVTARNR100::nValues::kWaitModeYield;
  waitTimeMilliseconds = 0;
  referenceTriggerKind = nQVTARNR100::nValues::kReferenceTriggerKindNone;
  outputIsFinite = 0;
  outputSamplesPerChannel = 0;
  // With the mask lists empty, portMask answers 0 for every port until a compile fills them again.
  firstPortMasks.clear();
  secondPortMasks.clear();
  lineValueCopy = 0xFFFFFFFF;
  startCount = 0;
  changeDetectionPortSettingsEnable = 1;
}

void tCDIODeviceNode::addFilterLine(uint32_t subdevice, uint32_t lineNumber, const tLineAttributes& attributes,
                                    nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  bool appended = false;
  if (subdevice == 0) {
    nQVKORAX100::tDigitalInputFilterLineSpecification s;
    // The attribute pointers are handed on as they are; no value is read here.
    s.lineNumber = lineNumber;
    s.bitInPort = lineNumber & 7u;
    s.enable = attributes.filterEnable;
    s.interval = attributes.filterInterval;
    s.inputFilter = attributes.inputFilter;
    appended = appendDoubling(inputFilterLines, s);
  } else {
    nQVKORAX100::tDigitalTriggerFilterLineSpecification s;
    s.lineNumber = lineNumber;
    s.portIndex = subdevice + lineNumber / 8u;
    s.bitInPort = lineNumber & 7u;
    s.enable = attributes.filterEnable;
    s.triggerEnable = attributes.triggerFilterEnable;
    s.interval = attributes.filterInterval;
    s.timebase = attributes.filterTimebase;
    s.timebaseRate = attributes.filterTimebaseRate;
    appended = appendDoubling(triggerFilterLines, s);
  }
  if (!appended) setStatus(status, kStatusMemoryFull, kCDIOLineTreePath, __LINE__);
}

}  // namespace nQVTARNX100
