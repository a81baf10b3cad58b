// The timing ASIC's filter-line fabric as the experts see it: a manager per
// timing expert that hands out filter lines, takes the filter-line specification of
// each filtered signal (the owner's five filter attributes and the two ends
// of the route on the fabric), releases and resolves lines, and supplies
// the control operations of commit, start, stop and uncommit.
//
// This stand-in keeps every specification exactly as it was handed over
// (the attribute pointers, the reserved word, both ends and the line), in
// the order of the calls, and logs every call with the caller's status
// code on entry.  Line numbers come from a counter per manager, starting
// at 0.  Tests reach the managers through the recording view at the end of
// this header and can make the next call of an operation fail.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/huxou/tGUID.h"
#include "platform/joltu/tControlOperation.h"
#include "platform/kevau/memory.h"
#include "platform/stl/tString.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/qata/iItemAdder.h"
#include "platform/vtxfu/vtxs/tCaseInsensitiveBasicString.h"

namespace nQVQATA200 {
template <class T>
class tAttribute;
class iTaskFacade;
}  // namespace nQVQATA200
namespace nQVKORARLP100 {
struct tKORACaps;
}
namespace nQVSWERVE000 {
class iRoutingFactory;
class iTerminalUtilities;
}  // namespace nQVSWERVE000

namespace nQVKORAX100 {

inline constexpr uint32_t kNoFilterLine = 0xFFFFFFFF;

using tFilterEnableAttribute = nQVQATA200::tAttribute<uint32_t>;
using tFilterValueAttribute = nQVQATA200::tAttribute<double>;
using tFilterTextAttribute = nQVQATA200::tAttribute<nQVVTXS100::tCaseInsensitiveBasicString>;
using tSourceTerminalAttribute = nQVQATA200::tAttribute<nQVVTXS100::tCaseInsensitiveBasicString>;

// One end of a filtered route: the device and the terminal's line number on
// it (kNoFilterLine: none).
struct tFilterLineEnd {
  nQVHUXO100::tGUID device;
  uint32_t line = kNoFilterLine;
};

// The filter settings of one filtered signal: its owner's five filter
// attributes in the order the library reads them (first and second enable
// flag, first value, text, second value), a reserved word and the two ends.
struct tFilterLineSpecification {
  tFilterEnableAttribute* enable1 = nullptr;
  tFilterEnableAttribute* enable2 = nullptr;
  tFilterValueAttribute* value1 = nullptr;
  tFilterTextAttribute* text = nullptr;
  tFilterValueAttribute* value2 = nullptr;
  uint32_t reserved = 0;
  tFilterLineEnd source;
  tFilterLineEnd target;
};

// A trigger or clock routed through a filter line: the source-terminal
// attribute (null for a signal without one, such as the analog comparator's
// output) and the line reserved for it.
struct tTriggerFilterLineSpecification : tFilterLineSpecification {
  tTriggerFilterLineSpecification() = default;
  tTriggerFilterLineSpecification(tSourceTerminalAttribute* sourceTerminal_, tFilterEnableAttribute* enable1_,
                                  tFilterEnableAttribute* enable2_, tFilterValueAttribute* value1_,
                                  tFilterTextAttribute* text_, tFilterValueAttribute* value2_, uint32_t reserved_,
                                  const tFilterLineEnd& source_, const tFilterLineEnd& target_, uint32_t filterLine_)
      : tFilterLineSpecification{enable1_, enable2_, value1_, text_, value2_, reserved_, source_, target_},
        sourceTerminal(sourceTerminal_),
        filterLine(filterLine_) {}

  tSourceTerminalAttribute* sourceTerminal = nullptr;
  uint32_t filterLine = kNoFilterLine;
};

// The filter-line specifications of digital lines: a line of port 0 goes
// through the digital input filter, a programmable-function line through a
// trigger filter line.  Both carry the line's position and references to
// the line's filter attributes (owned by the line's channel expert); they
// own nothing.  The fields of the common part stay at their defaults.
struct tDigitalInputFilterLineSpecification : tFilterLineSpecification {
  tDigitalInputFilterLineSpecification() = default;
  tDigitalInputFilterLineSpecification(const tDigitalInputFilterLineSpecification&) = default;
  tDigitalInputFilterLineSpecification& operator=(const tDigitalInputFilterLineSpecification&) = default;
  virtual ~tDigitalInputFilterLineSpecification() = default;
  // Held by value; a deleting destructor still frees through the platform
  // allocator.
  static void operator delete(void* p) noexcept { nQVKEVA100::_memDelete(p); }

  uint32_t word0 = 0;
  uint32_t lineNumber = 0;
  uint32_t word2 = 0;
  uint32_t bitInPort = 0;                     // line number AND 7
  tFilterEnableAttribute* enable = nullptr;   // 0x21D6
  tFilterValueAttribute* interval = nullptr;  // 0x21D7
  uint32_t word6 = 0;
  tFilterEnableAttribute* inputFilter = nullptr;  // 0x2EFE
};

struct tDigitalTriggerFilterLineSpecification : tFilterLineSpecification {
  tDigitalTriggerFilterLineSpecification() = default;
  tDigitalTriggerFilterLineSpecification(const tDigitalTriggerFilterLineSpecification&) = default;
  tDigitalTriggerFilterLineSpecification& operator=(const tDigitalTriggerFilterLineSpecification&) = default;
  virtual ~tDigitalTriggerFilterLineSpecification() = default;
  // Held by value; a deleting destructor still frees through the platform
  // allocator.
  static void operator delete(void* p) noexcept { nQVKEVA100::_memDelete(p); }

  uint32_t lineNumber = 0;
  uint32_t portIndex = 0;  // subdevice number plus line number / 8
  uint32_t bitInPort = 0;  // line number AND 7
  uint64_t word3 = 0;
  tFilterEnableAttribute* enable = nullptr;         // 0x21D6
  tFilterEnableAttribute* triggerEnable = nullptr;  // 0x2ED6
  tFilterValueAttribute* interval = nullptr;        // 0x21D7
  tFilterTextAttribute* timebase = nullptr;         // 0x2ED4
  tFilterValueAttribute* timebaseRate = nullptr;    // 0x2ED5
  uint32_t word9 = 0;
};

// What a manager for trigger filter lines is built from, in the order the
// timing experts hand it over.
struct tTriggerFilterLineManagerParameter {
  const nQVKORARLP100::tKORACaps* caps = nullptr;
  nQVHUXO100::tGUID device;
  nQVQATA200::iTaskFacade* taskFacade = nullptr;
  uint32_t word4 = 0;
  uint32_t word5 = 0;
  nQVSWERVE000::iRoutingFactory* routingFactory = nullptr;
  nQVSWERVE000::iTerminalUtilities* terminalUtilities = nullptr;
  uint32_t word8 = 0;
  nQVSTL100::tString name;
};

// What a manager for the digital input filter lines of a clocked digital
// device is built from, in the order the device expert hands it over.
struct tDigitalInputFilterLineManagerParameter {
  const nQVKORARLP100::tKORACaps* caps = nullptr;
  nQVHUXO100::tGUID device;
  nQVQATA200::iTaskFacade* taskFacade = nullptr;
  nQVSWERVE000::iRoutingFactory* routingFactory = nullptr;
  void* routingObject = nullptr;
};

using tControlOperationCollector = nQVQATA200::iItemAdder<nQVOBLA100::tControlOperation>;

// Every operation takes the status last and does nothing (answering
// kNoFilterLine where it answers a line) when the status holds an error.
class QV_PLATFORM_API iFilterLineManager {
 public:
  virtual ~iFilterLineManager() = default;

  // Takes the filter-line specification of a filtered signal; a later one for the same
  // line replaces it.
  virtual void addSpecification(const tTriggerFilterLineSpecification& specification, nQVTRAX100::tStatus2& status) = 0;
  // Gives a line back; its specification is dropped.
  virtual void releaseLine(uint32_t line, nQVTRAX100::tStatus2& status) = 0;
  // Works out the fabric's settings from the specifications held.
  virtual void resolve(nQVTRAX100::tStatus2& status) = 0;
  // Drops the filter-line specification held for a line and keeps the line.
  virtual void clearSpecification(uint32_t line, nQVTRAX100::tStatus2& status) = 0;
  // A new line.
  virtual uint32_t reserveLine(nQVTRAX100::tStatus2& status) = 0;
  // The digital lines of a clocked digital device, then the end of them.
  virtual void addSpecification(const tDigitalInputFilterLineSpecification& specification,
                                nQVTRAX100::tStatus2& status) = 0;
  virtual void addSpecification(const tDigitalTriggerFilterLineSpecification& specification,
                                nQVTRAX100::tStatus2& status) = 0;
  virtual void finish(nQVTRAX100::tStatus2& status) = 0;

  virtual void addCommitControlOperations(tControlOperationCollector& collector, nQVTRAX100::tStatus2& status) = 0;
  virtual void addStartControlOperations(tControlOperationCollector& collector, nQVTRAX100::tStatus2& status) = 0;
  virtual void addStopControlOperations(tControlOperationCollector& collector, nQVTRAX100::tStatus2& status) = 0;
  virtual void addUncommitControlOperations(tControlOperationCollector& collector, nQVTRAX100::tStatus2& status) = 0;
};

class QV_PLATFORM_API tFilterLineManagerFactory {
 public:
  // A new manager, or null (nothing is created when the status holds an
  // error).
  static iFilterLineManager* createFilterLineManager(const tTriggerFilterLineManagerParameter& parameter,
                                                     nQVTRAX100::tStatus2& status);
  // The same for a clocked digital device; the recording manager keeps the
  // digital parameter as handed over (digitalParameter()).
  static iFilterLineManager* createFilterLineManager(const tDigitalInputFilterLineManagerParameter& parameter,
                                                     nQVTRAX100::tStatus2& status);
  // Destroys a manager whatever the status holds; null is allowed.
  static void destroyFilterLineManager(iFilterLineManager* manager, nQVTRAX100::tStatus2& status);
};

// ---- the recording view (tests) -----------------------------------------

enum class tFilterLineOperation : uint8_t {
  add,
  release,
  resolve,
  clear,
  reserve,
  commit,
  start,
  stop,
  uncommit,
  addDigitalInput,
  addDigitalTrigger,
  finish
};

struct tFilterLineCall {
  tFilterLineOperation operation = tFilterLineOperation::add;
  int32_t entryCode = 0;          // the caller's status code when the call came in
  uint32_t line = kNoFilterLine;  // the line named or handed out
};

// The control codes the recording manager adds, each with its own
// runtime primitive identifier.
inline constexpr uint32_t kFilterLineCommitCode = 1;
inline constexpr uint32_t kFilterLineStartCode = 2;
inline constexpr uint32_t kFilterLineStopCode = 3;
inline constexpr uint32_t kFilterLineUncommitCode = 4;

class QV_PLATFORM_API tRecordingFilterLineManager final : public iFilterLineManager {
 public:
  tRecordingFilterLineManager(const tTriggerFilterLineManagerParameter& parameter, uint32_t runtimePrimitiveID);
  ~tRecordingFilterLineManager() override;

  void addSpecification(const tTriggerFilterLineSpecification& specification, nQVTRAX100::tStatus2& status) override;
  void releaseLine(uint32_t line, nQVTRAX100::tStatus2& status) override;
  void resolve(nQVTRAX100::tStatus2& status) override;
  void clearSpecification(uint32_t line, nQVTRAX100::tStatus2& status) override;
  uint32_t reserveLine(nQVTRAX100::tStatus2& status) override;
  void addSpecification(const tDigitalInputFilterLineSpecification& specification,
                        nQVTRAX100::tStatus2& status) override;
  void addSpecification(const tDigitalTriggerFilterLineSpecification& specification,
                        nQVTRAX100::tStatus2& status) override;
  void finish(nQVTRAX100::tStatus2& status) override;
  void addCommitControlOperations(tControlOperationCollector& collector, nQVTRAX100::tStatus2& status) override;
  void addStartControlOperations(tControlOperationCollector& collector, nQVTRAX100::tStatus2& status) override;
  void addStopControlOperations(tControlOperationCollector& collector, nQVTRAX100::tStatus2& status) override;
  void addUncommitControlOperations(tControlOperationCollector& collector, nQVTRAX100::tStatus2& status) override;

  // The parameter the manager was built from.
  const tTriggerFilterLineManagerParameter& parameter() const noexcept { return mParameter; }
  // The digital parameter of a manager made for a clocked digital device
  // (a default one otherwise), and whether it was.
  const tDigitalInputFilterLineManagerParameter& digitalParameter() const noexcept { return mDigitalParameter; }
  bool isDigital() const noexcept { return mDigital; }
  void _setDigitalParameter(const tDigitalInputFilterLineManagerParameter& parameter) {
    mDigitalParameter = parameter;
    mDigital = true;
  }
  uint32_t runtimePrimitiveID() const noexcept { return mRuntimePrimitiveID; }
  // Every specification handed over, in call order.
  const std::vector<tTriggerFilterLineSpecification>& specifications() const noexcept { return mAdded; }
  // The filter-line specification held per line after the calls so far (one per line).
  const std::vector<tTriggerFilterLineSpecification>& held() const noexcept { return mHeld; }
  const std::vector<tFilterLineCall>& calls() const noexcept { return mCalls; }
  // The digital specifications handed over, in call order.
  const std::vector<tDigitalInputFilterLineSpecification>& digitalInputSpecifications() const noexcept {
    return mDigitalInput;
  }
  const std::vector<tDigitalTriggerFilterLineSpecification>& digitalTriggerSpecifications() const noexcept {
    return mDigitalTrigger;
  }
  // Lines handed out and not released.
  const std::vector<uint32_t>& reservedLines() const noexcept { return mReserved; }
  void clearLog() {
    mAdded.clear();
    mCalls.clear();
    mDigitalInput.clear();
    mDigitalTrigger.clear();
  }
  // The next call of the operation records code into the caller's status
  // (with the stand-in's own component and location) and does nothing else.
  void failNext(tFilterLineOperation operation, int32_t code);

 private:
  bool _enter(tFilterLineOperation operation, uint32_t line, nQVTRAX100::tStatus2& status);
  void _addOperation(uint32_t code, tControlOperationCollector& collector, nQVTRAX100::tStatus2& status);

  tTriggerFilterLineManagerParameter mParameter;
  tDigitalInputFilterLineManagerParameter mDigitalParameter;
  bool mDigital = false;
  uint32_t mRuntimePrimitiveID;
  uint32_t mNextLine = 0;
  std::vector<tTriggerFilterLineSpecification> mAdded;
  std::vector<tTriggerFilterLineSpecification> mHeld;
  std::vector<tFilterLineCall> mCalls;
  std::vector<tDigitalInputFilterLineSpecification> mDigitalInput;
  std::vector<tDigitalTriggerFilterLineSpecification> mDigitalTrigger;
  std::vector<uint32_t> mReserved;
  std::vector<std::pair<tFilterLineOperation, int32_t>> mFailures;
};

// The newest manager alive (null when none is) and how many are alive.
QV_PLATFORM_API tRecordingFilterLineManager* lastCreatedFilterLineManager();
QV_PLATFORM_API size_t liveFilterLineManagerCount();
// The next creation records code into the caller's status and answers null.
QV_PLATFORM_API void failNextFilterLineManagerCreation(int32_t code);
// The next creation answers null without recording anything.
QV_PLATFORM_API void answerNextFilterLineManagerCreationWithNull();

}  // namespace nQVKORAX100
