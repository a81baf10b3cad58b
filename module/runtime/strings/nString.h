// The module's small text utilities: conversions between narrow and wide
// strings, formatting into fixed buffers, decimal output, integer parsing
// with radix forms and the local-host test.  The core functions report into
// the local status record and do nothing when it already holds an error.
#pragma once

#include "module/runtime/status/tStatus.h"
#include "platform/stl/tString.h"
#include "platform/traxu/tStatus2.h"

namespace nQVKOALA_1_0::nString {

// The code page of an index: 0 the system's ANSI code page, 1 to 3 1252,
// 4 932, 5 949, 6 936, any other 65535.
uint32_t codePageFor(uint32_t index);

// length bytes in the ANSI code page to UTF-16, and back.
void multiByteToWide(const char* source, size_t length, nQVSTL100::tWString& out, nQVBRISK000::tStatus& status);
void wideToMultiByte(const char16_t* source, size_t length, nQVSTL100::tString& out, nQVBRISK000::tStatus& status);
// The low 8 bits of each unit.
void wideToBytes(const char16_t* source, size_t length, nQVSTL100::tString& out, nQVBRISK000::tStatus& status);
// Each byte widened with its sign (0x80 to 0xFF become U+FF80 to U+FFFF).
void bytesToWide(const char* source, size_t length, nQVSTL100::tWString& out, nQVBRISK000::tStatus& status);

// The conversions for a platform status: the whole string through
// multiByteToWide, and through wideToBytes (not a code-page conversion).
void toWideString(const nQVSTL100::tString& source, nQVSTL100::tWString& out, nQVTRAX100::tStatus2& status);
void toNarrowString(const nQVSTL100::tWString& source, nQVSTL100::tString& out, nQVTRAX100::tStatus2& status);

// printf-style formatting into a buffer of count characters; the number of
// characters written, or -1 when the output (with its terminator) does not
// fit or the format is bad.  The wide form follows the Windows conventions:
// %s (and %ls) take a wide string, %hs and %S a narrow one, %c a wide
// character, and "l" means 32 bits ("ll" or "I64" 64 bits).
int32_t formatWide(char16_t* buffer, size_t count, const char16_t* format, ...);
int32_t formatNarrow(char* buffer, size_t count, const char* format, ...) __attribute__((format(printf, 3, 4)));

// The decimal digits of value and a terminator (the buffer holds 11
// bytes); returns the address of the terminator.
char* u32ToDecimal(char* buffer, uint32_t value);
// Blanks, an optional "0x" (radix 16), digits; in radix 10 a '#' makes the
// number read so far the radix of the digits that follow ("16#FF" is 255).
// Wraps on overflow; no digit gives 0.
uint32_t parseUnsignedInt(const char* text);
// Blanks, an optional '-' (negates the unsigned parse of the rest), then as
// above; a '+' is not accepted.
int32_t parseInt(const char* text);

// True for a null or empty host, "localhost" and "127.0.0.1" (exactly);
// false when the status holds an error.  The status is not changed.
bool isLocalHost(const char* host, nQVBRISK000::tStatus& status);
bool isLocalHost(const char16_t* host, nQVBRISK000::tStatus& status);
bool isDeviceHostLocal(const nQVSTL100::tString& host, nQVTRAX100::tStatus2& status);

}  // namespace nQVKOALA_1_0::nString

// Reachable under the runtime's own namespace as well.
namespace nQVTARNR100::nQVKOALA_1_0 {
namespace nString = ::nQVKOALA_1_0::nString;
}  // namespace nQVTARNR100::nQVKOALA_1_0
