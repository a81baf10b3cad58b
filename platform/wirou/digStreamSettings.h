// The counter and digital runtime library's stream settings of digital
// tasks and the names of its supervisors and primitives.
//
// Serialized forms (frozen here), each followed by the tPrimitiveSettings
// part:
//   tDigStreamSettings          line mask (or source primitive identifier),
//                               raw data width, direction word, mode word
//   tImmedDigStreamSettings     line mask, latched primitive identifier,
//                               port width in bytes, mode word
//   tSplittingCombiningSettings mode word, entry count, then per entry the
//                               source primitive identifier and byte count
#pragma once

#include <cstdint>

#include "platform/huxou/tObject.h"
#include "platform/joltu/tPrimitiveSettings.h"
#include "platform/stl/tVector.h"

namespace nQVWIRO100 {

// The supervisor of a clocked digital input stream.
inline constexpr char kDigInputStreamSupName[] = "nQVWIRO100::tDigInputStreamSup";
// The primitive name of an immediate digital port.
inline constexpr char kImmedDigPrimName[] = "ImmedDigPrim";
// The supervisor that reads one port into a stream.
inline constexpr char kImmedDigReaderSupName[] = "nQVWIRO100::tImmedDigReaderSup";

class QV_PLATFORM_API tDigStreamSettings final : public nQVOBLA100::tPrimitiveSettings {
 public:
  static const void* const ___classID;
  static nQVHUXO100::tClassImplementation ___myClassImplementation;
  static nQVHUXO100::tObject* createInstance(int32_t& status);
  static void* ___CPPKRLCast(tDigStreamSettings* object, const void* token);

  tDigStreamSettings() = default;
  tDigStreamSettings(const tDigStreamSettings& other);
  tDigStreamSettings& operator=(const tDigStreamSettings& other);
  ~tDigStreamSettings() override;

  const void* ___CPPKRLDynamicCast(const void* token) const override;
  void* ___CPPKRLDynamicCast(const void* token) override;
  nQVHUXO100::tClass getClass(int32_t& status) override;
  nQVHUXO100::iCloneable* clone(nQVTRAX100::tStatus2& status) const override;
  void writeExternal(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) const override;
  void readExternal(nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status) override;

  uint32_t lineMask = 0;
  uint32_t rawDataWidth = 0;
  uint32_t direction = 0;
  uint32_t mode = 0;
};

class QV_PLATFORM_API tImmedDigStreamSettings final : public nQVOBLA100::tPrimitiveSettings {
 public:
  static const void* const ___classID;
  static nQVHUXO100::tClassImplementation ___myClassImplementation;
  static nQVHUXO100::tObject* createInstance(int32_t& status);
  static void* ___CPPKRLCast(tImmedDigStreamSettings* object, const void* token);

  tImmedDigStreamSettings() = default;
  tImmedDigStreamSettings(const tImmedDigStreamSettings& other);
  tImmedDigStreamSettings& operator=(const tImmedDigStreamSettings& other);
  ~tImmedDigStreamSettings() override;

  const void* ___CPPKRLDynamicCast(const void* token) const override;
  void* ___CPPKRLDynamicCast(const void* token) override;
  nQVHUXO100::tClass getClass(int32_t& status) override;
  nQVHUXO100::iCloneable* clone(nQVTRAX100::tStatus2& status) const override;
  void writeExternal(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) const override;
  void readExternal(nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status) override;

  uint32_t lineMask = 0;
  uint32_t latchedPrimitiveID = 0xFFFFFFFF;
  uint32_t portWidthBytes = 0;
  uint32_t mode = 0;
};

// One source of a combined stream: its primitive and the bytes it adds to
// each sample.
struct tCombiningEntry {
  uint32_t primitiveID = 0xFFFFFFFF;
  uint32_t byteCount = 0;
  friend bool operator==(const tCombiningEntry& a, const tCombiningEntry& b) noexcept {
    return a.primitiveID == b.primitiveID && a.byteCount == b.byteCount;
  }
};

class QV_PLATFORM_API tSplittingCombiningSettings final : public nQVOBLA100::tPrimitiveSettings {
 public:
  static const void* const ___classID;
  static nQVHUXO100::tClassImplementation ___myClassImplementation;
  static nQVHUXO100::tObject* createInstance(int32_t& status);
  static void* ___CPPKRLCast(tSplittingCombiningSettings* object, const void* token);

  tSplittingCombiningSettings() = default;
  // A copy whose entries cannot be stored keeps none and reports the
  // failure through ownStatus().
  tSplittingCombiningSettings(const tSplittingCombiningSettings& other);
  tSplittingCombiningSettings& operator=(const tSplittingCombiningSettings& other);
  ~tSplittingCombiningSettings() override;

  const void* ___CPPKRLDynamicCast(const void* token) const override;
  void* ___CPPKRLDynamicCast(const void* token) override;
  nQVHUXO100::tClass getClass(int32_t& status) override;
  nQVHUXO100::iCloneable* clone(nQVTRAX100::tStatus2& status) const override;
  void writeExternal(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) const override;
  void readExternal(nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status) override;

  // Replaces the entries; -50352 (and the entries kept) when they cannot be
  // stored.
  void setEntries(const nQVSTL100::tVector<tCombiningEntry>& entries, nQVTRAX100::tStatus2& status);
  const nQVSTL100::tVector<tCombiningEntry>& getEntries() const noexcept { return mEntries; }
  // -50352 while a copy of the entries has failed, else 0.
  int32_t ownStatus() const noexcept { return mOwnCode; }

  uint32_t mode = 0;

 private:
  nQVSTL100::tVector<tCombiningEntry> mEntries;
  int32_t mOwnCode = 0;
};

}  // namespace nQVWIRO100
