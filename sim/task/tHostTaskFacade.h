// The task facade of the framework as the host program and the tests play
// it: it reserves runtime primitive identifiers, keeps the settings deployed
// to it by identifier with their class, supervisor and environment (and the
// recording writer's operation sequence of their serialized form), answers
// control operations from a script, and has switches for the states the
// experts query.  Every call is recorded.  Settings whose serialization
// fails are refused with its code, as a runtime that cannot read them would.
//
// Its text log names settings by class and size only: settings can carry a
// password, so their values are never put into text.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/joltu/controlParameterBlocks.h"
#include "platform/joltu/tControlOperation.h"
#include "platform/joltu/tEnvironmentID.h"
#include "platform/joltu/tPrimitiveSettings.h"
#include "platform/rova2u/iPrimitiveSettingsManager.h"
#include "platform/traxu/objectStreams.h"
#include "platform/vtxfu/qata/channelInterfaces.h"
#include "platform/vtxfu/qata/iTaskFacade.h"

namespace nQVSIM000 {

class tHostTaskFacade : public nQVQATA200::iTaskFacade, public nQVQATA200::iChannelTaskFacade {
 public:
  enum class tOp { reserve, release, add, update, remove, control };

  // The serialized form of settings as handed over.
  struct tSnapshot {
    std::string className;
    std::vector<nQVHUXO100::tRecordingObjectWriter::tRecord> records;
    size_t bytes = 0;       // size of the binary form
    int32_t writeCode = 0;  // what writeExternal left in a fresh status
    // Where the settings are deployed: the supervisor class named when they
    // were added (an update keeps it) and the runtime environment.
    std::string supervisorClassName;
    nQVOBLA100::tEnvironmentID environment;
  };

  struct tCall {
    tOp op = tOp::reserve;
    int32_t entryCode = 0;  // the caller's status code when the call came in
    uint32_t id = 0xFFFFFFFF;
    std::string supervisorClassName;
    nQVOBLA100::tEnvironmentID environment;
    uint32_t changed = 0;
    tSnapshot snapshot;
    nQVOBLA100::tControlOperation operation;
    std::vector<uint8_t> inBlock;
    size_t outBlockSize = 0;
  };
  static constexpr size_t kCallsReserved = 128;

  // A scripted answer to a control code: the code recorded into the caller's
  // status (0 for none) and the bytes copied into the out block (truncated
  // to its size).
  struct tControlAnswer {
    int32_t code = 0;
    std::vector<uint8_t> out;
  };

  // The logs start with room for a task's calls, and a record moves without
  // copying: growing the log never copies the history.
  tHostTaskFacade() {
    mCalls.reserve(kCallsReserved);
    mLog.reserve(kCallsReserved);
  }
  ~tHostTaskFacade() override = default;

  // ---- what the tests read --------------------------------------------------
  const std::vector<tCall>& calls() const noexcept { return mCalls; }
  std::vector<tCall> callsOf(tOp op) const;
  // One line per call: operation, identifier, class name and sizes.
  const std::vector<std::string>& log() const noexcept { return mLog; }
  // Settings currently added and not removed, by identifier (of settings
  // deployed in two environments, the snapshot of the last one deployed).
  const std::map<uint32_t, tSnapshot>& deployed() const noexcept { return mDeployed; }
  // The same, by identifier and environment kind.
  const std::map<std::pair<uint32_t, uint32_t>, tSnapshot>& deployedInEachEnvironment() const noexcept {
    return mByEnvironment;
  }
  void clearCalls() {
    mCalls.clear();
    mLog.clear();
  }

  // ---- scripts and switches -----------------------------------------------
  void scriptControl(uint32_t code, tControlAnswer answer) { mControlScript[code] = std::move(answer); }
  // The answer of a run-time query that fills an out block of 4 bytes per
  // channel (the AO queries 259 and 260): one u32 per channel, in channel
  // order.
  void scriptPerChannelQuery(uint32_t code, const std::vector<uint32_t>& perChannel, int32_t status = 0) {
    tControlAnswer answer;
    answer.code = status;
    answer.out.resize(perChannel.size() * 4);
    if (!perChannel.empty()) std::memcpy(answer.out.data(), perChannel.data(), answer.out.size());
    mControlScript[code] = std::move(answer);
  }
  // The next call of op records code into the caller's status (and, for a
  // reservation, answers 0).
  void failNext(tOp op, int32_t code) { mFailures[op] = code; }
  // The next addition of the settings of runtime primitive id records code
  // into the caller's status and deploys nothing.
  void failNextAddOf(uint32_t id, int32_t code) { mAddFailures[id] = code; }

  uint32_t nextRuntimePrimitiveID = 1;
  bool checkAnswer = true;
  bool attributesLocked = false;
  bool ready = true;
  uint32_t state = 0;
  bool kernelMode = false;
  std::u16string storageLocation;

  // ---- iPrimitiveSettingsManager --------------------------------------------
  uint32_t reserveRuntimePrimitiveID(nQVTRAX100::tStatus2& status) override;
  void releaseRuntimePrimitiveID(uint32_t id, nQVTRAX100::tStatus2& status) override;
  void addSettings(const nQVOBLA100::iPrimitiveSettings& settings, const nQVSTL100::tString& supervisorClassName,
                   const nQVOBLA100::tEnvironmentID& environment, nQVTRAX100::tStatus2& status) override;
  void removeSettings(const uint32_t& id, const nQVOBLA100::tEnvironmentID& environment,
                      nQVTRAX100::tStatus2& status) override;
  void updateSettings(const nQVOBLA100::iPrimitiveSettings& settings, const nQVOBLA100::tEnvironmentID& environment,
                      uint32_t changed, nQVTRAX100::tStatus2& status) override;
  void control(const nQVOBLA100::tControlOperation& operation, nQVOBLA100::tFixedSizeControlParameterBlock* in,
               nQVOBLA100::tFixedSizeControlParameterBlock* out, nQVTRAX100::tStatus2& status) override;
  bool check(nQVTRAX100::tStatus2& status) override;
  nQVSTL100::tWString getStorageLocation(nQVTRAX100::tStatus2& status) override;
  bool areAttributesLocked(nQVTRAX100::tStatus2& status) override;
  bool isReady(nQVTRAX100::tStatus2& status) override;
  uint32_t getState(nQVTRAX100::tStatus2& status) override;
  bool isKernelMode(nQVTRAX100::tStatus2& status) override;

  // ---- the task's channel side ---------------------------------------------------
  // The channel side answers the broker cast only when switched on, so the
  // facade stays a plain task facade for the experts that test for one.
  bool offersChannelSide = false;
  // Answers the provider a test registered under the channel name, else null.
  nQVQATA200::iAttributeProvider* getChannelAttributeProvider(const nQVSTL100::tWString& channelName,
                                                              nQVTRAX100::tStatus2& status) override;
  std::map<std::u16string, nQVQATA200::iAttributeProvider*> channelProviders;

  // ---- the routing library's view of the task ---------------------------------
  // The task's answers to the routing library (a local runtime), which the
  // broker cast hands out for that interface when switched on.
  bool offersRoutingView = false;
  nQVROVA220::tRoutingSettingsManager routing;

  // ---- tObject ----------------------------------------------------------------
  const void* ___CPPKRLDynamicCast(const void* token) const override;
  void* ___CPPKRLDynamicCast(const void* token) override;

  // The snapshot the facade takes of settings; for tests that want the same
  // view of an object they hold.
  static tSnapshot snapshotOf(const nQVOBLA100::iPrimitiveSettings& settings);

 private:
  // Records the call; returns false when it must fail (the failure is then
  // recorded into the status) or the status already holds an error.
  bool _enter(tCall& call, nQVTRAX100::tStatus2& status);
  // False, with the code recorded, for settings whose serialization failed.
  static bool _readable(const tSnapshot& snapshot, nQVTRAX100::tStatus2& status);
  void _log(const tCall& call);

  std::vector<tCall> mCalls;
  std::vector<std::string> mLog;
  std::map<uint32_t, tSnapshot> mDeployed;
  // The same settings may be deployed in two environments: each one's
  // snapshot, so that removing one leaves the other in mDeployed.
  std::map<std::pair<uint32_t, uint32_t>, tSnapshot> mByEnvironment;
  std::map<uint32_t, tControlAnswer> mControlScript;
  std::map<tOp, int32_t> mFailures;
  std::map<uint32_t, int32_t> mAddFailures;
};

static_assert(std::is_nothrow_move_constructible_v<tHostTaskFacade::tCall> &&
              std::is_nothrow_move_assignable_v<tHostTaskFacade::tCall>);

const char* opName(tHostTaskFacade::tOp op);

}  // namespace nQVSIM000
