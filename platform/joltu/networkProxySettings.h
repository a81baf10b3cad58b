// The settings of the two primitives that carry an output stream across the
// network: the proxy on the caller's computer, which the caller writes
// into, and the dispatcher on the device's computer, which hands what it
// receives to the primitive it feeds.  Both name the device's host, a
// connection word the caller chooses and the shared name by which they
// find each other.
//
// Serialized form (frozen here): the fed primitive's id (U32), the host
// (String), the connection word (U32), the name (String), then the
// tPrimitiveSettings part.  Defaults: 0xFFFFFFFF, an empty host, 0 and an
// empty name.
#pragma once

#include "platform/huxou/tObject.h"
#include "platform/joltu/tPrimitiveSettings.h"
#include "platform/stl/tString.h"

namespace nQVPLOV100 {

class QV_PLATFORM_API tNetworkProxyPrimitiveSettings final : public nQVOBLA100::tPrimitiveSettings {
 public:
  static const void* const ___classID;
  static nQVHUXO100::tClassImplementation ___myClassImplementation;
  static nQVHUXO100::tObject* createInstance(int32_t& status);
  // Answers for this class, then as tPrimitiveSettings does.
  static void* ___CPPKRLCast(tNetworkProxyPrimitiveSettings* object, const void* token);

  // The supervisor classes that serve the two primitives.
  static const char* getOutputStreamNetworkDispatcherPrimitiveSupervisorClassName() noexcept;
  static const char* getOutputStreamNetworkProxyPrimitiveSupervisorClassName() noexcept;

  tNetworkProxyPrimitiveSettings();
  tNetworkProxyPrimitiveSettings(const tNetworkProxyPrimitiveSettings& other);
  tNetworkProxyPrimitiveSettings& operator=(const tNetworkProxyPrimitiveSettings& other);
  ~tNetworkProxyPrimitiveSettings() override;

  const void* ___CPPKRLDynamicCast(const void* token) const override;
  void* ___CPPKRLDynamicCast(const void* token) override;
  nQVHUXO100::tClass getClass(int32_t& status) override;

  // -50352 when a string cannot be copied (the old name stays).  Both do
  // nothing when the status already holds an error.
  void setName(const nQVSTL100::tString& name, nQVTRAX100::tStatus2& status);
  void setHostName(const nQVSTL100::tString& host, nQVTRAX100::tStatus2& status);
  void setConnectionWord(uint32_t word, nQVTRAX100::tStatus2& status);
  void setFedPrimitiveID(uint32_t id, nQVTRAX100::tStatus2& status);
  const nQVSTL100::tString& getName() const noexcept { return mName; }
  const nQVSTL100::tString& getHostName() const noexcept { return mHostName; }
  uint32_t getConnectionWord() const noexcept { return mConnectionWord; }
  uint32_t getFedPrimitiveID() const noexcept { return mFedPrimitiveID; }

  nQVHUXO100::iCloneable* clone(nQVTRAX100::tStatus2& status) const override;
  // A failed read leaves a default object.
  void writeExternal(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) const override;
  void readExternal(nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status) override;

 private:
  uint32_t mFedPrimitiveID = 0xFFFFFFFF;
  nQVSTL100::tString mHostName;
  uint32_t mConnectionWord = 0;
  nQVSTL100::tString mName;
};

}  // namespace nQVPLOV100
