// Routing topographies: the interfaces through which the routing library
// reads a device family's routing table, and the decompressor that inflates
// a compressed table and frees it again.
//
// A compressed table is one zlib stream.  Its inflated form begins with
//   u32 N, then N ascending u32 values starting at 0;
//   u32 name count, then name records {u32 length; length ASCII bytes, no
//     terminator; u32 terminal id}, sorted by the lower-case form of the
//     name, no two equal ignoring case, at most 37 characters each, the ids
//     running from 1 to the highest with every id used;
//   u32 terminal count (the highest id plus one), u32 102;
// and then records the routing library interprets itself.  The decompressor
// checks that header.
#pragma once

#include <cstdint>

#include "platform/base/qvbase.h"
#include "platform/huxou/interfaces.h"
#include "platform/kevau/version.h"

namespace nQVROVA210 {

// An inflated routing table: its bytes and what its header says.
struct tTopographyInformation {
  const uint8_t* data;
  uint32_t size;
  uint32_t nameCount;
  uint32_t terminalCount;
  const uint32_t* codes;
  uint32_t codeCount;
  const char* const* terminalSets;
};

class QV_PLATFORM_API iTopography : public virtual nQVHUXO100::iCloneableExternalizable {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iTopography* object, const void* token);
  // The table while someone holds a reference, else null.  No lock, no
  // status.
  virtual const tTopographyInformation* getTopographyInformation() = 0;
};

}  // namespace nQVROVA210

namespace nQVROVA230 {

class QV_PLATFORM_API iReferenceCountingTopography : public nQVROVA210::iTopography {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iReferenceCountingTopography* object, const void* token);
  virtual void acquireTopography(int32_t& status) = 0;
  virtual void releaseTopography(int32_t& status) = 0;
};

// The decompressor's own codes.
inline constexpr int32_t kStatusTopographyAbsent = -50910;     // no data (null or size 0)
inline constexpr int32_t kStatusTopographyCorrupt = -50911;    // the stream does not inflate, or a bad header
inline constexpr int32_t kStatusTopographyWrongSize = -50912;  // inflated length differs from the size given

class QV_PLATFORM_API tDecompressor {
 public:
  // Inflates the table; on success the handle owns what was made.  On
  // failure records its code (nothing over an error already held) and
  // returns null with the handle null.
  static const nQVROVA210::tTopographyInformation* decompressTopography(
      const nQVKEVA100::tSSVersion& version, uint32_t inflatedSize, const uint8_t* data, uint32_t compressedSize,
      const uint32_t* codes, uint32_t codeCount, const char* const* terminalSets, void*& handle, int32_t& status);
  // Frees what the decompression made and nulls both; null is allowed.
  static void cleanupTopographyDecompression(const nQVROVA210::tTopographyInformation*& table, void*& handle,
                                             int32_t& status);
};

// ---- introspection (tests) ----------------------------------------------
struct tDecompressorCounts {
  uint64_t decompressions;  // calls of decompressTopography
  uint64_t inflated;        // of which succeeded
  uint64_t cleanups;        // calls of cleanupTopographyDecompression with a table
  int64_t liveTables;       // inflated and not yet freed
};
QV_PLATFORM_API tDecompressorCounts decompressorCounts();

}  // namespace nQVROVA230
