/*
 * Applies the generated default list to a multimeter channel's attribute provider, and defines the
 * one constant-initialized hash its attribute map looks identifiers up in.
 */
#include "module/dmm/dmmChannelDefaults.h"

#include "generated/initializers/dmmchannel/dmmChannelLists.h"

namespace nQVTARNX100 {

namespace {
using tFamily = nDMMChannelLists::tDMMChannelFamily;
}  // namespace

constinit const tDMMChannelExpertAttributeHash kDMMChannelExpertAttributeHash{};

void initializeDMMChannelARI(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status) {
  applyEntries(tFamily::list(0), provider, status);
}

}  // namespace nQVTARNX100
