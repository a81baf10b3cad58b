// The life-cycle pieces all user-mode supervisors share, and the classes
// they register.
#include <gtest/gtest.h>

#include <vector>

#include "module/supervisors/supervision.h"
#include "platform/huxou/tObject.h"

namespace {

// A tracker frozen in one state with chosen flags. Its event methods do nothing, so the state
// stays put while unwindSupervisor sends events, and the events seen depend on the starting state
// and flags alone. Flag n is bit n of the constructor's second argument, so 8 | 16 | 32 sets flags
// 3, 4 and 5.
class tFakeTracker final : public nQVPUNT100::iStateTracker {
 public:
  tFakeTracker(int32_t state, uint32_t flags) : mState(state), mFlags(flags) {}
  void validateEvent(uint32_t, nQVTRAX100::tStatus2&) override {}
  void onEvent(uint32_t, nQVTRAX100::tStatus2&) override {}
  bool isFlag0Set() const override { return (mFlags & 1) != 0; }
  bool isFlag1Set() const override { return (mFlags & 2) != 0; }
  bool isFlag2Set() const override { return (mFlags & 4) != 0; }
  bool isFlag3Set() const override { return (mFlags & 8) != 0; }
  bool isFlag4Set() const override { return (mFlags & 16) != 0; }
  bool isFlag5Set() const override { return (mFlags & 32) != 0; }
  bool query(uint32_t) const override { return false; }
  int32_t getState() const override { return mState; }

 private:
  int32_t mState;
  uint32_t mFlags;
};

// Stands in for a real supervisor and notes the events it is sent, in order. The other life-cycle
// calls are empty, so a call to one of them would go unnoticed by these tests.
class tRecordingSupervisor final : public nQVOBLA100::iPrimitiveSupervisor {
 public:
  void initialize(nQVOBLA100::iPrimitiveSettings*, nQVOBLA100::iRunContext*, nQVTRAX100::tStatus2&) override {}
  void setSettings(nQVOBLA100::iPrimitiveSettings*, nQVTRAX100::tStatus2&) override {}
  void bindResource(nQVOBLA100::iResourceProvider*, nQVTRAX100::tStatus2&) override {}
  void prepare(nQVTRAX100::tStatus2&) override {}
  void reserve(nQVTRAX100::tStatus2&) override {}
  void unreserve(nQVTRAX100::tStatus2&) override {}
  void unprepare(nQVTRAX100::tStatus2&) override {}
  void unbindResource(nQVTRAX100::tStatus2&) override {}
  void handleEvent(uint32_t event, nQVOBLA100::tFixedSizeControlParameterBlock*,
                   nQVOBLA100::tFixedSizeControlParameterBlock*, nQVTRAX100::tStatus2& status) override {
    // The event is stored before the failure is raised, so a failing event also appears in the
    // list.
    events.push_back(event);
    if (event == failingEvent) nQVTRAX100::recordPlatformStatus(status, -50150, "test", "test", 0);
  }
  void abort(nQVTRAX100::tStatus2&) override {}
  void finalize(nQVTRAX100::tStatus2&) override {}
  std::vector<uint32_t> events;
  // Zero means that no event fails, since the tests expect no event numbered 0.
  uint32_t failingEvent = 0;
};

TEST(UnwindSupervisor, SendsTheEventsTheStateStillOwesEachOnlyWhenSupported) {
  constexpr uint32_t kAll = 8 | 16 | 32;
  struct tCase {
    int32_t state;
    uint32_t flags;
    std::vector<uint32_t> events;
  };
  // State 70 owes 3, 4101 and 4; state 60 has 3 behind it and owes 4101 and 4; state 50 owes just
  // 4; states 40 and 10 owe nothing, whatever the flags. A cleared flag drops its event without
  // disturbing the rest: at state 70, flags 8 | 32 leave out 4101, and flag 16 alone leaves
  // nothing but 4101.
  const tCase cases[] = {
      {70, kAll, {3, 4101, 4}}, {70, 8 | 32, {3, 4}}, {70, 16, {4101}}, {60, kAll, {4101, 4}},
      {50, kAll, {4}},          {40, kAll, {}},       {10, kAll, {}},
  };
  for (const tCase& c : cases) {
    tFakeTracker tracker(c.state, c.flags);
    tRecordingSupervisor supervisor;
    nQVTRAX100::tStatus2 status;
    nQVTARNR100::unwindSupervisor(tracker, supervisor, status);
    // Comparing whole vectors checks the order as well as the set of events, and a repeated event
    // would fail too.
    EXPECT_EQ(supervisor.events, c.events) << "state " << c.state << " flags " << c.flags;
  }
}

TEST(UnwindSupervisor, AFailingEventDoesNotStopTheOthersAndItsErrorIsReported) {
  tFakeTracker tracker(70, 8 | 16 | 32);
  tRecordingSupervisor supervisor;
  // Event 3 is the first of the three owed at state 70, so its error is already in the status when
  // 4101 and 4 are due. Both must still be sent, and the error must survive them.
  supervisor.failingEvent = 3;
  nQVTRAX100::tStatus2 status;
  nQVTARNR100::unwindSupervisor(tracker, supervisor, status);
  EXPECT_EQ(supervisor.events, (std::vector<uint32_t>{3, 4101, 4}));
  EXPECT_EQ(status.getCode(), -50150);
}

TEST(SupervisorClasses, EveryClassIsRegisteredUnderItsName) {
  const char* const names[] = {
      "nQVTARNR100::tInputUserHWTSPControllerSupervisor<nQVTARNP100::tKORAAI_HWTSPErrorResolver>",
      "nQVTARNR100::tInputUserHWTSPControllerSupervisor<nQVTARNP100::tKORADI_HWTSPErrorResolver>",
      "nQVTARNR100::tOutputUserHWTSPControllerSupervisor<nQVTARNP100::tKORAAO_HWTSPControllerPrimitive>",
      "nQVTARNR100::tOutputUserHWTSPControllerSupervisor<nQVTARNP100::tKORADO_HWTSPControllerPrimitive>",
      "nQVTARNR100::tOutputUserHWTSPControllerSupervisor<nQVTARNP100::tDunmarAO_HWTSPControllerPrimitive>",
      "nQVTARNP100::tKORAInputHWTSPControllerPrimitive",
      "nQVTARNP100::tDunmarAO_HWTSPControllerPrimitive",
      "nQVTARNP100::tKORAAO_HWTSPControllerPrimitive",
      "nQVTARNP100::tKORADO_HWTSPControllerPrimitive",
  };
  // The checks in this loop are EXPECTs, so one missing class doesn't hide the results for the
  // names after it.
  for (const char* name : names) {
    int32_t code = 0;
    nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName(name, code);
    EXPECT_EQ(code, 0) << name;
    // An instance is requested only after a successful lookup. A failed lookup leaves object null,
    // so that name reports both the code and the missing object.
    nQVHUXO100::tObject* object = code == 0 ? cls.newInstance(code) : nullptr;
    EXPECT_NE(object, nullptr) << name;
    // The object goes back through the class that created it, and only if there is one.
    if (object != nullptr) cls.deleteInstance(object, code);
  }
}

}  // namespace
