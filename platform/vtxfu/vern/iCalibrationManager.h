// The calibration framework's interfaces of a device's calibration
// manager: the twelve operations of a calibration manager, the two the
// second version adds (binding through a driver proxy and interface
// queries), the data collector and data-point strategy a manager may also
// offer, and the broker a driver client hands managers out through.
// Operations stand in slot order, the slot beside each.
#pragma once

#include "platform/huxou/tObject.h"
#include "platform/joltu/driverProxy.h"
#include "platform/joltu/streams.h"
#include "platform/stl/tString.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/vern/tCalibrationContext.h"

namespace nQVVERN100 {

class QV_PLATFORM_API iCalibrationManager : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iCalibrationManager* object, const void* token);

  virtual void openSession(const nQVSTL100::tWString& password, uint32_t& token,
                           nQVTRAX100::tStatus2& status) = 0;                                     // 0
  virtual void closeSession(uint32_t action, uint32_t& token, nQVTRAX100::tStatus2& status) = 0;  // 1
  // Kind 0 the self-calibration, 1 the external calibration.
  virtual nQVPLOV100::tFixed128 getLastCalibrationTime(uint32_t kind, nQVTRAX100::tStatus2& status) = 0;  // 2
  virtual double getLastCalibrationTemperature(uint32_t kind, nQVTRAX100::tStatus2& status) = 0;          // 3
  virtual void changePassword(const nQVSTL100::tWString& oldPassword, const nQVSTL100::tWString& newPassword,
                              nQVTRAX100::tStatus2& status) = 0;                                         // 4
  virtual nQVSTL100::tWString getCalibrationLabel(nQVTRAX100::tStatus2& status) = 0;                     // 5
  virtual void setCalibrationLabel(const nQVSTL100::tWString& label, nQVTRAX100::tStatus2& status) = 0;  // 6
  virtual uint32_t queryConstantCode(nQVTRAX100::tStatus2& status) = 0;                                  // 7
  virtual bool isSelfCalibrationSupported() = 0;                                                         // 8
  virtual void selfCalibrate(nQVTRAX100::tStatus2& status) = 0;                                          // 9
  virtual uint32_t queryDescriptorWord(nQVTRAX100::tStatus2& status) = 0;                                // 10
  virtual void restoreCalibration(nQVTRAX100::tStatus2& status) = 0;                                     // 11
};

class QV_PLATFORM_API iCalibrationManagerBroker : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static nQVHUXO100::tClass staticGetClass() noexcept { return nQVHUXO100::tClass::forInterface(&___classID); }
  static void* ___CPPKRLCast(iCalibrationManagerBroker* object, const void* token);
  // The device's calibration manager, owned by the broker, or null.
  virtual iCalibrationManager* getCalibrationManager(nQVTRAX100::tStatus2& status) = 0;  // 0
  // Deletes the manager; the next request makes a new one.
  virtual void releaseCalibrationManager(nQVTRAX100::tStatus2& status) = 0;  // 1
};

}  // namespace nQVVERN100

namespace nQVVERN110 {

class QV_PLATFORM_API iCalibrationManager : public virtual nQVVERN100::iCalibrationManager {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iCalibrationManager* object, const void* token);

  virtual void initializeFromProxy(nQVOBLA120::tDriverProxy* proxy, nQVTRAX100::tStatus2& status) = 0;  // 0
  // The object as the interface whose class token is given, or null.
  virtual nQVHUXO100::tObject* queryInterface(const void* classToken, nQVTRAX100::tStatus2& status) = 0;  // 1
};

// What a manager collects for an external adjustment.  Slots 1, 2 and 4
// carry meaning for the device managers; the others are the framework's.
class QV_PLATFORM_API iCalibrationDataCollector : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iCalibrationDataCollector* object, const void* token);

  virtual void collectorOperation0(nQVTRAX100::tStatus2& status) = 0;                                     // 0
  virtual nQVHUXO100::tObject* queryInterface(const void* classToken, nQVTRAX100::tStatus2& status) = 0;  // 1
  virtual void collectWithContext(const tCalibrationContext& context, nQVTRAX100::tStatus2& status) = 0;  // 2
  virtual void collectorOperation3(nQVTRAX100::tStatus2& status) = 0;                                     // 3
  virtual void adjustWithContext(const tCalibrationContext& context, nQVTRAX100::tStatus2& status) = 0;   // 4
  virtual void collectorOperation5(nQVTRAX100::tStatus2& status) = 0;                                     // 5
  virtual void collectorOperation6(nQVTRAX100::tStatus2& status) = 0;                                     // 6
  virtual void collectorOperation7(nQVTRAX100::tStatus2& status) = 0;                                     // 7
};

class QV_PLATFORM_API iCalibrationDataPointStrategy : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iCalibrationDataPointStrategy* object, const void* token);
  // The data points of the context's procedure into value (replacing the
  // value it held, which the caller owns).
  virtual void dataPointsForContext(const tCalibrationContext& context, nQVPEVA100::iValue*& value,
                                    nQVTRAX100::tStatus2& status) = 0;  // 0
};

}  // namespace nQVVERN110
