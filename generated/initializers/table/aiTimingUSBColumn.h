// The AI timing initializers of the simulated and USB products (rows 36 to
// 79), by product row.  An unfilled field means no initializer: its lookup reports
// that the product's expert kind is not supported.
// See productInitializerColumns.h for how a family fills it.
#pragma once

#include <array>

#include "module/initializers/productInitializerAssembly.h"

namespace nQVTARNX100 {

// The two bodies of the USB products of rows 61 to 69 (conversion-level
// expert, 142 entries) and rows 70 to 79 (sample-level expert, 125 entries).
// They run the lists MA and SS of the column below.
void initializeUSBConversionLevelAITiming(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status);
void initializeUSBSampleLevelAITiming(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status);

}  // namespace nQVTARNX100

namespace nQVTARNX100::nInitializerColumns {

// The value sets, in the order of the runner's lists
// (generated/initializers/aitiming/aiTimingUSBLists.h).
enum tAITimingUSBSet : uint8_t {
  kAITimingSetMD,  // conversion level, digital triggers only: 142 entries
  kAITimingSetMA,  // conversion level with analog triggers: 142 entries
  kAITimingSetSS,  // sample level: 125 entries
  kAITimingUSBSetCount
};

// The rows keep their packed layout.
// clang-format off
inline constexpr tRowSets kAITimingUSBSets = rowSetsOf(std::array<tProductSet, 44>{{
    {0x7870, kAITimingSetSS},  // the simulated device
    {0x75DA, kAITimingSetMD}, {0x7599, kAITimingSetMD}, {0x74F8, kAITimingSetMD}, {0x75DB, kAITimingSetMD},
    {0x759A, kAITimingSetMD}, {0x74F7, kAITimingSetMD}, {0x75E0, kAITimingSetMD}, {0x74F9, kAITimingSetMD},
    {0x7A08, kAITimingSetSS}, {0x7625, kAITimingSetSS}, {0x79F7, kAITimingSetSS}, {0x74FA, kAITimingSetMA},
    {0x74FB, kAITimingSetMA}, {0x74FC, kAITimingSetMA}, {0x7565, kAITimingSetSS}, {0x7566, kAITimingSetSS},
    {0x75DE, kAITimingSetSS}, {0x759F, kAITimingSetSS}, {0x7561, kAITimingSetSS}, {0x75E1, kAITimingSetSS},
    {0x7562, kAITimingSetSS}, {0x7563, kAITimingSetSS}, {0x7564, kAITimingSetSS}, {0x75DC, kAITimingSetMA},
    // rows 61 to 69: the conversion-level body
    {0x759D, kAITimingSetMA}, {0x759B, kAITimingSetMA}, {0x74FD, kAITimingSetMA}, {0x75DD, kAITimingSetMA},
    {0x759E, kAITimingSetMA}, {0x759C, kAITimingSetMA}, {0x74FE, kAITimingSetMA}, {0x75E2, kAITimingSetMA},
    {0x74FF, kAITimingSetMA},
    // rows 70 to 79: the sample-level body
    {0x756B, kAITimingSetSS}, {0x756C, kAITimingSetSS}, {0x7567, kAITimingSetSS}, {0x7568, kAITimingSetSS},
    {0x75DF, kAITimingSetSS}, {0x75A1, kAITimingSetSS}, {0x75A0, kAITimingSetSS}, {0x7569, kAITimingSetSS},
    {0x75E3, kAITimingSetSS}, {0x756A, kAITimingSetSS},
}});
// clang-format on

void runAITimingUSBRow(uint32_t row, nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status);

inline constexpr tInitializerColumn kAITimingUSB = columnOf<kAITimingUSBSets, &runAITimingUSBRow, kAITimingSlot>();

}  // namespace nQVTARNX100::nInitializerColumns
