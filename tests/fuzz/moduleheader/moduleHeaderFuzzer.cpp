// Feeds arbitrary bytes as a module file to the host program's header
// checks, ELF64 and PE.  A read outside the bytes, a crash or a sanitizer
// report is a finding; so is a refusal that names a file size other than
// the input's, a header accepted although the file holds less than its
// smallest header, or an accepted ELF64 header with a loadable segment
// past the end of the file or of another machine than this host's.
//
// With QV_FUZZ_SEEDS set to a directory, the program writes a well-formed
// ELF64 and PE header there, the same of another machine (and their cut
// copies) and exits.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

// An ELF64 header of the machine with one loadable segment of the whole
// file.
std::vector<uint8_t> elfSeed(uint16_t machine = nQVSIM000::kElfHostMachine) {
  std::vector<uint8_t> bytes(64 + 56 + 64);
  const uint8_t ident[] = {0x7F, 'E', 'L', 'F', 2, 1, 1};
  std::memcpy(bytes.data(), ident, sizeof ident);
  put<uint16_t>(bytes, 0x12, machine);
  put<uint64_t>(bytes, 0x20, 64);
  put<uint16_t>(bytes, 0x36, 56);
  put<uint16_t>(bytes, 0x38, 1);
  put<uint32_t>(bytes, 64, 1);
  put<uint64_t>(bytes, 64 + 8, 0);
  put<uint64_t>(bytes, 64 + 32, bytes.size());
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

void writeSeeds(const char* dir) {
  int n = 0;
  // Each well formed, then as built for another machine (AArch64, i386).
  for (std::vector<uint8_t> seed : {elfSeed(), peSeed(), elfSeed(183), peSeed(0x014C)}) {
    for (const size_t size : {seed.size(), seed.size() - 8, size_t{40}}) {
      const std::string path = std::string(dir) + "/seed" + std::to_string(n++);
      std::FILE* f = std::fopen(path.c_str(), "wb");
      if (f == nullptr) continue;
      std::fwrite(seed.data(), 1, size, f);
      std::fclose(f);
    }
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

// Whether every loadable segment an accepted ELF64 header declares lies
// within the bytes, computed apart from the check.
bool segmentsWithin(const uint8_t* data, size_t size) {
  uint64_t phoff = 0;
  uint16_t entry = 0;
  uint16_t count = 0;
  std::memcpy(&phoff, data + 0x20, 8);
  std::memcpy(&entry, data + 0x36, 2);
  std::memcpy(&count, data + 0x38, 2);
  for (uint16_t i = 0; i < count; ++i) {
    const unsigned __int128 at = static_cast<unsigned __int128>(phoff) + static_cast<unsigned __int128>(entry) * i;
    if (at + 56 > size) return false;
    uint32_t type = 0;
    uint64_t offset = 0;
    uint64_t bytes = 0;
    std::memcpy(&type, data + static_cast<size_t>(at), 4);
    std::memcpy(&offset, data + static_cast<size_t>(at) + 8, 8);
    std::memcpy(&bytes, data + static_cast<size_t>(at) + 32, 8);
    if (type == 1 && static_cast<unsigned __int128>(offset) + bytes > size) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tBytes bytes{data, size};
  const std::string elf = nQVSIM000::elfHeaderProblem(readAt, &bytes, size);
  check(elf, size, 64);
  if (elf.empty() && !segmentsWithin(data, size)) finding("a segment past the end of the file is accepted");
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
