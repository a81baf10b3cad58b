// Preloaded into the host program to make one allocation of its run fail:
// malloc, calloc and realloc, counted together across every thread from the
// start of main (what the C++ run-time allocates before main can only
// abort), pass to the C library's own entry points, except the one whose
// number QV_FAIL_ALLOCATION gives, which returns null with ENOMEM.  Using the
// library's own entry points needs no buffer of its own for the calls the
// dynamic linker makes before this library is ready.  When
// QV_ALLOCATION_COUNT names a file, two numbers are written there as the
// process exits normally: the allocations main made, and how many it had
// made when it last removed a directory (the host's bring-up ends by
// removing its sandbox).
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
}

namespace {

std::atomic<bool> gCounting{false};
std::atomic<uint64_t> gCount{0};
std::atomic<uint64_t> gCountAtRemoval{0};
uint64_t gFailAt = 0;
const char* gCountFile = nullptr;

using tMain = int (*)(int, char**, char**);
tMain gMain = nullptr;

// Whether this allocation is the one to fail.
bool failsNow() {
  if (!gCounting.load(std::memory_order_relaxed)) return false;
  const uint64_t number = gCount.fetch_add(1, std::memory_order_relaxed) + 1;
  if (number != gFailAt) return false;
  errno = ENOMEM;
  return true;
}

uint64_t number(const char* text) {
  uint64_t value = 0;
  for (; text != nullptr && *text >= '0' && *text <= '9'; ++text)
    value = value * 10 + static_cast<uint64_t>(*text - '0');
  return value;
}

int countingMain(int argc, char** argv, char** environment) {
  gFailAt = number(std::getenv("QV_FAIL_ALLOCATION"));
  gCountFile = std::getenv("QV_ALLOCATION_COUNT");
  gCounting.store(true);
  return gMain(argc, argv, environment);
}

// Writes value in decimal before the end of text; where it starts.
size_t decimal(uint64_t value, char* text, size_t end) {
  do {
    text[--end] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  return end;
}

__attribute__((destructor)) void writeCount() {
  if (gCountFile == nullptr) return;
  char text[48];
  size_t at = decimal(gCountAtRemoval.load(), text, sizeof text);
  text[--at] = ' ';
  at = decimal(gCount.load(), text, at);
  const int fd = ::open(gCountFile, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const ssize_t written = ::write(fd, text + at, sizeof text - at);
  (void)written;
  ::close(fd);
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void* malloc(size_t size) { return failsNow() ? nullptr : __libc_malloc(size); }

__attribute__((visibility("default"))) void* calloc(size_t count, size_t size) {
  return failsNow() ? nullptr : __libc_calloc(count, size);
}

__attribute__((visibility("default"))) void* realloc(void* block, size_t size) {
  return failsNow() ? nullptr : __libc_realloc(block, size);
}

__attribute__((visibility("default"))) int rmdir(const char* path) {
  gCountAtRemoval.store(gCount.load());
  return static_cast<int>(::syscall(SYS_unlinkat, AT_FDCWD, path, AT_REMOVEDIR));
}

// Starts the program's main through countingMain.
__attribute__((visibility("default"))) int __libc_start_main(tMain main, int argc, char** argv, void (*init)(),
                                                             void (*fini)(), void (*loaderFini)(), void* stackEnd) {
  using tStart = int (*)(tMain, int, char**, void (*)(), void (*)(), void (*)(), void*);
  const auto start = reinterpret_cast<tStart>(::dlsym(RTLD_NEXT, "__libc_start_main"));
  gMain = main;
  return start(countingMain, argc, argv, init, fini, loaderFini, stackEnd);
}
}
