// What the file front needs of the C run-time: fopen with a UTF-8 path and
// 64-bit seeks on Linux, _wfopen with the UTF-16 path and _fseeki64 on
// Windows.  Free of the stand-in's Windows types (see loaderBackend.h).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace nQVWIN000Backend {

std::FILE* fileOpen(const std::string& utf8Path, const char* mode);
int fileSeek(std::FILE* file, int64_t offset, int origin);
int64_t fileTell(std::FILE* file);

}  // namespace nQVWIN000Backend
