// The base of every runtime settings object: cloneable, externalizable, and
// stamped with the runtime primitive identifier under which the framework
// deploys it.
//
// Serialized form of the base part (frozen here): the identifier as one U32.
// A base part that was never stamped holds 0xFFFFFFFF.
#pragma once

#include "platform/huxou/interfaces.h"

namespace nQVTRAX100 {
class tStatus2;
}

namespace nQVOBLA100 {

class QV_PLATFORM_API iPrimitiveSettings : public virtual nQVHUXO100::iCloneableExternalizable {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iPrimitiveSettings* object, const void* token);

  virtual void setRuntimePrimitiveID(uint32_t id, nQVTRAX100::tStatus2& status) = 0;
  virtual uint32_t getRuntimePrimitiveID(nQVTRAX100::tStatus2& status) const = 0;
};

class QV_PLATFORM_API tPrimitiveSettings : public iPrimitiveSettings {
 public:
  static const void* const ___classID;
  // Answers for tPrimitiveSettings, iPrimitiveSettings, the broker's
  // cloneable and externalizable interfaces and tObject.
  static void* ___CPPKRLCast(tPrimitiveSettings* object, const void* token);

  static constexpr uint32_t kNoRuntimePrimitiveID = 0xFFFFFFFF;

  tPrimitiveSettings() noexcept = default;
  tPrimitiveSettings(const tPrimitiveSettings& other) noexcept;
  tPrimitiveSettings& operator=(const tPrimitiveSettings& other) noexcept;
  ~tPrimitiveSettings() override;

  // Both do nothing (the getter answers 0xFFFFFFFF) when the status already
  // holds an error.
  void setRuntimePrimitiveID(uint32_t id, nQVTRAX100::tStatus2& status) override;
  uint32_t getRuntimePrimitiveID(nQVTRAX100::tStatus2& status) const override;

  // The base part of the stream; every settings class writes and reads it
  // last.  Both do nothing when the status already holds an error.
  void writeExternal(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) const override;
  void readExternal(nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status) override;

  // The stamped identifier, for tests and the framework's bookkeeping.
  uint32_t runtimePrimitiveID() const noexcept { return mRuntimePrimitiveID; }

 private:
  uint32_t mRuntimePrimitiveID = kNoRuntimePrimitiveID;
};

}  // namespace nQVOBLA100
