#include "module/expertbase/caps/productFamilies.h"

namespace nQVTARNRLP100 {
namespace {

// The board families whose reference clock has a sub-expert of its own.
struct tBoardReferenceClock {
  tTag board;
  tReferenceClockFamily family;
};
constexpr tBoardReferenceClock kBoardReferenceClocks[] = {{tTag("tovn"), tReferenceClockFamily::tovan}};

// The board families whose calibrations clear a stored calibration warning.
constexpr tTag kBoardsClearingStoredWarning[] = {tTag("bren")};

}  // namespace

tReferenceClockFamily referenceClockFamilyOf(const tProductDescriptorRecord& product) noexcept {
  for (const tBoardReferenceClock& row : kBoardReferenceClocks) {
    if (row.board == product.boardTag) return row.family;
  }
  return product.timingASICCaps != nullptr ? tReferenceClockFamily::timingASIC : tReferenceClockFamily::plain;
}

bool calibrationClearsStoredWarning(const tProductDescriptorRecord& product) noexcept {
  for (const tTag& board : kBoardsClearingStoredWarning) {
    if (board == product.boardTag) return true;
  }
  return false;
}

}  // namespace nQVTARNRLP100
