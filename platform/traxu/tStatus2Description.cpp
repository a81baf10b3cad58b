#include "platform/traxu/tStatus2Description.h"

#include <cstdio>

#include "platform/huxou/objectStream.h"

namespace nQVTRAX100 {
namespace {

constexpr const char* kComponent = "qvtraxu";
constexpr const char* kFile = "qvtraxu\\tStatus2Description";
// Recorded when a serialized description does not hold what it claims.
constexpr int32_t kStatusCorruptDescription = -50150;

void destroyDescription(nQVHUXO100::tObject* object, int32_t& status) {
  if (status < 0 || object == nullptr) return;
  delete object;
}

}  // namespace

const void* const tStatus2Description::___classID = &tStatus2Description::___classID;
nQVHUXO100::tClassImplementation tStatus2Description::___myClassImplementation("nQVTRAX100::tStatus2Description",
                                                                               &tStatus2Description::createInstance,
                                                                               &destroyDescription,
                                                                               &tStatus2Description::___classID);

nQVHUXO100::tObject* tStatus2Description::createInstance(int32_t& status) {
  if (status < 0) return nullptr;
  void* p = nQVKEVA100::_memNewUsingCRT(sizeof(tStatus2Description), 0, &status);
  if (p == nullptr) return nullptr;
  return ::new (p) tStatus2Description();
}

tStatus2Description::tStatus2Description() noexcept = default;

tStatus2Description::~tStatus2Description() { _clearItems(); }

void tStatus2Description::_clearItems() noexcept {
  for (tItem& item : mItems) delete item.value;
  mItems.clear();
}

void tStatus2Description::addReportItem(int32_t key, const iVariantReportable& value, tStatus2& status) {
  if (status.isFatal()) return;
  iVariantReportable* copy = value.clone(status);
  if (copy == nullptr) return;
  if (!mItems.push_back(tItem{key, copy})) {
    delete copy;
    recordPlatformStatus(status, nQVKEVA100::kStatusMemoryFull, kComponent, kFile, 56);
  }
}

void tStatus2Description::addNewline(tStatus2& status) {
  if (status.isFatal()) return;
  if (!mItems.push_back(tItem{kNewlineKey, nullptr})) {
    recordPlatformStatus(status, nQVKEVA100::kStatusMemoryFull, kComponent, kFile, 62);
  }
}

tStatus2Description* tStatus2Description::cloneDescription(tStatus2& status) const {
  void* p = nQVKEVA100::_memNewUsingCRT(sizeof(tStatus2Description), 0, nullptr);
  if (p == nullptr) {
    recordPlatformStatus(status, nQVKEVA100::kStatusMemoryFull, kComponent, kFile, 70);
    return nullptr;
  }
  auto* copy = ::new (p) tStatus2Description();
  for (const tItem& item : mItems) {
    if (item.value == nullptr) {
      copy->addNewline(status);
    } else {
      copy->addReportItem(item.key, *item.value, status);
    }
  }
  return copy;
}

nQVHUXO100::iCloneable* tStatus2Description::clone(tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  return cloneDescription(status);
}

size_t tStatus2Description::toString(char* buffer, size_t size) const {
  if (buffer == nullptr || size == 0) return 0;
  size_t at = 0;
  buffer[0] = 0;
  for (const tItem& item : mItems) {
    if (at + 1 >= size) break;
    if (item.value == nullptr) {
      at += static_cast<size_t>(std::snprintf(buffer + at, size - at, "\n"));
      continue;
    }
    int n = std::snprintf(buffer + at, size - at, "[%d] ", item.key);
    if (n < 0) break;
    at = at + static_cast<size_t>(n) < size ? at + static_cast<size_t>(n) : size - 1;
    at += item.value->toString(buffer + at, size - at);
    if (at + 2 < size) {
      buffer[at++] = ';';
      buffer[at++] = ' ';
      buffer[at] = 0;
    }
  }
  if (at >= size) at = size - 1;
  return at;
}

const void* tStatus2Description::___CPPKRLDynamicCast(const void* token) const {
  return const_cast<tStatus2Description*>(this)->___CPPKRLDynamicCast(token);
}
void* tStatus2Description::___CPPKRLDynamicCast(const void* token) {
  if (token == &tStatus2Description::___classID) return this;
  return nQVHUXO100::iCloneableExternalizable::___CPPKRLCast(this, token);
}

nQVHUXO100::tClass tStatus2Description::getClass(int32_t& status) {
  nQVHUXO100::tClass& slot = getTObjectClass(status);
  if (slot.record == nullptr && status >= 0) slot.record = &___myClassImplementation;
  return slot;
}

// Serialized form (ours): u32 item count; per item i32 key, u8 kind (255 for
// a line break), u32 property id, u8 list flag, u32 value count, then the
// values (u64 bit patterns, wide strings, or 16 GUID bytes).
void tStatus2Description::writeExternal(nQVHUXO100::iObjectWriter& writer, tStatus2& status) const {
  if (status.isFatal()) return;
  writer.writeU32(static_cast<uint32_t>(mItems.size()), status);
  for (const tItem& item : mItems) {
    writer.writeI32(item.key, status);
    if (item.value == nullptr) {
      writer.writeU8(255, status);
      continue;
    }
    const iVariantReportable& v = *item.value;
    writer.writeU8(static_cast<uint8_t>(v.kind()), status);
    writer.writeU32(v.propertyID(), status);
    writer.writeU8(v.isList() ? 1 : 0, status);
    writer.writeU32(static_cast<uint32_t>(v.count()), status);
    for (size_t i = 0; i < v.count(); ++i) {
      switch (v.kind()) {
        case tReportableKind::wideString:
          writer.writeWideString(v.wstringAt(i), status);
          break;
        case tReportableKind::guid:
          writer.writeBytes(v.guidBytes(), 16, status);
          break;
        case tReportableKind::propertyID:
          break;
        default:
          writer.writeU64(v.u64At(i), status);
          break;
      }
    }
  }
}

void tStatus2Description::readExternal(nQVHUXO100::iObjectReader& reader, tStatus2& status) {
  if (status.isFatal()) return;
  _clearItems();
  const uint32_t count = reader.readU32(status);
  // Every item takes at least five bytes: a count beyond that is corrupt.
  if (static_cast<uint64_t>(count) * 5 > reader.bytesLeft()) {
    recordPlatformStatus(status, kStatusCorruptDescription, kComponent, kFile, 150);
    return;
  }
  for (uint32_t n = 0; n < count && !status.isFatal(); ++n) {
    const int32_t key = reader.readI32(status);
    const uint8_t kindByte = reader.readU8(status);
    if (kindByte == 255) {
      addNewline(status);
      continue;
    }
    if (kindByte > static_cast<uint8_t>(tReportableKind::guid)) {
      recordPlatformStatus(status, kStatusCorruptDescription, kComponent, kFile, 160);
      return;
    }
    const auto kind = static_cast<tReportableKind>(kindByte);
    const uint32_t propertyID = reader.readU32(status);
    const bool isList = reader.readU8(status) != 0;
    const uint32_t values = reader.readU32(status);
    if (values > reader.bytesLeft() || status.isFatal() || status.isWarning()) {
      recordPlatformStatus(status, kStatusCorruptDescription, kComponent, kFile, 168);
      return;
    }
    iVariantReportable value(kind, propertyID, isList);
    for (uint32_t i = 0; i < values && !status.isFatal(); ++i) {
      switch (kind) {
        case tReportableKind::wideString: {
          nQVSTL100::tWString s = reader.readWideString(status);
          value._appendString(s.data(), s.size(), status);
          break;
        }
        case tReportableKind::guid: {
          uint8_t bytes[16] = {};
          reader.readBytes(bytes, 16, status);
          value._setGuid(bytes);
          break;
        }
        case tReportableKind::propertyID:
          break;
        default:
          value._appendBits(reader.readU64(status), status);
          break;
      }
    }
    if (status.isFatal()) return;
    addReportItem(key, value, status);
  }
}

}  // namespace nQVTRAX100
