#include "module/runtime/entry/moduleEntry.h"

#include <cstring>

#include "platform/kevau/eventLog.h"
#include "platform/win32/loader.h"

namespace nQVTARNR100 {
namespace {

constexpr char kHookName[] = "ssMain";
constexpr char kLogSource[] = "ssUser";
constexpr char kAttachLocation[] = ".\\source\\package\\windows\\tmplW32:84 - ";
constexpr char kThreadAttachLocation[] = ".\\source\\package\\windows\\tmplW32:94 - ";
constexpr uint32_t kSeverity = 10;

// Version, build date and time, build configuration.
#ifdef NDEBUG
#define QV_BUILD_CONFIGURATION "release"
#else
#define QV_BUILD_CONFIGURATION "debug"
#endif
constexpr char kBuildDescription[] = "1.0.0 " __DATE__ " " __TIME__ " " QV_BUILD_CONFIGURATION;

uint32_t gFirstPhase = 0;
uint32_t gSecondPhase = 0;
char gModuleFileName[260];

void reportEvent(int32_t event, tPhaseHook hook) {
  nQVKEVA100::pkgModulePackageEventLog(event, kModuleFileName, buildDescription(), kHookName, hook);
}

void fillModuleFileName(nQVWIN000::HMODULE module) {
  if (nQVWIN000::GetModuleFileNameA(module, gModuleFileName, sizeof gModuleFileName) == 0) {
    std::memcpy(gModuleFileName, "Unknown", sizeof "Unknown");
  }
}

nQVWIN000::BOOL processAttach(nQVWIN000::HMODULE module, tPhaseHook hook) {
  gFirstPhase = 0;
  gSecondPhase = 0;
  reportEvent(0, hook);
  int32_t result = hook(0);
  if (result >= 0) {
    gFirstPhase = 1;
    reportEvent(2, hook);
    result = hook(2);
    if (result >= 0) {
      gSecondPhase = 1;
      return nQVWIN000::TRUE;
    }
  }
  fillModuleFileName(module);
  nQVKEVA100::_kevaLogEvent(kLogSource, kAttachLocation, kSeverity, "",
                            "DllMain(DLL_PROCESS_ATTACH) of %s failed with status %d\n", gModuleFileName, result);
  return nQVWIN000::FALSE;
}

nQVWIN000::BOOL processDetach(tPhaseHook hook) {
  if (gSecondPhase != 0) {
    hook(3);
    reportEvent(3, hook);
  }
  if (gFirstPhase != 0) {
    hook(1);
    reportEvent(1, hook);
  }
  return nQVWIN000::TRUE;
}

}  // namespace

int32_t ssMain(int32_t /*phase*/) { return 0; }

const char* buildDescription() { return kBuildDescription; }

uint32_t firstPhaseFlag() { return gFirstPhase; }
uint32_t secondPhaseFlag() { return gSecondPhase; }

nQVWIN000::BOOL runModuleEntry(nQVWIN000::HMODULE module, nQVWIN000::DWORD reason, tPhaseHook hook) {
  switch (reason) {
    case nQVWIN000::DLL_PROCESS_ATTACH:
      return processAttach(module, hook);
    case nQVWIN000::DLL_THREAD_ATTACH: {
      const int32_t result = hook(4);
      if (result < 0) {
        fillModuleFileName(module);
        nQVKEVA100::_kevaLogEvent(kLogSource, kThreadAttachLocation, kSeverity, "",
                                  "DllMain(DLL_THREAD_ATTACH) of %s failed with status %d\n", gModuleFileName, result);
        return nQVWIN000::FALSE;
      }
      return nQVWIN000::TRUE;
    }
    case nQVWIN000::DLL_THREAD_DETACH:
      hook(5);
      return nQVWIN000::TRUE;
    case nQVWIN000::DLL_PROCESS_DETACH:
      return processDetach(hook);
    default:
      return nQVWIN000::TRUE;
  }
}

}  // namespace nQVTARNR100

extern "C" nQVWIN000::BOOL DllMain(nQVWIN000::HMODULE module, nQVWIN000::DWORD reason, void* /*reserved*/) {
  return nQVTARNR100::runModuleEntry(module, reason, &nQVTARNR100::ssMain);
}
