#include "module/expertbase/caps/productFamilies.h"

namespace nQVTARNRLP100 {
namespace {

// The board families whose reference clock has a sub-expert of its own.
struct tBoardReferenceClock {
  tTag board;
  tReferenceClockFamily family;
};
constexpr tBoardReferenceClock kBoardReferenceClocks[] = {{tTag("tovn"), tReferenceClockFamily::tovan}};

// The board families whose AI transfer moves samples in pairs.
constexpr tTag kPairedAITransferBoards[] = {tTag("kswn"), tTag("mrlt")};

}  // namespace

bool transfersAISamplesInPairs(const tProductDescriptorRecord& product) noexcept {
  for (const tTag& board : kPairedAITransferBoards) {
    if (board == product.boardTag) return true;
  }
  return false;
}

tReferenceClockFamily referenceClockFamilyOf(const tProductDescriptorRecord& product) noexcept {
  for (const tBoardReferenceClock& row : kBoardReferenceClocks) {
    if (row.board == product.boardTag) return row.family;
  }
  return product.timingASICCaps != nullptr ? tReferenceClockFamily::timingASIC : tReferenceClockFamily::plain;
}

}  // namespace nQVTARNRLP100
