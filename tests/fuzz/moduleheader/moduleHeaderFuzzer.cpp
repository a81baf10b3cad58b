// Feeds arbitrary bytes as a module file to the host program's header
// checks, ELF64 and PE.  A read outside the bytes, a crash or a sanitizer
// report is a finding; so is a refusal that names a file size other than
// the input's, a header accepted although the file holds less than its
// smallest header, or an accepted ELF64 header with a loadable segment
// past the end of the file, of another machine than this host's, with two
// loadable segments that overlap in memory or share a page of it, or with a
// dynamic segment that does not lie within a writable loadable segment.
//
// With QV_FUZZ_SEEDS set to a directory, the program writes a well-formed
// ELF64 and PE header there, the same of another machine (and their cut
// copies), ELF64 headers whose segments overlap in memory or share a page
// (one of no size among them), or whose dynamic segment lies outside the
// loadable ones, inside the text or inside another read-only segment, and
// exits.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "sim/host/moduleFile.h"

namespace {

[[noreturn]] void finding(const char* what) {
  std::fprintf(stderr, "finding: %s\n", what);
  std::abort();
}

struct tBytes {
  const uint8_t* data;
  size_t size;
};

bool readAt(void* file, uint64_t offset, void* into, size_t size) {
  const auto* bytes = static_cast<const tBytes*>(file);
  if (offset > bytes->size || size > bytes->size - offset) return false;
  std::memcpy(into, bytes->data + offset, size);
  return true;
}

template <class T>
void put(std::vector<uint8_t>& bytes, size_t at, T value) {
  if (bytes.size() < at + sizeof value) bytes.resize(at + sizeof value);
  std::memcpy(bytes.data() + at, &value, sizeof value);
}

constexpr uint32_t kLoad = 1;
constexpr uint32_t kDynamic = 2;
constexpr uint32_t kExecutable = 1;  // the PF_X flag
constexpr uint32_t kWritable = 2;    // the PF_W flag

// A program header: its type, flags and place in memory.
struct tProgramHeader {
  uint32_t type;
  uint32_t flags;
  uint64_t vaddr;
  uint64_t memsz;
};

// An ELF64 header of the machine with the program headers given (by
// default one loadable segment), each segment's file part the whole file.
std::vector<uint8_t> elfSeed(uint16_t machine = nQVSIM000::kElfHostMachine,
                             const std::vector<tProgramHeader>& headers = {{kLoad, kExecutable, 0, 0x1000}}) {
  std::vector<uint8_t> bytes(64 + 56 * headers.size() + 64);
  const uint8_t ident[] = {0x7F, 'E', 'L', 'F', 2, 1, 1};
  std::memcpy(bytes.data(), ident, sizeof ident);
  put<uint16_t>(bytes, 0x12, machine);
  put<uint64_t>(bytes, 0x20, 64);
  put<uint16_t>(bytes, 0x36, 56);
  put<uint16_t>(bytes, 0x38, static_cast<uint16_t>(headers.size()));
  for (size_t i = 0; i < headers.size(); ++i) {
    const size_t at = 64 + 56 * i;
    put<uint32_t>(bytes, at, headers[i].type);
    put<uint32_t>(bytes, at + 4, headers[i].flags);
    put<uint64_t>(bytes, at + 8, 0);
    put<uint64_t>(bytes, at + 16, headers[i].vaddr);
    put<uint64_t>(bytes, at + 32, bytes.size());
    put<uint64_t>(bytes, at + 40, headers[i].memsz);
  }
  return bytes;
}

// A PE header of the machine with one section of raw data.
std::vector<uint8_t> peSeed(uint16_t machine = nQVSIM000::kPEHostMachine) {
  std::vector<uint8_t> bytes(0x80 + 24 + 40 + 32);
  bytes[0] = 'M';
  bytes[1] = 'Z';
  put<uint32_t>(bytes, 0x3C, 0x80);
  std::memcpy(bytes.data() + 0x80, "PE\0\0", 4);
  put<uint16_t>(bytes, 0x80 + 4, machine);
  put<uint16_t>(bytes, 0x80 + 6, 1);
  put<uint16_t>(bytes, 0x80 + 20, 0);
  put<uint32_t>(bytes, 0x80 + 24 + 16, 32);
  put<uint32_t>(bytes, 0x80 + 24 + 20, 0x80 + 24 + 40);
  return bytes;
}

void writeSeed(const char* dir, int& n, const std::vector<uint8_t>& seed, size_t size) {
  const std::string path = std::string(dir) + "/seed" + std::to_string(n++);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return;
  std::fwrite(seed.data(), 1, size, f);
  std::fclose(f);
}

void writeSeeds(const char* dir) {
  int n = 0;
  // Each well formed, then as built for another machine (AArch64, i386).
  for (const std::vector<uint8_t>& seed : {elfSeed(), peSeed(), elfSeed(183), peSeed(0x014C)}) {
    for (const size_t size : {seed.size(), seed.size() - 8, size_t{40}}) writeSeed(dir, n, seed, size);
  }
  const uint16_t host = nQVSIM000::kElfHostMachine;
  const std::vector<tProgramHeader> layouts[] = {
      // The text, the data and the dynamic segment inside the data: taken.
      {{kLoad, kExecutable, 0, 0x1000}, {kLoad, kWritable, 0x1000, 0x1000}, {kDynamic, 0, 0x1800, 0x100}},
      // A segment of no size inside the data's last page, and one on a page boundary (taken).
      {{kLoad, kExecutable, 0, 0x1000}, {kLoad, kWritable, 0x1000, 0x800}, {kLoad, 0, 0x1900, 0}},
      {{kLoad, kExecutable, 0, 0x1000}, {kLoad, kWritable, 0x1000, 0x800}, {kLoad, 0, 0x2000, 0}},
      // Two segments apart in their bytes, in one page.
      {{kLoad, kExecutable, 0, 0x800}, {kLoad, kWritable, 0x900, 0x100}},
      // The dynamic segment inside a read-only segment that is not the text.
      {{kLoad, kExecutable, 0, 0x1000}, {kLoad, 0, 0x1000, 0x1000}, {kDynamic, 0, 0x1800, 0x100}},
      // A loadable segment stretched over the next, and one mapped onto another.
      {{kLoad, 0, 0, 0x3000}, {kLoad, kExecutable, 0x1000, 0x1000}},
      {{kLoad, kExecutable, 0x1000, 0x1000}, {kLoad, 0, 0x1000, 0x800}},
      // The dynamic segment past every loadable one, across the end of one, and inside the text.
      {{kLoad, kExecutable, 0, 0x1000}, {kLoad, 0, 0x1000, 0x1000}, {kDynamic, 0, 0x5000, 0x100}},
      {{kLoad, 0, 0x1000, 0x1000}, {kDynamic, 0, 0x1f80, 0x100}},
      {{kLoad, kExecutable, 0, 0x1000}, {kLoad, 0, 0x1000, 0x1000}, {kDynamic, 0, 0x100, 0x100}},
  };
  for (const std::vector<tProgramHeader>& layout : layouts) {
    const std::vector<uint8_t> seed = elfSeed(host, layout);
    writeSeed(dir, n, seed, seed.size());
  }
}

void check(const std::string& problem, size_t size, size_t smallest) {
  const std::string cut = "the file is cut short (";
  if (problem.compare(0, cut.size(), cut) == 0 &&
      problem.compare(cut.size(), std::to_string(size).size() + 7, std::to_string(size) + " bytes)") != 0) {
    finding("a refusal names another file size than the input's");
  }
  if (problem.empty() && size < smallest) finding("a file smaller than its header is accepted");
}

using tWide = unsigned __int128;

// A program header of an accepted ELF64 header, read apart from the check.
struct tSegment {
  uint32_t type;
  uint32_t flags;
  uint64_t offset;
  uint64_t vaddr;
  uint64_t filesz;
  uint64_t memsz;
};

// The program headers an accepted header declares; false when the table
// does not lie within the bytes.
bool programHeaders(const uint8_t* data, size_t size, std::vector<tSegment>& segments) {
  uint64_t phoff = 0;
  uint16_t entry = 0;
  uint16_t count = 0;
  std::memcpy(&phoff, data + 0x20, 8);
  std::memcpy(&entry, data + 0x36, 2);
  std::memcpy(&count, data + 0x38, 2);
  for (uint16_t i = 0; i < count; ++i) {
    const tWide at = static_cast<tWide>(phoff) + static_cast<tWide>(entry) * i;
    if (at + 56 > size) return false;
    const uint8_t* ph = data + static_cast<size_t>(at);
    tSegment s{};
    std::memcpy(&s.type, ph, 4);
    std::memcpy(&s.flags, ph + 4, 4);
    std::memcpy(&s.offset, ph + 8, 8);
    std::memcpy(&s.vaddr, ph + 16, 8);
    std::memcpy(&s.filesz, ph + 32, 8);
    std::memcpy(&s.memsz, ph + 40, 8);
    segments.push_back(s);
  }
  return true;
}

// What is wrong with an accepted header's segments, computed apart from the
// check (every pair, in 128 bits); null when nothing.
const char* segmentFault(const std::vector<tSegment>& segments, size_t size) {
  for (const tSegment& s : segments) {
    if (s.type == kLoad && static_cast<tWide>(s.offset) + s.filesz > size) {
      return "a segment past the end of the file is accepted";
    }
  }
  for (size_t i = 0; i < segments.size(); ++i) {
    const tSegment& a = segments[i];
    if (a.type != kLoad || a.memsz == 0) continue;
    for (size_t j = i + 1; j < segments.size(); ++j) {
      const tSegment& b = segments[j];
      if (b.type != kLoad || b.memsz == 0) continue;
      if (static_cast<tWide>(a.vaddr) < static_cast<tWide>(b.vaddr) + b.memsz &&
          static_cast<tWide>(b.vaddr) < static_cast<tWide>(a.vaddr) + a.memsz) {
        return "loadable segments that overlap in memory are accepted";
      }
    }
  }
  // The pages the loader maps each loadable segment in (its file or its
  // memory size, whichever is larger); none for one of no size that starts
  // on a page boundary.
  const tWide page = static_cast<tWide>(::sysconf(_SC_PAGESIZE));
  const auto pages = [&](const tSegment& s, tWide& first, tWide& last) {
    const tWide mapped = s.memsz > s.filesz ? s.memsz : s.filesz;
    first = s.vaddr / page;
    if (mapped == 0 && s.vaddr % page == 0) return false;
    last = (static_cast<tWide>(s.vaddr) + (mapped == 0 ? 1 : mapped) - 1) / page;
    return true;
  };
  for (size_t i = 0; i < segments.size(); ++i) {
    tWide firstA = 0;
    tWide lastA = 0;
    if (segments[i].type != kLoad || !pages(segments[i], firstA, lastA)) continue;
    for (size_t j = i + 1; j < segments.size(); ++j) {
      tWide firstB = 0;
      tWide lastB = 0;
      if (segments[j].type != kLoad || !pages(segments[j], firstB, lastB)) continue;
      if (firstA <= lastB && firstB <= lastA) return "loadable segments that share a memory page are accepted";
    }
  }
  for (const tSegment& d : segments) {
    if (d.type != kDynamic) continue;
    const tWide end = static_cast<tWide>(d.vaddr) + (d.memsz == 0 ? 1 : d.memsz);
    const tSegment* holder = nullptr;
    for (const tSegment& l : segments) {
      if (l.type == kLoad && l.vaddr <= d.vaddr && end <= static_cast<tWide>(l.vaddr) + l.memsz) holder = &l;
    }
    if (holder == nullptr) return "a dynamic segment outside the loadable segments is accepted";
    if ((holder->flags & kExecutable) != 0) return "a dynamic segment inside the text is accepted";
    if ((holder->flags & kWritable) == 0) return "a dynamic segment inside a read-only segment is accepted";
  }
  return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tBytes bytes{data, size};
  const std::string elf = nQVSIM000::elfHeaderProblem(readAt, &bytes, size);
  check(elf, size, 64);
  if (elf.empty()) {
    std::vector<tSegment> segments;
    if (!programHeaders(data, size, segments)) finding("a program header table past the end of the file is accepted");
    if (const char* fault = segmentFault(segments, size)) finding(fault);
  }
  if (elf.empty() && (data[0x12] | data[0x13] << 8) != nQVSIM000::kElfHostMachine) {
    finding("a module of another machine is accepted");
  }
  check(nQVSIM000::peHeaderProblem(readAt, &bytes, size), size, 64);
  return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* dir = std::getenv("QV_FUZZ_SEEDS")) {
    writeSeeds(dir);
    std::exit(0);
  }
  return 0;
}
