#include "sim/store/firmwareFiles.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <random>
#include <utility>

#ifdef _WIN32
#include <direct.h>
#include <io.h>
#else
#include <unistd.h>
#endif

#include "platform/win32/files.h"
#include "platform/win32/registry.h"

namespace nQVSIM000 {
namespace {

std::u16string widen(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Held by each write of the sandbox; gClosed once closeSandboxToWrites ran.
std::mutex gWrites;
bool gClosed = false;
constexpr char kClosed[] = "the file sandbox is being removed (the run is ending)";

// Writes a file of the sandbox anew: whatever stood at the path (a file
// or a symbolic link, which is removed, never followed) is replaced by a
// file created exclusively, so a link planted there cannot redirect the
// write.  A file that is not written whole (a full disk, the file-size
// limit, a path too long) is removed again and the write says why.
tFileWrite writeFile(const std::u16string& windowsPath, const std::vector<uint8_t>& bytes) {
  const std::filesystem::path host(nQVWIN000::sandboxPathOf(windowsPath.c_str()));
  tFileWrite result;
  result.path = host.string();
  result.size = bytes.size();
  std::lock_guard<std::mutex> writing(gWrites);
  if (gClosed) {
    result.problem = std::string("0 of ") + std::to_string(bytes.size()) + " bytes written: " + kClosed;
    return result;
  }
  std::error_code error;
  std::filesystem::create_directories(host.parent_path(), error);
  if (error) {
    result.problem = "its directory " + host.parent_path().string() + " cannot be made: " + error.message();
    return result;
  }
  std::filesystem::remove(host, error);
#ifdef _WIN32
  const int fd = ::_open(host.string().c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
#else
  const int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
#endif
  if (fd < 0) {
    result.problem = "0 of " + std::to_string(bytes.size()) + " bytes written: " + std::strerror(errno);
    return result;
  }
  int reason = 0;
  while (result.written < bytes.size()) {
    errno = 0;
#ifdef _WIN32
    const int n = ::_write(fd, bytes.data() + result.written, static_cast<unsigned>(bytes.size() - result.written));
#else
    const ssize_t n = ::write(fd, bytes.data() + result.written, bytes.size() - result.written);
#endif
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      reason = errno != 0 ? errno : ENOSPC;
      break;
    }
    result.written += static_cast<size_t>(n);
  }
#ifdef _WIN32
  const bool closed = ::_close(fd) == 0;
#else
  const bool closed = ::close(fd) == 0;
#endif
  if (reason == 0 && !closed) reason = errno;
  if (reason != 0) {
    result.problem = std::to_string(result.written) + " of " + std::to_string(bytes.size()) +
                     " bytes written: " + std::strerror(reason);
    std::filesystem::remove(host, error);
  }
  return result;
}

// "a regular file", "a character device": a kind of file for a message.
const char* fileKindName(std::filesystem::file_type type) {
  switch (type) {
    case std::filesystem::file_type::regular:
      return "a regular file";
    case std::filesystem::file_type::character:
      return "a character device";
    case std::filesystem::file_type::block:
      return "a block device";
    case std::filesystem::file_type::fifo:
      return "a FIFO";
    case std::filesystem::file_type::socket:
      return "a socket";
    default:
      return "a file of another kind";
  }
}

}  // namespace

bool makePrivateSandbox(std::string& root, std::string& error) {
  std::error_code failure;
  const char* configured = std::getenv(nQVWIN000::kFileSandboxVariable);
  std::filesystem::path parent;
  if (configured != nullptr && *configured != '\0') {
    parent = std::filesystem::absolute(configured, failure);
  } else {
    parent = std::filesystem::temp_directory_path(failure);
    if (failure) {
      const char* variable = std::getenv("TMPDIR");
      error = std::string("no usable temporary directory") +
              (variable != nullptr ? std::string(" (TMPDIR is \"") + variable + "\")" : std::string()) + ": " +
              failure.message();
      return false;
    }
  }
  // What the path names, when it is no directory: nothing, another kind of
  // file, or a place the system cannot look at.
  const std::filesystem::file_status kind =
      failure ? std::filesystem::file_status() : std::filesystem::status(parent, failure);
  if (failure && failure != std::errc::no_such_file_or_directory) {
    error = "the directory " + parent.string() + " cannot be reached: " + failure.message();
    return false;
  }
  if (failure || kind.type() == std::filesystem::file_type::not_found) {
    error = "the directory " + parent.string() + " does not exist";
    return false;
  }
  if (kind.type() != std::filesystem::file_type::directory) {
    error = parent.string() + " is not a directory (it is " + fileKindName(kind.type()) + ")";
    return false;
  }
  // Each path is built whole before its directory is made, so nothing is
  // allocated between the making and the return: a failure that cannot be
  // reported never leaves a directory the caller was not told of.
#ifdef _WIN32
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[32];
    std::snprintf(name, sizeof name, "qvhost-bringup-%08x%08x", random(), random());
    std::string candidate = (parent / name).string();
    if (::_mkdir(candidate.c_str()) == 0) {
      root = std::move(candidate);
      return true;
    }
    if (errno != EEXIST) break;
  }
#else
  std::string pattern = (parent / "qvhost-bringup-XXXXXX").string();
  if (::mkdtemp(pattern.data()) != nullptr) {  // mode 0700
    root = std::move(pattern);
    return true;
  }
#endif
  error = "cannot make a directory in " + parent.string() + ": " + std::strerror(errno);
  return false;
}

void closeSandboxToWrites() {
  std::lock_guard<std::mutex> writing(gWrites);
  gClosed = true;
}

bool seedInstallPaths(const std::string& root, std::string* problem) {
  std::lock_guard<std::mutex> writing(gWrites);
  if (gClosed) {
    if (problem != nullptr) *problem = kClosed;
    return false;
  }
  nQVWIN000::setFileSandboxRoot(root);
  nQVWIN000::registrySetString(u"SOFTWARE\\Wow6432Node\\Quellwerk\\QV-Vantix\\CurrentVersion", u"Path",
                               kSimInstallPath);
  nQVWIN000::registrySetString(u"SOFTWARE\\Wow6432Node\\Quellwerk\\Common\\Installer", u"QVSHAREDDIR",
                               kSimSharedDirectory);
  for (const char16_t* directory : {kSimInstallPath, kSimSharedDirectory}) {
    const std::string host = nQVWIN000::sandboxPathOf(directory);
    std::error_code error;
    std::filesystem::create_directories(host, error);
    if (error) {
      if (problem != nullptr) *problem = "the directory " + host + " cannot be made: " + error.message();
      return false;
    }
  }
  return true;
}

tFileWrite writeFPGAImage(const std::string& name, const std::vector<uint8_t>& bytes) {
  return writeFile(std::u16string(kSimInstallPath) + u"fpgaFiles/" + widen(name), bytes);
}

bool seedFPGAImage(const std::string& name, const std::vector<uint8_t>& bytes) {
  return writeFPGAImage(name, bytes).ok();
}

std::vector<uint8_t> firmwareImage(uint32_t hardwareVersion, uint32_t oldestCompatibleVersion, uint32_t size) {
  std::vector<uint8_t> image(size);
  for (uint32_t i = 0; i < size; ++i) {
    const uint32_t word = i < 4 ? hardwareVersion : oldestCompatibleVersion;
    image[i] = i < 8 ? static_cast<uint8_t>(word >> (8 * (i % 4))) : static_cast<uint8_t>(i * 7 + (i >> 8));
  }
  return image;
}

std::u16string firmwareProductKey(const std::string& productKeyName) {
  return u"SOFTWARE\\Wow6432Node\\Quellwerk\\QV-Vantix\\Corvane Series Firmware\\" + widen(productKeyName);
}

std::u16string seedFirmwareImage(const std::string& productKeyName, const std::string& subkey, uint32_t ssVersion,
                                 uint32_t hardwareVersion, uint32_t oldestCompatibleVersion,
                                 const std::vector<uint8_t>& file, tFileWrite* write) {
  const std::u16string path = std::u16string(kSimInstallPath) + u"firmware\\" + widen(subkey) + u".bin";
  const tFileWrite written = writeFile(path, file);
  if (write != nullptr) *write = written;
  const std::u16string key = firmwareProductKey(productKeyName) + u"\\" + widen(subkey);
  nQVWIN000::registrySetDword(key.c_str(), u"SSVersion", ssVersion);
  nQVWIN000::registrySetDword(key.c_str(), u"HardwareVersion", hardwareVersion);
  nQVWIN000::registrySetDword(key.c_str(), u"OldestCompatibleVersion", oldestCompatibleVersion);
  nQVWIN000::registrySetString(key.c_str(), u"FirmwarePath", path.c_str());
  return path;
}

}  // namespace nQVSIM000
