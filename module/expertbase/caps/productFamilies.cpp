#include "module/expertbase/caps/productFamilies.h"

namespace nQVTARNRLP100 {
namespace {

// The board families whose reference clock has a sub-expert of its own.
struct tBoardReferenceClock {
  tTag board;
  tReferenceClockFamily family;
};
constexpr tBoardReferenceClock kBoardReferenceClocks[] = {{tTag("tovn"), tReferenceClockFamily::tovan}};

struct tBoardAITiming {
  tTag board;
  tAITimingFamily family;
};
constexpr tBoardAITiming kBoardAITimings[] = {
    {tTag("kswn"), {true, false}}, {tTag("mrlt"), {true, false}}, {tTag("tovn"), {false, true}}};

constexpr tTag kTimingASICChip("kora");

// The board families whose AI transfer moves samples in pairs.
constexpr tTag kPairedAITransferBoards[] = {tTag("kswn"), tTag("mrlt")};

// The board families whose calibrations clear a stored calibration warning.
constexpr tTag kBoardsClearingStoredWarning[] = {tTag("bren")};

struct tBoardAOTiming {
  tTag board;
  tAOTimingFamily family;
};
constexpr tBoardAOTiming kBoardAOTimings[] = {{tTag("dnmr"), {true, false}}};

}  // namespace

bool transfersAISamplesInPairs(const tProductDescriptorRecord& product) noexcept {
  for (const tTag& board : kPairedAITransferBoards) {
    if (board == product.boardTag) return true;
  }
  return false;
}

tAITimingFamily aiTimingFamilyOf(const tProductDescriptorRecord& product) noexcept {
  for (const tBoardAITiming& row : kBoardAITimings) {
    if (row.board == product.boardTag) return row.family;
  }
  return {false, false};
}

tAOTimingFamily aoTimingFamilyOf(const tProductDescriptorRecord& product) noexcept {
  for (const tBoardAOTiming& row : kBoardAOTimings) {
    if (row.board == product.boardTag) return row.family;
  }
  return {false, true};
}

bool hasTimingASIC(const tProductDescriptorRecord& product) noexcept { return product.chipTag == kTimingASICChip; }

tReferenceClockFamily referenceClockFamilyOf(const tProductDescriptorRecord& product) noexcept {
  for (const tBoardReferenceClock& row : kBoardReferenceClocks) {
    if (row.board == product.boardTag) return row.family;
  }
  return product.timingASICCaps != nullptr ? tReferenceClockFamily::timingASIC : tReferenceClockFamily::plain;
}

namespace {

constexpr tFIFOThresholdNumerator kTovanFIFONumerators[] = {{0x799EC4C4, 8191}, {0x799FC4C4, 4095}, {0, 0}};
struct tBoardFIFOThreshold {
  tTag board;
  const tFIFOThresholdNumerator* numerators;
};
constexpr tBoardFIFOThreshold kBoardFIFOThresholds[] = {{tTag("tovn"), kTovanFIFONumerators}};

}  // namespace

const tFIFOThresholdNumerator* fixedFIFOThresholdNumerators(const tProductDescriptorRecord& product) noexcept {
  for (const tBoardFIFOThreshold& row : kBoardFIFOThresholds) {
    if (row.board == product.boardTag) return row.numerators;
  }
  return nullptr;
}

bool calibrationClearsStoredWarning(const tProductDescriptorRecord& product) noexcept {
  for (const tTag& board : kBoardsClearingStoredWarning) {
    if (board == product.boardTag) return true;
  }
  return false;
}

}  // namespace nQVTARNRLP100
