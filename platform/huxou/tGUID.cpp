/*
 * Keeps an identifier as 16 raw bytes, and builds its numeric fields, text form and stream form
 * from that one array. The fields are copied in and out with memcpy at offsets 0, 4, 6 and 8, so
 * they take the machine's byte order, while streaming passes the bytes through unchanged.
 */
#include "platform/huxou/tGUID.h"

#include <cstdio>

#include "platform/huxou/objectStream.h"
#include "platform/traxu/tStatus2.h"

namespace nQVHUXO100 {
namespace {

void destroyGUID(tObject* object, int32_t& status) {
  if (status < 0 || object == nullptr) return;
  delete object;
}

}  // namespace

const void* const tGUID::___classID = &tGUID::___classID;
tClassImplementation tGUID::___myClassImplementation("nQVHUXO100::tGUID", &tGUID::createInstance, &destroyGUID,
                                                     &tGUID::___classID);

tObject* tGUID::createInstance(int32_t& status) {
  if (status < 0) return nullptr;
  void* p = nQVKEVA100::_memNewUsingCRT(sizeof(tGUID), 0, &status);
  if (p == nullptr) return nullptr;
  return ::new (p) tGUID();
}

// On a little-endian machine data1 0xD516205E is stored as 5E 20 16 D5.
tGUID::tGUID(uint32_t data1, uint16_t data2, uint16_t data3, const uint8_t (&data4)[8]) noexcept {
  std::memcpy(mBytes, &data1, 4);
  std::memcpy(mBytes + 4, &data2, 2);
  std::memcpy(mBytes + 6, &data3, 2);
  std::memcpy(mBytes + 8, data4, 8);
}

// The caller must supply at least 16 readable bytes; there is no null or length check.
tGUID tGUID::fromBytes(const uint8_t* bytes) noexcept {
  tGUID g;
  std::memcpy(g.mBytes, bytes, 16);
  return g;
}

uint32_t tGUID::data1() const noexcept {
  uint32_t v;
  std::memcpy(&v, mBytes, 4);
  return v;
}
uint16_t tGUID::data2() const noexcept {
  uint16_t v;
  std::memcpy(&v, mBytes + 4, 2);
  return v;
}
uint16_t tGUID::data3() const noexcept {
  uint16_t v;
  std::memcpy(&v, mBytes + 6, 2);
  return v;
}

bool tGUID::isNull() const noexcept {
  for (uint8_t b : mBytes) {
    if (b != 0) return false;
  }
  return true;
}

// The text takes 32 hex digits, 4 hyphens and 2 braces, 38 characters, plus the terminator. The
// first three groups print as numbers, so bytes 5E 20 16 D5 appear as D516205E; the last eight
// print in stored order.
void tGUID::toString(char (&buffer)[39]) const noexcept {
  std::snprintf(buffer, sizeof buffer, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", data1(), data2(), data3(),
                mBytes[8], mBytes[9], mBytes[10], mBytes[11], mBytes[12], mBytes[13], mBytes[14], mBytes[15]);
}

const void* tGUID::___CPPKRLDynamicCast(const void* token) const {
  return const_cast<tGUID*>(this)->___CPPKRLDynamicCast(token);
}
void* tGUID::___CPPKRLDynamicCast(const void* token) {
  if (token == &tGUID::___classID) return this;
  // The interface's cast also passes unknown tokens on to tObject.
  return iExternalizable::___CPPKRLCast(this, token);
}

tClass tGUID::getClass(int32_t& status) {
  tClass& slot = getTObjectClass(status);
  if (slot.record == nullptr && status >= 0) slot.record = &___myClassImplementation;
  return slot;
}

void tGUID::writeExternal(iObjectWriter& writer, nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return;
  writer.writeBytes(mBytes, sizeof mBytes, status);
}

void tGUID::readExternal(iObjectReader& reader, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  // A temporary buffer keeps the old identifier intact when the read fails.
  uint8_t bytes[16] = {};
  reader.readBytes(bytes, sizeof bytes, status);
  if (status.isFatal()) return;
  std::memcpy(mBytes, bytes, sizeof bytes);
}

}  // namespace nQVHUXO100
