// C runtime file access for data files (FPGA and firmware images): a front
// (the sandbox, injected faults, the count of open files) over the C
// run-time's own calls, _wfopen and 64-bit seeks on Windows, fopen and
// fseeko on Linux.  A UTF-16 path is mapped into a sandbox root: a drive prefix
// ("C:") is dropped, every '\' becomes '/', and the result is taken relative
// to the root (QV_FILE_SANDBOX in the environment, or the root a test sets)
// with its "." and ".." resolved and doubled separators made one; ".." at
// the root stays there, as at a drive's root, so C:\..\tmp\x names
// <root>/tmp/x.  Without a root the mapped path is used as it is.  The stream calls are the
// real C stdio calls, so short files and failed seeks behave as on disk;
// tests can also make the next seek fail or the next read come up short.
#pragma once

#include <cstdio>
#include <string>

#include "platform/win32/winTypes.h"

namespace nQVWIN000 {

inline constexpr char kFileSandboxVariable[] = "QV_FILE_SANDBOX";

// Null when the file cannot be opened.  A file opened for reading that is a
// FIFO, a socket or a pipe is refused at once (null): its open or its reads
// would wait for a writer.
QV_PLATFORM_API FILE* _wfopen(const char16_t* path, const char16_t* mode);
QV_PLATFORM_API int fseek(FILE* file, int64_t offset, int origin);
QV_PLATFORM_API int64_t ftell(FILE* file);
QV_PLATFORM_API size_t fread(void* buffer, size_t size, size_t count, FILE* file);
QV_PLATFORM_API int fclose(FILE* file);

// ---- sandbox, fault injection and counters (tests, host program) --------
// Replaces the root taken from the environment; an empty root restores it.
QV_PLATFORM_API void setFileSandboxRoot(const std::string& root);
// The host path a UTF-16 path maps to.
QV_PLATFORM_API std::string sandboxPathOf(const char16_t* path);
// The next `count` seeks fail (return -1).
QV_PLATFORM_API void failNextFileSeeks(uint32_t count);
// The next `count` ftell calls answer -1.
QV_PLATFORM_API void failNextFileTells(uint32_t count);
// The next read returns at most `bytes` bytes (once).
QV_PLATFORM_API void shortenNextFileRead(size_t bytes);
QV_PLATFORM_API void clearFileFaults();
// Files opened through _wfopen and not yet closed, process-wide.
QV_PLATFORM_API int64_t openFiles();
// The host path of the file _wfopen was last asked to open (whether it
// opened or not) and how many it has been asked to open, process-wide, so
// a host can name the file a refused step read.
struct tFileOpenRequests {
  std::string lastPath;
  uint64_t count = 0;
};
QV_PLATFORM_API tFileOpenRequests fileOpenRequests();

}  // namespace nQVWIN000
