// The file front's backend on Linux: fopen, fseeko and ftello.
#ifndef _WIN32

#include <sys/types.h>

#include "platform/win32/filesBackend.h"

namespace nQVWIN000Backend {

std::FILE* fileOpen(const std::string& utf8Path, const char* mode) { return std::fopen(utf8Path.c_str(), mode); }

int fileSeek(std::FILE* file, int64_t offset, int origin) { return ::fseeko(file, static_cast<off_t>(offset), origin); }

int64_t fileTell(std::FILE* file) { return static_cast<int64_t>(::ftello(file)); }

}  // namespace nQVWIN000Backend

#endif
