/*
 * Inflates a compressed routing table, checks its header and hands it out as one heap block that
 * begins with a tTopographyInformation record, followed by the inflated bytes.
 * decompressTopography has inflateInto build the block and checkHeader approve it, then returns
 * the block's address as both the table and the handle. Each successful result must go to
 * cleanupTopographyDecompression, which frees the block. Atomic counters shared by the two calls
 * track attempts, successes and tables still alive. The cast functions match a class token one
 * interface at a time, up the inheritance chain.
 */
#include "platform/rova2u/topography.h"

#include <zlib.h>

#include <atomic>
#include <cstring>

#include "platform/kevau/memory.h"

namespace nQVROVA210 {

// The variable's own address serves as the token, which makes it unique to this class.
const void* const iTopography::___classID = &iTopography::___classID;

void* iTopography::___CPPKRLCast(iTopography* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &iTopography::___classID) return object;
  return nQVHUXO100::iCloneableExternalizable::___CPPKRLCast(object, token);
}

}  // namespace nQVROVA210

namespace nQVROVA230 {

const void* const iReferenceCountingTopography::___classID = &iReferenceCountingTopography::___classID;

// Passing the object on converts it to the base type, so each level returns a pointer of the type
// its token names. The caller must cast the void* back to exactly that type.
void* iReferenceCountingTopography::___CPPKRLCast(iReferenceCountingTopography* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &iReferenceCountingTopography::___classID) return object;
  return nQVROVA210::iTopography::___CPPKRLCast(object, token);
}

namespace {

constexpr int32_t kStatusAllocationFailed = -50352;
constexpr uint32_t kLongestName = 37;
constexpr uint32_t kHeaderMark = 102;
// The output grows from this size, so a large declared size with a short
// stream does not reserve the declared size at once.
constexpr uint32_t kFirstChunk = 64 * 1024;

std::atomic<uint64_t> gDecompressions{0};
std::atomic<uint64_t> gInflated{0};
std::atomic<uint64_t> gCleanups{0};
std::atomic<int64_t> gLive{0};

// Keeps the first error: 0 or a positive status is replaced, a negative one stays.
void record(int32_t& status, int32_t code) {
  if (status >= 0) status = code;
}

voidpf zAlloc(voidpf, uInt items, uInt size) {
  // Multiplied in 64 bits, because the product of two 32-bit values can overflow 32.
  const uint64_t bytes = static_cast<uint64_t>(items) * size;
  return nQVKEVA100::_memNewUsingCRT(static_cast<size_t>(bytes), 0, nullptr);
}
void zFree(voidpf, voidpf p) { nQVKEVA100::_memDelete(p); }

// Bounded reader. at never passes size, so size - at cannot wrap; memcpy allows values at
// unaligned offsets.
struct tReader {
  const uint8_t* data;
  uint64_t size;
  uint64_t at = 0;
  bool u32(uint32_t& v) {
    if (size - at < 4) return false;
    std::memcpy(&v, data + at, 4);
    at += 4;
    return true;
  }
};

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// <0, 0, >0 as a is before, equal to or after b, compared by lower case.
int compareFolded(const uint8_t* a, uint32_t an, const uint8_t* b, uint32_t bn) {
  const uint32_t n = an < bn ? an : bn;
  for (uint32_t i = 0; i < n; ++i) {
    const unsigned char x = static_cast<unsigned char>(lower(static_cast<char>(a[i])));
    const unsigned char y = static_cast<unsigned char>(lower(static_cast<char>(b[i])));
    if (x != y) return x < y ? -1 : 1;
  }
  // When one name is a prefix of the other, the shorter sorts first: "PFI1" comes before "PFI10".
  return an == bn ? 0 : (an < bn ? -1 : 1);
}

// Checks the documented header; fills the counts.
bool checkHeader(const uint8_t* data, uint32_t size, uint32_t& nameCount, uint32_t& terminalCount) {
  tReader r{data, size};
  uint32_t n = 0;
  // Divides instead of computing n * 4, which could wrap. It also guarantees that the reads in the
  // loop below cannot run out of data.
  if (!r.u32(n) || n == 0 || n > (size - r.at) / 4) return false;
  uint32_t previous = 0;
  for (uint32_t i = 0; i < n; ++i) {
    uint32_t v = 0;
    r.u32(v);
    if (i == 0 ? v != 0 : v <= previous) return false;
    previous = v;
  }
  // A name record takes at least 8 bytes, for its length and id, so this bounds the count, and the
  // bitmap below, by the real size of the table.
  if (!r.u32(nameCount) || nameCount > (size - r.at) / 8) return false;
  // Ids seen, as a bit per id; the highest id is below nameCount + 1 when
  // every id in 1..highest is used.
  const uint64_t bitBytes = (static_cast<uint64_t>(nameCount) + 8) / 8;
  // Bits 0 to nameCount must fit: 7 names need 1 byte, 8 names need 2.
  uint8_t* seen = static_cast<uint8_t*>(nQVKEVA100::_memNewUsingCRT(static_cast<size_t>(bitBytes), 0, nullptr));
  if (seen == nullptr) return false;
  std::memset(seen, 0, static_cast<size_t>(bitBytes));
  bool ok = true;
  uint32_t highest = 0;
  const uint8_t* lastName = nullptr;
  uint32_t lastLength = 0;
  for (uint32_t i = 0; ok && i < nameCount; ++i) {
    uint32_t length = 0;
    uint32_t id = 0;
    ok = r.u32(length) && length > 0 && length <= kLongestName && size - r.at >= length;
    if (!ok) break;
    const uint8_t* name = data + r.at;
    r.at += length;
    for (uint32_t k = 0; ok && k < length; ++k) ok = name[k] >= 0x20 && name[k] < 0x7F;
    // The upper limit on id also keeps the bitmap write below in bounds.
    ok = ok && r.u32(id) && id >= 1 && id <= nameCount;
    // Strictly ascending order rejects unsorted names and duplicates in one test.
    ok = ok && (lastName == nullptr || compareFolded(lastName, lastLength, name, length) < 0);
    if (!ok) break;
    // Id 10 sets bit 2 of byte 1.
    seen[id / 8] = static_cast<uint8_t>(seen[id / 8] | (1u << (id % 8)));
    if (id > highest) highest = id;
    lastName = name;
    lastLength = length;
  }
  // Several names may share an id, so 1, 2, 2 passes, while 1, 3 fails because 2 is missing.
  for (uint32_t id = 1; ok && id <= highest; ++id) ok = (seen[id / 8] & (1u << (id % 8))) != 0;
  nQVKEVA100::_memDelete(seen);
  uint32_t mark = 0;
  ok = ok && r.u32(terminalCount) && terminalCount == highest + 1 && r.u32(mark) && mark == kHeaderMark;
  return ok;
}

// Inflates into a block that holds the record and then the bytes.  The
// result: 0, or the code to record.
int32_t inflateInto(const uint8_t* data, uint32_t compressedSize, uint32_t inflatedSize, uint8_t*& block) {
  const size_t header = sizeof(nQVROVA210::tTopographyInformation);
  z_stream z{};
  z.zalloc = zAlloc;
  z.zfree = zFree;
  if (inflateInit(&z) != Z_OK) return kStatusAllocationFailed;
  // Counts table bytes only, without the record or the extra byte. A declared size of 100000
  // starts at 65536 and then grows to 100000.
  uint64_t capacity = inflatedSize < kFirstChunk ? inflatedSize : kFirstChunk;
  block = static_cast<uint8_t*>(nQVKEVA100::_memNewUsingCRT(static_cast<size_t>(header + capacity + 1), 0, nullptr));
  int32_t result = block == nullptr ? kStatusAllocationFailed : 0;
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = compressedSize;
  uint64_t produced = 0;
  while (result == 0) {
    // One byte past the declared size catches a stream that is longer.
    z.next_out = block + header + produced;
    z.avail_out = static_cast<uInt>(capacity + 1 - produced);
    const int rc = inflate(&z, Z_NO_FLUSH);
    // Total so far, not just this round, since avail_out was set from the whole remaining room.
    produced = capacity + 1 - z.avail_out;
    if (rc == Z_STREAM_END) {
      if (produced != inflatedSize) result = kStatusTopographyWrongSize;
      break;
    }
    if (rc == Z_MEM_ERROR) {
      result = kStatusAllocationFailed;
    } else if (rc != Z_OK && rc != Z_BUF_ERROR) {
      // Z_BUF_ERROR is let through to the tests below, which tell a full buffer from input that
      // has run out.
      result = kStatusTopographyCorrupt;
    } else if (produced > inflatedSize) {
      result = kStatusTopographyWrongSize;
    } else if (z.avail_out == 0) {
      // Room ran out below the declared size: grow towards it.
      uint64_t next = capacity * 2;
      // Growth happens only below the declared size: at full capacity, filling the extra byte
      // already makes produced too large, so the loop ends.
      if (next > inflatedSize) next = inflatedSize;
      uint8_t* grown =
          static_cast<uint8_t*>(nQVKEVA100::_memNewUsingCRT(static_cast<size_t>(header + next + 1), 0, nullptr));
      if (grown == nullptr) {
        result = kStatusAllocationFailed;
      } else {
        // The record's space is not copied, as it is filled in only after the header check.
        std::memcpy(grown + header, block + header, static_cast<size_t>(produced));
        nQVKEVA100::_memDelete(block);
        block = grown;
        capacity = next;
      }
    } else {
      // Input used up before the stream ended.
      result = kStatusTopographyCorrupt;
    }
  }
  inflateEnd(&z);
  if (result != 0) {
    nQVKEVA100::_memDelete(block);
    block = nullptr;
  }
  return result;
}

}  // namespace

// The record keeps the codes and terminalSets pointers without copying what they point to, so both
// must outlive the table. The compressed data is not needed after the return.
const nQVROVA210::tTopographyInformation* tDecompressor::decompressTopography(
    const nQVKEVA100::tSSVersion& /*version*/, uint32_t inflatedSize, const uint8_t* data, uint32_t compressedSize,
    const uint32_t* codes, uint32_t codeCount, const char* const* terminalSets, void*& handle, int32_t& status) {
  // Counted before any check, so refused calls are included.
  ++gDecompressions;
  handle = nullptr;
  if (status < 0) return nullptr;
  if (data == nullptr || compressedSize == 0) {
    record(status, kStatusTopographyAbsent);
    return nullptr;
  }
  uint8_t* block = nullptr;
  int32_t result = inflateInto(data, compressedSize, inflatedSize, block);
  auto* info = reinterpret_cast<nQVROVA210::tTopographyInformation*>(block);
  if (result == 0) {
    const uint8_t* bytes = block + sizeof(nQVROVA210::tTopographyInformation);
    uint32_t names = 0;
    uint32_t terminals = 0;
    if (checkHeader(bytes, inflatedSize, names, terminals)) {
      *info = nQVROVA210::tTopographyInformation{bytes, inflatedSize, names, terminals, codes, codeCount, terminalSets};
    } else {
      result = kStatusTopographyCorrupt;
      // The handle is still null here, so the caller could not free this block.
      nQVKEVA100::_memDelete(block);
    }
  }
  if (result != 0) {
    record(status, result);
    return nullptr;
  }
  ++gInflated;
  ++gLive;
  handle = block;
  return info;
}

// Frees through the handle; table is only nulled, as it points into the same block. A repeated
// call finds null and is not counted.
void tDecompressor::cleanupTopographyDecompression(const nQVROVA210::tTopographyInformation*& table, void*& handle,
                                                   int32_t& /*status*/) {
  if (handle != nullptr) {
    ++gCleanups;
    --gLive;
    nQVKEVA100::_memDelete(handle);
  }
  handle = nullptr;
  table = nullptr;
}

tDecompressorCounts decompressorCounts() {
  // Each counter is read separately, so the four values may not belong to one moment while other
  // threads are working.
  return tDecompressorCounts{gDecompressions.load(), gInflated.load(), gCleanups.load(), gLive.load()};
}

}  // namespace nQVROVA230
