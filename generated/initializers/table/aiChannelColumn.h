// The AI channel initializers, by product row: every product has one, from
// one of the AI channel value sets A to N or the USB channel variants 5 and
// 7 (variants 0 and 3 hold the content of sets N and K).
// See productInitializerColumns.h for how a family fills it.
#pragma once

#include "module/initializers/productInitializerAssembly.h"

namespace nQVTARNX100::nInitializerColumns {

namespace nAIChannelSets {
enum : uint8_t { kA, kB, kC, kD, kE, kF, kG, kH, kI, kJ, kK, kL, kM, kN, kVariant5, kVariant7, kCount };
inline constexpr uint8_t kVariant0 = kN;
inline constexpr uint8_t kVariant3 = kK;
}  // namespace nAIChannelSets

inline constexpr tRowSets kAIChannelSets = [] {
  using namespace nAIChannelSets;
  return rowSetsOf(std::array<tProductSet, 80>{{
      {0x755B, kA},        {0x7425C4C4, kB},    {0x7427C4C4, kB},    {0x7429C4C4, kB},    {0x742BC4C4, kB},
      {0x742DC4C4, kB},    {0x7428C4C4, kB},    {0x742AC4C4, kB},    {0x742CC4C4, kB},    {0x79A7C4C4, kC},
      {0x79A8C4C4, kC},    {0x763DC4C4, kC},    {0x742FC4C4, kD},    {0x7431C4C4, kD},    {0x7433C4C4, kD},
      {0x7435C4C4, kD},    {0x77A5C4C4, kD},    {0x77A6C4C4, kD},    {0x7432C4C4, kD},    {0x7434C4C4, kD},
      {0x77A7C4C4, kD},    {0x77A8C4C4, kD},    {0x799AC4C4, kE},    {0x7999C4C4, kE},    {0x7436C4C4, kE},
      {0x7437C4C4, kE},    {0x7438C4C4, kE},    {0x7439C4C4, kE},    {0x7882C4C4, kE},    {0x7988C4C4, kF},
      {0x77CAC4C4, kF},    {0x77CBC4C4, kF},    {0x7623C4C4, kG},    {0x7883C4C4, kH},    {0x799EC4C4, kI},
      {0x799FC4C4, kJ},    {0x7870, kK},        {0x75DA, kL},        {0x7599, kL},        {0x74F8, kL},
      {0x75DB, kL},        {0x759A, kL},        {0x74F7, kL},        {0x75E0, kL},        {0x74F9, kL},
      {0x7A08, kM},        {0x7625, kM},        {0x79F7, kM},        {0x74FA, kN},        {0x74FB, kN},
      {0x74FC, kVariant0}, {0x75DC, kVariant0}, {0x759D, kVariant0}, {0x759B, kVariant0}, {0x74FD, kVariant0},
      {0x75DD, kVariant0}, {0x759E, kVariant0}, {0x759C, kVariant0}, {0x74FE, kVariant0}, {0x75E2, kVariant0},
      {0x74FF, kVariant0}, {0x75DE, kVariant3}, {0x759F, kVariant3}, {0x7561, kVariant3}, {0x75E1, kVariant3},
      {0x7562, kVariant3}, {0x7567, kVariant3}, {0x7568, kVariant3}, {0x7563, kVariant5}, {0x7564, kVariant5},
      {0x75DF, kVariant5}, {0x75A1, kVariant5}, {0x75A0, kVariant5}, {0x7569, kVariant5}, {0x75E3, kVariant5},
      {0x756A, kVariant5}, {0x7565, kVariant7}, {0x7566, kVariant7}, {0x756B, kVariant7}, {0x756C, kVariant7},
  }});
}();

void runAIChannelRow(uint32_t row, nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status);

inline constexpr tInitializerColumn kAIChannel = columnOf<kAIChannelSets, &runAIChannelRow, kAIChannelSlot>();

}  // namespace nQVTARNX100::nInitializerColumns
