#include "sim/host/moduleFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace nQVSIM000 {
namespace {

template <class T>
T field(const uint8_t* bytes) {
  T value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

std::string number(uint64_t n) { return std::to_string(n); }

std::string cutShort(uint64_t fileSize, const std::string& what) {
  return "the file is cut short (" + number(fileSize) + " bytes): " + what;
}

std::string pastTheEnd(const std::string& what, uint64_t offset, uint64_t fileSize) {
  return what + " starts at byte " + number(offset) + ", past the end of the file (" + number(fileSize) + " bytes)";
}

// The largest size a file can have (a signed 64-bit file offset).
constexpr uint64_t kLargestFile = 0x7FFFFFFFFFFFFFFFu;

// What is wrong with a part of size bytes at offset of a file of fileSize
// bytes; empty when it lies within the file.  An end no file can reach is
// named as such, never computed where it would wrap.
std::string partProblem(const std::string& what, uint64_t offset, uint64_t size, uint64_t fileSize) {
  if (offset > fileSize) return pastTheEnd(what, offset, fileSize);
  if (size <= fileSize - offset) return "";
  if (offset > kLargestFile || size > kLargestFile - offset) {
    return what + " declares " + number(size) + " bytes at byte " + number(offset) + ", more than any file holds";
  }
  return cutShort(fileSize, what + " ends at byte " + number(offset + size));
}

constexpr uint8_t kElfClass64 = 2;
constexpr uint8_t kElfLittleEndian = 1;
constexpr uint16_t kElfProgramHeaderSize = 56;
constexpr uint32_t kElfLoadable = 1;
constexpr uint32_t kElfDynamic = 2;
constexpr uint32_t kElfExecutableFlag = 1;
constexpr uint32_t kElfWritableFlag = 2;

// The size of the pages the system's loader maps a module in.
uint64_t pageSize() {
#ifdef _WIN32
  return 4096;
#else
  const long size = ::sysconf(_SC_PAGESIZE);
  return size > 0 ? static_cast<uint64_t>(size) : 4096;
#endif
}

std::string hex(uint64_t n) {
  char text[19];
  std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(n));
  return text;
}

// A segment's place in memory, as its program header declares it: size
// bytes from start, the last at start + size - 1; the loader maps mapped
// bytes from start (the larger of its file and memory sizes) in whole pages.
struct tMemory {
  uint16_t header;  // the program header's number
  uint64_t start;
  uint64_t size;
  bool executable;
  bool writable;
  uint64_t mapped;
  uint64_t last() const { return start + (size == 0 ? 0 : size - 1); }
  // The first and last page the loader maps it in (by number); none when
  // first > last (a segment of no size that starts on a page boundary).
  uint64_t firstPage(uint64_t page) const { return start / page; }
  uint64_t lastPage(uint64_t page) const {
    if (mapped == 0) return start % page == 0 ? start / page - 1 : start / page;
    return (mapped - 1 <= ~start ? start + (mapped - 1) : ~uint64_t{0}) / page;
  }
};

// "0x1000-0x1fff": the first and last address of a segment's memory.
std::string span(const tMemory& m) {
  if (m.size == 0) return hex(m.start) + " of no size";
  return m.size == 1 ? hex(m.start) : hex(m.start) + "-" + hex(m.last());
}

// What is wrong with where a segment lies in memory, once every segment
// lies within the file; empty when nothing.  The system's loader maps each
// loadable segment at its addresses, in whole pages, and finds the dynamic
// section at its own and writes to it: loadable segments that overlap, or
// share a page, map one over the other, and a dynamic segment outside them,
// or inside the executable text or another read-only segment, is read from
// memory that holds something else or written where it cannot be (the
// loader crashes or stops on its own assertion), so the module is refused
// before the loader sees it.
std::string memoryProblem(std::vector<tMemory> all, const std::vector<tMemory>& dynamics) {
  const auto byStart = [](const tMemory& a, const tMemory& b) { return a.start < b.start; };
  std::stable_sort(all.begin(), all.end(), byStart);
  std::vector<tMemory> loads;
  for (const tMemory& m : all) {
    if (m.size != 0) loads.push_back(m);
  }
  const auto pair = [](const tMemory& a, const tMemory& b) {
    return a.header < b.header ? std::make_pair(a, b) : std::make_pair(b, a);
  };
  const tMemory* widest = nullptr;  // of the segments before, the one that reaches furthest
  for (const tMemory& m : loads) {
    if (widest != nullptr && m.start <= widest->last()) {
      const auto [first, second] = pair(*widest, m);
      return "segments " + number(first.header) + " and " + number(second.header) + " overlap in memory (addresses " +
             span(first) + " and " + span(second) + ")";
    }
    if (widest == nullptr || m.last() > widest->last()) widest = &m;
  }
  // Apart in their bytes, yet one page of both: every segment the loader
  // maps, those of no size among them, against the one before it that
  // reaches furthest in pages.
  const uint64_t page = pageSize();
  widest = nullptr;
  for (const tMemory& m : all) {
    if (m.firstPage(page) > m.lastPage(page)) continue;
    if (widest != nullptr && m.firstPage(page) <= widest->lastPage(page)) {
      const auto [first, second] = pair(*widest, m);
      const uint64_t shared = m.firstPage(page) * page;
      return "segments " + number(first.header) + " and " + number(second.header) + " share the memory page " +
             hex(shared) + "-" + hex(shared + (page - 1)) + " (addresses " + span(first) + " and " + span(second) +
             "): the system maps each in whole pages, one over the other";
    }
    if (widest == nullptr || m.lastPage(page) > widest->lastPage(page)) widest = &m;
  }
  for (const tMemory& d : dynamics) {
    const std::string named =
        "the dynamic segment (program header " + number(d.header) + ", addresses " + span(d) + ")";
    // The last loadable segment that starts at or before it, the only one
    // that can hold it now that none overlap.
    const auto after = std::upper_bound(loads.begin(), loads.end(), d.start,
                                        [](uint64_t start, const tMemory& m) { return start < m.start; });
    if (after == loads.begin() || d.last() > std::prev(after)->last()) {
      return named + " lies outside the loadable segments";
    }
    if (std::prev(after)->executable) {
      return named + " lies inside segment " + number(std::prev(after)->header) + ", the executable text";
    }
    if (!std::prev(after)->writable) {
      return named + " lies inside segment " + number(std::prev(after)->header) +
             ", which is read-only: the system's loader writes to the dynamic section as it loads the module";
    }
  }
  return "";
}

// Why a segment's memory cannot be, or empty: its last byte would lie past
// the end of the address space.
std::string addressSpaceProblem(const std::string& what, const tMemory& m) {
  if (m.size == 0 || m.size - 1 <= ~m.start) return "";
  return what + " declares " + number(m.size) + " bytes of memory at address " + hex(m.start) +
         ", more than the address space holds";
}
constexpr uint16_t kPESectionHeaderSize = 40;

// A machine's name for a message; empty for one not named here.
const char* elfMachineName(uint16_t machine) {
  switch (machine) {
    case 3:
      return "i386";
    case 8:
      return "MIPS";
    case 20:
      return "PowerPC";
    case 21:
      return "PowerPC64";
    case 22:
      return "S/390";
    case 40:
      return "ARM";
    case 62:
      return "x86-64";
    case 183:
      return "AArch64";
    case 243:
      return "RISC-V";
    default:
      return "";
  }
}

const char* peMachineName(uint16_t machine) {
  switch (machine) {
    case 0x014C:
      return "i386";
    case 0x01C4:
      return "ARM";
    case 0x8664:
      return "x86-64";
    case 0xAA64:
      return "ARM64";
    default:
      return "";
  }
}

// Names the module's machine and this host's: the loader itself would only
// say that it cannot open the file.
std::string otherMachine(const char* format, uint16_t machine, uint16_t host, const char* (*nameOf)(uint16_t)) {
  const std::string named = *nameOf(machine) != 0 ? std::string(nameOf(machine)) + " (machine " + number(machine) + ")"
                                                  : "machine " + number(machine);
  return std::string("a module built for another machine: the ") + format + " header names " + named +
         ", not this host's " + nameOf(host) + " (" + number(host) + ")";
}

}  // namespace

std::string elfHeaderProblem(tReadAt readAt, void* file, uint64_t fileSize) {
  uint8_t elf[64];
  if (!readAt(file, 0, elf, sizeof elf)) return cutShort(fileSize, "no ELF64 header");
  // The machine first, where it sits in either class: a little-endian
  // module of another machine is named as such whatever its class (an i386
  // module is also 32-bit); a big-endian one is refused for its byte order.
  if (kElfHostMachine != 0 && elf[5] == kElfLittleEndian) {
    const uint16_t machine = field<uint16_t>(elf + 0x12);
    if (machine != kElfHostMachine) return otherMachine("ELF", machine, kElfHostMachine, elfMachineName);
  }
  if (elf[4] != kElfClass64) return "the ELF header names class " + number(elf[4]) + ", not 64-bit (class 2)";
  if (elf[5] != kElfLittleEndian) {
    return "the ELF header names data encoding " + number(elf[5]) + ", not little-endian (1)";
  }
  const uint64_t phoff = field<uint64_t>(elf + 0x20);
  const uint16_t phentsize = field<uint16_t>(elf + 0x36);
  const uint16_t phnum = field<uint16_t>(elf + 0x38);
  if (phentsize < kElfProgramHeaderSize) {
    return "the ELF header names a program header entry size of " + number(phentsize) + " bytes, less than 56";
  }
  const std::string table = partProblem("the program header table", phoff, uint64_t{phentsize} * phnum, fileSize);
  if (!table.empty()) return table;
  std::vector<tMemory> loads;
  std::vector<tMemory> dynamics;
  for (uint16_t i = 0; i < phnum; ++i) {
    uint8_t ph[kElfProgramHeaderSize];
    if (!readAt(file, phoff + uint64_t{phentsize} * i, ph, sizeof ph)) {
      return cutShort(fileSize, "no program header " + number(i));
    }
    const uint32_t type = field<uint32_t>(ph);
    if (type != kElfLoadable && type != kElfDynamic) continue;
    const uint32_t flags = field<uint32_t>(ph + 4);
    const uint64_t fileBytes = type == kElfLoadable ? field<uint64_t>(ph + 32) : 0;
    const uint64_t memoryBytes = field<uint64_t>(ph + 40);
    const tMemory memory{i,
                         field<uint64_t>(ph + 16),
                         memoryBytes,
                         (flags & kElfExecutableFlag) != 0,
                         (flags & kElfWritableFlag) != 0,
                         std::max(fileBytes, memoryBytes)};
    const std::string what = type == kElfLoadable ? "segment " + number(i) : "the dynamic segment";
    const std::string within =
        type == kElfLoadable ? partProblem(what, field<uint64_t>(ph + 8), field<uint64_t>(ph + 32), fileSize) : "";
    if (!within.empty()) return within;
    const std::string beyond = addressSpaceProblem(what, memory);
    if (!beyond.empty()) return beyond;
    if (type == kElfDynamic) {
      dynamics.push_back(memory);
    } else {
      loads.push_back(memory);
    }
  }
  return memoryProblem(std::move(loads), dynamics);
}

std::string peHeaderProblem(tReadAt readAt, void* file, uint64_t fileSize) {
  uint8_t dos[64];
  if (!readAt(file, 0, dos, sizeof dos)) return cutShort(fileSize, "no MS-DOS header");
  const uint32_t pe = field<uint32_t>(dos + 0x3C);
  uint8_t header[24];
  if (pe > fileSize) return pastTheEnd("the PE header", pe, fileSize);
  if (!readAt(file, pe, header, sizeof header)) return cutShort(fileSize, "no PE header");
  if (std::memcmp(header, "PE\0\0", 4) != 0) return "no PE signature at byte " + number(pe);
  const uint16_t machine = field<uint16_t>(header + 4);
  if (kPEHostMachine != 0 && machine != kPEHostMachine)
    return otherMachine("PE", machine, kPEHostMachine, peMachineName);
  const uint16_t sections = field<uint16_t>(header + 6);
  const uint16_t optional = field<uint16_t>(header + 20);
  const uint64_t tableOffset = uint64_t{pe} + sizeof header + optional;
  const std::string table =
      partProblem("the section table", tableOffset, uint64_t{kPESectionHeaderSize} * sections, fileSize);
  if (!table.empty()) return table;
  for (uint16_t i = 0; i < sections; ++i) {
    uint8_t section[kPESectionHeaderSize];
    if (!readAt(file, tableOffset + uint64_t{kPESectionHeaderSize} * i, section, sizeof section)) {
      return cutShort(fileSize, "no section header " + number(i));
    }
    const std::string raw =
        partProblem("section " + number(i), field<uint32_t>(section + 20), field<uint32_t>(section + 16), fileSize);
    if (!raw.empty()) return raw;
  }
  return "";
}

}  // namespace nQVSIM000
