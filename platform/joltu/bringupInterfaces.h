// The framework's bring-up interfaces of a device: the initializer it runs
// once when it finds the device, the driver client through which it works
// with the device afterwards (and that client's older control requests),
// and the finalizer it runs when it lets the device go.  Operations stand
// in slot order.
#pragma once

#include "platform/huxou/tObject.h"
#include "platform/joltu/driverProxy.h"
#include "platform/traxu/tStatus2.h"

namespace nQVOBLA100 {

class QV_PLATFORM_API iDriverInitializer : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static nQVHUXO100::tClass staticGetClass() noexcept { return nQVHUXO100::tClass::forInterface(&___classID); }
  static void* ___CPPKRLCast(iDriverInitializer* object, const void* token);

  virtual void initialize(tDriverProxy& proxy, nQVTRAX100::tStatus2& status) = 0;  // 0

 protected:
  ~iDriverInitializer() override = default;
};

class QV_PLATFORM_API iDriverClientCompatibilityAdapter : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static nQVHUXO100::tClass staticGetClass() noexcept { return nQVHUXO100::tClass::forInterface(&___classID); }
  static void* ___CPPKRLCast(iDriverClientCompatibilityAdapter* object, const void* token);

  virtual void compatibilityRequest0(nQVTRAX100::tStatus2& status) = 0;  // 0
  virtual void compatibilityRequest1(nQVTRAX100::tStatus2& status) = 0;  // 1

 protected:
  ~iDriverClientCompatibilityAdapter() override = default;
};

}  // namespace nQVOBLA100

namespace nQVOBLA120 {

class QV_PLATFORM_API iDriverClient : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static nQVHUXO100::tClass staticGetClass() noexcept { return nQVHUXO100::tClass::forInterface(&___classID); }
  static void* ___CPPKRLCast(iDriverClient* object, const void* token);

  virtual void attach(tDriverProxy& proxy, nQVTRAX100::tStatus2& status) = 0;  // 0
  virtual void notify1(nQVTRAX100::tStatus2& status) = 0;                      // 1
  virtual void notify2(nQVTRAX100::tStatus2& status) = 0;                      // 2
  // The object implementing the interface class, or null.
  virtual nQVHUXO100::tObject* getInterface(const nQVHUXO100::tClass& interfaceClass,
                                            nQVTRAX100::tStatus2& status) = 0;  // 3

 protected:
  ~iDriverClient() override = default;
};

class QV_PLATFORM_API iDriverFinalizer : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static nQVHUXO100::tClass staticGetClass() noexcept { return nQVHUXO100::tClass::forInterface(&___classID); }
  static void* ___CPPKRLCast(iDriverFinalizer* object, const void* token);

  virtual void finalize(tDriverProxy& proxy, nQVTRAX100::tStatus2& status) = 0;  // 0

 protected:
  ~iDriverFinalizer() override = default;
};

}  // namespace nQVOBLA120
