// What the hardware configuration library knows of one physical channel of
// a device, as a physical-channel supplier describes it.
#pragma once

#include "platform/base/qvbase.h"
#include "platform/huxou/tGUID.h"
#include "platform/stl/tString.h"
#include "platform/stl/tVector.h"
#include "platform/traxu/tStatus2.h"

namespace nQVKELP100 {

class QV_PLATFORM_API tPhysicalChannelInfo {
 public:
  tPhysicalChannelInfo() noexcept = default;
  // Reports -50352 into the status when its storage cannot be had.
  explicit tPhysicalChannelInfo(nQVTRAX100::tStatus2& status);

  // Each setter keeps a copy; a copy that cannot be allocated reports -50352
  // and leaves the old value.
  void setName(const char16_t* name, nQVTRAX100::tStatus2& status);
  void setSupportedTerminalConfigurationTypes(const nQVSTL100::tVector<int32_t>& types, nQVTRAX100::tStatus2& status);
  void setExpert(const char* className, nQVTRAX100::tStatus2& status);
  void setUsageTypes(const nQVSTL100::tVector<int32_t>& types, nQVTRAX100::tStatus2& status);
  void setExpansionList(const nQVSTL100::tVector<nQVSTL100::tWString>& names, nQVTRAX100::tStatus2& status);
  void setAliases(const nQVSTL100::tVector<nQVSTL100::tWString>& aliases, nQVTRAX100::tStatus2& status);

  const nQVSTL100::tWString& getName() const noexcept { return mName; }
  const nQVSTL100::tVector<int32_t>& getSupportedTerminalConfigurationTypes() const noexcept {
    return mTerminalConfigurations;
  }
  const nQVSTL100::tString& getExpert() const noexcept { return mExpert; }
  const nQVSTL100::tVector<int32_t>& getUsageTypes() const noexcept { return mUsageTypes; }
  const nQVSTL100::tVector<nQVSTL100::tWString>& getExpansionList() const noexcept { return mExpansion; }
  const nQVSTL100::tVector<nQVSTL100::tWString>& getAliases() const noexcept { return mAliases; }

  // Public fields.
  nQVHUXO100::tGUID deviceIdentity;
  uint32_t channelWord = 0;  // the channel record's own word (1 on digital records)
  uint32_t groupingCode = 0;
  uint32_t isLine = 0;
  uint32_t portNumber = 0;
  uint32_t lineNumber = 0;
  uint32_t isPort = 0;

 private:
  nQVSTL100::tWString mName;
  nQVSTL100::tVector<int32_t> mTerminalConfigurations;
  nQVSTL100::tString mExpert;
  nQVSTL100::tVector<int32_t> mUsageTypes;
  nQVSTL100::tVector<nQVSTL100::tWString> mExpansion;
  nQVSTL100::tVector<nQVSTL100::tWString> mAliases;
};

}  // namespace nQVKELP100
