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
  static void* ___CPPKRLCast(iDeviceAttributes* object, const void* token);

  // Writes the attribute's value into value; name is the channel of the
  // attributes that concern one channel.
  virtual void getDeviceAttribute(const nQVVTXA100::tAttributeID& id,
                                  const nQVVTXS100::tCaseInsensitiveBasicString& name, nQVPEVA100::iValue& value,
                                  nQVTRAX100::tStatus2& status) = 0;

 protected:
  ~iDeviceAttributes() override = default;
};

}  // namespace nQVHOBB100
