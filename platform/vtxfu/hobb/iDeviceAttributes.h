// A device's static properties by attribute identifier.
#pragma once

#include "platform/huxou/tObject.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/peva/tValue.h"
#include "platform/vtxfu/vtxa/tAttributeID.h"
#include "platform/vtxfu/vtxs/tCaseInsensitiveBasicString.h"

namespace nQVHOBB100 {

class QV_PLATFORM_API iDeviceAttributes : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static nQVHUXO100::tClass staticGetClass() noexcept { return nQVHUXO100::tClass::forInterface(&___classID); }
  static void* ___CPPKRLCast(iDeviceAttributes* object, const void* token);

  // Writes the attribute's value into value; name is the channel of the
  // attributes that concern one channel.
  virtual void getDeviceAttribute(const nQVVTXA100::tAttributeID& id,
                                  const nQVVTXS100::tCaseInsensitiveBasicString& name, nQVPEVA100::iValue& value,
                                  nQVTRAX100::tStatus2& status) = 0;

 protected:
  ~iDeviceAttributes() override = default;
};

// The device attributes a driver client serves on its own: reading (slot 0
// of the readable part) and writing and resetting (slots 0 and 1 of the
// writeable part).  Both share the attribute interface above.
class QV_PLATFORM_API iReadableDeviceAttributes : public virtual iDeviceAttributes {
 public:
  static const void* const ___classID;
  static nQVHUXO100::tClass staticGetClass() noexcept { return nQVHUXO100::tClass::forInterface(&___classID); }
  static void* ___CPPKRLCast(iReadableDeviceAttributes* object, const void* token);

  virtual void readDeviceAttribute(const nQVVTXA100::tAttributeID& id,
                                   const nQVVTXS100::tCaseInsensitiveBasicString& name, nQVPEVA100::iValue& value,
                                   nQVTRAX100::tStatus2& status) = 0;  // 0

 protected:
  ~iReadableDeviceAttributes() override = default;
};

class QV_PLATFORM_API iWriteableDeviceAttributes : public virtual iDeviceAttributes {
 public:
  static const void* const ___classID;
  static nQVHUXO100::tClass staticGetClass() noexcept { return nQVHUXO100::tClass::forInterface(&___classID); }
  static void* ___CPPKRLCast(iWriteableDeviceAttributes* object, const void* token);

  virtual void writeDeviceAttribute(const nQVVTXA100::tAttributeID& id,
                                    const nQVVTXS100::tCaseInsensitiveBasicString& name,
                                    const nQVPEVA100::iValue& value, nQVTRAX100::tStatus2& status) = 0;  // 0
  virtual void resetDeviceAttribute(const nQVVTXA100::tAttributeID& id,
                                    const nQVVTXS100::tCaseInsensitiveBasicString& name,
                                    nQVTRAX100::tStatus2& status) = 0;  // 1

 protected:
  ~iWriteableDeviceAttributes() override = default;
};

}  // namespace nQVHOBB100
