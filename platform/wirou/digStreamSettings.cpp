#include "platform/wirou/digStreamSettings.h"

#include <new>

#include "platform/huxou/objectStream.h"
#include "platform/kevau/memory.h"
#include "platform/traxu/tStatus2.h"

namespace nQVWIRO100 {
namespace {

constexpr char kComponent[] = "qvwirou";
constexpr char kPath[] = "qvwirou\\digStreamSettings";
constexpr int32_t kOutOfMemory = -50352;
constexpr int32_t kBrokenStream = -50150;  // a count larger than the stream
constexpr uint64_t kEntryBytes = 8;

void destroySettings(nQVHUXO100::tObject* object, int32_t& status) {
  if (status < 0 || object == nullptr) return;
  delete object;
}

template <class T>
nQVHUXO100::tObject* createSettings(int32_t& status) {
  if (status < 0) return nullptr;
  void* p = nQVKEVA100::_memNewUsingCRT(sizeof(T), 0, &status);
  if (p == nullptr) return nullptr;
  return static_cast<nQVHUXO100::tObject*>(::new (p) T());
}

template <class T>
nQVHUXO100::iCloneable* cloneSettings(const T& self, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  int32_t code = 0;
  void* p = nQVKEVA100::_memNewUsingCRT(sizeof(T), 0, &code);
  if (p == nullptr) {
    nQVTRAX100::recordPlatformStatus(status, kOutOfMemory, kComponent, kPath, __LINE__);
    return nullptr;
  }
  return static_cast<nQVHUXO100::iCloneable*>(::new (p) T(self));
}

}  // namespace

// The broker plumbing every class of this file shares.
#define QV_WIRO_SETTINGS_CLASS(T)                                                                                 \
  const void* const T::___classID = &T::___classID;                                                               \
  nQVHUXO100::tClassImplementation T::___myClassImplementation("nQVWIRO100::" #T, &createSettings<T>,             \
                                                               &destroySettings, &T::___classID);                 \
  nQVHUXO100::tObject* T::createInstance(int32_t& status) { return createSettings<T>(status); }                   \
  void* T::___CPPKRLCast(T* object, const void* token) {                                                          \
    if (object == nullptr) return nullptr;                                                                        \
    if (token == &T::___classID) return object;                                                                   \
    return nQVOBLA100::tPrimitiveSettings::___CPPKRLCast(object, token);                                          \
  }                                                                                                               \
  const void* T::___CPPKRLDynamicCast(const void* token) const {                                                  \
    return const_cast<T*>(this)->___CPPKRLDynamicCast(token);                                                     \
  }                                                                                                               \
  void* T::___CPPKRLDynamicCast(const void* token) {                                                              \
    void* found = ___CPPKRLCast(this, token);                                                                     \
    return found != nullptr ? found                                                                               \
                            : nQVHUXO100::tObject::___CPPKRLCast(static_cast<nQVHUXO100::tObject*>(this), token); \
  }                                                                                                               \
  nQVHUXO100::tClass T::getClass(int32_t& status) {                                                               \
    nQVHUXO100::tClass& slot = getTObjectClass(status);                                                           \
    if (slot.record == nullptr && status >= 0) slot.record = &___myClassImplementation;                           \
    return slot;                                                                                                  \
  }                                                                                                               \
  nQVHUXO100::iCloneable* T::clone(nQVTRAX100::tStatus2& status) const { return cloneSettings(*this, status); }   \
  T::~T() = default;

QV_WIRO_SETTINGS_CLASS(tDigStreamSettings)
QV_WIRO_SETTINGS_CLASS(tImmedDigStreamSettings)
QV_WIRO_SETTINGS_CLASS(tSplittingCombiningSettings)

// ---- tDigStreamSettings -------------------------------------------------------

tDigStreamSettings::tDigStreamSettings(const tDigStreamSettings& other)
    : nQVHUXO100::tObject(),
      tPrimitiveSettings(other),
      lineMask(other.lineMask),
      rawDataWidth(other.rawDataWidth),
      direction(other.direction),
      mode(other.mode) {}

tDigStreamSettings& tDigStreamSettings::operator=(const tDigStreamSettings& other) {
  if (this == &other) return *this;
  lineMask = other.lineMask;
  rawDataWidth = other.rawDataWidth;
  direction = other.direction;
  mode = other.mode;
  tPrimitiveSettings::operator=(other);
  return *this;
}

void tDigStreamSettings::writeExternal(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return;
  writer.writeU32(lineMask, status);
  writer.writeU32(rawDataWidth, status);
  writer.writeU32(direction, status);
  writer.writeU32(mode, status);
  tPrimitiveSettings::writeExternal(writer, status);
}

void tDigStreamSettings::readExternal(nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const uint32_t mask = reader.readU32(status);
  const uint32_t width = reader.readU32(status);
  const uint32_t dir = reader.readU32(status);
  const uint32_t modeWord = reader.readU32(status);
  if (status.isFatal()) return;
  tPrimitiveSettings::readExternal(reader, status);
  if (status.isFatal()) return;
  lineMask = mask;
  rawDataWidth = width;
  direction = dir;
  mode = modeWord;
}

// ---- tImmedDigStreamSettings --------------------------------------------------

tImmedDigStreamSettings::tImmedDigStreamSettings(const tImmedDigStreamSettings& other)
    : nQVHUXO100::tObject(),
      tPrimitiveSettings(other),
      lineMask(other.lineMask),
      latchedPrimitiveID(other.latchedPrimitiveID),
      portWidthBytes(other.portWidthBytes),
      mode(other.mode) {}

tImmedDigStreamSettings& tImmedDigStreamSettings::operator=(const tImmedDigStreamSettings& other) {
  if (this == &other) return *this;
  lineMask = other.lineMask;
  latchedPrimitiveID = other.latchedPrimitiveID;
  portWidthBytes = other.portWidthBytes;
  mode = other.mode;
  tPrimitiveSettings::operator=(other);
  return *this;
}

void tImmedDigStreamSettings::writeExternal(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return;
  writer.writeU32(lineMask, status);
  writer.writeU32(latchedPrimitiveID, status);
  writer.writeU32(portWidthBytes, status);
  writer.writeU32(mode, status);
  tPrimitiveSettings::writeExternal(writer, status);
}

void tImmedDigStreamSettings::readExternal(nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const uint32_t mask = reader.readU32(status);
  const uint32_t latched = reader.readU32(status);
  const uint32_t width = reader.readU32(status);
  const uint32_t m = reader.readU32(status);
  if (status.isFatal()) return;
  tPrimitiveSettings::readExternal(reader, status);
  if (status.isFatal()) return;
  lineMask = mask;
  latchedPrimitiveID = latched;
  portWidthBytes = width;
  mode = m;
}

// ---- tSplittingCombiningSettings ----------------------------------------------

tSplittingCombiningSettings::tSplittingCombiningSettings(const tSplittingCombiningSettings& other)
    : nQVHUXO100::tObject(),
      tPrimitiveSettings(other),
      mode(other.mode),
      mEntries(other.mEntries),
      mOwnCode(other.mOwnCode) {
  if (mEntries.allocationFailed()) {
    mEntries.clear();
    mEntries.clearAllocationFailed();
    mOwnCode = kOutOfMemory;
  }
}

tSplittingCombiningSettings& tSplittingCombiningSettings::operator=(const tSplittingCombiningSettings& other) {
  if (this == &other) return *this;
  mode = other.mode;
  mOwnCode = other.mOwnCode;
  nQVTRAX100::tStatus2 local;
  setEntries(other.mEntries, local);
  if (local.isFatal()) mOwnCode = kOutOfMemory;
  tPrimitiveSettings::operator=(other);
  return *this;
}

void tSplittingCombiningSettings::setEntries(const nQVSTL100::tVector<tCombiningEntry>& entries,
                                             nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  nQVSTL100::tVector<tCombiningEntry> copy;
  if (!copy.reserve(entries.size())) {
    nQVTRAX100::recordPlatformStatus(status, kOutOfMemory, kComponent, kPath, __LINE__);
    return;
  }
  for (const tCombiningEntry& e : entries) copy.push_back(e);
  mEntries = std::move(copy);
}

void tSplittingCombiningSettings::writeExternal(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return;
  if (mOwnCode < 0) {
    nQVTRAX100::recordPlatformStatus(status, mOwnCode, kComponent, kPath, __LINE__);
    return;
  }
  writer.writeU32(mode, status);
  writer.writeU32(static_cast<uint32_t>(mEntries.size()), status);
  for (const tCombiningEntry& e : mEntries) {
    writer.writeU32(e.primitiveID, status);
    writer.writeU32(e.byteCount, status);
  }
  tPrimitiveSettings::writeExternal(writer, status);
}

void tSplittingCombiningSettings::readExternal(nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const uint32_t m = reader.readU32(status);
  const uint32_t count = reader.readU32(status);
  if (status.isFatal()) return;
  // A count the stream cannot back is a broken stream, refused before
  // anything is reserved for it.
  if (static_cast<uint64_t>(count) * kEntryBytes > reader.bytesLeft()) {
    nQVTRAX100::recordPlatformStatus(status, kBrokenStream, kComponent, kPath, __LINE__);
    return;
  }
  nQVSTL100::tVector<tCombiningEntry> entries;
  if (!entries.reserve(count)) {
    nQVTRAX100::recordPlatformStatus(status, kOutOfMemory, kComponent, kPath, __LINE__);
    return;
  }
  for (uint32_t i = 0; i < count && status.isNotFatal(); ++i) {
    tCombiningEntry e;
    e.primitiveID = reader.readU32(status);
    e.byteCount = reader.readU32(status);
    if (status.isFatal()) break;
    if (!entries.push_back(e)) {
      nQVTRAX100::recordPlatformStatus(status, kOutOfMemory, kComponent, kPath, __LINE__);
      break;
    }
  }
  if (status.isFatal()) return;
  tPrimitiveSettings::readExternal(reader, status);
  if (status.isFatal()) return;
  mode = m;
  mEntries = std::move(entries);
  mOwnCode = 0;
}

}  // namespace nQVWIRO100
