// The product initializer table, assembled while compiling from the columns
// of the initializer families.
#include "generated/initializers/table/productInitializerColumns.h"

namespace nQVTARNX100 {

namespace {

constexpr auto kAssembled =
    assembleProductInitializers(nInitializerColumns::kProductIDs, nInitializerColumns::kContributions);
static_assert(noFieldFilledTwice<kAssembled.conflictRow, kAssembled.conflictSlot>());

}  // namespace

void nAssemblyDetail::aProductSetIsMalformed() {}

constinit const std::array<tProductInitializerEntry, kProductRowCount> kProductInitializers = kAssembled.rows;

}  // namespace nQVTARNX100
