// The host's check of a module file's headers at the file's end: a part
// (an ELF64 loadable segment, a PE section's raw data) that ends exactly
// at the end of the file is taken, one byte more is refused, and each part
// is judged by its own offset and size fields.
#include <gmock/gmock.h>

#include <cstring>
#include <string>
#include <vector>

#include "sim/host/moduleFile.h"

namespace {

struct tBytes {
  std::vector<uint8_t> data;
};

bool readAt(void* file, uint64_t offset, void* into, size_t size) {
  const auto& bytes = static_cast<tBytes*>(file)->data;
  if (offset > bytes.size() || size > bytes.size() - offset) return false;
  std::memcpy(into, bytes.data() + offset, size);
  return true;
}

template <class T>
void put(std::vector<uint8_t>& bytes, size_t at, T value) {
  std::memcpy(bytes.data() + at, &value, sizeof value);
}

// An ELF64 file of the host's machine, 4096 bytes, with one loadable
// segment whose file offset and file size are given; its memory size
// (offset 40 of the program header) is larger than any file.
tBytes elfFile(uint64_t offset, uint64_t fileSize) {
  tBytes f{std::vector<uint8_t>(4096)};
  const uint8_t ident[] = {0x7F, 'E', 'L', 'F', 2, 1, 1};
  std::memcpy(f.data.data(), ident, sizeof ident);
  put<uint16_t>(f.data, 0x12, nQVSIM000::kElfHostMachine);
  put<uint64_t>(f.data, 0x20, 64);
  put<uint16_t>(f.data, 0x36, 56);
  put<uint16_t>(f.data, 0x38, 1);
  put<uint32_t>(f.data, 64, 1);
  put<uint64_t>(f.data, 64 + 8, offset);
  put<uint64_t>(f.data, 64 + 32, fileSize);
  put<uint64_t>(f.data, 64 + 40, uint64_t{1} << 40);
  return f;
}

// A PE file of the host's machine, 4096 bytes, with one section whose raw
// data pointer and raw size are given.
tBytes peFile(uint32_t pointer, uint32_t size) {
  tBytes f{std::vector<uint8_t>(4096)};
  f.data[0] = 'M';
  f.data[1] = 'Z';
  put<uint32_t>(f.data, 0x3C, 0x80);
  std::memcpy(f.data.data() + 0x80, "PE\0\0", 4);
  put<uint16_t>(f.data, 0x80 + 4, nQVSIM000::kPEHostMachine);
  put<uint16_t>(f.data, 0x80 + 6, 1);
  put<uint16_t>(f.data, 0x80 + 20, 0);
  put<uint32_t>(f.data, 0x80 + 24 + 16, size);
  put<uint32_t>(f.data, 0x80 + 24 + 20, pointer);
  return f;
}

TEST(ModuleFileBounds, AnELFSegmentEndingAtTheEndOfTheFileIsTakenAndOneByteMoreRefused) {
  struct tCase {
    uint64_t offset, size;
    std::string problem;
  };
  const tCase cases[] = {
      {0, 4096, ""},
      {1000, 3096, ""},
      {1000, 3097, "the file is cut short (4096 bytes): segment 0 ends at byte 4097"},
      {4096, 0, ""},
      {4097, 0, "segment 0 starts at byte 4097, past the end of the file (4096 bytes)"},
  };
  for (const tCase& c : cases) {
    tBytes f = elfFile(c.offset, c.size);
    EXPECT_EQ(nQVSIM000::elfHeaderProblem(readAt, &f, f.data.size()), c.problem) << c.offset << " + " << c.size;
  }
}

TEST(ModuleFileBounds, APESectionIsJudgedByItsRawPointerAndRawSize) {
  struct tCase {
    uint32_t pointer, size;
    std::string problem;
  };
  const tCase cases[] = {
      {1024, 3072, ""},
      {1024, 3073, "the file is cut short (4096 bytes): section 0 ends at byte 4097"},
      {5000, 16, "section 0 starts at byte 5000, past the end of the file (4096 bytes)"},
      {16, 5000, "the file is cut short (4096 bytes): section 0 ends at byte 5016"},
  };
  for (const tCase& c : cases) {
    tBytes f = peFile(c.pointer, c.size);
    EXPECT_EQ(nQVSIM000::peHeaderProblem(readAt, &f, f.data.size()), c.problem) << c.pointer << " + " << c.size;
  }
}

}  // namespace
