// Text between the two encodings the stand-ins meet: UTF-8 (paths on
// Linux, the environment, the registry seed file, a program's arguments)
// and UTF-16 (the Windows interfaces).  One checked conversion for all of
// them: text that is not valid in its encoding (an overlong UTF-8 form, an
// encoded surrogate, a value above U+10FFFF, a UTF-16 surrogate without its
// partner) is refused, never replaced.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/qvbase.h"

namespace nQVWIN000 {

// False when in is not valid UTF-8; then out is empty and *invalidAt (when
// given) holds the offset of the first byte that is not.
QV_PLATFORM_API bool utf8ToUtf16(std::string_view in, std::u16string& out, size_t* invalidAt = nullptr);
// False when in holds a surrogate without its partner; then out is empty.
QV_PLATFORM_API bool utf16ToUtf8(std::u16string_view in, std::string& out);

}  // namespace nQVWIN000
