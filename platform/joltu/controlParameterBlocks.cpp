#include "platform/joltu/controlParameterBlocks.h"

#include <cstring>

#include "platform/kevau/memory.h"
#include "platform/traxu/tStatus2.h"

namespace nQVOBLA100 {
namespace {

constexpr const char* kComponent = "qvjoltu";
constexpr const char* kFile = "qvjoltu\\tControlParameterBlock";

}  // namespace

tFixedSizeControlParameterBlock::tFixedSizeControlParameterBlock(size_t size, nQVTRAX100::tStatus2& status) {
  if (size == 0) return;
  if (size <= kInlineBytes) {
    mData = mInline;
    mSize = size;
    return;
  }
  int32_t code = 0;
  mData = static_cast<uint8_t*>(nQVKEVA100::_memNewUsingCRT(size, 0, &code));
  if (mData == nullptr) {
    nQVTRAX100::recordPlatformStatus(status, code, kComponent, kFile, 20);
    return;
  }
  std::memset(mData, 0, size);
  mSize = size;
}

tFixedSizeControlParameterBlock::~tFixedSizeControlParameterBlock() {
  if (mData != mInline) nQVKEVA100::_memDelete(mData);
}

tDelegatingControlParameterBlock::tDelegatingControlParameterBlock(tFixedSizeControlParameterBlock* block) noexcept
    : mData(block != nullptr ? block->getBufferPtr() : nullptr), mSize(block != nullptr ? block->getSize() : 0) {}

bool tDelegatingControlParameterBlock::_put(const void* from, size_t size, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return false;
  if (size > mSize - mAt) {
    mAt = mSize;
    nQVTRAX100::recordPlatformStatus(status, kStatusBlockOverrun, kComponent, kFile, 38);
    return false;
  }
  std::memcpy(mData + mAt, from, size);
  mAt += size;
  return true;
}

bool tDelegatingControlParameterBlock::_take(void* to, size_t size, nQVTRAX100::tStatus2& status) {
  std::memset(to, 0, size);
  if (status.isFatal()) return false;
  if (size > mSize - mAt) {
    mAt = mSize;
    nQVTRAX100::recordPlatformStatus(status, kStatusBlockOverrun, kComponent, kFile, 50);
    return false;
  }
  std::memcpy(to, mData + mAt, size);
  mAt += size;
  return true;
}

void tDelegatingControlParameterBlock::writeU8(uint8_t v, nQVTRAX100::tStatus2& s) { _put(&v, 1, s); }
void tDelegatingControlParameterBlock::writeU16(uint16_t v, nQVTRAX100::tStatus2& s) { _put(&v, 2, s); }
void tDelegatingControlParameterBlock::writeU32(uint32_t v, nQVTRAX100::tStatus2& s) { _put(&v, 4, s); }
void tDelegatingControlParameterBlock::writeI32(int32_t v, nQVTRAX100::tStatus2& s) { _put(&v, 4, s); }

uint8_t tDelegatingControlParameterBlock::readU8(nQVTRAX100::tStatus2& s) {
  uint8_t v;
  _take(&v, 1, s);
  return v;
}
uint32_t tDelegatingControlParameterBlock::readU32(nQVTRAX100::tStatus2& s) {
  uint32_t v;
  _take(&v, 4, s);
  return v;
}
int32_t tDelegatingControlParameterBlock::readI32(nQVTRAX100::tStatus2& s) {
  int32_t v;
  _take(&v, 4, s);
  return v;
}
uint64_t tDelegatingControlParameterBlock::readU64(nQVTRAX100::tStatus2& s) {
  uint64_t v;
  _take(&v, 8, s);
  return v;
}
double tDelegatingControlParameterBlock::readF64(nQVTRAX100::tStatus2& s) {
  double v;
  _take(&v, 8, s);
  return v;
}

nQVSTL100::tWString tDelegatingControlParameterBlock::readWideString(size_t units, nQVTRAX100::tStatus2& status) {
  nQVSTL100::tWString out;
  if (status.isFatal()) return out;
  if (units > (mSize - mAt) / 2) {
    mAt = mSize;
    nQVTRAX100::recordPlatformStatus(status, kStatusBlockOverrun, kComponent, kFile, 90);
    return out;
  }
  if (!out.reserve(units)) {
    nQVTRAX100::recordPlatformStatus(status, nQVKEVA100::kStatusMemoryFull, kComponent, kFile, 95);
    mAt += units * 2;
    return out;
  }
  for (size_t i = 0; i < units; ++i) {
    char16_t c;
    std::memcpy(&c, mData + mAt + 2 * i, 2);
    out.push_back(c);
  }
  mAt += units * 2;
  return out;
}

}  // namespace nQVOBLA100
