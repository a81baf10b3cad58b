// A module whose entry point refuses the process attach.
#include <cstdint>

extern "C" __attribute__((visibility("default"))) int32_t DllMain(void* /*module*/, uint32_t reason,
                                                                  void* /*reserved*/) {
  return reason == 1 ? 0 : 1;
}
