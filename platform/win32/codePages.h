// Conversions between the ANSI code page and UTF-16: a front (injected
// failures) over the system's conversions on Windows and tables of its own
// on Linux.  The ANSI code page (CP_ACP) is Windows-1252 on every system;
// 1252 may also be named directly.  Bytes that Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same value;
// UTF-16 units without a byte become the default character ('?' unless one
// is given): best fit is off, so no look-alike is written.  Windows takes
// other code pages the system has; the Linux tables have none, so there any
// other code page is refused with ERROR_INVALID_PARAMETER, as the system
// refuses one it does not have.
#pragma once

#include "platform/win32/winTypes.h"

namespace nQVWIN000 {

inline constexpr uint32_t CP_ACP = 0;
inline constexpr uint32_t kAnsiCodePage = 1252;

// A length of -1 converts up to and including the terminator.  With an
// output size of 0 the count needed is returned.  0 means failure, with the
// reason in the last error (ERROR_INSUFFICIENT_BUFFER when the output is too
// small, ERROR_INVALID_PARAMETER for bad arguments).
QV_PLATFORM_API int32_t MultiByteToWideChar(uint32_t codePage, DWORD flags, const char* source, int32_t sourceLength,
                                            char16_t* out, int32_t outLength);
QV_PLATFORM_API int32_t WideCharToMultiByte(uint32_t codePage, DWORD flags, const char16_t* source,
                                            int32_t sourceLength, char* out, int32_t outLength, const char* defaultChar,
                                            BOOL* usedDefaultChar);

// ---- fault injection (tests) --------------------------------------------
// After `skip` further conversions on this thread, the next `count` fail
// with `error`.
QV_PLATFORM_API void failNextCodePageConversions(DWORD error, uint32_t count, uint32_t skip = 0);

}  // namespace nQVWIN000
