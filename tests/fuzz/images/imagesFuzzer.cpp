// Feeds arbitrary bytes to the readers of device images and their records.
// Byte 0 picks the reader, the rest is its input:
//   0  an FPGA image file (byte 1: a short read of that many bytes when odd),
//      through the file reader and the block builder onto the sim's USB
//      model: a block is sent only for a whole read, and holds exactly the
//      file and its padding;
//   1  a firmware image file and its installed record: [U32 hardware]
//      [U32 oldest][U16 section size] then the file, uploaded to the sim's
//      firmware board: an image whose header or size does not match is
//      refused before the device is prepared and nothing is written;
//   2  a custom user information section of any bytes: every lookup and
//      write stays inside it;
//   3  registry image keys: records of [name byte][value selector][type]
//      [length][data] under the product's firmware key, listed by the
//      enumerator and the provider: every path ends within its data.
//
// With QV_FUZZ_SEEDS set to a directory, the program writes one seed per
// reader there and exits.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "module/devices/firmware/firmwareVersions.h"
#include "module/devices/firmware/tCustomUserInformationSection.h"
#include "module/devices/firmware/tDeviceFirmwareManager.h"
#include "module/devices/images/tKeswinFPGABusLoader.h"
#include "platform/joltu/runtimes.h"
#include "platform/vts/vtsLibrary.h"
#include "platform/vts/vtsStore.h"
#include "platform/win32/files.h"
#include "platform/win32/registry.h"
#include "sim/driver/simDriverDevice.h"
#include "sim/store/firmwareFiles.h"
#include "sim/store/simStore.h"
#include "tests/fuzz/fuzzStandIns.h"

namespace {

constexpr uint32_t kFirmwareBoard = 0x77CBC4C4;  // PXIe-K127
constexpr char kFirmwareKey[] = "PXIe-K127";
constexpr uint32_t kTargetVersion = 0x1680C0D1;
const nQVTARNRLP100::tImageDescriptor kImage = {nQVTARNRLP100::known<const char*>("mfxusb/fuzz.bin"), 0, "", 0};

std::string gRoot;

// Aborts instead of returning an error, because libFuzzer takes the abort as a crash and keeps the
// input that caused it.
void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "imagesFuzzer: %s\n", what);
    std::abort();
  }
}

nQVHUXO100::tGUID deviceGUID() {
  const uint8_t bytes[16] = {0xF7, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  return nQVHUXO100::tGUID::fromBytes(bytes);
}

// Little-endian, put together byte by byte, so the pointer needs no alignment. The caller must
// make sure that four bytes are there.
uint32_t u32At(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

void fuzzFPGA(const uint8_t* data, size_t size) {
  nQVSIM000::tSimDriverDeviceModel model;
  model.guid = deviceGUID();
  model.productNumber = 0x7870;
  model.fpgaLoader = true;
  nQVSIM000::tSimDriverDevice& sim = nQVSIM000::addSimDriverDevice(model);
  const bool shortRead = size > 0 && (data[0] & 1) != 0;
  // This is how many bytes the shortened read delivers, not how many are missing. With a file of 5
  // bytes, 3 gives a short read that must be refused, while 7 covers the file and counts as whole.
  const size_t shortBy = size > 0 ? data[0] : 0;
  const std::vector<uint8_t> file(data + (size > 0 ? 1 : 0), data + size);
  nQVSIM000::seedFPGAImage("mfxusb/fuzz.bin", file);
  if (shortRead) nQVWIN000::shortenNextFileRead(shortBy);
  nQVTARNRLP100::tProductDescriptorRecord record{};
  // The record is zero but for this descriptor, which names the same path the file was seeded
  // under.
  record.imageDescriptor = &kImage;
  nQVTRAX100::tStatus2 status;
  nQVOBLA100::tDriverProxy proxy(model.guid);
  nQVTARNR100::tKeswinFPGABusLoader::load(&record, proxy, status);
  // An empty image is refused before it is read, as is a short read.
  const bool whole = !file.empty() && (!shortRead || shortBy >= file.size());
  check(status.isNotFatal() == whole, "a short read or an empty image was sent, or a whole one refused");
  if (status.isNotFatal()) {
    check(sim.fpgaImages.size() == 1 && sim.fpgaImages[0] == file, "the block does not hold the file");
  } else {
    check(sim.fpgaImages.empty(), "a refused image was sent");
  }
  // An empty image is refused before any read, so a fault set for it would still be waiting and
  // would hit the next input.
  nQVWIN000::clearFileFaults();
}

void fuzzFirmware(const uint8_t* data, size_t size) {
  // The fixed part takes ten bytes: two words of four and a section size of two.
  if (size < 10) return;
  const uint32_t hardware = u32At(data);
  const uint32_t oldest = u32At(data + 4);
  // The result lies between 1 and 8192, so the section is never empty. The seed's bytes 15 and 0
  // give 16, the size of its image.
  const uint32_t sectionSize = 1u + (uint32_t{data[8]} | uint32_t{data[9]} << 8) % 8192u;
  const std::vector<uint8_t> file(data + 10, data + size);
  int32_t code = 0;
  const auto* record = nQVTARNRLP100::findCapsByProductID(kFirmwareBoard, nQVBRISK000::tStatusRef::forCode(code));
  nQVSIM000::tSimDriverDeviceModel model;
  model.guid = deviceGUID();
  model.productNumber = kFirmwareBoard;
  model.firmware = true;
  model.aiRows = record->aiCaps->calibrationRecordCount.value;
  model.aoChannels = record->aoCaps->channelCount;
  model.flashSize = sectionSize;
  nQVSIM000::tSimDriverDevice& sim = nQVSIM000::addSimDriverDevice(model);
  sim.writeUserSection(0, 0);
  nQVSIM000::seedFirmwareImage(kFirmwareKey, "fuzz", kTargetVersion, hardware, oldest, file);
  nQVSIM000::tSimDeviceRecord stored;
  stored.guid = model.guid;
  stored.productNumber = kFirmwareBoard;
  stored.simulated = 0;
  nQVSIM000::seedDevice(stored);
  // Taken after all the seeding, so a difference later can only come from the upload.
  const std::vector<uint8_t> before = sim.eeprom();
  {
    // The inner scope ends the manager and the proxy before the registry key and the store are
    // cleared.
    nQVTARNR100::tDeviceFirmwareManager manager;
    nQVTRAX100::tStatus2 status;
    nQVOBLA120::tDriverProxy proxy(model.guid);
    manager.initialize(record, 0, proxy, status);
    manager.uploadFirmware(nQVSTL100::tWString(u"22.8.0m209"), status);
    // The length test comes first, so that neither word is read past the end of a short file. An
    // image fits when its first two words repeat the hardware and oldest versions and its size
    // equals the section's.
    const bool fits = file.size() >= 8 && u32At(file.data()) == hardware && u32At(file.data() + 4) == oldest &&
                      file.size() == sectionSize;
    if (!fits) {
      check(status.isFatal(), "a mismatching image was accepted");
      // Control 67 is the step that prepares the device; finding none shows that the refusal came
      // before it.
      check(std::find(sim.controls.begin(), sim.controls.end(), 67u) == sim.controls.end(),
            "the device was prepared for a mismatching image");
      check(sim.eeprom() == before, "a mismatching image wrote to the device");
    } else {
      check(sim.flash() == file && sim.storedFirmwareVersion() == kTargetVersion && sim.progressWord() == 0,
            "a fitting image was not flashed");
    }
  }
  // The entry point clears neither the registry nor the store's objects, so a key left here would
  // be listed for a later input.
  nQVWIN000::registryDeleteKey(nQVSIM000::firmwareProductKey(kFirmwareKey).c_str());
  nQVVTS000::vtsStoreForHost(nullptr).removeAll();
}

void fuzzSection(const uint8_t* data, size_t size) {
  nQVTRAX100::tStatus2 status;
  nQVTARNR100::tCustomUserInformationSection section(static_cast<uint32_t>(size), size > 0 ? data[0] & 1 : 1, status);
  // The section has its own buffer, which the readers and writers below work on; the input itself
  // stays unchanged.
  if (size > 0) std::memcpy(section.bytes(), data, size);
  const std::vector<uint8_t> before(section.bytes(), section.bytes() + section.size());
  // One status per call, so a failed lookup does not keep the later calls from running.
  nQVTRAX100::tStatus2 s1, s2, s3, s4, s5;
  (void)section.getAutoUpdateRecord(s1);
  (void)section.getFirmwareVersionRecord(s2);
  // The input chooses the tag to look for through its last two bytes, high byte first: 0x12 0x34
  // gives 0x1234.
  const uint16_t tag = size > 1 ? static_cast<uint16_t>(data[size - 1] | data[size - 2] << 8) : 0;
  const uint32_t at = section.findRecord(tag, s3);
  // At least the two bytes of the tag must lie inside; the sum is taken in 64 bits so that it
  // cannot wrap.
  if (s3.isNotFatal()) check(uint64_t{at} + 2 <= size, "a record found outside the section");
  section.setAutoUpdateRecord(1, s4);
  section.setFirmwareVersionRecord(2, s5);
  // Only when both writes fail must the bytes be unchanged, since a single success may alter them.
  if (s4.isFatal() && s5.isFatal() && size > 0) {
    check(std::memcmp(before.data(), section.bytes(), size) == 0, "a failed write changed the section");
  }
}

void fuzzRegistry(const uint8_t* data, size_t size) {
  static const char16_t* const kValues[] = {u"SSVersion", u"HardwareVersion", u"OldestCompatibleVersion",
                                            u"FirmwarePath"};
  const std::u16string product = nQVSIM000::firmwareProductKey(kFirmwareKey);
  nQVWIN000::registryCreateKey(product.c_str());
  size_t at = 0;
  // Each record needs its four header bytes. The data length is cut to what is left, so the
  // position moves on by at least four and never passes the end.
  while (at + 4 <= size) {
    // With only eight keys and four value names, records often meet in one key, adding to it or
    // overwriting a value.
    const std::u16string key = product + u"\\k" + static_cast<char16_t>(u'a' + data[at] % 8);
    const char16_t* value = kValues[data[at + 1] % 4];
    // 0 to 4 run from REG_NONE to REG_DWORD, so a value often has a type that does not suit it.
    const nQVWIN000::DWORD type = data[at + 2] % 5;
    const size_t length = std::min<size_t>(data[at + 3], size - at - 4);
    nQVWIN000::registrySetValue(key.c_str(), value, type, data + at + 4, length);
    at += 4 + length;
  }
  int32_t code = 0;
  const auto* record = nQVTARNRLP100::findCapsByProductID(kFirmwareBoard, nQVBRISK000::tStatusRef::forCode(code));
  nQVTRAX100::tStatus2 status;
  nQVTARNR100::tWindowsFirmwareVersionEnumerator enumerator(record, status);
  nQVTARNR100::tCachingFirmwareVersionProvider provider;
  provider.fill(enumerator, status);
  for (const nQVTARNR100::tFirmwareVersionRecord& r : provider.records()) {
    // A record's length is one byte, so its data holds at most 255 bytes, or 127 whole UTF-16
    // units; a longer path would have been read beyond the value.
    check(2 * r.firmwarePath.size() <= 255, "a path longer than its data");
  }
  nQVWIN000::registryDeleteKey(product.c_str());
  check(nQVWIN000::openRegistryKeys() == 0, "a registry key left open");
}

void writeSeeds(const char* directory) {
  const auto put = [&](const char* name, std::vector<uint8_t> bytes) {
    const std::string path = std::string(directory) + "/" + name;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
      std::fwrite(bytes.data(), 1, bytes.size(), f);
      std::fclose(f);
    }
  };
  // The first byte of each seed picks the reader. Here the second is even, so the five bytes after
  // it are read whole.
  put("fpga", {0, 0, 1, 2, 3, 4, 5});
  std::vector<uint8_t> firmware = {1, 0, 0, 0x16, 0, 0, 0, 0x15, 15, 0};
  std::vector<uint8_t> mismatching = firmware;
  const std::vector<uint8_t> image = nQVSIM000::firmwareImage(0x16000000, 0x15000000, 16);
  firmware.insert(firmware.end(), image.begin(), image.end());
  put("firmware", firmware);
  // Only the hardware word differs, by one, so the size still matches and the header check has to
  // refuse it.
  const std::vector<uint8_t> other = nQVSIM000::firmwareImage(0x16000001, 0x15000000, 16);
  mismatching.insert(mismatching.end(), other.begin(), other.end());
  put("firmware-mismatch", mismatching);
  put("section", {2, 0x41, 0x55, 2, 0, 1, 0, 0x56, 0x53, 4, 0, 1, 2, 3, 4, 0xFF, 0xFF});
  // Two records for key ka: SSVersion as a REG_DWORD whose bytes read 0x1680C0D1, the target
  // version, and FirmwarePath as a REG_SZ of six bytes, "C:" with its terminator.
  put("registry", {3, 0, 0, 4, 4, 0xD1, 0xC0, 0x80, 0x16, 0, 3, 1, 6, 'C', 0, ':', 0, 0, 0});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* seeds = std::getenv("QV_FUZZ_SEEDS")) {
    writeSeeds(seeds);
    std::exit(0);
  }
  // The process number keeps fuzzers running side by side out of each other's files.
  gRoot = (std::filesystem::temp_directory_path() / ("qv-images-fuzz-" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(gRoot);
  nQVSIM000::seedInstallPaths(gRoot);
  nQVVTS000::installConfigurationDatabase(u"C:\\Meridex\\");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nQVFUZZ::clearStandInLogs();
  if (size == 0) return 0;
  nQVOBLA110::resetRuntimeStandIn();
  nQVSIM000::removeSimDriverDevices();
  nQVOBLA120::clearDriverCalls();
  // Compared with the count afterwards instead of with zero, so files that were already open do
  // not matter.
  const int64_t files = nQVWIN000::openFiles();
  switch (data[0] % 4) {
    case 0:
      fuzzFPGA(data + 1, size - 1);
      break;
    case 1:
      fuzzFirmware(data + 1, size - 1);
      break;
    case 2:
      fuzzSection(data + 1, size - 1);
      break;
    default:
      fuzzRegistry(data + 1, size - 1);
      break;
  }
  nQVSIM000::removeSimDriverDevices();
  check(nQVWIN000::openFiles() == files, "a file left open");
  check(nQVOBLA110::liveRuntimes() == 0 && nQVOBLA110::liveChangeLists() == 0, "runtime left behind");
  return 0;
}
