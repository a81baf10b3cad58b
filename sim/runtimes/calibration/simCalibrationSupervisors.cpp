// The outside supervisors of the simulated devices' calibration side: the
// EEPROM supervisor (layout and rules in simEEPROMLayout.h), the
// temperature sensor and the calibration PWM source.
#include <cmath>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/huxou/tGUID.h"
#include "platform/joltu/runtimes.h"
#include "platform/traxu/objectStreams.h"
#include "sim/driver/simDriverDevice.h"
#include "sim/runtimes/calibration/simEEPROMLayout.h"

namespace nQVSIM000 {
namespace {

using namespace nEEPROMLayout;

constexpr char kComponent[] = "qvsim";
constexpr char kPath[] = "tSimEEPROMSupervisor";

// Returns void so that a void method can write `return fail(...)`, recording the status and
// leaving in one statement.
void fail(nQVTRAX100::tStatus2& status, int32_t code, uint32_t line) {
  nQVTRAX100::recordPlatformStatus(status, code, kComponent, kPath, line);
}

// Goes through memcpy because the words sit at arbitrary byte offsets in command blocks and in the
// EEPROM, so p need not be aligned. Callers must have checked that four bytes are there.
uint32_t u32At(const uint8_t* p) {
  uint32_t v = 0;
  std::memcpy(&v, p, 4);
  return v;
}

// The device a primitive serves: the GUID that opens the settings' wire
// form (their primitive identifier), on the runtime's host.
tSimDriverDevice* deviceOf(nQVHUXO100::iObjectReader& reader, const nQVOBLA110::tDeployment& where,
                           nQVTRAX100::tStatus2& status) {
  // The reads follow the wire order: GUID, a string, an i32. The last two are read only to move
  // the reader on, so that a caller can go on with its own fields, as the EEPROM supervisor does
  // with its mode and password.
  nQVHUXO100::tGUID guid;
  guid.readExternal(reader, status);
  (void)reader.readString(status);
  (void)reader.readI32(status);
  // No lookup is made with a GUID that failed to read. The null result is kept by the supervisor,
  // whose later controls then answer kStatusUnknownPrimitive.
  tSimDriverDevice* device = status.isFatal() ? nullptr : findSimDriverDevice(where.host, guid);
  if (device == nullptr) fail(status, nQVOBLA120::kStatusUnknownDriverDevice, __LINE__);
  return device;
}

// Serves the EEPROM commands of one deployed primitive. deploy binds the device, the access mode
// and the password; control then checks a command's shape, finds the byte address through the slot
// helpers, asks writable before a write, and copies or writes. The selected area and the staged
// bytes belong to this supervisor, while the EEPROM bytes belong to the device and are reached
// under its mutex.
class tEEPROMSupervisor final : public nQVOBLA110::iOutsideSupervisor {
 public:
  void deploy(nQVOBLA100::iPrimitiveSettings&, const std::vector<uint8_t>& wire, const nQVOBLA110::tDeployment& where,
              nQVTRAX100::tStatus2& status) override {
    nQVHUXO100::tBinaryObjectReader reader(wire.data(), wire.size());
    mDevice = deviceOf(reader, where, status);
    mMode = reader.readI32(status);
    const nQVSTL100::tWString password = reader.readWideString(status);
    mPassword.assign(password.data(), password.size());
  }

  void control(uint32_t code, const uint8_t* in, size_t inSize, uint8_t* out, size_t outSize,
               nQVTRAX100::tStatus2& status) override {
    if (mDevice == nullptr) return fail(status, nQVOBLA110::kStatusUnknownPrimitive, __LINE__);
    // Held for the whole command, because the private helpers below read the device's EEPROM
    // without locking it themselves.
    std::lock_guard<std::mutex> g(mDevice->mutex);
    if (!mDevice->answersLocked(status)) return;
    // The planned faults hit every command: refused or cut before it runs,
    // or, torn, in the middle of its writes.
    if (mDevice->commandFaultLocked(code, status)) {
      if (mDevice->powerLostLocked()) mStaged.clear();
      return;
    }
    // Ends the command on every return path below. It is declared after the lock guard, so its
    // destructor runs first and endCommandLocked is still called with the mutex held.
    struct tEnd {
      tSimDriverDevice* device;
      nQVTRAX100::tStatus2& status;
      std::map<uint32_t, uint8_t>& staged;
      ~tEnd() {
        device->endCommandLocked(status);
        if (device->powerLostLocked()) staged.clear();  // the staged bytes do not survive the cut
      }
    } end{mDevice, status, mStaged};
    const tSimDriverDeviceModel& m = mDevice->model();
    std::vector<uint8_t>& e = mDevice->eeprom();
    const auto needIn = [&](size_t n) { return inSize == n; };
    switch (code) {
      // These codes are accepted with no effect of their own, whatever their buffers hold, but
      // they still pass the fault check above and the end of command.
      case 1:
      case 4:
      case 261:
      case 262:
      case 270:
      case 271:
      case 285:
        return;
      case 263:
        mStaged.clear();
        return;
      case 255: {
        // A block of the wrong size becomes area 0, which the test below refuses, so the selected
        // area stays as it was.
        const uint32_t area = inSize == 4 ? u32At(in) : 0;
        if (area != kSelfCalibrationArea && area != kExternalCalibrationArea) {
          return fail(status, kSimEEPROMNoSuchEntry, __LINE__);
        }
        mArea = area;
        return;
      }
      case 256:
        if (outSize != 4) return fail(status, kSimEEPROMNoSuchEntry, __LINE__);
        std::memcpy(out, &mArea, 4);
        return;
      case 258: {
        // A block of the wrong size becomes section 2, which fails the range test below; only 0
        // and 1 exist.
        const uint32_t section = inSize == 4 ? u32At(in) : 2;
        if (section > 1 || outSize != 8) return fail(status, kSimEEPROMNoSuchEntry, __LINE__);
        // The table holds start and then size, while the answer gives size first and start second.
        // Section 1's entry lies at 0x7F0 + 8 = 0x7F8.
        const uint32_t start = u32At(&e[kSectionTable + 8 * section]);
        const uint32_t size = u32At(&e[kSectionTable + 8 * section + 4]);
        if (static_cast<uint64_t>(start) + size > e.size()) return fail(status, kSimEEPROMNoSuchEntry, __LINE__);
        std::memcpy(out, &size, 4);
        std::memcpy(out + 4, &start, 4);
        return;
      }
      case 264:
      case 265: {
        if (inSize < 8) return fail(status, kSimEEPROMNoSuchEntry, __LINE__);
        const uint32_t address = u32At(in);
        const uint32_t n = u32At(in + 4);
        // The sum is made in 64 bits so that a huge n cannot wrap into a matching size: n =
        // 0xFFFFFFFF asks for 0x100000007 bytes, not 7. The shape is tested before the access
        // rights, so a bad address answers kSimEEPROMNoSuchEntry even in read-only mode.
        if (!needIn(8 + static_cast<uint64_t>(n)) || (code == 265 && n != 1) || !inside(address, n)) {
          return fail(status, kSimEEPROMNoSuchEntry, __LINE__);
        }
        if (!writable(false)) return fail(status, kSimEEPROMWriteRefused, __LINE__);
        if (code == 265) {
          // Staging the same address again replaces the earlier byte. Reads do not see it until
          // 269 has written it.
          mStaged[address] = in[8];
        } else {
          (void)mDevice->writeLocked(address, in + 8, n, status);
        }
        return;
      }
      case 269: {
        // A refused commit returns before the clear, so the staged bytes stay until 263 or a power
        // loss drops them.
        if (!writable(false)) return fail(status, kSimEEPROMWriteRefused, __LINE__);
        // The staged bytes, in address order, one write per run of adjacent
        // addresses; a write that fails ends the commit.
        std::vector<uint8_t> run;
        uint32_t runStart = 0;
        bool ok = true;
        // Bytes staged at 10, 11, 12 and 20 give two writes: three bytes at 10, then one at 20.
        // The run is empty when the inner loop starts, so its first test holds and each pass takes
        // at least one byte.
        for (auto it = mStaged.begin(); it != mStaged.end() && ok;) {
          runStart = it->first;
          run.clear();
          while (it != mStaged.end() && it->first == runStart + run.size()) run.push_back((it++)->second);
          ok = mDevice->writeLocked(runStart, run.data(), static_cast<uint32_t>(run.size()), status);
        }
        // Cleared after a failed write too, so the runs not yet tried are dropped and a second 269
        // does not resume them.
        mStaged.clear();
        return;
      }
      case 266:
      case 268: {
        // The address comes first in both blocks and the count is the last word: at offset 4 for
        // 266 and at offset 8 for 268, whose middle word is not looked at.
        const size_t header = code == 266 ? 8 : 12;
        if (!needIn(header)) return fail(status, kSimEEPROMNoSuchEntry, __LINE__);
        const uint32_t address = u32At(in);
        const uint32_t n = u32At(in + header - 4);
        if (outSize != n || !inside(address, n)) return fail(status, kSimEEPROMNoSuchEntry, __LINE__);
        if (!mDevice->beforeReadLocked(address, n, status)) return;
        // A zero count passes inside() even when the address equals the EEPROM's size, where
        // e[address] would index past the end.
        if (n != 0) std::memcpy(out, &e[address], n);
        return;
      }
      case 274:
      case 276: {
        // An order (kind 19) is written as one byte: a 37-byte block.
        const bool order = inSize >= 4 && u32At(in) == 19;
        // The key and the value's size take 36 bytes. A read (276) sends just those; a write (274)
        // appends the value, 4 bytes or 1 for an order. This test must come before constantSlot,
        // which reads the key without knowing its length.
        if (!needIn(code == 276 ? 36 : order ? 37 : 40)) return fail(status, kSimEEPROMNoSuchEntry, __LINE__);
        const uint32_t valueSize = u32At(in + 32);
        const int64_t slot = constantSlot(in, m);
        if (slot < 0 || valueSize != (order ? 1u : 4u)) {
          return fail(status, kSimEEPROMNoSuchEntry, __LINE__);
        }
        if (code == 276) {
          if (outSize != valueSize) return fail(status, kSimEEPROMNoSuchEntry, __LINE__);
          std::memcpy(out, &e[static_cast<size_t>(slot)], valueSize);
          return;
        }
        // constantSlot resolved the key inside the selected area, so selecting the external area
        // is what brings in the password rule.
        if (!writable(mArea == kExternalCalibrationArea)) return fail(status, kSimEEPROMWriteRefused, __LINE__);
        (void)mDevice->writeLocked(static_cast<uint32_t>(slot), in + 36, valueSize, status);
        return;
      }
      case 278:
      case 280: {
        if (inSize < 8) return fail(status, kSimEEPROMNoSuchEntry, __LINE__);
        const uint32_t item = u32At(in);
        const uint32_t n = u32At(in + 4);
        const int64_t at = itemSlot(item, n, m);
        // itemSlot matches the item together with its exact size, so a right item with a wrong n
        // also gives -1. A write carries the n bytes after the 8-byte header; a read needs an
        // output of n bytes.
        if (at < 0 || !needIn(code == 278 ? 8 + static_cast<uint64_t>(n) : 8) || (code == 280 && outSize != n)) {
          return fail(status, kSimEEPROMNoSuchEntry, __LINE__);
        }
        if (code == 280) {
          std::memcpy(out, &e[static_cast<size_t>(at)], n);
          return;
        }
        if (!writable(mArea == kExternalCalibrationArea)) return fail(status, kSimEEPROMWriteRefused, __LINE__);
        (void)mDevice->writeLocked(static_cast<uint32_t>(at), in + 8, n, status);
        return;
      }
      case 281:
      case 284: {
        if (inSize < 8) return fail(status, kSimEEPROMNoSuchEntry, __LINE__);
        const uint32_t item = u32At(in);
        const uint32_t n = u32At(in + 4);
        const int64_t at = stringItemSlot(item);
        // A write may be shorter than the item but must hold whole 2-byte units, and it changes
        // only the first n bytes. A read always takes the full 10 bytes.
        const bool shapeOK = code == 281 ? (n <= kStringItemBytes && n % 2 == 0 && needIn(8 + static_cast<uint64_t>(n)))
                                         : (n == kStringItemBytes && needIn(8) && outSize == n);
        if (at < 0 || !shapeOK) return fail(status, kSimEEPROMNoSuchEntry, __LINE__);
        if (code == 284) {
          std::memcpy(out, &e[static_cast<size_t>(at)], n);
          return;
        }
        if (!writable(false)) return fail(status, kSimEEPROMWriteRefused, __LINE__);
        (void)mDevice->writeLocked(static_cast<uint32_t>(at), in + 8, n, status);
        return;
      }
      default:
        return fail(status, nQVOBLA120::kStatusUnknownDriverControl, __LINE__);
    }
  }

 private:
  bool inside(uint32_t address, uint32_t n) const {
    // Widened before adding, so an address near 2^32 cannot wrap back into range. An end exactly
    // at the EEPROM's size is still inside.
    return static_cast<uint64_t>(address) + n <= mDevice->eeprom().size();
  }

  // Mode 2 writes; the external area also wants the password.
  bool writable(bool externalArea) const {
    if (mMode != 2) return false;
    if (!externalArea) return true;
    if (!holdsPassword(kPasswordItem)) return true;
    // The factory item is tested for holding a password first. Without that, an item starting with
    // 0 would have length 0 and would match a supervisor deployed with an empty password.
    return passwordMatches(kPasswordItem) ||
           (holdsPassword(kFactoryPasswordItem) && passwordMatches(kFactoryPasswordItem));
  }
  bool holdsPassword(uint32_t item) const {
    const uint8_t* stored = &mDevice->eeprom()[static_cast<size_t>(stringItemSlot(item))];
    // Looks at the first UTF-16 unit only, as two bytes: 0 is an empty item and 0xFFFF an erased
    // one.
    return !((stored[0] == 0 && stored[1] == 0) || (stored[0] == 0xFF && stored[1] == 0xFF));
  }
  bool passwordMatches(uint32_t item) const {
    const uint8_t* stored = &mDevice->eeprom()[static_cast<size_t>(stringItemSlot(item))];
    // Five units are the item's 10 bytes. A password that fills them has no closing 0, hence the
    // bound in the loop below.
    char16_t units[5];
    std::memcpy(units, stored, sizeof units);
    size_t n = 0;
    while (n < 5 && units[n] != 0) ++n;
    // Lengths are compared first, so std::equal never reads past mPassword, and a deployed
    // password of more than five units matches nothing.
    return mPassword.size() == n && std::equal(units, units + n, mPassword.begin());
  }

  static int64_t stringItemSlot(uint32_t item) {
    if (item < kLabelItem || item > kPasswordItem) return -1;
    // The three items are consecutive numbers, each 10 bytes: item 14692 gives 0x700 + 2 * 10 =
    // 0x714.
    return kStringItemsBase + (item - kLabelItem) * kStringItemBytes;
  }
  int64_t itemSlot(uint32_t item, uint32_t n, const tSimDriverDeviceModel& m) const {
    // The base follows the selected area, so the same item number names a different address after
    // control 255 changes the area.
    const uint32_t base = areaStart(mArea, m.aiRows, m.aoChannels, m.dmmPairs);
    if (item == 14687 && n == 8) return base;
    if (item == 14688 && n == 4) return base + 8;
    if (item == 14689 && n == 4) return base + 12;
    return -1;
  }

  // Interval ends in volts; false for another unit.
  static bool intervalOf(const uint8_t* p, double& low, double& high) {
    // An interval end is 8 bytes: i32 mantissa, i16 decimal exponent, u16 unit. Mantissa 2 with
    // exponent -1 gives 0.2.
    const auto end = [](const uint8_t* q, double& v) {
      int32_t mantissa = 0;
      int16_t exponent = 0;
      uint16_t unit = 0;
      std::memcpy(&mantissa, q, 4);
      std::memcpy(&exponent, q + 4, 2);
      std::memcpy(&unit, q + 6, 2);
      if (unit != 1 || exponent < -15 || exponent > 15) return false;
      v = mantissa * std::pow(10.0, exponent);
      return true;
    };
    return end(p, low) && end(p + 8, high);
  }

  // The slot of a multimeter pair's gain (kind 17) or offset (kind 18): the
  // interval must be one of the 19 calibration ranges, unit code included.
  int64_t dmmSlot(const uint8_t* key, uint32_t kind, uint32_t index, uint32_t selector,
                  const tSimDriverDeviceModel& m) const {
    if (m.dmmPairs == 0 || index != 0 || selector != 0 || (kind != 17 && kind != 18)) return -1;
    struct tRange {
      double low, high;
      uint16_t unit;
    };
    // The position in this table fixes the storage place: range i owns words 2i and 2i + 1 of the
    // pairs. Reordering or inserting rows would make constants already stored be read under other
    // ranges.
    static constexpr tRange kRanges[] = {
        {-2, 2, 1},       {-20, 20, 1},   {-60, 60, 1},  {-0.2, 0.2, 1},   {-2, 2, 3},     {-20, 20, 3}, {-0.2, 0.2, 3},
        {-0.02, 0.02, 2}, {-0.2, 0.2, 2}, {-1, 1, 2},    {-0.02, 0.02, 4}, {-0.2, 0.2, 4}, {-1, 1, 4},   {0, 200, 5},
        {0, 2e3, 5},      {0, 20e3, 5},   {0, 200e3, 5}, {0, 2e6, 5},      {0, 20e6, 5}};
    const auto end = [](const uint8_t* q, double& v, uint16_t& unit) {
      int32_t mantissa = 0;
      int16_t exponent = 0;
      std::memcpy(&mantissa, q, 4);
      std::memcpy(&exponent, q + 4, 2);
      std::memcpy(&unit, q + 6, 2);
      if (exponent < -15 || exponent > 15) return false;
      v = mantissa * std::pow(10.0, exponent);
      return true;
    };
    double low = 0, high = 0;
    uint16_t lowUnit = 0, highUnit = 0;
    // Both ends must carry the same unit, because only the low end's unit is compared with the
    // table below.
    if (!end(key + 12, low, lowUnit) || !end(key + 20, high, highUnit) || lowUnit != highUnit) return -1;
    // The tolerance absorbs the rounding of the power of ten. It is relative above 1 and absolute
    // below, so that a limit of 0 also has some margin.
    const auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-9 * std::fmax(1.0, std::fabs(b)); };
    for (uint32_t i = 0; i < std::size(kRanges); ++i) {
      const tRange& r = kRanges[i];
      if (r.unit == lowUnit && near(low, r.low) && near(high, r.high)) {
        // For example, -20 to 20 with unit 1 is range 1, so its gain is word 2 and its offset word
        // 3.
        const uint64_t at = dmmWordAddress(mArea, m.aiRows, m.aoChannels, 2 * i + (kind == 17 ? 0 : 1));
        return at + 4 <= mDevice->eeprom().size() ? static_cast<int64_t>(at) : -1;
      }
    }
    return -1;
  }

  // The byte address of a constant's slot in the selected area, or -1.
  int64_t constantSlot(const uint8_t* key, const tSimDriverDeviceModel& m) const {
    // The key's layout is kind at 0, function at 4, index at 8, the interval's low end at 12 and
    // high end at 20, and the selector at 28.
    const uint32_t kind = u32At(key);
    const uint32_t function = u32At(key + 4);
    const uint32_t index = u32At(key + 8);
    const uint32_t selector = u32At(key + 28);
    if (function == 4) return dmmSlot(key, kind, index, selector, m);
    const bool ai = function == 1;
    // Function 1 is AI and 2 is AO. Bounding the index here keeps a key from reaching into the
    // next channel's block or the words after it.
    if ((!ai && function != 2) || index >= (ai ? m.aiRows : m.aoChannels)) return -1;
    int64_t word = -1;
    if (kind == 10 && !ai && selector == 0) {
      double low = 0, high = 0;
      if (!intervalOf(key + 12, low, high) || std::fabs(high - 10.0) > 1e-8 || std::fabs(low + 10.0) > 1e-8) return -1;
      // The code words follow all the AI, AO and multimeter words. With 2 rows, 2 channels and no
      // multimeter, channel 1's code is word 68 + 26 + 1 = 95 of the area.
      const uint64_t codeWord = static_cast<uint64_t>(m.aiRows) * kAIRowWords +
                                uint64_t{m.aoChannels} * kAOChannelWords + (m.dmmPairs != 0 ? kDMMPairWords : 0) +
                                index;
      const uint64_t at = areaStart(mArea, m.aiRows, m.aoChannels, m.dmmPairs) + kAreaItemBytes + 4 * codeWord;
      return at + 4 <= mDevice->eeprom().size() ? static_cast<int64_t>(at) : -1;
    }
    if (kind >= 15 && kind <= 19 && selector >= 1 && selector <= (ai ? 4u : 1u)) {
      // Records are five words each, order first and then c0 to c3, so kinds 19 down to 15 map to
      // 0 up to 4. Selector 2 with kind 17 (c1) gives 5 + 2 = 7.
      word = 5 * (selector - 1) + (19 - kind);
    } else if ((kind == 17 || kind == 18) && selector == 0) {
      static constexpr double kAIRanges[] = {0.1, 0.2, 0.5, 1, 2, 5, 10};
      static constexpr double kAORanges[] = {1, 2, 5, 10};
      const double* ranges = ai ? kAIRanges : kAORanges;
      const size_t count = ai ? 7 : 4;
      double low = 0, high = 0;
      if (!intervalOf(key + 12, low, high)) return -1;
      for (size_t g = 0; g < count; ++g) {
        const double r = ranges[g];
        if (std::fabs(high - r) <= 1e-9 * r && std::fabs(low + r) <= 1e-9 * r) {
          // The range pairs start after the polynomial records: 4 * 5 = 20 words for AI, 5 for AO.
          // The AI gain for ±1 V (g = 3) is word 20 + 6 = 26. The order of the range tables above
          // is therefore part of the layout.
          word = (ai ? 20 : 5) + 2 * static_cast<int64_t>(g) + (kind == 17 ? 0 : 1);
        }
      }
    }
    if (word < 0) return -1;
    const uint64_t block = ai ? static_cast<uint64_t>(index) * kAIRowWords
                              : static_cast<uint64_t>(m.aiRows) * kAIRowWords + uint64_t{index} * kAOChannelWords;
    // Traced for the self-calibration area, AI row 1 and word 26: 0x800 + 16 + 4 * (34 + 26) =
    // 2304, or 0x900.
    const uint64_t at = areaStart(mArea, m.aiRows, m.aoChannels, m.dmmPairs) + kAreaItemBytes +
                        4 * (block + static_cast<uint64_t>(word));
    return at + 4 <= mDevice->eeprom().size() ? static_cast<int64_t>(at) : -1;
  }

  tSimDriverDevice* mDevice = nullptr;
  int32_t mMode = 0;
  std::u16string mPassword;
  // Self-calibration is selected until control 255 names another area. The choice is kept per
  // supervisor, not on the device.
  uint32_t mArea = kSelfCalibrationArea;
  // Keyed by address; the commit relies on the map's ascending order to join neighbouring bytes
  // into runs.
  std::map<uint32_t, uint8_t> mStaged;
};

// Answers the device's raw temperature word. It is read from the device under its mutex at each
// call, so a value changed between two calls shows in the second.
class tTemperatureSensorSupervisor final : public nQVOBLA110::iOutsideSupervisor {
 public:
  void deploy(nQVOBLA100::iPrimitiveSettings&, const std::vector<uint8_t>& wire, const nQVOBLA110::tDeployment& where,
              nQVTRAX100::tStatus2& status) override {
    nQVHUXO100::tBinaryObjectReader reader(wire.data(), wire.size());
    mDevice = deviceOf(reader, where, status);
  }
  // 256: [U32 1] -> [U32 0][U32 raw temperature register].
  void control(uint32_t code, const uint8_t* in, size_t inSize, uint8_t* out, size_t outSize,
               nQVTRAX100::tStatus2& status) override {
    if (mDevice == nullptr) return fail(status, nQVOBLA110::kStatusUnknownPrimitive, __LINE__);
    if (code != 256 || inSize != 4 || u32At(in) != 1 || outSize != 8) {
      return fail(status, nQVOBLA120::kStatusUnknownDriverControl, __LINE__);
    }
    std::lock_guard<std::mutex> g(mDevice->mutex);
    std::memset(out, 0, 4);
    std::memcpy(out + 4, &mDevice->temperatureRaw, 4);
  }

 private:
  tSimDriverDevice* mDevice = nullptr;
};

// Records each register word it is sent by appending it to the device's pwmWords, so the words
// stay there in the order they were written.
class tCalPWMSupervisor final : public nQVOBLA110::iOutsideSupervisor {
 public:
  void deploy(nQVOBLA100::iPrimitiveSettings&, const std::vector<uint8_t>& wire, const nQVOBLA110::tDeployment& where,
              nQVTRAX100::tStatus2& status) override {
    nQVHUXO100::tBinaryObjectReader reader(wire.data(), wire.size());
    mDevice = deviceOf(reader, where, status);
  }
  // 256: [U32 register word], kept by the device's PWM source.
  void control(uint32_t code, const uint8_t* in, size_t inSize, uint8_t*, size_t outSize,
               nQVTRAX100::tStatus2& status) override {
    if (mDevice == nullptr) return fail(status, nQVOBLA110::kStatusUnknownPrimitive, __LINE__);
    if (code != 256 || inSize != 4 || outSize != 0) {
      return fail(status, nQVOBLA120::kStatusUnknownDriverControl, __LINE__);
    }
    std::lock_guard<std::mutex> g(mDevice->mutex);
    mDevice->pwmWords.push_back(u32At(in));
  }

 private:
  tSimDriverDevice* mDevice = nullptr;
};

template <class T>
nQVOBLA110::iOutsideSupervisor* make() {
  // The new supervisor is handed over as a raw pointer; nothing here keeps or deletes it.
  return new T();
}

// The registrations run as a side effect of initializing this constant, during static
// initialization. The strings are the lookup names and must stay exactly as they are.
const bool gRegistered = [] {
  nQVOBLA110::registerOutsideSupervisor("nQVTARNR100::tEEPROMSupervisor", &make<tEEPROMSupervisor>);
  nQVOBLA110::registerOutsideSupervisor("nQVTARNR100::tTemperatureSensorSupervisor",
                                        &make<tTemperatureSensorSupervisor>);
  nQVOBLA110::registerOutsideSupervisor("nQVTARNR100::tCalPWMSupervisor", &make<tCalPWMSupervisor>);
  return true;
}();

}  // namespace
}  // namespace nQVSIM000
