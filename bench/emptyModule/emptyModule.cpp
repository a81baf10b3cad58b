// The smallest module the loader can load: it exports only an entry point
// that accepts every call, so loading it measures the loader and the system
// linker alone.
#include "platform/win32/loader.h"

extern "C" __attribute__((visibility("default"))) nQVWIN000::BOOL DllMain(nQVWIN000::HMODULE, nQVWIN000::DWORD, void*) {
  return 1;
}
