#include "module/expertbase/attributemap/attributeHashes.h"

namespace nQVTARNX100 {

// Constant-initialized: no work at load.
constinit const tAIChannelExpertAttributeHash kAIChannelExpertAttributeHash{};
constinit const tAIConversionLevelTimingExpertAttributeHash kAIConversionLevelTimingExpertAttributeHash{};
constinit const tAIDeviceExpertAttributeHash kAIDeviceExpertAttributeHash{};
constinit const tAISampleLevelTimingExpertAttributeHash kAISampleLevelTimingExpertAttributeHash{};
constinit const tAIWiringSubExpertAttributeHash kAIWiringSubExpertAttributeHash{};
constinit const tAORefactorChannelExpertAttributeHash kAORefactorChannelExpertAttributeHash{};
constinit const tAORefactorDeviceExpertAttributeHash kAORefactorDeviceExpertAttributeHash{};
constinit const tAORefactorTimingExpertAttributeHash kAORefactorTimingExpertAttributeHash{};

}  // namespace nQVTARNX100
