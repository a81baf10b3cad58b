// What the code-page front needs of the system's conversions: Windows-1252
// tables of its own on Linux, the system's MultiByteToWideChar and
// WideCharToMultiByte on Windows.  A failure answers 0 with the reason in
// the last error (lastErrorBackend.h).  Free of the stand-in's Windows
// types (see loaderBackend.h).
#pragma once

#include <cstdint>

namespace nQVWIN000Backend {

int32_t toWide(uint32_t codePage, uint32_t flags, const char* source, int32_t sourceLength, char16_t* out,
               int32_t outLength);
// Best fit is always off: a unit without a byte of its own becomes the
// default character, never a look-alike.
int32_t toNarrow(uint32_t codePage, const char16_t* source, int32_t sourceLength, char* out, int32_t outLength,
                 const char* defaultChar, int32_t* usedDefaultChar);

}  // namespace nQVWIN000Backend
