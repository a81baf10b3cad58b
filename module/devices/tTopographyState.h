// The shared state of one routing-topography class: its lock, its inflated
// table, the decompression handle and the count of outstanding
// acquisitions.  Every instance of the class works on this one state; the
// first acquisition inflates the class's compressed table, the last release
// frees it.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/kevau/sync.h"
#include "platform/rova2u/topography.h"

namespace nQVTARNR100 {

// What a class hands the decompressor.
struct tTopographyData {
  const uint8_t* compressed;
  uint32_t compressedSize;
  uint32_t inflatedSize;
  const uint32_t* codes;
  uint32_t codeCount;
  const char* const* terminalSets;
};

// The version the tables are written for.
inline constexpr uint32_t kTopographyTableVersion = 0x01004012;

class tTopographyState {
 public:
  // Opens the lock (a re-entrant mutex), keeping the open's status.
  explicit tTopographyState(const tTopographyData& data) noexcept;
  // Unload: closes the lock when it opened, then frees a table still
  // referenced.  A state whose lock failed to open is left alone.
  ~tTopographyState();
  tTopographyState(const tTopographyState&) = delete;
  tTopographyState& operator=(const tTopographyState&) = delete;

  // Takes a reference; the first one inflates the table.  A failed
  // inflation leaves its error in the status and undoes the reference, so
  // the next acquisition tries again.  A lock that failed to open makes
  // this report the open's error and do nothing else.
  void acquire(int32_t& status);
  // Drops a reference (never below zero); the last one frees the table.
  void release(int32_t& status);

  // The table, read without the lock: valid while the reader holds a
  // reference.
  const nQVROVA210::tTopographyInformation* table() const noexcept { return mTable.load(std::memory_order_acquire); }
  uint64_t references() const noexcept;
  int32_t lockOpenStatus() const noexcept { return mLockOpenStatus; }

  // Replaces the data the next inflation uses and returns the old one
  // (tests give a class a small table this way).
  tTopographyData exchangeData(const tTopographyData& data) noexcept;

 private:
  // Merges the lock's open status, then takes the lock; false (with an
  // error in the status) when the caller must stop.
  bool lock(int32_t& status);

  int32_t mLockOpenStatus = 0;
  nQVKEVA100::iSync* mLock = nullptr;
  std::atomic<const nQVROVA210::tTopographyInformation*> mTable{nullptr};
  void* mHandle = nullptr;
  uint64_t mReferences = 0;
  tTopographyData mData;
};

}  // namespace nQVTARNR100
