// The file front's backend on Windows: the C run-time's _wfopen on the
// UTF-16 path (any character the file system has, not only those of the
// ANSI code page) and its 64-bit seeks.  A pipe is refused.
#ifdef _WIN32

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <io.h>

#include <cstdio>

#include "platform/win32/filesBackend.h"

namespace nQVWIN000Backend {
namespace {

std::wstring widen(const std::string& utf8) {
  if (utf8.empty()) return std::wstring();
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  if (n <= 0) return std::wstring();
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

}  // namespace

std::FILE* fileOpen(const std::string& utf8Path, const char* mode) {
  const std::wstring path = widen(utf8Path);
  const std::wstring wideMode = widen(mode);
  if (path.empty() || wideMode.empty()) return nullptr;
  std::FILE* f = _wfopen(path.c_str(), wideMode.c_str());
  // A pipe is refused as on Linux: its reads would wait for a writer.
  if (f != nullptr && GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(f)))) == FILE_TYPE_PIPE) {
    std::fclose(f);
    return nullptr;
  }
  return f;
}

int fileSeek(std::FILE* file, int64_t offset, int origin) { return _fseeki64(file, offset, origin); }

int64_t fileTell(std::FILE* file) { return _ftelli64(file); }

}  // namespace nQVWIN000Backend

#endif
