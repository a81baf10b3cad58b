/*
 * Keeps filter-line managers that record what is asked of them instead of driving hardware. The
 * factory builds each manager and enters it in a mutex-guarded registry, which also holds the
 * one-shot answers that make a creation fail or return null; the manager's destructor takes it out
 * again. Inside a manager, the operations go through _enter, which logs the call and decides
 * whether it may act. After that, specifications and lines go into the manager's own vectors,
 * while commit, start, stop and uncommit hand one control operation to the caller's collector. The
 * registry lock does not cover a manager's own vectors.
 */
#include "platform/korau/filterLines.h"

#include <algorithm>
#include <mutex>

namespace nQVKORAX100 {
namespace {

constexpr const char* kComponent = "qvkorau";
constexpr const char* kFile = "qvkorau\\tFilterLineManager";

// Runtime primitive identifiers of the managers: one per manager, from a
// range no task facade hands out.  The count starts again at the first
// identifier whenever no manager is alive, so a manager made after the
// others were destroyed gets what the first one got.
constexpr uint32_t kFirstManagerID = 0x4B460000;

struct tRegistry {
  std::mutex lock;
  // Non-owning, in order of creation, so the back is the newest manager still alive.
  std::vector<tRecordingFilterLineManager*> live;
  uint32_t nextID = kFirstManagerID;
  // Zero means no failure is armed, so arming with code 0 has no effect.
  int32_t createFailure = 0;
  bool answerNull = false;
};

tRegistry& registry() {
  static tRegistry r;
  return r;
}

}  // namespace

// ---- factory ----------------------------------------------------------------

iFilterLineManager* tFilterLineManagerFactory::createFilterLineManager(
    const tTriggerFilterLineManagerParameter& parameter, nQVTRAX100::tStatus2& status) {
  // Returning here leaves an armed failure or null answer in place for the next creation that
  // comes with a good status.
  if (status.isFatal()) return nullptr;
  tRegistry& r = registry();
  uint32_t id = 0;
  {
    std::lock_guard<std::mutex> guard(r.lock);
    // The failure is tested before the null answer. With both armed, the first creation records
    // the code and the second one answers null without a record.
    if (r.createFailure != 0) {
      const int32_t code = r.createFailure;
      r.createFailure = 0;
      nQVTRAX100::recordPlatformStatus(status, code, kComponent, kFile, 40);
      return nullptr;
    }
    if (r.answerNull) {
      r.answerNull = false;
      return nullptr;
    }
    // With 0x4B460000 and 0x4B460001 alive, destroying only the first still gives the next manager
    // 0x4B460002; destroying both starts again at 0x4B460000.
    if (r.live.empty()) r.nextID = kFirstManagerID;
    id = r.nextID++;
  }
  auto* manager = new tRecordingFilterLineManager(parameter, id);
  // The guard above ended with its block. The mutex is not recursive, so a second guard in the
  // same scope as the first would deadlock.
  std::lock_guard<std::mutex> guard(r.lock);
  r.live.push_back(manager);
  return manager;
}

// Builds through the trigger overload, so armed failures and null answers apply here too. Only
// four fields have a counterpart in the common parameter; routingObject is reachable through
// digitalParameter() alone.
iFilterLineManager* tFilterLineManagerFactory::createFilterLineManager(
    const tDigitalInputFilterLineManagerParameter& parameter, nQVTRAX100::tStatus2& status) {
  tTriggerFilterLineManagerParameter common;
  common.caps = parameter.caps;
  common.device = parameter.device;
  common.taskFacade = parameter.taskFacade;
  common.routingFactory = parameter.routingFactory;
  iFilterLineManager* manager = createFilterLineManager(common, status);
  // The downcast relies on the other overload creating nothing but tRecordingFilterLineManager; a
  // new manager type there would break it.
  if (manager != nullptr) static_cast<tRecordingFilterLineManager*>(manager)->_setDigitalParameter(parameter);
  return manager;
}

void tFilterLineManagerFactory::destroyFilterLineManager(iFilterLineManager* manager,
                                                         nQVTRAX100::tStatus2& /*status*/) {
  // The virtual destructor also removes the manager from the registry, so callers have no separate
  // step to unregister it.
  delete manager;
}

tRecordingFilterLineManager* lastCreatedFilterLineManager() {
  tRegistry& r = registry();
  std::lock_guard<std::mutex> guard(r.lock);
  return r.live.empty() ? nullptr : r.live.back();
}

size_t liveFilterLineManagerCount() {
  tRegistry& r = registry();
  std::lock_guard<std::mutex> guard(r.lock);
  return r.live.size();
}

void answerNextFilterLineManagerCreationWithNull() {
  tRegistry& r = registry();
  std::lock_guard<std::mutex> guard(r.lock);
  r.answerNull = true;
}

void failNextFilterLineManagerCreation(int32_t code) {
  tRegistry& r = registry();
  std::lock_guard<std::mutex> guard(r.lock);
  r.createFailure = code;
}

// ---- the recording manager --------------------------------------------------

tRecordingFilterLineManager::tRecordingFilterLineManager(const tTriggerFilterLineManagerParameter& parameter,
                                                         uint32_t runtimePrimitiveID)
    : mParameter(parameter), mRuntimePrimitiveID(runtimePrimitiveID) {}

tRecordingFilterLineManager::~tRecordingFilterLineManager() {
  tRegistry& r = registry();
  std::lock_guard<std::mutex> guard(r.lock);
  r.live.erase(std::remove(r.live.begin(), r.live.end(), this), r.live.end());
}

// Failures queue up: arming the same operation twice makes its next two admitted calls fail, in
// the order armed.
void tRecordingFilterLineManager::failNext(tFilterLineOperation operation, int32_t code) {
  mFailures.emplace_back(operation, code);
}

// Gate for the operations: true means the caller may change state or add its control operation.
bool tRecordingFilterLineManager::_enter(tFilterLineOperation operation, uint32_t line, nQVTRAX100::tStatus2& status) {
  // Logged before any check, so rejected calls appear too, with the code the status held before a
  // failure is recorded into it.
  mCalls.push_back({operation, status.getCode(), line});
  // A call arriving with an error does not use up an armed failure.
  if (status.isFatal()) return false;
  for (auto it = mFailures.begin(); it != mFailures.end(); ++it) {
    if (it->first == operation) {
      const int32_t code = it->second;
      // Erasing invalidates the iterator, so the code is copied first and the loop is left right
      // after.
      mFailures.erase(it);
      nQVTRAX100::recordPlatformStatus(status, code, kComponent, kFile, 110);
      return false;
    }
  }
  return true;
}

void tRecordingFilterLineManager::addSpecification(const tDigitalInputFilterLineSpecification& specification,
                                                   nQVTRAX100::tStatus2& status) {
  if (!_enter(tFilterLineOperation::addDigitalInput, specification.lineNumber, status)) return;
  // Digital specifications are kept apart from mHeld, so releasing or clearing a line leaves them
  // alone.
  mDigitalInput.push_back(specification);
}

void tRecordingFilterLineManager::addSpecification(const tDigitalTriggerFilterLineSpecification& specification,
                                                   nQVTRAX100::tStatus2& status) {
  if (!_enter(tFilterLineOperation::addDigitalTrigger, specification.lineNumber, status)) return;
  mDigitalTrigger.push_back(specification);
}

void tRecordingFilterLineManager::finish(nQVTRAX100::tStatus2& status) {
  _enter(tFilterLineOperation::finish, kNoFilterLine, status);
}

void tRecordingFilterLineManager::addSpecification(const tTriggerFilterLineSpecification& specification,
                                                   nQVTRAX100::tStatus2& status) {
  if (!_enter(tFilterLineOperation::add, specification.filterLine, status)) return;
  mAdded.push_back(specification);
  for (auto& held : mHeld) {
    if (held.filterLine == specification.filterLine) {
      held = specification;
      return;
    }
  }
  mHeld.push_back(specification);
}

void tRecordingFilterLineManager::releaseLine(uint32_t line, nQVTRAX100::tStatus2& status) {
  if (!_enter(tFilterLineOperation::release, line, status)) return;
  mHeld.erase(std::remove_if(mHeld.begin(), mHeld.end(),
                             [line](const tTriggerFilterLineSpecification& s) { return s.filterLine == line; }),
              mHeld.end());
  // The number is not handed out again, since mNextLine only grows. Releasing an unknown line
  // changes nothing but the log.
  mReserved.erase(std::remove(mReserved.begin(), mReserved.end(), line), mReserved.end());
}

void tRecordingFilterLineManager::resolve(nQVTRAX100::tStatus2& status) {
  _enter(tFilterLineOperation::resolve, kNoFilterLine, status);
}

void tRecordingFilterLineManager::clearSpecification(uint32_t line, nQVTRAX100::tStatus2& status) {
  if (!_enter(tFilterLineOperation::clear, line, status)) return;
  mHeld.erase(std::remove_if(mHeld.begin(), mHeld.end(),
                             [line](const tTriggerFilterLineSpecification& s) { return s.filterLine == line; }),
              mHeld.end());
}

uint32_t tRecordingFilterLineManager::reserveLine(nQVTRAX100::tStatus2& status) {
  if (!_enter(tFilterLineOperation::reserve, kNoFilterLine, status)) return kNoFilterLine;
  const uint32_t line = mNextLine++;
  // _enter logged this call before a number existed. Its entry is still the last one, so the line
  // is filled in there; a failed reservation keeps kNoFilterLine.
  mCalls.back().line = line;
  mReserved.push_back(line);
  return line;
}

// The identifier ties the operation to this manager, as the codes are the same for all managers.
void tRecordingFilterLineManager::_addOperation(uint32_t code, tControlOperationCollector& collector,
                                                nQVTRAX100::tStatus2& status) {
  nQVOBLA100::tControlOperation operation;
  operation.runtimePrimitiveID = mRuntimePrimitiveID;
  operation.code = code;
  collector.add(operation, status);
}

void tRecordingFilterLineManager::addCommitControlOperations(tControlOperationCollector& collector,
                                                             nQVTRAX100::tStatus2& status) {
  if (_enter(tFilterLineOperation::commit, kNoFilterLine, status))
    _addOperation(kFilterLineCommitCode, collector, status);
}

void tRecordingFilterLineManager::addStartControlOperations(tControlOperationCollector& collector,
                                                            nQVTRAX100::tStatus2& status) {
  if (_enter(tFilterLineOperation::start, kNoFilterLine, status))
    _addOperation(kFilterLineStartCode, collector, status);
}

void tRecordingFilterLineManager::addStopControlOperations(tControlOperationCollector& collector,
                                                           nQVTRAX100::tStatus2& status) {
  if (_enter(tFilterLineOperation::stop, kNoFilterLine, status)) _addOperation(kFilterLineStopCode, collector, status);
}

void tRecordingFilterLineManager::addUncommitControlOperations(tControlOperationCollector& collector,
                                                               nQVTRAX100::tStatus2& status) {
  if (_enter(tFilterLineOperation::uncommit, kNoFilterLine, status)) {
    _addOperation(kFilterLineUncommitCode, collector, status);
  }
}

}  // namespace nQVKORAX100
