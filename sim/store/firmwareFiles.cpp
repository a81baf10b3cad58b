#include "sim/store/firmwareFiles.h"

#include <filesystem>
#include <fstream>

#include "platform/win32/files.h"
#include "platform/win32/registry.h"

namespace nQVSIM000 {
namespace {

std::u16string widen(const std::string& s) { return std::u16string(s.begin(), s.end()); }

void writeFile(const std::u16string& windowsPath, const std::vector<uint8_t>& bytes) {
  const std::filesystem::path host(nQVWIN000::sandboxPathOf(windowsPath.c_str()));
  std::error_code ignored;
  std::filesystem::create_directories(host.parent_path(), ignored);
  std::ofstream out(host, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

void seedInstallPaths(const std::string& root) {
  nQVWIN000::setFileSandboxRoot(root);
  nQVWIN000::registrySetString(u"SOFTWARE\\Wow6432Node\\Quellwerk\\QV-Vantix\\CurrentVersion", u"Path",
                               kSimInstallPath);
  nQVWIN000::registrySetString(u"SOFTWARE\\Wow6432Node\\Quellwerk\\Common\\Installer", u"QVSHAREDDIR",
                               kSimSharedDirectory);
  std::error_code ignored;
  std::filesystem::create_directories(nQVWIN000::sandboxPathOf(kSimInstallPath), ignored);
  std::filesystem::create_directories(nQVWIN000::sandboxPathOf(kSimSharedDirectory), ignored);
}

void seedFPGAImage(const std::string& name, const std::vector<uint8_t>& bytes) {
  writeFile(std::u16string(kSimInstallPath) + u"fpgaFiles/" + widen(name), bytes);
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
                                 const std::vector<uint8_t>& file) {
  const std::u16string path = std::u16string(kSimInstallPath) + u"firmware\\" + widen(subkey) + u".bin";
  writeFile(path, file);
  const std::u16string key = firmwareProductKey(productKeyName) + u"\\" + widen(subkey);
  nQVWIN000::registrySetDword(key.c_str(), u"SSVersion", ssVersion);
  nQVWIN000::registrySetDword(key.c_str(), u"HardwareVersion", hardwareVersion);
  nQVWIN000::registrySetDword(key.c_str(), u"OldestCompatibleVersion", oldestCompatibleVersion);
  nQVWIN000::registrySetString(key.c_str(), u"FirmwarePath", path.c_str());
  return path;
}

}  // namespace nQVSIM000
