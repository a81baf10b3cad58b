#include "module/devices/tTopographyState.h"

#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"

namespace nQVTARNR100 {
tTopographyState::tTopographyState(const tTopographyData& data) noexcept : mData(data) {
  mLock = nQVKEVA100::syncOpen(nQVKEVA100::kReentrantLockParam, &mLockOpenStatus);
}

tTopographyState::~tTopographyState() {
  if (mLockOpenStatus < 0) return;
  nQVKEVA100::syncClose(mLock, nullptr);
  mLock = nullptr;
  if (mReferences > 0) {
    int32_t local = 0;
    const nQVROVA210::tTopographyInformation* table = mTable.load();
    nQVROVA230::tDecompressor::cleanupTopographyDecompression(table, mHandle, local);
    mTable.store(table);
    mReferences = 0;
  }
}

bool tTopographyState::lock(int32_t& status) {
  nQVKOALA_1_0::setStatus(status, mLockOpenStatus);
  if (status < 0) return false;
  if (mLock == nullptr) {
    // An open that failed without saying so: never call through it.
    nQVKOALA_1_0::setStatus(status, kStatusNullObject);
    return false;
  }
  const bool held = mLock->acquire(nQVKEVA100::kWaitForever, &status);
  if (held && status >= 0) return true;
  if (held) {
    int32_t dropped = 0;
    mLock->release(&dropped);
  }
  return false;
}

void tTopographyState::acquire(int32_t& status) {
  if (!lock(status)) return;
  if (++mReferences == 1) {
    const nQVROVA210::tTopographyInformation* table = nQVROVA230::tDecompressor::decompressTopography(
        kTopographyTableVersion, mData.inflatedSize, mData.compressed, mData.compressedSize, mData.codes,
        mData.codeCount, mData.terminalSets, mHandle, status);
    if (table == nullptr || status < 0) {
      // Not counted, so the next acquisition inflates again and reports
      // the failure again instead of handing out a null table.
      int32_t dropped = 0;
      nQVROVA230::tDecompressor::cleanupTopographyDecompression(table, mHandle, dropped);
      table = nullptr;
      mReferences = 0;
    }
    mTable.store(table, std::memory_order_release);
  }
  mLock->release(&status);
}

void tTopographyState::release(int32_t& status) {
  if (!lock(status)) return;
  if (mReferences > 0 && --mReferences == 0) {
    const nQVROVA210::tTopographyInformation* table = mTable.load();
    nQVROVA230::tDecompressor::cleanupTopographyDecompression(table, mHandle, status);
    mTable.store(table, std::memory_order_release);
  }
  mLock->release(&status);
}

uint64_t tTopographyState::references() const noexcept { return mReferences; }

tTopographyData tTopographyState::exchangeData(const tTopographyData& data) noexcept {
  const tTopographyData old = mData;
  mData = data;
  return old;
}

}  // namespace nQVTARNR100
