// The AI-channel range initializers, one per record of the AI-channel
// range-initializer table, in record order: record i holds
// initializeAIChannelARI<i>, declared here and defined with its list in
// module/initializers/aiChannelARI.cpp.  The AI channel expert runs the one
// of its channel's record right after the product's AI channel initializer.
#pragma once

#include <array>

#include "module/expertbase/generator/rviGen.h"

namespace nQVTARNX100 {

void initializeAIChannelARI0(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status);
void initializeAIChannelARI1(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status);
void initializeAIChannelARI2(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status);
void initializeAIChannelARI3(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status);
void initializeAIChannelARI4(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status);
void initializeAIChannelARI5(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status);
void initializeAIChannelARI6(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status);
void initializeAIChannelARI7(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status);
void initializeAIChannelARI8(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status);
void initializeAIChannelARI9(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status);

namespace nInitializerColumns {

inline constexpr std::array<tAttributeInitializerFunction, 10> kChannelARIFunctions = {
    &initializeAIChannelARI0, &initializeAIChannelARI1, &initializeAIChannelARI2, &initializeAIChannelARI3,
    &initializeAIChannelARI4, &initializeAIChannelARI5, &initializeAIChannelARI6, &initializeAIChannelARI7,
    &initializeAIChannelARI8, &initializeAIChannelARI9};

}  // namespace nInitializerColumns

}  // namespace nQVTARNX100
