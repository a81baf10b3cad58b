// The file front's backend on Linux: fopen, fseeko and ftello.  A file
// opened for reading is opened without waiting (O_NONBLOCK) and refused
// when it is a FIFO or a socket, which would otherwise hold the open, or
// every read, until a writer comes.
#ifndef _WIN32

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/win32/filesBackend.h"

namespace nQVWIN000Backend {

std::FILE* fileOpen(const std::string& utf8Path, const char* mode) {
  const bool readOnly = mode[0] == 'r' && std::strchr(mode, '+') == nullptr;
  if (!readOnly) return std::fopen(utf8Path.c_str(), mode);
  const int fd = ::open(utf8Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)) {
    ::close(fd);
    errno = ENXIO;
    return nullptr;
  }
  // Reads wait for their data as on any file.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return nullptr;
  }
  std::FILE* f = ::fdopen(fd, mode);
  if (f == nullptr) ::close(fd);
  return f;
}

int fileSeek(std::FILE* file, int64_t offset, int origin) { return ::fseeko(file, static_cast<off_t>(offset), origin); }

int64_t fileTell(std::FILE* file) { return static_cast<int64_t>(::ftello(file)); }

}  // namespace nQVWIN000Backend

#endif
