// The settings of the two primitives that carry an output stream from the
// caller's process to a primitive of the kernel side on the same computer:
// the proxy, which the caller writes into, and the dispatcher, which hands
// what it receives to the primitive it feeds.  Proxy and dispatcher find
// each other by a shared name.
//
// Serialized form (frozen here): the fed primitive's id (U32), the name
// (String), then the tPrimitiveSettings part.  Defaults: 0xFFFFFFFF and an
// empty name.
#pragma once

#include "platform/huxou/tObject.h"
#include "platform/joltu/tPrimitiveSettings.h"
#include "platform/stl/tString.h"

namespace nQVFENNRL100 {

class QV_PLATFORM_API tUserKernelProxyPrimitiveSettings final : public nQVOBLA100::tPrimitiveSettings {
 public:
  static const void* const ___classID;
  static nQVHUXO100::tClassImplementation ___myClassImplementation;
  static nQVHUXO100::tObject* createInstance(int32_t& status);
  // Answers for this class, then as tPrimitiveSettings does.
  static void* ___CPPKRLCast(tUserKernelProxyPrimitiveSettings* object, const void* token);

  // The supervisor classes that serve the two primitives.
  static const char* getOutputStreamDispatcherPrimitiveSupervisorClassName() noexcept;
  static const char* getOutputStreamProxyPrimitiveSupervisorClassName() noexcept;

  tUserKernelProxyPrimitiveSettings();
  tUserKernelProxyPrimitiveSettings(const tUserKernelProxyPrimitiveSettings& other);
  tUserKernelProxyPrimitiveSettings& operator=(const tUserKernelProxyPrimitiveSettings& other);
  ~tUserKernelProxyPrimitiveSettings() override;

  const void* ___CPPKRLDynamicCast(const void* token) const override;
  void* ___CPPKRLDynamicCast(const void* token) override;
  nQVHUXO100::tClass getClass(int32_t& status) override;

  // -50352 when the name cannot be copied (the old name stays).  Both do
  // nothing when the status already holds an error.
  void setName(const nQVSTL100::tString& name, nQVTRAX100::tStatus2& status);
  void setFedPrimitiveID(uint32_t id, nQVTRAX100::tStatus2& status);
  const nQVSTL100::tString& getName() const noexcept { return mName; }
  uint32_t getFedPrimitiveID() const noexcept { return mFedPrimitiveID; }

  nQVHUXO100::iCloneable* clone(nQVTRAX100::tStatus2& status) const override;
  // A failed read leaves a default object.
  void writeExternal(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) const override;
  void readExternal(nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status) override;

 private:
  uint32_t mFedPrimitiveID = 0xFFFFFFFF;
  nQVSTL100::tString mName;
};

}  // namespace nQVFENNRL100
