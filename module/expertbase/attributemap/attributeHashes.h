// The attribute-id hashes of the analog-input and analog-output experts, one
// class per expert with one constant instance each.
#pragma once

#include "generated/hashes/aiAoAttributeIDs.h"
#include "generated/hashes/cdioTimingAttributeIDs.h"
#include "module/expertbase/attributemap/tGeneratedAttributeHash.h"

namespace nQVTARNX100 {

class tAIChannelExpertAttributeHash final
    : public tGeneratedAttributeHash<nAttributeIDs::kAIChannelExpert, tHashForm::twoLookup, 0> {};
class tAIConversionLevelTimingExpertAttributeHash final
    : public tGeneratedAttributeHash<nAttributeIDs::kAIConversionLevelTimingExpert, tHashForm::twoLookup, 1> {};
class tAIDeviceExpertAttributeHash final
    : public tGeneratedAttributeHash<nAttributeIDs::kAIDeviceExpert, tHashForm::oneLookup> {};
class tAISampleLevelTimingExpertAttributeHash final
    : public tGeneratedAttributeHash<nAttributeIDs::kAISampleLevelTimingExpert, tHashForm::twoLookup, 1> {};
class tAIWiringSubExpertAttributeHash final
    : public tGeneratedAttributeHash<nAttributeIDs::kAIWiringSubExpert, tHashForm::oneLookup> {};
class tAORefactorChannelExpertAttributeHash final
    : public tGeneratedAttributeHash<nAttributeIDs::kAORefactorChannelExpert, tHashForm::twoLookup, 1> {};
class tAORefactorDeviceExpertAttributeHash final
    : public tGeneratedAttributeHash<nAttributeIDs::kAORefactorDeviceExpert, tHashForm::oneLookup> {};
class tAORefactorTimingExpertAttributeHash final
    : public tGeneratedAttributeHash<nAttributeIDs::kAORefactorTimingExpert, tHashForm::twoLookup, 0> {};
// The clocked digital input expert reads its high byte one table entry
// further on; the output expert reads both bytes from the same table.
class tKORACDIOInputTimingExpertAttributeHash final
    : public tGeneratedAttributeHash<nAttributeIDs::kCDIOInputTimingExpert, tHashForm::twoLookup, 1> {};
class tKORACDIOOutputTimingExpertAttributeHash final
    : public tGeneratedAttributeHash<nAttributeIDs::kCDIOOutputTimingExpert, tHashForm::twoLookup, 0> {};

extern const tAIChannelExpertAttributeHash kAIChannelExpertAttributeHash;
extern const tAIConversionLevelTimingExpertAttributeHash kAIConversionLevelTimingExpertAttributeHash;
extern const tAIDeviceExpertAttributeHash kAIDeviceExpertAttributeHash;
extern const tAISampleLevelTimingExpertAttributeHash kAISampleLevelTimingExpertAttributeHash;
extern const tAIWiringSubExpertAttributeHash kAIWiringSubExpertAttributeHash;
extern const tAORefactorChannelExpertAttributeHash kAORefactorChannelExpertAttributeHash;
extern const tAORefactorDeviceExpertAttributeHash kAORefactorDeviceExpertAttributeHash;
extern const tAORefactorTimingExpertAttributeHash kAORefactorTimingExpertAttributeHash;
extern const tKORACDIOInputTimingExpertAttributeHash kKORACDIOInputTimingExpertAttributeHash;
extern const tKORACDIOOutputTimingExpertAttributeHash kKORACDIOOutputTimingExpertAttributeHash;

}  // namespace nQVTARNX100
