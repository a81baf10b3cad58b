// The multimeter channel's attribute hash and its generated defaults.
#pragma once

#include "generated/hashes/dmmAttributeIDs.h"
#include "module/expertbase/attributemap/tGeneratedAttributeHash.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/qata/attributeInterfaces.h"

namespace nQVTARNX100 {

class tDMMChannelExpertAttributeHash final
    : public tGeneratedAttributeHash<nAttributeIDs::kDMMChannelExpert, tHashForm::twoLookup, 0,
                                     nAttributeIDs::kDMMChannelExpertSlots> {};
extern const tDMMChannelExpertAttributeHash kDMMChannelExpertAttributeHash;

// Gives each attribute of a multimeter channel its default in all three
// copies and, for most, its range; an attribute the provider lacks is
// skipped, the first error ends the list.
void initializeDMMChannelARI(nQVQATA200::iAttributeProvider* provider, nQVTRAX100::tStatus2& status);

}  // namespace nQVTARNX100
