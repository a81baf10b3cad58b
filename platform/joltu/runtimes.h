// The measurement runtime framework: runtimes created per host, the change
// lists that deploy settings to them, and the outside supervisors that serve
// the deployed primitives.
//
// Settings go to their supervisor "through the wire", as the framework
// carries them to another process: the change list writes the settings into
// a binary stream when they are added; applying the list creates a new
// object of the settings' class by name from the broker, reads it back from
// that stream and hands it, with the stream's bytes, to a new supervisor of
// the named class, taken from the registry of outside supervisors (the
// simulated devices register theirs).  control({id, code}, in, out) goes to
// the supervisor of primitive id.
//
// An update in a change list carries the new settings of a deployed
// primitive the same way; applying it hands them to the primitive's
// supervisor again.  getPrimitiveSupervisor answers with the framework
// object of a primitive's supervisor, when the supervisor offers one.
//
// Runtime states as this stand-in keeps them: 0 created, 1 applied
// (primitives deployed), 2 reserved, 4 started; stop goes back to 2 and
// unreserve to 1.  A test can script the state the query answers.
//
// Every step is logged by name, class names, codes and sizes only, never
// with the settings' contents or block bytes (settings can carry a
// password).  Control blocks are kept for tests apart from the log.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/huxou/tObject.h"
#include "platform/joltu/controlParameterBlocks.h"
#include "platform/joltu/tControlOperation.h"
#include "platform/joltu/tEnvironmentID.h"
#include "platform/joltu/tPrimitiveSettings.h"
#include "platform/kevau/memory.h"
#include "platform/stl/tString.h"
#include "platform/traxu/tStatus2.h"

namespace nQVOBLA100 {

class QV_PLATFORM_API iRuntimeSpecificationChangeList : public nQVKEVA100::tHeapObject {
 public:
  virtual ~iRuntimeSpecificationChangeList();
  // slot 0: deploy the settings (stamped with their runtime primitive id)
  // to a new primitive served by the named supervisor in the environment.
  virtual void add(const iPrimitiveSettings& settings, const char* supervisorClassName,
                   const tEnvironmentID& environment, nQVTRAX100::tStatus2& status) = 0;
  // slot 1: remove the primitive of that id.
  virtual void remove(uint32_t runtimePrimitiveID, nQVTRAX100::tStatus2& status) = 0;
  // slot 2: new settings for a deployed primitive.
  virtual void update(const iPrimitiveSettings& settings, nQVTRAX100::tStatus2& status) = 0;
  // slot 3: forget the changes.
  virtual void clear(nQVTRAX100::tStatus2& status) = 0;
};

class QV_PLATFORM_API tRuntimeSpecificationChangeListFactory {
 public:
  // Null with -50352 when it cannot be allocated.
  static iRuntimeSpecificationChangeList* createChangeList(nQVTRAX100::tStatus2& status);
  // Destroys the list (null is allowed) and nulls the reference.
  static void destroyChangeList(iRuntimeSpecificationChangeList*& list, nQVTRAX100::tStatus2& status);
};

}  // namespace nQVOBLA100

namespace nQVOBLA110 {

class QV_PLATFORM_API iRuntime : public nQVKEVA100::tHeapObject {
 public:
  virtual ~iRuntime();
  virtual void apply(nQVOBLA100::iRuntimeSpecificationChangeList& list, nQVTRAX100::tStatus2& status) = 0;  // 5
  virtual void reserve(nQVTRAX100::tStatus2& status) = 0;                                                   // 6
  virtual void start(nQVTRAX100::tStatus2& status) = 0;                                                     // 7
  virtual void stop(nQVTRAX100::tStatus2& status) = 0;                                                      // 8
  virtual void unreserve(nQVTRAX100::tStatus2& status) = 0;                                                 // 9
  virtual void control(const nQVOBLA100::tControlOperation& operation,
                       const nQVOBLA100::tFixedSizeControlParameterBlock* in,
                       nQVOBLA100::tFixedSizeControlParameterBlock* out, nQVTRAX100::tStatus2& status) = 0;  // 12
  virtual int32_t getState(nQVTRAX100::tStatus2& status) = 0;                                                // 13
  virtual uint32_t newRuntimePrimitiveID(nQVTRAX100::tStatus2& status) = 0;                                  // 17
  virtual void removeRuntimePrimitive(uint32_t id, nQVTRAX100::tStatus2& status) = 0;                        // 18
  // The framework object of the primitive's supervisor; null with
  // kStatusUnknownPrimitive for an id without a primitive, null without an
  // error for a supervisor that offers none.
  virtual nQVHUXO100::tObject* getPrimitiveSupervisor(uint32_t id, nQVTRAX100::tStatus2& status) = 0;  // 19
};

class QV_PLATFORM_API tRuntimeFactory {
 public:
  // A runtime on the host (empty: the local computer); null with -50352
  // when it cannot be allocated.
  static iRuntime* createRuntime(const nQVSTL100::tString& host, nQVTRAX100::tStatus2& status);
  // Destroys the runtime (null is allowed: logged, nothing else) and nulls
  // the reference.  It works whatever the status holds.
  static void destroyRuntime(iRuntime*& runtime, nQVTRAX100::tStatus2& status);
};

// Where a primitive was deployed.
struct tDeployment {
  iRuntime* runtime = nullptr;  // the runtime the primitive belongs to
  std::string host;             // the runtime's host ("" local)
  uint32_t runtimePrimitiveID = 0xFFFFFFFF;
  uint32_t environmentKind = 0;
  uint32_t environmentSecondWord = 0;
  std::string environmentHost;
};

// A supervisor of the family's run-time components outside the library.
class QV_PLATFORM_API iOutsideSupervisor {
 public:
  virtual ~iOutsideSupervisor();
  // The settings as read back from the wire, and the wire bytes.
  virtual void deploy(nQVOBLA100::iPrimitiveSettings& settings, const std::vector<uint8_t>& wire,
                      const tDeployment& where, nQVTRAX100::tStatus2& status) = 0;
  virtual void reserve(nQVTRAX100::tStatus2& status);
  virtual void start(nQVTRAX100::tStatus2& status);
  virtual void stop(nQVTRAX100::tStatus2& status);
  virtual void unreserve(nQVTRAX100::tStatus2& status);
  // out is zero-filled and has exactly outSize bytes.
  virtual void control(uint32_t code, const uint8_t* in, size_t inSize, uint8_t* out, size_t outSize,
                       nQVTRAX100::tStatus2& status) = 0;
  // New settings for the deployed primitive (a change list's update); the
  // default takes them as a new deployment.
  virtual void update(nQVOBLA100::iPrimitiveSettings& settings, const std::vector<uint8_t>& wire,
                      const tDeployment& where, nQVTRAX100::tStatus2& status);
  // The framework object the runtime hands out for the primitive; null
  // when there is none.
  virtual nQVHUXO100::tObject* frameworkObject();
};
using tOutsideSupervisorFactory = iOutsideSupervisor* (*)();

// Registers a supervisor class by name (a later registration replaces it).
QV_PLATFORM_API void registerOutsideSupervisor(const char* className, tOutsideSupervisorFactory factory);

// Codes of this stand-in: an unknown supervisor class, an unknown primitive
// id, a settings class the broker cannot recreate, an operation in the
// wrong state.
inline constexpr int32_t kStatusUnknownSupervisor = static_cast<int32_t>(0x80047101u);
inline constexpr int32_t kStatusUnknownPrimitive = static_cast<int32_t>(0x80047102u);
inline constexpr int32_t kStatusSettingsNotRecreated = static_cast<int32_t>(0x80047103u);
inline constexpr int32_t kStatusWrongRuntimeState = static_cast<int32_t>(0x80047104u);

// ---- scripting and introspection (tests) ----------------------------------
// The log: "createRuntime <host>", "destroyRuntime" (or "destroyRuntime
// null"), "createChangeList", "destroyChangeList", "add <settings class>
// <supervisor> {<kind>,<second>,<host>} id=<id> bytes=<n>", "update
// <settings class> id=<id> bytes=<n>", "remove <id>", "apply",
// "clear", "reserve", "start", "stop", "unreserve", "getState",
// "newRuntimePrimitiveID <id>", "removeRuntimePrimitive <id>", "control
// <id> <code> in=<n> out=<n>".
QV_PLATFORM_API std::vector<std::string> runtimeLog();
QV_PLATFORM_API void clearRuntimeLog();

struct tRuntimeControl {
  uint32_t runtimePrimitiveID = 0;
  uint32_t code = 0;
  std::vector<uint8_t> in;
  size_t outSize = 0;
  int32_t result = 0;
};
QV_PLATFORM_API std::vector<tRuntimeControl> runtimeControls();

// The next count calls of a step ("createRuntime", "createChangeList",
// "add", "apply", "clear", "reserve", "start", "stop", "unreserve",
// "getState", "newRuntimePrimitiveID", "removeRuntimePrimitive", "update",
// "destroyRuntime", "destroyChangeList") record code and do nothing else.
QV_PLATFORM_API void failRuntimeStep(std::string_view step, int32_t code, uint32_t count = 1);
// The next count controls with that command code record status.
QV_PLATFORM_API void failRuntimeControl(uint32_t code, int32_t status, uint32_t count = 1);
// The state query answers state (count times).
QV_PLATFORM_API void scriptRuntimeState(int32_t state, uint32_t count = 0xFFFFFFFFu);
// Forgets scripts and failures and clears the log and the controls.
QV_PLATFORM_API void resetRuntimeStandIn();
// Runtimes and change lists alive.
QV_PLATFORM_API int64_t liveRuntimes();
QV_PLATFORM_API int64_t liveChangeLists();

}  // namespace nQVOBLA110
