// The module entry: what runs when the loader attaches and detaches the
// module.  DllMain itself (exported with C linkage) runs these with the
// module's phase hook ssMain; tests run them with hooks of their own.
#pragma once

#include "platform/win32/winTypes.h"

namespace nQVTARNR100 {

using tPhaseHook = int32_t (*)(int32_t phase);

// The phase hook: returns 0 for every phase and has no effect.
int32_t ssMain(int32_t phase);

nQVWIN000::BOOL runModuleEntry(nQVWIN000::HMODULE module, nQVWIN000::DWORD reason, tPhaseHook hook);

// The package identity handed to the event log.
inline constexpr char kModuleFileName[] = "qvtarnru.dll";
const char* buildDescription();

// The two phase flags (tests).
uint32_t firstPhaseFlag();
uint32_t secondPhaseFlag();

}  // namespace nQVTARNR100

extern "C" QV_MODULE_EXPORT nQVWIN000::BOOL DllMain(nQVWIN000::HMODULE module, nQVWIN000::DWORD reason, void* reserved);
