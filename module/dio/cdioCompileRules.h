// The checks and coercions a clocked digital task's compile runs: the
// task-wide filter switch, the transfer mechanisms, the input and output
// branches with their stream checks and buffer sizes, unbuffered transfer,
// change detection, the single-point checks, the wait mode, the memory
// mapping and the data layout of a sample.
//
// Each check is a function over the parts of one task (tCompileParts), so
// that the device expert runs them in its compile sequence and a test runs
// any one of them on parts it builds itself.  The building steps a check
// hands on to (filter lines, the single-point set-up, withdrawing
// single-point settings) are the device expert's and reached through
// iCompileSteps.  The checks live in three source files: the branches,
// stream checks and buffers (cdioCompileRules.cpp), change detection
// (cdioCompileRulesChangeDetection.cpp), and single point, wait mode,
// memory mapping and layout (cdioCompileRulesSinglePoint.cpp).
#pragma once

#include <cstdint>

#include "module/dio/dioStatus.h"
#include "module/dio/sourcePaths.h"
#include "module/dio/tCDIODeviceNode.h"
#include "module/dio/timingFunctions.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/expertbase/timing/tTimingExpert.h"
#include "module/runtime/registration/tokenCast.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "module/runtime/status/statusDescriptions.h"
#include "platform/huxou/tGUID.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vts/vtsObject.h"
#include "platform/vtxfu/qata/iTaskFacade.h"
#include "platform/vtxfu/qata/tAttribute.h"
#include "platform/wixou/tChannelGroup.h"
#include "platform/wixou/tLineTree.h"

namespace nQVTARNX100 {

class tCDIODeviceCapabilities;
class tKORACDIOImmedDigSettingsBuilder;
class tKORACDIOInputTimingExpert;
class tKORACDIOOutputTimingExpert;

namespace nCDIOCompile {

inline constexpr const char* kDeviceExpertPath = kKORACDIODeviceExpertPath;

// ---- the codes the checks report ---------------------------------------------------
using nQVTARNR100::kStatusBufferAboveOutputLimit;
using nQVTARNR100::kStatusChannelsDiffer;
using nQVTARNR100::kStatusCountsWithoutBuffer;
using nQVTARNR100::kStatusRegenerationNotAllowed;
using nQVTARNR100::kStatusSinglePointBuffered;
using nQVTARNR100::kStatusSinglePointNotHardwareTimed;
using nQVTARNR100::kStatusSinglePointWaitMode;
using nQVTARNR100::kStatusUntimedNeedsProgrammedIO;
using nQVTARNR100::kStatusValueOutOfRange;
inline constexpr int32_t kStatusBufferConflict = -200216;
inline constexpr int32_t kStatusPortNotClockedSinglePoint = nQVTARNR100::kStatusAttributeNotChangeable;
inline constexpr int32_t kStatusForeignChangeDetectionLines = -200648;
inline constexpr int32_t kStatusUserModeMappingRefused = -200679;
inline constexpr int32_t kStatusNoChangeDetectionLines = -200751;
inline constexpr int32_t kStatusChannelValueZero = -200839;
inline constexpr int32_t kStatusWaitModeRefused = nQVTARNR100::kStatusWaitModeUnbuffered;
inline constexpr int32_t kStatusSignalRefused = -200987;
inline constexpr int32_t kStatusNotPhysicalChannel = -201020;
inline constexpr int32_t kStatusPortNotClocked = -201062;
inline constexpr int32_t kStatusDeviceNotFound = -200220;

// The device expert's own attributes the checks read and write.
struct tDeviceAttributes {
  nQVQATA200::tAttribute<uint64_t>* inputBufferSize = nullptr;   // 0x186C
  nQVQATA200::tAttribute<uint64_t>* inputLimit = nullptr;        // 0x230A
  nQVQATA200::tAttribute<int32_t>* overwrite = nullptr;          // 0x1211
  nQVQATA200::tAttribute<int32_t>* inputWaitMode = nullptr;      // 0x2232
  nQVQATA200::tAttribute<double>* inputWaitTime = nullptr;       // 0x22B0
  nQVQATA200::tAttribute<uint64_t>* outputBufferSize = nullptr;  // 0x186D
  nQVQATA200::tAttribute<uint64_t>* outputLimit = nullptr;       // 0x230B
  nQVQATA200::tAttribute<int32_t>* regeneration = nullptr;       // 0x1453
  nQVQATA200::tAttribute<int32_t>* outputWaitMode = nullptr;     // 0x22B1
  nQVQATA200::tAttribute<double>* outputWaitTime = nullptr;      // 0x22B2
};

// The building steps the checks call; the device expert implements them.
class iCompileSteps {
 public:
  // The filter lines of the task go to the filter-line managers.
  virtual void specifyFilterLines(nQVTRAX100::tStatus2& status) = 0;
  // The single-point set-up of a direction: its checks
  // (checkInputSinglePoint, checkOutputSinglePoint), then the settings.
  virtual void setUpInputSinglePoint(nQVTRAX100::tStatus2& status) = 0;
  virtual void setUpOutputSinglePoint(nQVTRAX100::tStatus2& status) = 0;
  // Withdraws the kernel-mode single-point settings of a direction when
  // they are deployed.
  virtual void removeKernelInputSinglePoint(nQVTRAX100::tStatus2& status) = 0;
  virtual void removeKernelOutputSinglePoint(nQVTRAX100::tStatus2& status) = 0;

 protected:
  ~iCompileSteps() = default;
};

// The data layout of one sample.
struct tDataLayout {
  uint32_t sampleWidth = 4;
  uint32_t laneWidth = 4;
  uint32_t laneIndex = 0;
  // The output buffer limit the layout allows.
  uint64_t outputLimit = 0;
};

// The parts of one task the checks work on, and what they leave for the
// building steps.
struct tCompileParts {
  tCDIODeviceNode* node = nullptr;
  nQVWIXO100::tLineTree* lineTree = nullptr;
  nQVWIXO100::tChannelGroup* group = nullptr;
  const tCDIODeviceCapabilities* caps = nullptr;
  const nQVTARNRLP100::tProductDescriptorRecord* product = nullptr;
  nQVQATA200::iTaskFacade* task = nullptr;
  nQVVTS000::IvtsObject* device = nullptr;  // the device's store object
  tKORACDIOInputTimingExpert* input = nullptr;
  tKORACDIOOutputTimingExpert* output = nullptr;
  tKORACDIOImmedDigSettingsBuilder* immediate = nullptr;  // may be null
  iCompileSteps* steps = nullptr;
  tDeviceAttributes attributes;
  nQVHUXO100::tGUID deviceGUID{};
  // The expert's configuration default of the filter switch.
  uint32_t configurationDefault = 0;
  // Kept by the expert between compiles.
  uint32_t* rebuildRequest = nullptr;
  uint32_t* userModeSinglePoint = nullptr;

  // Results of one compile.
  uint32_t taskFilterSwitch = 0;
  // The stream kind the branch chose and whether the stream builder must
  // be rebuilt for it.
  uint32_t streamKind = 0;
  uint32_t rebuild = 0;
  tDataLayout layout;
};

// -50004 when a part every check needs is missing.
void checkParts(const tCompileParts& parts, nQVTRAX100::tStatus2& status);

// The filter switch 0x2EC8: the task value, a channel's unset value set to
// the configuration default, and -200106 for channels that disagree.
void applyFilterSwitch(tCompileParts& parts, nQVTRAX100::tStatus2& status);
// The transfer-mechanism defaults and the 10204 coercion.
void applyTransferDefaults(tCompileParts& parts, nQVTRAX100::tStatus2& status);

// The branches by the channel group's direction; each sets parts.rebuild.
void verifyInputBranch(tCompileParts& parts, nQVTRAX100::tStatus2& status);
void verifyOutputBranch(tCompileParts& parts, nQVTRAX100::tStatus2& status);

// The stream checks of a buffered task.
void verifyClockedPorts(tCompileParts& parts, nQVTRAX100::tStatus2& status);
void verifyInputStream(tCompileParts& parts, nQVTRAX100::tStatus2& status);
void verifyInputBufferSize(tCompileParts& parts, nQVTRAX100::tStatus2& status);
void defaultInputBufferSize(tCompileParts& parts, nQVTRAX100::tStatus2& status);
void verifyOutputStream(tCompileParts& parts, nQVTRAX100::tStatus2& status);
void verifyOutputBufferSize(tCompileParts& parts, nQVTRAX100::tStatus2& status);

// A task without a buffer: input when the group's direction is 0.
void verifyUnbufferedTransfer(tCompileParts& parts, int32_t acquisitionType, int32_t timingType, uint64_t bufferSize,
                              nQVTRAX100::tStatus2& status);

// Change detection: the line flags, the copies into the device node and
// the two line lists.
void prepareChangeDetection(tCompileParts& parts, nQVTRAX100::tStatus2& status);
// Resolves one line list into the line flags (flag 0 the first, 1 the
// second) and the per-port mask list of the lines outside the task.
void resolveChangeDetectionLines(tCompileParts& parts, const nQVQATA200::tWideStringList& entries, uint32_t flag,
                                 nQVSTL100::tVector<uint32_t>& masks, nQVTRAX100::tStatus2& status);

// The single-point checks of a direction; they answer the memory mapping
// chosen (1 user mode).
uint32_t checkInputSinglePoint(tCompileParts& parts, nQVTRAX100::tStatus2& status);
uint32_t checkOutputSinglePoint(tCompileParts& parts, nQVTRAX100::tStatus2& status);

// The wait mode of the group's direction under the timing type.
void resolveWaitMode(tCompileParts& parts, int32_t timingType, nQVTRAX100::tStatus2& status);
bool isUnbufferedChangeDetection(tCompileParts& parts, int32_t timingType, nQVTRAX100::tStatus2& status);

// 1 user mode, 0 kernel mode; -200679 where the bus does not allow user
// mode.
uint32_t chooseMemoryMapping(tCompileParts& parts, nQVTRAX100::tStatus2& status);

// The data layout of a sample and the limits it gives.
bool needsInputLayout(tCompileParts& parts, nQVTRAX100::tStatus2& status);
bool needsOutputLayout(tCompileParts& parts, nQVTRAX100::tStatus2& status);
void computeDataLayout(tCompileParts& parts, nQVTRAX100::tStatus2& status);
// The lane choice for a port's line mask: lane width, sample width, lane
// index and lane offset (bytes).
struct tLaneChoice {
  uint32_t laneWidth;
  uint32_t sampleWidth;
  uint32_t laneIndex;
  uint32_t laneOffset;
};
tLaneChoice chooseLanes(bool usb, uint32_t lineMask, uint32_t portWidthBytes) noexcept;

// ---- what the three source files of the checks share ------------------------------------
namespace nDetail {

inline constexpr uint32_t kLineTimingAttribute = 2530;

inline void report(nQVTRAX100::tStatus2& status, int32_t code, uint32_t line,
                   const nQVTRAX100::tStatus2Description* description = nullptr) {
  nQVTARNR100::nQVKOALA_1_0::setStatus(status, code, kDeviceExpertPath, line, description);
}

// A description whose items could not all be added reports their failure
// in place of the check's code.
inline bool itemsFailed(const nQVTRAX100::tStatus2& items, nQVTRAX100::tStatus2& status) {
  if (items.isNotFatal()) return false;
  nQVTARNR100::nQVKOALA_1_0::mergeStatus(status, items);
  return true;
}

template <class T>
nQVQATA200::tAttribute<T>* timingAttribute(tTimingExpert* expert, uint32_t id, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQVQATA200::tAttributeBase* found = expert != nullptr ? expert->getAttributeMap().getAttribute(id, status) : nullptr;
  if (status.isFatal()) return nullptr;
  auto* typed = found != nullptr ? nQVTARNR100::tokenCast<nQVQATA200::tAttribute<T>>(found) : nullptr;
  if (typed == nullptr) report(status, kStatusWrongInterface, kLineTimingAttribute);
  return typed;
}

template <class T>
T timingValue(tTimingExpert* expert, uint32_t id, nQVTRAX100::tStatus2& status) {
  nQVQATA200::tAttribute<T>* attribute = timingAttribute<T>(expert, id, status);
  return attribute != nullptr ? attribute->getValue(status) : T{};
}

inline bool isInput(const tCompileParts& parts) noexcept { return parts.group->getDirection() == 0; }
inline bool onUSB(const tCompileParts& parts) noexcept {
  return nCDIOTiming::busTypeOf(parts.product) == nQVTARNRLP100::kBusTypeUSB;
}

inline void addGUID(nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription& description,
                    const nQVHUXO100::tGUID& device) {
  description.addDeviceGUIDReportItem(device);
}

}  // namespace nDetail

}  // namespace nCDIOCompile
}  // namespace nQVTARNX100
