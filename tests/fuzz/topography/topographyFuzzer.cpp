// Feeds arbitrary topography tables to the decompressor and to a
// topography class's shared state.
//
// Input layout (missing bytes read as 0): u32 declared inflated size (taken
// modulo 4 MiB so a stream that really inflates that far stays within the
// fuzzer's memory limit), u8 count of operations, that many operation bytes
// (even: acquire, odd: release), then the compressed stream.
//
// Checked on every run: a table comes back exactly when the status holds no
// error, it has the declared size, the state holds a table exactly while it
// is referenced, and every inflation is freed (by release or at unload).
//
// With QV_FUZZ_SEEDS set to a directory, the program writes seeds (a valid
// small table, and the same with a wrong declared size) there and exits.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "module/devices/tTopographyState.h"
#include "platform/kevau/memory.h"
#include "tests/devices/topographyTable.h"
#include "tests/fuzz/fuzzStandIns.h"

namespace {

const uint32_t kCodes[] = {0, 17};
const char* const kSets[] = {"AI", nullptr, nullptr};

void check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "topography fuzz check failed: %s\n", what);
    std::abort();
  }
}

void writeSeed(const std::string& path, uint32_t declared, const std::vector<uint8_t>& ops,
               const std::vector<uint8_t>& stream) {
  std::vector<uint8_t> bytes;
  nQVTEST000::putU32(bytes, declared);
  bytes.push_back(static_cast<uint8_t>(ops.size()));
  bytes.insert(bytes.end(), ops.begin(), ops.end());
  bytes.insert(bytes.end(), stream.begin(), stream.end());
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* seeds = std::getenv("QV_FUZZ_SEEDS")) {
    const std::vector<uint8_t> table = nQVTEST000::smallTopographyTable();
    const std::vector<uint8_t> stream = nQVTEST000::compressTable(table);
    const uint32_t size = static_cast<uint32_t>(table.size());
    writeSeed(std::string(seeds) + "/valid", size, {0, 0, 1, 0, 1, 1}, stream);
    writeSeed(std::string(seeds) + "/wrongSize", size + 3, {0, 1, 0}, stream);
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nQVFUZZ::clearBaseLibraryLogs();
  size_t at = 0;
  uint32_t declared = 0;
  for (int i = 0; i < 4; ++i, ++at) declared |= static_cast<uint32_t>(at < size ? data[at] : 0) << (8 * i);
  declared %= 4u << 20;
  const size_t opCount = at < size ? data[at] : 0;
  ++at;
  const size_t opsAt = at;
  at += opCount;
  const uint8_t* stream = at < size ? data + at : nullptr;
  const uint32_t streamSize = at < size ? static_cast<uint32_t>(size - at) : 0;

  const int64_t live = nQVKEVA100::liveAllocations();
  {
    void* handle = nullptr;
    int32_t status = 0;
    const nQVROVA210::tTopographyInformation* table = nQVROVA230::tDecompressor::decompressTopography(
        nQVTARNR100::kTopographyTableVersion, declared, stream, streamSize, kCodes, 2, kSets, handle, status);
    check((table != nullptr) == (status >= 0), "a table exactly without an error");
    check(table == nullptr || table->size == declared, "the declared size");
    int32_t cleanup = 0;
    nQVROVA230::tDecompressor::cleanupTopographyDecompression(table, handle, cleanup);
    check(table == nullptr && handle == nullptr, "cleanup nulls both");
  }
  check(nQVKEVA100::liveAllocations() == live, "the decompressor frees what it made");

  {
    nQVTARNR100::tTopographyState state({stream, streamSize, declared, kCodes, 2, kSets});
    for (size_t i = 0; i < opCount; ++i) {
      const uint8_t op = opsAt + i < size ? data[opsAt + i] : 0;
      int32_t status = 0;
      if ((op & 1) == 0) {
        state.acquire(status);
      } else {
        state.release(status);
      }
      check((state.table() != nullptr) == (state.references() > 0), "a table exactly while referenced");
    }
  }
  check(nQVKEVA100::liveAllocations() == live, "unload frees a table still referenced");
  return 0;
}
