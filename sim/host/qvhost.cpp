// qvhost: loads the module the way the framework does, lists the classes it
// registered and, without options, runs the default run: each device of the
// sim brought up as the framework does, with a report per device, then one
// task of every kind with data on the sim (sim/host/defaultRun.h), with a
// report per task; then it unloads the module.  Exits non-zero on any
// failure, when a device does not reach its expected outcome or when a task
// is not ok.
//
//   qvhost [--module PATH] [--task KIND]... [--product N] [--channels LIST] [--rate HZ] [--samples N]
//          [--hwtsp-read N] [--dmm-read N] [--dmm-task N] [--ai-task [PRODUCT]]
//          [--ao-task [PRODUCT]] [--self-calibrate] [--dio-task [PRODUCT]] [--help]
//
// --task runs the default run's tasks it names without the bring-up;
// --product, --channels, --rate and --samples set the AI tasks' values
// (--help lists them all).
//
// With --hwtsp-read, the host also runs a hardware-timed single-point analog
// input task on a simulated device through the module's supervisor: it
// makes the settings by class name, points them at the device's resources,
// drives the supervisor's life cycle and reads N samples, one per clock
// (sim/host/hwtspReadScenario.h).
//
// With --dmm-read, the host runs the student device's multimeter reading
// supervisor on the sim's meter: DC volts on the 2 V range, the reading
// settings made by class name with the meter's primitive and the 2 V
// calibration pair, and N values read through control 600, each printed
// beside the meter's reading taken through that pair
// (sim/host/dmmReadScenario.h).
//
// With --ai-task, the host plays the framework for an analog-input task on a
// device of the product (the simulated device by default): it creates the
// AI device expert by class name, lists every attribute of the device,
// timing and "ai0" channel experts with its default and range, creates "ai0" and
// "ai1", verifies and commits an on-demand task and a finite hardware-timed
// one (the timing values written as an application's), and prints the
// deployed settings and the control-operation lists.
//
// With --dmm-task, the host plays the framework for a whole multimeter task
// on "dmm" of the sim's student device: it makes the device expert by class
// name, creates the channel, writes the application's values (DC volts,
// -2 V to 2 V) through the attribute stand-in, verifies and commits, runs
// the reading supervisor with the settings the expert deployed (meter
// primitive, calibration pairs and switch) and prints N values with the
// meter's reading through the calibration pair of its range.  A failure of
// any step is printed with its status, source and line.
//
// With --self-calibrate, the host shows the calibration state of a
// simulated device (area, label, time and temperature of the last
// calibration, the size of the host's calibration blob), self-calibrates
// it through the module's calibration manager and shows the state again.
//
// With --ao-task, the same for an analog-output task: the AO device expert
// and its timing expert by class name, their attributes, "ao0" and "ao1",
// a software-timed task verified and committed, the deployed settings and
// the control-operation lists.
//
// With --dio-task, a hardware-timed single-point digital input and a static
// write and read of port 0 through the clocked digital device expert and the
// user-mode supervisors its settings name, on the simulated device unless a
// product is given (sim/host/dioTaskScenario.h).
//
// When QV_REGISTRY_SEED names a registry seed file (format in
// platform/win32/registry.h), the registry is seeded from it first, so the
// driver parameters and install paths can be set; a configuration database
// install path found there makes the configuration database available.
// Relative paths are taken from the current directory; messages show them
// absolute.
#include <sys/stat.h>

#include <cxxabi.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <typeinfo>

#include "platform/huxou/tObject.h"
#include "platform/kevau/eventLog.h"
#include "platform/kevau/memory.h"
#include "platform/kevau/timers.h"
#include "platform/vts/vtsLibrary.h"
#include "platform/vts/vtsStore.h"
#include "platform/vtxfu/qata/channelInterfaces.h"
#include "platform/vtxfu/qata/expertInterfaces.h"
#include "platform/vtxfu/qata/iTaskFacade.h"
#include "platform/vtxfu/qata/tAttribute.h"
#include "platform/win32/lastError.h"
#include "platform/win32/loader.h"
#include "platform/win32/processStart.h"
#include "platform/win32/registry.h"
#include "platform/win32/unicode.h"
#include "qvAllPlatformLibraries.h"
#include "sim/host/aiTaskScenario.h"
#include "sim/host/aoTaskScenario.h"
#include "sim/host/bringupSandbox.h"
#include "sim/host/defaultRun.h"
#include "sim/host/dioTaskScenario.h"
#include "sim/host/dmmReadScenario.h"
#include "sim/host/hostOptions.h"
#include "sim/host/hostileRun.h"
#include "sim/host/hwtspReadScenario.h"
#include "sim/host/moduleFile.h"
#include "sim/host/multimeterTaskScenario.h"
#include "sim/host/qvhostBringup.h"
#include "sim/host/qvhostCalibration.h"
#include "sim/store/simStore.h"
#include "sim/task/tHostTaskFacade.h"

namespace {

void printEvents(size_t from) {
  const auto entries = nQVKEVA100::eventLogEntries();
  for (size_t i = from; i < entries.size(); ++i) {
    const auto& e = entries[i];
    if (e.kind == nQVKEVA100::tEventLogEntry::tKind::packageEvent) {
      std::printf("event %d  %s  hook %s\n", e.event, e.moduleFile.c_str(), e.hookName.c_str());
    } else {
      std::printf("log    %s%s", e.locationPrefix.c_str(), e.text.c_str());
    }
  }
}

// The path made absolute against the current directory (not resolved
// further, so the user recognises it).
std::string absolutePath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}

// The registry's names for a message (the names the host checks are its own
// constants, valid UTF-16).
std::string narrow(const char16_t* text) {
  std::string out;
  nQVWIN000::utf16ToUtf8(text, out);
  return out;
}

// The seed file's spelling of a value type.
std::string typeName(nQVWIN000::DWORD type) {
  switch (type) {
    case nQVWIN000::REG_DWORD:
      return "dword";
    case nQVWIN000::REG_QWORD:
      return "qword";
    case nQVWIN000::REG_SZ:
      return "sz";
    case nQVWIN000::REG_EXPAND_SZ:
      return "expand_sz";
    default:
      return "hex(" + std::to_string(type) + ")";
  }
}

// The seeded values the module reads and the type each must have.  A value
// of another type is read as absent, which would hide the user's setting.
struct tExpectedValue {
  const char16_t* key;
  const char16_t* name;
  bool text;  // sz or expand_sz; otherwise a 4-byte dword
};
constexpr char16_t kParametersKey[] = u"SYSTEM\\CurrentControlSet\\Services\\qvtarnrk\\Parameters";
constexpr char16_t kInstallKey32[] = u"SOFTWARE\\Wow6432Node\\Quellwerk\\Meridex";
constexpr tExpectedValue kExpectedValues[] = {
    {kParametersKey, u"OverrideDisabledDevices", false},
    {kParametersKey, u"DisableAutoUpdate", false},
    {nQVVTS000::kInstallKey, nQVVTS000::kInstallValue, true},
    {nQVVTS000::kInstallKey, nQVVTS000::kCurrentInstallValue, true},
    {nQVVTS000::kInstallKey, u"SelfRegisteredPath", true},
    {nQVVTS000::kInstallKey, u"CurrentPath", true},
    {kInstallKey32, u"SelfRegisteredPath", true},
    {kInstallKey32, u"CurrentPath", true},
};

// Reports each seeded value of kExpectedValues with a wrong type; false
// when there is one.
bool checkValueTypes() {
  bool good = true;
  for (const tExpectedValue& e : kExpectedValues) {
    nQVWIN000::HKEY key = nullptr;
    if (nQVWIN000::RegOpenKeyExW(nQVWIN000::HKEY_LOCAL_MACHINE, e.key, 0, nQVWIN000::KEY_READ, &key) != 0) continue;
    nQVWIN000::DWORD type = 0;
    nQVWIN000::DWORD size = 0;
    if (nQVWIN000::RegQueryValueExW(key, e.name, nullptr, &type, nullptr, &size) == 0) {
      const bool right = e.text ? type == nQVWIN000::REG_SZ || type == nQVWIN000::REG_EXPAND_SZ
                                : type == nQVWIN000::REG_DWORD && size == 4;
      if (right && e.text && size % 2 != 0) {
        std::fprintf(stderr,
                     "qvhost: registry seed: %s in [%s] is %s of %u bytes, an odd count that is no UTF-16 text\n",
                     narrow(e.name).c_str(), narrow(e.key).c_str(), typeName(type).c_str(), size);
        good = false;
      } else if (!right) {
        std::fprintf(stderr, "qvhost: registry seed: %s in [%s] is %s (%u byte%s); it must be %s\n",
                     narrow(e.name).c_str(), narrow(e.key).c_str(), typeName(type).c_str(), size, size == 1 ? "" : "s",
                     e.text ? "sz or expand_sz (a directory path)" : "dword (4 bytes)");
        good = false;
      }
    }
    nQVWIN000::RegCloseKey(key);
  }
  return good;
}

// Seeds the registry from QV_REGISTRY_SEED; false when the file is bad.
bool seedRegistry() {
  const char* variable = std::getenv(nQVWIN000::kRegistrySeedVariable);
  if (variable == nullptr || *variable == 0) return true;
  const std::string file = absolutePath(variable);
  const nQVWIN000::tRegistrySeedResult seeded = nQVWIN000::registryLoadSeedFile(file.c_str());
  if (!seeded.ok) {
    std::fprintf(stderr, "qvhost: registry seed not applied: %s\n", seeded.message.c_str());
    return false;
  }
  std::printf("registry seeded from %s (%zu values)\n", file.c_str(), seeded.values);
  if (!checkValueTypes()) return false;
  nQVWIN000::HKEY key = nullptr;
  if (nQVWIN000::RegOpenKeyExW(nQVWIN000::HKEY_LOCAL_MACHINE, kParametersKey, 0, nQVWIN000::KEY_READ, &key) == 0) {
    for (const char16_t* name : {u"OverrideDisabledDevices", u"DisableAutoUpdate"}) {
      uint32_t value = 0;
      nQVWIN000::DWORD size = sizeof value;
      nQVWIN000::DWORD type = 0;
      const bool set =
          nQVWIN000::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<uint8_t*>(&value), &size) == 0 &&
          type == nQVWIN000::REG_DWORD && size == sizeof value;
      if (set) std::printf("driver parameter %s = %u\n", narrow(name).c_str(), value);
    }
    nQVWIN000::RegCloseKey(key);
  }
  // The database goes into the directory the module reads from the seed's
  // values, and the run says whether the module will find it there.
  const nQVVTS000::tInstallDirectory place = nQVVTS000::configurationDatabaseInstallDirectory();
  const std::string database = narrow(nQVVTS000::installConfigurationDatabase().c_str());
  if (!database.empty() && place.problem.empty()) {
    std::printf("configuration database installed in %s\n", database.c_str());
  } else if (!database.empty() && database.back() != '\\' && database.back() != '/') {
    std::printf(
        "configuration database installed in %s\\, but the registry names it \"%s\", without its closing "
        "separator: the module looks for %svts.dll, which does not exist\n",
        database.c_str(), database.c_str(), database.c_str());
  } else if (!database.empty()) {
    std::printf("configuration database installed in %s, but %s: it will not find the database\n", database.c_str(),
                place.problem.c_str());
  } else if (place.named) {
    std::printf("configuration database not installed: %s, so it will not find the database\n", place.problem.c_str());
  }
  return true;
}

// Reads size bytes at offset of a stdio file; false when the file ends
// before.
bool readAt(void* file, uint64_t offset, void* into, size_t size) {
  auto* f = static_cast<std::FILE*>(file);
  using tOffset = long;  // NOLINT: what fseek takes
  return offset <= static_cast<uint64_t>(std::numeric_limits<tOffset>::max()) &&
         std::fseek(f, static_cast<tOffset>(offset), SEEK_SET) == 0 && std::fread(into, 1, size, f) == size;
}

// Why path cannot be a module, before anything is loaded; empty when it is
// a readable file that starts as a shared library does and holds all it
// declares.
std::string moduleFileProblem(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    return errno == ENOENT ? std::string("no such file") : std::string(std::strerror(errno));
  }
  if (S_ISDIR(info.st_mode)) return "it is a directory";
  if (!S_ISREG(info.st_mode)) return "not a regular file";
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return std::string("it cannot be read: ") + std::strerror(errno);
  char magic[4] = {};
  const size_t n = std::fread(magic, 1, sizeof magic, f);
#ifdef _WIN32
  // A DLL starts with the MS-DOS stub's "MZ".
  const bool library = n == sizeof magic && std::memcmp(magic, "MZ", 2) == 0;
#else
  const bool library = n == sizeof magic && std::memcmp(magic,
                                                        "\x7F"
                                                        "ELF",
                                                        4) == 0;
#endif
#ifdef _WIN32
  const auto headerProblem = nQVSIM000::peHeaderProblem;
#else
  const auto headerProblem = nQVSIM000::elfHeaderProblem;
#endif
  const std::string cut = library ? headerProblem(readAt, f, static_cast<uint64_t>(info.st_size)) : "";
  std::fclose(f);
  if (!library) return "not a shared library";
  return cut;
}

// The last guard: a library call that could not report a failure through
// a status (the C++ library's own allocations under a memory limit) ends the
// run with a message and exit 1 instead of an abort.
[[noreturn]] void endOnUnreportedFailure() {
  std::fflush(stdout);
  const std::type_info* type = abi::__cxa_current_exception_type();
  const char* name = type != nullptr ? type->name() : "";
  const bool memory = std::strcmp(name, "St9bad_alloc") == 0 || std::strcmp(name, "St20bad_array_new_length") == 0;
  std::fprintf(stderr, "qvhost: %s; the run is incomplete\n",
               memory ? "the system ran out of memory (an allocation that cannot report it failed)"
                      : "the system refused a request that cannot report it");
  std::fflush(stderr);
  // The bring-up's images are not left behind however the run ends.
  nQVSIM000::removeBringupSandboxBeforeExit();
  std::_Exit(1);
}

}  // namespace

namespace {

int run(int argc, char** argv) {
  const auto runStart = std::chrono::steady_clock::now();
  // Every platform library is present from start-up, before the module, as
  // the framework's libraries are.
  (void)nQVBASE000::requireAllPlatformLibraries();
  nQVSIM000::tHostOptions options;
  options.modulePath = QV_DEFAULT_MODULE_PATH;
  std::string refusal;
  if (!nQVSIM000::parseHostOptions(argc, argv, options, refusal)) {
    std::fprintf(stderr, "%s\n", refusal.c_str());
    return 2;
  }
  if (options.help) {
    std::printf("usage: %s\n\n%s", nQVSIM000::hostUsage().c_str(), nQVSIM000::hostHelp().c_str());
    return 0;
  }
  const std::string& modulePath = options.modulePath;
  const nQVSIM000::tDefaultRunOptions& defaultRun = options.defaultRun;

  if (!seedRegistry()) return 2;

  const std::string problem = moduleFileProblem(modulePath);
  if (!problem.empty()) {
    std::fprintf(stderr, "qvhost: cannot load the module %s: %s\n", modulePath.c_str(), problem.c_str());
    return 1;
  }

  std::set<const nQVHUXO100::tClassImplementation*> before;
  for (const auto& c : nQVHUXO100::registeredClasses()) before.insert(c.record);
  const uint64_t duplicatesBefore = nQVHUXO100::duplicateRegistrationCount();

  std::u16string path;
  if (!nQVWIN000::utf8ToUtf16(modulePath, path)) {
    std::fprintf(stderr, "qvhost: cannot load the module %s: the path is not valid UTF-8\n", modulePath.c_str());
    return 2;
  }
  std::printf("loading %s\n", modulePath.c_str());
  nQVWIN000::HMODULE module = nQVWIN000::LoadLibraryExW(path.c_str(), nullptr, 0);
  printEvents(0);
  if (module == nullptr) {
    const nQVWIN000::DWORD error = nQVWIN000::GetLastError();
    if (error == nQVWIN000::ERROR_DLL_INIT_FAILED) {
      std::fprintf(stderr, "qvhost: cannot load the module %s: its entry point DllMain refused to load\n",
                   modulePath.c_str());
    } else {
      // The dynamic linker's reason (a wrong format, a missing dependency);
      // nothing has called it since the failed open.
      const std::string reason = nQVWIN000::lastSystemLoadError();
      std::fprintf(stderr, "qvhost: cannot load the module %s: not a loadable shared library (%s)\n",
                   modulePath.c_str(), !reason.empty() ? reason.c_str() : ("error " + std::to_string(error)).c_str());
    }
    return 1;
  }
  if (nQVWIN000::GetProcAddress(module, "DllMain") == nullptr) {
    std::fprintf(stderr,
                 "qvhost: cannot load the module %s: the library has no DllMain entry point, so it is "
                 "not a module\n",
                 modulePath.c_str());
    nQVWIN000::FreeLibrary(module);
    return 1;
  }

  size_t count = 0;
  size_t abstractCount = 0;
  std::printf("registered classes:\n");
  for (const auto& c : nQVHUXO100::registeredClasses()) {
    if (before.count(c.record) != 0) continue;
    ++count;
    if (c.isAbstract) ++abstractCount;
    std::printf("  %s%s\n", c.name.c_str(), c.isAbstract ? "  (abstract)" : "");
  }
  std::printf("%zu classes, %zu abstract\n", count, abstractCount);
  int failures = 0;
  if (nQVHUXO100::duplicateRegistrationCount() != duplicatesBefore) {
    std::fprintf(stderr, "qvhost: a class name was registered twice\n");
    ++failures;
  }

  // The main job of a run without options: the sim's devices brought up.
  const bool optionsGiven = options.singleRunChosen();
  // After the bring-up, the default run's tasks; --task runs the tasks
  // named without the bring-up.
  if (!optionsGiven && !options.defaultRunChosen) failures += nQVSIM000::runHostBringup();
  if (!optionsGiven || options.defaultRunChosen) {
    failures += nQVSIM000::runDefaultTasks(defaultRun, [] { return nQVSIM000::runMultimeterReadingTask(1); });
    std::printf("run time: %.3f ms wall (load, bring-up and tasks)\n",
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - runStart).count());
  }
  if (options.hwtspSamples >= 0) failures += nQVSIM000::runHWTSPRead(static_cast<uint32_t>(options.hwtspSamples));
  if (options.dmmValues >= 0) failures += nQVSIM000::runDMMRead(static_cast<uint32_t>(options.dmmValues));
  if (options.dmmTaskValues >= 0)
    failures += nQVSIM000::runMultimeterReadingTask(static_cast<uint32_t>(options.dmmTaskValues));
  if (options.aiTaskProduct >= 0)
    failures += nQVSIM000::runAITaskScenario(static_cast<uint32_t>(options.aiTaskProduct));
  if (options.selfCalibrate) failures += nQVSIM000::runHostSelfCalibration();
  if (options.dioTaskProduct >= 0)
    failures += nQVSIM000::runDigitalTaskScenario(static_cast<uint32_t>(options.dioTaskProduct));
  if (options.hostile != nQVSIM000::tHostileFault::none) {
    const int hostileFailures = nQVSIM000::runHostileRun(options.hostile);
    failures += hostileFailures != 0 ? 1 : 0;
  }
  if (options.aoTaskProduct >= 0) {
    failures += nQVSIM000::runAOTaskScenario(static_cast<uint32_t>(options.aoTaskProduct));
    if (failures == 0) failures += nQVSIM000::runAOReadBackTask(static_cast<uint32_t>(options.aoTaskProduct));
  }

  const size_t eventsBeforeUnload = nQVKEVA100::eventLogEntries().size();
  if (nQVWIN000::FreeLibrary(module) == nQVWIN000::FALSE) {
    std::fprintf(stderr, "qvhost: the module did not unload\n");
    ++failures;
  }
  printEvents(eventsBeforeUnload);
  size_t left = 0;
  for (const auto& c : nQVHUXO100::registeredClasses()) {
    if (before.count(c.record) == 0) ++left;
  }
  if (left != 0) {
    std::fprintf(stderr, "qvhost: %zu classes stayed registered after unload\n", left);
    ++failures;
  }
  std::printf("unloaded\n");
  if (nQVKEVA100::systemMemoryRefusals() != 0) {
    std::fflush(stdout);
    // Each refusal was reported where it happened; a run that met one did
    // not do all of its job, whatever its steps printed.
    std::fprintf(stderr,
                 "qvhost: the system ran out of memory during the run (%llu allocations or thread starts refused, "
                 "status -50352); the run is incomplete\n",
                 static_cast<unsigned long long>(nQVKEVA100::systemMemoryRefusals()));
    return 1;
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::set_terminate(&endOnUnreportedFailure);
  nQVWIN000::markProcessStarted();
  nQVSIM000::installTerminationHandlers();
  const int result = run(argc, argv);
  // A report that did not reach its reader is no report: the run did not do
  // its job even when everything it printed was good.
  std::string problem;
  if (!nQVSIM000::reportWritten(problem)) {
    std::fprintf(stderr, "qvhost: the report cannot be written to standard output: %s\n", problem.c_str());
    return result == 0 ? 1 : result;
  }
  return result;
}
