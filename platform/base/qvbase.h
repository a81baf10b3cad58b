// Fixed-width aliases, layout assumptions and the export macro shared by the
// platform stand-ins, the module, the simulated devices and the tests.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>

static_assert(sizeof(void*) == 8, "the module is built for a 64-bit process");
static_assert(std::endian::native == std::endian::little, "the device formats are little-endian");
static_assert(std::numeric_limits<double>::is_iec559, "doubles must be IEEE 754");
static_assert(sizeof(char16_t) == 2, "wide strings are UTF-16");

#ifdef _WIN32
// On Windows every stand-in DLL exports all its symbols (the linker's
// --export-all-symbols) and its users import them through the MinGW
// run-time's automatic import, so the interface needs no marking.
#define QV_PLATFORM_API
// The module exports its entry point and service functions only.
#define QV_MODULE_EXPORT __declspec(dllexport)
#else
// Symbols that a platform stand-in offers to other libraries.  The stand-ins
// build with default visibility; the macro marks the interface explicitly so
// template statics with identity tokens get one address per process.
#define QV_PLATFORM_API __attribute__((visibility("default")))

// Symbols that the module exports from its shared object.
#define QV_MODULE_EXPORT __attribute__((visibility("default")))
#endif

namespace nQVBASE000 {

// Windows boolean.
using tBool32 = int32_t;
inline constexpr tBool32 kTrue = 1;
inline constexpr tBool32 kFalse = 0;

// Length of a zero-terminated UTF-16 string.
constexpr size_t length16(const char16_t* s) noexcept {
  size_t n = 0;
  if (s != nullptr) {
    while (s[n] != 0) ++n;
  }
  return n;
}

}  // namespace nQVBASE000
