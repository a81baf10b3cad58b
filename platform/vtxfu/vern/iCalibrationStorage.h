// The calibration storage interface of the calibration framework: where a
// calibration manager reads and writes a device's stored calibration.
// Operations in slot order; each takes the status last.
#pragma once

#include "platform/base/qvbase.h"
#include "platform/traxu/tStatus2.h"

namespace nQVVERN110 {

// Implementations are called through the virtual table, so the declaration order is part of the
// binary contract: inserting, removing or moving an operation shifts the later slots for callers
// already built. The interface has no object base class, so its cast works from the token alone.
class QV_PLATFORM_API iCalibrationStorage {
 public:
  virtual void open(nQVTRAX100::tStatus2& status) = 0;                       // 0
  virtual void shutdown(nQVTRAX100::tStatus2& status) = 0;                   // 1
  virtual void selectArea(uint32_t area, nQVTRAX100::tStatus2& status) = 0;  // 2
  virtual uint32_t getSelectedArea(nQVTRAX100::tStatus2& status) = 0;        // 3
  virtual void* queryExtension(nQVTRAX100::tStatus2& status) = 0;            // 4
  virtual void beginReadSession(nQVTRAX100::tStatus2& status) = 0;           // 5
  virtual void beginWriteSession(nQVTRAX100::tStatus2& status) = 0;          // 6
  virtual void endSession(nQVTRAX100::tStatus2& status) = 0;                 // 7
  virtual void commitWrites(nQVTRAX100::tStatus2& status) = 0;               // 8
  virtual void sendCommand270(nQVTRAX100::tStatus2& status) = 0;             // 9
  virtual void sendCommand271(nQVTRAX100::tStatus2& status) = 0;             // 10
  // These four hold slots 11 to 14 and keep onDataTransferred at 15. Being pure virtual, they
  // still need a body in a concrete storage class.
  virtual void reserved11(nQVTRAX100::tStatus2& status) = 0;                 // 11
  virtual void reserved12(nQVTRAX100::tStatus2& status) = 0;                 // 12
  virtual void reserved13(nQVTRAX100::tStatus2& status) = 0;                 // 13
  virtual void reserved14(nQVTRAX100::tStatus2& status) = 0;                 // 14
  virtual void onDataTransferred(uint32_t address, const uint8_t* data, uint32_t count,
                                 nQVTRAX100::tStatus2& status) = 0;  // 15

  static const void* const ___classID;
  static void* ___CPPKRLCast(iCalibrationStorage* object, const void* token);

 protected:
  // Protected and not virtual: a storage cannot be deleted through this interface, only by code
  // that knows its concrete type.
  ~iCalibrationStorage() = default;
};

}  // namespace nQVVERN110
