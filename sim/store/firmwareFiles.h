// The host side of the images a device is loaded with: the install path and
// the shared directory in the registry, the FPGA images under the install
// path's "fpgaFiles/" and the installed firmware images (one registry key
// each, 32-bit view, and its file), all inside a file sandbox.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/qvbase.h"

namespace nQVSIM000 {

inline constexpr char16_t kSimInstallPath[] = u"C:\\Program Files\\Quellwerk\\QV-Vantix\\";
inline constexpr char16_t kSimSharedDirectory[] = u"C:\\Program Files\\Quellwerk\\Shared\\";

// Makes a new private directory to serve as a file sandbox, under the
// directory QV_FILE_SANDBOX names or else the system's temporary
// directory: a name nobody can predict, created exclusively (never an
// existing directory reused), readable and writable by its owner alone.
// False with a message naming the parent directory and the cause when it
// cannot be made.
QV_PLATFORM_API bool makePrivateSandbox(std::string& root, std::string& error);

// What the write of one file of the sandbox came to: its host path, the
// bytes written of those asked for and, when it was not written whole, why
// (the system's reason).  A file not written whole is removed again, so
// nothing cut short stays to be read as good.
struct tFileWrite {
  std::string path;
  size_t written = 0;
  size_t size = 0;
  std::string problem;  // empty: written whole
  bool ok() const { return problem.empty(); }
};

// Ends every write of the sandbox's files and directories, once the one in
// progress (in any thread) is done: for the clean-up of a run that removes
// the sandbox while the host's threads run on (a console event's handler
// on Windows), so nothing is written into it, or makes it again, after its
// removal.  Every later write fails, saying so.  For the rest of the process.
QV_PLATFORM_API void closeSandboxToWrites();

// Makes root the file sandbox and seeds the two registry paths (each with
// its directory); false with the directory and the system's reason in
// problem (when given) when a directory cannot be made.
QV_PLATFORM_API bool seedInstallPaths(const std::string& root, std::string* problem = nullptr);
// Writes an FPGA image as install path + "fpgaFiles/" + name, created anew
// (an existing file or link there is replaced, never followed).
QV_PLATFORM_API tFileWrite writeFPGAImage(const std::string& name, const std::vector<uint8_t>& bytes);
// writeFPGAImage; false when the image cannot be written whole.
QV_PLATFORM_API bool seedFPGAImage(const std::string& name, const std::vector<uint8_t>& bytes);
// A firmware image file: [U32 hardwareVersion][U32 oldestCompatibleVersion]
// then a pattern up to size bytes (a size below 8 cuts the header).
QV_PLATFORM_API std::vector<uint8_t> firmwareImage(uint32_t hardwareVersion, uint32_t oldestCompatibleVersion,
                                                   uint32_t size);
// Installs an image for the product's firmware key: writes the file under
// the install path's "firmware\" folder and the registry key with its four
// values.  Returns the file's path as the registry holds it; write (when
// given) receives what the file's write came to.
QV_PLATFORM_API std::u16string seedFirmwareImage(const std::string& productKeyName, const std::string& subkey,
                                                 uint32_t ssVersion, uint32_t hardwareVersion,
                                                 uint32_t oldestCompatibleVersion, const std::vector<uint8_t>& file,
                                                 tFileWrite* write = nullptr);
// The registry path of a product's firmware key, as seeded (32-bit view).
QV_PLATFORM_API std::u16string firmwareProductKey(const std::string& productKeyName);

}  // namespace nQVSIM000
