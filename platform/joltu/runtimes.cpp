#include "platform/joltu/runtimes.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/base/recordLog.h"
#include "platform/huxou/tObject.h"
#include "platform/traxu/objectStreams.h"

namespace nQVOBLA110 {
namespace {

constexpr char kComponent[] = "qvjoltu";
constexpr char kPath[] = "tRuntime";
constexpr int32_t kOutOfMemory = -50352;

struct tState {
  std::mutex mutex;
  std::map<std::string, tOutsideSupervisorFactory, std::less<>> supervisors;
  nQVBASE000::tRecordLog<nQVBASE000::tRecordText> log;
  nQVBASE000::tRecordLog<tRuntimeControl> controls;
  std::map<std::string, std::pair<int32_t, uint32_t>, std::less<>> stepFailures;
  std::map<uint32_t, std::pair<int32_t, uint32_t>> controlFailures;
  int32_t scriptedState = 0;
  uint32_t scriptedStateCount = 0;
  std::atomic<int64_t> runtimes{0};
  std::atomic<int64_t> lists{0};
};
tState& state() {
  static auto* s = new tState();  // process lifetime: supervisors register at load
  return *s;
}

void record(nQVTRAX100::tStatus2& status, int32_t code, uint32_t line) {
  nQVTRAX100::recordPlatformStatus(status, code, kComponent, kPath, line);
}

// Logs the line; a line the log has no room for is an allocation failure.
bool logText(nQVBASE000::tRecordText&& text, nQVTRAX100::tStatus2& status) {
  bool kept = false;
  {
    std::lock_guard<std::mutex> g(state().mutex);
    kept = state().log.append(std::move(text));
  }
  if (!kept) record(status, kOutOfMemory, __LINE__);
  return kept;
}
bool logLine(std::string_view line, nQVTRAX100::tStatus2& status) {
  nQVBASE000::tRecordText text;
  if (!text.assign(line)) {
    record(status, kOutOfMemory, __LINE__);
    return false;
  }
  return logText(std::move(text), status);
}

// A short line (a step's name and a number) formatted in place.
struct tShortLine {
  tShortLine(const char* name, uint32_t value) noexcept {
    const int n = std::snprintf(text, sizeof text, "%s %u", name, value);
    length = n > 0 ? static_cast<size_t>(n) : 0;
  }
  operator std::string_view() const noexcept { return {text, length}; }  // NOLINT: a line where one is taken
  char text[64];
  size_t length = 0;
};

// Logs the step; true when it is scripted to fail (its code then recorded).
bool failedStepLogged(std::string_view step, nQVTRAX100::tStatus2& status) {
  int32_t code = 0;
  {
    std::lock_guard<std::mutex> g(state().mutex);
    const auto it = state().stepFailures.find(step);
    if (it != state().stepFailures.end() && it->second.second > 0) {
      --it->second.second;
      code = it->second.first;
    }
  }
  if (code == 0) return false;
  record(status, code, __LINE__);
  return true;
}
bool failedStep(std::string_view step, nQVTRAX100::tStatus2& status, std::string_view line) {
  if (!logLine(line, status)) return true;
  return failedStepLogged(step, status);
}
bool failedStep(std::string_view step, nQVTRAX100::tStatus2& status, nQVBASE000::tRecordText&& line) {
  if (!logText(std::move(line), status)) return true;
  return failedStepLogged(step, status);
}

// A change: its names on the C heap and its wire form taken over from the
// writer, so that keeping it never throws.
struct tEntry {
  bool update = false;
  nQVBASE000::tRecordText settingsClass;
  nQVBASE000::tRecordText supervisorClass;
  std::vector<uint8_t> wire;
  uint32_t id = 0xFFFFFFFF;
  uint32_t kind = 0;
  uint32_t second = 0;
  nQVBASE000::tRecordText environmentHost;
};

class tChangeList final : public nQVOBLA100::iRuntimeSpecificationChangeList {
 public:
  tChangeList() { ++state().lists; }
  ~tChangeList() override { --state().lists; }

  void add(const nQVOBLA100::iPrimitiveSettings& settings, const char* supervisorClassName,
           const nQVOBLA100::tEnvironmentID& environment, nQVTRAX100::tStatus2& status) override {
    if (status.isFatal()) return;
    // The entry's names and the log line made of them are copies the heap
    // is asked room for first (a few times their length): a refusal is
    // then reported through the status, where a failed copy would end the
    // process.
    const size_t names =
        (supervisorClassName != nullptr ? std::strlen(supervisorClassName) : 0) + environment.getHostName().size();
    if (!nQVBASE000::heapHasRoomFor(4 * (names + 64))) {
      record(status, kOutOfMemory, __LINE__);
      return;
    }
    tEntry e;
    e.kind = environment.getKind();
    e.second = environment.getSecondWord();
    if (!e.supervisorClass.assign(supervisorClassName != nullptr ? supervisorClassName : "") ||
        !e.environmentHost.assign(environment.getHostName())) {
      record(status, kOutOfMemory, __LINE__);
      return;
    }
    nQVTRAX100::tStatus2 local;
    const int32_t code = capture(settings, e, local, status);
    if (code == kOutOfMemory) {
      record(status, kOutOfMemory, __LINE__);
      return;
    }
    nQVBASE000::tRecordText line;
    if (!line.format("add %s %s {%u,%u,%s} id=%u bytes=%zu", e.settingsClass.c_str(), e.supervisorClass.c_str(), e.kind,
                     e.second, e.environmentHost.c_str(), e.id, e.wire.size())) {
      record(status, kOutOfMemory, __LINE__);
      return;
    }
    if (failedStep("add", status, std::move(line))) return;
    keep(std::move(e), code, local, status);
  }
  void remove(uint32_t id, nQVTRAX100::tStatus2& status) override {
    if (status.isFatal()) return;
    if (!logLine(tShortLine("remove", id), status)) return;
    if (!removals.append(uint32_t{id})) record(status, kOutOfMemory, __LINE__);
  }
  void update(const nQVOBLA100::iPrimitiveSettings& settings, nQVTRAX100::tStatus2& status) override {
    if (status.isFatal()) return;
    tEntry e;
    e.update = true;
    nQVTRAX100::tStatus2 local;
    const int32_t code = capture(settings, e, local, status);
    if (code == kOutOfMemory) {
      record(status, kOutOfMemory, __LINE__);
      return;
    }
    nQVBASE000::tRecordText line;
    if (!line.format("update %s id=%u bytes=%zu", e.settingsClass.c_str(), e.id, e.wire.size())) {
      record(status, kOutOfMemory, __LINE__);
      return;
    }
    if (failedStep("update", status, std::move(line))) return;
    keep(std::move(e), code, local, status);
  }
  void clear(nQVTRAX100::tStatus2& status) override {
    if (status.isFatal()) return;
    if (failedStep("clear", status, "clear")) return;
    entries.clear();
    removals.clear();
  }

  nQVBASE000::tRecordLog<tEntry> entries;
  nQVBASE000::tRecordLog<uint32_t> removals;

 private:
  // The settings' class, id and wire form into the entry; the class
  // query's code, or -50352 when the class name has no room.
  static int32_t capture(const nQVOBLA100::iPrimitiveSettings& settings, tEntry& e, nQVTRAX100::tStatus2& local,
                         nQVTRAX100::tStatus2& status) {
    auto& s = const_cast<nQVOBLA100::iPrimitiveSettings&>(settings);
    int32_t code = 0;
    const nQVHUXO100::tClass cls = s.getClass(code);
    if (!e.settingsClass.assign(cls.record != nullptr ? cls.getName() : "")) return kOutOfMemory;
    e.id = settings.getRuntimePrimitiveID(status);
    nQVHUXO100::tBinaryObjectWriter writer;
    settings.writeExternal(writer, local);
    e.wire = writer.takeBytes();
    return code;
  }
  void keep(tEntry&& e, int32_t code, const nQVTRAX100::tStatus2& local, nQVTRAX100::tStatus2& status) {
    if (local.isFatal()) {
      record(status, local.getCode(), __LINE__);
      return;
    }
    if (code < 0 || e.settingsClass.empty()) {
      record(status, kStatusSettingsNotRecreated, __LINE__);
      return;
    }
    if (!entries.append(std::move(e))) record(status, kOutOfMemory, __LINE__);
  }
};

// The settings of an entry read back through the broker, destroyed with
// the holder.
class tRecreatedSettings {
 public:
  tRecreatedSettings(const tEntry& e, nQVTRAX100::tStatus2& status) {
    int32_t code = 0;
    mClass = nQVHUXO100::tClass::forName(e.settingsClass.c_str(), code);
    nQVHUXO100::tObject* object = code >= 0 ? mClass.newInstance(code) : nullptr;
    if (object != nullptr) {
      mObject = object;
      mSettings = static_cast<nQVOBLA100::iPrimitiveSettings*>(
          object->___CPPKRLDynamicCast(&nQVOBLA100::iPrimitiveSettings::___classID));
    }
    if (code < 0) {
      record(status, code, __LINE__);
    } else if (mSettings == nullptr) {
      record(status, kStatusSettingsNotRecreated, __LINE__);
    } else {
      nQVHUXO100::tBinaryObjectReader reader(e.wire.data(), e.wire.size());
      mSettings->readExternal(reader, status);
    }
  }
  ~tRecreatedSettings() {
    int32_t code = 0;
    if (mObject != nullptr) mClass.deleteInstance(mObject, code);
  }
  nQVOBLA100::iPrimitiveSettings* get() const { return mSettings; }

 private:
  nQVHUXO100::tClass mClass;
  nQVHUXO100::tObject* mObject = nullptr;
  nQVOBLA100::iPrimitiveSettings* mSettings = nullptr;
};

class tRuntime final : public iRuntime {
 public:
  explicit tRuntime(std::string host) : mHost(std::move(host)) { ++state().runtimes; }
  ~tRuntime() override { --state().runtimes; }

  void apply(nQVOBLA100::iRuntimeSpecificationChangeList& list, nQVTRAX100::tStatus2& status) override {
    if (status.isFatal()) return;
    if (failedStep("apply", status, "apply")) return;
    auto& changes = static_cast<tChangeList&>(list);
    for (uint32_t id : changes.removals) mPrimitives.erase(id);
    for (const tEntry& e : changes.entries) {
      if (e.update) {
        const auto deployed = mPrimitives.find(e.id);
        if (deployed == mPrimitives.end()) {
          record(status, kStatusUnknownPrimitive, __LINE__);
          return;
        }
        tRecreatedSettings settings(e, status);
        if (status.isFatal()) return;
        deployed->second->update(*settings.get(), e.wire, where(e), status);
        if (status.isFatal()) return;
        continue;
      }
      tOutsideSupervisorFactory factory = nullptr;
      {
        std::lock_guard<std::mutex> g(state().mutex);
        const auto it = state().supervisors.find(e.supervisorClass.view());
        if (it != state().supervisors.end()) factory = it->second;
      }
      if (factory == nullptr) {
        record(status, kStatusUnknownSupervisor, __LINE__);
        return;
      }
      if (mIssued.count(e.id) == 0) {
        record(status, kStatusUnknownPrimitive, __LINE__);
        return;
      }
      tRecreatedSettings settings(e, status);
      if (status.isFatal()) return;
      std::unique_ptr<iOutsideSupervisor> supervisor(factory());
      supervisor->deploy(*settings.get(), e.wire, where(e), status);
      if (status.isFatal()) return;
      mPrimitives[e.id] = std::move(supervisor);
    }
    if (mState < 1) mState = 1;
  }
  void reserve(nQVTRAX100::tStatus2& status) override { step("reserve", 1, 2, &iOutsideSupervisor::reserve, status); }
  void start(nQVTRAX100::tStatus2& status) override { step("start", 2, 4, &iOutsideSupervisor::start, status); }
  void stop(nQVTRAX100::tStatus2& status) override { step("stop", 4, 2, &iOutsideSupervisor::stop, status); }
  void unreserve(nQVTRAX100::tStatus2& status) override {
    step("unreserve", 2, 1, &iOutsideSupervisor::unreserve, status);
  }
  void control(const nQVOBLA100::tControlOperation& operation, const nQVOBLA100::tFixedSizeControlParameterBlock* in,
               nQVOBLA100::tFixedSizeControlParameterBlock* out, nQVTRAX100::tStatus2& status) override {
    if (status.isFatal()) return;
    tRuntimeControl c;
    c.runtimePrimitiveID = operation.runtimePrimitiveID;
    c.code = operation.code;
    if (in != nullptr) {
      if (!nQVBASE000::heapHasRoomFor(in->getSize())) {
        record(status, kOutOfMemory, __LINE__);
        return;
      }
      c.in.assign(in->getBufferPtr(), in->getBufferPtr() + in->getSize());
    }
    c.outSize = out != nullptr ? out->getSize() : 0;
    uint8_t* outData = out != nullptr ? out->getBufferPtr() : nullptr;
    if (outData != nullptr) std::memset(outData, 0, c.outSize);
    // Formatted in place: a control runs in read loops, and its line must
    // not allocate more than the record itself.
    char line[96];
    const int length = std::snprintf(line, sizeof line, "control %u %u in=%zu out=%zu", c.runtimePrimitiveID, c.code,
                                     c.in.size(), c.outSize);
    if (!logLine(std::string_view(line, length > 0 ? static_cast<size_t>(length) : 0), status)) return;
    int32_t failure = 0;
    {
      std::lock_guard<std::mutex> g(state().mutex);
      const auto it = state().controlFailures.find(c.code);
      if (it != state().controlFailures.end() && it->second.second > 0) {
        --it->second.second;
        failure = it->second.first;
      }
    }
    const auto p = mPrimitives.find(c.runtimePrimitiveID);
    if (failure != 0) {
      record(status, failure, __LINE__);
    } else if (p == mPrimitives.end()) {
      record(status, kStatusUnknownPrimitive, __LINE__);
    } else {
      p->second->control(c.code, c.in.data(), c.in.size(), outData, c.outSize, status);
    }
    c.result = status.getCode();
    bool kept = false;
    {
      std::lock_guard<std::mutex> g(state().mutex);
      kept = state().controls.append(std::move(c));
    }
    if (!kept) record(status, kOutOfMemory, __LINE__);
  }
  int32_t getState(nQVTRAX100::tStatus2& status) override {
    if (status.isFatal()) return 0;
    if (failedStep("getState", status, "getState")) return 0;
    std::lock_guard<std::mutex> g(state().mutex);
    if (state().scriptedStateCount > 0) {
      if (state().scriptedStateCount != 0xFFFFFFFFu) --state().scriptedStateCount;
      return state().scriptedState;
    }
    return mState;
  }
  uint32_t newRuntimePrimitiveID(nQVTRAX100::tStatus2& status) override {
    if (status.isFatal()) return 0;
    if (failedStep("newRuntimePrimitiveID", status, tShortLine("newRuntimePrimitiveID", mNextID))) return 0;
    const uint32_t id = mNextID++;
    mIssued[id] = true;
    return id;
  }
  void removeRuntimePrimitive(uint32_t id, nQVTRAX100::tStatus2& status) override {
    if (status.isFatal()) return;
    if (failedStep("removeRuntimePrimitive", status, tShortLine("removeRuntimePrimitive", id))) return;
    mPrimitives.erase(id);
    mIssued.erase(id);
  }
  nQVHUXO100::tObject* getPrimitiveSupervisor(uint32_t id, nQVTRAX100::tStatus2& status) override {
    if (status.isFatal()) return nullptr;
    if (!logLine(tShortLine("getPrimitiveSupervisor", id), status)) return nullptr;
    const auto p = mPrimitives.find(id);
    if (p == mPrimitives.end()) {
      record(status, kStatusUnknownPrimitive, __LINE__);
      return nullptr;
    }
    return p->second->frameworkObject();
  }

 private:
  tDeployment where(const tEntry& e) {
    return tDeployment{this, mHost, e.id, e.kind, e.second, std::string(e.environmentHost.view())};
  }
  void step(const char* name, int32_t from, int32_t to, void (iOutsideSupervisor::*op)(nQVTRAX100::tStatus2&),
            nQVTRAX100::tStatus2& status) {
    if (status.isFatal()) return;
    if (failedStep(name, status, name)) return;
    if (mState != from) {
      record(status, kStatusWrongRuntimeState, __LINE__);
      return;
    }
    for (auto& [id, supervisor] : mPrimitives) (supervisor.get()->*op)(status);
    if (status.isNotFatal()) mState = to;
  }

  std::string mHost;
  int32_t mState = 0;
  uint32_t mNextID = 1;
  std::map<uint32_t, bool> mIssued;
  std::map<uint32_t, std::unique_ptr<iOutsideSupervisor>> mPrimitives;
};

}  // namespace

iRuntime::~iRuntime() = default;
iOutsideSupervisor::~iOutsideSupervisor() = default;
void iOutsideSupervisor::reserve(nQVTRAX100::tStatus2&) {}
void iOutsideSupervisor::start(nQVTRAX100::tStatus2&) {}
void iOutsideSupervisor::stop(nQVTRAX100::tStatus2&) {}
void iOutsideSupervisor::unreserve(nQVTRAX100::tStatus2&) {}
void iOutsideSupervisor::update(nQVOBLA100::iPrimitiveSettings& settings, const std::vector<uint8_t>& wire,
                                const tDeployment& where, nQVTRAX100::tStatus2& status) {
  deploy(settings, wire, where, status);
}
nQVHUXO100::tObject* iOutsideSupervisor::frameworkObject() { return nullptr; }

iRuntime* tRuntimeFactory::createRuntime(const nQVSTL100::tString& host, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  const std::string h(host.data(), host.size());
  if (failedStep("createRuntime", status, "createRuntime " + h)) return nullptr;
  int32_t code = 0;
  tRuntime* runtime = nQVKEVA100::newObject<tRuntime>(&code, h);
  if (runtime == nullptr) record(status, kOutOfMemory, __LINE__);
  return runtime;
}

void tRuntimeFactory::destroyRuntime(iRuntime*& runtime, nQVTRAX100::tStatus2& status) {
  // A scripted failure is recorded; the runtime goes all the same.
  failedStep("destroyRuntime", status, runtime != nullptr ? "destroyRuntime" : "destroyRuntime null");
  delete std::exchange(runtime, nullptr);
}

void registerOutsideSupervisor(const char* className, tOutsideSupervisorFactory factory) {
  std::lock_guard<std::mutex> g(state().mutex);
  state().supervisors[className] = factory;
}

std::vector<std::string> runtimeLog() {
  std::lock_guard<std::mutex> g(state().mutex);
  std::vector<std::string> lines;
  lines.reserve(state().log.size());
  for (const nQVBASE000::tRecordText& line : state().log) lines.push_back(line.str());
  return lines;
}

void clearRuntimeLog() {
  std::lock_guard<std::mutex> g(state().mutex);
  state().log.clear();
  state().controls.clear();
}

std::vector<tRuntimeControl> runtimeControls() {
  std::lock_guard<std::mutex> g(state().mutex);
  return state().controls.copy();
}

void failRuntimeStep(std::string_view step, int32_t code, uint32_t count) {
  std::lock_guard<std::mutex> g(state().mutex);
  state().stepFailures[std::string(step)] = {code, code != 0 ? count : 0};
}

void failRuntimeControl(uint32_t code, int32_t status, uint32_t count) {
  std::lock_guard<std::mutex> g(state().mutex);
  state().controlFailures[code] = {status, status != 0 ? count : 0};
}

void scriptRuntimeState(int32_t value, uint32_t count) {
  std::lock_guard<std::mutex> g(state().mutex);
  state().scriptedState = value;
  state().scriptedStateCount = count;
}

void resetRuntimeStandIn() {
  std::lock_guard<std::mutex> g(state().mutex);
  state().log.clear();
  state().controls.clear();
  state().stepFailures.clear();
  state().controlFailures.clear();
  state().scriptedStateCount = 0;
}

int64_t liveRuntimes() { return state().runtimes.load(); }
int64_t liveChangeLists() { return state().lists.load(); }

}  // namespace nQVOBLA110

namespace nQVOBLA100 {

iRuntimeSpecificationChangeList::~iRuntimeSpecificationChangeList() = default;

iRuntimeSpecificationChangeList* tRuntimeSpecificationChangeListFactory::createChangeList(
    nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (nQVOBLA110::failedStep("createChangeList", status, "createChangeList")) return nullptr;
  int32_t code = 0;
  auto* list = nQVKEVA100::newObject<nQVOBLA110::tChangeList>(&code);
  if (list == nullptr) nQVOBLA110::record(status, nQVOBLA110::kOutOfMemory, __LINE__);
  return list;
}

void tRuntimeSpecificationChangeListFactory::destroyChangeList(iRuntimeSpecificationChangeList*& list,
                                                               nQVTRAX100::tStatus2& status) {
  nQVOBLA110::failedStep("destroyChangeList", status, "destroyChangeList");
  delete std::exchange(list, nullptr);
}

}  // namespace nQVOBLA100
