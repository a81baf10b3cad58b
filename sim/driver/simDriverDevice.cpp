/*
 * Simulates a device behind a driver endpoint: it answers numbered controls from an in-memory
 * EEPROM image and records what it was asked. The image holds its own section table, and the
 * flash, the user section and the progress word are found through it on each access, so writing
 * the table moves them. Planned faults are matched to steps of the work and can fail a step or cut
 * the power partway through a write, after which controls are refused until restorePower().
 * Methods ending in Locked take no lock and rely on the caller to hold the device's mutex. A
 * process-wide registry owns the devices by host and GUID and registers each one as a driver
 * endpoint.
 */
#include "sim/driver/simDriverDevice.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "platform/base/recordLog.h"
#include "sim/runtimes/calibration/simEEPROMLayout.h"

namespace nQVSIM000 {
namespace {

constexpr char kComponent[] = "qvsim";
constexpr char kPath[] = "tSimDriverDevice";

void fail(nQVTRAX100::tStatus2& status, int32_t code, uint32_t line) {
  nQVTRAX100::recordPlatformStatus(status, code, kComponent, kPath, line);
}

void putU32(uint8_t* at, uint32_t v) { std::memcpy(at, &v, 4); }

constexpr int32_t kOutOfMemory = -50352;

// Whether a record of the controls has room for one more entry (and for
// extraBytes of its data): a growth the system has no room for is answered
// with the out-of-memory status, as a driver answers it, instead of ending
// the process.
template <class tRecord>
bool roomForOneMore(const tRecord& record, size_t extraBytes, nQVTRAX100::tStatus2& status) {
  // Estimates the block a full vector would ask for when it grows; spare capacity needs none. A
  // full vector of four 4-byte codes is checked for (4 * 2 + 1) * 4 = 36 bytes.
  const size_t grown =
      record.size() < record.capacity() ? 0 : (record.capacity() * 2 + 1) * sizeof(typename tRecord::value_type);
  if ((grown == 0 || nQVBASE000::heapHasRoomFor(grown)) &&
      (extraBytes == 0 || nQVBASE000::heapHasRoomFor(extraBytes))) {
    return true;
  }
  fail(status, kOutOfMemory, __LINE__);
  return false;
}

// Section 1 as shipped by the factory: the two records, the rest erased.
void writeUserSectionBytes(std::vector<uint8_t>& e, uint32_t at, uint16_t autoUpdate, uint32_t version) {
  using namespace nEEPROMLayout;
  // The caller must have made sure that the section lies inside the image. Version 0x01020304 is
  // stored as 04 03 02 01 from offset 10, and the auto-update word starts at offset 4;
  // storedFirmwareVersion() and autoUpdateWord() read those same offsets.
  std::fill(e.begin() + at, e.begin() + at + kSection1Bytes, uint8_t{0xFF});
  const uint8_t records[14] = {0x41,
                               0x55,
                               2,
                               0,
                               static_cast<uint8_t>(autoUpdate),
                               static_cast<uint8_t>(autoUpdate >> 8),
                               0x56,
                               0x53,
                               4,
                               0,
                               static_cast<uint8_t>(version),
                               static_cast<uint8_t>(version >> 8),
                               static_cast<uint8_t>(version >> 16),
                               static_cast<uint8_t>(version >> 24)};
  std::memcpy(&e[at], records, sizeof records);
}

// Compares half-open ranges, so neighbours do not overlap: 0..3 and 4..7 give false. An empty
// range overlaps nothing, and the 64-bit sums keep a 32-bit address plus its count from wrapping.
bool overlaps(uint64_t a, uint64_t n, uint64_t b, uint64_t m) { return n != 0 && m != 0 && a < b + m && b < a + n; }

std::string hostKey(const std::string& host) {
  std::string h = host;
  for (char& c : h) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (h == "localhost" || h == "127.0.0.1") h.clear();
  return h;
}

// The map holds pointers, so a device keeps its address while others are added or removed. That
// matters because raw pointers to it are handed out.
struct tRegistry {
  std::mutex mutex;
  std::map<std::pair<std::string, std::string>, std::unique_ptr<tSimDriverDevice>> devices;
};
tRegistry& registry() {
  // Never deleted, so the registry stays usable while other static objects are destroyed at exit.
  static auto* r = new tRegistry();  // process lifetime
  return *r;
}
std::pair<std::string, std::string> keyOf(const std::string& host, const nQVHUXO100::tGUID& g) {
  // The explicit length keeps zero bytes inside the GUID from ending the key early.
  return {hostKey(host), std::string(reinterpret_cast<const char*>(g.bytes()), 16)};
}

}  // namespace

tSimDriverDevice::tSimDriverDevice(const tSimDriverDeviceModel& model)
    : temperatureRaw(model.temperatureRaw), mModel(model) {
  using namespace nEEPROMLayout;
  // A size given by the model is taken as it is; otherwise the size follows from the layout.
  uint32_t size =
      model.eepromSize != 0 ? model.eepromSize : eepromSizeFor(model.aiRows, model.aoChannels, model.dmmPairs);
  const uint64_t flashEnd = uint64_t{model.flashAddress} + model.flashSize;
  // Only a computed size is enlarged to hold the flash. A flash ending at 0x180000 gives an image
  // of 0x400000 bytes, while one ending exactly at 0x100000 still fits the smaller size.
  if (model.firmware && model.eepromSize == 0 && flashEnd > size) size = flashEnd <= 0x100000 ? 0x100000 : 0x400000;
  mEEPROM.assign(size, 0xFF);
  const uint32_t formattedEnd = section1Start(model.aiRows, model.aoChannels, model.dmmPairs);
  // The table holds an address and a size for each section: section 0 at +0 and +4, section 1 at
  // +8 and +12. An image too small for the formatted area stays erased, without a table.
  if (formattedEnd <= size) {
    std::fill(mEEPROM.begin() + kAreaBase, mEEPROM.begin() + formattedEnd, uint8_t{0});
    putU32(&mEEPROM[kSectionTable], 0);
    putU32(&mEEPROM[kSectionTable + 4], 0);
    putU32(&mEEPROM[kSectionTable + 8], formattedEnd);
    putU32(&mEEPROM[kSectionTable + 12], kSection1Bytes);
  }
  // Firmware areas are laid out only if all of them fit; otherwise section 0 keeps size 0 and
  // there is no flash to find.
  if (model.firmware && formattedEnd <= size && flashEnd <= size &&
      model.progressWordAddress + 4ull <= kStringItemsBase) {
    putU32(&mEEPROM[kSectionTable], model.flashAddress);
    putU32(&mEEPROM[kSectionTable + 4], model.flashSize);
    // The first word of the image is the address of the progress word, not the progress itself.
    // progressWord() and the write faults follow this pointer.
    putU32(&mEEPROM[0], model.progressWordAddress);
    putU32(&mEEPROM[model.progressWordAddress], 0);
    writeUserSectionBytes(mEEPROM, formattedEnd, 1, 0);
  }
  constexpr uint32_t kProductWordAddress = 1995;
  if (model.eepromProgrammed && kProductWordAddress + 2u <= size) {
    // Stored low byte first: product number 0x1234 gives 0x34, then 0x12.
    mEEPROM[kProductWordAddress] = static_cast<uint8_t>(model.productNumber & 0xFF);
    mEEPROM[kProductWordAddress + 1] = static_cast<uint8_t>((model.productNumber >> 8) & 0xFF);
  }
}

tSimDriverDevice::~tSimDriverDevice() = default;

void tSimDriverDevice::loadEEPROM(const std::vector<uint8_t>& image) {
  std::lock_guard<std::mutex> g(mutex);
  // A shorter image leaves the remaining bytes as they were, and a longer one is cut off at the
  // EEPROM's size.
  std::memcpy(mEEPROM.data(), image.data(), std::min(image.size(), mEEPROM.size()));
}

uint32_t tSimDriverDevice::_u32Locked(uint32_t address) const {
  // An address outside the image reads as 0 instead of failing, so following a damaged pointer or
  // table entry stays within bounds.
  uint32_t v = 0;
  if (_insideLocked(address, 4)) std::memcpy(&v, &mEEPROM[address], 4);
  return v;
}

bool tSimDriverDevice::_insideLocked(uint64_t address, uint64_t count) const {
  // The 64-bit sum matters: 0xFFFFFFFC + 4 would wrap to 0 in 32 bits and pass the test.
  return address + count <= mEEPROM.size();
}

void tSimDriverDevice::loadFlash(const std::vector<uint8_t>& image) {
  std::lock_guard<std::mutex> g(mutex);
  // The flash is wherever the table in the image places it now, which need not be the model's
  // flashAddress.
  const uint32_t at = _u32Locked(nEEPROMLayout::kSectionTable);
  const uint32_t size = _u32Locked(nEEPROMLayout::kSectionTable + 4);
  if (!_insideLocked(at, size)) return;
  std::fill(mEEPROM.begin() + at, mEEPROM.begin() + at + size, uint8_t{0xFF});
  std::memcpy(&mEEPROM[at], image.data(), std::min<size_t>(image.size(), size));
  // The loaded flash counts as complete even when the image was shorter than the region and its
  // tail is still 0xFF.
  mFlashErased = false;
}

std::vector<uint8_t> tSimDriverDevice::flash() {
  std::lock_guard<std::mutex> g(mutex);
  const uint32_t at = _u32Locked(nEEPROMLayout::kSectionTable);
  const uint32_t size = _u32Locked(nEEPROMLayout::kSectionTable + 4);
  if (!_insideLocked(at, size)) return {};
  return std::vector<uint8_t>(mEEPROM.begin() + at, mEEPROM.begin() + at + size);
}

bool tSimDriverDevice::flashComplete() {
  std::lock_guard<std::mutex> g(mutex);
  return !mFlashErased;
}

uint32_t tSimDriverDevice::progressWord() {
  std::lock_guard<std::mutex> g(mutex);
  // Two reads: the word at 0 gives the address, and the word there is the progress.
  return _u32Locked(_u32Locked(0));
}

uint32_t tSimDriverDevice::storedFirmwareVersion() {
  std::lock_guard<std::mutex> g(mutex);
  const uint32_t at = _u32Locked(nEEPROMLayout::kSectionTable + 8);
  // The second record must carry its marker at offset 6. Without it the result is 0xFFFFFFFF,
  // which a stored version of that same value would also give.
  if (!_insideLocked(at, 10) || mEEPROM[at + 6] != 0x56 || mEEPROM[at + 7] != 0x53) return 0xFFFFFFFFu;
  return _u32Locked(at + 10);
}

uint16_t tSimDriverDevice::autoUpdateWord() {
  std::lock_guard<std::mutex> g(mutex);
  const uint32_t at = _u32Locked(nEEPROMLayout::kSectionTable + 8);
  // Checks the first record's marker, so an erased section answers 0xFFFF.
  if (!_insideLocked(at, 6) || mEEPROM[at] != 0x41 || mEEPROM[at + 1] != 0x55) return 0xFFFF;
  return static_cast<uint16_t>(mEEPROM[at + 4] | (mEEPROM[at + 5] << 8));
}

void tSimDriverDevice::writeUserSection(uint16_t autoUpdate, uint32_t version) {
  std::lock_guard<std::mutex> g(mutex);
  const uint32_t at = _u32Locked(nEEPROMLayout::kSectionTable + 8);
  if (_insideLocked(at, nEEPROMLayout::kSection1Bytes)) writeUserSectionBytes(mEEPROM, at, autoUpdate, version);
}

// The fault and its counter share an index in two vectors, which must grow and be cleared
// together.
void tSimDriverDevice::planFault(const tSimFault& fault) {
  std::lock_guard<std::mutex> g(mutex);
  mFaults.push_back(fault);
  mFaultCounts.push_back(0);
}

void tSimDriverDevice::clearFaults() {
  std::lock_guard<std::mutex> g(mutex);
  mFaults.clear();
  mFaultCounts.clear();
}

bool tSimDriverDevice::powerLost() {
  std::lock_guard<std::mutex> g(mutex);
  return mPowerLost;
}

void tSimDriverDevice::restorePower() {
  std::lock_guard<std::mutex> g(mutex);
  // The EEPROM, the erased state of the flash and the planned faults all outlive the power loss,
  // so an interrupted update is found as it was left.
  mPowerLost = false;
  ++resets;
}

// Counts this step for the matching faults and returns the one whose turn it is. With occurrence 3
// the first two matches pass, the third hits and later ones pass again. The result points into
// mFaults, so it holds only until the list changes.
const tSimFault* tSimDriverDevice::_takeFaultLocked(tSimStep step, uint32_t code) {
  for (size_t i = 0; i < mFaults.size(); ++i) {
    const tSimFault& f = mFaults[i];
    // The code matters only for controls and EEPROM commands; for other steps the step alone
    // decides.
    if (f.step != step || ((step == tSimStep::control || step == tSimStep::eepromCommand) && f.code != code)) {
      continue;
    }
    if (++mFaultCounts[i] != f.occurrence) continue;
    // Returning here means that matching faults later in the list do not count this step.
    return &f;
  }
  return nullptr;
}

void tSimDriverDevice::_cutPowerLocked(nQVTRAX100::tStatus2& status) {
  mPowerLost = true;
  // Cleared so that endCommandLocked() does not cut the power a second time for the same command.
  mTearPending = false;
  fail(status, kSimPowerLost, __LINE__);
}

bool tSimDriverDevice::_faultHitsLocked(tSimStep step, uint32_t code, nQVTRAX100::tStatus2& status) {
  const tSimFault* f = _takeFaultLocked(step, code);
  if (f == nullptr) return false;
  if (f->powerLoss) {
    _cutPowerLocked(status);
  } else {
    fail(status, f->result, __LINE__);
  }
  return true;
}

bool tSimDriverDevice::answersLocked(nQVTRAX100::tStatus2& status) {
  if (!mPowerLost) return true;
  fail(status, kSimPowerLost, __LINE__);
  return false;
}

// Called before a command's writes, with endCommandLocked() after them. True means that the
// command has already failed and its status is recorded.
bool tSimDriverDevice::commandFaultLocked(uint32_t code, nQVTRAX100::tStatus2& status) {
  mTearPending = false;
  const tSimFault* f = _takeFaultLocked(tSimStep::eepromCommand, code);
  if (f == nullptr) return false;
  // A torn command is let through at first: writeLocked() then spends the byte budget across all
  // of the command's writes. With tornAfter 10 and two writes of 8 bytes, the first is stored
  // whole, and the second stores 2 bytes and cuts the power.
  if (f->powerLoss && f->tornAfter != 0) {
    mTearPending = true;
    mTearBytesLeft = f->tornAfter;
    return false;
  }
  if (f->powerLoss) {
    _cutPowerLocked(status);
  } else {
    fail(status, f->result, __LINE__);
  }
  return true;
}

void tSimDriverDevice::endCommandLocked(nQVTRAX100::tStatus2& status) {
  // Reached with the tear still pending when the command wrote no more than its budget; the power
  // then fails after its last write.
  if (mTearPending) _cutPowerLocked(status);
}

bool tSimDriverDevice::beforeReadLocked(uint32_t address, uint32_t count, nQVTRAX100::tStatus2& status) {
  if (!mModel.firmware) return true;
  // The only read fault is for reads touching bytes 0 to 3, where the progress word's address is
  // kept. True means that the read may go on.
  return !(overlaps(address, count, 0, 4) && _faultHitsLocked(tSimStep::readWordAddress, 0, status));
}

// Tries the areas in a fixed order: progress word, flash, user section. A write across several of
// them counts for each until one fault hits, and the areas after that are not counted.
const tSimFault* tSimDriverDevice::_writeFaultLocked(uint32_t address, uint32_t count) {
  if (!mModel.firmware) return nullptr;
  const uint32_t word = _u32Locked(0);
  if (overlaps(address, count, word, 4)) {
    if (const tSimFault* f = _takeFaultLocked(tSimStep::writeProgressWord, 0)) return f;
  }
  const uint32_t flashAt = _u32Locked(nEEPROMLayout::kSectionTable);
  const uint32_t flashSize = _u32Locked(nEEPROMLayout::kSectionTable + 4);
  if (overlaps(address, count, flashAt, flashSize)) {
    if (const tSimFault* f = _takeFaultLocked(tSimStep::writeFlash, 0)) return f;
  }
  const uint32_t userAt = _u32Locked(nEEPROMLayout::kSectionTable + 8);
  const uint32_t userSize = _u32Locked(nEEPROMLayout::kSectionTable + 12);
  if (overlaps(address, count, userAt, userSize)) return _takeFaultLocked(tSimStep::writeUserSection, 0);
  return nullptr;
}

// Returns true only if the whole block was stored. It does not check the range itself, so the
// caller must have tested that address and count lie inside the image.
bool tSimDriverDevice::writeLocked(uint32_t address, const uint8_t* bytes, uint32_t count,
                                   nQVTRAX100::tStatus2& status) {
  if (mPowerLost) return answersLocked(status);
  uint32_t done = count;
  const tSimFault* f = _writeFaultLocked(address, count);
  // A fault without power loss stores nothing, while one with power loss may leave a partial write
  // behind.
  if (f != nullptr && !f->powerLoss) {
    fail(status, f->result, __LINE__);
    return false;
  }
  // With count 16 and tornAfter 5, five bytes are stored; tornAfter 0 stores none.
  if (f != nullptr) done = std::min(count, f->tornAfter);
  // Must be worked out before the budget is reduced below. A write that uses the budget up exactly
  // is not torn here: 8 bytes left and 8 to write are stored whole.
  const bool tornByCommand = mTearPending && mTearBytesLeft < done;
  if (mTearPending) {
    done = std::min(done, mTearBytesLeft);
    mTearBytesLeft -= done;
  }
  // A write of no bytes may stand right at the end of the image, where indexing the vector would
  // be out of bounds.
  if (done != 0) {
    std::memcpy(&mEEPROM[address], bytes, done);
    _recordWriteLocked(address, done);
  }
  if (f != nullptr || tornByCommand) {
    _cutPowerLocked(status);
    return false;
  }
  return true;
}

void tSimDriverDevice::_recordWriteLocked(uint32_t address, uint32_t count) {
  writes.push_back(tWrite{address, count});
  // Coverage is tracked only between an erase and the moment the flash is complete.
  if (!mModel.firmware || !mFlashErased) return;
  const uint32_t flashAt = _u32Locked(nEEPROMLayout::kSectionTable);
  const uint32_t flashSize = _u32Locked(nEEPROMLayout::kSectionTable + 4);
  // A changed flash size in the table starts the tracking again from nothing.
  if (mFlashWritten.size() != flashSize) mFlashWritten.assign(flashSize, false);
  // Clips the write to the flash. With flash at 0x1000, a write of 0x20 bytes at 0x0FF0 marks
  // offsets 0 to 0x0F.
  for (uint64_t a = std::max<uint64_t>(address, flashAt);
       a < std::min<uint64_t>(uint64_t{address} + count, uint64_t{flashAt} + flashSize); ++a) {
    mFlashWritten[static_cast<size_t>(a - flashAt)] = true;
  }
  // Complete means that every flash byte was written since the erase, whatever its value; bytes
  // written as 0xFF count too.
  mFlashErased = std::find(mFlashWritten.begin(), mFlashWritten.end(), false) != mFlashWritten.end();
}

// Returns true when the control has been answered, including with an error in status. False sends
// the code on to the common controls in control().
bool tSimDriverDevice::_firmwareControlLocked(uint32_t code, const uint8_t* in, size_t inSize, uint8_t* out,
                                              size_t outSize, nQVTRAX100::tStatus2& status) {
  // Does no bounds check, so each case must test inSize before calling it.
  const auto u32In = [&](size_t at) {
    uint32_t v = 0;
    std::memcpy(&v, in + at, 4);
    return v;
  };
  const auto refuse = [&](uint32_t line) {
    fail(status, nQVOBLA120::kStatusUnknownDriverControl, line);
    return true;
  };
  switch (code) {
    case 60:
      if (inSize != 0 || outSize != 0) return refuse(__LINE__);
      ++resets;
      return true;
    case 61: {
      if (outSize != 12) return refuse(__LINE__);
      // Half-written flash has no usable header, so it is refused before the words at its start
      // are read.
      if (mFlashErased) {
        fail(status, kSimFlashIncomplete, __LINE__);
        return true;
      }
      const uint32_t flashAt = _u32Locked(nEEPROMLayout::kSectionTable);
      putU32(out, _u32Locked(flashAt));
      putU32(out + 4, _u32Locked(flashAt + 4));
      putU32(out + 8, mModel.minimumHardwareVersion);
      return true;
    }
    case 62:
      if (outSize != 4) return refuse(__LINE__);
      putU32(out, mModel.serialNumber);
      return true;
    case 63:
      if (inSize != 0 || outSize != 0) return refuse(__LINE__);
      // An update counts as unfinished while flash bytes are missing or while the progress word is
      // 1, so a power loss in either stage is seen here.
      if (mFlashErased || _u32Locked(_u32Locked(0)) == 1) fail(status, kSimUpdateInProgress, __LINE__);
      return true;
    case 64: {
      if (inSize != 4 || outSize != 8) return refuse(__LINE__);
      const uint32_t section = u32In(0);
      if (section > 1) return refuse(__LINE__);
      // The reply has the size first and the address second, the reverse of the table. For section
      // 1 these are the words at +12 and +8.
      putU32(out, _u32Locked(nEEPROMLayout::kSectionTable + 8 * section + 4));
      putU32(out + 4, _u32Locked(nEEPROMLayout::kSectionTable + 8 * section));
      return true;
    }
    case 65: {
      if (inSize != 8) return refuse(__LINE__);
      const uint32_t address = u32In(0);
      const uint32_t count = u32In(4);
      // The out block must be exactly as long as the requested count, which keeps the copy below
      // within it.
      if (outSize != count || !_insideLocked(address, count)) return refuse(__LINE__);
      // The fault has already set the status, so the control counts as answered and copies
      // nothing.
      if (!beforeReadLocked(address, count, status)) return true;
      if (count != 0) std::memcpy(out, &mEEPROM[address], count);
      return true;
    }
    case 66: {
      if (inSize < 8 || outSize != 0) return refuse(__LINE__);
      const uint32_t address = u32In(0);
      const uint32_t count = u32In(4);
      // The sum is made in 64 bits, so a huge count cannot wrap round and match a short block.
      if (inSize != 8 + uint64_t{count} || !_insideLocked(address, count)) return refuse(__LINE__);
      (void)writeLocked(address, in + 8, count, status);
      return true;
    }
    case 67: {
      if (inSize != 0 || outSize != 0) return refuse(__LINE__);
      const uint32_t flashAt = _u32Locked(nEEPROMLayout::kSectionTable);
      const uint32_t flashSize = _u32Locked(nEEPROMLayout::kSectionTable + 4);
      if (!_insideLocked(flashAt, flashSize)) return refuse(__LINE__);
      // The erase does not go through writeLocked(), so it adds nothing to writes and meets no
      // write fault.
      std::fill(mEEPROM.begin() + flashAt, mEEPROM.begin() + flashAt + flashSize, uint8_t{0xFF});
      mFlashWritten.assign(flashSize, false);
      // A flash of size 0 has nothing left to write and counts as complete at once.
      mFlashErased = flashSize != 0;
      return true;
    }
    case 75: {
      if (inSize != 4 || outSize != 0) return refuse(__LINE__);
      if (!roomForOneMore(failedUpdateCodes, 0, status)) return true;
      failedUpdateCodes.push_back(static_cast<int32_t>(u32In(0)));
      return true;
    }
    default:
      return false;
  }
}

void tSimDriverDevice::control(uint32_t code, const uint8_t* in, size_t inSize, uint8_t* out, size_t outSize,
                               nQVTRAX100::tStatus2& status) {
  std::lock_guard<std::mutex> g(mutex);
  // While the power is off nothing is recorded in controls. Codes that are refused further down
  // are recorded.
  if (!answersLocked(status) || !roomForOneMore(controls, 0, status)) return;
  controls.push_back(code);
  // Planned faults come before any handling, so a control that fails this way changes nothing but
  // the record.
  if ((mModel.firmware || mModel.fpgaLoader) && _faultHitsLocked(tSimStep::control, code, status)) return;
  if (mModel.firmware && _firmwareControlLocked(code, in, inSize, out, outSize, status)) return;
  if (mModel.fpgaLoader && code == 57) {
    uint32_t n = 0;
    if (inSize >= 4) std::memcpy(&n, in, 4);
    // The length must account for the whole block: the length word, the image and n % 4 further
    // bytes, which the loop below requires to be 0xFF.
    if (inSize < 4 || outSize != 0 || inSize != 4 + uint64_t{n} + n % 4) {
      return fail(status, nQVOBLA120::kStatusUnknownDriverControl, __LINE__);
    }
    for (size_t i = 4 + size_t{n}; i < inSize; ++i) {
      if (in[i] != 0xFF) return fail(status, nQVOBLA120::kStatusUnknownDriverControl, __LINE__);
    }
    // Asks for room for the image's own bytes as well as for the new entry, as both are allocated
    // below.
    if (!roomForOneMore(fpgaImages, n, status)) return;
    fpgaImages.emplace_back(in + 4, in + 4 + n);
    return;
  }
  switch (code) {
    case 11:
    case 19:
      if (outSize != 4) return fail(status, nQVOBLA120::kStatusUnknownDriverControl, __LINE__);
      putU32(out, code == 11 ? mModel.productNumber : mModel.simulated);
      return;
    case 8:
      if (inSize != 4 || outSize != 0) return fail(status, nQVOBLA120::kStatusUnknownDriverControl, __LINE__);
      std::memcpy(&enabledWord, in, 4);
      return;
    case 32:
      if (inSize != 0 || outSize != 4) return fail(status, nQVOBLA120::kStatusUnknownDriverControl, __LINE__);
      putU32(out, mModel.usbState);
      return;
    case 1:
    case 2:
    case 3:
    case 16:
    // Reached only by a device without firmware; with firmware, _firmwareControlLocked() has
    // already answered 67 with a flash erase.
    case 67:
      if (inSize != 0 || outSize != 0) return fail(status, nQVOBLA120::kStatusUnknownDriverControl, __LINE__);
      return;
    case 54: {
      uint32_t size = 0;
      if (inSize >= 4) std::memcpy(&size, in, 4);
      // The size word must match the data exactly. Widening it first keeps a size near the 32-bit
      // limit from wrapping.
      if (inSize < 4 || static_cast<uint64_t>(size) + 4 != inSize) {
        return fail(status, nQVOBLA120::kStatusUnknownDriverControl, __LINE__);
      }
      if (!roomForOneMore(firstTimeData, inSize - 4, status)) return;
      firstTimeData.emplace_back(in + 4, in + inSize);
      return;
    }
    case 23:
      if (inSize != 0 || outSize != 0) return fail(status, nQVOBLA120::kStatusUnknownDriverControl, __LINE__);
      ++forcedFirmwareUpdates;
      return;
    case 5:
    case 6:
    case 12:
    case 13:
      // Calibration mode (5 enter, 6 leave) and an EEPROM write session (12
      // begin, 13 end): no blocks.  Leaving what was not entered is refused.
      if (inSize != 0 || outSize != 0) return fail(status, nQVOBLA120::kStatusUnknownDriverControl, __LINE__);
      // Only leaving is checked; entering a mode that is already on succeeds and changes nothing.
      if ((code == 6 && !calibrationMode) || (code == 13 && !eepromWriteSession)) {
        return fail(status, kSimDriverStateRefused, __LINE__);
      }
      if (code == 5 || code == 6) calibrationMode = code == 5;
      if (code == 12 || code == 13) eepromWriteSession = code == 12;
      return;
    case 25:
    case 26: {
      // The header is [..][U16 outLength][U16 inLength] ending 10 (26) or
      // 11 (25) bytes in; the data follow it.
      const size_t header = code == 26 ? 10 : 11;
      if (inSize < header) return fail(status, nQVOBLA120::kStatusUnknownDriverControl, __LINE__);
      uint16_t dataLength = 0;
      uint16_t replyLength = 0;
      // Both lengths end the header: at offsets 6 and 8 for code 26, and at 7 and 9 for code 25.
      std::memcpy(&dataLength, in + header - 4, 2);
      std::memcpy(&replyLength, in + header - 2, 2);
      // A caller may pass no out block whatever reply length the header names; otherwise the two
      // must agree.
      if (inSize != header + dataLength || (outSize != 0 && outSize != replyLength)) {
        return fail(status, nQVOBLA120::kStatusUnknownDriverControl, __LINE__);
      }
      if (!roomForOneMore(messages, inSize, status)) return;
      messages.push_back(tMessage{code, std::vector<uint8_t>(in, in + inSize), outSize});
      // The reply is the one set in messageReply; if it is shorter than the out block, the
      // remaining bytes are left untouched.
      if (outSize != 0) std::memcpy(out, messageReply.data(), std::min(outSize, messageReply.size()));
      return;
    }
    default:
      return fail(status, nQVOBLA120::kStatusUnknownDriverControl, __LINE__);
  }
}

tSimDriverDevice& addSimDriverDevice(const tSimDriverDeviceModel& model) {
  tRegistry& r = registry();
  std::lock_guard<std::mutex> g(r.mutex);
  auto& slot = r.devices[keyOf(model.host, model.guid)];
  // Adding a second device with the same key destroys the first, so references to the first end
  // here.
  slot = std::make_unique<tSimDriverDevice>(model);
  nQVOBLA120::registerDriverEndpoint(model.host, model.guid, slot.get());
  return *slot;
}

tSimDriverDevice* findSimDriverDevice(const std::string& host, const nQVHUXO100::tGUID& guid) {
  tRegistry& r = registry();
  std::lock_guard<std::mutex> g(r.mutex);
  const auto it = r.devices.find(keyOf(host, guid));
  return it == r.devices.end() ? nullptr : it->second.get();
}

void removeSimDriverDevices() {
  tRegistry& r = registry();
  std::lock_guard<std::mutex> g(r.mutex);
  // The endpoints are set to nullptr while the devices still exist, because their models supply
  // the host and GUID; only then are they destroyed.
  for (auto& [key, device] : r.devices) {
    nQVOBLA120::registerDriverEndpoint(device->model().host, device->model().guid, nullptr);
  }
  r.devices.clear();
}

}  // namespace nQVSIM000
