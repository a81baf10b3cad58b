// The remote-procedure-call server's question to a driver: its version and
// its product's name.
#pragma once

#include "platform/huxou/tObject.h"
#include "platform/stl/tString.h"

namespace nQVVTRPCServer100 {

class QV_PLATFORM_API iNetworkVersion : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static nQVHUXO100::tClass staticGetClass() noexcept { return nQVHUXO100::tClass::forInterface(&___classID); }
  static void* ___CPPKRLCast(iNetworkVersion* object, const void* token);

  // The packed version; nothing happens when the status holds an error.
  virtual void getVersion(uint32_t& version, int32_t* status) = 0;
  virtual void getVersion2(uint32_t& version, int32_t* status) = 0;
  virtual void getProductName(nQVSTL100::tString& name, int32_t* status) = 0;

 protected:
  ~iNetworkVersion() override = default;
};

}  // namespace nQVVTRPCServer100
