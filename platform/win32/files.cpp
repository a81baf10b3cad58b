/*
 * Maps UTF-16 paths to host paths, opens them through the backend and wraps the stream calls.
 * Opening records the request and counts the streams that open; closing counts down. Seeks, tells
 * and reads first consult the faults set by the functions at the end, which are process-wide and
 * so can hit a call from another thread.
 */
#include "platform/win32/files.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/win32/filesBackend.h"
#include "platform/win32/unicode.h"

namespace nQVWIN000 {
namespace {

// Guards the plain globals below; gOpenFiles is atomic and does without it.
std::mutex gMutex;
std::string gRoot;
uint32_t gFailSeeks = 0;
uint32_t gFailTells = 0;
bool gShortRead = false;
size_t gShortReadBytes = 0;
std::atomic<int64_t> gOpenFiles{0};
tFileOpenRequests gOpenRequests;

std::string rootNow() {
  // A root that was set wins; otherwise the environment is read afresh on each call.
  std::lock_guard<std::mutex> g(gMutex);
  if (!gRoot.empty()) return gRoot;
  const char* env = std::getenv(kFileSandboxVariable);
  return env != nullptr ? std::string(env) : std::string();
}

// Uses up one pending failure; testing and decrementing under one lock keeps two threads from
// taking the same one.
bool take(uint32_t& counter) {
  std::lock_guard<std::mutex> g(gMutex);
  if (counter == 0) return false;
  --counter;
  return true;
}

}  // namespace

std::string sandboxPathOf(const char16_t* path) {
  std::string mapped;
  if (path == nullptr) return mapped;
  std::u16string_view p(path);
  if (p.size() >= 2 && p[1] == u':') p.remove_prefix(2);  // drive prefix
  // A path that is not valid UTF-16 names no file.
  if (!utf16ToUtf8(p, mapped)) return std::string();
  for (char& c : mapped) {
    if (c == '\\') c = '/';
  }
  const std::string root = rootNow();
  // Without a root, "." and ".." stay in the path for the system to resolve.
  if (root.empty()) return mapped;
  // Every path is taken from the root as from a drive's root, and its names
  // are resolved as the system resolves them: "." names the directory it is
  // in, ".." its parent, and ".." at the root the root itself, as at a
  // drive's root; doubled separators are one.  So no path names a file
  // outside the root.
  std::vector<std::string_view> names;
  // With root /r, \a\.\b\..\c leaves the names a and c and gives /r/a/c. The names are views into
  // mapped, which must not change until they are joined.
  for (size_t at = 0; at <= mapped.size();) {
    size_t end = mapped.find('/', at);
    if (end == std::string::npos) end = mapped.size();
    const std::string_view name(mapped.data() + at, end - at);
    if (name == "..") {
      if (!names.empty()) names.pop_back();
    } else if (!name.empty() && name != ".") {
      names.push_back(name);
    }
    at = end + 1;
  }
  std::string full = root;
  for (const std::string_view name : names) {
    if (full.back() != '/') full.push_back('/');
    full += name;
  }
  // A directory's path keeps its closing separator.
  if ((names.empty() || mapped.back() == '/') && full.back() != '/') full.push_back('/');
  return full;
}

FILE* _wfopen(const char16_t* path, const char16_t* mode) {
  if (path == nullptr || mode == nullptr) return nullptr;
  std::string mapped = sandboxPathOf(path);
  if (mapped.empty()) {
    // An empty path gets here only without a root; with one it maps to the root directory. EINVAL
    // covers invalid UTF-16 and a bare drive prefix.
    errno = path[0] == 0 ? ENOENT : EINVAL;
    return nullptr;
  }
  std::string m;
  for (const char16_t* c = mode; *c != 0; ++c) m.push_back(static_cast<char>(*c));
  {
    // Recorded before the open, so failed attempts count too; the lock is released before the
    // open, which may take long.
    std::lock_guard<std::mutex> g(gMutex);
    gOpenRequests.lastPath = mapped;
    ++gOpenRequests.count;
  }
  FILE* f = nQVWIN000Backend::fileOpen(mapped, m.c_str());
  if (f != nullptr) gOpenFiles.fetch_add(1);
  return f;
}

int fseek(FILE* file, int64_t offset, int origin) {
  // The null test comes first, so a null file uses up no injected failure.
  if (file == nullptr || take(gFailSeeks)) return -1;
  return nQVWIN000Backend::fileSeek(file, offset, origin);
}

int64_t ftell(FILE* file) {
  if (file == nullptr || take(gFailTells)) return -1;
  return nQVWIN000Backend::fileTell(file);
}

size_t fread(void* buffer, size_t size, size_t count, FILE* file) {
  if (file == nullptr || buffer == nullptr || size == 0) return 0;
  {
    std::lock_guard<std::mutex> g(gMutex);
    if (gShortRead) {
      gShortRead = false;
      // Rounds down to whole items: a limit of 10 bytes with items of 4 reads at most 2 items.
      const size_t limit = gShortReadBytes / size;
      if (limit < count) count = limit;
    }
  }
  return std::fread(buffer, size, count, file);
}

int fclose(FILE* file) {
  if (file == nullptr) return -1;
  // Counted down whatever fclose returns, because the stream is gone even when closing fails.
  gOpenFiles.fetch_sub(1);
  return std::fclose(file);
}

tFileOpenRequests fileOpenRequests() {
  std::lock_guard<std::mutex> g(gMutex);
  return gOpenRequests;
}

void setFileSandboxRoot(const std::string& root) {
  std::lock_guard<std::mutex> g(gMutex);
  gRoot = root;
}

void failNextFileSeeks(uint32_t count) {
  std::lock_guard<std::mutex> g(gMutex);
  gFailSeeks = count;
}

void failNextFileTells(uint32_t count) {
  std::lock_guard<std::mutex> g(gMutex);
  gFailTells = count;
}

void shortenNextFileRead(size_t bytes) {
  std::lock_guard<std::mutex> g(gMutex);
  gShortRead = true;
  gShortReadBytes = bytes;
}

void clearFileFaults() {
  std::lock_guard<std::mutex> g(gMutex);
  gFailSeeks = 0;
  gFailTells = 0;
  gShortRead = false;
}

int64_t openFiles() { return gOpenFiles.load(); }

}  // namespace nQVWIN000
